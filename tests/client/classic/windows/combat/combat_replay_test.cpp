// The combat replay window and its options window on a Dear ImGui context
// without a window, over a small game of the sample data set whose last
// turn had battles written by hand: which battle is shown, playing one
// combat turn at a time, the side panel, the options taking effect, Stop
// Replay, refused option changes and damaged records.
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/combat/combat_replay_screen.h"
#include "client/classic/windows/combat/combat_replay_windows.h"
#include "client/classic/windows/combat/replay_close_request.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "game/model/game_state.h"

#include "replay_battles.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using FrameKind = CombatPlayback::FrameKind;
using test::EventKind;

// Draws the replay and options windows frame by frame and checks what they leave in the playback,
// the game state and the settings. A test writes battles into the session, creates one or both
// windows and runs frames through body(), which keeps drawing a window until its draw returns
// false. Changes made between frames to the options or the state reach the windows on their next
// draw, so most checks follow at least one frame. The classic settings and the pending close
// request live outside the fixture and are put back when a test ends. battles() has to run before
// the first frame, since a fresh window picks its battle from the session.
class CombatReplay : public testing::ShipUiFrames {
protected:
    CombatReplay() {
        human = testing::firstOfKind(session->state, testing::kHuman);
        other = testing::firstOfKind(session->state, testing::kComputer);
        session->empire = human;
        // Records the id and opens nothing, so a click on Options leaves the options window shut;
        // tests that need it call openOptions().
        ui.opener = [this](ScreenId id, ScreenArgs) { opened.push_back(id); };
        // Counts commands that go through; a refused one leaves the count alone, which
        // ARefusedChangeShowsTheOldValueNextFrame relies on.
        session->onCommand = [this](game::cmd::Command const&) { ++commands; };
        // Kept before it is overwritten, because the settings outlive this fixture and the
        // destructor has to restore what the next test expects.
        events = classicSettings().replay_events;
        classicSettings().replay_events = true;
    }
    ~CombatReplay() override {
        classicSettings().replay_events = events;
        // A close request left over from one test could shut the replay that the next test opens.
        clearReplayClose();
    }

    // Replaces the battles and numbers their names from 1, so index 0 is "Battle 1". The turn
    // stays as it is; a test of a new turn has to raise it itself.
    void battles(int count) {
        session->state.battles.clear();
        for (int i = 0; i < count; ++i) {
            session->state.battles.push_back(
                test::shipsAgainstColony(session->state, human, other, "Battle " + std::to_string(i + 1)));
        }
    }
    // The default of -1 names no battle, which makes the window show the last one. A second call
    // drops the earlier window and starts a new one.
    void open(std::int32_t index = -1) {
        ScreenArgs args;
        args.index = index;
        replay = std::make_unique<CombatReplayScreen>(args);
        replayOpen = true;
    }
    void openOptions() {
        options = makeCombatReplayOptionsScreen(ScreenId::CombatReplayOptions, ScreenArgs{});
        optionsOpen = true;
    }
    // The replay is drawn before the options window. A Stop Replay click handled in the options
    // draw therefore reaches the replay one frame later, at its next draw.
    Body body() {
        return [this] {
            ui.frameSeconds = 1.0F / 60;
            if (replay && replayOpen) replayOpen = replay->draw(ui);
            if (options && optionsOpen) {
                ui.currentScreen = ScreenId::CombatReplayOptions;
                optionsOpen = options->draw(ui);
            }
        };
    }
    // Gives direct access to the stored options, so a test can change one without a command being
    // counted.
    game::InterfaceOptions& empireOptions() { return session->state.findEmpire(human)->interface_settings; }
    // Dereferences the window's playback, which is null when there is no battle; call it only
    // after a frame has been drawn with one.
    [[nodiscard]] CombatPlayback const& playback() const { return *replay->playback(); }
    // Frames until playing stops; false when it never does.
    bool playOut() {
        // Draws before it checks, so one frame passes even if playing has already stopped. The
        // limit of 5000 frames is about 83 seconds of play at 1/60 second a frame.
        for (int i = 0; i < 5000; ++i) {
            frame(body());
            if (!playback().playing()) return true;
        }
        return false;
    }
    // Frames until a frame of that kind plays.
    bool playUntil(FrameKind kind) {
        // Checks before it draws, so on success the wanted frame is still the current one and a
        // test can change an option in the middle of it. The frame list may be empty while
        // playing, hence the test before indexing.
        for (int i = 0; i < 5000 && playback().playing(); ++i) {
            if (!playback().frames().empty() && playback().frames()[playback().frameIndex()].kind == kind) return true;
            frame(body());
        }
        return false;
    }
    [[nodiscard]] std::vector<std::string> panelTexts() const {
        std::vector<std::string> texts;
        for (ReplayLine const& line : replay->panelLines()) texts.push_back(line.text);
        return texts;
    }

