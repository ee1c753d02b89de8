/*
 * Feeds records built in memory to the anger, politics and settings readers and checks the rule
 * structs they fill. A test creates a struct with its built-in values, passes it to a reader by
 * reference and compares members afterwards. The starting values therefore matter: an expected
 * result is often the built-in value that survived an unreadable field. The tables also fix how
 * keys are matched, how numbers are limited and which array index belongs to which key.
 */
#include "game/ai/data/section_readers.h"

#include "../section_records.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::game::ai {
namespace {

using testing::makeRecord;

TEST(AngerReader, EmptyRecordKeepsTheBuiltInValues) {
    AngerRules anger;
    readRaceAnger(makeRecord({}), anger);
    EXPECT_EQ(anger, AngerRules{});
    // Entry 6 belongs to Receive Declare War, as the message test below shows by writing it.
    EXPECT_EQ(anger.receive[6], 25);
    EXPECT_EQ(anger.receive[kReceiveRefuseTribute], 4);
}

TEST(AngerReader, Values) {
    struct Case {
        char const* key;
        char const* value;
        // A pointer to member lets one table cover different fields of the same struct.
        std::int32_t AngerRules::*member;
        std::int32_t expected;
    };
    // Keys match without regard to case or extra blanks. Text that is not wholly an integer, such
    // as 3x, 3.5 or nothing, leaves the built-in -2. The twenty-digit number doesn't fit even 64
    // bits and is treated as unreadable, so it leaves 1 and is not clamped.
    for (auto const& c : {
             Case{" regular  decrease", "+3", &AngerRules::regularDecrease, 3},
             Case{"Regular Decrease", "3x", &AngerRules::regularDecrease, -2},
             Case{"Regular Decrease", "3.5", &AngerRules::regularDecrease, -2},
             Case{"Regular Decrease", "", &AngerRules::regularDecrease, -2},
             Case{"Intelligence Against Us", "-7", &AngerRules::intelligenceAgainstUs, -7},
             Case{"Per Attack Location", "99999999999999999999", &AngerRules::perAttackLocation, 1},
         }) {
        AngerRules anger;
        readRaceAnger(makeRecord({{c.key, c.value}}), anger);
        // The dot binds tighter than the member access operator, so c.member is evaluated first
        // and then applied to anger.
        EXPECT_EQ(anger.*c.member, c.expected) << c.key << " := " << c.value;
    }
}

TEST(AngerReader, ReceivedMessagesAndTributes) {
    struct Case {
        char const* key;
        char const* value;
        std::size_t entry;
        std::int32_t expected;
    };
    // Numbers that fit 64 bits but not 32 are clamped to the nearer limit, unlike the longer one
    // in the test above. The lower limit is written as a subtraction because 2147483648 itself
    // doesn't fit a 32-bit int. The index is the message type's number, while the two tribute keys
    // have named entries.
    for (auto const& c : {
             Case{"Receive Declare War", "99999999999", 6, 2147483647},
             Case{"Receive Declare War", "-99999999999", 6, -2147483647 - 1},
             Case{"Receive General Message", "3", 0, 3},
             Case{"receive refuse demand/request", "9", 34, 9},
             Case{"Receive Accept Tribute", "7", kReceiveAcceptTribute, 7},
             Case{"Receive Refuse Tribute", "-3", kReceiveRefuseTribute, -3},
         }) {
        AngerRules anger;
        readRaceAnger(makeRecord({{c.key, c.value}}), anger);
        EXPECT_EQ(anger.receive[c.entry], c.expected) << c.key << " := " << c.value;
    }
}

TEST(PoliticsReader, EmptyRecordKeepsTheBuiltInValues) {
    PoliticsRules politics;
    readPolitics(makeRecord({}), politics);
    EXPECT_EQ(politics, PoliticsRules{});
    EXPECT_EQ(politics.proposeTreatyTypes.size(), 5u);
    // Type 19 is a demand and type 0 a general message, and their built-in rules differ. Later
    // tests rely on this to tell a changed rule from an untouched one.
    EXPECT_EQ(politics.messages[19], (MessageRules{true, true, 900, false, true}));
    EXPECT_EQ(politics.messages[0], (MessageRules{false, false, 1000, false, false}));
    EXPECT_EQ(politics.messages[31].scorePercentToAccept, 120);
}

TEST(PoliticsReader, HighestAllowedTreaty) {
    struct Case {
        char const* value;
        Treaty expected;
    };
    for (auto const& c : {
             Case{"Non Aggression", Treaty::NonAggression},
             Case{"Trade and Research Alliance", Treaty::TradeAndResearchAlliance},
             Case{"Alliance", Treaty::Partnership},
         }) {
        PoliticsRules politics;
        readPolitics(makeRecord({{"Highest Allowed Treaty", c.value}}), politics);
        EXPECT_EQ(politics.highestAllowedTreaty, c.expected) << c.value;
    }
}

TEST(PoliticsReader, ProposalList) {
    using List = std::vector<TreatyProposal>;
    struct Case {
        char const* name;
        datafile::Record record;
        List expected;
    };
    // Taken from a fresh struct, so the first case keeps holding if the built-in list changes.
    List const builtIn = PoliticsRules{}.proposeTreatyTypes;
    // The count key decides whether the list is replaced. Without it, numbered entries are ignored
    // and the built-in list stays; with it, even a count of 0 or an unreadable one leaves an empty
    // list. With a count of 3, entry 2 is missing and skipped, and entry 4 lies past the count, so
    // two proposals remain. An unknown treaty name drops its entry.
    Case const cases[] = {
        {"no count key", makeRecord({{"Propose Treaty Type 1", "Partnership"}}), builtIn},
        {"count 0", makeRecord({{"Propose Treaty Type Count", "0"}, {"Propose Treaty Type 1", "Partnership"}}), {}},
        {"a word", makeRecord({{"Propose Treaty Type Count", "two"}, {"Propose Treaty Type 1", "Partnership"}}), {}},
        {"gaps skipped, anger 0 when missing",
         makeRecord({{"Propose Treaty Type Count", "3"},
                     {"Propose Treaty Type 1", "Trade Alliance"},
                     {"Propose Treaty Type 1 Anger Level Below Computed", "9"},
                     {"Propose Treaty Type 3", "Non Aggression"},
                     {"Propose Treaty Type 4", "Partnership"}}),
         {{Treaty::TradeAlliance, 9}, {Treaty::NonAggression, 0}}},
        {"no treaty name",
         makeRecord({{"Propose Treaty Type Count", "1"}, {"Propose Treaty Type 1", "Friendship"}}), {}},
    };
    for (auto const& c : cases) {
        PoliticsRules politics;
        readPolitics(c.record, politics);
        EXPECT_EQ(politics.proposeTreatyTypes, c.expected) << c.name;
    }
}

TEST(PoliticsReader, TreatyModifiers) {
    auto const record = makeRecord({
        {"Accept Treaty First 50 Turns Modifier", "7"},
        {"Break Treaty First 50 Turns Modifier", "7"},
        {"Declare War First 50 Turns Modifier", "7"},
        {"Declare War Base Anger Level", "66"},
        {"Propose Treaty Anger Modifier For Percent Weaker Player Amount", "-3"},
    });
    PoliticsRules politics;
    readPolitics(record, politics);
    EXPECT_EQ(politics.acceptTreaty.first50Turns, 7);
    // The record holds this key for Break Treaty and Declare War too, but readPolitics doesn't
    // take it for those two, so they stay at 0.
    EXPECT_EQ(politics.breakTreaty.first50Turns, 0);
    EXPECT_EQ(politics.declareWar.first50Turns, 0);
    EXPECT_EQ(politics.declareWar.baseAngerLevel, 66);
    EXPECT_EQ(politics.proposeTreaty.weakerPlayerAmount, -3);
    // The last argument is what admits the First 50 Turns key: the same record and prefix give 7
    // once it is true.
    EXPECT_EQ(readTreatyModifiers(record, "Break Treaty", AngerModifiers{}, true).first50Turns, 7);
}

TEST(PoliticsReader, MessageRulesOnlyForDemands) {
    PoliticsRules politics;
    // Four outcomes in one record: False turns off a rule that was on, the key for a general
    // message is ignored, a score is stored, and "maybe" is no truth value and leaves the rule as
    // it was.
    readPolitics(makeRecord({
                     {"Will Accept From Enemy Demand your surrender", "False"},
                     {"Will Accept From Enemy General Message", "true"},
                     {"Score Percent To Accept Stop attacks in system", "77"},
                     {"Will Send To Friend Want a gift", "maybe"},
                 }),
                 politics);
    EXPECT_FALSE(politics.messages[19].willAcceptFromEnemy);
    EXPECT_FALSE(politics.messages[0].willAcceptFromEnemy);
    EXPECT_EQ(politics.messages[32].scorePercentToAccept, 77);
    EXPECT_TRUE(politics.messages[17].willSendToFriend);
}

TEST(PoliticsReader, GiftTributeAndTradeTables) {
    PoliticsRules politics;
    readPolitics(makeRecord({
                     {"Tribute Value Base to Enemy", "8"},
                     {"Gift Value to Enemy Per Percentage Greater Score", "3"},
                     {"Tribute to Friend Max Anger", "61"},
                     {"Accept Trade From Enemy At Percentage Value or Greater of Received", "150"},
                     {"Max Anger Level for Accept a Tribute", "20"},
                 }),
                 politics);
    // The first index is 0 for gifts and 1 for tributes, the second 0 for friends and 1 for
    // enemies. Mixing them up would still compile, so the checks use unequal pairs such as [0][1]
    // and [1][0].
    EXPECT_EQ(politics.valueBase[1][1], 8);
    EXPECT_EQ(politics.valuePerGreaterScore[0][1], 3);
    EXPECT_EQ(politics.maxAnger[1][0], 61);
    // The untouched friend entry keeps 95 while the enemy one changes. The array in the next check
    // is split by gift and tribute instead.
    EXPECT_EQ(politics.acceptTradePercent, (std::array<std::int32_t, 2>{95, 150}));
    EXPECT_EQ(politics.maxAngerToAccept, (std::array<std::int32_t, 2>{85, 20}));
}

TEST(SettingsReader, EveryMemberIsWritten) {
    AiSettings settings;
    // These three differ from the built-in values beforehand, so a reader that skipped missing
    // keys would leave them behind and fail. What a caller put in the struct doesn't survive the
    // call.
    settings.maxMaintenancePercent = 55;
    settings.clearOrdersOnAll = true;
    settings.maxShipSize[0] = {100, 10};
    readSettings(makeRecord({}), settings);
    EXPECT_EQ(settings, AiSettings{});
    EXPECT_EQ(settings.maxMaintenancePercent, 80);
}

TEST(SettingsReader, Values) {
    // Returns a fresh struct for each key, so no check depends on the one before.
    auto const read = [](char const* key, char const* value) {
        AiSettings settings;
        readSettings(makeRecord({{key, value}}), settings);
        return settings;
    };
    // The point limits are 64 bits wide: five billion is stored whole, not clamped at 2147483647.
    // Twenty nines exceed 64 bits too, and then 300000 remains.
    EXPECT_EQ(read("Maximum Research Point Generation", "5000000000").maxResearchPoints, 5000000000);
    EXPECT_EQ(read("Maximum Intelligence Point Generation", "-5000000000").maxIntelligencePoints, -5000000000);
    EXPECT_EQ(read("Maximum Research Point Generation", "99999999999999999999").maxResearchPoints, 300000);
    EXPECT_EQ(read("Maximum Maintenance Percent of Revenue", "x").maxMaintenancePercent, 80);
    // Steps count from 1 in the key and from 0 in the array, so Start 3 lands in entry 2. Its
    // amount has no key here and stays 0.
    EXPECT_EQ(read("Max Ship Size Tonnage From Start 3 Num Turns", "40").maxShipSize[2], (ShipSizeStep{0, 40}));
    EXPECT_EQ(read("Percentage of Enemy Planets to consider as Attack Locations for Anger", "9").attackLocationPercent,
              (std::array<std::int32_t, 2>{5, 9}));

    struct Flag {
        char const* key;
        char const* value;
        bool AiSettings::*member;
        bool expected;
    };
    // The words yes and no are not truth values, so the flag keeps its built-in state: "no" leaves
    // the first one true, while "0" makes it false. TRUE shows that case doesn't matter.
    for (auto const& c : {
             Flag{"Get Angry Over Allied Colonizable Planets", "no", &AiSettings::angryOverAlliedColonizable, true},
             Flag{"Get Angry Over Allied Colonizable Planets", "0", &AiSettings::angryOverAlliedColonizable, false},
             Flag{"Clear orders on encounter all", "yes", &AiSettings::clearOrdersOnAll, false},
             Flag{"Clear orders on encounter all", "1", &AiSettings::clearOrdersOnAll, true},
             Flag{"ships don't  move through minefields", "TRUE", &AiSettings::avoidMinefields, true},
         }) {
        EXPECT_EQ(read(c.key, c.value).*c.member, c.expected) << c.key << " := " << c.value;
    }
}

}  // namespace
}  // namespace vastrel::game::ai
