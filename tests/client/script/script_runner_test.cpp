// The script runner against a probe the test sets: the events of each kind
// of step frame by frame, targets found by label, tag, place and point, a
// missing target and waits that time out failing with a picture and where
// the game was, the game's use of the input reaching the waits, and the
// end of a run.
#include "client/script/script_runner.h"

#include "client/input/hit_test.h"

#include "test_probe.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

namespace vastrel::client::script {
namespace {

using test::TestProbe;

// Base of the pointer helpers. Fields a kind of event does not use keep their defaults, and they
// count too, since the tests compare whole events.
ScriptEvent pointer(EventKind kind, float x, float y) {
    ScriptEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    return event;
}

ScriptEvent move(float x, float y) { return pointer(EventKind::PointerMove, x, y); }

// The clicks count is 1 for a plain press. The second press and release of a double click carry 2.
ScriptEvent button(EventKind kind, float x, float y, MouseButton which = MouseButton::Left, std::uint8_t clicks = 1) {
    ScriptEvent event = pointer(kind, x, y);
    event.button = which;
    event.clicks = clicks;
    return event;
}

ScriptEvent wheel(float x, float y, float notches) {
    ScriptEvent event = pointer(EventKind::Wheel, x, y);
    event.wheel = notches;
    return event;
}

// The two flags are the modifiers held once the event has happened: pressing Ctrl has ctrl set
// already, and releasing it has ctrl clear.
ScriptEvent key(EventKind kind, ImGuiKey which, bool ctrl = false, bool shift = false) {
    ScriptEvent event;
    event.kind = kind;
    event.key = KeyChord{which, ctrl, shift, false};
    return event;
}

class Runner : public ::testing::Test {
protected:
    // Item recording is a global switch. It is on for the length of one test and turned off by the
    // destructor, so tests outside this fixture do not run with it on.
    Runner() { setItemRecording(true); }
    ~Runner() override { setItemRecording(false); }

    // A script that does not parse is reported, and an empty one then takes its place so that a
    // runner can still be returned. The path gives the runner its name, smoke, and out is the
    // folder its pictures are named in.
    static ScriptRunner make(std::string_view text) {
        std::vector<learn::Problem> problems;
        std::optional<InputScript> script = parseInputScript(text, "scripts/smoke.vsc", problems);
        EXPECT_TRUE(script.has_value()) << (problems.empty() ? "" : problems[0].text());
        return ScriptRunner(script.value_or(InputScript{}), "out");
    }

    // The items a complete frame recorded.
    static void show(std::vector<UiItem> const& items) {
        for (UiItem const& item : items) {
            // The label, the two corners and the flags are passed on. The second text of a UiItem
            // is not, so whether an item counts as covered depends on its flag alone.
            recordItem(item.text, ImVec2(item.rect.left, item.rect.top), ImVec2(item.rect.right, item.rect.bottom),
                       item.flags);
        }
        // Closes the recorded frame by beginning the next one. The items stay findable over later
        // steps until another call of show replaces them.
        beginItemFrame();
    }

    // The events of each frame until the script ends, at most `most`
    // frames; every event's outcome is `outcome`.
    std::vector<std::vector<ScriptEvent>> play(ScriptRunner& runner, int most = 50, std::uint8_t outcome = 0) {
        // Runs the loop a host would run: one step for each frame, then the report of what became
        // of its events. The returned list has one entry for each frame, an empty one where
        // nothing was sent, so positions in it are frame numbers counted from 0.
        std::vector<std::vector<ScriptEvent>> frames;
        for (int i = 0; i < most && !runner.finished() && !runner.failed(); ++i) {
            ScriptFrame frame = runner.step(probe);
            // One outcome for each event, so a frame without events reports an empty list. It is
            // sized here because the events are moved out of the frame further down.
            std::vector<std::uint8_t> const outcomes(frame.events.size(), outcome);
            runner.afterEvents(outcomes);
            // Lines and pictures add up over all the calls of play in a test. A test that looks at
            // the first line of a later run has to clear them before it.
            lines.insert(lines.end(), frame.lines.begin(), frame.lines.end());
            screenshots.insert(screenshots.end(), frame.screenshots.begin(), frame.screenshots.end());
            frames.push_back(std::move(frame.events));
        }
        return frames;
    }

