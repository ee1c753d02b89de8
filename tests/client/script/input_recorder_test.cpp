// The recorder: what a click, drag, wheel turn, key or text becomes, the
// waits for the lesson's step and the game's turn, the options line, saving,
// text typed into a password field never written, and a recording of the
// runner's own events reading back as the script that made them.
#include "client/script/input_recorder.h"

#include "client/script/input_script.h"
#include "client/script/script_runner.h"
#include "client/script/sdl_events.h"
#include "support/test_files.h"
#include "headless_imgui.h"
#include "test_probe.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <sstream>
#include <string>
#include <vector>

namespace vastrel::client::script {
namespace {

using test::TestProbe;

// Kept apart from the recorder's own wording on purpose: stepLines and the saved-file test compare
// against this text, so a change to the first line of a recording must be made here too.
constexpr std::string_view kFirstLine =
    "# Recorded with vastrel --record-input: check the targets and add waits and checks.";

// The recording's lines after its first.
std::vector<std::string> stepLines(InputRecorder const& recorder) {
    // Reads the whole recording afresh on each call and takes off the first line after checking
    // it, so the tests using this helper also check the header. The check is an EXPECT because the
    // function returns a value, and the fatal ASSERT macros need a void function.
    std::istringstream text(recorder.text());
    std::string line;
    std::getline(text, line);
    EXPECT_EQ(line, kFirstLine);
    std::vector<std::string> lines;
    while (std::getline(text, line)) lines.push_back(line);
    return lines;
}

SDL_Event motion(float x, float y) {
    SDL_Event event{};
    event.motion.type = SDL_EVENT_MOUSE_MOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// `which` is the SDL button number and `clicks` the count SDL gives for presses in quick
// succession; a double click is told by clicks being 2, not by the time between two calls.
SDL_Event press(bool down, float x, float y, std::uint8_t which = SDL_BUTTON_LEFT, std::uint8_t clicks = 1) {
    SDL_Event event{};
    event.button.type = down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
    event.button.button = which;
    event.button.down = down;
    event.button.clicks = clicks;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// toSdlEvent turns the Dear ImGui key into SDL's, so the tests name keys as scripts do. The
// modifiers and the repeat flag are written afterwards, since the script event carries a bare key
// and the tests set the held modifiers themselves.
SDL_Event keyDown(ImGuiKey key, SDL_Keymod mod = SDL_KMOD_NONE, bool repeat = false) {
    ScriptEvent script;
    script.kind = EventKind::KeyDown;
    script.key = KeyChord{key};
    SDL_Event event = toSdlEvent(script, 1);
    event.key.mod = mod;
    event.key.repeat = repeat;
    return event;
}

SDL_Event wheel(float x, float y, float amount) {
    SDL_Event event{};
    event.wheel.type = SDL_EVENT_MOUSE_WHEEL;
    event.wheel.y = amount;
    event.wheel.mouse_x = x;
    event.wheel.mouse_y = y;
    return event;
}

// A small made-up screen for the recorder: labelled items go into the item record, which lives
// outside this object, while tags, map places and the state of game and lesson come from the
// probe. Events are handed straight to the recorder, with no SDL window or event queue.
class Recorder : public ::testing::Test {
protected:
    // Recording must be on before the items are added, and beginItemFrame follows them so that
    // later clicks find them. A test that adds items of its own calls beginItemFrame again before
    // it clicks.
    Recorder() {
        setItemRecording(true);
        for (UiItem const& item :
             {UiItem{"New Game", "", Rect{10, 10, 90, 30}, 0}, UiItem{"OK##a", "", Rect{10, 40, 50, 60}, 0},
              UiItem{"OK##b", "", Rect{60, 40, 100, 60}, 0}, UiItem{"List", "", Rect{200, 0, 300, 100}, 0}}) {
            recordItem(item.text, ImVec2(item.rect.left, item.rect.top), ImVec2(item.rect.right, item.rect.bottom));
        }
        beginItemFrame();
        probe.tagged = {{"panel:report", Rect{0, 300, 100, 400}}};
        probe.placed = {{"sector:3,4", Rect{400, 400, 420, 420}}};
        // Script positions are the window position less this origin, divided by the scale. The
        // point (150,121) becomes 50/2 and 21/2, that is 25 and 10.5, which is written as 25,11.
        // Offsets from a target's centre are divided by the scale as well, but need no origin.
        probe.origin = Point{100, 100};
        probe.scale = 2;
    }
    // The switch outlives the fixture, so it is turned off here lest the next test in the process
    // start with recording on.
    ~Recorder() override { setItemRecording(false); }

    // A move, a press and a release at one point and one time: nothing between press and release
    // can make it a drag.
    void click(float x, float y, std::uint8_t which = SDL_BUTTON_LEFT) {
        recorder.recordEvent(motion(x, y), probe, time);
        recorder.recordEvent(press(true, x, y, which), probe, time);
        recorder.recordEvent(press(false, x, y, which), probe, time);
    }

    void type(char const* text) {
        SDL_Event event{};
        event.text.type = SDL_EVENT_TEXT_INPUT;
        event.text.text = text;
        recorder.recordEvent(event, probe, time);
    }

    TestProbe probe;
    InputRecorder recorder{"recording.vsc", {}};
    // Stands still unless a test adds to it, so click and type calls in a row happen at the same
    // moment as far as the recorder can tell.
    double time = 1;
};

// The two OK buttons differ in the part after ##, so that part has to stay in the written name.
// The right click at (20,50) is 10 pixels left of the centre of OK##a and still gets no offset,
// while (150,121) hits nothing named and falls back to a position. The side button adds no line.
TEST_F(Recorder, AClickNamesWhatItHit) {
    click(50, 20);
    click(80, 50);
    click(20, 50, SDL_BUTTON_RIGHT);
    click(50, 350, SDL_BUTTON_MIDDLE);
    click(410, 410);
    click(150, 121);
    recorder.recordEvent(press(true, 1, 1, 4), probe, time);  // a side button
    recorder.recordEvent(press(false, 1, 1, 4), probe, time);
    EXPECT_EQ(stepLines(recorder), (std::vector<std::string>{
                                       "click item \"New Game\"",
                                       "click item OK##b",
                                       "right-click item OK##a",
                                       "middle-click tag panel:report",
                                       "click sector 3,4",
                                       "click at 25,11",
                                   }));
}

TEST_F(Recorder, AMapClickInsideAPanelsTagNamesItsPlaceAndReplaysWhereItWasMade) {
    // As the main window tags its whole system panel around the sectors.
    probe.tagged = {{"panel:system", Rect{300, 300, 480, 480}}};
    probe.gameRunning = true;
    // The sector lies inside the tagged panel and wins over it. The tag's centre is (390,390), so
    // the click at (320,330) is 70 and 60 pixels short of it, which at scale 2 is offset -35,-30;
    // the click on the centre itself needs no offset.
    click(410, 410);
    click(320, 330);
    click(390, 390);
    std::vector<std::string> const lines = stepLines(recorder);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "click sector 3,4",
                         "click tag panel:system offset -35,-30",
                         "click tag panel:system",
                     }));

