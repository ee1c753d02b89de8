/*
 * Loads the rules once per test program and builds a new GameState for each fixture, so tests
 * share the rules but not the state. The helpers write straight into that state, bypassing the
 * commands, and hand back ids, design indexes or references into it. Commands go through apply(),
 * which runs applyCommand for the chosen empire, and expectRefused() wraps that call in a
 * comparison with a copy of the state. Vehicles must exist before a fleet is made of them.
 */
#pragma once
// What the order and fleet command tests share: the sample data set as
// Rules, a state of two systems and two empires on it, and helpers that make
// vehicles, fleets and orders and apply commands.

#include "game/commands/dispatch/apply_command.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastrel::game::ordertest {

inline Rules const& sampleRules() {
    // The static runs the load on the first call and keeps the result to the end of the program,
    // so the returned reference stays valid for the fixtures that hold it. If the load throws,
    // nothing is kept and the next call tries again.
    static std::shared_ptr<Rules const> const rules = [] {
        ruleset::LoadResult loaded =
            ruleset::loadRuleset(std::filesystem::path(VASTREL_TEST_DATA) / "classic" / "Data");
        if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
        return std::make_shared<Rules const>(std::move(*loaded.ruleset), std::filesystem::path{});
    }();
    return *rules;
}

// The first hull of the sample data set of that vehicle type.
inline std::int32_t sampleHull(VehicleType type) {
    // The result is an index into vehicleSizes, the form Design::hull takes. Throwing when nothing
    // matches keeps a bad index out of the designs made from it.
    auto const& hulls = sampleRules().vehicleSizes;
    for (std::size_t i = 0; i < hulls.size(); ++i) {
        if (hulls[i].vehicleType == type) return static_cast<std::int32_t>(i);
    }
    throw std::runtime_error("the sample data set lacks a hull of that type");
}

inline Location place(std::int32_t system, std::uint8_t x, std::uint8_t y) {
    return Location{SystemId{system}, Sector{x, y}};
}

// The constructor puts the planet in system 0 at this sector, so a ship made without a location
// starts at the planet.
inline Location const kHome = place(0, 3, 3);  // where the planet lies
inline Location const kAway = place(1, 5, 5);

inline Order moveTo(Location where) {
    Order order;
    order.kind = 0;
    order.location = where;
    return order;
}

// The location keeps its default, so this suits orders that need at most an amount; moveTo() makes
// the ones with a target place.
inline Order orderOf(std::uint8_t kind, std::int32_t amount = 0) {
    Order order;
    order.kind = kind;
    order.amount = amount;
    return order;
}

struct OrdersFixture {
    Rules const& rules = sampleRules();
    GameState state;
    ObjectId planet;
    ObjectId warpPoint;
    std::int32_t shipDesign = -1;

    OrdersFixture() {
        for (char const* name : {"Sol", "Vega"}) {
            System system;
            // The id is the list size before the push, so ids equal positions: Sol gets 0 and Vega
            // gets 1. kHome and kAway rely on these two numbers.
            system.id = SystemId{static_cast<std::int32_t>(state.galaxy.systems.size())};
            system.name = name;
            state.galaxy.systems.edit().push_back(system);
        }
        for (std::int32_t i = 0; i < 2; ++i) {
            Empire empire;
            empire.id = EmpireId{i};
            // Two records per empire, so each can be indexed by the id of either empire, its own
            // included.
            empire.relations.resize(2);
            empire.strategies.edit().resize(2);
            state.empires.push_back(empire);
        }
        Object world;
        world.name = "Terra";
        world.sector = kHome.sector;
        planet = state.addObject(world, SystemId{0});
        Object warp;
        warp.name = "Gate";
        warp.kind = kObjectWarpPoint;
        warp.sector = Sector{0, 0};
        warpPoint = state.addObject(warp, SystemId{0});
        // Comes last because it adds to the state; ship() falls back on this design when given
        // none.
        shipDesign = design(sampleHull(VehicleType::Ship));
    }

    // Makes a design of a bare hull without components. The name uses the number of designs before
    // the add, so the first is "Design 0".
    std::int32_t design(std::int32_t hull, std::int32_t owner = 0) {
        Design made;
        made.owner = EmpireId{owner};
        made.name = "Design " + std::to_string(state.designs.size());
        made.hull = hull;
        return state.addDesign(std::move(made));
    }

    VehicleId ship(Location where = kHome, std::int32_t owner = 0, std::int32_t designIndex = -1) {
        Vehicle made;
        made.owner = EmpireId{owner};
        // Any negative index selects shipDesign, while 0 is a real design and is used as given.
        made.design = designIndex >= 0 ? designIndex : shipDesign;
        made.name = "Ship " + std::to_string(state.next_vehicle_id);
        made.location = where;
        return state.addVehicle(std::move(made)).id;
    }

    // Dereferences the lookup without a check, so the id must belong to a vehicle that is in the
    // state.
    Vehicle& get(VehicleId id) { return *state.findVehicle(id); }

    // A fleet of the members, made through the primitives.
    FleetId fleet(std::vector<VehicleId> const& members, std::int32_t owner = 0) {
        Fleet made;
        made.owner = EmpireId{owner};
        made.name = "Fleet " + std::to_string(state.next_fleet_id);
        // The list must not be empty, since front() needs an element. The fleet takes the first
        // member's location, and the others are not compared with it.
        made.location = get(members.front()).location;
        FleetId const id = state.addFleet(std::move(made)).id;
        for (VehicleId const member : members) state.fleet(id)->add(get(member));
        return id;
    }

    Colony& colony(std::int32_t owner = 0) {
        Colony made;
        made.planet = planet;
        made.owner = EmpireId{owner};
        // The slot is picked by the planet's id, so a second call replaces the first colony:
        // colony(0) followed by colony(1) leaves empire 1 as the holder.
        state.colonies[static_cast<std::size_t>(planet.value)] = made;
        return *state.findColony(planet);
    }

    CommandResult apply(cmd::Command const& command, std::int32_t empire = 0) {
        return applyCommand(rules, state, EmpireId{empire}, command);
    }

    // Refused with exactly that text, and nothing changed.
    void expectRefused(cmd::Command const& command, std::string const& text, std::int32_t empire = 0) {
        // The copy must come before apply(), which works on the state itself.
        GameState const before = state;
        EXPECT_EQ(apply(command, empire), CommandResult::refused(text));
        EXPECT_TRUE(state == before) << "a refused command changed the state";
    }
};

}  // namespace vastrel::game::ordertest