    TestProbe probe;
    std::vector<std::string> lines;
    std::vector<std::filesystem::path> screenshots;
};

TEST_F(Runner, EachPointerStepPlaysItsEventsFrameByFrame) {
    // The centre of this rectangle is 20,30, the point at which the events below happen unless an
    // offset or a second target moves them.
    show({UiItem{"OK", "", Rect{10, 20, 30, 40}, 0}});
    struct Case {
        std::string_view script;
        std::vector<std::vector<ScriptEvent>> frames;
    };
    // Press and release are in separate frames, and the pointer arrives a frame before the press.
    // The drag passes through the middle of its way: from 20,30 to 100,50 that is 60,40. For a
    // chord the modifiers go down before the key and come up after it in reverse order, Shift and
    // then Ctrl.
    Case const cases[] = {
        {"click item OK",
         {{move(20, 30)}, {button(EventKind::ButtonDown, 20, 30)}, {button(EventKind::ButtonUp, 20, 30)}}},
        {"right-click item OK",
         {{move(20, 30)},
          {button(EventKind::ButtonDown, 20, 30, MouseButton::Right)},
          {button(EventKind::ButtonUp, 20, 30, MouseButton::Right)}}},
        {"middle-click item OK offset 2,-3",
         {{move(22, 27)},
          {button(EventKind::ButtonDown, 22, 27, MouseButton::Middle)},
          {button(EventKind::ButtonUp, 22, 27, MouseButton::Middle)}}},
        {"double-click item OK",
         {{move(20, 30)},
          {button(EventKind::ButtonDown, 20, 30)},
          {button(EventKind::ButtonUp, 20, 30)},
          {button(EventKind::ButtonDown, 20, 30, MouseButton::Left, 2)},
          {button(EventKind::ButtonUp, 20, 30, MouseButton::Left, 2)}}},
        {"drag item OK to at 100,50",
         {{move(20, 30)},
          {button(EventKind::ButtonDown, 20, 30)},
          {move(60, 40)},
          {move(100, 50)},
          {button(EventKind::ButtonUp, 100, 50)}}},
        {"wheel item OK by -2", {{move(20, 30)}, {wheel(20, 30, -2)}}},
        {"key Ctrl+Shift+S",
         {{key(EventKind::KeyDown, ImGuiKey_LeftCtrl, true), key(EventKind::KeyDown, ImGuiKey_LeftShift, true, true)},
          {key(EventKind::KeyDown, ImGuiKey_S, true, true)},
          {key(EventKind::KeyUp, ImGuiKey_S, true, true), key(EventKind::KeyUp, ImGuiKey_LeftShift, true, false),
           key(EventKind::KeyUp, ImGuiKey_LeftCtrl, false, false)}}},
        {"key F12", {{key(EventKind::KeyDown, ImGuiKey_F12)}, {key(EventKind::KeyUp, ImGuiKey_F12)}}},
    };
    for (Case const& c : cases) {
        ScriptRunner runner = make(c.script);
        EXPECT_EQ(play(runner), c.frames) << c.script;
        EXPECT_TRUE(runner.finished()) << c.script;
        EXPECT_FALSE(runner.failed()) << c.script;
        // The runner is finished in the frame of its last event, so no idle frame is added to the
        // count.
        EXPECT_EQ(runner.frames(), c.frames.size()) << c.script;
    }
    ScriptRunner typing = make("text \"héllo there\"\ntext \"\"\nlog typed");
    std::vector<std::vector<ScriptEvent>> const frames = play(typing);
    // The whole text goes out as one event in the first frame. The second is the frame of the log
    // step, which runs there together with the empty text before it.
    ASSERT_EQ(frames.size(), 2u);
    ASSERT_EQ(frames[0].size(), 1u);
    EXPECT_EQ(frames[0][0].kind, EventKind::Text);
    EXPECT_EQ(frames[0][0].text, "héllo there");
    EXPECT_TRUE(frames[1].empty()) << "an empty text types nothing";
    EXPECT_EQ(lines, std::vector<std::string>{"typed"});
}

TEST_F(Runner, TargetsAreFoundByLabelTagPlaceAndPoint) {
    probe.gameRunning = true;
    // Layout units become pixels as origin plus scale times value, so the point 10,20 is 100 + 2 *
    // 10 = 120 and 50 + 2 * 20 = 90.
    probe.origin = Point{100, 50};
    probe.scale = 2;
    // The panel stands between the two equal tags to show that occurrences are counted among
    // matches alone: order:move-to #2 is the third entry here.
    probe.tagged = {{"order:move-to", Rect{0, 0, 10, 10}},
                    {"panel:report", Rect{50, 50, 60, 70}},
                    {"order:move-to", Rect{20, 0, 30, 10}}};
    probe.placed = {{"sector:3,4", Rect{200, 200, 220, 220}}, {"system:7", Rect{300, 300, 302, 304}}};
    // The two Save labels differ after the ## sign, where Dear ImGui keeps the part of a label it
    // does not show. A script may name the shown part with an occurrence or the whole label.
    show({UiItem{"Save##slot1", "", Rect{0, 100, 10, 110}, 0}, UiItem{"Save##slot2", "", Rect{0, 120, 10, 130}, 0},
          UiItem{"Quit###quitquestion", "", Rect{40, 40, 60, 60}, 0}});
    struct Case {
        std::string_view script;
        Point at;
    };
    // Recorded rectangles are in pixels already and just their centre is taken, but offsets are in
    // layout units and are scaled. The Quit item has its centre at 50,50, and offset 1,-1 at scale
    // 2 gives 52,48.
    Case const cases[] = {
        {"click item Save", {5, 105}},           {"click item Save #2", {5, 125}},
        {"click item Save##slot2", {5, 125}},    {"click item \"Quit###quitquestion\" offset 1,-1", {52, 48}},
        {"click tag order:move-to #2", {25, 5}}, {"click tag panel:report", {55, 60}},
        {"click sector 3,4", {210, 210}},        {"click system 7 offset 0,1", {301, 304}},
        {"click at 10,20", {120, 90}},           {"click at 10,20 offset -1,1", {118, 92}},
    };
    for (Case const& c : cases) {
        ScriptRunner runner = make(c.script);
        // One step is enough, because the first event of a click moves the pointer to the point
        // that was found.
        ScriptFrame const frame = runner.step(probe);
        ASSERT_EQ(frame.events.size(), 1u) << c.script;
        EXPECT_EQ(frame.events[0], move(c.at.x, c.at.y)) << c.script;
    }
}

// With the Combat Simulator over Designs, "Remove" names the simulator's
// button, never the Designs row under it; alone under a window it fails
// saying so.
TEST_F(Runner, AClickOnAnItemReachesOnlyTheOneInFront) {
    // The covered button is recorded first, so taking the first match would give 5,5. The expected
    // 105,105 is the centre of the uncovered one.
    show({UiItem{"Remove", "designs", Rect{0, 0, 10, 10}, kUiItemCovered},
          UiItem{"Remove", "combat-simulator", Rect{100, 100, 110, 110}, 0}});
    ScriptRunner runner = make("click item Remove");
    ScriptFrame const frame = runner.step(probe);
    ASSERT_EQ(frame.events.size(), 1u);
    EXPECT_EQ(frame.events[0], move(105, 105));

    show({UiItem{"Remove", "designs", Rect{0, 0, 10, 10}, kUiItemCovered}});
    ScriptRunner hidden = make("log start\nclick item Remove");
    // The limit of 500 is there because a missing target is waited for over 120 frames, and with
    // the default 50 play would return before the failure.
    play(hidden, 500);
    EXPECT_TRUE(hidden.failed());
    EXPECT_NE(hidden.failureText().find("item Remove is on screen only under another window"), std::string::npos)
        << hidden.failureText();
}

TEST_F(Runner, AMissingTargetFailsWithAPictureAndWhereTheGameWas) {
    show({UiItem{"Nope?", "", Rect{0, 0, 10, 10}, 0}, UiItem{"Yes", "", Rect{0, 0, 10, 10}, 0}});
    ScriptRunner runner = make("log start\nclick item Nope");
    play(runner, 500);
    EXPECT_TRUE(runner.failed());
    EXPECT_FALSE(runner.finished());
    // The log step shares its frame with the first look for the target. The runner waits for
    // kTargetFrames frames and fails in the one after.
    EXPECT_EQ(runner.frames(), static_cast<std::uint64_t>(kTargetFrames) + 1);
    // The similar label is offered as a hint and Yes, which has nothing in common with the name,
    // is left out. The line number and the step's text come first in every failure of a step.
    std::string const failure =
        "line 2: click item Nope: no item Nope is on screen; items like it: 'Nope?' (waited 120 frames)";
    std::string const where = "  screen front; no lesson; no turn; no window open";
    EXPECT_EQ(lines, (std::vector<std::string>{"start", "FAILED " + failure, where}));
    // The failure text is the same two lines without the word FAILED, which belongs to the logged
    // form.
    EXPECT_EQ(runner.failureText(), failure + "\n" + where);
    EXPECT_EQ(runner.failurePicture(), std::filesystem::path("out") / "smoke-failure.png");
    // The picture is asked for in the frame that fails and is the only one of this script, which
    // has no screenshot step.
    EXPECT_EQ(screenshots, std::vector<std::filesystem::path>{runner.failurePicture()});

    lines.clear();
    probe.gameRunning = true;
    probe.state.turn = 3;
    probe.windows = {"designs", "log"};
    // In the expected line these values come out as step 2 of 5 while step 1 is showing, with the
    // pointer away and the lock off. The two step numbers differ on purpose, so that mixing them
    // up would be seen.
    probe.lessonState = LessonState{"basics", true, 1, 2, 5, "none", false};
    for (std::string_view const script : {"click tag order:move-to", "click item OK #2", "click sector 9,9"}) {
        ScriptRunner other = make(script);
        play(other, 500);
        ASSERT_TRUE(other.failed()) << script;
        EXPECT_EQ(lines.back(),
                  "  screen game; tutorial basics at step 2 of 5, showing step 1; turn 3; open windows: "
                  "designs, log; pointer away; lock off");
    }
    // Each of the three scripts logged two lines, the failure and where the game was, so the
    // failures are at 0, 2 and 4.
    EXPECT_NE(lines[0].find("no area tagged order:move-to is on screen"), std::string::npos) << lines[0];
    EXPECT_NE(lines[2].find("no item OK is on screen"), std::string::npos) << lines[2];
    EXPECT_NE(lines[4].find("no sector 9,9 is on screen"), std::string::npos) << lines[4];
}

TEST_F(Runner, ATargetThatComesLaterIsTaken) {
    ScriptRunner runner = make("click item Later");
    // Nothing is sent while the target is missing, and ten frames are well inside the time the
    // runner waits for one.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(runner.step(probe).events.empty());
    show({UiItem{"Later", "", Rect{0, 0, 10, 10}, 0}});
    // The item is used in the first step after it appears, at its centre.
    EXPECT_EQ(runner.step(probe).events, std::vector<ScriptEvent>{move(5, 5)});
    show({UiItem{"Twice", "", Rect{0, 0, 10, 10}, 0}});
    ScriptRunner twice = make("click item Twice #2");
    play(twice, 500);
    ASSERT_TRUE(twice.failed());
    // An item that is there too few times gets a different text from one that is not there at all,
    // with the number found and the number asked for.
    EXPECT_NE(twice.failureText().find("item Twice is on screen 1 times, not 2"), std::string::npos)
        << twice.failureText();
}

TEST_F(Runner, WaitsTimeOutWithFailed) {
    struct Case {
        std::string_view script;
        bool game;
        std::string_view failure;
    };
    // The same waits run with and without a game, because the bracket at the end tells why a wait
    // could not succeed: the turn the game is at, no lesson, or no game. With a game running, a
    // condition that stayed false has no bracket.
    Case const cases[] = {
        {"wait-turn 5 within 3", true,
         "line 1: wait-turn 5 within 3: turn 5 did not come within 3 frames (the game "
         "is at turn 1)"},
        {"wait-turn 5 within 3", false,
         "line 1: wait-turn 5 within 3: turn 5 did not come within 3 frames (no game "
         "runs)"},
        {"wait-step 2 within 3", true,
         "line 1: wait-step 2 within 3: the lesson's step 2 did not come within 3 "
         "frames (no lesson runs)"},
        {"wait-until turn = 4 within 3", true,
         "line 1: wait-until turn = 4 within 3: the condition did not come "
         "within 3 frames"},
        {"wait-until turn = 4 within 3", false,
         "line 1: wait-until turn = 4 within 3: the condition did not come "
         "within 3 frames (no game is running)"},
    };
    for (Case const& c : cases) {
        // Set anew for each case, since all of them share the fixture's one probe.
        probe.gameRunning = c.game;
        lines.clear();
        ScriptRunner runner = make(c.script);
        play(runner);
        EXPECT_TRUE(runner.failed()) << c.script;
        EXPECT_EQ(runner.frames(), 4u) << "three frames waited, the fourth fails: " << c.script;
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "FAILED " + std::string(c.failure));
    }
}

TEST_F(Runner, WaitsEndWhenWhatTheyWaitForComes) {
    probe.gameRunning = true;
    probe.lessonState = LessonState{"basics", true, 1, 1, 5, "none", false};
    ScriptRunner runner = make(
        "wait 2\nlog waited\nwait-turn 3\nlog turn\nwait-step 2\nwait-until turns_passed = 3\n"
        "expect { turns_passed = 3 }\nlog done");
    std::vector<std::string> logged;
    // Keeps the frame of each logged line beside its text, so the test checks when a wait ended as
    // well as that it did.
    std::vector<std::uint64_t> at;
    for (int frame = 1; frame <= 20 && !runner.finished() && !runner.failed(); ++frame) {
        // The probe changes before the step of the same frame, so a wait can end in the frame the
        // change comes in, and the log step after it runs in that frame too.
        if (frame == 5) probe.state.turn = 3;
        if (frame == 8) probe.lessonState->step = 2;
        if (frame == 11) probe.state.turn = 4;
        ScriptFrame const work = runner.step(probe);
        for (std::string const& line : work.lines) {
            logged.push_back(line);
            at.push_back(runner.frames());
        }
    }
    EXPECT_TRUE(runner.finished());
    EXPECT_EQ(logged, (std::vector<std::string>{"waited", "turn", "done"}));
    // Wait 2 takes frames 1 and 2, so its log is in frame 3. Turn 3 comes in frame 5. The lesson
    // step of frame 8 logs nothing, since at turn 3 just two turns have passed from turn 1. Turn 4
    // in frame 11 makes it three, and the expect and the last log follow in that frame.
    EXPECT_EQ(at, (std::vector<std::uint64_t>{3, 5, 11})) << "counted from the turn the script started at";
}

// A turn's start opens the Log or not: the script waits for the game to
// wait on the player, then closes the Log only when it came, and only while
// it is in front.
TEST_F(Runner, AWindowIsClosedWhenItIsOpenAndTheGameIdle) {
    probe.gameRunning = true;
    probe.busy = true;
    probe.windows = {"planets"};
    // Three of these steps can have nothing to wait for or to do. Begin is not on screen and the
    // Log is not open, so both steps are passed over in the very frame that wait-idle ends in, and
    // Escape for Planets goes out there.
    ScriptRunner runner =
        make("wait-idle\nclick item Begin if shown\nclose-window log\nclose-window planets\nlog closed");
    std::vector<std::vector<ScriptEvent>> frames;
    std::vector<std::string> logged;
    for (int frame = 1; frame <= 20 && !runner.finished() && !runner.failed(); ++frame) {
        if (frame == 4) probe.busy = false;
        // The runner sends just the key, so the test plays the game's part and removes the window.
        // The step ends when the probe no longer lists it, and the log step follows in the same
        // frame.
        if (frame == 7) probe.windows.clear();
        ScriptFrame work = runner.step(probe);
        frames.push_back(std::move(work.events));
        logged.insert(logged.end(), work.lines.begin(), work.lines.end());
    }
    ASSERT_TRUE(runner.finished()) << runner.failureText();
    EXPECT_EQ(logged, std::vector<std::string>{"closed"});
    show({UiItem{"Begin", "", Rect{10, 20, 30, 40}, 0}});
    ScriptRunner begin = make("click item Begin if shown");
    // The counterpart of the skipped click above: with the item on screen, if shown makes no
    // difference and the click takes its usual three frames.
    EXPECT_EQ(play(begin).size(), 3u) << "a target shown is clicked";
    probe.windows = {"strategic-combat"};
    ScriptRunner again = make("close-window strategic-combat within 100");
    // The window is not taken away here and 40 frames are less than the 100 allowed, so the script
    // neither ends nor fails and play returns all 40. Index 33 below is the 34th frame.
    std::vector<std::vector<ScriptEvent>> const pressed = play(again, 40);
    ASSERT_EQ(pressed.size(), 40u);
    EXPECT_EQ(pressed[33], std::vector<ScriptEvent>{key(EventKind::KeyDown, ImGuiKey_Escape)})
        << "a window still open is asked again";
    std::vector<std::vector<ScriptEvent>> const expected = {
        {}, {}, {},  // busy
        // No battle to begin and no Log; Planets is closed with Escape and
        // gone at the third frame after.
        {key(EventKind::KeyDown, ImGuiKey_Escape)},
        {key(EventKind::KeyUp, ImGuiKey_Escape)},
        {},
        {},
    };
    EXPECT_EQ(frames, expected);

    struct Case {
        std::vector<std::string> windows;
        bool busy;
        std::string_view script;
        std::string_view failure;
    };
    // The last window of the list is the one in front, so the Log is behind research in the first
    // case and the step fails instead of sending Escape to the wrong window. In the others the
    // probe does not change, and the limit of 2 frames runs out.
    Case const failing[] = {
        {{"log", "research"}, false, "close-window log",
         "line 1: close-window log: the window log is behind research"},
        {{"log"}, false, "close-window log within 2",
         "line 1: close-window log within 2: the window log did not close within 2 frames"},
        {{}, true, "wait-idle within 2",
         "line 1: wait-idle within 2: the game waiting on the player did not come within 2 frames"},
    };
    for (Case const& c : failing) {
        probe.windows = c.windows;
        probe.busy = c.busy;
        lines.clear();
        ScriptRunner stuck = make(c.script);
        play(stuck);
        EXPECT_TRUE(stuck.failed()) << c.script;
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "FAILED " + std::string(c.failure));
    }
}

