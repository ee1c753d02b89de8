// The built-in lessons played in the built vastrel program on the virtual
// screen with the sample data set, each by its input script under
// tests/lessons: every tutorial through all of its steps to its end, each
// training game at its start with its objectives still to do; a tutorial
// left part way resumes at its step, and one whose file changed meanwhile
// starts again from its first step. Each training game is also played to
// lost by ending turns, and the research sprint to won.
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using testing::Finished;
using testing::runProgram;
using testing::TempFolder;

fs::path const kScripts = fs::path(VASTREL_TEST_DATA) / ".." / "lessons";
fs::path const kBuiltIn = fs::path(VASTREL_TEST_DATA) / ".." / ".." / "assets" / "learn";

std::string scriptOption(std::string const& name) { return "--input-script=" + (kScripts / (name + ".txt")).string(); }

bool has(std::string const& text, std::string const& part) { return text.find(part) != std::string::npos; }

TEST(BuiltInLessonsProgram, EachTutorialIsPlayedToItsEnd) {
    for (char const* id : {"exploring-and-colonizing", "research-and-construction", "designing-ships",
                           "fleets-and-movement"}) {
        SCOPED_TRACE(id);
        TempFolder folder;
        Finished const run = runProgram(
            folder, {std::string("--tutorial=") + id, scriptOption(id), "--script-output=pictures"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(has(run.output, std::string("input-script ") + id + ": passed (")) << run.output;
        // The lesson's result as the probe tells it: done.
        EXPECT_TRUE(has(run.log, std::string("info ] The tutorial '") + id + "' ended: finished\n")) << run.log;
        EXPECT_FALSE(has(run.log, "Kept the place in the tutorial")) << "a finished tutorial keeps none";
        EXPECT_FALSE(has(run.log, "error]")) << run.log;
    }
}

TEST(BuiltInLessonsProgram, EachTrainingGameStartsWithEveryObjectiveToDo) {
    for (char const* id : {"land-rush", "research-sprint", "fortress", "conquest", "diplomat"}) {
        SCOPED_TRACE(id);
        TempFolder folder;
        std::string const script = std::string("training-") + id;
        Finished const run = runProgram(folder, {std::string("--training=") + id, scriptOption(script)});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(has(run.output, "input-script " + script + ": passed (")) << run.output;
        EXPECT_TRUE(has(run.log, std::string("info ] Started the training '") + id + "'\n")) << run.log;
        EXPECT_FALSE(has(run.log, "ended:")) << run.log;
        EXPECT_FALSE(has(run.log, "error]")) << run.log;
    }
}

// The lines that end a turn as a player does who gives no orders: End
// Turn and Yes; every battle that stops the turn begun, fought
// strategically and closed (at most three a turn); then, at the new turn,
// the Log closed if the turn's news opened it.
std::string endTurnLines(int turn) {
    std::string lines = "click tag button:end-turn\nwait 3\nclick item Yes\n";
    for (int battle = 0; battle < 3; ++battle) {
        lines += "wait-idle within 900\nclick item Begin if shown\nwait-idle within 900\n"
                 "click item Strategic if shown\nclose-window strategic-combat within 1800\n";
    }
    return lines + "wait-turn " + std::to_string(turn) + " within 900\nwait-idle within 900\nclose-window log\n";
}

// Training games played by ending turns alone: when an objective's year
// passes undone the game is lost, the panel says so and offers Learn, and
// Learn does not count it won. The neighbours' fleets come to the fortress
// and the diplomat's home, and the conquest's neighbour is met in time, so
// that its second objective is the one missed.
TEST(BuiltInLessonsProgram, ATrainingGameIsLostWhenAnObjectivesYearPasses) {
    struct Case {
        char const* id;
        int turns;  // the turn after the objective's
    };
    for (Case const& c : {Case{"research-sprint", 6}, Case{"land-rush", 21}, Case{"fortress", 26},
                          Case{"diplomat", 41}, Case{"conquest", 71}}) {
        SCOPED_TRACE(c.id);
        TempFolder folder;
        std::string script = "wait 3\n";
        for (int turn = 1; turn <= c.turns; ++turn) script += endTurnLines(turn);
        script += "wait 5\nexpect { not = { window = \"log\" } }\nclick tag lesson:leave\nwait 5\nexpect screen front\n";
        test::writeFile(folder.path() / "lose.txt", script);
        Finished const run = runProgram(folder, {std::string("--training=") + c.id, "--input-script=lose.txt"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(has(run.output, "input-script lose: passed (")) << run.output;
        EXPECT_TRUE(has(run.log, std::string("info ] The training '") + c.id + "' ended: lost\n")) << run.log;
        std::ifstream settings(folder.path() / "user" / "classic_settings.toml", std::ios::binary);
        std::stringstream kept;
        kept << settings.rdbuf();
        EXPECT_FALSE(has(kept.str(), std::string("training:") + c.id)) << "a lost training game is not counted won";
    }
}

// The research sprint won by a player's own clicks: nine research areas
// queued in the Research window at the start, every one that came to its
// next level queued again after the first turn, and turns ended until the
// twelfth level is in, at the fourth turn. The panel tells it won, and
// Learn's training list then counts it ("1 of 5 won") and says Won beside
// it.
TEST(BuiltInLessonsProgram, TheResearchSprintIsWonByQueueingResearch) {
    std::string queue = "click tag command:research\nwait 5\n";
    for (char const* area : {"Hull Architecture", "Propulsion Studies", "Cargo Logistics", "Orbital Yards",
                             "Hull Plating", "Covert Studies", "Ground Warfare", "Colony Engineering",
                             "Alien Ecology"}) {
        queue += std::string("click item \"") + area + "\"\nwait 2\n";
    }
    queue += "click tag research:close\nwait 3\n";
    std::string script = "wait 3\n" + queue + "expect { research_queued = 9 }\n" + endTurnLines(1) + queue;
    for (int turn = 2; turn <= 4; ++turn) script += endTurnLines(turn);
    script += "wait 5\nexpect techs_researched = 12\nclick tag lesson:leave\nwait 5\nexpect screen front\n"
              "screenshot learn\n";
    TempFolder folder;
    test::writeFile(folder.path() / "win.txt", script);
    Finished const run = runProgram(
        folder, {"--training=research-sprint", "--input-script=win.txt", "--script-output=pictures"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(has(run.output, "input-script win: passed (")) << run.output;
    EXPECT_TRUE(has(run.log, "info ] The training 'research-sprint' ended: won\n")) << run.log;
    EXPECT_TRUE(has(test::readFile(folder.path() / "user" / "classic_settings.toml"), "training:research-sprint"))
        << "a training game won is counted";
    gfx::test::expectStoredPng(folder.path() / "pictures" / "learn.png", "client/program_research_sprint_won.png");
}

// The built-in learning files copied to a folder, the tutorial's third
// step given one more key.
void writeChangedCopy(fs::path const& folder) {
    fs::copy(kBuiltIn, folder, fs::copy_options::recursive);
    fs::path const file = folder / "tutorials" / "02-exploring-and-colonizing.toml";
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string changed = text.str();
    std::string const keys = "keys = \"F12\"";
    std::size_t const at = changed.find(keys);
    ASSERT_NE(at, std::string::npos);
    changed.replace(at, keys.size(), "keys = [\"F12\", \"Ctrl+L\"]");
    test::writeFile(file, changed);
}

TEST(BuiltInLessonsProgram, ATutorialLeftPartWayResumesThereUnlessItChanged) {
    TempFolder folder;
    test::writeFile(folder.path() / "left.txt",
                    "wait 3\nclick tag cycle:ship offset 16,5\nwait-step 2\nclick tag order:explore\nwait-step 3\n");
    Finished const left =
        runProgram(folder, {"--tutorial=exploring-and-colonizing", "--input-script=left.txt"});
    EXPECT_EQ(left.exitCode, 0) << left.output;
    EXPECT_TRUE(has(left.log, "info ] Kept the place in the tutorial 'exploring-and-colonizing' at step 3\n"))
        << left.log;

    test::writeFile(folder.path() / "resumed.txt", "wait 3\nwait-step 3\nexpect { not = { turn = 1 } }\n");
    Finished const resumed =
        runProgram(folder, {"--tutorial=exploring-and-colonizing", "--input-script=resumed.txt"});
    EXPECT_EQ(resumed.exitCode, 0) << resumed.output;
    EXPECT_TRUE(has(resumed.log, "info ] Resumed the tutorial 'exploring-and-colonizing' at step 3\n"))
        << resumed.log;

    fs::path const changed = folder.path() / "changed";
    writeChangedCopy(changed);
    test::writeFile(folder.path() / "again.txt", "wait 3\nwait-step 1\n");
    Finished const again = runProgram(folder, {"--learn-dir=" + changed.string(),
                                               "--tutorial=exploring-and-colonizing", "--input-script=again.txt"});
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_TRUE(has(again.log, "The tutorial 'exploring-and-colonizing' cannot resume at step 3: "
                               "The lesson has changed since you left it"))
        << again.log;
    EXPECT_TRUE(has(again.log, "info ] Started the tutorial 'exploring-and-colonizing'\n")) << again.log;
    EXPECT_FALSE(has(again.log, "Resumed the tutorial")) << again.log;
}

}  // namespace
}  // namespace vastrel::client
