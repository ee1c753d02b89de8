/*
 * Checks the text records a player gets of a turn, which are score lines, event lines and a
 * message log, together with the statistics stored beside them. The plain tests hand single values
 * to the functions that format lines. Those on the PlayerLogs fixture fill a game state, then read
 * what buildPlayerLogFiles returns or what recordTurnStatistics adds to the empire and to the
 * context's turn reports. The turn number and the turn style together decide which entries belong
 * to a report, so several tests place entries a turn too early or too late.
 */
#include "score_fixture.h"

#include "game/diplomacy/message_types.h"
#include "game/score/player_logs.h"
#include "game/turn/turn_context.h"

#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using Lines = std::vector<std::string>;

TEST(DateTexts, TenthsOfAYear) {
    struct Case {
        std::int32_t turns;
        char const* date;
        char const* years;
    };
    // A turn is a tenth of a year counted from 2400, so 57 turns give 5.7 years and the date
    // 2405.7. With -3 the whole part of the years is zero and the minus sign must still appear. At
    // the largest value, adding the 24000 tenths of the start date no longer fits 32 bits. The
    // smallest is written as a subtraction because its digits alone exceed a 32-bit int.
    Case const cases[] = {
        {0, "2400.0", "0.0"},
        {57, "2405.7", "5.7"},
        {200, "2420.0", "20.0"},
        {25, "2402.5", "2.5"},
        {-3, "2399.7", "-0.3"},
        {-25, "2397.5", "-2.5"},
        {2'147'483'647, "214750764.7", "214748364.7"},
        {-2'147'483'647 - 1, "-214745965.2", "-214748364.8"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.turns);
        EXPECT_EQ(dateText(c.turns), c.date);
        EXPECT_EQ(yearsText(c.turns), c.years);
    }
}

TEST(PlayerLogLines, ScoreLinesKeepTheirColumnsAndWidenForWideNumbers) {
    EmpireStats stats;
    stats.score = 12345;
    // The three resources appear as one sum, 100 + 20 + 3 = 123.
    stats.production = Resources{100, 20, 3};
    stats.research = 40;
    stats.intelligence = 5;
    stats.tech_levels = 7;
    stats.systems = 2;
    stats.planets = 3;
    stats.population = 4000;
    stats.units = 6;
    stats.ships = 8;
    stats.bases = 1;
    // Empire 0 prints as 1 and turn 5 as 24005. The first column is 5 wide, the second 8 and the
    // rest 12 each.
    EXPECT_EQ(scoreLine(EmpireId{0}, 5, stats),
              "    1   24005       12345         123          40           5           7           2"
              "           3        4000           6           8           1");

    stats.score = -5;
    // Fifteen digits in a column of 12: the number is written whole, touches the one before it and
    // pushes the later columns three places to the right.
    stats.population = 123'456'789'012'345;  // wider than its column
    stats.production = Resources{-10, 0, 0};
    EXPECT_EQ(scoreLine(EmpireId{11}, 0, stats),
              "   12   24000          -5         -10          40           5           7           2"
              "           3123456789012345           6           8           1");
}

TEST(PlayerLogLines, EventLinesAndTheMessageLog) {
    EXPECT_EQ(eventLine(3, EmpireId{1}, "War declared"), "   24003    2    0    0 War declared");
    // An EmpireId without a value prints as 0, one below the 1 of the first empire. The date is
    // 24000 - 24001 = -1.
    EXPECT_EQ(eventLine(-24001, EmpireId{}, "x"), "      -1    0    0    0 x");

    EXPECT_EQ(messageLogHeader(), "Date     Header                                   Text");
    // The date fills 9 places and the title 40, followed by one space, which lines both up with
    // the header.
    EXPECT_EQ(messageLogLine(57, "Title", "Text"),
              "2405.7   Title                                    Text");
    // Five characters over the title's width: the title is not cut, and the single space before
    // the text remains.
    std::string const longTitle(45, 'T');
    EXPECT_EQ(messageLogLine(0, longTitle, "Text"), "2400.0   " + longTitle + " Text");
    EXPECT_EQ(messageLogLine(1, "", ""), "2400.1   " + std::string(40, ' ') + ' ');
}

TEST(PlayerLogLines, EveryLineBreakBecomesOneSpaceButALoneCarriageReturnStays) {
    struct Case {
        char const* text;
        char const* cleaned;
    };
    // A line feed counts as a break, alone or with a carriage return right before it. In the
    // second case the return comes after the feed, so the feed becomes a space and the return
    // stays. In the third the first return stays and the pair behind it becomes one space.
    Case const cases[] = {
        {"one\r\ntwo\nthree", "one two three"},
        {"one\n\rtwo", "one \rtwo"},
        {"one\r\r\ntwo", "one\r two"},
        {"end\r", "end\r"},
        {"\n\n", "  "},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(messageLogLine(0, "T", c.text), "2400.0   T" + std::string(39, ' ') + " " + c.cleaned);
    }
}

// Three empires: Aster Union (ours, human), Kell Dominion, Ossa.
class PlayerLogs : public testing::ScoreFixture {
protected:
    PlayerLogs() {
        char const* const names[][2] = {{"Aster", "Union"}, {"Kell", "Dominion"}, {"Ossa", ""}};
        for (std::size_t i = 0; i < state.empires.size(); ++i) {
            state.empires[i].name = names[i][0];
            state.empires[i].empire_type = names[i][1];
        }
        // Display 2 shows a human every empire still alive, so tests that leave it alone get score
        // lines for all three.
        state.options.score_display = 2;
    }

    void logSwitch(bool on) {
        useRules([&](ruleset::Ruleset& ruleset) {
            ruleset.vehicleSizes[kShipHull].tonnage = 100;
            ruleset.techAreas = {testing::techArea("Physics")};
            ruleset.techAreas[0].maximumLevel = 3;
            // The setting is stored as text, hence the words instead of a bool.
            ruleset.settings.set("Create Log Text Files for Players", on ? "true" : "false");
        });
    }

    // The entry's turn is given apart from state.turn, so a test can put it on either side of the
    // turn a report looks back to.
    LogEntry& logged(EmpireId id, std::int32_t turn, std::string title, std::string text) {
        LogEntry entry;
        entry.turn = turn;
        entry.title = std::move(title);
        entry.text = std::move(text);
        return empire(id).turn_log.edit().emplace_back(std::move(entry));
    }

    // Messages go into the one list of the whole game, not to an empire, so a report has to pick
    // by sender, receiver, date and delivery.
    void message(EmpireId from, EmpireId to, std::uint8_t type, std::int32_t dated, Treaty treaty = Treaty::None,
                 bool delivered = true) {
        Message made;
        made.from_empire = from;
        made.to_empire = to;
        made.type = type;
        made.dated = dated;
        made.treaty = static_cast<std::uint8_t>(treaty);
        made.delivered = delivered ? 1 : 0;
        state.messages.push_back(std::move(made));
    }

    Lines eventsOfUs() { return buildPlayerLogFiles(*rules, state, kUs).event_lines; }

    // "    1   24000" and so on: the first two columns of a score line.
    static Lines scoreHeads(PlayerLogFiles const& files) {
        Lines heads;
        // The empire number takes 5 places and the date 8, together 13.
        for (std::string const& line : files.score_lines) heads.push_back(line.substr(0, 13));
        return heads;
    }
};

TEST_F(PlayerLogs, AComputerEmpireGetsHistoryButNoLogRecordAndSeesNothing) {
    empire(kEnemy).kind = kEmpireComputer;
    ship(kEnemy, shipDesign);
    TurnContext context(*rules, state);
    context.recordTurnStatistics(kEnemy);
    // A second call in the same turn adds a second entry instead of replacing the first.
    context.recordTurnStatistics(kEnemy);
    ASSERT_EQ(empire(kEnemy).statistics.size(), 2U);
    EXPECT_EQ(empire(kEnemy).statistics[0].score, 1000);
    EXPECT_TRUE(empire(kEnemy).others_statistics.empty());
    EXPECT_TRUE(context.turnReports.empty());

    empire(kNeighbour).alive = 0;
    context.recordTurnStatistics(kNeighbour);  // a fallen empire records nothing
    // There is no empire 7, and the call must pass over it without harm.
    context.recordTurnStatistics(EmpireId{7});
    EXPECT_TRUE(empire(kNeighbour).statistics.empty());
}

TEST_F(PlayerLogs, AHumanEmpireSeesTheScoresTheDisplayAllows) {
    state.turn = 4;
    ship(kUs, shipDesign);
    ship(kNeighbour, baseDesign);
    empire(kEnemy).alive = 0;
    struct Case {
        std::int32_t display;
        Lines heads;
        std::vector<std::int32_t> seen;
    };
    // The heads count empires from 1 and seen from 0, so the neighbour is 3 in one and 2 in the
    // other. The enemy has fallen and is missing even at display 2. At display 1 the neighbour
    // drops out too, as we have neither contact nor a treaty with it.
    Case const cases[] = {
        {0, {"    1   24004"}, {0}},
        {2, {"    1   24004", "    3   24004"}, {0, 2}},
        // Display 1: only with contact and a treaty in force.
        {1, {"    1   24004"}, {0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.display);
        state.options.score_display = c.display;
        // Emptied so that seen holds the entries of this case alone; the new context does the same
        // for turnReports.
        empire(kUs).others_statistics.clear();
        TurnContext context(*rules, state);
        context.recordTurnStatistics(kUs);
        ASSERT_EQ(context.turnReports.size(), 1U);
        PlayerLogFiles const& files = context.turnReports[0];
        EXPECT_EQ(files.empire, kUs);
        EXPECT_EQ(files.turn, 4);
        EXPECT_EQ(scoreHeads(files), c.heads);
        std::vector<std::int32_t> seen;
        for (OtherEmpireStats const& entry : empire(kUs).others_statistics) seen.push_back(entry.empire.value);
        EXPECT_EQ(seen, c.seen);
        // We come first among the empires seen. Our own statistics are not emptied between cases,
        // so back() is the entry just recorded.
        EXPECT_EQ(empire(kUs).others_statistics[0].stats, empire(kUs).statistics.back());
    }
    // The neighbour's figures as seen are its own statistics of the moment.
    state.options.score_display = 2;
    TurnContext context(*rules, state);
    context.recordTurnStatistics(kUs);
    EXPECT_EQ(empire(kUs).others_statistics.back().stats, rules->empireStatistics(state, kNeighbour));
    EXPECT_EQ(empire(kUs).others_statistics.back().stats.score, 2500);
}

TEST_F(PlayerLogs, TheFirstTurnHasNoEventsAndItsDateDependsOnTheTurnStyle) {
    // Both would be events of the turn before the first.
    message(kUs, kEnemy, kMessageDeclareWar, -1);
    logged(kUs, -1, "First Contact", "We have made contact with the Kell Dominion.");

    PlayerLogFiles files = buildPlayerLogFiles(*rules, state, kUs);
    EXPECT_EQ(scoreHeads(files)[0], "    1   24000");
    EXPECT_TRUE(files.event_lines.empty());

    // A simultaneous turn 0 is dated 24001 and looks back to 24000, where
    // the entry of turn -1 now falls.
    state.options.simultaneous = true;
    files = buildPlayerLogFiles(*rules, state, kUs);
    EXPECT_EQ(scoreHeads(files)[0], "    1   24001");
    // The declaration of war, also dated -1, does not appear. In a simultaneous game a log entry
    // counts one turn later than its number, here as turn 0, while a message keeps its own date.
    EXPECT_EQ(files.event_lines, Lines{"   24000    2    0    0 First contact with the Kell Dominion"});
}

TEST_F(PlayerLogs, TheMessageLogFollowsItsSwitch) {
    logged(kUs, 3, "Research", "Lasers\r\nlevel 2\nreached");
    logged(kUs, 3, "A title that is rather longer than forty characters", "Text");
    state.turn = 3;
    // Makes the entries of turn 3 print as 2400.4, a tenth later than their number alone would
    // give.
    state.options.simultaneous = true;

    logSwitch(false);
    EXPECT_TRUE(buildPlayerLogFiles(*rules, state, kUs).log_lines.empty());

    // Same state as before, so the switch makes the whole difference. A header and a rule of 78
    // dashes come before the entries, and line breaks in the text become spaces.
    logSwitch(true);
    EXPECT_EQ(buildPlayerLogFiles(*rules, state, kUs).log_lines,
              (Lines{"Date     Header                                   Text", std::string(78, '-'),
                     "2400.4   Research                                 Lasers level 2 reached",
                     "2400.4   A title that is rather longer than forty characters Text"}));

    // With no entries the header and the rule are left out as well, so the result is empty and not
    // two lines long.
    empire(kUs).turn_log.clear();
    EXPECT_TRUE(buildPlayerLogFiles(*rules, state, kUs).log_lines.empty());
}

TEST_F(PlayerLogs, DiplomaticEventsOfTheLastTurnThatConcernUs) {
    state.turn = 5;  // turn-based: report turn 5, events of 4
    // The number in an event line is the other party, whoever sent the message: the enemy, empire
    // 1, prints as 2, and the neighbour, empire 2, as 3.
    message(kEnemy, kUs, kMessageDeclareWar, 4);
    message(kUs, kNeighbour, kMessageBreakTreaty, 4);
    message(kNeighbour, kUs, kMessageAcceptTreaty, 4, Treaty::TradeAlliance);
    message(kEnemy, kNeighbour, kMessageDeclareWar, 4);  // between two others
    message(kUs, kEnemy, kMessageDeclareWar, 3);         // too old
    message(kUs, kEnemy, kMessageDeclareWar, 4, Treaty::None, false);  // not delivered
    // Date, delivery and parties all fit, but a proposal is no event until it is accepted.
    message(kUs, kEnemy, kMessageProposeTreaty, 4, Treaty::Partnership);
    EXPECT_EQ(eventsOfUs(), (Lines{"   24004    2    0    0 War declared", "   24004    3    0    0 Treaty broken",
                                   "   24004    3    0    0 Trade Alliance established"}));
}

TEST_F(PlayerLogs, TurnLogEntriesAboutOtherEmpires) {
    state.turn = 6;
    state.options.simultaneous = true;  // report turn 7: entries of turn 5 count
    // A fallen empire must still be recognised by its title, or the line about its destruction
    // would be lost.
    empire(kEnemy).alive = 0;
    // The other empire and the treaty are found in the wording of the entry, so a change to these
    // sentences where they are written also affects the event lines.
    logged(kUs, 5, "Empire Destroyed", "The Kell Dominion has been destroyed.");
    logged(kUs, 5, "First Contact", "We have made contact with the Ossa.");
    logged(kUs, 5, "Treaty Enacted", "Our treaty with the Ossa is now Trade & Research Alliance.");
    // The treaty's name ends at the full stop; the sentence about the dominant partner must not
    // get into the line.
    logged(kUs, 5, "Treaty Enacted", "Our treaty with the Kell Dominion is now Subjugation. We are the dominant partner.");
    // Here the name stands in the middle of the sentence, not at its end.
    logged(kUs, 5, "Contact Lost",
           "No warp route links our colonies to the Ossa any more: we have lost contact with it.");
    logged(kUs, 5, "New Treaty", "Our treaty with the Ossa is now Partnership.");  // announced: no line
    logged(kUs, 5, "First Contact", "We have made contact with the Aster Union.");  // ourselves: no line
    // An entry of turn 6 counts as 7, the report's own turn, while events are taken from turn 6,
    // which the entries of turn 5 count as.
    logged(kUs, 6, "First Contact", "We have made contact with the Kell Dominion.");  // this turn's
    EXPECT_EQ(eventsOfUs(), (Lines{
                                "   24006    2    0    0 The Kell Dominion was destroyed",
                                "   24006    3    0    0 First contact with the Ossa",
                                "   24006    3    0    0 Trade & Research Alliance established",
                                "   24006    2    0    0 Subjugation established",
                                "   24006    3    0    0 Lost contact with the Ossa",
                            }));
}

TEST_F(PlayerLogs, AnUnknownEmpireGetsAnEmptyRecord) {
    // The record still carries the id asked for, so the caller can tell whose it is, but none of
    // its lists has a line, not even the header of the message log.
    PlayerLogFiles const files = buildPlayerLogFiles(*rules, state, EmpireId{9});
    EXPECT_EQ(files.empire, EmpireId{9});
    EXPECT_TRUE(files.score_lines.empty());
    EXPECT_TRUE(files.event_lines.empty());
    EXPECT_TRUE(files.log_lines.empty());
}

}  // namespace
}  // namespace vastrel::game
