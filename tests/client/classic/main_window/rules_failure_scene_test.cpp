// A local game of the sample data set in a real window on a virtual screen,
// with rules mods whose scripts fail on purpose (an import that raises, a
// syntax error, an import that never ends, a hook that raises, a hook that
// never ends, two mods of one module name): the turn's rules engine meets
// the failure on the session's job thread and reports it into the
// process-wide list, the notice at the foot of the map names the mod, the
// file and the line, and its Details opens the Computer Player Errors
// window with the failure. Each notice is held against a stored picture
// (the window shows the user folder's path, which differs from run to run).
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
#include <cstdint>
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

// Two mods whose rules modules share a name: the one that loads later runs
// none of its rules.
std::vector<std::filesystem::path> twinModules(vastrel::test::TempFolder const& folder) {
    std::vector<std::filesystem::path> mods;
    for (char const* id : {"twins.first", "twins.second"}) {
        std::filesystem::path const mod = folder.path() / id;
        vastrel::test::writeFile(mod / "mod.toml", std::string("[mod]\nid = \"") + id + "\"\nname = \"" + id +
                                                       "\"\nversion = \"1.0\"\napi = 1\n");
        vastrel::test::writeFile(mod / "scripts" / "rules.py", "from vastrel import rules\n");
        mods.push_back(mod);
    }
    return mods;
}

struct BrokenRules {
    char const* picture;  // the notice's stored picture, rules_failure_{picture}.png
    std::vector<std::filesystem::path> mods;
    std::string mod;    // the mod the failure names
    char const* call;   // where it failed
    std::string file;   // inside the mod; empty for none
    std::int32_t line;
    std::string notice;  // the start of the notice's text
    std::string detail;  // the start of the error the Details window lists
};

TEST_F(RulesFailureScene, EachBrokenRulesModRaisesTheNoticeAndDetailsShowTheFailure) {
    std::filesystem::path const broken = std::filesystem::path(VASTREL_TEST_DATA) / "sdk" / "test" / "broken";
    vastrel::test::TempFolder twins;
    std::vector<BrokenRules> const cases{
        {"notice", {broken / "import_error"}, "broken.import_error", "import", "scripts/import_error.py", 4,
         "The rules scripts of the mod broken.import_error did not load (scripts/import_error.py, line 4): "
         "ValueError: it fails at import. Its rules do not run.",
         "ValueError: it fails at import"},
        {"syntax", {broken / "syntax_error"}, "broken.syntax_error", "import", "scripts/syntax_error.py", 4,
         "The rules scripts of the mod broken.syntax_error did not load (scripts/syntax_error.py, line 4): "
         "SyntaxError: invalid syntax",
         "SyntaxError: invalid syntax"},
        {"endless", {broken / "endless_import"}, "broken.endless_import", "import", "scripts/endless_import.py", 4,
         "The rules scripts of the mod broken.endless_import did not load (scripts/endless_import.py, line 4): its "
         "import did not end within the 200000000 bytecodes",
         "its import did not end within the 200000000 bytecodes"},
        {"raising", {broken / "raising_hook"}, "broken.raising_hook", "turn_start", "scripts/raising_hook.py", 7,
         "The rules mod broken.raising_hook failed in turn_start (scripts/raising_hook.py, line 7): hook turn_start: "
         "RuntimeError: the hook fails.",
         "hook turn_start: RuntimeError: the hook fails"},
        {"looping", {broken / "looping_hook"}, "broken.looping_hook", "turn_start", "scripts/looping_hook.py", 7,
         "The rules mod broken.looping_hook failed in turn_start (scripts/looping_hook.py, line 7): hook turn_start: "
         "Budget: BudgetExceeded: the call used up its budget of 50000000 bytecodes.",
         "hook turn_start: Budget: BudgetExceeded: the call used up its budget of 50000000 bytecodes"},
        {"twins", twinModules(twins), "twins.second", "import", "", 0,
         "The rules scripts of the mod twins.second did not load: the mod twins.second has the module rules "
         "(rules.py), which the mod twins.first already has: left out. Its rules do not run.",
         "the mod twins.second has the module rules (rules.py), which the mod twins.first already has: left out"},
    };
    for (BrokenRules const& c : cases) {
        SCOPED_TRACE(c.picture);
        vastrel::test::TempFolder cache;
        game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
        game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
        // The failures are recorded as the program's main function has them.
        sdk::PlayerSetup setup;
        for (std::filesystem::path const& mod : c.mods) {
            auto package = mods::readPackage(mod, cache.path());
            ASSERT_TRUE(package) << package.error();
            state.mods.push_back(mods::modRefOf(package.value()));
            setup.packages.push_back(std::move(package).value());
        }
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
                                                       "screenshot " + std::string(c.picture) + "\n"
                                                       "click item \"Details\"\n"
                                                       "wait 6\n",
                                                       "rules_failure", hooks);
        std::vector<sdk::PlayerFailure> const failures = playerFailures();
        sdk::uninstallPlayers();
        clearPlayerFailures();

        EXPECT_EQ(run.pictures, (std::vector<std::string>{c.picture}));
        ASSERT_TRUE(turnDone);
        // Every engine call of the turn met the same scripts: one failure.
        ASSERT_EQ(failures.size(), 1U);
        EXPECT_EQ(failures[0].rulesMod, c.mod);
        EXPECT_EQ(failures[0].call, c.call);
        EXPECT_EQ(failures[0].file, c.file);
        EXPECT_EQ(failures[0].line, c.line);
        if (!c.file.empty()) {
            // A frame names the file, or a syntax error's message does.
            std::string const line = std::to_string(c.line);
            std::string const& traceback = failures[0].traceback;
            EXPECT_TRUE(traceback.find("File \"" + c.file + "\", line " + line) != std::string::npos ||
                        traceback.find("(" + c.file + ", line " + line + ")") != std::string::npos)
                << traceback;
        }
        ASSERT_EQ(notice.size(), 1U);
        EXPECT_TRUE(notice[0].starts_with("player-failure:" + c.notice)) << notice[0];
        ASSERT_EQ(details.size(), 1U);
        EXPECT_TRUE(details[0].starts_with("player-error:" + c.detail)) << details[0];
    }
}

}  // namespace
}  // namespace vastrel::client::classic