    std::vector<learn::Problem> problems;
    std::optional<InputScript> played = parseInputScript(recorder.text(), "recorded.vsc", problems);
    ASSERT_TRUE(played.has_value()) << (problems.empty() ? "" : problems[0].text());
    ScriptRunner runner(std::move(*played), "out");
    std::vector<Point> presses;
    // Playing the recording must press at the very window pixels first clicked: 390 - 35 * 2 = 320
    // and 390 - 30 * 2 = 330. The bound of 100 frames turns a runner that never finishes into a
    // failed assertion rather than a hang.
    for (int frame = 0; frame < 100 && !runner.finished(); ++frame) {
        ScriptFrame const work = runner.step(probe);
        for (ScriptEvent const& event : work.events) {
            if (event.kind == EventKind::ButtonDown) presses.push_back(Point{event.x, event.y});
        }
        runner.afterEvents(std::vector<std::uint8_t>(work.events.size(), 0));
    }
    ASSERT_TRUE(runner.finished()) << runner.failureText();
    EXPECT_EQ(presses, (std::vector<Point>{{410, 410}, {320, 330}, {390, 390}}));
}

// Occurrences count from 1 in the order the items were recorded, and the first is written without
// a number.
TEST_F(Recorder, TheSameLabelTwiceIsTheSecondOccurrence) {
    recordItem("Save", ImVec2(0, 0), ImVec2(10, 10));
    recordItem("Save", ImVec2(0, 20), ImVec2(10, 30));
    beginItemFrame();
    click(5, 25);
    click(5, 5);
    EXPECT_EQ(stepLines(recorder), (std::vector<std::string>{"click item Save #2", "click item Save"}));
}

// An item another window lies over is neither what a click hit nor counted
// among the items of its label, as the runner skips it too.
TEST_F(Recorder, AnItemUnderAnotherWindowIsNotWhatAClickHit) {
    // The covered item comes first, so counting it would make the clicked one #3 instead of #2.
    // For the click on the covered item itself the test asks just that some click line is written
    // and that it does not name the item; the target it gets instead is left open.
    recordItem("Remove", ImVec2(0, 0), ImVec2(10, 10), kUiItemCovered);
    recordItem("Remove", ImVec2(0, 20), ImVec2(10, 30));
    recordItem("Remove", ImVec2(0, 40), ImVec2(10, 50));
    beginItemFrame();
    click(5, 45);
    click(5, 5);
    std::vector<std::string> const lines = stepLines(recorder);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "click item Remove #2");
    EXPECT_NE(lines[1].find("click "), std::string::npos);
    EXPECT_EQ(lines[1].find("item Remove"), std::string::npos) << lines[1];
}