TEST_F(Runner, AScriptBegunBeforeAnyGameCountsFromTheGamesStart) {
    ScriptRunner runner = make("wait-until turns_passed = 2 within 50\nlog counted");
    for (int frame = 1; frame <= 10 && !runner.finished(); ++frame) {
        if (frame == 3) {
            // The game appears in the third frame, at turn 4. Its start mark is 4 as well, so
            // turns_passed = 2 is reached at turn 6 and not at any turn counted from the time
            // without a game.
            probe.gameRunning = true;
            probe.state.turn = 4;
            probe.startMark.turn = 4;
        }
        if (frame == 5) probe.state.turn = 6;
        ScriptFrame const work = runner.step(probe);
        // Checked in each frame and in both directions: a line too early fails the test just as a
        // missing one does.
        EXPECT_EQ(!work.lines.empty(), frame == 5) << frame;
    }
    EXPECT_TRUE(runner.finished());
}

TEST_F(Runner, TheGamesUseOfTheInputReachesTheWaits) {
    probe.gameRunning = true;
    struct Case {
        std::uint8_t outcome;
        std::string_view note;
    };
    // The outcome is what afterEvents is told for every event of the click. The two non-zero
    // values lead to different notes, which name the line of the input and not that of the wait
    // that fails.
    Case const cases[] = {
        {0, ""},
        {1, "; the game took the input of line 1 before the interface saw it"},
        {2, "; the game took the input of line 1 and the pointer with it"},
    };
    for (Case const& c : cases) {
        lines.clear();
        ScriptRunner runner = make("click at 5,5\nwait-until turn = 9 within 2");
        // The outcome is also given in the frames of the wait, but those have no events, so the
        // click's report is the last one the runner gets.
        play(runner, 50, c.outcome);
        ASSERT_TRUE(runner.failed());
        EXPECT_EQ(lines[0], "FAILED line 2: wait-until turn = 9 within 2: the condition did not come within 2 frames" +
                                std::string(c.note));
    }
    lines.clear();
    ScriptRunner later = make("click at 5,5\ntext x\nwait-until turn = 9 within 1");
    // Three frames are the whole click: move, press and release, each reported as taken by the
    // game.
    for (int i = 0; i < 3; ++i) {
        ScriptFrame const frame = later.step(probe);
        later.afterEvents(std::vector<std::uint8_t>(frame.events.size(), 1));
    }
    // From here on outcomes are 0. The text step's event replaces the click's report, so the later
    // failure has no note.
    play(later, 50, 0);
    ASSERT_TRUE(later.failed());
    EXPECT_EQ(lines.back().find("the game took"), std::string::npos) << "the note is of the last input only";
}

