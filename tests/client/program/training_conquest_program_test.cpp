// The conquest training game played in the built vastrel program on the
// virtual screen with the sample data set, through a player's clicks and
// keys: its warships find the way to the neighbour, its first assault is
// designed, built, loaded and sent through the windows, and the whole game
// is won by capturing three of the neighbour's colonies.
#include "client/gfx/stored_picture.h"
#include "client/program/lesson_program_runs.h"
#include "client/program_runs.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client {
namespace {

using testing::designLines;
using testing::expectPanel;
using testing::expectPlayedToWon;
using testing::Finished;
using testing::playTraining;
using testing::playTurnLines;
using testing::RunSetup;
using testing::TempFolder;

bool has(std::string const& text, std::string const& part) { return text.find(part) != std::string::npos; }

// The conquest's first fifteen turns: the briefing read, the three warships
// sent exploring every turn.
std::string conquestExplorationLines() {
    std::string lines = "wait 3\nclick tag lesson:next\nwait 2\nclick tag lesson:next\nwait 2\n";
    for (int turn = 1; turn <= 15; ++turn) {
        for (int ship = 0; ship < 3; ++ship) {
            lines += "click tag cycle:ship offset 16,5\nwait 3\nclick tag order:explore if shown\nwait 3\n";
        }
        lines += "click at 400,250\nwait 2\n" + playTurnLines(turn);
        if (turn == 5) lines += "expect systems_explored = 4\n";
    }
    return lines;
}

// The conquest's neighbour within reach: its three warships, sent exploring
// every turn, find warp points beyond the home systems and have seen the
// whole quadrant by the fifteenth turn, the neighbour met on the way. In a
// quadrant where a ship starts in a home system whose warp points lead only
// to the other home systems, Explore finds no way out (those links are not
// known until crossed), the count stays at three and no troop ship ever
// reaches a colony to take.
TEST(BuiltInLessonsProgram, TheConquestsWarshipsExploreTheWayToTheNeighbour) {
    std::string const script = conquestExplorationLines() + "expect { systems_explored = 8, empires_met = 1 }\n";
    TempFolder folder;
    Finished const run = playTraining(folder, "conquest", "explore", script);
    EXPECT_FALSE(has(run.log, "ended:")) << run.log;
}

// The conquest's first assault made through the windows once the quadrant
// is explored: a troop transport and a troop designed in the Ship Design
// window; the transport, twenty troops and eight warships queued at the
// colony next to the neighbour's home system; ten turns later the ships
// there put in a new fleet with Add All, the troops loaded, the fleet's
// strategy the one that lands troops, and the fleet sent to attack the
// neighbour's colony, answering Yes when it asks to enter.
TEST(BuiltInLessonsProgram, TheConquestsTroopsAreDesignedBuiltLoadedAndSentThroughTheWindows) {
    std::string script = conquestExplorationLines() + "click tag command:designs\nwait 5\n";
    script += designLines("ship", "Freighter", "troop-transport",
                          {"Command Deck", "Life Support Pod", "Crew Berths", "Ion Drive I", "Ion Drive I", "Cargo Hold",
                           "Cargo Hold", "Cargo Hold", "Cargo Hold"},
                          "Sky Ferry");
    script += designLines("troop", "Infantry Troop", "troop", {"Trooper Carbine", "Trooper Carbine"}, "Vale Guard");
    script += "expect designs = 2\nclose-window designs\nwait 3\n"
              "click tag command:queues\nwait 5\nclick item \"Kessel V\"\nwait 5\n"
              "wheel tag set-queue:available by -20\nwait 3\nclick item \"Sky Ferry\"\nwait 2\n"
              "click item Units\nwait 3\nclick item \"Vale Guard\"\nwait 3\nclick item 20\nwait 3\n"
              "click item Ships\nwait 3\n";
    for (int ship = 0; ship < 8; ++ship) script += "click item \"Iron Fang\"\nwait 2\n";
    script += "expect construction_queued = 10\nclick tag set-queue:close\nwait 2\nclick tag queues:close\nwait 2\n";
    for (int turn = 16; turn <= 25; ++turn) script += playTurnLines(turn);
    script += "click system 7\nwait 5\nclick sector 5,6\nwait 5\nclick item \"Iron Fang 0003\"\nwait 5\n"
              "click tag order:fleet-transfer\nwait 5\nclick tag fleet-transfer:create-fleet\nwait 3\nclick item OK\n"
              "wait 3\nclick item \"Add All\"\nwait 3\nexpect fleet_ships = 5\nclick tag fleet-transfer:close\nwait 3\n"
              "click tag cycle:fleet offset 16,5\nwait 3\nclick tag order:load-cargo\nwait 3\nclick sector 5,6\n"
              "wait 3\nclick item Troops\nwait 3\nclick tag order:strategy\nwait 3\nclick item Wedge\nwait 3\n"
              "click item \"Planetary Assault\"\nwait 3\nclick tag order:attack\nwait 3\nclick system 0\nwait 5\n"
              "click sector 5,5\nwait 5\nexpect { order = \"load-cargo\", units = 20 }\nexpect order = \"attack\"\n";
    TempFolder folder;
    Finished const run = playTraining(folder, "conquest", "assault", script);
    EXPECT_FALSE(has(run.log, "error]")) << run.log;
}


// A battle a turn or an order brings: begun and fought strategically, the
// fight on the ground it leads to begun, and both windows closed.
std::string battleLines(int within) {
    std::string const wait = "wait-idle within " + std::to_string(within) + "\n";
    return wait + "click item Begin if shown\n" + wait +
           "click item Strategic if shown\nwait 30\nclick item Begin if shown\nwait 30\n"
           "close-window ground-combat within 1800\nclose-window strategic-combat within 1800\n";
}

// What a turn of the campaign brings, answered as a player does: like
// playTurnLines, with up to six battles and the Attack Sector question of a
// move stopped before enemies answered Yes.
std::string campaignTurnLines(int turn) {
    std::string lines = "click tag button:end-turn\nwait 3\nclick item Yes\n";
    for (int battle = 0; battle < 6; ++battle) {
        lines += "wait-idle within 900\nclick item OK if shown\nclick item Yes if shown\n" + battleLines(900);
    }
    lines += "wait-turn " + std::to_string(turn) + " within 900\n";
    for (int box = 0; box < 3; ++box) {
        lines += "wait-idle within 900\nclick item OK if shown\nclick item Yes if shown\nwait 3\n"
                 "close-window log\nwait 2\n";
    }
    return lines;
}

// A fleet picked by its name in the Ships window, which lists fleets alone
// (its Show Ships and Show Units unticked at the start). A fleet that is no
// more picks nothing, and the orders after it then find no button.
std::string selectFleet(std::string const& fleet) {
    return "click at 400,250\nwait 2\nclick tag command:ships\nwait 5\nclick item \"" + fleet +
           "\" if shown\nwait 5\nclose-window ships\nwait 2\n";
}

// A fleet given an order with a place: Attack, Warp or Move To, then the
// system and the sector, and the colony to attack where the sector holds
// more than one; the question and the battle it brings are answered. A
// sector below the lesson panel is clicked with the panel hidden.
std::string fleetOrderLines(std::string const& fleet, std::string const& order, int system, int x, int y,
                            std::string const& pick = {}) {
    bool const underPanel = x <= 5 && y >= 9;
    std::string lines = selectFleet(fleet) + "click tag order:" + order + " if shown\nwait 3\nclick system " +
                        std::to_string(system) + "\nwait 5\n";
    if (underPanel) lines += "click tag status:lesson\nwait 3\n";
    lines += "click sector " + std::to_string(x) + "," + std::to_string(y) + "\nwait 5\n";
    if (underPanel) lines += "click tag status:lesson\nwait 3\n";
    if (!pick.empty()) lines += "click item \"" + pick + "\" if shown\nwait 3\n";
    std::string const settle = "wait-idle within 600\nclick item Yes if shown\n" + battleLines(600);
    return lines + settle + settle + "click at 400,250\nwait 2\n";
}

std::string exploreLines(std::string const& fleet) {
    return selectFleet(fleet) + "click tag order:explore if shown\nwait 3\nclick at 400,250\nwait 2\n";
}

// The fleet's transports take on the troops of the colonies in the sector.
std::string loadTroopsLines(std::string const& fleet, int x, int y) {
    return selectFleet(fleet) + "click tag order:load-cargo\nwait 3\nclick sector " + std::to_string(x) + "," +
           std::to_string(y) + "\nwait 3\nclick item Troops if shown\nwait 3\nclick at 400,250\nwait 2\n";
}

// What a colony's queue is given in the Queues window: a design of the
// Ships list, twenty of a unit, or the list turned to its end or its top.
struct Build {
    enum Kind { Ship, TwentyUnits, ListEnd, ListTop } kind;
    std::string name;
};

std::string queueLines(std::string const& colony, std::vector<Build> const& builds) {
    std::string lines = "click tag command:queues\nwait 5\nclick item \"" + colony + "\"\nwait 5\n";
    for (Build const& build : builds) {
        switch (build.kind) {
            case Build::Ship: lines += "click item \"" + build.name + "\"\nwait 2\n"; break;
            case Build::TwentyUnits:
                lines += "click item Units\nwait 3\nclick item \"" + build.name +
                         "\"\nwait 3\nclick item 20\nwait 3\nclick item Ships\nwait 3\n";
                break;
            case Build::ListEnd: lines += "wheel tag set-queue:available by -20\nwait 3\n"; break;
            case Build::ListTop: lines += "wheel tag set-queue:available by 20\nwait 3\n"; break;
        }
    }
    return lines + "click tag set-queue:close\nwait 2\nclick tag queues:close\nwait 2\n";
}

// The conquest won by a player's own clicks, with the setup's ships and
// designs alone:
// - at the start, a troop transport with four engines designed, its
//   default combat strategy Planetary Assault (a transport leaving its
//   fleet's formation to land follows its design's strategy), and a troop;
//   three defence bases queued at Kessel V, the colony facing the
//   neighbour, a base and warships at Zennor III, and at Zennor IV twenty
//   troops, two transports, warships, a third transport and twenty troops
//   more; each starting warship put in a fleet of
//   its own, the first sent through the warp points to Kessel and on to
//   the neighbour's home system, so that the way there is known, the other
//   two exploring every turn;
// - at the sixteenth turn the ships at Zennor IV put in a fleet with Add
//   All, the second transport taken out into a fleet of its own, the
//   troops loaded, and both fleets sent to attack Yarrow I, a small colony
//   beside the neighbour's homeworlds; the transport lands its troops in
//   the battle and Yarrow I falls at the twenty-first turn;
// - the empty transport takes on the troops left on Yarrow I, goes
//   through the warp point to Northam and attacks Northam I, which falls;
//   it takes those troops on again and lands them on Northam I A in the
//   same sector, the third colony captured by 2402.7.
// The panel tells the game won, and Learn says Won beside it.
TEST(BuiltInLessonsProgram, TheConquestIsWonByCapturingThreeColoniesWithTroops) {
    std::string script = "wait 3\nclick tag lesson:next\nwait 2\nclick tag lesson:next\nwait 2\n"
                         "click tag command:designs\nwait 5\n";
    script += designLines("ship", "Freighter", "troop-transport",
                          {"Command Deck", "Life Support Pod", "Crew Berths", "Ion Drive I", "Ion Drive I",
                           "Ion Drive I", "Ion Drive I", "Cargo Hold", "Cargo Hold", "Cargo Hold", "Cargo Hold"},
                          "Sky Ferry");
    script += "click item \"Stats\\\\Strategy\"\nwait 3\nclick item \"##strategy\"\nwait 3\n"
              "click item \"Planetary Assault\"\nwait 3\nclick item \"Stats\\\\Strategy\"\nwait 3\n";
    script += designLines("troop", "Infantry Troop", "troop", {"Trooper Carbine", "Trooper Carbine"}, "Vale Guard");
    script += "expect designs = 2\nclose-window designs\nwait 3\n";
    Build const base{Build::Ship, "Red Horn"};
    Build const warship{Build::Ship, "Iron Fang"};
    Build const transport{Build::Ship, "Sky Ferry"};
    Build const troops{Build::TwentyUnits, "Vale Guard"};
    Build const end{Build::ListEnd, {}};
    Build const top{Build::ListTop, {}};
    std::vector<Build> zennorThree{base};
    zennorThree.insert(zennorThree.end(), 15, warship);
    std::vector<Build> zennorFour{troops, end, transport, transport, top};
    zennorFour.insert(zennorFour.end(), 14, warship);
    zennorFour.insert(zennorFour.end(), {end, transport, top, troops});
    script += queueLines("Kessel V", {base, base, base});
    script += queueLines("Zennor III", zennorThree);
    script += queueLines("Zennor IV", zennorFour);
    script += "click tag command:ships\nwait 5\nclick item \"Show Ships\"\nwait 3\nclick item \"Show Units\"\nwait 3\n"
              "click item Close\nwait 3\n";
    for (char const* ship : {"Iron Fang 0001", "Iron Fang 0002", "Iron Fang 0003"}) {
        script += std::string("click system 4\nwait 5\nclick sector 9,0\nwait 5\nclick item \"") + ship +
                  "\"\nwait 5\nclick tag order:fleet-transfer\nwait 5\nclick tag fleet-transfer:create-fleet\nwait 3\n"
                  "click item OK\nwait 3\nclick item \"" + ship +
                  "\"\nwait 3\nclick tag fleet-transfer:close\nwait 3\nclick at 400,250\nwait 2\n";
    }
    script +=
        fleetOrderLines("Alpha Fleet", "warp", 4, 4, 0) + exploreLines("Beta Fleet") + exploreLines("Gamma Fleet");
    script += campaignTurnLines(1) + fleetOrderLines("Alpha Fleet", "warp", 7, 0, 6) + exploreLines("Beta Fleet") +
              exploreLines("Gamma Fleet");
    for (int turn = 2; turn <= 16; ++turn) {
        script += campaignTurnLines(turn);
        if (turn >= 5) script += exploreLines("Alpha Fleet");
        script += exploreLines("Beta Fleet") + exploreLines("Gamma Fleet");
    }
    script += "expect empires_met = 1\n";
    // Add All takes the second transport too; a click on it in the fleet
    // takes it out again, and one in the list puts it in the new fleet.
    script += "click system 4\nwait 5\nclick sector 4,6\nwait 5\nclick at 768,166\nwait 5\n"
              "click tag order:fleet-transfer\nwait 5\nclick tag fleet-transfer:create-fleet\nwait 3\nclick item OK\n"
              "wait 3\nclick item \"Add All\"\nwait 3\nclick item \"Sky Ferry 0002\"\nwait 3\n"
              "click tag fleet-transfer:create-fleet\nwait 3\nclick item OK\nwait 3\nclick item \"Sky Ferry 0002\"\n"
              "wait 3\nclick tag fleet-transfer:close\nwait 3\nclick at 400,250\nwait 2\n";
    script += loadTroopsLines("Delta Fleet", 4, 6) + selectFleet("Delta Fleet") +
              "click tag order:strategy\nwait 3\nclick item Wedge\nwait 3\nclick item \"Planetary Assault\"\nwait 3\n"
              "click at 400,250\nwait 2\n";
    for (int turn = 16; turn <= 28; ++turn) {
        if (turn > 16) {
            script += campaignTurnLines(turn);
            for (char const* explorer : {"Alpha Fleet", "Beta Fleet", "Gamma Fleet"}) script += exploreLines(explorer);
        }
        if (turn == 21) script += "expect planets_captured = 1\n";
        if (turn == 26) script += "expect planets_captured = 2\n";
        script += fleetOrderLines("Delta Fleet", "attack", 0, 7, 5);
        if (turn <= 21) {
            script += fleetOrderLines("Epsilon Fleet", "attack", 0, 7, 5);
        } else if (turn == 22) {
            script += loadTroopsLines("Epsilon Fleet", 7, 5) + fleetOrderLines("Epsilon Fleet", "warp", 0, 2, 12);
        } else if (turn == 25) {
            script += fleetOrderLines("Epsilon Fleet", "attack", 5, 4, 3, "Northam I");
        } else if (turn >= 26) {
            if (turn == 26) script += loadTroopsLines("Epsilon Fleet", 4, 3);
            script += fleetOrderLines("Epsilon Fleet", "attack", 5, 4, 3, "Northam I A");
        }
    }
    script += "wait 5\nexpect planets_captured = 3\nscreenshot won\nclick tag lesson:leave\nwait 5\n"
              "expect screen front\nscreenshot learn\n";
    // Some 6,000 steps: longer than a run is given by default.
    RunSetup setup;
    setup.deadlineMilliseconds = 600'000;
    TempFolder folder;
    expectPlayedToWon(folder, "conquest", script, setup);
    expectPanel(folder.path() / "pictures" / "won.png", "client/program_training_conquest_won.png");
    gfx::test::expectStoredPng(folder.path() / "pictures" / "learn.png", "client/program_training_conquest_learn.png");
}

}  // namespace
}  // namespace vastrel::client