TEST_F(Recorder, DoubleClicksDragsAndWheelTurns) {
    recorder.recordEvent(press(true, 50, 20), probe, time);
    recorder.recordEvent(press(false, 50, 20), probe, time);
    // The second press arrives with a click count of 2 and turns the click already taken into one
    // double-click line, so no single click is left before it.
    recorder.recordEvent(press(true, 50, 20, SDL_BUTTON_LEFT, 2), probe, time);
    recorder.recordEvent(press(false, 50, 20, SDL_BUTTON_LEFT, 2), probe, time);
    // A press that moves on is a drag, each end with its offset.
    recorder.recordEvent(press(true, 52, 20), probe, time);
    // The drag starts 2 pixels right of the centre of New Game, hence offset 1,0 at scale 2, and
    // ends 40 below the centre of List, hence 0,20. The move between them is not written. The next
    // press shifts by only 3 and 2 pixels before its release and stays a plain click.
    recorder.recordEvent(motion(120, 90), probe, time);
    recorder.recordEvent(press(false, 250, 90), probe, time);
    recorder.recordEvent(press(true, 20, 50), probe, time);
    recorder.recordEvent(press(false, 23, 52), probe, time);
    // Turns over the same item half a second apart add up, 1 + 2 = 3. After the frame at time + 2
    // the turn back is a line of its own; were it still joined, the sum would be 2.
    recorder.recordEvent(wheel(250, 50, 1), probe, time);
    recorder.recordEvent(wheel(250, 50, 2), probe, time + 0.5);
    recorder.recordFrame(probe, time + 2);
    recorder.recordEvent(wheel(250, 50, -1), probe, time + 2);
    EXPECT_EQ(stepLines(recorder), (std::vector<std::string>{
                                       "double-click item \"New Game\"",
                                       "drag item \"New Game\" offset 1,0 to item List offset 0,20",
                                       "click item OK##a",
                                       "wheel item List by 3",
                                       "wheel item List by -1",
                                   }));
}

TEST_F(Recorder, KeysAreChordsAndTypingIsText) {
    recorder.recordEvent(keyDown(ImGuiKey_LeftCtrl, SDL_KMOD_LCTRL), probe, time);
    recorder.recordEvent(keyDown(ImGuiKey_S, SDL_KMOD_LCTRL), probe, time);
    recorder.recordEvent(keyDown(ImGuiKey_S, SDL_KMOD_LCTRL, true), probe, time);
    recorder.recordEvent(keyDown(ImGuiKey_F1), probe, time);
    probe.textField = true;
    recorder.recordEvent(keyDown(ImGuiKey_H), probe, time);
    type("h");
    recorder.recordEvent(keyDown(ImGuiKey_I, SDL_KMOD_LSHIFT), probe, time);
    type("I");
    type(" \"there\"");
    recorder.recordEvent(keyDown(ImGuiKey_Backspace), probe, time);
    type("!");
    recorder.recordEvent(keyDown(ImGuiKey_A, SDL_KMOD_LCTRL), probe, time);
    recorder.recordEvent(keyDown(ImGuiKey_Enter), probe, time);
    EXPECT_EQ(stepLines(recorder), (std::vector<std::string>{
                                       "key Ctrl+S",
                                       "key F1",
                                       "text \"hI \\\"there\\\"\"",
                                       "key Backspace",
                                       "text !",
                                       "key Ctrl+A",
                                       "key Enter",
                                   }));
}

TEST_F(Recorder, WhatNoScriptLineMayHoldIsLeftOut) {
    // This item covers the same rectangle as the tag panel:report, so with its label unusable the
    // click is named by the tag.
    recordItem("Two\nLines", ImVec2(0, 300), ImVec2(100, 400));
    beginItemFrame();
    click(50, 350);
    // The literal is split because a hex escape takes in all the hex digits after it, and the
    // letter c would become part of \x9b. Dropped are the escape character, the two-byte control
    // character U+009B, the lone byte 0xff and the tab; the printable [2J stays.
    type(
        "a\x1b[2Jb\xc2\x9b"
        "c\xff\td");
    EXPECT_EQ(stepLines(recorder), (std::vector<std::string>{"click tag panel:report", "text a[2Jbcd"}))
        << "a label with a line break is not named; control characters and broken bytes are not typed";
}