TEST_F(Runner, ChecksPassOrFail) {
    probe.gameRunning = true;
    probe.windows = {"designs"};
    struct Case {
        std::string_view script;
        std::string_view failure;  // empty when it passes
    };
    Case const cases[] = {
        {"expect turn = 1\nexpect screen game\nexpect window designs", ""},
        {"expect turn = 2", "FAILED line 1: expect turn = 2: the condition does not hold"},
        {"expect screen front", "FAILED line 1: expect screen front: the screen is game"},
        {"expect window log", "FAILED line 1: expect window log: the window log is not open"},
    };
    for (Case const& c : cases) {
        lines.clear();
        ScriptRunner runner = make(c.script);
        play(runner);
        EXPECT_EQ(runner.failed(), !c.failure.empty()) << c.script;
        // Three checks in a row are done in a single frame, and a failing check fails in the frame
        // it is reached.
        EXPECT_EQ(runner.frames(), 1u) << "checks take no frame of their own: " << c.script;
        if (!c.failure.empty()) {
            EXPECT_EQ(lines.at(0), c.failure);
        }
    }
    probe.gameRunning = false;
    lines.clear();
    ScriptRunner runner = make("expect turn = 1");
    play(runner);
    // Without a game a condition cannot be judged, so the reason given is the missing game and not
    // that the condition does not hold.
    EXPECT_EQ(lines.at(0), "FAILED line 1: expect turn = 1: no game is running");
}