    game::EmpireId human;
    game::EmpireId other;
    std::unique_ptr<CombatReplayScreen> replay;
    std::unique_ptr<Screen> options;
    bool replayOpen = false;
    bool optionsOpen = false;
    std::vector<ScreenId> opened;
    int commands = 0;
    bool events = false;
};

TEST_F(CombatReplay, WithoutBattlesOnlyTheMessageAndClose) {
    battles(0);
    open();
    frames(2, body());
    EXPECT_EQ(replay->playback(), nullptr);
    ASSERT_NE(item("Close"), nullptr);
    EXPECT_EQ(item("Next"), nullptr);
    EXPECT_EQ(item("Options"), nullptr);
    click("Close", body());
    EXPECT_FALSE(replayOpen);
}

// An index outside the list falls back to the last battle: 5 of 2 shows index 1, and -7 of 1 shows
// index 0. requestedBattle() reports the index after this correction, not the one passed in.
TEST_F(CombatReplay, TheBattleAskedForElseTheLast) {
    struct Case {
        std::int32_t index;
        int battles;
        std::int32_t shown;
    };
    for (Case const c : {Case{0, 2, 0}, Case{1, 2, 1}, Case{5, 2, 1}, Case{-1, 3, 2}, Case{-7, 1, 0}}) {
        battles(c.battles);
        open(c.index);
        frames(2, body());
        EXPECT_EQ(replay->selectedBattle(), c.shown) << "asked for " << c.index << " of " << c.battles;
        EXPECT_EQ(replay->requestedBattle(), c.shown);
        ASSERT_NE(replay->playback(), nullptr);
        EXPECT_EQ(playback().record(), session->state.battles[static_cast<std::size_t>(c.shown)]);
        EXPECT_TRUE(replayOpen);
    }
}

// The battle shown keeps its index across a turn if the new turn has that many battles, and
// otherwise moves to the last one.
TEST_F(CombatReplay, ANewTurnSwitchesToItsBattles) {
    struct Case {
        std::int32_t index;
        int before;
        int after;
        std::int32_t shown;
    };
    // In the second case 5 of 2 became index 1, and it stays 1 though the new turn has three
    // battles: the corrected index carries over, not the 5. In the third, index 2 does not exist
    // among one battle, so 0 is shown.
    for (Case const c : {Case{1, 2, 3, 1}, Case{5, 2, 3, 1}, Case{2, 3, 1, 0}, Case{0, 1, 2, 0}}) {
        battles(c.before);
        open(c.index);
        frames(2, body());
        ASSERT_NE(replay->playback(), nullptr);
        // Turn and battles change together before the next frame, so the window meets the new turn
        // with its own battles already in place.
        ++session->state.turn;
        session->state.battles.clear();
        for (int i = 0; i < c.after; ++i) {
            session->state.battles.push_back(
                test::shipsAgainstColony(session->state, human, other, "New battle " + std::to_string(i + 1)));
        }
        frame(body());
        EXPECT_EQ(replay->selectedBattle(), c.shown) << c.index << " of " << c.before << " then " << c.after;
        ASSERT_NE(replay->playback(), nullptr);
        // The summary carries the battle's name, which tells a record of the new turn from an old
        // one at the same index.
        EXPECT_EQ(playback().record().summary,
                  std::vector<std::string>{"New battle " + std::to_string(c.shown + 1)});
        // The new battle starts from its beginning, even where the index did not change.
        EXPECT_EQ(playback().position(), 0U);
    }
}

