#pragma once
// A large game of the sample data set for the main window's benchmarks: a
// new game of 255 systems (the data set's system limit raised to the most a
// galaxy holds, its systems allowed closer together) and 20 empires (the human first), the human
// knowing every system and warp link, and 500 vehicles in the human's home
// system spread over its sectors, one in five of a computer player and seen
// by the human. Twenty of the human's ships there make one fleet, each
// with the same ten Move To orders across the galaxy.

#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/sample_game.h"
#include "client/textures/texture_cache.h"

#include "game/model/fleet.h"
#include "game/model/game_state.h"
#include "game/model/orders.h"
#include "ruleset/load.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastrel::client::classic::bench {

inline constexpr std::int32_t kSystems = 255;
inline constexpr std::int32_t kEmpires = 20;
inline constexpr std::int32_t kVehiclesInView = 500;
inline constexpr std::int32_t kFleetShips = 20;
inline constexpr std::int32_t kFleetOrders = 10;

// The sample data set with room for kSystems systems.
inline std::shared_ptr<game::Rules const> largeGalaxyRules() {
    static std::shared_ptr<game::Rules const> const rules = [] {
        ruleset::LoadResult loaded = ruleset::loadRuleset(testing::kSampleInstall / "Data");
        if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
        loaded.ruleset->settings.set("Maximum Number Of Systems", std::to_string(kSystems));
        // Random placement at the data set's spacing fits only some 230.
        for (auto& quadrant : loaded.ruleset->quadrantTypes) quadrant.minDistanceBetweenSystems = 1;
        return std::make_shared<game::Rules const>(std::move(*loaded.ruleset), testing::kSampleInstall);
    }();
    return rules;
}

struct MapGame {
    std::shared_ptr<game::Rules const> rules = largeGalaxyRules();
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
    MapGame map;
    auto made = game::newGame(*map.rules, setup, extras);
    if (!made.ok()) throw std::runtime_error(made.error());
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

    game::Fleet group;
    group.owner = map.viewer;
    group.name = "Bench Fleet";
    group.location = start;
    map.fleet = state.addFleet(group).id;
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
    // Every member holds them, so whichever one the fleet follows has ten.
    for (game::VehicleId const member : state.fleet(map.fleet)->members) state.findVehicle(member)->orders = orders;
    if (state.fleetOrderHolder(*state.fleet(map.fleet)) == nullptr) throw std::runtime_error("the fleet has no orders");
    return map;
}

// The main window as the benchmarks show it: the context over the session,
// its pictures and fonts, with the home system shown and the fleet's first
// ship selected.
inline void showMapGame(MapGame const& map, ClassicSession& session, TextureCache& textures,
                        ClassicFonts const& fonts, UiContext& ui, MainWindow& main) {
    ui.session = &session;
    ui.textures = &textures;
    ui.fonts = &fonts;
    ui.opener = [](ScreenId, ScreenArgs) {};
    main.startingSelection(ui);
    main.showSystem(map.home);
    game::Fleet const* const fleet = session.state.fleet(map.fleet);
    if (fleet != nullptr && !fleet->members.empty()) main.selectVehicle(ui, fleet->members.front());
}

}  // namespace vastrel::client::classic::bench
