// The built vastrel program's screenshots and input scripts on the virtual
// screen, through the classic mode on the test installation and the OpenGL
// device: a screenshot run writes its tenth frame, a quick game played on
// for two turns shows its third, the End Turn key asks first, a tutorial
// shows the step it was started at and resumes where a run left it, holds
// back a click its step does not outline, skips a step only once it has
// waited its time, the first built-in tutorial is
// played to its end, a script
// clicks its way to a text field, types and takes a picture, the example
// script of docs/INPUT_SCRIPTS.md passes as written, a failing script says
// so with its picture, a script checks what presses do to a window without
// a title bar and switches it to fullscreen and back, a picture that cannot
// be written fails the run, and a script run asked for sound plays the
// front screens' music through SDL's disk driver. The pictures are held against
// small stored ones cut from them (never the line with the version).
#include "client/fullscreen_manager.h"
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using vastrel::client::testing::Finished;
using vastrel::client::testing::RunSetup;
using vastrel::client::testing::runProgram;
using test::readFile;
using test::TempFolder;

struct Cut {
    int left;
    int top;
    int width;
    int height;
};

// The status bar of a quick game's first frame.
constexpr Cut kStatusBar{0, 0, 800, 26};
// The menu's buttons at the foot of the intro front screen.
constexpr Cut kIntroButtons{0, 540, 400, 60};
// The Multiplayer screen's field for the name of a hosted game.
constexpr Cut kGameName{50, 74, 350, 20};
// The End Turn question in the middle of the 800x600 screen.
constexpr Cut kEndTurnQuestion{280, 266, 240, 64};
// A window opened over the map of a quick game.
constexpr Cut kOpenedWindow{96, 112, 460, 50};
// The lesson panel at the bottom left of the map.
constexpr Cut kLessonPanel{0, 500, 250, 100};
// A lesson panel of five lines of text.
constexpr Cut kLessonStepPanel{0, 470, 250, 130};
// The command buttons at the top left, below the status bar.
constexpr Cut kCommandButtons{0, 24, 176, 60};
// A training game's panel, as tall as the end of the game makes it.
constexpr Cut kTrainingPanel{0, 440, 250, 160};
// The Learn screen's list of lessons with its count above it.
constexpr Cut kLearnList{100, 136, 210, 90};

// That part of an 800x600 picture against the stored one.
void expectPart(fs::path const& picture, Cut const& cut, std::string const& stored) {
    std::optional<gfx::test::PngPicture> const whole = gfx::test::readPng(picture.string());
    ASSERT_TRUE(whole) << picture;
    ASSERT_EQ(whole->width, 800);
    ASSERT_EQ(whole->height, 600);
    gfx::Capture part{cut.width, cut.height, {}};
    for (int y = cut.top; y < cut.top + part.height; ++y) {
        auto const row = whole->pixels.begin() + (static_cast<std::ptrdiff_t>(y) * whole->width + cut.left) * 4;
        part.pixels.insert(part.pixels.end(), row, row + part.width * 4);
    }
    gfx::test::expectStoredPicture(part, picture.stem().string() + "-part.png", stored);
}