TEST_F(Runner, ExpectHitAsksTheInstalledRegions) {
    // A window of 800 by 600 with a border of 5 on its edges and a drag strip 36 high along the
    // top. The point 300,10 is below the border and inside the strip, 2,300 is inside the left
    // border and far from the corners, and 300,300 is in neither.
    HitTestRegions regions;
    regions.width = 800;
    regions.height = 600;
    regions.border = 5;
    regions.corner = 16;
    regions.drag = {HitRect{0, 0, 800, 36}};
    installHitTestRegions(std::move(regions));
    lines.clear();
    ScriptRunner passes = make("expect hit 300,10 drag\nexpect hit 2,300 resize-left\nexpect hit 300,300 normal");
    play(passes);
    EXPECT_TRUE(passes.finished() && !passes.failed()) << passes.failureText();
    EXPECT_EQ(passes.frames(), 1u);
    ScriptRunner fails = make("expect hit 2.5,300 drag");
    play(fails);
    // The failure names the result that was found, so a script's writer can see what the point
    // belongs to. The fraction of 2.5 is kept in the step's text.
    EXPECT_EQ(lines.at(0), "FAILED line 1: expect hit 2.5,300 drag: a press there is resize-left");
    // The installed regions outlive this test, so empty ones are put in their place for the tests
    // that run after it.
    installHitTestRegions(HitTestRegions{});
}

