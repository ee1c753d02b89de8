// The built vastrel program's screenshots and input scripts on the virtual
// screen, through the stand-in mode and the OpenGL device: a screenshot run
// writes its tenth frame, a script clicks and types and takes a picture, a
// failing script says so with its picture, a script checks what presses do
// to a window without a title bar and switches it to fullscreen and back,
// and a picture that cannot be written fails the run. The pictures are held against small stored ones
// (the part of the stand-in's window with its field and button: the line
// above names the machine's driver).
#include "fullscreen_manager.h"
#include "gfx/stored_picture.h"
#include "program_runs.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using vastrel::client::testing::Finished;
using vastrel::client::testing::runProgram;
using test::TempFolder;

// The stand-in's field, button and greeting, cut from an 800x600 picture.
void expectStandInPicture(fs::path const& picture, std::string const& stored) {
    std::optional<gfx::test::PngPicture> const whole = gfx::test::readPng(picture.string());
    ASSERT_TRUE(whole) << picture;
    ASSERT_EQ(whole->width, 800);
    ASSERT_EQ(whole->height, 600);
    constexpr int kLeft = 44;
    constexpr int kTop = 112;
    gfx::Capture part{260, 88, {}};
    for (int y = kTop; y < kTop + part.height; ++y) {
        auto const row = whole->pixels.begin() + (static_cast<std::ptrdiff_t>(y) * whole->width + kLeft) * 4;
        part.pixels.insert(part.pixels.end(), row, row + part.width * 4);
    }
    gfx::test::expectStoredPicture(part, picture.stem().string() + "-part.png", stored);
}

TEST(FrameProgram, AScreenshotRunWritesItsTenthFrameAndEnds) {
    TempFolder folder;
    Finished const run = runProgram(folder, {"--screenshot=front.png"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.log.find("info ] Saved screenshot front.png (800x600)\n"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("error]"), std::string::npos) << run.log;
    expectStandInPicture(folder.path() / "front.png", "client/stand_in_front.png");
}

TEST(FrameProgram, AScriptClicksTypesAndTakesAPicture) {
    TempFolder folder;
    test::writeFile(folder.path() / "greet.txt",
                    "# Types a name into the stand-in's field and greets it.\n"
                    "click item Name\n"
                    "text Ada\n"
                    "click item Greet\n"
                    "log greeted\n"
                    "screenshot greeted\n");
    Finished const run = runProgram(folder, {"--input-script=greet.txt", "--script-output=pictures"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("input-script greet: passed (5 steps, "), std::string::npos) << run.output;
    EXPECT_NE(run.log.find("info ] script: greeted\n"), std::string::npos) << run.log;
    expectStandInPicture(folder.path() / "pictures" / "greeted.png", "client/stand_in_greeted.png");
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
    expectStandInPicture(folder.path() / picture, "client/stand_in_front.png");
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

}  // namespace
}  // namespace vastrel::client
