// The built-in lessons played in the built vastrel program on the virtual
// screen with the sample data set, each by its input script under
// tests/lessons: every tutorial through all of its steps to its end, each
// training game at its start with its objectives still to do; a tutorial
// left part way resumes at its step, and one whose file changed meanwhile
// starts again from its first step. Each training game is also played to
// lost by ending turns, and the research sprint, the land rush, the
// fortress and the diplomat to won; the panel's briefing, hint, objectives
// and notice are held against stored pictures cut from the screen's bottom
// left corner. The conquest won has a file of its own
// (training_conquest_program_test.cpp).
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"
#include "client/program/lesson_program_runs.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using testing::expectPanel;
using testing::expectPlayedToWon;
using testing::Finished;
using testing::playTraining;
using testing::playTurnLines;
using testing::runProgram;
using testing::TempFolder;

fs::path const kScripts = fs::path(VASTREL_TEST_DATA) / ".." / "lessons";
fs::path const kBuiltIn = fs::path(VASTREL_TEST_DATA) / ".." / ".." / "assets" / "learn";

std::string scriptOption(std::string const& name) { return "--input-script=" + (kScripts / (name + ".txt")).string(); }

bool has(std::string const& text, std::string const& part) { return text.find(part) != std::string::npos; }

// A lesson's id as a part of a stored picture's name.
std::string pictureName(std::string id) {
    std::replace(id.begin(), id.end(), '-', '_');
    return id;
}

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
// that its second objective is the one missed. The panel shows the
// briefing at the start; with its two pages read, the first hint at the
// turn it falls due, and the notice at the end.
TEST(BuiltInLessonsProgram, ATrainingGameIsLostWhenAnObjectivesYearPasses) {
    struct Case {
        char const* id;
        int hintTurn;  // the turn the first hint falls due
        int turns;     // the turn after the objective's
    };
    for (Case const& c : {Case{"research-sprint", 2, 6}, Case{"land-rush", 2, 21}, Case{"fortress", 5, 26},
                          Case{"diplomat", 10, 41}, Case{"conquest", 10, 71}}) {
        SCOPED_TRACE(c.id);
        TempFolder folder;
        std::string script = "wait 3\nscreenshot briefing\nclick tag lesson:next\nwait 2\nclick tag lesson:next\nwait 2\n";
        for (int turn = 1; turn <= c.turns; ++turn) {
            script += endTurnLines(turn);
            if (turn == c.hintTurn) script += "wait 3\nscreenshot hint\n";
        }
        script += "wait 5\nexpect { not = { window = \"log\" } }\nscreenshot lost\nclick tag lesson:leave\nwait 5\n"
                  "expect screen front\n";
        Finished const run = playTraining(folder, c.id, "lose", script);
        EXPECT_TRUE(has(run.log, std::string("info ] The training '") + c.id + "' ended: lost\n")) << run.log;
        std::string const kept = test::readFile(folder.path() / "user" / "classic_settings.toml");
        EXPECT_FALSE(has(kept, std::string("training:") + c.id)) << "a lost training game is not counted won";
        for (char const* picture : {"briefing", "hint", "lost"}) {
            expectPanel(folder.path() / "pictures" / (std::string(picture) + ".png"),
                        "client/program_training_" + pictureName(c.id) + "_" + picture + ".png");
        }
    }
}

// The research sprint won by a player's own clicks: nine research areas
// queued in the Research window at the start, every one that came to its
// next level queued again after the first turn, and turns ended until the
// twelfth level is in, at the fourth turn. The panel shows the briefing's
// two pages, then the objectives with the first met; it tells the game won,
// and Learn's training list then counts it ("1 of 5 won") and says Won
// beside it.
TEST(BuiltInLessonsProgram, TheResearchSprintIsWonByQueueingResearch) {
    std::string queue = "click tag command:research\nwait 5\n";
    for (char const* area : {"Hull Architecture", "Propulsion Studies", "Cargo Logistics", "Orbital Yards",
                             "Hull Plating", "Covert Studies", "Ground Warfare", "Colony Engineering",
                             "Alien Ecology"}) {
        queue += std::string("click item \"") + area + "\"\nwait 2\n";
    }
    queue += "click tag research:close\nwait 3\n";
    std::string script = "wait 3\nscreenshot briefing\nclick tag lesson:next\nwait 2\nscreenshot briefing_2\n"
                         "click tag lesson:next\nwait 2\n" +
                         queue + "expect { research_queued = 9 }\nwait 2\nscreenshot objectives\n" + endTurnLines(1) +
                         queue;
    for (int turn = 2; turn <= 4; ++turn) script += endTurnLines(turn);
    script += "wait 5\nexpect techs_researched = 12\nscreenshot won\nclick tag lesson:leave\nwait 5\n"
              "expect screen front\nscreenshot learn\n";
    TempFolder folder;
    expectPlayedToWon(folder, "research-sprint", script);
    for (char const* picture : {"briefing", "briefing_2", "objectives", "won"}) {
        expectPanel(folder.path() / "pictures" / (std::string(picture) + ".png"),
                    std::string("client/program_training_research_sprint_") + picture + ".png");
    }
    gfx::test::expectStoredPng(folder.path() / "pictures" / "learn.png", "client/program_research_sprint_won.png");
}