TEST_F(Runner, AScreenshotIsOfItsOwnFrame) {
    show({UiItem{"OK", "", Rect{0, 0, 10, 10}, 0}});
    ScriptRunner runner = make("screenshot before\nclick item OK\nscreenshot after.png");
    std::vector<std::vector<ScriptEvent>> const frames = play(runner);
    // One frame for the first picture, three for the click and one for the last picture. A
    // screenshot ends its frame, so the pointer does not move until the frame after it was asked
    // for.
    EXPECT_EQ(frames.size(), 5u);
    EXPECT_TRUE(frames[0].empty());
    EXPECT_EQ(screenshots, (std::vector<std::filesystem::path>{std::filesystem::path("out") / "before.png",
                                                               std::filesystem::path("out") / "after.png"}));
    EXPECT_TRUE(runner.finished());
}

TEST_F(Runner, TheRunFinishesAfterItsLastStepAndAFailureAfterThatChangesNothing) {
    ScriptRunner runner = make("wait 1\nlog last");
    EXPECT_EQ(runner.name(), "smoke");
    EXPECT_EQ(runner.stepCount(), 2u);
    EXPECT_TRUE(runner.step(probe).lines.empty());
    EXPECT_FALSE(runner.finished());
    // The log step ends the script in the frame it runs in, and finished is true straight after
    // that step.
    EXPECT_EQ(runner.step(probe).lines, std::vector<std::string>{"last"});
    EXPECT_TRUE(runner.finished());
    ScriptFrame const after = runner.step(probe);
    // A finished runner may be stepped on without harm to its result: it gives empty frames and
    // its frame count stays at 2.
    EXPECT_TRUE(after.events.empty() && after.lines.empty() && after.screenshots.empty());
    EXPECT_EQ(runner.frames(), 2u);

    ScriptFrame const failed = runner.fail("Dear ImGui reported an error: late", probe);
    EXPECT_TRUE(failed.lines.empty() && failed.screenshots.empty());
    // An error reported after the end does not turn a finished run into a failed one. A picture
    // that could not be saved is treated differently, as the last test shows.
    EXPECT_FALSE(runner.failed());
    EXPECT_TRUE(runner.failureText().empty());

    // A script with nothing but a comment is valid. It has no steps and is finished after its
    // first step call.
    ScriptRunner empty = make("# nothing to do");
    EXPECT_TRUE(empty.step(probe).events.empty());
    EXPECT_TRUE(empty.finished());
}

