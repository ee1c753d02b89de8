// The Help window's weapons report in a real window, over a small game of
// the sample data set with the test installation's pictures and classic
// fonts, driven by an input script as a player drives it: the table, its
// second range page with only the latest weapons, the mount chooser, a
// weapon's report and the export's four boxes, each picture held against
// the stored one.
#include "client/classic/mode/make_screen.h"
#include "client/classic/windows/window_script_scene.h"

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/window_stack.h"
#include "client/classic/session/history_files.h"
#include "client/sample_game.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using WeaponsReportScene = gfx::test::SizedDeviceTest<test::kSceneWidth, test::kSceneHeight>;

TEST_F(WeaponsReportScene, AScriptReadsTheTableChoosesAMountAndExports) {
    std::unique_ptr<ClassicSession> session = testing::makeSession(
        testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0});
    ruleset::LoadResult loaded = ruleset::loadRuleset(testing::kSampleInstall / "Data");
    ASSERT_TRUE(loaded.ruleset.has_value());
    loaded.ruleset->settings.set("Allow Export of Weapon And Component Data", "True");
    session->rules = std::make_shared<game::Rules const>(std::move(*loaded.ruleset), testing::kSampleInstall);
    game::Empire& us = *session->state.findEmpire(session->empire);
    us.research.tech_levels.assign(session->rules->techAreas.size(), 20);

    test::KitScene scene(*device);
    test::ScriptSceneBackend const backend;
    WindowStack stack;
    scene.ui.session = session.get();
    scene.ui.opener = [&](ScreenId id, ScreenArgs args) { stack.open(id, std::move(args), makeScreen); };

    std::vector<std::string> const pictures = test::runWindowScript(*device, scene, stack,
        "wait 3\n"
        "click item \"Open Help\"\n"
        "wait 3\n"
        "expect window help\n"
        "click item \"Weapons Report\"\n"
        "wait 3\n"
        "screenshot table\n"
        "click item \"Dmg 11-20\"\n"
        "wait 1\n"
        "click item \"Only Latest\"\n"
        "wait 3\n"
        "screenshot latest\n"
        "click item \"Weapon Mount\"\n"
        "wait 3\n"
        "screenshot mount\n"
        "click item Cancel\n"
        "wait 2\n"
        "right-click item \"Pulse Lance II\"\n"
        "wait 3\n"
        "screenshot lance\n"
        "click item \"Dmg 1-10\"\n"
        "wait 2\n"
        "click item Export\n"
        "click item OK\n"
        "click item OK\n"
        "click item OK\n"
        "click item OK\n"
        "wait 3\n"
        "click item \"Help Topics\"\n"
        "wait 2\n"
        "expect window help\n",
        "weapons.vsc", "help_weapons", 600, "Open Help", ScreenId::Help);
    EXPECT_EQ(pictures, (std::vector<std::string>{"table", "latest", "mount", "lance"}));
    for (char const* file : {"Weapons.txt", "Comps.txt", "WeaponFamilies.txt", "CompFamilies.txt"})
        EXPECT_TRUE(std::filesystem::exists(savedGamesFolder() / file)) << file;

    stack.clear();
    scene.ui.opener = {};
    scene.ui.session = nullptr;
}

}  // namespace
}  // namespace vastrel::client::classic
