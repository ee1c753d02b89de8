/*
 * Supplies one rule set shared by the tests and, for each test, a fresh state with a turn and
 * movement context built on it. A test makes a design, passes its index to vehicle, and groups the
 * resulting ids with fleet or moverOf. For colonies the order is planet, colony, colonyMover,
 * since the later calls look up what the earlier ones stored. The hull and part enums are
 * positions in the rule tables, so enum and table must change together.
 */
#pragma once
// A small galaxy for the tests of the order dispatcher and of a mover's
// step: ships built from engines, stores, cloaks, sweepers and plates,
// drones, fighter groups and mines, two systems joined by a warp link at
// (0: 2,2) and (1: 10,10), and three empires (0 human, 1 and 2 computer),
// all hostile to each other until a test makes treaties.

#include "game/movement/movement_context.h"
#include "game/rules/rules.h"
#include "game/turn/players.h"
#include "game/turn/turn_context.h"

#include "../rules/rules_fixture.h"
#include "route_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game::steptest {

using routetest::at;
using testing::ability;

// Each value is the index of its hull in set.vehicleSizes and is what design takes as its hull; a
// reordered table would silently give tests another vehicle type.
enum StepHull : std::int32_t { kShipHull, kBaseHull, kDroneHull, kFighterHull, kMineHull };
// Indices into set.components in the same order as the parts listed there. A new part goes at the
// same place in both, for example at the end, after kHold.
enum StepPart : std::int32_t { kEngine, kStore, kCloak, kSweeper, kPlate, kSlab, kYard, kBooster, kCharge, kWarhead, kColonizer, kHold };
// Resource Conversion 25 (cost 100 minerals, 51 organics), 150 and -20, and a
// shed with no abilities (cost 10 minerals).
enum StepFacility : std::int32_t { kConverter, kWastefulConverter, kOddConverter, kShed };