TEST_F(Recorder, WaitsForTheLessonsStepAndTheTurn) {
    recorder.recordFrame(probe, 0);
    click(50, 20);
    probe.gameRunning = true;
    recorder.recordFrame(probe, 1);
    probe.lessonState = LessonState{"basics", true, 1, 1, 4, "none", false};
    // The same state seen in two frames gives one wait, not two.
    recorder.recordFrame(probe, 2);
    recorder.recordFrame(probe, 3);
    // Step and turn move on before the same frame and the shown step follows one frame later, yet
    // the recording must hold one wait for each, the step's before the turn's.
    probe.lessonState->step = 2;
    probe.state.turn = 2;
    recorder.recordFrame(probe, 4);
    probe.lessonState->shownStep = 2;
    recorder.recordFrame(probe, 5);
    EXPECT_EQ(stepLines(recorder), (std::vector<std::string>{
                                       "click item \"New Game\"",
                                       "wait-turn 1",
                                       "wait-step 1",
                                       "wait-step 2",
                                       "wait-turn 2",
                                   }));

    InputRecorder atStart("late.vsc", {});
    atStart.recordFrame(probe, 0);
    atStart.recordFrame(probe, 1);
    EXPECT_EQ(stepLines(atStart), std::vector<std::string>{}) << "what the first frame shows is the start";
}

TEST_F(Recorder, TheOptionsLineHoldsWhatAScriptMaySet) {
    // An argument with a space is quoted whole, name and value together. Options left out are
    // listed by name without their values, and positional arguments without their text, so nothing
    // private reaches the file. That list is a # line, which is why the text still parses to just
    // the three kept options.
    InputRecorder withOptions("recording.vsc", {"--seed=4", "--bot-port=6722", "--pbem-password=hunter2",
                                                "--quadrant=Big Spiral", "game.gam", "secret", "--quick-start"});
    std::vector<std::string> const lines = stepLines(withOptions);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "options --seed=4 \"--quadrant=Big Spiral\" --quick-start");
    EXPECT_EQ(lines[1],
              "# not in the options line, since an input script cannot set them: --bot-port, "
              "--pbem-password, a positional argument, a positional argument");
    EXPECT_EQ(withOptions.text().find("hunter2"), std::string::npos);
    EXPECT_EQ(withOptions.text().find("secret"), std::string::npos);
    std::vector<learn::Problem> problems;
    std::optional<InputScript> const again = parseInputScript(withOptions.text(), "recording.vsc", problems);
    ASSERT_TRUE(again.has_value()) << (problems.empty() ? "" : problems[0].text());
    EXPECT_EQ(again->options, (std::vector<std::string>{"--seed=4", "--quadrant=Big Spiral", "--quick-start"}));
}

TEST_F(Recorder, SavingWritesTheFileOrSaysItCannot) {
    vastrel::test::TempFolder folder;
    click(50, 20);
    std::string error;
    InputRecorder missing(folder.path() / "no-such-folder" / "rec.vsc", {});
    EXPECT_FALSE(missing.save(error));
    EXPECT_EQ(error, "cannot write " + (folder.path() / "no-such-folder" / "rec.vsc").string());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "no-such-folder")) << "no folder is made";

    error.clear();
    // The path exists but is a folder, so opening it for writing fails in another way than a
    // missing parent does; the message has the same form.
    InputRecorder onAFolder(folder.path(), {});
    EXPECT_FALSE(onAFolder.save(error));
    EXPECT_EQ(error, "cannot write " + folder.path().string());

    InputRecorder good(folder.path() / "rec.vsc", {"--seed=2"});
    good.recordEvent(press(true, 50, 20), probe, time);
    good.recordEvent(press(false, 50, 20), probe, time);
    error.clear();
    EXPECT_TRUE(good.save(error)) << error;
    EXPECT_EQ(vastrel::test::readFile(folder.path() / "rec.vsc"),
              std::string(kFirstLine) + "\noptions --seed=2\nclick item \"New Game\"\n");
}

