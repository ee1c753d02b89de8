// What the Construction Queues window costs over an empire of 400 colonies
// in a galaxy of 100 systems and 100 vehicles with space yards, each with
// items queued: rebuilding its
// rows from the game state, as it does when the session's change counter
// moves (goal: under 3 ms), and a frame over the cached rows (goal: under
// 1 ms).

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/queues_screen.h"
#include "client/classic/windows/colony/queues_screen_rows.h"
#include "client/classic/windows/colony/yard_ship.h"
#include "client/sample_game.h"
#include "client/script/headless_imgui.h"
#include "game/model/colony.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/model/vehicle.h"
#include "game/newgame/new_game.h"
#include "game/rules/rules.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr int kColonies = 400;
constexpr int kVehicles = 100;
constexpr std::int32_t kSystems = 100;

// A new game of the sample data set as the tests' small game is made, in a
// galaxy of kSystems systems.
game::GameState largerGalaxy() {
    game::GameSetup setup;
    setup.seed = 7;
    setup.options.systems = kSystems;
    setup.options.simultaneous = true;
    game::NewGameExtras extras;
    for (std::uint8_t const kind : {testing::kHuman, testing::kComputer}) {
        game::EmpireSetup empire;
        empire.kind = kind;
        setup.empires.push_back(empire);
        std::vector<std::string> ships;
        if (kind == testing::kHuman) {
            extras.designEmpires.push_back(static_cast<std::uint32_t>(extras.startingShips.size()));
            ships = {"Attack Ship", "Attack Ship"};
        }
        extras.startingShips.push_back(std::move(ships));
    }
    auto made = game::newGame(*testing::sharedSampleRules(), setup, extras);
    if (!made.ok()) throw std::runtime_error(made.error());
    return std::move(made).value();
}

// The home colony copied onto new planets spread over every system, a few
// to a system as a grown empire holds them.
game::GameState bigEmpire() {
    game::Rules const& rules = *testing::sharedSampleRules();
    game::GameState state = largerGalaxy();
    game::EmpireId const human = testing::firstOfKind(state, testing::kHuman);
    game::ObjectId const home = testing::firstColonyOf(state, human);
    game::Object const planet = *state.findObject(home);
    game::Colony colony = *state.findColony(home);
    game::QueueItem item;
    item.kind = game::kQueueItemFacility;
    item.facility = testing::recordIndex(rules.facilities, "Mineral Silo");
    item.count = 1;
    colony.queue.items = {item, item, item};
    *state.findColony(home) = colony;
    for (int n = 1; n < kColonies; ++n) {
        game::Object copy = planet;
        copy.name = "Colony " + std::to_string(n);
        auto const system = game::SystemId{static_cast<std::int32_t>(n % state.galaxy.systems.size())};
        game::ObjectId const id = state.addObject(copy, system);
        game::Colony made = colony;
        made.planet = id;
        state.colonies[static_cast<std::size_t>(id.value)] = made;
    }

    std::int32_t const yard = testing::addYardDesign(rules, state, human);
    game::QueueItem ship;
    ship.kind = game::kQueueItemVehicle;
    ship.design = yard;
    ship.count = 1;
    for (int n = 0; n < kVehicles; ++n) {
        game::VehicleId const made =
            testing::addYardShip(rules, state, human, yard, planet.location(), "Yard " + std::to_string(n));
        state.findVehicle(made)->queue.items = {ship, ship};
    }
    return state;
}

struct QueuesRun {
    QueuesRun() {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        game::GameState state = bigEmpire();
        game::EmpireId const human = testing::firstOfKind(state, testing::kHuman);
        session = testing::makeSession(std::move(state), human);
        ui.session = session.get();
        frame();
        frame();
    }

    void frame() {
        ui.beginFrame(ScreenPlacement{}, 1, 0, 1.0f / 60, 1);
        ImGui::NewFrame();
        ui.currentScreen = ScreenId::Queues;
        (void)window.draw(ui);
        ImGui::Render();
    }

    script::test::HeadlessImGui imgui;
    std::unique_ptr<ClassicSession> session;
    UiContext ui;
    QueuesScreen window{ScreenArgs{}};
};

void rebuildRowsOf400ColoniesAnd100Vehicles(benchmark::State& run) {
    QueuesRun window;
    if (window.window.queueRows().size() != kColonies + kVehicles) run.SkipWithError("the rows are not all there");
    for (auto _ : run) {
        QueueRows rows = buildQueueRows(*window.session->rules, window.session->state, window.session->empire);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(rebuildRowsOf400ColoniesAnd100Vehicles)->Unit(benchmark::kMicrosecond);

void frameOverCachedRows(benchmark::State& run) {
    QueuesRun window;
    for (auto _ : run) window.frame();
}
BENCHMARK(frameOverCachedRows)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vastrel::client::classic
