// A local game of the sample data set in a real window on a virtual screen,
// with a rules mod whose scripts raise while they are imported: the turn's
// rules engine meets the failure on the session's job thread and reports it
// into the process-wide list, the notice at the foot of the map names the
// mod, the file and the line, and its Details opens the Computer Player
// Errors window with the failure. The notice is held against a stored
// picture (the window shows the user folder's path, which differs from run
// to run).
#include "client/classic/main_window_driver.h"
#include "client/sample_game.h"

#include "client/app/player_failures.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/session/classic_session.h"
#include "client/gfx/imgui_scene.h"
#include "client/script/ui_items.h"
#include "mods/mod_identity.h"
#include "mods/package.h"
#include "sdk/sessions/player_setup.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::FrontRun;
using testing::FrontScene;
using testing::GameFrames;
using testing::RunHooks;

using RulesFailureScene = gfx::test::SizedDeviceTest<1024, 768>;

std::vector<std::string> itemsStarting(std::string_view prefix) {
    std::vector<std::string> found;
    for (script::UiItem const& item : script::recordedItems()) {
        if (item.text.starts_with(prefix)) found.push_back(item.text);
    }
    return found;
}

TEST_F(RulesFailureScene, ScriptsThatDoNotImportRaiseTheNoticeAndDetailsShowTheTraceback) {
    vastrel::test::TempFolder cache;
    auto package = mods::readPackage(
        std::filesystem::path(VASTREL_TEST_DATA) / "sdk" / "test" / "broken" / "import_error", cache.path());
    ASSERT_TRUE(package) << package.error();
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    state.mods = {mods::modRefOf(package.value())};
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);

    // The failures are recorded as the program's main function has them.
    sdk::PlayerSetup setup;
    setup.packages.push_back(std::move(package).value());
    setup.onFailure = [](sdk::PlayerFailure const& failure) { recordPlayerFailure(failure); };
    sdk::installPlayers(std::move(setup));
    clearPlayerFailures();

    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    GameFrames game;
    game.session = testing::makeSession(std::move(state), viewer);
    game.session->threadedJobs = true;
    bool turnDone = false;
    std::vector<std::string> notice;
    std::vector<std::string> details;
    RunHooks hooks;
    hooks.beforeFrame = [&](int frame) {
        if (frame == 3) game.ui.endTurnRequested = true;
        if (frame < 8 || turnDone) return;
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (game.session->callKind != CallKind::None && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            game.session->update();
        }
        turnDone = true;
    };
    hooks.afterFrame = [&](int frame) {
        if (frame == 12) notice = itemsStarting("player-failure:");
        std::vector<std::string> shown = itemsStarting("player-error:");
        if (!shown.empty()) details = std::move(shown);
    };
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, game,
                                                   "wait 14\n"
                                                   "screenshot notice\n"
                                                   "click item \"Details\"\n"
                                                   "wait 6\n",
                                                   "rules_failure", hooks);
    std::vector<sdk::PlayerFailure> const failures = playerFailures();
    sdk::uninstallPlayers();
    clearPlayerFailures();

    EXPECT_EQ(run.pictures, (std::vector<std::string>{"notice"}));
    ASSERT_TRUE(turnDone);
    // Every engine call of the turn met the same scripts: one failure.
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_EQ(failures[0].rulesMod, "broken.import_error");
    EXPECT_EQ(failures[0].call, "import");
    EXPECT_EQ(failures[0].file, "scripts/import_error.py");
    EXPECT_EQ(failures[0].line, 4);
    EXPECT_NE(failures[0].traceback.find("File \"scripts/import_error.py\", line 4, in <module>"), std::string::npos)
        << failures[0].traceback;
    ASSERT_EQ(notice.size(), 1U);
    EXPECT_EQ(notice[0],
              "player-failure:The rules scripts of the mod broken.import_error did not load "
              "(scripts/import_error.py, line 4): ValueError: it fails at import. Its rules do not run.");
    EXPECT_EQ(details, (std::vector<std::string>{"player-error:ValueError: it fails at import"}));
}

}  // namespace
}  // namespace vastrel::client::classic
