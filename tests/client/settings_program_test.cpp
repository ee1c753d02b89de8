// The settings pages in the built vastrel program on the virtual screen: an
// input script opens them from the stand-in's window, takes a picture of
// each page, gives the designs Ctrl+K and waits for the note that the scrap
// facilities lost it; settings.toml then holds the change. The pictures are
// held against stored ones, with the line that names the machine's driver
// painted over.
#include "gfx/stored_picture.h"
#include "program_runs.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using vastrel::client::testing::Finished;
using vastrel::client::testing::runProgram;
using test::TempFolder;

// The rows of the Graphics page's "In use:" line in an 800x600 picture of
// the page scrolled to its end.
constexpr int kDriverLineTop = 553;
constexpr int kDriverLineBottom = 573;

void expectPage(fs::path const& picture, std::string const& stored, bool hideDriver) {
    std::optional<gfx::test::PngPicture> const whole = gfx::test::readPng(picture.string());
    ASSERT_TRUE(whole) << picture;
    ASSERT_EQ(whole->width, 800);
    ASSERT_EQ(whole->height, 600);
    gfx::Capture capture{whole->width, whole->height, whole->pixels};
    if (hideDriver) {
        for (int y = kDriverLineTop; y < kDriverLineBottom; ++y) {
            auto const row = capture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * capture.width * 4;
            for (int x = 0; x < capture.width; ++x) {
                auto const pixel = row + x * 4;
                std::fill(pixel, pixel + 3, std::uint8_t{0});
                pixel[3] = 255;
            }
        }
    }
    gfx::test::expectStoredPicture(capture, picture.stem().string() + "-compared.png", stored);
}

TEST(SettingsProgram, AScriptRebindsAKeyOnTheControlsPage) {
    TempFolder folder;
    test::writeFile(folder.path() / "keys.txt",
                    "# Opens the settings, looks at both pages and gives the designs Ctrl+K.\n"
                    "click item Settings\n"
                    "wait 2\n"
                    "screenshot graphics\n"
                    "wheel item Renderer by -20\n"
                    "wait 2\n"
                    "screenshot graphics-end\n"
                    "click item Controls\n"
                    "# The Graphics page was scrolled: the Controls page settles in a frame.\n"
                    "wait 2\n"
                    "click item F3\n"
                    "key Ctrl+K\n"
                    "click item \"Ctrl+K was also used by \\\"Scrap facilities\\\"; that binding was removed.\"\n"
                    "screenshot controls\n");
    Finished const run = runProgram(folder, {"--input-script=keys.txt", "--script-output=pictures"});
    EXPECT_EQ(run.exitCode, 0) << run.output << run.log;
    EXPECT_NE(run.output.find("input-script keys: passed (12 steps, "), std::string::npos) << run.output;
    std::string const saved = test::readFile(folder.path() / "user" / "settings.toml");
    EXPECT_NE(saved.find("designs = [ 'Ctrl+K', '(none)' ]"), std::string::npos) << saved;
    EXPECT_NE(saved.find("scrap_facilities = [ '(none)', '(none)' ]"), std::string::npos) << saved;
    expectPage(folder.path() / "pictures" / "graphics.png", "client/settings_graphics.png", false);
    expectPage(folder.path() / "pictures" / "graphics-end.png", "client/settings_graphics_end.png", true);
    expectPage(folder.path() / "pictures" / "controls.png", "client/settings_controls.png", false);
}

}  // namespace
}  // namespace vastrel::client
