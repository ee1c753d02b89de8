/*
 * Gives each test a fresh GameState and a TurnContext over it, while one constant rules set serves
 * them all. Design, hull and speed share one number, so ship(20) yields a vehicle of design 20,
 * hull 20 and speed 20. Orders reach the test through dispatcher(), which logs the mover's leader
 * in actors and then asks onOrder for the outcome. A test fills the state, sets onOrder, then
 * calls runDays() or steps a context() itself; stepEast has the signature onOrder takes.
 */
#pragma once
// A small galaxy for the movement tests: two systems, hulls whose speed is
// their index (a ship hull per speed from 0 to 60, a base and a drone), two
// empires (human and computer), and an order dispatcher the test scripts.

#include "game/movement/actor_step.h"
#include "game/movement/day_loop.h"
#include "game/movement/movement_context.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::game::movementtest {

using testing::ability;

inline constexpr std::int32_t kFastest = 60;
// Indexes into vehicleSizes, 61 and 62 here, so they must match the order in which movementRules()
// appends the hulls: speeds first, then the base, then the drone.
inline constexpr std::int32_t kBaseHull = kFastest + 1;
inline constexpr std::int32_t kDroneHull = kFastest + 2;

inline Rules const& movementRules() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid across tests.
    static std::shared_ptr<Rules const> const rules = [] {
        ruleset::Ruleset set;
        for (std::int32_t speed = 0; speed <= kFastest; ++speed) {
            Hull hull;
            hull.name = "Hull " + std::to_string(speed);
            hull.vehicleType = VehicleType::Ship;
            hull.enginesPerMove = 1;
            hull.abilities = {ability("Standard Ship Movement", std::to_string(speed)),
                              ability("Master Computer", "1")};
            set.vehicleSizes.push_back(hull);
        }
        Hull base;
        base.name = "Base";
        base.vehicleType = VehicleType::Base;
        set.vehicleSizes.push_back(base);
        Hull drone;
        drone.name = "Drone";
        drone.vehicleType = VehicleType::Drone;
        drone.enginesPerMove = 1;
        drone.abilities = {ability("Standard Ship Movement", "6")};
        set.vehicleSizes.push_back(drone);
        return testing::makeRules(std::move(set));
    }();
    return *rules;
}

inline Location here(std::uint8_t x = 6, std::uint8_t y = 6, std::int32_t system = 0) {
    return Location{SystemId{system}, Sector{x, y}};
}

struct MovementFixture : ::testing::Test {
    GameState state;
    std::unique_ptr<TurnContext> turn;
    movement::CombatHooks hooks;
    // Called for each order carried out; answers the outcome code.
    std::function<int(movement::MovementContext&, movement::Mover&, Order&)> onOrder;
    // Filled before onOrder runs, so an order that only waits is listed too.
    std::vector<VehicleId> actors;  // the leader of each order carried out, in order

    MovementFixture() {
        state.options.simultaneous = true;
        state.turn = 5;
        for (std::int32_t s = 0; s < 2; ++s) {
            System system;
            system.id = SystemId{s};
            system.name = s == 0 ? "Sol" : "Vega";
            state.galaxy.systems.edit().push_back(system);
        }
        for (std::int32_t e = 0; e < 2; ++e) {
            Empire empire;
            empire.id = EmpireId{e};
            empire.name = "Empire " + std::to_string(e);
            empire.kind = e == 0 ? kEmpireHuman : kEmpireComputer;
            // One entry for each of the two empires, so either id can index the list.
            empire.relations.resize(2);
            state.empires.push_back(empire);
        }
        // Runs through the drone, giving 63 designs, each at the index of its hull; ship() relies
        // on this when it stores a speed as the design.
        for (std::int32_t hull = 0; hull <= kDroneHull; ++hull) {
            Design design;
            design.name = "Design " + std::to_string(hull);
            design.hull = hull;
            state.designs.edit().push_back(design);
        }
        turn = std::make_unique<TurnContext>(movementRules(), state);
    }

    // The speed doubles as design index and as starting movement, so kDroneHull makes a drone that
    // begins with 62 movement. Returns an id because adding another vehicle may move the ones
    // already in the list.
    VehicleId ship(std::int32_t speed, std::int32_t owner = 0, Location where = here(),
                   std::string name = "") {
        Vehicle vehicle;
        vehicle.owner = EmpireId{owner};
        vehicle.design = speed;
        vehicle.location = where;
        vehicle.supply = 1000;
        vehicle.movement = speed;
        vehicle.name = name.empty() ? "Ship " + std::to_string(state.next_vehicle_id) : name;
        return state.addVehicle(vehicle).id;
    }

    // Needs at least one member: the first supplies the fleet's owner and location, and the others
    // are neither moved nor compared with it.
    FleetId fleet(std::vector<VehicleId> const& members, std::string name = "Fleet") {
        Fleet made;
        made.owner = get(members.front()).owner;
        made.name = std::move(name);
        made.location = get(members.front()).location;
        FleetId const id = state.addFleet(made).id;
        for (VehicleId const member : members) state.fleet(id)->add(get(member));
        return id;
    }

    // The id must belong to a vehicle still in the state, since the lookup yields null for one
    // that is gone.
    Vehicle& get(VehicleId id) { return *state.findVehicle(id); }

    static Order order(std::uint8_t kind = 0, std::int32_t amount = 0) {
        Order made;
        made.kind = kind;
        made.amount = amount;
        return made;
    }

    movement::OrderDispatcher dispatcher() {
        // Captures the fixture and reads onOrder at each call, so a test may set or replace it
        // after the dispatcher is made, but the dispatcher must not outlive the fixture.
        return [this](movement::MovementContext& c, movement::Mover& m, Order& o) {
            actors.push_back(m.leader);
            return onOrder ? onOrder(c, m, o) : movement::kOutcomeWaits;
        };
    }

    // A context for one actor step or run, outside the days.
    std::unique_ptr<movement::MovementContext> context() {
        auto made = std::make_unique<movement::MovementContext>(*turn, hooks);
        made->dispatcher = dispatcher();
        return made;
    }

    void runDays() { movement::runMovementDays(*turn, hooks, dispatcher()); }

    // Moves the mover's members one sector east and records the step, as a
    // Move To does; the order finishes when the leader reaches x.
    static int stepEast(movement::MovementContext& c, movement::Mover& m, Order& o) {
        Vehicle* const leader = c.state.findVehicle(m.leader);
        if (leader->location.sector.x >= o.location.sector.x) return 0;
        // The leader's movement alone decides whether the group steps; at zero nothing changes.
        if (leader->movement <= 0) return 2;
        Location next = leader->location;
        ++next.sector.x;
        for (VehicleId const id : m.members) {
            c.state.findVehicle(id)->location = next;
            c.state.findVehicle(id)->movement -= 1;
        }
        // The fleet keeps a location of its own, which has to move along with its members.
        if (m.fleet.isSome()) c.state.fleet(m.fleet)->location = next;
        c.addStep(m, next);
        // From x 6 towards x 8, the first call moves to 7 and returns 5, the second moves to 8 and
        // returns 0.
        return next.sector.x >= o.location.sector.x ? 0 : 5;
    }
};

}  // namespace vastrel::game::movementtest
