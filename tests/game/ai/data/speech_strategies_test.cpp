/*
 * Feeds hand-made records to the section readers for planet types, speech and strategies and
 * compares what comes back. Each record is a list of field name and value pairs in which a name
 * may come twice, so the order written here is part of the input. The tests share no state and can
 * run in any order.
 */
#include "game/ai/data/builtin_plans.h"
#include "game/ai/data/section_readers.h"

#include "../section_records.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::game::ai {
namespace {

using testing::makeRecord;
using Texts = std::vector<std::string>;

// A record without "Planet Type" is dropped, so three records give two plans and plans[1] comes
// from the third record.
TEST(PlanetTypesReader, EntriesNeedAPlanetType) {
    auto const plans = readPlanetTypes({
        makeRecord({{"Planet Type", "Mining Colony"}, {"Mineral Value", "120"}, {"Max Per System", "two"}}),
        makeRecord({{"AI State", "Attack"}, {"Percent of Colonies", "10"}}),
        makeRecord({{"AI State", "Defend (Short Term)"},
                    {"Planet Type", "Military Installation"},
                    {"Minimum Planet Size for Type", "Large"},
                    {"Maximum Total in Empire", "99999999999"}}),
    });
    ASSERT_EQ(plans.size(), 2u);
    // The text "two" is no number and adds none: 120 is the only figure other than 0.
    EXPECT_EQ(plans[0], (PlanetTypePlan{{}, "Mining Colony", 0, 0, "", 120, 0, 0, 0}));
    EXPECT_TRUE(plans[1].states.contains(AiState::DefendShortTerm));
    EXPECT_EQ(plans[1].minimumPlanetSize, "Large");
    // 99999999999 does not fit 32 bits and ends at the largest signed value instead of wrapping
    // round.
    EXPECT_EQ(plans[1].maximumTotalInEmpire, 2147483647);
    EXPECT_EQ(builtInPlanetTypes().size(), 8u);
    EXPECT_FALSE(builtInPlanetTypes()[1].states.contains(AiState::Exploration));
}

TEST(SpeechReader, CountsAndNumberedTexts) {
    struct Case {
        char const* name;
        std::vector<datafile::Record> records;
        // Keyed by the message kind in lower case with single spaces, however the count line
        // spells it.
        SpeechTexts expected;
    };
    // In the case of the later count lines, 1 gives one text and 2 gives both; 0 and "x" give none
    // and so leave the earlier result. A kind whose texts are all empty or absent gets no entry.
    Case const cases[] = {
        {"gaps skipped",
         {makeRecord({{"Number of Send General Message", "3"},
                      {"Send General Message 1", "Hello"},
                      {"Send General Message 3", "Farewell"}})},
         {{"send general message", {"Hello", "Farewell"}}}},
        {"count key in any case and spacing",
         {makeRecord({{"NUMBER  OF Send General Message", "1"}, {"send general message 1", "Hi"}})},
         {{"send general message", {"Hi"}}}},
        {"first of two fields wins",
         {makeRecord({{"Number of Send General Message", "1"},
                      {"Send General Message 1", "First"},
                      {"Send General Message 1", "Second"}})},
         {{"send general message", {"First"}}}},
        {"plural count with singular fallback",
         {makeRecord({{"Number of Send General Messages", "2"},
                      {"Send General Messages 1", "One"},
                      {"Send General Message 2", "Two"}})},
         {{"send general messages", {"One", "Two"}}}},
        {"a later count line wins only with texts",
         {makeRecord({{"Number of Send Gift", "1"},
                      {"Send Gift 1", "A gift"},
                      {"Send Gift 2", "Another"},
                      {"Number of Send Gift", "2"},
                      {"Number of Send Gift", "0"},
                      {"Number of Send Gift", "x"}})},
         {{"send gift", {"A gift", "Another"}}}},
        {"empty texts and counts without texts",
         {makeRecord({{"Number of Send Gift", "2"}, {"Send Gift 1", ""}, {"Number of Send War", "3"}})},
         {}},
        {"texts across records",
         {makeRecord({{"Number of Send Gift", "2"}, {"Send Gift 1", "A"}}), makeRecord({{"Send Gift 2", "B"}})},
         {{"send gift", {"A", "B"}}}},
    };
    for (auto const& c : cases) EXPECT_EQ(readSpeech(c.records), c.expected) << c.name;
}

// The first name field that is not empty names the strategy. A later one, such as "Second", stays
// among the settings, while the empty one before "Late" is dropped.
TEST(StrategiesReader, NamesAndSettings) {
    auto const strategies = readStrategies({
        makeRecord({{"Name", "Hold"}, {"Break Off", "50"}, {"name", "Second"}}),
        makeRecord({{"Name", ""}, {"Range", "Max"}, {"Name", "Late"}}),
        makeRecord({{"Range", "Min"}}),
    });
    ASSERT_EQ(strategies.size(), 2u);
    EXPECT_EQ(strategies[0], (Strategy{"Hold", {{"Break Off", "50"}, {"name", "Second"}}}));
    EXPECT_EQ(strategies[1], (Strategy{"Late", {{"Range", "Max"}}}));
    EXPECT_TRUE(readStrategies({makeRecord({{"Range", "Min"}})}).empty());
}

}  // namespace
}  // namespace vastrel::game::ai
