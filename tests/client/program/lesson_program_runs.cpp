/*
 * Plays training games in the built program from generated input scripts and checks how they
 * ended. Two functions only build script text, one for a turn and one for a design, which a caller
 * can join into the script it hands to a run. A run writes that script into the caller's folder,
 * starts the program there and checks the exit code and output; the won check builds on it and
 * reads the log and the settings left behind.
 */
#include "client/program/lesson_program_runs.h"

#include "client/gfx/stored_picture.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

namespace vastrel::client::testing {
namespace {

namespace fs = std::filesystem;

bool has(std::string const& text, std::string const& part) { return text.find(part) != std::string::npos; }

}  // namespace

// Compares the bottom left 250x320 pixels, rows 280 to 599. The size is asserted first because the
// cut relies on it; a failed assertion leaves only this function, so the caller goes on.
void expectPanel(fs::path const& picture, std::string const& stored) {
    constexpr int kLeft = 0;
    constexpr int kTop = 280;
    std::optional<gfx::test::PngPicture> const whole = gfx::test::readPng(picture.string());
    ASSERT_TRUE(whole) << picture;
    ASSERT_EQ(whole->width, 800);
    ASSERT_EQ(whole->height, 600);
    gfx::Capture part{250, whole->height - kTop, {}};
    for (int y = kTop; y < whole->height; ++y) {
        // Four bytes a pixel: row 280 starts at byte 280 * 800 * 4 = 896,000.
        auto const row = whole->pixels.begin() + (static_cast<std::ptrdiff_t>(y) * whole->width + kLeft) * 4;
        part.pixels.insert(part.pixels.end(), row, row + part.width * 4);
    }
    gfx::test::expectStoredPicture(part, fs::path(stored).filename().string(), stored);
}

// The name, given without its ending, serves as script file, argument and the name in the expected
// pass line. Failed checks do not stop it, so the caller still gets the run and its log.
Finished playTraining(TempFolder const& folder, std::string const& id, std::string const& name,
                      std::string const& script, RunSetup const& setup) {
    test::writeFile(folder.path() / (name + ".txt"), script);
    Finished run = runProgram(
        folder, {"--training=" + id, "--input-script=" + name + ".txt", "--script-output=pictures"}, setup);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(has(run.output, "input-script " + name + ": passed (")) << run.output;
    return run;
}

void expectPlayedToWon(TempFolder const& folder, std::string const& id, std::string const& script,
                       RunSetup const& setup) {
    Finished const run = playTraining(folder, id, "win", script, setup);
    EXPECT_TRUE(has(run.log, "info ] The training '" + id + "' ended: won\n")) << run.log;
    EXPECT_TRUE(has(test::readFile(folder.path() / "user" / "classic_settings.toml"), "training:" + id))
        << "a training game won is counted";
}

// The turn is the number waited for once End Turn is confirmed, so 1 for a game's first turn.
std::string playTurnLines(int turn) {
    std::string lines = "click tag button:end-turn\nwait 3\nclick item Yes\n";
    // The text is fixed before the run, so it makes three rounds whether or not a battle comes up.
    for (int battle = 0; battle < 3; ++battle) {
        lines += "wait-idle within 900\nclick item OK if shown\nwait-idle within 900\nclick item Begin if shown\n"
                 "wait-idle within 900\nclick item Strategic if shown\nclose-window strategic-combat within 1800\n";
    }
    lines += "wait-turn " + std::to_string(turn) + " within 900\n";
    for (int box = 0; box < 3; ++box) {
        lines += "wait-idle within 900\nclick item OK if shown\nwait 3\nclose-window log\nwait 2\n";
    }
    return lines;
}

// Vehicle and type complete tags, while hull and components are clicked as items.
std::string designLines(std::string const& vehicle, std::string const& hull, std::string const& type,
                        std::vector<std::string> const& components, std::string const& name) {
    std::string lines = "click tag designs:create\nwait 3\nclick tag designs:create:" + vehicle + "\nwait 5\n" +
                        "click item \"##hull\"\nwait 3\nclick item \"" + hull + "\"\nwait 3\n" +
                        "click item \"##type\"\nwait 3\nwheel tag create-design:type:attack-ship by -20\nwait 3\n" +
                        "click tag create-design:type:" + type + "\nwait 2\nclick item OK\nwait 3\n";
    // Components are clicked in the order given, a repeated one again; an empty list adds no
    // clicks.
    for (std::string const& component : components) lines += "click item \"component:" + component + "\"\nwait 2\n";
    return lines + "click tag create-design:name\nwait 2\ntext \"" + name + "\"\nwait 2\n" +
           "click tag create-design:save\nwait 5\n";
}

}  // namespace vastrel::client::testing