// A colony ship sent from the Planets window to the first of `planets` its
// picker offers; when it offers none of them, or no colony ship is idle,
// the picker is cancelled and nothing is sent.
std::string sendColonyShipLines(std::vector<std::string> const& planets) {
    std::string lines = "click tag command:planets\nwait 5\nclick tag planets:send-colony-ship\nwait 3\n";
    for (std::string const& planet : planets) {
        lines += "click item \"" + planet + "\" if shown\nclick item Colonize if shown\nwait 2\n";
    }
    return lines + "click item Cancel if shown\nwait 3\nclose-window planets\nwait 3\n";
}

// The land rush won by a player's own clicks: the two colony ships sent to
// the home system's rock planets, three warships and four colony ships
// queued at the homeworld; every turn each ship that can still move sent
// exploring, and from the fourth turn two colony ships a turn sent to the
// rock planets found, each preferring another (the neighbours settle some
// of them first), until the fifth colony is founded at turn 16. Learn then
// says Won beside it.
TEST(BuiltInLessonsProgram, TheLandRushIsWonBySettlingAndExploring) {
    std::string script = "wait 3\nclick tag lesson:next\nwait 2\nclick tag lesson:next\nwait 2\n";
    script += sendColonyShipLines({"Wexley I   (Rock - Small, Wexley)"});
    script += sendColonyShipLines({"Wexley II   (Rock - Medium, Wexley)"});
    script += "click tag command:queues\nwait 5\nclick item \"Wexley V\"\nwait 5\n";
    for (char const* design : {"Iron Fang", "Iron Fang", "Iron Fang", "Spear of Vale", "Spear of Vale",
                               "Spear of Vale", "Spear of Vale"}) {
        script += std::string("click item \"") + design + "\"\nwait 2\n";
    }
    script += "click tag set-queue:close\nwait 2\nclick tag queues:close\nwait 2\n";
    std::vector<std::string> const found{"Isley I   (Rock - Small, Isley)", "Sable I   (Rock - Small, Sable)",
                                         "Yarrow I   (Rock - Small, Yarrow)",
                                         "Asharova I   (Rock - Large, Asharova)"};
    std::size_t sent = 0;
    for (int turn = 1; turn <= 16; ++turn) {
        script += playTurnLines(turn);
        if (turn == 16) break;
        for (int ship = 0; turn >= 4 && ship < 2; ++ship, ++sent) {
            std::vector<std::string> preferred;
            for (std::size_t i = 0; i < found.size(); ++i) preferred.push_back(found[(sent + i) % found.size()]);
            script += sendColonyShipLines(preferred);
        }
        for (int ship = 0; ship < 3; ++ship) {
            script += "click tag cycle:ship offset 16,5\nwait 3\nclick tag order:explore\nwait 3\n";
        }
        // Nothing stays picked for the next turn's clicks.
        script += "click at 400,250\nwait 2\n";
    }
    script += "wait 5\nexpect { colonies = 5, systems_explored = 4 }\nscreenshot won\nclick tag lesson:leave\n"
              "wait 5\nexpect screen front\nscreenshot learn\n";
    TempFolder folder;
    expectPlayedToWon(folder, "land-rush", script);
    expectPanel(folder.path() / "pictures" / "won.png", "client/program_training_land_rush_won.png");
    gfx::test::expectStoredPng(folder.path() / "pictures" / "learn.png", "client/program_training_land_rush_learn.png");
}

