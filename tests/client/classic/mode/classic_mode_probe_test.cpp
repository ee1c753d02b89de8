// The classic mode as the probe of input scripts, without a window, on the
// sample data set: no probe unless a script plays or input is recorded,
// the front screens' answers, tag areas matched exactly, the lesson and the
// turn log as a script reads them, the pointer and the gate in words, and
// the start snapshot held while fresh ones move on. The program's user
// folder is the start-up tests' (one of this run's).

#include "client/classic/kit/screen_id.h"
#include "client/classic/main_window/probe_places.h"
#include "client/classic/mode/classic_mode_object.h"
#include "client/classic/windows/combat/tactical_ui_state.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "learn/condition.h"
#include "lesson_mode.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {


// The mode owns the probe that the tests borrow by reference, so the returned pointer has to stay
// alive as long as the probe is used.
std::unique_ptr<ClassicMode> startMode(bool probeOn, bool quickStart) {
    return test::startLessonMode(probeOn, quickStart);
}

TEST(ModeProbe, OnlyAScriptOrARecordingGetsTheProbeEvenBeforeAGame) {
    // Each mode is a temporary that dies at the end of its statement, so the probe pointer is
    // compared with null and not kept.
    EXPECT_EQ(startMode(false, false)->probe(), nullptr);
    EXPECT_EQ(startMode(false, true)->probe(), nullptr);
    EXPECT_NE(startMode(true, false)->probe(), nullptr);
}

// Without a game the probe still answers every call here: with an empty value, an empty list, or
// no value plus an error text that tells a script why.
TEST(ModeProbe, TheFrontScreensAnswerThatNoGameIsRunning) {
    std::unique_ptr<ClassicMode> mode = startMode(true, false);
    script::Probe const& probe = *mode->probe();
    EXPECT_EQ(probe.screen(), "front");
    EXPECT_EQ(probe.turn(), std::nullopt);
    EXPECT_TRUE(probe.logEntries().empty());
    EXPECT_TRUE(probe.openWindows().empty());
    EXPECT_EQ(probe.lesson(), std::nullopt);
    // Both kinds of snapshot, the start one and the fresh one, are a default Mark before a game.
    EXPECT_EQ(probe.snapshot(false), learn::Mark{});
    EXPECT_EQ(probe.snapshot(true), learn::Mark{});
    EXPECT_EQ(probe.quantity(learn::ConditionKey::Turn, learn::Mark{}), std::nullopt);
    EXPECT_EQ(probe.placeAt(script::Point{300, 300}), "");
    std::string error;
    // No value is different from false: the condition could not be judged at all, and the error
    // says so.
    EXPECT_EQ(probe.holds(learn::Condition{}, learn::Mark{}, error), std::nullopt);
    EXPECT_EQ(error, "no game is running");
    // The target is filled in like one a script would name, so the refusal comes from the absent
    // game and not from an empty target.
    script::Target target;
    target.kind = script::TargetKind::Sector;
    target.text = "home";
    // Cleared before each call, since text left by the call before would let the next comparison
    // pass without a new error.
    error.clear();
    EXPECT_TRUE(probe.sectorAreas(target, error).empty());
    EXPECT_EQ(error, "no game is running");
    error.clear();
    EXPECT_TRUE(probe.systemAreas(target, error).empty());
    EXPECT_EQ(error, "no game is running");
    EXPECT_EQ(probe.pointerText(), "pointer away; lock off");
}

TEST(ModeProbe, TagAreasMatchExactlyInRecordingOrderAndTagNamesOnce) {
    std::unique_ptr<ClassicMode> mode = startMode(true, true);
    script::Probe const& probe = *mode->probe();
    std::vector<classic::TagRecord>& tags = mode->uiContext()->tags;
    // The tags of the mode's own start are dropped, so the expected lists hold the five records
    // below and nothing else.
    tags.clear();
    for (auto const& [text, left] : {std::pair{"panel:system", 0.0f}, std::pair{"panel:galaxy", 10.0f},
                                     std::pair{"panel:system", 20.0f}, std::pair{"Panel:system", 30.0f},
                                     std::pair{"panel:system", 40.0f}}) {
        // Each record spans from (left, 1) to (left + 5, 6), so its left edge tells which record
        // an area came from: left 20 gives the area 20, 1, 25, 6.
        tags.push_back(classic::TagRecord{text, ImVec2(left, 1), ImVec2(left + 5, 6)});
    }
    EXPECT_EQ(probe.tagAreas("panel:system"),
              (std::vector<script::Rect>{{0, 1, 5, 6}, {20, 1, 25, 6}, {40, 1, 45, 6}}));
    // Neither a prefix nor another letter case matches, so a script has to name a tag in full.
    EXPECT_TRUE(probe.tagAreas("panel:sys").empty());
    EXPECT_TRUE(probe.tagAreas("PANEL:SYSTEM").empty());
    // Five records give three names in the order first seen; "Panel:system" is a name of its own
    // because of its capital.
    EXPECT_EQ(probe.tagNames(), (std::vector<std::string>{"panel:system", "panel:galaxy", "Panel:system"}));
}