// The rules are built on the first call and kept in a static pointer, so the returned reference
// stays valid across tests. They are const, so a test varies the state and not the rules.
inline Rules const& stepRules() {
    static std::shared_ptr<Rules const> const rules = [] {
        auto hull = [](std::string name, VehicleType type, std::vector<Ability> abilities) {
            Hull made;
            made.name = std::move(name);
            made.vehicleType = type;
            // With one engine per move, the four engines of a cruiser, each worth 1, give 4 / 1 =
            // 4 moves, and at 10 supply each they use 4 * 10 = 40.
            made.enginesPerMove = 1;
            made.tonnage = 10;
            made.abilities = std::move(abilities);
            return made;
        };
        auto part = [](std::string name, std::vector<Ability> abilities, std::int32_t structure,
                       std::int32_t supply = 0) {
            Component made;
            made.name = std::move(name);
            made.structure = structure;
            made.supplyUsed = supply;
            made.abilities = std::move(abilities);
            return made;
        };
        ruleset::Ruleset set;
        set.vehicleSizes = {hull("Ship", VehicleType::Ship, {ability("Master Computer", "1")}),
                            hull("Base", VehicleType::Base, {}),
                            hull("Drone", VehicleType::Drone, {}),
                            hull("Fighter", VehicleType::Fighter, {}),
                            hull("Mine", VehicleType::Mine, {})};
        set.components = {
            part("Engine", {ability("Standard Ship Movement", "1")}, 10, 10),
            part("Store", {ability("Supply Storage", "100")}, 10),
            part("Cloak", {ability("Cloak Level", "EM Active", "3")}, 10),
            part("Sweeper", {ability("Mine Sweeping", "7")}, 10),
            part("Plate", {}, 5),
            part("Slab", {}, 25'001),
            part("Yard", {ability("Space Yard", "1", "10")}, 10),
            part("Booster", {ability("Emergency Energy", "5"), ability("Component Destroyed On Use", "1")}, 10),
            part("Charge", {ability("Self-Destruct", "1")}, 10),
            part("Warhead", {}, 10),
            part("Colonizer", {ability("Colonize Planet - Rock", "1")}, 10),
            part("Hold", {ability("Cargo Storage", "12")}, 10),
        };
        // The part helper has no weapon argument, so the warhead's weapon is filled in by index
        // here, before the set is moved into makeRules.
        set.components[kWarhead].weapon.type = WeaponType::Warhead;
        set.components[kWarhead].weapon.damageAtRange = {1000};
        set.components[kWarhead].weapon.damageType = "Normal";
        auto building = [](std::string name, std::vector<Ability> abilities, std::int64_t minerals,
                           std::int64_t organics) {
            Facility made;
            made.name = std::move(name);
            made.abilities = std::move(abilities);
            made.costMinerals = minerals;
            made.costOrganics = organics;
            return made;
        };
        set.facilities = {
            building("Converter", {ability("Resource Conversion", "25")}, 100, 51),
            building("Wasteful Converter", {ability("Resource Conversion", "150")}, 0, 0),
            building("Odd Converter", {ability("Resource Conversion", "-20")}, 0, 0),
            building("Shed", {}, 10, 0),
        };
        return testing::makeRules(std::move(set));
    }();
    return *rules;
}

// A script player whose only answer is the one to the decloak question.
class DecloakAnswer : public Players {
public:
    // Left empty, it makes decideDecloak return no decision; a test sets true or false for a
    // definite one.
    std::optional<bool> answer;
    int asked = 0;

    bool plan(TurnContext&, EmpireId, PlanCall, ApplyFunction const&) override { return false; }
    std::optional<std::string> chooseColonyType(TurnContext&, EmpireId, ObjectId, VehicleId) override { return {}; }
    bool enterSector(TurnContext&, EmpireId, std::vector<VehicleId> const&, Location const&,
                     std::vector<EmpireId> const&) override {
        return true;
    }
    std::optional<bool> decideDecloak(TurnContext&, EmpireId, VehicleId, ObjectId, bool) override {
        // Counted even when the answer is empty, so a test can tell a question that was put from
        // one that never came.
        ++asked;
        return answer;
    }
    std::optional<std::vector<TacticalOrder>> battleRound(TurnContext&, EmpireId, TacticalRound const&) override {
        return {};
    }
    void battleRoundResults(EmpireId, std::vector<RoundOutcome> const&) override {}
    void replayJournal(std::vector<PlayerNotice> const&) override {}
    void endTurn(TurnContext&) override {}
};

// Member order matters: state comes first because gate is made by adding a link to it, and context
// comes after the turn and hooks it is built from, so it is also destroyed before them.
struct StepFixture : ::testing::Test {
    GameState state = routetest::galaxyOf(2);
    ObjectId gate = routetest::link(state, at(0, 2, 2), at(1, 10, 10));
    std::unique_ptr<TurnContext> turn;
    movement::CombatHooks hooks;
    std::unique_ptr<movement::MovementContext> context;

    StepFixture() {
        state.turn = 5;
        state.options.simultaneous = true;
        // A full copy of empire 1, so the third empire starts with the same settings apart from
        // its id, name and relations size.
        Empire third = state.empires[1];
        third.id = EmpireId{2};
        third.name = "Thirds";
        state.empires.push_back(third);
        for (Empire& empire : state.empires) {
            // Three entries give each empire a relation slot for ids 0 to 2, which treaty indexes
            // without a check.
            empire.relations.resize(3);
            empire.kind = empire.id.value == 0 ? kEmpireHuman : kEmpireComputer;
        }
        state.vehicles.reserve(64);  // tests hold references to the vehicles they add
        turn = std::make_unique<TurnContext>(stepRules(), state);
        context = std::make_unique<movement::MovementContext>(*turn, hooks);
    }

    // Returns the index of the design just added, which is what vehicle expects. The name is taken
    // before the push, so its number equals that index: the design at index 3 is "Design 3".
    // Repeated parts become separate entries.
    std::int32_t design(std::int32_t hull, std::vector<std::int32_t> parts) {
        Design made;
        made.name = "Design " + std::to_string(state.designs.size());
        made.hull = hull;
        for (std::int32_t const part : parts) made.entries.push_back(DesignEntry{part, -1});
        state.designs.edit().push_back(made);
        return static_cast<std::int32_t>(state.designs.size() - 1);
    }

    // A ship with four engines (speed 4, 40 supply a move) and a store.
    std::int32_t cruiser() { return design(kShipHull, {kEngine, kEngine, kEngine, kEngine, kStore}); }

    // Movement is set to 4 whatever the design, so a base gets it too. The default 100 supply pays
    // for two cruiser moves, 2 * 40 = 80, and leaves 20, too little for a third.
    Vehicle& vehicle(std::int32_t designId, Location where, std::int32_t owner = 0, std::int64_t supply = 100) {
        Vehicle made;
        made.owner = EmpireId{owner};
        made.design = designId;
        made.location = where;
        made.supply = supply;
        made.movement = 4;
        made.name = "Vessel " + std::to_string(state.next_vehicle_id);
        return state.addVehicle(made);
    }

    // The id must exist, as the lookup result is dereferenced unchecked.
    Vehicle& get(VehicleId id) { return *state.findVehicle(id); }

    // Needs at least one member. Owner and place come from the first; the others are not moved
    // there, so a test can have members standing apart by giving them different locations.
    FleetId fleet(std::vector<VehicleId> const& members, std::string name = "Armada") {
        Fleet made;
        made.owner = get(members.front()).owner;
        made.name = std::move(name);
        made.location = get(members.front()).location;
        FleetId const id = state.addFleet(made).id;
        for (VehicleId const member : members) state.fleet(id)->add(get(member));
        return id;
    }

    // A mover of the vehicles as the actor step builds one.
    movement::Mover moverOf(std::vector<VehicleId> const& members, FleetId fleetId = FleetId::none()) {
        // The first vehicle is both actor and leader, so the list must not be empty and its order
        // matters. Passing a fleet id only labels the mover; it does not enrol the vehicles in
        // that fleet.
        movement::Mover mover;
        mover.members = members;
        mover.holders = members;
        mover.empire = get(members.front()).owner;
        mover.actor = members.front();
        mover.leader = members.front();
        mover.fleet = fleetId;
        return mover;
    }

    // Names no vehicles: members, holders and actor keep their defaults. The colony must already
    // exist, because its owner is read through the lookup.
    movement::Mover colonyMover(ObjectId object) {
        movement::Mover mover;
        mover.colony = object;
        mover.empire = state.findColony(object)->owner;
        return mover;
    }

    ObjectId planet(Location where, std::vector<Ability> abilities = {}) {
        Object made;
        made.kind = kObjectPlanet;
        made.name = "World " + std::to_string(state.galaxy.objects.size());
        made.sector = where.sector;
        made.abilities = std::move(abilities);
        return state.addObject(made, where.system);
    }

    // Stores the colony in the slot numbered by its planet's id, replacing what was there, and
    // returns the stored one rather than the local copy, so changes made through it reach the
    // state.
    Colony& colony(ObjectId on, std::int32_t owner) {
        Colony made;
        made.planet = on;
        made.owner = EmpireId{owner};
        state.colonies[static_cast<std::size_t>(on.value)] = made;
        return *state.findColony(on);
    }

    // Sets only what a holds towards b. For a treaty that stands on both sides, call it twice, as
    // in (0, 1) and (1, 0).
    void treaty(std::int32_t a, std::int32_t b, Treaty kind) {
        state.empires[static_cast<std::size_t>(a)].relations[static_cast<std::size_t>(b)].treaty =
            static_cast<std::uint8_t>(kind);
    }

    // Refers to the live log, so entries written after the call show up through the same
    // reference.
    std::vector<LogEntry> const& log(std::int32_t empire) {
        return state.empires[static_cast<std::size_t>(empire)].turn_log;
    }
};

}  // namespace vastrel::game::steptest
