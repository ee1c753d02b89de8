// The mods' values in a real window, over a small generated game with the
// gauges test mods: a test window as a report, the Empires window and the
// Planets list will hold them, with the ship report's panels of our first
// ship, the mods' empire page for the three empires and a four-row list
// with the planets' mod columns. The first frames run while the script
// runtime is held by other work: every script value shows "..." and the
// list says it is still working the values out; once the runtime is free,
// an input script right-clicks a row by the cell the values made and the
// values are there. Both frames are held against stored pictures.
#include "client/classic/gauges_mod.h"
#include "client/classic/kit_scene.h"

#include "client/classic/kit/screen.h"
#include "client/classic/mod_ui/mod_columns.h"
#include "client/classic/mod_ui/mod_interface.h"
#include "client/classic/mod_ui/mod_panels.h"
#include "client/classic/session/classic_session.h"
#include "client/gfx/imgui_scene.h"
#include "client/script/script_runner.h"
#include "client/script/test_probe.h"
#include "client/script/ui_items.h"
#include "core/format.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using test::KitScene;
using test::kSceneHeight;
using test::kSceneWidth;

using ModValuesScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

// The places the classic windows give the mods' values, side by side in
// one window: what a report, the Empires window and the Planets list pass.
class ModValuesWindow final : public Screen {
public:
    bool draw(UiContext& ui) override {
        float const s = ui.uiScale();
        ImGui::SetNextWindowPos(ui.painter().toScreen(16, 16));
        ImGui::SetNextWindowSize(ImVec2(992 * s, 736 * s));
        ImGui::Begin("Mod Values###modvalues", nullptr,
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoResize |
                         ImGuiWindowFlags_NoMove);
        ImGui::BeginChild("##report", ImVec2(380 * s, 420 * s), ImGuiChildFlags_Borders);
        std::vector<mods::PanelDecl const*> const panels = modPanelsFor(ui, mods::ReportKind::Ship, viewer);
        (void)drawModPanels(ui, panels, ModSubject{"vehicle", ship});
        ImGui::EndChild();
        ImGui::SameLine();
        ImGui::BeginChild("##empires", ImVec2(0, 420 * s), ImGuiChildFlags_Borders);
        drawModEmpirePage(ui, *page, empires);
        ImGui::EndChild();
        ModListClick const click =
            drawModColumnsTable(ui, "##planetsmods", rows, mods::ListKind::Planets, ImVec2(0, 200 * s), 150);
        if (click.rightClicked) rightClicked = click.rightClicked;
        ImGui::End();
        return true;
    }

    std::int32_t viewer = -1;
    std::int64_t ship = 0;
    mods::EmpirePageDecl const* page = nullptr;
    std::vector<std::uint32_t> empires;
    std::vector<ModListRow> rows;
    std::optional<std::size_t> rightClicked;
};

// The first four planets of the system of our first colony, then of the
// galaxy in order, as the Planets list's rows.
std::vector<ModListRow> planetRows(game::GameState const& state, game::EmpireId viewer) {
    game::Object const* const home = state.findObject(testing::firstColonyOf(state, viewer));
    std::vector<ModListRow> rows;
    for (bool const homeOnly : {true, false}) {
        for (game::Object const& object : state.galaxy.objects) {
            if (rows.size() == 4) return rows;
            if (object.kind != game::kObjectPlanet) continue;
            if (homeOnly != (home != nullptr && object.system == home->system)) continue;
            rows.push_back(ModListRow{object.name, {}, ModSubject{"object", object.id.value}});
        }
    }
    return rows;
}

std::vector<std::string> modItemTexts() {
    std::vector<std::string> texts;
    for (script::UiItem const& item : script::recordedItems()) {
        if (item.text.starts_with("mod-")) texts.push_back(item.text);
    }
    return texts;
}

