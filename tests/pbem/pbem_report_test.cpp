// The report of a processed play-by-e-mail turn: the headline of each kind
// of run, the order of its lines, the deletion line, the player names and
// the one line a command line logs.
#include "pbem/pbem_report.h"

#include <gtest/gtest.h>

namespace vastrel::net {
namespace {

using Lines = std::vector<std::string>;

// Builds a header that holds player names and nothing else. A name's position is its empire's
// zero-based index, and the list may be shorter than the number of empires: with only "ann",
// empire index 1 has no name and its send line ends after the empire number.
game::SavedGameHeader players(std::vector<std::string> names) {
    game::SavedGameHeader header;
    header.playerNames = std::move(names);
    return header;
}

TEST(PbemTurnReport, ASimultaneousTurnWithoutOrders) {
    PbemTurnOutcome outcome;
    outcome.turnBefore = 4;
    outcome.turnAfter = 5;
    outcome.playedByComputer = {"Zorg", "Kel"};
    // The outcome keeps zero-based empire indexes and the report prints one more, so index 0 is
    // sent to empire 1 and index 2 to empire 3. The player name is looked up with the index, not
    // with the printed number.
    outcome.turnFiles = {{0, "games/A_01.turn"}, {2, "games/A_03.turn"}};
    EXPECT_EQ(pbemTurnReport(outcome, true, players({"ann", "", "cy"})),
              (Lines{"Processed turn 4; the game is now at turn 5.",
                     "  no orders, played by the computer: Zorg",
                     "  no orders, played by the computer: Kel",
                     "Send games/A_01.turn to empire 1, player ann.",
                     "Send games/A_03.turn to empire 3, player cy."}));
}

TEST(PbemTurnReport, ATurnBasedRunThatOnlyAdvancedTheComputers) {
    PbemTurnOutcome outcome;
    outcome.turnBased = true;
    // Neither orders nor playedByComputer is filled, which is what selects the "played on"
    // headline. That headline gives turnAfter only, so the 2 set here must not show up in the
    // text.
    outcome.turnBefore = 2;
    outcome.turnAfter = 3;
    outcome.nextEmpire = 1;
    // The name in the "Next" line comes from the outcome itself, since the header passed below has
    // no player names.
    outcome.nextEmpireName = "Kel";
    EXPECT_EQ(pbemTurnReport(outcome, true, {}),
              (Lines{"The computer players played on; the game is now at turn 3.", "Next: empire 2 (Kel)."}));
}

TEST(PbemTurnReport, ATurnBasedHeadlineNamesThePlayerOrElseTheComputersCharge) {
    PbemTurnOutcome outcome;
    outcome.turnBased = true;
    outcome.turnBefore = 7;
    outcome.turnAfter = 7;
    outcome.playedByComputer = {"Kel"};
    EXPECT_EQ(pbemTurnReport(outcome, false, {}).front(), "Played Kel's turn of turn 7; the game is now at turn 7.");
    // playedByComputer still holds Kel from above, so this checks precedence: once somebody's
    // orders were taken, the headline names that empire.
    outcome.orders = {"Zorg"};
    EXPECT_EQ(pbemTurnReport(outcome, false, {}).front(), "Played Zorg's turn of turn 7; the game is now at turn 7.");
}

TEST(PbemTurnReport, EveryKindOfLineInItsPlace) {
    PbemTurnOutcome outcome;
    outcome.turnBefore = 1;
    outcome.turnAfter = 2;
    outcome.orders = {"Zorg"};
    outcome.playedByComputer = {"Kel"};
    outcome.warnings = {"x.plr: names an empire that does not exist"};
    outcome.passwordMigrations = {"Zorg"};
    outcome.refused = {"Zorg: no such fleet"};
    // The report counts these files and does not list them.
    outcome.processedFiles = {"a.plr", "b.plr"};
    outcome.turnFiles = {{1, "B_02.turn"}};
    outcome.passwordResets = {{1, "112233445566"}};
    EXPECT_EQ(pbemTurnReport(outcome, true, players({"ann"})),
              (Lines{"Processed turn 1; the game is now at turn 2.",
                     "  orders: Zorg",
                     "  no orders, played by the computer: Kel",
                     "  warning: x.plr: names an empire that does not exist",
                     "  password migration: Zorg showed the form of Vastrel 0.6 of its password once; its new "
                     "password counts from now on.",
                     "  refused: Zorg: no such fleet",
                     "  deleted 2 processed .plr files",
                     "Send B_02.turn to empire 2.",
                     "Password Reset: empire 2 gets the password 112233445566."}));

    // With deletion off there is no line about deleted files.
    Lines const kept = pbemTurnReport(outcome, false, players({"ann"}));
    // The full report above has nine lines, and leaving out the deletion line gives eight.
    EXPECT_EQ(kept.size(), 8u);
    for (std::string const& line : kept) EXPECT_EQ(line.find("deleted"), std::string::npos) << line;
}

TEST(PbemTurnReport, TheLogLineCarriesTheHeadlineOnly) {
    // The second line holds a new password in the clear. The log line may take the first line
    // only, or that password would end up in the log.
    Lines const report = {"Processed turn 1; the game is now at turn 2.",
                          "Password Reset: empire 2 gets the password 112233445566."};
    EXPECT_EQ(pbemCommandLineLogLine("g/game.gam", report),
              "Command line: the turn of g/game.gam is processed and the game saved: Processed turn 1; the game "
              "is now at turn 2.");
    // An empty report has no headline, so the sentence ends without the colon that would introduce
    // one.
    EXPECT_EQ(pbemCommandLineLogLine("g/game.gam", {}),
              "Command line: the turn of g/game.gam is processed and the game saved");
}

}  // namespace
}  // namespace vastrel::net
