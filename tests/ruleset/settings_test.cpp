// The data set's named values: how a lookup reads a value with its fallback,
// and what "Settings.txt" reports.

#include "ruleset/load.h"
#include "ruleset/settings.h"

#include "memory_game_files.h"
#include "records.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace vastrel::ruleset {
namespace {

using testing::loadTexts;
using testing::section;

using Texts = std::vector<std::string>;

// No value stored by these tests is 77, so a lookup that returns it can only have used the
// fallback.
constexpr std::int64_t kFallback = 77;

// Builds a new object for each case, so that no case can be answered from the value of the one
// before.
Settings oneSetting(std::string value) {
    Settings settings;
    settings.set("Value", std::move(value));
    return settings;
}

TEST(Settings, NamesMatchInAnyCaseAndSpacing) {
    Settings settings;
    // Names are compared with case ignored, blanks at the ends dropped and each run of white
    // space, tabs included, counted as one blank. This write, the tab in the lookup below and the
    // plain spelling thus all mean one setting.
    settings.set("  POPULATION   Mass ", "10");
    EXPECT_TRUE(settings.has("Population Mass"));
    EXPECT_EQ(settings.integer("population\tmass", 0), 10);
    EXPECT_EQ(settings.text("Population Mass"), "10");
    // Writing under another spelling replaces the value and adds no second entry, so the size
    // stays 1.
    settings.set("Population Mass", "12");
    EXPECT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings.integer("Population Mass", 0), 12);
}

// The whole text must be a number: "25 kT" and "2.5" give the fallback, not 25 or 2. One leading
// plus is accepted even before a minus, so "+-3" is -3, while "++3" is refused. The largest 64-bit
// value is read, and one more falls back instead of wrapping or being clamped.
TEST(Settings, WholeNumbers) {
    struct Case {
        std::string_view value;
        std::int64_t expected;
    };
    for (Case const& c : std::initializer_list<Case>{
             {"+25", 25},
             {"-3", -3},
             {"+-3", -3},
             {"0", 0},
             {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
             {"25 kT", kFallback},
             {"", kFallback},
             {"2.5", kFallback},
             {"9223372036854775808", kFallback},
             {"++3", kFallback},
             {"ten", kFallback},
         })
        EXPECT_EQ(oneSetting(std::string(c.value)).integer("Value", kFallback), c.expected) << c.value;
}

// In the rows with an accepted word the fallback is the opposite of the expected answer, so it
// cannot make them pass by chance. "Yes" appears with both fallbacks to show that it has no
// meaning of its own, and "01" shows that the text is matched as written, not as a number.
TEST(Settings, TrueAndFalse) {
    struct Case {
        std::string_view value;
        bool fallback;
        bool expected;
    };
    for (Case const& c : std::initializer_list<Case>{
             {"TRUE", false, true},
             {"false", true, false},
             {"1", false, true},
             {"0", true, false},
             {"Yes", false, false},
             {"Yes", true, true},
             {"01", false, false},
             {"", true, true},
         })
        EXPECT_EQ(oneSetting(std::string(c.value)).flag("Value", c.fallback), c.expected) << c.value;
}

TEST(Settings, AbsentAndEmptyValues) {
    Settings const empty = oneSetting("");
    // A setting with an empty value is still present: text() gives an empty string, where an
    // absent name gives nullopt. integer() and flag() treat both alike and use the fallback.
    EXPECT_EQ(empty.text("Value"), std::optional<std::string>(""));
    EXPECT_EQ(empty.integer("Value", kFallback), kFallback);
    EXPECT_TRUE(empty.flag("Value", true));

    Settings const none;
    EXPECT_EQ(none.text("Value"), std::nullopt);
    EXPECT_FALSE(none.has("Value"));
    EXPECT_EQ(none.integer("Value", kFallback), kFallback);
    EXPECT_FALSE(none.flag("Value", false));
}

// Each lookup is kept for the thread by the name asked: every write and
// every other settings object must still answer from the values as they
// stand.
TEST(Settings, AnswersFollowEveryWrite) {
    Settings settings;
    // Asking before the first write matters: the answer "absent" may be kept too, and the write
    // below must replace it.
    EXPECT_EQ(settings.integer("Fighter Supply", kFallback), kFallback);
    EXPECT_FALSE(settings.has("Fighter Supply"));
    // The write uses another spelling than the lookups, so an answer kept under the asked name has
    // to be renewed by a write that does not match it letter for letter.
    settings.set("fighter  supply", "5");
    EXPECT_EQ(settings.integer("Fighter Supply", kFallback), 5);
    EXPECT_EQ(settings.text("Fighter Supply"), std::optional<std::string>("5"));
    settings.set("FIGHTER SUPPLY", "7");
    EXPECT_EQ(settings.integer("Fighter Supply", kFallback), 7);
    // "none" is neither a number nor a flag, so both lookups must fall back; the 7 read just
    // before must not live on.
    settings.set("Fighter Supply", "none");
    EXPECT_EQ(settings.integer("Fighter Supply", kFallback), kFallback);
    EXPECT_TRUE(settings.flag("Fighter Supply", true));
    settings.set("Fighter Supply", "false");
    EXPECT_FALSE(settings.flag("Fighter Supply", true));
    settings.erase("fighter supply");
    EXPECT_FALSE(settings.has("Fighter Supply"));
    EXPECT_EQ(settings.integer("Fighter Supply", kFallback), kFallback);
    EXPECT_EQ(settings.text("Fighter Supply"), std::nullopt);
}

TEST(Settings, CopiesAndMovesAnswerForThemselves) {
    Settings original;
    original.set("Alpha", "1");
    EXPECT_EQ(original.integer("Alpha", 0), 1);
    // The copy is asked before and after its own write, and the original again after that, so an
    // answer kept for one object would show if it were given for the other.
    Settings copy = original;
    EXPECT_EQ(copy.integer("Alpha", 0), 1);
    copy.set("Alpha", "2");
    EXPECT_EQ(copy.integer("Alpha", 0), 2);
    EXPECT_EQ(original.integer("Alpha", 0), 1);
    // The copy last answered 2. Assignment must discard that answer as well as the stored value,
    // and the later write to the original must not reach the copy.
    copy = original;
    EXPECT_EQ(copy.integer("Alpha", 0), 1);
    original.set("Alpha", "3");
    EXPECT_EQ(copy.integer("Alpha", 0), 1);

    Settings moved = std::move(original);
    EXPECT_EQ(moved.integer("Alpha", 0), 3);
    // NOLINTNEXTLINE(bugprone-use-after-move): moved-from settings are valid and empty
    EXPECT_TRUE(original.empty());
    // This object has answered for "Alpha" before the move, so the fallback shows that no kept
    // answer outlives its values.
    EXPECT_EQ(original.integer("Alpha", 0), 0);
    Settings other;
    other.set("Alpha", "4");
    EXPECT_EQ(other.integer("Alpha", 0), 4);
    // The target has already answered 3, so move assignment has to replace that answer as well as
    // the value.
    moved = std::move(other);
    EXPECT_EQ(moved.integer("Alpha", 0), 4);
    EXPECT_EQ(other.integer("Alpha", 0), 0);
}

// Settings made where earlier ones stood, and more names than the thread
// keeps, answer as a plain search of their own values would.
TEST(Settings, NewSettingsInTheSameRoomAndManyNames) {
    // An optional holds its object in place, so each emplace() destroys the old settings and
    // builds new ones at the same address. Answers tied to the address alone would then be taken
    // for those of the new object.
    std::optional<Settings> settings;
    for (int round = 0; round < 4; ++round) {
        // As many writes each round, of other values.
        settings.emplace();
        // The last digit of a value is the round: "Name 7" holds 70 in round 0 and 72 in round 2.
        // An answer left over from an earlier round is therefore off by a few units and is caught.
        for (int i = 0; i < 600; ++i) settings->set("Name " + std::to_string(i), std::to_string(i * 10 + round));
        // By the second pass each name has been asked once and followed by many others, so lookups
        // are checked both when first made and after others may have pushed them out.
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < 600; ++i) {
                std::string const name = "NAME  " + std::to_string(i);
                EXPECT_EQ(settings->integer(name, -1), i * 10 + round) << name << " round " << round;
                EXPECT_FALSE(settings->has("Other " + std::to_string(i)));
            }
    }
}

