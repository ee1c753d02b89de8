#pragma once
// A large game of the sample data set for the main window's benchmarks: a
// new game of 255 systems and 20 empires (the human first), the human
// knowing every system and warp link, and 500 vehicles in the human's home
// system spread over its sectors, one in five of a computer player and seen
// by the human. Twenty of the human's ships there make one fleet whose
// order holder has ten Move To orders across the galaxy.

#include "client/classic/sample_game.h"

#include "game/model/fleet.h"
#include "game/model/game_state.h"
#include "game/model/orders.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace vastrel::client::classic::bench {

inline constexpr std::int32_t kSystems = 255;
inline constexpr std::int32_t kEmpires = 20;
inline constexpr std::int32_t kVehiclesInView = 500;
inline constexpr std::int32_t kFleetShips = 20;
inline constexpr std::int32_t kFleetOrders = 10;

struct MapGame {
    game::GameState state;
    game::EmpireId viewer;
    game::SystemId home;
    game::FleetId fleet;
};

inline MapGame makeMapGame() {
    game::GameSetup setup;
    setup.seed = 292;
    setup.options.systems = kSystems;
    setup.options.simultaneous = true;
    game::NewGameExtras extras;
    for (std::int32_t i = 0; i < kEmpires; ++i) {
        game::EmpireSetup empire;
        empire.kind = i == 0 ? testing::kHuman : testing::kComputer;
        setup.empires.push_back(empire);
        std::vector<std::string> ships;
        if (i == 0) {
            extras.designEmpires.push_back(0);
            ships = {"Attack Ship"};
        }
        extras.startingShips.push_back(std::move(ships));
    }
    auto made = game::newGame(*testing::sharedSampleRules(), setup, extras);
    if (!made.ok()) throw std::runtime_error(made.error());
    MapGame map;
    map.state = std::move(made).value();
    game::GameState& state = map.state;
    map.viewer = testing::firstOfKind(state, testing::kHuman);
    game::Vehicle const* const model = state.findVehicle(testing::firstVehicleOf(state, map.viewer));
    if (model == nullptr) throw std::runtime_error("the human has no starting ship");
    game::Location const start = model->location;
    map.home = start.system;
    game::Vehicle const pattern = *model;

    game::Empire& viewer = *state.findEmpire(map.viewer);
    for (game::System const& system : state.galaxy.systems) {
        viewer.knowledge.markExplored(system.id, state.galaxy.systems.size());
    }
    for (game::Object const& object : state.galaxy.objects) {
        if (object.kind == game::kObjectWarpPoint) viewer.knowledge.markLinkKnown(object.id, state.galaxy.objects.size());
    }
    viewer.interface_settings.system_grid = 1;

    // The others' ships are copies of the human's, as the map draws them
    // the same way.
    std::vector<game::EmpireId> others;
    for (game::Empire const& empire : state.empires) {
        if (empire.id != map.viewer) others.push_back(empire.id);
    }
    std::vector<game::VehicleId> own;
    for (std::int32_t i = 1; i < kVehiclesInView; ++i) {
        game::Vehicle copy = pattern;
        copy.fleet = game::FleetId{};
        copy.orders.clear();
        copy.name = "Copy " + std::to_string(i);
        bool const foreign = i % 5 == 0;
        if (foreign) copy.owner = others[static_cast<std::size_t>(i / 5) % others.size()];
        // The fleet waits at the start; the rest fill the 169 sectors in
        // turn, so that many sectors hold several owners.
        if (!foreign && own.size() + 1 < static_cast<std::size_t>(kFleetShips)) {
            copy.location = start;
        } else {
            auto const cell = static_cast<std::uint8_t>(i % 169);
            copy.location = game::Location{map.home, game::Sector{static_cast<std::uint8_t>(cell % 13),
                                                                  static_cast<std::uint8_t>(cell / 13)}};
        }
        copy.facing = i & 7;
        game::Vehicle const& added = state.addVehicle(copy);
        if (foreign) {
            viewer.knowledge.seen_vehicles.push_back(added.id.value);
        } else {
            own.push_back(added.id);
        }
    }
    std::ranges::sort(viewer.knowledge.seen_vehicles);

    game::Fleet made;
    made.owner = map.viewer;
    made.name = "Bench Fleet";
    made.location = start;
    map.fleet = state.addFleet(made).id;
    state.fleet(map.fleet)->add(*state.findVehicle(pattern.id));
    for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(kFleetShips); ++i) {
        state.fleet(map.fleet)->add(*state.findVehicle(own[i]));
    }
    // Ten legs to systems spread over the galaxy, each in its middle sector.
    game::OrderList orders;
    for (std::int32_t leg = 1; leg <= kFleetOrders; ++leg) {
        game::Order order;
        order.kind = 0;  // Move To
        auto const target = static_cast<std::int32_t>((map.home.value + leg * 23) % kSystems);
        order.location = game::Location{game::SystemId{target}, game::Sector{6, 6}};
        orders.push_back(order);
    }
    game::Vehicle const* const holder = state.fleetOrderHolder(*state.fleet(map.fleet));
    if (holder == nullptr) throw std::runtime_error("the fleet has no order holder");
    state.findVehicle(holder->id)->orders = orders;
    return map;
}

}  // namespace vastrel::client::classic::bench
