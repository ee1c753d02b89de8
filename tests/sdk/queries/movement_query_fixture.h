/*
 * Builds a small world in memory and runs named queries on it: one rule set shared by the whole
 * process, and a new game state for each test. The constructor lays the warp links, marks
 * everything as known, takes some of that knowledge away from empire 0 and then adds one design
 * for each kind of vehicle. That order matters, since knowledge is removed only after it has been
 * granted. The helpers add further designs, vehicles and fleets to the same state, and a
 * perspective on it is handed to the query runner together with a JSON argument.
 */
#pragma once
// What the path and movement query tests share: rules with a scout hull,
// engines that do and do not use supply, a fighter and a base, and a
// galaxy of five systems that empire 0 knows only in part:
//   0 (1,1)   <-> 1 (6,6)  known;
//   1 (0,0)   <-> 2 (6,6)  not known to empire 0;
//   0 (12,12) <-> 3 (6,6)  known, but empire 0 tagged 3 (6,6) as a minefield;
//   4 lies apart.

#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "game/movement/route_fixture.h"
#include "game/rules/rules_fixture.h"
#include "sdk/json_values.h"
#include "sdk/views/perspective.h"
#include "sdk/queries/queries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdk::test {

namespace movementquery {

// The hull and engine numbers are positions in the lists that rules() fills below, so the order
// there and the values here must change together.
inline constexpr std::int32_t kScoutHull = 0;
inline constexpr std::int32_t kFighterHull = 1;
inline constexpr std::int32_t kBaseHull = 2;
inline constexpr std::int32_t kTroopHull = 3;
inline constexpr std::int32_t kEngine = 0;     // 4 moves, 10 supply a move
inline constexpr std::int32_t kBigEngine = 1;  // 40 moves, no supply

// The rules are made on the first call and kept until the program ends, so the reference stays
// valid for every test. They are const because all tests share them.
inline game::Rules const& rules() {
    static std::shared_ptr<game::Rules const> const made = [] {
        using game::testing::ability;
        ruleset::Ruleset set;
        game::Hull scout;
        scout.name = "Scout";
        scout.vehicleType = game::VehicleType::Ship;
        scout.enginesPerMove = 1;
        scout.abilities = {ability("Master Computer", "1"), ability("Supply Storage", "200")};
        game::Hull fighter;
        fighter.name = "Fighter";
        fighter.vehicleType = game::VehicleType::Fighter;
        fighter.enginesPerMove = 1;
        // The fighter moves by its hull alone, which is why its design needs no components. The
        // base and the troops get no movement ability.
        fighter.abilities = {ability("Standard Ship Movement", "3")};
        game::Hull base;
        base.name = "Base";
        base.vehicleType = game::VehicleType::Base;
        game::Hull troop;
        troop.name = "Troops";
        troop.vehicleType = game::VehicleType::Troop;
        set.vehicleSizes = {scout, fighter, base, troop};
        game::Component engine = game::testing::component("Engine", 0, {}, {ability("Standard Ship Movement", "4")});
        engine.vehicleTypes = 0xffff;
        engine.supplyUsed = 10;
        game::Component big = game::testing::component("Big Engine", 0, {}, {ability("Standard Ship Movement", "40")});
        big.vehicleTypes = 0xffff;
        set.components = {engine, big};
        return game::testing::makeRules(std::move(set));
    }();
    return *made;
}

}  // namespace movementquery