// A password field of a real Dear ImGui frame has the keyboard.
class PasswordField : public Recorder {
protected:
    // The keyboard focus asked for in the first frame is taken up in a later one, and
    // WantTextInput is set when a frame begins from what the frame before it wanted, so one frame
    // would not do. The field stays active in the current context while the test body runs.
    PasswordField() {
        for (int frame = 0; frame < 3; ++frame) {
            ImGui::NewFrame();
            ImGui::Begin("Sign in");
            if (frame == 0) ImGui::SetKeyboardFocusHere();
            ImGui::InputText("Password", buffer_, sizeof buffer_, ImGuiInputTextFlags_Password);
            ImGui::End();
            ImGui::Render();
        }
        probe.textField = ImGui::GetIO().WantTextInput;
    }

private:
    // probe.textField tells that some field has the keyboard, not that it hides its text, so this
    // fixture needs a real context with an active password field. Both this and the buffer must
    // last as long as the test.
    test::HeadlessImGui imgui_;
    char buffer_[64] = {};
};

TEST_F(PasswordField, WhatIsTypedThereIsNeverWritten) {
    ASSERT_TRUE(probe.textField) << "the field has the keyboard";
    click(50, 20);
    for (char const* letter : {"s", "e", "c", "r", "e", "t"}) {
        // Dear ImGui's letter keys are consecutive, so 'e' - 'a' = 4 leads from ImGuiKey_A to
        // ImGuiKey_E.
        recorder.recordEvent(keyDown(static_cast<ImGuiKey>(ImGuiKey_A + (letter[0] - 'a'))), probe, time);
        type(letter);
    }
    recorder.recordEvent(keyDown(ImGuiKey_Backspace), probe, time);
    type("2");
    recorder.recordEvent(keyDown(ImGuiKey_Enter), probe, time);
    std::string const text = recorder.text();
    EXPECT_EQ(text.find("secret"), std::string::npos) << text;
    // Searching for a single digit works because no other line of this recording, the header
    // included, contains a 2. Backspace splits the typing into two runs, and each leaves a note
    // and an empty text step in its place.
    EXPECT_EQ(text.find('2'), std::string::npos) << text;
    EXPECT_EQ(stepLines(recorder), (std::vector<std::string>{
                                       "click item \"New Game\"",
                                       "# typed into a password field: not recorded",
                                       "text \"\"",
                                       "key Backspace",
                                       "# typed into a password field: not recorded",
                                       "text \"\"",
                                       "key Enter",
                                   }));
    std::vector<learn::Problem> problems;
    EXPECT_TRUE(parseInputScript(text, "recording.vsc", problems).has_value())
        << (problems.empty() ? "" : problems[0].text());
}

TEST_F(Recorder, ARecordingOfTheRunnersEventsReadsBackAsItsScript) {
    std::string_view const script =
        "click item \"New Game\"\n"
        "double-click item OK##b\n"
        "right-click tag panel:report\n"
        "middle-click sector 3,4\n"
        "click at 25,11\n"
        "drag item OK##a to item List offset 0,20\n"
        "wheel item List by -2\n"
        "key Ctrl+Shift+S\n"
        "key Escape\n"
        "text \"a few words\"\n";
    // Set before the first recorded frame, so the running game counts as the start and no
    // wait-turn line upsets the comparison of step counts.
    probe.gameRunning = true;
    std::vector<learn::Problem> problems;
    std::optional<InputScript> played = parseInputScript(script, "played.vsc", problems);
    ASSERT_TRUE(played.has_value()) << (problems.empty() ? "" : problems[0].text());
    // Copied before the script is moved into the runner, which leaves nothing to compare with
    // afterwards.
    std::vector<Step> const steps = played->steps;
    ScriptRunner runner(std::move(*played), "out");
    for (int frame = 0; frame < 100 && !runner.finished(); ++frame) {
        // The recorder sees the frame before the events that the runner makes in it, and both work
        // from the same probe, so a target resolves to the same place on the way out and back.
        recorder.recordFrame(probe, frame / 60.0);
        ScriptFrame const work = runner.step(probe);
        for (ScriptEvent const& event : work.events) recorder.recordEvent(toSdlEvent(event, 1), probe, frame / 60.0);
        runner.afterEvents(std::vector<std::uint8_t>(work.events.size(), 0));
    }
    ASSERT_TRUE(runner.finished()) << runner.failureText();
    std::optional<InputScript> const recorded = parseInputScript(recorder.text(), "recorded.vsc", problems);
    ASSERT_TRUE(recorded.has_value()) << (problems.empty() ? "" : problems[0].text()) << "\n" << recorder.text();
    ASSERT_EQ(recorded->steps.size(), steps.size()) << recorder.text();
    // Compares the source text of the steps, so the script above has to be written just as the
    // recorder writes: quotes only where needed, and no offset for a centre.
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(recorded->steps[i].source, steps[i].source);
}

}  // namespace
}  // namespace vastrel::client::script