TEST_F(Runner, AnAuditLogsTheStepsLinesOrThatNoStepIsActive) {
    ScriptRunner front = make("audit");
    play(front);
    // The probe has no audit lines yet. The step logs that and passes, so an audit outside a
    // lesson does not fail a script.
    EXPECT_EQ(lines, std::vector<std::string>{"audit: no tutorial step is active"});
    EXPECT_TRUE(front.finished());

    lines.clear();
    probe.auditLines = {"lesson-audit basics:2 A let tag:button:end-turn: End Turn",
                        "lesson-audit basics:2 end flags=0 unmatched=0 layout=1024x768"};
    ScriptRunner running = make("log before\naudit\nlog after");
    play(running);
    // The probe's lines are logged unchanged and in order, between those of the steps around them.
    EXPECT_EQ(lines, (std::vector<std::string>{"before", probe.auditLines[0], probe.auditLines[1], "after"}));
}

TEST_F(Runner, AFailureFromOutsideEndsTheRun) {
    ScriptRunner runner = make("log one\nwait 10");
    (void)runner.step(probe);
    ScriptFrame const failed = runner.fail("Dear ImGui reported an error: Missing End()", probe);
    EXPECT_TRUE(runner.failed());
    EXPECT_EQ(failed.lines,
              (std::vector<std::string>{"FAILED line 2: wait 10: Dear ImGui reported an error: Missing End()",
                                        "  screen front; no lesson; no turn; no window open"}));
    EXPECT_EQ(failed.screenshots, std::vector<std::filesystem::path>{runner.failurePicture()});
    // The lines came back from fail itself. A later step call does not repeat them, so the caller
    // has to log what fail returned.
    EXPECT_TRUE(runner.step(probe).lines.empty());
    EXPECT_TRUE(runner.fail("again", probe).lines.empty()) << "one failure is reported";
    EXPECT_NE(runner.failureText().find("Missing End()"), std::string::npos);
}

