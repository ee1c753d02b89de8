// "Happiness.txt": happiness models, whose every further field is a trigger.

#include "ruleset/load.h"

#include "memory_game_files.h"
#include "records.h"

#include <gtest/gtest.h>

namespace vastrel::ruleset {
namespace {

using testing::loadTexts;
using testing::section;
using Texts = std::vector<std::string>;

// Flattens a model's triggers into name and value pairs, so that one comparison checks names,
// values, order and repeats together. A vector and not a map, because the same trigger name may
// occur twice and both entries must show.
std::vector<std::pair<std::string, std::int32_t>> triggersOf(game::HappinessModel const& model) {
    std::vector<std::pair<std::string, std::int32_t>> triggers;
    for (game::HappinessTrigger const& trigger : model.triggers) triggers.emplace_back(trigger.name, trigger.value);
    return triggers;
}

// The model claims four fields for itself: the name, the description and the two change limits.
// Whatever else the record holds becomes a trigger, and the claimed fields standing between
// triggers do not disturb their order.
TEST(Happiness, EveryOtherFieldIsATriggerInFieldOrder) {
    LoadResult const result = loadTexts({{"Happiness.txt", section({
                                                               "Name := Proud",
                                                               "Any Planet Lost := -5",
                                                               "Description := Easily stung.",
                                                               "Max Positive Anger Change := 40",
                                                               "Max Negative Anger Change := -30",
                                                               "Homeworld Lost := +20",
                                                               "Battle in System  - Win := 0",
                                                               "Any Planet Lost := 3",
                                                           })}});
    ASSERT_EQ(result.ruleset->happinessModels.size(), 1u);
    game::HappinessModel const& model = result.ruleset->happinessModels[0];
    EXPECT_EQ(model.name, "Proud");
    EXPECT_EQ(model.description, "Easily stung.");
    EXPECT_EQ(model.maxPositiveChange, 40);
    EXPECT_EQ(model.maxNegativeChange, -30);
    // "Any Planet Lost" is written twice and stays two entries, -5 in first place and 3 in last.
    // "+20" reads as 20, a value of 0 is still a trigger, and the double space inside "Battle in
    // System  - Win" is kept.
    std::vector<std::pair<std::string, std::int32_t>> const triggers = {
        {"Any Planet Lost", -5}, {"Homeworld Lost", 20}, {"Battle in System  - Win", 0}, {"Any Planet Lost", 3}};
    EXPECT_EQ(triggersOf(model), triggers);
    EXPECT_TRUE(result.problems.errors.empty());
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

// A bad trigger costs only itself: the model stays in the ruleset with the triggers that could be
// read, here "Ship Lost" alone.
TEST(Happiness, TriggersThatAreNoWholeNumberAreReportedAndLeftOut) {
    LoadResult const result = loadTexts({{"Happiness.txt", section({
                                                               "Name := Moody",
                                                               "Max Negative Anger Change := -10",
                                                               "Planet Lost := 1.5",
                                                               "Ship Lost := 4",
                                                               "Treaty Broken :=",
                                                               "Homeworld Lost := 5000000000",
                                                           })}});
    ASSERT_EQ(result.ruleset->happinessModels.size(), 1u);
    game::HappinessModel const& model = result.ruleset->happinessModels[0];
    // An absent limit falls back to 0 and is also reported, so the 0 is not silent.
    EXPECT_EQ(model.maxPositiveChange, 0);
    EXPECT_EQ(triggersOf(model), (std::vector<std::pair<std::string, std::int32_t>>{{"Ship Lost", 4}}));
    Texts const errors = {
        "Happiness.txt:2 [Moody]: missing field 'Max Positive Anger Change'",
        "Happiness.txt:2 [Moody]: 'Planet Lost' should be a whole number, not '1.5'",
        "Happiness.txt:2 [Moody]: 'Treaty Broken' should be a whole number, not ''",
        // Cut to 32 bits it would be some other change.
        "Happiness.txt:2 [Moody]: 'Homeworld Lost' is out of range",
    };
    EXPECT_EQ(result.problems.errors, errors);
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

}  // namespace
}  // namespace vastrel::ruleset