TEST_F(CombatReplay, NextPlaysOneCombatTurnAndStopsAtItsEnd) {
    battles(1);
    open();
    frames(2, body());
    EXPECT_EQ(panelTexts(),
              (std::vector<std::string>{"Before the battle",
                                        "Pieces in their starting positions. Next plays a combat turn."}));
    EXPECT_FALSE(disabled("Next"));
    click("Next", body());
    ASSERT_TRUE(playOut());
    // Play halts in front of the first event of turn 2, while the current turn still reads 1, the
    // turn just shown.
    EXPECT_EQ(playback().position(), playback().turnStart(2));
    EXPECT_EQ(playback().currentTurn(), 1);
    ASSERT_FALSE(panelTexts().empty());
    EXPECT_EQ(panelTexts().front(), "Combat Turn 1");
    EXPECT_EQ(panelTexts().size(), 4U) << "the heading and turn 1's three events";

    // Space plays the second turn, the last: the summary follows.
    press(ImGuiKey_Space, body());
    ASSERT_TRUE(playOut());
    // Turn 2 is the last, so here the position runs past the last event instead of stopping at
    // another turn's start.
    EXPECT_EQ(playback().position(), playback().eventCount());
    std::vector<std::string> const texts = panelTexts();
    EXPECT_EQ(texts.front(), "Combat Turn 2");
    EXPECT_EQ(texts.back(), "Battle 1");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Summary"), texts.end());
    // Draws the button once more with playing already over, so that its state is read from a frame
    // that had nothing left to play.
    frame(body());
    EXPECT_TRUE(disabled("Next")) << "nothing left to play";
}

// The setting hides the lines without touching the playback: turn 1 plays to its end with an empty
// panel, and the lines appear one frame after the setting returns, with no replaying.
TEST_F(CombatReplay, WithTheEventsOffThePanelIsTheEmptyGrid) {
    classicSettings().replay_events = false;
    battles(1);
    open();
    frames(2, body());
    click("Next", body());
    ASSERT_TRUE(playOut());
    EXPECT_EQ(playback().currentTurn(), 1);
    EXPECT_TRUE(replay->panelLines().empty());
    classicSettings().replay_events = true;
    frame(body());
    EXPECT_FALSE(replay->panelLines().empty());
}

TEST_F(CombatReplay, AnimationOffTurnsTheMoveBeingPlayedIntoOneJump) {
    empireOptions().replay_animate = 1;
    battles(1);
    open();
    frames(2, body());
    click("Next", body());
    ASSERT_TRUE(playUntil(FrameKind::Move));
    // The move has to start out with several frames, or the single frame found after the switch
    // would prove nothing.
    EXPECT_GT(playback().frames().size(), 1U);
    empireOptions().replay_animate = 0;
    frame(body());
    // The move under way is planned anew at once: its frames give way to one Jump, without waiting
    // for the next event.
    ASSERT_EQ(playback().frames().size(), 1U);
    EXPECT_EQ(playback().frames()[0].kind, FrameKind::Jump);
    EXPECT_FALSE(playback().options().animateMovement);
}