// The fortress won by a player's own clicks: its briefing read, two
// defence bases and six warships queued at the homeworld at the start, and
// turns ended, each battle fought, until the homeworld has held to 2406.0
// (the objectives met stay met when the attackers destroy warships later).
// The panel tells it won with the report of its thirtieth turn, and Learn
// says Won beside it.
TEST(BuiltInLessonsProgram, TheFortressIsWonByBuildingBasesAndWarships) {
    std::string script = "wait 3\nclick tag lesson:next\nwait 2\nclick tag lesson:next\nwait 2\n"
                         "click tag command:queues\nwait 5\nclick item \"Ashgrove V\"\nwait 5\n";
    for (int base = 0; base < 2; ++base) script += "click item \"Red Horn\"\nwait 2\n";
    for (int ship = 0; ship < 6; ++ship) script += "click item \"Iron Fang\"\nwait 2\n";
    script += "expect { construction_queued = 8 }\nclick tag set-queue:close\nwait 2\nclick tag queues:close\nwait 2\n";
    for (int turn = 1; turn <= 60; ++turn) {
        script += playTurnLines(turn);
        // One a turn: all of them by the eighth; the battles to come may cost some.
        if (turn == 8) script += "expect { bases = 2, ships = 6 }\n";
    }
    script += "wait 5\nscreenshot won\nclick tag lesson:leave\nwait 5\nexpect screen front\nscreenshot learn\n";
    TempFolder folder;
    expectPlayedToWon(folder, "fortress", script);
    expectPanel(folder.path() / "pictures" / "won.png", "client/program_training_fortress_won.png");
    gfx::test::expectStoredPng(folder.path() / "pictures" / "learn.png", "client/program_training_fortress_learn.png");
}

// The built-in learning files copied to a folder, the tutorial's third
// step given one more key.
void writeChangedCopy(fs::path const& folder) {
    fs::copy(kBuiltIn, folder, fs::copy_options::recursive);
    fs::path const file = folder / "tutorials" / "02-exploring-and-colonizing.toml";
    std::string changed = test::readFile(file);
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

// A treaty proposed in the Empires window to each empire met, as a player
// writes one: the portrait, a message of the type Propose Treaty with the
// treaty it offers (the next better than the one they hold), Send. An empire
// written to this turn, or not yet met, opens no Communicate window, and its
// lines then do nothing.
std::string proposeTreatyLines() {
    std::string lines = "click tag command:empires\nwait 5\n";
    for (int portrait = 1; portrait <= 2; ++portrait) {
        lines += "click item \"##portrait\" #" + std::to_string(portrait) +
                 " if shown\nwait 5\nclick tag communicate:message-type if shown\nwait 3\n"
                 "click tag communicate:message-type:propose-treaty if shown\nwait 3\n"
                 "click tag communicate:send if shown\nwait 5\nclose-window communicate\nwait 3\n";
    }
    return lines + "close-window empires\nwait 3\n";
}

// The diplomat won by a player's own clicks: three warships queued at the
// homeworld at the start and every one that can still move sent exploring
// each turn (in a turn-based game a ship moves at once, and what it meets
// there, warp point turbulence for one, brings up its box); from the tenth
// turn, every second turn, a treaty proposed to each empire met, until both
// neighbours hold one with the player at the twenty-fourth. The panel shows
// the hint on proposing, tells the game won, and Learn says Won beside it.
TEST(BuiltInLessonsProgram, TheDiplomatIsWonByExploringAndProposingTreaties) {
    std::string const answerBoxes = "wait-idle within 900\nclick item OK if shown\nwait 3\n";
    std::string script = "wait 3\nclick tag lesson:next\nwait 2\nclick tag lesson:next\nwait 2\n"
                         "click tag command:queues\nwait 5\nclick item \"Wexley V\"\nwait 5\n";
    for (int ship = 0; ship < 3; ++ship) script += "click item \"Iron Fang\"\nwait 2\n";
    script += "expect { construction_queued = 3 }\nclick tag set-queue:close\nwait 2\nclick tag queues:close\nwait 2\n";
    for (int turn = 1; turn <= 24; ++turn) {
        for (int ship = 0; ship < 3; ++ship) {
            script += "click tag cycle:ship offset 16,5\nwait 3\nclick tag order:explore if shown\nwait 3\n";
        }
        script += "click at 400,250\nwait 2\n" + answerBoxes + answerBoxes;
        if (turn == 10) script += "expect empires_met = 1\nwait 3\nscreenshot hint\n";
        if (turn >= 10 && turn % 2 == 0) script += proposeTreatyLines();
        script += playTurnLines(turn);
    }
    script += "wait 5\nexpect { empires_met = 2, treaties = 2 }\nscreenshot won\nclick tag lesson:leave\nwait 5\n"
              "expect screen front\nscreenshot learn\n";
    TempFolder folder;
    expectPlayedToWon(folder, "diplomat", script);
    expectPanel(folder.path() / "pictures" / "hint.png", "client/program_training_diplomat_treaty_hint.png");
    expectPanel(folder.path() / "pictures" / "won.png", "client/program_training_diplomat_won.png");
    gfx::test::expectStoredPng(folder.path() / "pictures" / "learn.png", "client/program_training_diplomat_learn.png");
}

}  // namespace
}  // namespace vastrel::client
