// A local game of the sample data set in a real window on a virtual screen,
// one computer empire played by the test mod tests/data/mods/stumbler,
// whose script player fails its orders on purpose every turn and writes
// notes on its homeworld and home system. The turn runs on the session's
// job thread with the script's own thread beside it, which report the
// failure into the process-wide list while the frames read it; the notice
// and then the notes box are held against stored pictures.
#include "client/classic/main_window_driver.h"
#include "client/sample_game.h"

#include "client/app/player_failures.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/session/classic_session.h"
#include "client/gfx/imgui_scene.h"
#include "client/script/ui_items.h"
#include "mods/package.h"
#include "sdk/sessions/player_setup.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::FrontRun;
using testing::FrontScene;
using testing::GameFrames;
using testing::RunHooks;

using PlayerNotesScene = gfx::test::SizedDeviceTest<1024, 768>;

// The human at the screen and the stumbling script player.
std::unique_ptr<ClassicSession> stumblersGame(game::EmpireId& scripted) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    scripted = testing::firstOfKind(state, testing::kComputer);
    game::ComputerPlayer& player = state.empires[static_cast<std::size_t>(scripted.value)].computer_player;
    player.kind = game::ComputerPlayerKind::Script;
    player.mod = "test.stumbler";
    player.player = "Stumbler";
    std::unique_ptr<ClassicSession> session = testing::makeSession(std::move(state), viewer);
    session->threadedJobs = true;
    return session;
}

// The players of the test mod, their failures recorded as the program's
// main function has them recorded, for as long as it lives.
class StumblerPlayers {
public:
    StumblerPlayers() {
        auto package =
            mods::readPackage(std::filesystem::path(VASTREL_TEST_DATA) / "mods" / "stumbler", cache_.path());
        if (!package) throw std::runtime_error(package.error());
        sdk::PlayerSetup setup;
        setup.packages.push_back(std::move(package).value());
        setup.onFailure = [](sdk::PlayerFailure const& failure) { recordPlayerFailure(failure); };
        sdk::installPlayers(std::move(setup));
        clearPlayerFailures();
    }
    ~StumblerPlayers() {
        sdk::uninstallPlayers();
        clearPlayerFailures();
    }
    StumblerPlayers(StumblerPlayers const&) = delete;
    StumblerPlayers& operator=(StumblerPlayers const&) = delete;

private:
    vastrel::test::TempFolder cache_;
};

std::vector<std::string> itemsStarting(std::string_view prefix) {
    std::vector<std::string> found;
    for (script::UiItem const& item : script::recordedItems()) {
        if (item.text.starts_with(prefix)) found.push_back(item.text);
    }
    return found;
}

TEST_F(PlayerNotesScene, AFailingScriptPlayerRaisesTheNoticeAndItsNotesFillTheBox) {
    StumblerPlayers const players;
    bool const shownBefore = testing::frontSettings().show_ai_notes;
    testing::frontSettings().show_ai_notes = true;
    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    GameFrames game;
    game::EmpireId scripted;
    std::int32_t firstTurn = 0;
    bool turnDone = false;
    std::vector<std::string> notice;
    std::vector<std::string> notes;
    std::size_t noticeAfterDismiss = 1;
    std::optional<game::ObjectId> selectedBefore;
    RunHooks hooks;
    hooks.beforeFrame = [&](int frame) {
        if (frame == 3) {
            firstTurn = game.session->state.turn;
            game.ui.endTurnRequested = true;
        }
        // The frames go on while the turn runs; from frame 8 they wait for
        // it, so that the pictures are taken of the next turn.
        if (frame < 8 || turnDone) return;
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (game.session->callKind != CallKind::None && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            game.session->update();
        }
        turnDone = true;
    };
    hooks.afterFrame = [&](int frame) {
        if (frame == 12) {
            selectedBefore = game.main.object;
            notice = itemsStarting("player-failure:");
            notes = itemsStarting("ai-note:");
        }
        noticeAfterDismiss = itemsStarting("player-failure:").size();
    };
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    game.session = stumblersGame(scripted);
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, game,
                                                   "wait 14\n"
                                                   "screenshot notice\n"
                                                   "click item \"Dismiss\"\n"
                                                   "wait 6\n"
                                                   "screenshot notes\n",
                                                   "player_notes", hooks);
    testing::frontSettings().show_ai_notes = shownBefore;

    EXPECT_EQ(run.pictures, (std::vector<std::string>{"notice", "notes"}));
    ASSERT_TRUE(turnDone);
    EXPECT_EQ(game.session->state.turn, firstTurn + 1);
    std::vector<sdk::PlayerFailure> const failures = playerFailures();
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_EQ(failures[0].call, "orders");
    EXPECT_EQ(failures[0].player, "test.stumbler:Stumbler");
    EXPECT_EQ(failures[0].empire, static_cast<std::uint32_t>(scripted.value));
    ASSERT_EQ(notice.size(), 1U);
    EXPECT_EQ(notice[0], "player-failure:" + playerFailureText(failures[0]));
    EXPECT_NE(notice[0].find("failed in its orders: "), std::string::npos) << notice[0];
    EXPECT_EQ(noticeAfterDismiss, 0U);
    EXPECT_EQ(game.main.failuresSeen, 1U);
    // The press on Dismiss was the notice's alone: the map under it kept
    // the selection.
    ASSERT_TRUE(selectedBefore);
    EXPECT_EQ(game.main.object, selectedBefore);

    // Both notes, each once in the box; the script's "{}" and "%s" as written.
    game::Empire const& empire = game.session->state.empires[static_cast<std::size_t>(scripted.value)];
    ASSERT_EQ(empire.script_notes.size(), 2U);
    EXPECT_EQ(notes.size(), 2U);
    bool marksKept = false;
    for (std::string const& note : notes) marksKept = marksKept || note.ends_with(": keeps {} and %s as written");
    EXPECT_TRUE(marksKept) << (notes.empty() ? "" : notes[0]);
}

}  // namespace
}  // namespace vastrel::client::classic