TEST(SettingsFile, EveryFieldIsASetting) {
    LoadResult const result = loadTexts({{"Settings.txt", section({
                                                              "POPULATION  MASS := 10",
                                                              "Bases Can Join Fleets := True",
                                                              "Empty Setting :=",
                                                          })}});
    ASSERT_TRUE(result.ruleset);
    Settings const& settings = result.ruleset->settings;
    // The field with nothing after ":=" counts as a setting too, which makes three.
    EXPECT_EQ(settings.size(), 3u);
    EXPECT_EQ(settings.integer("Population Mass", 0), 10);
    EXPECT_TRUE(settings.flag("bases can join fleets", false));
    EXPECT_EQ(settings.text("Empty Setting"), std::optional<std::string>(""));
    EXPECT_TRUE(result.problems.errors.empty());
    EXPECT_TRUE(result.problems.warnings.empty());
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

TEST(SettingsFile, ALaterValueWinsWithOneWarning) {
    // The parser starts a record at each repeat of the first field's name,
    // so the second "Alpha" opens a second record.
    LoadResult const result = loadTexts({{"Settings.txt", section({
                                                              "Alpha := 1",
                                                              "Population Mass := 10",
                                                              "Alpha := 2",
                                                              "population   MASS := 11",
                                                          })}});
    ASSERT_TRUE(result.ruleset);
    Settings const& settings = result.ruleset->settings;
    EXPECT_EQ(settings.integer("Alpha", 0), 2);
    EXPECT_EQ(settings.integer("Population Mass", 0), 11);
    Texts const warnings = {
        "Settings.txt:4 [2]: setting 'Alpha' appears more than once",
        "Settings.txt:4 [2]: setting 'population   MASS' appears more than once",
    };
    EXPECT_EQ(result.problems.warnings, warnings);
    EXPECT_TRUE(result.problems.errors.empty());
}

TEST(SettingsFile, WithoutDataSectionEveryLookupFallsBack) {
    // Without the *BEGIN* line the field is not read at all. The load still gives a ruleset, with
    // empty settings and one error, so callers can go on asking and get their fallbacks.
    LoadResult const result = loadTexts({{"Settings.txt", "Population Mass := 10\n"}});
    ASSERT_TRUE(result.ruleset);
    EXPECT_TRUE(result.ruleset->settings.empty());
    EXPECT_EQ(result.ruleset->settings.integer("Population Mass", kFallback), kFallback);
    EXPECT_EQ(result.problems.errors, Texts{"Settings.txt: no *BEGIN* data section"});
}

}  // namespace
}  // namespace vastrel::ruleset