class MovementQueryFixture : public ::testing::Test {
protected:
    MovementQueryFixture() : state(game::routetest::galaxyOf(5)) {
        using game::routetest::at;
        state.turn = 5;
        game::routetest::link(state, at(0, 1, 1), at(1, 6, 6));
        // Keeps the id of one end of the link; the other end is reached through its destination.
        unknownLink = game::routetest::link(state, at(1, 0, 0), at(2, 6, 6));
        game::routetest::link(state, at(0, 12, 12), at(3, 6, 6));
        // Must come after the links, so that their warp points are covered, and before the lines
        // that make empire 0 forget some of them.
        game::routetest::knowEverything(state);
        game::EmpireKnowledge& knowledge = state.empires[0].knowledge;
        knowledge.objects_known[static_cast<std::size_t>(unknownLink.value)] = 0;
        // Forgets the far end too, because a link has a warp point at each end and both were
        // marked as known.
        knowledge.objects_known[static_cast<std::size_t>(state.galaxy.objects[static_cast<std::size_t>(
                                                             unknownLink.value)]
                                                             .destination.value)] = 0;
        // Systems 2 and 4 become unexplored, while 0, 1 and 3 stay explored for empire 0.
        knowledge.systems_explored[2] = 0;
        knowledge.systems_explored[4] = 0;
        state.empires[0].tagged_minefields = {at(3, 6, 6)};
        scoutDesign = design(movementquery::kScoutHull, {movementquery::kEngine});
        fastDesign = design(movementquery::kScoutHull, {movementquery::kBigEngine});
        fighterDesign = design(movementquery::kFighterHull, {});
        baseDesign = design(movementquery::kBaseHull, {});
        troopDesign = design(movementquery::kTroopHull, {});
        // Same hull and engine as the scout design, so that only the design type set below tells
        // the two apart.
        sweeperDesign = design(movementquery::kScoutHull, {movementquery::kEngine});
        state.designs.edit()[static_cast<std::size_t>(sweeperDesign)].design_type = "Mine Sweeper";
    }

    // Returns the index of the new design. The name uses the count before it is added, so with six
    // designs present the next is "Design 6". Each component gets an entry without a mount.
    std::int32_t design(std::int32_t hull, std::vector<std::int32_t> const& components, std::int32_t owner = 0) {
        game::Design made;
        made.owner = game::EmpireId{owner};
        made.name = "Design " + std::to_string(state.designs.size());
        made.hull = hull;
        for (std::int32_t component : components) made.entries.push_back(game::DesignEntry{component, -1});
        return state.addDesign(std::move(made));
    }

    // The design must already be in the state, since the speed is worked out from it. The default
    // supply of 100 lasts ten moves with the one small engine, at 10 a move.
    game::VehicleId vehicle(std::int32_t designIndex, game::Location where, std::int64_t supply = 100,
                            std::int32_t owner = 0) {
        game::Vehicle made;
        made.owner = game::EmpireId{owner};
        made.design = designIndex;
        made.name = "Vehicle " + std::to_string(state.next_vehicle_id);
        made.location = where;
        made.supply = supply;
        // Comes after the other fields are filled in, because the rules read the vehicle itself to
        // find its speed.
        made.movement = rules().vehicleSpeed(state, made);
        return state.addVehicle(std::move(made)).id;
    }

    // The id must belong to a vehicle in the state, as the pointer is followed without a check.
    game::Vehicle& get(game::VehicleId id) { return *state.findVehicle(id); }

    // Needs at least one member: the fleet takes its location from the first, and front() on an
    // empty list is undefined behaviour. The other members are not checked for being in the same
    // place.
    game::FleetId fleet(std::vector<game::VehicleId> const& members, std::int32_t owner = 0) {
        game::Fleet made;
        made.owner = game::EmpireId{owner};
        made.name = "Fleet " + std::to_string(state.next_fleet_id);
        made.location = get(members.front()).location;
        game::FleetId const id = state.addFleet(std::move(made)).id;
        for (game::VehicleId const member : members) state.fleet(id)->add(get(member));
        return id;
    }

    // The perspective is limited to what the empire knows unless whole is set, which lets a test
    // ask the same question both ways.
    [[nodiscard]] Perspective of(std::uint32_t empire, bool whole = false) const {
        return Perspective(rules(), state, empire, Perspective::Options{whole, false});
    }

    [[nodiscard]] static QueryResult ask(Perspective const& perspective, std::string_view name,
                                         std::string const& argument) {
        return Queries(perspective).run(name, json(argument));
    }

    static game::Rules const& rules() { return movementquery::rules(); }

    game::GameState state;
    game::ObjectId unknownLink;
    std::int32_t scoutDesign = -1;
    std::int32_t fastDesign = -1;
    std::int32_t fighterDesign = -1;
    std::int32_t baseDesign = -1;
    std::int32_t troopDesign = -1;
    std::int32_t sweeperDesign = -1;
};

}  // namespace vastrel::sdk::test