TEST(ModeProbe, AGamesTurnWindowsLessonAndLogAsAScriptReadsThem) {
    std::unique_ptr<ClassicMode> mode = startMode(true, true);
    script::Probe const& probe = *mode->probe();
    EXPECT_EQ(probe.screen(), "game");
    EXPECT_EQ(probe.turn(), mode->session()->state.turn);

    // The log is changed in the running session itself, which the probe reads at the time of the
    // call.
    game::Empire& empire = *mode->session()->state.findEmpire(mode->session()->empire);
    auto& log = empire.turn_log.edit();
    log.clear();
    game::LogEntry entry;
    entry.title = "Colony founded";
    entry.text = "Beta 2";
    log.push_back(entry);
    entry.title = "Research";
    // The same entry object is used again, as the log holds a copy of the first. With its text
    // empty the title must stand alone, without the colon.
    entry.text.clear();
    log.push_back(entry);
    EXPECT_EQ(probe.logEntries(), (std::vector<std::string>{"Colony founded: Beta 2", "Research"}));

    mode->openScreen(classic::ScreenId::Planets, classic::ScreenArgs{});
    EXPECT_EQ(probe.openWindows(), std::vector<std::string>{"planets"});
    // placeAt takes window coordinates, so the layout point is converted first. The open planets
    // window is what makes the answer empty.
    EXPECT_EQ(probe.placeAt(probe.toWindow(300, 300)), "") << "nothing of the map while a window is open";

    ASSERT_EQ(mode->startLesson(learn::LessonKind::Tutorial, "five-steps", false), std::nullopt);
    // The expected 2, 3 and 5 follow from a count from zero: index 2 is the third of five steps
    // and back() leads to the second, while the 3 stays in the lesson state.
    mode->lessonRunner()->moveTo(2);
    mode->lessonRunner()->back();
    std::optional<script::LessonState> const lesson = probe.lesson();
    ASSERT_TRUE(lesson);
    EXPECT_EQ(*lesson, (script::LessonState{"five-steps", true, 2, 3, 5, "none", false}));
}

// Lesson conditions compare the present with a mark, so the mark taken at the start may not follow
// the game, while a fresh one has to.
TEST(ModeProbe, TheStartSnapshotStaysWhileFreshOnesMoveOn) {
    std::unique_ptr<ClassicMode> mode = startMode(true, true);
    script::Probe const& probe = *mode->probe();
    learn::Mark const start = probe.snapshot(true);
    // Nothing has happened since the start yet, so both kinds agree.
    EXPECT_EQ(start, probe.snapshot(false));
    game::InterfaceOptions options = mode->session()->state.findEmpire(mode->session()->empire)->interface_settings;
    // Flipped instead of set to a fixed value, so the options differ from the stored ones whatever
    // the default is.
    options.confirm_end_turn = options.confirm_end_turn == 0 ? 1 : 0;
    ASSERT_TRUE(mode->uiContext()->setInterfaceOptions(options));
    // The accepted options change counts as one command.
    EXPECT_EQ(probe.snapshot(false).commands, start.commands + 1);
    mode->playTurns(2);
    // Brings the progress up to date after the turns, before the snapshots are read again.
    mode->refreshProgress();
    EXPECT_EQ(probe.snapshot(true), start);
    EXPECT_EQ(probe.snapshot(false).turn, start.turn + 2);
    // The answer is the turn itself, not the distance from the mark: two turns after start.turn it
    // is start.turn + 2, not 2.
    EXPECT_EQ(probe.quantity(learn::ConditionKey::Turn, start), start.turn + 2);
}

TEST(ModeProbe, ALessonSeesWhatTheMainWindowHasSelected) {
    std::unique_ptr<ClassicMode> mode = startMode(true, true);
    classic::UiContext& ui = *mode->uiContext();
    game::GameState const& state = mode->session()->state;
    std::optional<game::ObjectId> own;
    // Colony slots can be empty, hence the test before the owner is read. There is no break, so
    // the last colony of the player's empire is taken; any of them would do.
    for (std::optional<game::Colony> const& colony : state.colonies)
        if (colony && colony->owner == mode->session()->empire) own = colony->planet;
    ASSERT_TRUE(own);
    script::Probe const& probe = *mode->probe();
    learn::Mark const before = probe.snapshot(false);
    // An answer that is missing counts as false here, so the EXPECT_FALSE checks below cannot tell
    // "not selected" from "could not be judged".
    auto selected = [&](std::string kind) {
        learn::Condition condition;
        condition.kind = learn::ConditionKind::Key;
        condition.key = learn::ConditionKey::Selected;
        condition.text = std::move(kind);
        std::string error;
        return probe.holds(condition, before, error).value_or(false);
    };

    mode->mainWindow().selectObject(ui, *own);
    // The selection reaches the probe through the lesson's frame, so one has to run after each
    // change and before the question.
    mode->lessonFrame(ui, false);
    // One selected object fits two kinds: the planet holds a colony, so both "planet" and "colony"
    // are true.
    EXPECT_TRUE(selected("planet"));
    EXPECT_TRUE(selected("colony"));
    EXPECT_FALSE(selected("ship"));
    mode->mainWindow().clearSelection();
    mode->lessonFrame(ui, false);
    EXPECT_FALSE(selected("colony")) << "nothing selected any more";
}

