/*
 * Sets up the world a ship construction test starts from and turns a planner run into commands the
 * test can compare. The constructor copies the inherited ruleset, extends it and installs the
 * result as new rules, so the facility and hull indices it stores are ready before a test body
 * runs. A test then adds designs and colonies, lists its wants, takes a context from planner,
 * hands it to plan and reads the commands back with sent. Designs go into both the state and the
 * seams under one id, which keeps the two in step.
 */
#pragma once
// What the tests of the Ship Construction minister share: the unit
// planners' rules with works that build 1,000 of each resource a turn, a
// hangar of 100 kT, ships and bases that cost 100 of each resource, units
// of 10 kT that cost 500, a hull that costs more than any sum can hold, and
// Medium planets with three facility slots; designs listed as ours whose
// types the seams answer, colonies that build, and the race's lists.

#include "unit_planners_fixture.h"

#include "game/ai/data/ai_vocabulary.h"
#include "game/ai/construction/ship_construction.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::game::testing {

class ShipConstructionFixture : public UnitPlannersFixture {
protected:
    static constexpr std::int32_t kColonyRole = 5;
    static constexpr std::int32_t kBaseRole = 3;
    static constexpr std::int32_t kSlots = 3;
    static constexpr std::int32_t kUnitTonnage = 10;
    static constexpr std::int32_t kUnitCost = 500;
    static constexpr std::int32_t kHullCost = 100;
    // The shift sets the bit just past the last state and the subtraction turns on the bits below
    // it: 3 states would give binary 111.
    static constexpr ai::AiStateSet kAllStates{(1u << ai::kAiStateCount) - 1};

    ShipConstructionFixture() {
        ruleset::Ruleset more = *rules;
        // The size before push_back is the position the new facility will get. With 50 facilities
        // at the start, works is 50, hangar 51 and shed 52; a facility pushed in between would
        // make the later indices wrong.
        works = static_cast<std::int32_t>(more.facilities.size());
        more.facilities.push_back(facility("Works", 40, 1, {},
                                           {ability("Space Yard", "1", "1000"), ability("Space Yard", "2", "1000"),
                                            ability("Space Yard", "3", "1000")}));
        hangar = works + 1;
        more.facilities.push_back(facility("Hangar", 41, 1, {}, {ability("Cargo Storage", "100")}));
        shed = works + 2;
        more.facilities.push_back(facility("Empty Shed", 42, 1));
        monolithHull = static_cast<std::int32_t>(more.vehicleSizes.size());
        more.vehicleSizes.resize(static_cast<std::size_t>(monolithHull) + 1);
        Hull& monolith = more.vehicleSizes[static_cast<std::size_t>(monolithHull)];
        monolith.costMinerals = std::numeric_limits<std::int64_t>::max();
        for (std::int32_t const hull : {std::int32_t{kShipHull}, std::int32_t{kBaseHull}}) {
            Hull& made = more.vehicleSizes[static_cast<std::size_t>(hull)];
            made.costMinerals = made.costOrganics = made.costRadioactives = kHullCost;
        }
        for (std::int32_t const hull : {std::int32_t{kFighterHull}, kSatelliteHull, kMineHull, kTroopHull, kDroneHull}) {
            Hull& made = more.vehicleSizes[static_cast<std::size_t>(hull)];
            made.tonnage = kUnitTonnage;
            made.costMinerals = made.costOrganics = made.costRadioactives = kUnitCost;
        }
        for (PlanetSize& size : more.planetSizes) size.maxFacilities = size.maxFacilitiesDomed = kSlots;
        // The edits above went into a separate copy, so they take effect only once the rules are
        // rebuilt from it.
        rules = makeRules(std::move(more));
        state.turn = 30;
        seeEverything();
    }

    // One of our designs, listed as ours, with its stored type.
    std::int32_t ownDesign(std::string type, std::int32_t role, std::int32_t hull = kShipHull,
                           std::vector<std::int32_t> parts = {}, std::int32_t created = 10) {
        Design made;
        made.owner = kUs;
        made.hull = hull;
        for (std::int32_t const part : parts) made.entries.push_back(DesignEntry{part, -1});
        // The string is copied here because the seams take it by move below. The seams are keyed
        // by the id that addDesign returns, so they can't be filled before the design is in the
        // state.
        made.design_type = type;
        made.created_turn = created;
        std::int32_t const id = state.addDesign(std::move(made));
        seams.types[id] = std::move(type);
        seams.roles[id] = role;
        return id;
    }

    std::int32_t warshipDesign(std::string type = "Attack Ship") {
        return ownDesign(std::move(type), kAttackRole, kShipHull, {kSlowDrive, kGun});
    }
    std::int32_t unitOfType(std::int32_t hull, std::string type) { return ownDesign(std::move(type), kUnitRole, hull); }

    // Our colony on a new Medium world of the home system.
    ObjectId ownColony(Sector sector, std::vector<std::int32_t> facilities, SystemId system = kHome) {
        ObjectId const where = world(system, sector);
        colony(where, kUs, std::move(facilities));
        return where;
    }
    ObjectId yardColony(Sector sector, SystemId system = kHome) {
        return ownColony(sector, {works, hangar}, system);
    }

    void listWants(std::vector<ai::VehiclePlanItem> items) {
        // Replaces whatever plans were there with a single one, so a second call does not add to
        // the first.
        data.vehiclePlans = {ai::VehiclePlan{kAllStates, std::move(items)}};
    }

    // Our planning with money to spend and upkeep well within the limit.
    ai::AiContext planner(std::uint8_t aiState = 1) {
        // The figures below overwrite those that planning gave, so a test that wants a poor empire
        // or heavy upkeep must change them after this returns.
        ai::AiContext c = planning(aiState);
        c.income = Resources{10'000, 10'000, 10'000};
        c.shipUpkeep = Resources{};
        c.turnStartNet = Resources{100'000, 100'000, 100'000};
        return c;
    }

    static void plan(ai::AiContext& c) { ai::VehiclePlanner(c).run(); }

    template <typename Command>
    static std::vector<Command> sent(ai::AiContext const& c) {
        // Matching commands are copied in the order they were issued; when none matches, the list
        // is empty.
        std::vector<Command> found;
        for (cmd::Command const& command : c.commands) {
            if (auto const* one = std::get_if<Command>(&command)) found.push_back(*one);
        }
        return found;
    }

    static QueueTarget at(ObjectId planet) { return QueueTarget{planet, VehicleId::none()}; }
    static QueueTarget at(VehicleId vehicle) { return QueueTarget{ObjectId::none(), vehicle}; }

    static cmd::QueueAdd queueAdd(QueueTarget target, std::int32_t design, std::int32_t count = 1) {
        cmd::QueueAdd made;
        made.target = target;
        made.item.kind = kQueueItemVehicle;
        made.item.design = design;
        made.item.count = count;
        return made;
    }

    static QueueItem vehicleItem(std::int32_t design, std::int32_t count = 1, Resources spent = {}) {
        QueueItem item;
        item.kind = kQueueItemVehicle;
        item.design = design;
        item.count = count;
        item.spent = spent;
        return item;
    }

    // The planet must hold a colony, since the result of findColony is dereferenced at once.
    Colony& colonyAt(ObjectId planet) { return *state.findColony(planet); }

    std::int32_t works = 0;
    std::int32_t hangar = 0;
    std::int32_t shed = 0;
    std::int32_t monolithHull = 0;
};

}  // namespace vastrel::game::testing