TEST_F(CombatReplay, FastTakesEffectOnTheNextFrameWithoutMovingOn) {
    empireOptions().replay_fast = 0;
    battles(1);
    open();
    frames(2, body());
    click("Next", body());
    ASSERT_TRUE(playUntil(FrameKind::Move));
    // Remembered to show that the speed change shortens the event being played and does not skip
    // to the next.
    std::size_t const position = playback().position();
    // Adds up the seconds of the event's frames, since a faster replay may differ in the length of
    // its frames, their number or both. The sum has to be above 0 for the comparison below to mean
    // anything.
    float slow = 0;
    for (CombatPlayback::Frame const& each : playback().frames()) slow += each.seconds;
    ASSERT_GT(slow, 0);
    empireOptions().replay_fast = 1;
    frame(body());
    EXPECT_TRUE(playback().options().fast);
    EXPECT_EQ(playback().position(), position);
    float fast = 0;
    for (CombatPlayback::Frame const& each : playback().frames()) fast += each.seconds;
    EXPECT_LT(fast, slow);
}

TEST_F(CombatReplay, OptionsOpensTheOptionsWindow) {
    battles(1);
    open();
    frames(2, body());
    click("Options", body());
    EXPECT_EQ(opened, std::vector<ScreenId>{ScreenId::CombatReplayOptions});
}

TEST_F(CombatReplay, StopReplayClosesBothWindows) {
    battles(1);
    open();
    openOptions();
    frames(2, body());
    click("Stop Replay", body());
    EXPECT_FALSE(optionsOpen);
    // The options window closed during its own draw, after the replay had been drawn; this frame
    // lets the replay see the request.
    frame(body());
    EXPECT_FALSE(replayOpen);
}

// Stop Replay without a replay must not leave a request behind that would close the next one. The
// replay opened afterwards stays open through three frames.
TEST_F(CombatReplay, StopReplayWithNoReplayOpenLeavesNoTrace) {
    battles(1);
    openOptions();
    frames(2, body());
    click("Stop Replay", body());
    EXPECT_FALSE(optionsOpen);
    open();
    frames(3, body());
    EXPECT_TRUE(replayOpen);
}

TEST_F(CombatReplay, OptionChangesGoThroughOneCommandOnlyWhenSomethingChanged) {
    battles(1);
    openOptions();
    ui.tagging = true;
    frames(3, body());
    EXPECT_EQ(commands, 0) << "a frame without a change submits nothing";
    game::InterfaceOptions const before = empireOptions();
    click("Show Grid", body());
    EXPECT_EQ(commands, 1);
    // Worked out from the earlier value, so the test holds whether the grid starts on or off.
    EXPECT_EQ(empireOptions().replay_grid, before.replay_grid == 0 ? 1 : 0);
    // Comparing the whole set of options, with one field taken over, catches a command that writes
    // some other option as well.
    game::InterfaceOptions expected = before;
    expected.replay_grid = empireOptions().replay_grid;
    EXPECT_EQ(empireOptions(), expected) << "only the switch clicked changed";
    frames(2, body());
    EXPECT_EQ(commands, 1);
}

TEST_F(CombatReplay, ARefusedChangeShowsTheOldValueNextFrame) {
    battles(1);
    openOptions();
    ui.tagging = true;
    empireOptions().replay_grid = 0;
    frames(2, body());
    session->turnOver = true;  // commands are refused until a new turn
    click("Show Grid", body());
    EXPECT_EQ(empireOptions().replay_grid, 0);
    // Clears the tags first, so that the count comes from this one frame. The grid tag has to be
    // there exactly once for the switch to count as on.
    auto const gridShownOn = [this] {
        ui.selectedTags.clear();
        frame(body());
        return std::count(ui.selectedTags.begin(), ui.selectedTags.end(), "combat-replay-options:replay_grid") == 1;
    };
    EXPECT_FALSE(gridShownOn());
    EXPECT_EQ(commands, 0);
    // Written straight into the state with no click: the window follows, so it does not go on
    // showing a value of its own.
    empireOptions().replay_grid = 1;
    EXPECT_TRUE(gridShownOn()) << "the window shows what the state holds";
}