bool hasText(std::vector<std::string> const& texts, std::string const& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(ModValuesScene, ValuesWaitForTheRuntimeHeldElsewhereAndComeOnALaterFrame) {
    (void)testing::sessionSettings();
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer, testing::kComputer}, true);
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    ModValuesWindow window;
    window.viewer = viewer.value;
    game::VehicleId const ship = testing::firstVehicleOf(state, viewer);
    ASSERT_TRUE(ship.isSome());
    window.ship = ship.value;
    window.empires.push_back(static_cast<std::uint32_t>(viewer.value));
    for (game::Empire const& empire : state.empires) {
        if (empire.id != viewer) window.empires.push_back(static_cast<std::uint32_t>(empire.id.value));
    }
    window.rows = planetRows(state, viewer);
    ASSERT_EQ(window.rows.size(), 4U);
    ASSERT_EQ(window.empires.size(), 3U);
    auto session =
        std::make_unique<ClassicSession>(testing::rulesWithGauges(), std::move(state), viewer, SessionMode::Local);
    window.page = &modInterface(*session->rules).declarations.empirePages.at(0);
    std::string const ready = core::format("mod-cell:{}:One:{}", window.rows[1].name, window.rows[1].subject.id * 2);

    KitScene scene(*device);
    scene.ui.session = session.get();
    ASSERT_TRUE(ImGui_ImplSDL3_InitForOther(gfx::test::testWindow()));
    script::setItemRecording(true);
    std::vector<learn::Problem> problems;
    // The cell's item is there only once the scripts worked its value out:
    // the click waits for it.
    std::optional<script::InputScript> const script = script::parseInputScript("wait 3\n"
                                                                               "screenshot waiting\n"
                                                                               "right-click item \"" +
                                                                                   ready +
                                                                                   "\"\n"
                                                                                   "wait 2\n"
                                                                                   "screenshot values\n",
                                                                               "mod_values.vsc", problems);
    if (!script) ImGui_ImplSDL3_Shutdown();
    ASSERT_TRUE(script.has_value()) << (problems.empty() ? "" : problems[0].text());
    script::ScriptRunner runner(*script, "pictures");
    script::test::TestProbe probe;
    probe.gameRunning = true;

    // Three frames pass, the picture is of the fourth; then the other work
    // lets the runtime go.
    constexpr std::uint64_t kHeldFrames = 4;
    auto held = std::make_unique<testing::RuntimeHeldElsewhere>();
    std::vector<bool> pending;
    std::vector<std::string> heldItems;
    std::vector<std::string> const pictures = test::runScriptScene(
        *device, scene, runner, probe, "mod_values", 300, [&] { (void)window.draw(scene.ui); },
        [&] {
            pending.push_back(modValuesPending());
            if (held && runner.frames() == kHeldFrames) {
                heldItems = modItemTexts();
                held.reset();
            }
        });
    std::vector<std::string> const lastItems = modItemTexts();
    script::setItemRecording(false);
    ImGui_ImplSDL3_Shutdown();
    scene.ui.session = nullptr;

    EXPECT_TRUE(runner.finished()) << runner.failureText();
    EXPECT_FALSE(runner.failed()) << runner.failureText();
    EXPECT_EQ(pictures, (std::vector<std::string>{"waiting", "values"}));
    ASSERT_GT(pending.size(), kHeldFrames);
    // Held, every frame asked again; free, the next frame had them all.
    EXPECT_TRUE(std::all_of(pending.begin(), pending.begin() + kHeldFrames, [](bool p) { return p; }));
    EXPECT_TRUE(std::none_of(pending.begin() + kHeldFrames, pending.end(), [](bool p) { return p; }));

    std::string const shipName = session->state.findVehicle(ship)->name;
    std::string const me = session->state.empires[static_cast<std::size_t>(viewer.value)].name;
    // Fields are read at once; script values wait.
    EXPECT_TRUE(hasText(heldItems, "mod-row:Name:" + shipName));
    EXPECT_TRUE(hasText(heldItems, "mod-row:Twice:..."));
    EXPECT_TRUE(hasText(heldItems, "mod-panel:Faulty"));
    EXPECT_TRUE(hasText(heldItems, "mod-cell:" + me + ":Count:..."));
    EXPECT_TRUE(hasText(heldItems, core::format("mod-cell:{}:One:...", window.rows[0].name)));

    EXPECT_TRUE(hasText(lastItems, core::format("mod-row:Twice:{}", window.ship * 2)));
    EXPECT_FALSE(hasText(lastItems, "mod-panel:Faulty"));  // only its error box now
    EXPECT_TRUE(std::any_of(lastItems.begin(), lastItems.end(), [](std::string const& text) {
        return text.starts_with("mod-error:Faulty (Gauges) failed: ");
    }));
    EXPECT_TRUE(hasText(lastItems, core::format("mod-row:%s%n:{}", window.ship * 2)));
    EXPECT_TRUE(hasText(lastItems, "mod-cell:" + me + ":Count:1"));
    EXPECT_TRUE(hasText(lastItems, ready));
    EXPECT_TRUE(hasText(lastItems, core::format("mod-cell:{}:Three:x{}", window.rows[3].name,
                                                window.rows[3].subject.id * 2)));
    EXPECT_EQ(window.rightClicked, std::optional<std::size_t>(1));
}

}  // namespace
}  // namespace vastrel::client::classic
