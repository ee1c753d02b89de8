// What the Ships window costs for an empire of 5,000 vehicles (ships of
// four designs, fighter groups and freighters with people aboard, half of
// them with a move order) spread over the galaxy's systems, 3,000 of them
// in 300 fleets of ten: the rows of each tab built and sorted by three
// keys with the totals, as a change of the game brings about (goal: under
// 10 ms), and a frame of the window over the cached rows, drawing the rows
// in view (goal: under 1 ms). The game is a small one of the sample data set.

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/ships/ship_windows.h"
#include "client/classic/windows/ships/ships_rows.h"
#include "client/sample_game.h"
#include "client/script/headless_imgui.h"
#include "game/actions/order_kind.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/model/fleet.h"
#include "game/rules/rules.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr int kVehicles = 5000;
constexpr int kFleets = 300;
constexpr int kFleetSize = 10;
constexpr game::SortSetting kSort{7, 4, 2, 0, 0};  // Supplies, Type, Name

// A design of the player's of the data set's hull and components of those
// names.
std::int32_t addDesign(ClassicSession& game, std::string name, std::string_view hull,
                       std::initializer_list<std::string_view> parts) {
    auto const indexOf = [](auto const& table, std::string_view wanted) {
        for (std::size_t i = 0; i < table.size(); ++i)
            if (table[i].name == wanted) return static_cast<std::int32_t>(i);
        return std::int32_t{0};
    };
    game::Design design;
    design.owner = game.empire;
    design.name = std::move(name);
    design.design_type = "Warship";
    design.hull = indexOf(game.rules->vehicleSizes, hull);
    for (std::string_view const part : parts)
        design.entries.push_back(game::DesignEntry{indexOf(game.rules->components, part), -1});
    return game.state.addDesign(std::move(design));
}

std::unique_ptr<ClassicSession> manyVehicles() {
    std::unique_ptr<ClassicSession> session = testing::makeSession(
        testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0});
    ClassicSession& game = *session;
    std::int32_t const designs[] = {
        addDesign(game, "Gull", "Frigate", {"Ion Drive I", "Supply Cask"}),
        addDesign(game, "Tern", "Cruiser", {"Ion Drive I", "Ceramite Plating I"}),
        addDesign(game, "Ember", "Frigate", {"Ion Drive I", "Relic Reactor"}),
        addDesign(game, "Hauler", "Freighter", {"Ion Drive I", "Cargo Hold"}),
        addDesign(game, "Wasp", "Light Fighter", {"Dart Cannon"}),
    };
    std::size_t const systems = game.state.galaxy.systems.size();
    game::Location const home =
        game.state.findObject(testing::firstColonyOf(game.state, game.empire))->location();
    std::vector<game::VehicleId> made;
    for (int i = 0; i < kVehicles; ++i) {
        std::int32_t const design = designs[static_cast<std::size_t>(i) % std::size(designs)];
        game::Location at = home;
        at.system = game::SystemId{static_cast<std::int32_t>(static_cast<std::size_t>(i) % systems)};
        game::Vehicle& vehicle = game.rules->createVehicle(game.state, game.empire, design, at, -1);
        vehicle.name = "Vessel " + std::to_string(i);
        vehicle.supply = (i * 37) % 500;
        if (design == designs[4]) vehicle.count = 6;
        if (design == designs[3]) vehicle.cargo.population = {{game.empire, 3}};
        if (i % 2 == 0) {
            game::Order order;
            order.kind = game::orderKindValue(game::OrderKind::MoveTo);
            order.location = home;
            vehicle.orders.push_back(order);
        }
        made.push_back(vehicle.id);
    }
    for (int f = 0; f < kFleets; ++f) {
        game::Fleet fleet;
        fleet.owner = game.empire;
        fleet.name = "Fleet " + std::to_string(f);
        game::VehicleId const first = made[static_cast<std::size_t>(f * kFleetSize)];
        fleet.location = game.state.findVehicle(first)->location;
        game::Fleet& added = game.state.addFleet(fleet);
        for (int m = 0; m < kFleetSize; ++m) {
            game::Vehicle& member = *game.state.findVehicle(made[static_cast<std::size_t>(f * kFleetSize + m)]);
            member.location = added.location;
            added.add(member);
        }
    }
    game.state.findEmpire(game.empire)->interface_settings.ships_sort = kSort;
    return session;
}

void rebuildAndSort5000Vehicles(benchmark::State& run) {
    std::unique_ptr<ClassicSession> const session = manyVehicles();
    UiContext ui;
    ui.session = session.get();
    std::size_t rows = 0;
    for (auto _ : run) {
        std::vector<ShipsTableRow> const built =
            buildShipsRows(ui, static_cast<int>(run.range(0)), kShowShips | kShowUnits | kShowFleets, kSort);
        ShipsTotals const totals = shipsTotals(*session->rules, session->state, session->empire);
        benchmark::DoNotOptimize(built.data());
        benchmark::DoNotOptimize(totals.systems.data());
        rows = built.size();
    }
    run.counters["rows"] = static_cast<double>(rows);
}
// One run per tab: General to Maintenance.
BENCHMARK(rebuildAndSort5000Vehicles)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void frameOver5000CachedVehicles(benchmark::State& run) {
    script::test::HeadlessImGui const imgui;
    ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
    std::unique_ptr<ClassicSession> const session = manyVehicles();
    UiContext ui;
    ui.session = session.get();
    std::unique_ptr<Screen> const window = makeShipsScreen(ScreenId::Ships, ScreenArgs{});
    auto const frame = [&] {
        ui.beginFrame(ScreenPlacement{}, 1, 0, 1.0F / 60, 1);
        ImGui::NewFrame();
        ui.currentScreen = ScreenId::Ships;
        (void)window->draw(ui);
        ImGui::Render();
    };
    frame();
    for (auto _ : run) frame();
}
BENCHMARK(frameOver5000CachedVehicles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vastrel::client::classic