// A picture the script asked for and did not get fails it, after its last
// step too, at the step that asked; a picture of no step (the run's own)
// fails it after the last step.
TEST_F(Runner, APictureThatCouldNotBeSavedFailsTheScriptEvenAfterItsEnd) {
    // The same path the runner builds from the output folder and the step's name. It is how a
    // failed picture is traced back to the step that asked for it.
    std::filesystem::path const shot = std::filesystem::path("out") / "shot.png";
    for (bool const finished : {false, true}) {
        SCOPED_TRACE(finished);
        ScriptRunner runner = make("screenshot shot\nwait 1");
        (void)runner.step(probe);
        // Runs just in the second round, where two more frames take the script past its wait and
        // to its end. In the first round the runner is still on the way.
        for (int frame = 0; finished && frame < 2; ++frame) (void)runner.step(probe);
        EXPECT_EQ(runner.finished(), finished);
        ScriptFrame const failed = runner.failPicture(shot, "Could not write out/shot.png", probe);
        EXPECT_TRUE(runner.failed());
        EXPECT_EQ(failed.lines.at(0), "FAILED line 1: screenshot shot: Could not write out/shot.png");
        EXPECT_EQ(failed.screenshots, std::vector<std::filesystem::path>{runner.failurePicture()});
        EXPECT_TRUE(runner.failPicture(shot, "again", probe).lines.empty()) << "one failure is reported";
    }
    ScriptRunner runner = make("log only");
    (void)runner.step(probe);
    ScriptFrame const failed = runner.failPicture("end.png", "Could not write end.png", probe);
    // No step asked for end.png and the script is over, so there is no line to name, and the
    // failure is placed after the last step.
    EXPECT_EQ(failed.lines.at(0), "FAILED after the last step: Could not write end.png");
}

}  // namespace
}  // namespace vastrel::client::script