TEST(FrameProgram, AScreenshotRunWritesItsTenthFrameAndEnds) {
    TempFolder folder;
    // Without a script a screenshot shows a quick game, the same for a seed.
    Finished const run = runProgram(folder, {"--seed=5", "--screenshot=game.png"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.log.find("info ] Saved screenshot game.png (800x600)\n"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("error]"), std::string::npos) << run.log;
    expectPart(folder.path() / "game.png", kStatusBar, "client/program_game.png");
}

TEST(FrameProgram, AQuickGameAfterTwoTurnsShowsItsThirdTurn) {
    TempFolder folder;
    Finished const run = runProgram(folder, {"--seed=5", "--quick-start", "--turns=2", "--screenshot=turns.png"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.log.find("error]"), std::string::npos) << run.log;
    // Turn 2, counted from 0: "Game Date 2400.2".
    expectPart(folder.path() / "turns.png", kStatusBar, "client/program_turns.png");
}

TEST(FrameProgram, AWindowOpenedByNameShowsOverTheMap) {
    TempFolder folder;
    Finished const run =
        runProgram(folder, {"--seed=5", "--quick-start", "--open=designs", "--screenshot=designs.png"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.log.find("error]"), std::string::npos) << run.log;
    expectPart(folder.path() / "designs.png", kOpenedWindow, "client/program_designs.png");
}

TEST(FrameProgram, TheEndTurnKeyAsksFirstWhileTheOptionIsOn) {
    TempFolder folder;
    test::writeFile(folder.path() / "end.txt", "wait 3\nkey Enter\nwait 2\nscreenshot asked\n");
    Finished const run =
        runProgram(folder, {"--seed=5", "--quick-start", "--input-script=end.txt", "--script-output=pictures"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("input-script end: passed (4 steps, "), std::string::npos) << run.output;
    EXPECT_EQ(run.log.find("No box (-nd)"), std::string::npos) << run.log;
    expectPart(folder.path() / "pictures" / "asked.png", kEndTurnQuestion, "client/program_end_turn.png");
}

// The tests' tutorial of five plain steps.
std::string const kLearnDir = "--learn-dir=" + (fs::path(VASTREL_TEST_DATA) / "learn-steps").string();

TEST(FrameProgram, ATutorialStartedAtAStepShowsThatStepsText) {
    TempFolder folder;
    Finished const run =
        runProgram(folder, {"--seed=5", kLearnDir, "--tutorial=five-steps:2", "--screenshot=step.png"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.log.find("info ] Started the tutorial 'five-steps'\n"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("error]"), std::string::npos) << run.log;
    // "Step 2 of 5: The map" and its text, with Back and Next.
    expectPart(folder.path() / "step.png", kLessonPanel, "client/program_lesson_step.png");
}

TEST(FrameProgram, ATutorialLeftPartWayResumesThereInTheNextRun) {
    TempFolder folder;
    test::writeFile(folder.path() / "next.txt", "wait 3\nclick item Next\nwait 2\nclick item Next\nwait-step 3\n");
    Finished const left = runProgram(folder, {"--seed=5", kLearnDir, "--tutorial=five-steps",
                                              "--input-script=next.txt", "--script-output=pictures"});
    EXPECT_EQ(left.exitCode, 0) << left.output;
    EXPECT_NE(left.output.find("input-script next: passed (5 steps, "), std::string::npos) << left.output;
    EXPECT_NE(left.log.find("info ] Kept the place in the tutorial 'five-steps' at step 3\n"), std::string::npos)
        << left.log;
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "user" / "lessons" / "tutorial-five-steps.gam"));

    Finished const resumed =
        runProgram(folder, {"--seed=5", kLearnDir, "--tutorial=five-steps", "--screenshot=resumed.png"});
    EXPECT_EQ(resumed.exitCode, 0) << resumed.output;
    EXPECT_NE(resumed.log.find("info ] Resumed the tutorial 'five-steps' at step 3\n"), std::string::npos)
        << resumed.log;
    // "Step 3 of 5: The galaxy".
    expectPart(folder.path() / "resumed.png", kLessonPanel, "client/program_lesson_resumed.png");
}

// A tutorial whose first step outlines the Planets button: a click on
// another button is held back, the outlined one opens its window and the
// step moves on by itself; the last step is finished with its button.
TEST(FrameProgram, ATutorialStepHoldsAllButItsOutlinedButton) {
    TempFolder folder;
    test::writeFile(folder.path() / "outlined.txt",
                    "wait 3\nscreenshot outline\nscreenshot waiting\nclick tag command:designs\nwait 2\n"
                    "expect { not = { window = \"designs\" } }\nclick tag command:planets\nwait-step 2\n"
                    "expect window planets\nclick item Finish\nwait 2\n");
    std::string const learnDir = "--learn-dir=" + (fs::path(VASTREL_TEST_DATA) / "learn-outline").string();
    Finished const run = runProgram(folder, {"--seed=5", learnDir, "--tutorial=outlined",
                                             "--input-script=outlined.txt", "--script-output=pictures"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("input-script outlined: passed (11 steps, "), std::string::npos) << run.output;
    EXPECT_NE(run.log.find("info ] The tutorial 'outlined' ended: finished\n"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("error]"), std::string::npos) << run.log;
    // Next waits for the step; the Planets button is outlined, the buttons
    // around it dimmed.
    expectPart(folder.path() / "pictures" / "waiting.png", kLessonPanel, "client/program_lesson_waiting.png");
    expectPart(folder.path() / "pictures" / "outline.png", kCommandButtons, "client/program_lesson_outline.png");
}

// Two training games of the tests' own that end with the first turn. The
// won one: its briefing, its hint and its objective on the panel, then the
// notice with the report reached, Learn counting it won; the lost one's
// notice says why and offers no next lesson.
std::string const kTrainingDir = "--learn-dir=" + (fs::path(VASTREL_TEST_DATA) / "learn-training").string();

TEST(FrameProgram, ATrainingGameShowsItsBriefingHintObjectivesAndItsEnd) {
    TempFolder folder;
    test::writeFile(folder.path() / "win.txt",
                    "wait 3\nscreenshot briefing\nclick tag lesson:next\nwait 2\nscreenshot hint\n"
                    "click tag lesson:next\nwait 2\nscreenshot objectives\nclick tag button:end-turn\nwait 3\n"
                    "click item Yes\nwait-turn 1 within 900\nwait 3\nscreenshot won\nclick tag lesson:leave\n"
                    "wait 5\nexpect screen front\nscreenshot learn\n");
    Finished const won = runProgram(folder, {"--seed=5", kTrainingDir, "--training=quick-win",
                                             "--input-script=win.txt", "--script-output=pictures"});
    EXPECT_EQ(won.exitCode, 0) << won.output;
    EXPECT_NE(won.log.find("info ] The training 'quick-win' ended: won\n"), std::string::npos) << won.log;
    EXPECT_EQ(won.log.find("error]"), std::string::npos) << won.log;
    EXPECT_NE(readFile(folder.path() / "user" / "classic_settings.toml").find("'training:quick-win'"),
              std::string::npos)
        << "a training game won is recorded";
    fs::path const pictures = folder.path() / "pictures";
    expectPart(pictures / "briefing.png", kTrainingPanel, "client/program_training_briefing.png");
    expectPart(pictures / "hint.png", kTrainingPanel, "client/program_training_hint.png");
    expectPart(pictures / "objectives.png", kTrainingPanel, "client/program_training_objectives.png");
    expectPart(pictures / "won.png", kTrainingPanel, "client/program_training_won.png");
    expectPart(pictures / "learn.png", kLearnList, "client/program_training_learn.png");

    TempFolder other;
    test::writeFile(other.path() / "lose.txt",
                    "wait 3\nclick tag lesson:next\nwait 2\nclick tag button:end-turn\nwait 3\nclick item Yes\n"
                    "wait-turn 1 within 900\nwait 3\nscreenshot lost\n");
    Finished const lost = runProgram(other, {"--seed=5", kTrainingDir, "--training=quick-loss",
                                             "--input-script=lose.txt", "--script-output=pictures"});
    EXPECT_EQ(lost.exitCode, 0) << lost.output;
    EXPECT_NE(lost.log.find("info ] The training 'quick-loss' ended: lost\n"), std::string::npos) << lost.log;
    EXPECT_EQ(readFile(other.path() / "user" / "classic_settings.toml").find("training:quick-loss"),
              std::string::npos)
        << "a lost one is not";
    expectPart(other.path() / "pictures" / "lost.png", kTrainingPanel, "client/program_training_lost.png");
}

// A tutorial of the tests' own played with the panel's keys: Alt+N goes
// on, Alt+R opens the step's manual page, Alt+B goes back; its steps wait
// on a window's tab, on the order pick the main window waits for, on a
// battle begun and on the battle's turn, which the windows tell the lesson.
TEST(FrameProgram, ThePanelsKeysActAndStepsWaitOnTabsAndBattles) {
    TempFolder folder;
    test::writeFile(folder.path() / "keys.txt",
                    "wait 3\nkey Alt+N\nwait-step 2\nkey Alt+R\nwait 3\nexpect window manual\nkey Escape\n"
                    "wait 3\nexpect { not = { window = \"manual\" } }\nkey Alt+N\nwait-step 3\n"
                    "click tag command:planets\nwait-step 4\nkey Escape\nwait 10\n"
                    "click tag cycle:ship offset 16,5\nwait 3\nclick tag order:move-to\nwait-step 5\n"
                    "key Escape\nwait 10\n"
                    "click tag tactical-combat:end-turn\nwait-step 6\nclick tag tactical-combat:end-turn\n"
                    "wait-step 7 within 900\nkey Alt+B\nwait 2\nclick item \"Step 6 of 7: Its turns\"\n"
                    "key Alt+N\nwait 2\nkey Alt+N\nwait 3\n");
    Finished const run =
        runProgram(folder, {"--seed=5", kTrainingDir, "--tutorial=keys", "--input-script=keys.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("input-script keys: passed"), std::string::npos) << run.output;
    EXPECT_NE(run.log.find("info ] The tutorial 'keys' ended: finished\n"), std::string::npos) << run.log;
}

// Alt+K passes a step only once the panel offers to skip it, after the
// step has waited its three minutes on the run's clock, which moves on a
// sixtieth of a second a frame while a script plays: pressed at once it
// does nothing, pressed after 10,800 frames it skips the first step and no
// more. Were the early press taken, the late one would skip the second
// step as well.
TEST(FrameProgram, TheSkipKeyPassesAStepOnlyAfterItHasWaitedItsTime) {
    TempFolder folder;
    test::writeFile(folder.path() / "skip.txt",
                    "wait 3\nkey Alt+K\nwait 10800\nkey Alt+K\nwait-step 2\nwait 3\n");
    std::string const learnDir = "--learn-dir=" + (fs::path(VASTREL_TEST_DATA) / "learn-skip").string();
    RunSetup setup;
    setup.deadlineMilliseconds = 600'000;
    Finished const run =
        runProgram(folder, {"--seed=5", learnDir, "--tutorial=skip", "--input-script=skip.txt"}, setup);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("input-script skip: passed"), std::string::npos) << run.output;
    EXPECT_NE(run.log.find("info ] Kept the place in the tutorial 'skip' at step 2\n"), std::string::npos) << run.log;
}

// A click on a button the step does not outline is refused: the failure
// report of a script that then looks for its window tells that the lock
// took the pointer away and what it lets through.
TEST(FrameProgram, ARefusedClickIsToldByThePointerAndTheLock) {
    TempFolder folder;
    test::writeFile(folder.path() / "refused.txt", "wait 3\nclick tag command:designs\nwait 2\nexpect window designs\n");
    std::string const learnDir = "--learn-dir=" + (fs::path(VASTREL_TEST_DATA) / "learn-outline").string();
    Finished const run = runProgram(folder, {"--seed=5", learnDir, "--tutorial=outlined", "--input-script=refused.txt",
                                             "--script-output=pictures"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("line 4: expect window designs: the window designs is not open\n"
                              "  screen game; tutorial outlined at step 1 of 2; turn 0; no window open; "
                              "pointer away; lock on: 3 areas, 0 to look at; keys: F4 "),
              std::string::npos)
        << run.output;
}

// The built-in first tutorial played to its end, each step done as a
// player does it: Next twice, the outlined End Turn button and the
// question's Yes, the outlined Game Menu button, and Finish.
TEST(FrameProgram, TheFirstBuiltInTutorialIsPlayedToItsEnd) {
    TempFolder folder;
    test::writeFile(folder.path() / "first.txt",
                    "wait 3\nclick item Next\nwait-step 2\nclick item Next\nwait-step 3\nwait 2\n"
                    "screenshot end-turn\nscreenshot first-outline\nclick tag button:end-turn\nwait 3\nclick item Yes\n"
                    "wait-step 4 within 900\nexpect turn = 1\nclick tag command:game-menu\nwait-step 5\n"
                    "expect window game-menu\nclick item Finish\nwait 2\n");
    Finished const run = runProgram(folder, {"--seed=5", "--tutorial=first-steps", "--input-script=first.txt",
                                             "--script-output=pictures"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("input-script first: passed (18 steps, "), std::string::npos) << run.output;
    EXPECT_NE(run.log.find("info ] The tutorial 'first-steps' ended: finished\n"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Kept the place in the tutorial"), std::string::npos) << "a finished tutorial keeps none";
    EXPECT_EQ(run.log.find("error]"), std::string::npos) << run.log;
    // The step's text in bold where it names the button, and the End Turn
    // button outlined among the dimmed command buttons.
    expectPart(folder.path() / "pictures" / "end-turn.png", kLessonStepPanel, "client/program_first_steps_panel.png");
    expectPart(folder.path() / "pictures" / "first-outline.png", kCommandButtons,
               "client/program_first_steps_outline.png");
}

TEST(FrameProgram, AScriptClicksTypesAndTakesAPicture) {
    TempFolder folder;
    test::writeFile(folder.path() / "name.txt",
                    "# Names a game to host on the Multiplayer screen.\n"
                    "click item Multiplayer\n"
                    "click item \"Host a Game\"\n"
                    "click item \"Game name\"\n"
                    "key Ctrl+A\n"
                    "text Ada\n"
                    "log named\n"
                    "screenshot named\n");
    Finished const run = runProgram(folder, {"--input-script=name.txt", "--script-output=pictures"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("input-script name: passed (7 steps, "), std::string::npos) << run.output;
    EXPECT_NE(run.log.find("info ] script: named\n"), std::string::npos) << run.log;
    expectPart(folder.path() / "pictures" / "named.png", kGameName, "client/program_named.png");
}

// The example of docs/INPUT_SCRIPTS.md, the first script block there, as
// it is written.
TEST(FrameProgram, TheDocumentedExampleScriptPassesAsWritten) {
    std::string const document = readFile(fs::path(VASTREL_TEST_DATA).parent_path().parent_path() / "docs" /
                                          "INPUT_SCRIPTS.md");
    std::size_t const opens = document.find("\n```\n");
    ASSERT_NE(opens, std::string::npos) << document;
    std::size_t const closes = document.find("\n```\n", opens + 1);
    ASSERT_NE(closes, std::string::npos) << document;
    std::string const example = document.substr(opens + 5, closes + 1 - (opens + 5));
    ASSERT_TRUE(example.starts_with("# ")) << example;
    TempFolder folder;
    test::writeFile(folder.path() / "designs.txt", example);
    Finished const run = runProgram(folder, {"--input-script=designs.txt", "--script-output=pictures"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("input-script designs: passed (8 steps, "), std::string::npos) << run.output;
    EXPECT_NE(run.log.find("info ] script: the designs window opened\n"), std::string::npos) << run.log;
    EXPECT_TRUE(fs::exists(folder.path() / "pictures" / "designs.png"));
}

TEST(FrameProgram, AFailingScriptSaysSoWithItsPicture) {
    TempFolder folder;
    test::writeFile(folder.path() / "nowhere.txt", "click item Nowhere\n");
    Finished const run = runProgram(folder, {"--input-script=nowhere.txt", "--script-output=pictures"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("input-script nowhere: FAILED\nline 1: click item Nowhere: "), std::string::npos)
        << run.output;
    fs::path const picture = fs::path("pictures") / "nowhere-failure.png";
    EXPECT_NE(run.output.find("\n  picture: " + picture.string() + "\n"), std::string::npos) << run.output;
    EXPECT_NE(run.log.find("error] FAILED line 1: click item Nowhere: "), std::string::npos) << run.log;
    expectPart(folder.path() / picture, kIntroButtons, "client/program_front.png");
}

TEST(FrameProgram, WithoutATitleBarTheTopRowDragsAndAltEnterSwitchesToFullscreenAndBack) {
    test::FullscreenManager const manager;
    ASSERT_EQ(manager.error(), "");
    TempFolder folder;
    test::writeFile(folder.path() / "user" / "settings.toml", "[graphics]\nhide_title_bar = true\n");
    test::writeFile(folder.path() / "fullscreen.txt",
                    "# The regions come with the first frame drawn.\n"
                    "wait 1\n"
                    "expect hit 300,10 drag\n"
                    "expect hit 2,300 resize-left\n"
                    "expect hit 400,300 normal\n"
                    "key Alt+Enter\n"
                    "wait 10\n"
                    "screenshot full\n"
                    "expect hit 300,10 normal\n"
                    "key Alt+Enter\n"
                    "wait 10\n"
                    "screenshot windowed\n"
                    "expect hit 300,10 drag\n");
    Finished const run = runProgram(folder, {"--input-script=fullscreen.txt", "--script-output=pictures"});
    EXPECT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script fullscreen: passed (12 steps, "), std::string::npos) << run.output;
    std::optional<gfx::test::PngPicture> const full =
        gfx::test::readPng((folder.path() / "pictures" / "full.png").string());
    ASSERT_TRUE(full);
    EXPECT_EQ(full->width, 1920);
    EXPECT_EQ(full->height, 1080);
    std::optional<gfx::test::PngPicture> const windowed =
        gfx::test::readPng((folder.path() / "pictures" / "windowed.png").string());
    ASSERT_TRUE(windowed);
    EXPECT_EQ(windowed->width, 800);
    EXPECT_EQ(windowed->height, 600);
    // Leaving fullscreen takes the title bar off again.
    EXPECT_NE(run.log.find("The window has no title bar: the game's top row moves it, its edges resize it (video "
                           "driver x11)"),
              std::string::npos)
        << run.log;
}

TEST(FrameProgram, AScreenshotThatCannotBeWrittenFailsTheRun) {
    TempFolder folder;
    Finished const run = runProgram(folder, {"--screenshot=no-such-folder/front.png"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.log.find("error] Could not write no-such-folder/front.png\n"), std::string::npos) << run.log;
}

// The level of a tone of `hertz` in one channel of float stereo frames
// [from, from + count): the amplitude of a sine, by the Goertzel filter.
double toneAmplitude(std::vector<float> const& frames, std::size_t from, std::size_t count, int channel,
                     double hertz, double rate) {
    double const w = 2.0 * 3.14159265358979323846 * hertz / rate;
    double const coefficient = 2.0 * std::cos(w);
    double s1 = 0.0;
    double s2 = 0.0;
    for (std::size_t i = from; i < from + count; ++i) {
        double const s0 = frames[i * 2 + static_cast<std::size_t>(channel)] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    double const power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(count);
}

TEST(FrameProgram, TheSoundOfAScriptRunReachesTheDevice) {
    // What SDL's disk driver writes: the device's format, which the hints
    // make float stereo at 48,000 Hz, in real time as the frames run at 60
    // a second.
    constexpr double kRate = 48000;
    constexpr std::size_t kWindow = 2400;  // 50 ms
    TempFolder folder;
    test::writeFile(folder.path() / "user" / "settings.toml", "[graphics]\nvsync = false\nframe_limit = 60\n");
    test::writeFile(folder.path() / "audio.txt",
                    "# The front screens' music plays while the intro shows.\n"
                    "wait 60\n");
    fs::path const output = folder.path() / "device.raw";
    RunSetup setup;
    setup.audio = true;
    setup.environment = {{"SDL_AUDIO_DRIVER", "disk"},
                         {"SDL_AUDIO_DISK_OUTPUT_FILE", output.string()},
                         {"SDL_AUDIO_FREQUENCY", "48000"},
                         {"SDL_AUDIO_FORMAT", "F32"},
                         {"SDL_AUDIO_CHANNELS", "2"}};
    Finished const run = runProgram(folder, {"--input-script=audio.txt", "--script-output=pictures"}, setup);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.log.find(" through disk: 48000 Hz, 2 channels, SDL_AUDIO_F32LE, "), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("info ] Music: playing Music/Intro.ogg (OGG Vorbis, 44100 Hz, 2 channels, 1 s, looped)"),
              std::string::npos)
        << run.log;

    std::string const bytes = readFile(output);
    std::vector<float> frames(bytes.size() / sizeof(float));
    std::memcpy(frames.data(), bytes.data(), frames.size() * sizeof(float));
    std::size_t const count = frames.size() / 2;
    ASSERT_GT(count, kWindow * 10) << "the device was given " << count << " frames";

    // The intro is 440 Hz on the left and 660 Hz on the right.
    std::optional<std::size_t> left;
    std::optional<std::size_t> right;
    for (std::size_t from = 0; from + kWindow <= count; from += kWindow) {
        if (!left && toneAmplitude(frames, from, kWindow, 0, 440, kRate) > 0.2) left = from;
        if (!right && toneAmplitude(frames, from, kWindow, 1, 660, kRate) > 0.05) right = from;
    }
    ASSERT_TRUE(left) << "no intro on the left in " << count << " frames";
    ASSERT_TRUE(right) << "no intro on the right in " << count << " frames";
}

}  // namespace
}  // namespace vastrel::client
