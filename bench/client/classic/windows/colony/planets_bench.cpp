// What the Planets window costs with 3,000 known planets: the rows, the
// colony ships and the summary rebuilt and the list sorted, as a change of
// the game brings about (goal: under 3 ms), and a frame of the window over
// the cached rows, drawing the rows in view (goal: under 1 ms). The game is
// a small one of the sample data set with 300 explored systems of ten
// planets each added.

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/make_screen.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/colonization.h"
#include "client/classic/windows/colony/colonization_rows.h"
#include "client/classic/windows/colony/planets_list.h"
#include "client/sample_game.h"
#include "client/script/headless_imgui.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr int kSystems = 300;
// The planet's number is also its sector column, so more than 13 would leave the 13 by 13 sectors
// of a system. The benchmark names state the product, 300 times 10.
constexpr int kPlanetsPerSystem = 10;

game::GameState manyPlanets() {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const human = testing::firstOfKind(state, testing::kHuman);
    game::Empire& empire = *state.findEmpire(human);
    empire.research.tech_levels.assign(testing::sharedSampleRules()->techAreas.size(), 20);
    char const* const surfaces[] = {"Rock", "Ice", "Gas Giant"};
    char const* const sizes[] = {"Tiny", "Small", "Medium", "Large", "Huge"};
    for (int s = 0; s < kSystems; ++s) {
        game::System system;
        // The id is the index the system is about to take, so it is read before the push: with 20
        // systems present the new one gets id 20.
        system.id = game::SystemId{static_cast<std::int32_t>(state.galaxy.systems.size())};
        system.name = "Far " + std::to_string(s);
        // The system joins the galaxy before its planets, because they are added by its id alone.
        state.galaxy.systems.edit().push_back(system);
        for (int p = 0; p < kPlanetsPerSystem; ++p) {
            game::Object planet;
            planet.kind = game::kObjectPlanet;
            // Columns 0 to 9 of one row, so no two planets of a system share a sector.
            planet.sector = game::Sector{static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(s % 13)};
            planet.name = "Far " + std::to_string(s) + " " + std::to_string(p);
            planet.surface = surfaces[(s + p) % 3];
            planet.size = sizes[(s * 7 + p) % 5];
            planet.atmosphere = p % 2 == 0 ? empire.race.atmosphere : "Methane";
            // Each amount lies in 0 to 199: system 10, planet 0 has 370 % 200 = 170 minerals. With
            // 3,000 planets over 200 values, a sort by minerals meets many ties.
            planet.minerals = (s * 37 + p * 11) % 200;
            planet.organics = (s * 13 + p * 29) % 200;
            planet.radioactives = (s * 17 + p * 5) % 200;
            (void)state.addObjectToSystem(system.id, planet);
        }
        state.markSystemSeen(human, system.id);
    }
    return state;
}

struct PlanetsRun {
    // The frame drawn here fills the window's rows, so that frames timed later run over cached
    // ones. The sort setting goes into the state before the state is moved into the session.
    PlanetsRun() {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        game::GameState state = manyPlanets();
        game::EmpireId const human = testing::firstOfKind(state, testing::kHuman);
        state.findEmpire(human)->interface_settings.planets_sort = game::SortSetting{4, 3, 2, 0, 0};
        session = testing::makeSession(std::move(state), human);
        ui.session = session.get();
        frame();
    }

    // Render closes the ImGui frame, which has to happen before the next NewFrame.
    void frame() {
        ui.beginFrame(ScreenPlacement{}, 1, 0, 1.0F / 60, 1);
        ImGui::NewFrame();
        ui.currentScreen = ScreenId::Planets;
        (void)window->draw(ui);
        ImGui::Render();
    }

    // Declared first, so the ImGui context exists before the constructor body sets the display
    // size and outlives the other members. The session stands before ui, which keeps a plain
    // pointer to it and is destroyed earlier.
    script::test::HeadlessImGui imgui;
    std::unique_ptr<ClassicSession> session;
    UiContext ui;
    std::unique_ptr<Screen> window = makeScreen(ScreenId::Planets, ScreenArgs{});
};

// Runs the list functions directly on a constant state, with no window or session. The ships come
// first because both the rows and the summary are worked out from them.
void rebuildAndSort3000Planets(benchmark::State& run) {
    game::GameState const state = manyPlanets();
    game::EmpireId const human = testing::firstOfKind(state, testing::kHuman);
    game::Rules const& rules = *testing::sharedSampleRules();
    SortHistory sort;
    sort.push(kPlanetsMineralsColumn, kPlanetsNameColumn);
    std::size_t rows = 0;
    for (auto _ : run) {
        std::vector<ColonyShip> const ships = colonyShips(rules, state, human);
        std::vector<PlanetRow> const built = planetRows(rules, state, human, ships);
        ColonizationSummary const summary = colonizationSummary(rules, state, human, ships);
        // Holds pointers into built, which must stay alive and unchanged while the list is used.
        std::vector<PlanetRow const*> const listed = listedPlanetRows(state, built, PlanetFilter::All, false, sort);
        benchmark::DoNotOptimize(summary);
        benchmark::DoNotOptimize(listed.data());
        rows = built.size();
    }
    run.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(rebuildAndSort3000Planets)->Unit(benchmark::kMicrosecond);

// The game, the session and the first frame are made before the loop, so their cost is not timed.
void frameOver3000CachedPlanets(benchmark::State& run) {
    PlanetsRun window;
    for (auto _ : run) window.frame();
}
BENCHMARK(frameOver3000CachedPlanets)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vastrel::client::classic
