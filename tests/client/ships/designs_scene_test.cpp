// The Designs window in a real window, over a small game of the sample data
// set with the test installation's pictures and classic fonts, made by the
// window registry and driven by an input script as a player drives it: it
// switches to the enemy designs and back, selects a design and makes it
// obsolete. The picture is held against the stored one, and the game saved
// afterwards carries the flag.
#include "client/classic/kit_scene.h"
#include "client/classic/sample_game.h"

#include "client/classic/screen.h"
#include "client/classic/ui_context.h"
#include "client/classic/window_stack.h"
#include "game/codec/saved_game.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using DesignsScene = gfx::test::SizedDeviceTest<test::kSceneWidth, test::kSceneHeight>;

// A design of the data set's hull of that name with its first components.
std::int32_t addDesign(game::GameState& state, game::Rules const& rules, game::EmpireId owner, std::string name,
                       std::string type, std::string_view hullName, std::size_t components) {
    game::Design design;
    design.owner = owner;
    design.name = std::move(name);
    design.design_type = std::move(type);
    for (std::size_t i = 0; i < rules.vehicleSizes.size(); ++i)
        if (rules.vehicleSizes[i].name == hullName) design.hull = static_cast<std::int32_t>(i);
    for (std::size_t i = 0; i < components; ++i) design.entries.push_back(game::DesignEntry{static_cast<std::int32_t>(i % 3), -1});
    return state.addDesign(std::move(design));
}

TEST_F(DesignsScene, AScriptSwitchesTabsSelectsADesignAndMakesItObsolete) {
    game::GameState game = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    std::shared_ptr<game::Rules const> const rules = testing::sharedSampleRules();
    game::EmpireId const human{0};
    game::Empire& empire = *game.findEmpire(human);
    empire.designs.clear();
    empire.knowledge.seen_designs.clear();
    // Each design joins its owner's list as it is added.
    (void)addDesign(game, *rules, human, "Alpha", "Attack Ship", "Frigate", 6);
    std::int32_t const beta = addDesign(game, *rules, human, "Beta", "Attack Ship", "Cruiser", 10);
    (void)addDesign(game, *rules, human, "Pathfinder", "Scout", "Skiff", 2);
    std::int32_t const raider = addDesign(game, *rules, game::EmpireId{1}, "Raider", "Attack Ship", "Corvette", 4);
    game.findEmpire(human)->knowledge.seen_designs.push_back(game::SeenDesign{raider, 0});
    std::unique_ptr<ClassicSession> session = testing::makeSession(std::move(game), human);

    test::KitScene scene(*device);
    struct Backend {
        Backend() {
            EXPECT_TRUE(ImGui_ImplSDL3_InitForOther(gfx::test::testWindow()));
            script::setItemRecording(true);
        }
        ~Backend() {
            script::setItemRecording(false);
            ImGui_ImplSDL3_Shutdown();
        }
    } const backend;

    WindowStack stack;
    scene.ui.session = session.get();
    scene.ui.opener = [&](ScreenId id, ScreenArgs args) { stack.open(id, std::move(args), makeScreen); };

    std::vector<learn::Problem> problems;
    std::optional<script::InputScript> const script = script::parseInputScript(
        "wait 3\n"
        "click item \"Open Designs\"\n"
        "wait 3\n"
        "expect window designs\n"
        "click item \"Enemy Ship Dsgn\"\n"
        "wait 2\n"
        "click item \"Ship Designs\"\n"
        "wait 2\n"
        "click item Beta\n"
        "wait 2\n"
        "click item \"Make Obsolete\"\n"
        "wait 3\n"
        "screenshot obsolete\n",
        "designs.vsc", problems);
    ASSERT_TRUE(script.has_value()) << (problems.empty() ? "" : problems[0].text());
    script::ScriptRunner runner(*script, "pictures");
    script::test::TestProbe probe;
    probe.gameRunning = true;
    auto const draw = [&] {
        ImGui::SetNextWindowPos(scene.ui.painter().toScreen(4, 4));
        ImGuiWindowFlags const host =
            ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;
        ImGui::Begin("Host", nullptr, host);
        if (ImGui::Button("Open Designs")) scene.ui.openScreen(ScreenId::Designs, {});
        ImGui::End();
        stack.draw(scene.ui);
    };
    auto const afterFrame = [&] {
        probe.tagged.clear();
        for (script::UiItem const& tag : script::recordedTags()) probe.tagged.emplace_back(tag.text, tag.rect);
        probe.windows.clear();
        for (ScreenId const id : stack.ids()) probe.windows.emplace_back(screenSlug(id));
    };
    std::vector<std::string> const pictures =
        test::runScriptScene(*device, scene, runner, probe, "designs", 300, draw, afterFrame);
    EXPECT_TRUE(runner.finished()) << runner.failureText();
    EXPECT_FALSE(runner.failed()) << runner.failureText();
    EXPECT_EQ(pictures, (std::vector<std::string>{"obsolete"}));

    // The flag, and the tab the player last clicked, go with the saved game.
    vastrel::test::TempFolder folder;
    std::filesystem::path const saved = folder.path() / "designs.sav";
    ASSERT_TRUE(game::saveGameFile(saved, session->state, game::SavedGameHeader{}));
    auto const read = game::loadSavedGame(saved);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value().state.designs[static_cast<std::size_t>(beta)].obsolete, 1);
    EXPECT_EQ(read.value().state.findEmpire(human)->interface_settings.designs_tab, 0);

    stack.clear();
    scene.ui.opener = {};
    scene.ui.session = nullptr;
}

}  // namespace
}  // namespace vastrel::client::classic
