// The Designs window in a real window, over a small game of the sample data
// set with the test installation's pictures and classic fonts, made by the
// window registry and driven by an input script as a player drives it: it
// switches to the enemy designs and back, selects a design and makes it
// obsolete. The picture is held against the stored one, and the game saved
// afterwards carries the flag.
#include "client/classic/mode/make_screen.h"
#include "client/classic/windows/window_script_scene.h"
#include "client/sample_game.h"

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/window_stack.h"
#include "game/codec/saved_game.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>
#include <imgui.h>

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
    test::ScriptSceneBackend const backend;
    WindowStack stack;
    scene.ui.session = session.get();
    scene.ui.opener = [&](ScreenId id, ScreenArgs args) { stack.open(id, std::move(args), makeScreen); };

    std::vector<std::string> const pictures = test::runWindowScript(*device, scene, stack,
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
        "designs.vsc", "designs", 300, "Open Designs", ScreenId::Designs);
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