TEST(ModeProbe, ALessonSeesTheBattleOrdersGiven) {
    std::unique_ptr<ClassicMode> mode = startMode(true, true);
    classic::UiContext& ui = *mode->uiContext();
    // A frame runs before the mark is taken, so the mark stands on the progress as it is before
    // the order.
    mode->lessonFrame(ui, false);
    script::Probe const& probe = *mode->probe();
    learn::Mark const before = probe.snapshot(false);
    learn::Condition given;
    given.kind = learn::ConditionKind::Key;
    given.key = learn::ConditionKey::BattleOrder;
    given.text = "move";
    std::string error;
    // The fallback is the opposite of the expected answer, so a condition that could not be judged
    // fails the test instead of passing as "no".
    EXPECT_FALSE(probe.holds(given, before, error).value_or(true));
    // What the tactical windows' dispatch logs of an accepted move.
    classic::tacticalOrderLog().emplace_back("move");
    // This frame takes the logged order into the progress, where the condition finds it.
    mode->lessonFrame(ui, false);
    EXPECT_TRUE(probe.holds(given, before, error).value_or(false)) << error;
    // Only the order named counts: the "move" given does not satisfy "fire".
    given.text = "fire";
    EXPECT_FALSE(probe.holds(given, before, error).value_or(true));
}

TEST(ModeProbe, TheGateInWords) {
    classic::InputLock lock;
    EXPECT_EQ(classic::lockText(lock), "lock off");
    lock.on = true;
    lock.freeAreas = {script::Rect{0, 0, 1, 1}};
    lock.usable = {script::Rect{2, 2, 3, 3}};
    // One free and one usable area make 2; areas to look at have a count of their own.
    EXPECT_EQ(classic::lockText(lock), "lock on: 2 areas, 0 to look at; keys: none");
    lock.toLookAt = {script::Rect{0, 0, 1, 1}};
    // A chord two actions share is named once.
    lock.keys = {KeyChord{ImGuiKey_Escape}, KeyChord{ImGuiKey_S, true}, KeyChord{ImGuiKey_Escape}};
    lock.strayWindowInFront = true;
    lock.prompt = true;
    lock.typing = true;
    EXPECT_EQ(classic::lockText(lock), "lock on: 2 areas, 1 to look at; keys: Escape Ctrl+S; Esc and Enter for the "
                                       "window in front; a prompt's keys; typing");
    // A window the step does not name counts as one area; a named one by
    // what of it may be used or looked at.
    lock.windows = {classic::WindowLock{"planets", script::Rect{0, 0, 9, 9}, false, {}, {}, {}, {}},
                    classic::WindowLock{"ships", script::Rect{0, 0, 9, 9}, true, {script::Rect{}}, {script::Rect{}}, {}, {}}};
    // The 2 areas from before, 1 for the whole of "planets" and 1 usable in "ships" make 4. The 1
    // to look at from before and 1 in "ships" make 2.
    EXPECT_TRUE(classic::lockText(lock).starts_with("lock on: 4 areas, 2 to look at;"));
}

TEST(ModeProbe, TheWindowPlacesOfLayoutPoints) {
    classic::LayoutInWindow const placed{2, 10, 20};
    // Scale first, then offset: 3 * 2 + 10 = 16 and 4 * 2 + 20 = 28. The way back subtracts before
    // it divides: (16 - 10) / 2 = 3.
    EXPECT_EQ(placed.toWindow(3, 4), (script::Point{16, 28}));
    EXPECT_EQ(placed.toLayout(script::Point{16, 28}), (classic::ClassicPoint{3, 4}));
    EXPECT_EQ(placed.toWindow(script::Rect{1, 2, 3, 4}), (script::Rect{12, 24, 16, 28}));
    // A system's area is half a cell each way, never less than one unit.
    EXPECT_EQ(classic::systemHalfSide(1.2f), 1.0f);
    EXPECT_EQ(classic::systemHalfSide(6), 3.0f);
}

}  // namespace
}  // namespace vastrel::client