// This switch is no option of the empire: it changes the settings without a command, and reading
// the file back right after the click shows it was already written.
TEST_F(CombatReplay, TheEventsSwitchIsThisComputersAndSavedAtOnce) {
    battles(1);
    openOptions();
    classicSettings().replay_events = false;
    frames(2, body());
    click("List each combat turn's events and the summary", body());
    EXPECT_TRUE(classicSettings().replay_events);
    EXPECT_EQ(commands, 0);
    EXPECT_TRUE(readClassicSettingsFile(classicSettingsPath()).replay_events);
}

TEST_F(CombatReplay, TheCellPredicateFollowsTheLastDrawnMap) {
    battles(1);
    open();
    frames(2, body());
    CombatReplayScreen::DrawnMap const& map = replay->drawnMap();
    // The predicate answers from the map last drawn, so a map with a real size must exist before
    // it is asked.
    ASSERT_GT(map.size.x, 0);
    EXPECT_TRUE(replay->cellShown(static_cast<int>(replay->centerX()), static_cast<int>(replay->centerY())));
    // 60 cells right of the centre lies beyond the part of the map in view.
    EXPECT_FALSE(replay->cellShown(static_cast<int>(replay->centerX()) + 60, static_cast<int>(replay->centerY())));
    // The playback must have been handed a predicate; calling an empty one would throw instead of
    // failing the check.
    ASSERT_TRUE(playback().options().cellVisible);
    EXPECT_TRUE(
        playback().options().cellVisible(static_cast<int>(replay->centerX()), static_cast<int>(replay->centerY())));
}

TEST_F(CombatReplay, ADamagedRecordGivesPlainTextsAndNoError) {
    battles(1);
    // Damaged before open(), so the window's playback is built from the bad record. The reference
    // stays valid because the list of battles is not touched again.
    test::BattleRecord& record = session->state.battles[0];
    record.participants.push_back(game::EmpireId{77});
    record.pieces[0].design = 9999;
    record.pieces[1].owner = game::EmpireId{77};
    record.pieces[2].planet = game::ObjectId{123456};
    record.pieces.push_back(test::piece(test::PieceKind::UnitGroup, -5, 10, 12));
    record.pieces.push_back(test::piece(200, 3, 11, 12));
    // The added events belong to turn 2, the last one, which keeps the turns in order. Their piece
    // and target numbers, such as 55 and -3, match no piece of the record.
    record.events.push_back(test::event(EventKind::Fire, 2, 55, -3));
    record.events.push_back(test::event(200, 2, 0, 1));
    record.events.push_back(test::event(EventKind::Hit, 2, -1, 99, {}, 4));
    open();
    frames(2, body());
    // The mouse over every piece in turn shows its card.
    for (test::BattleRecord::Piece const& each : record.pieces) {
        CombatView const& view = replay->drawnMap().view;
        // Half a cell is added to aim at the middle of the piece's cell and not at its corner.
        ImVec2 const at = view.toScreen(static_cast<float>(each.x) + 0.5F, static_cast<float>(each.y) + 0.5F);
        // Dear ImGui queues the position and applies it when the next frame begins, so the frame
        // below is the one that sees the mouse there.
        ImGui::GetIO().AddMousePosEvent(at.x, at.y);
        frame(body());
    }
    // Two turns need two rounds; the limit of three ends the loop if the position should fail to
    // reach the end.
    for (int turn = 0; turn < 3 && playback().position() < playback().eventCount(); ++turn) {
        click("Next", body());
        ASSERT_TRUE(playOut());
    }
    EXPECT_EQ(playback().position(), playback().eventCount());
    EXPECT_TRUE(replayOpen);
    // combatEventText gives an empty text for a kind it does not know, and such an event must not
    // show up as a blank line.
    for (ReplayLine const& line : replay->panelLines()) EXPECT_FALSE(line.text.empty());
}

TEST_F(CombatReplay, EscapeClosesTheReplay) {
    battles(1);
    open();
    frames(3, body());
    press(ImGuiKey_Escape, body());
    EXPECT_FALSE(replayOpen);
}

}  // namespace
}  // namespace vastrel::client::classic
