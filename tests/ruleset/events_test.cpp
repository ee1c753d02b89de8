// "Events.txt": random events and the checks of their words and numbers.

#include "ruleset/load.h"

#include "memory_game_files.h"
#include "records.h"

#include <gtest/gtest.h>

namespace vastrel::ruleset {
namespace {

using testing::loadTexts;
using testing::section;
using Texts = std::vector<std::string>;
using Messages = std::vector<game::EventMessage>;

// One event record, its first field on line 2.
LoadResult loadEvent(std::initializer_list<std::string_view> lines) {
    return loadTexts({{"Events.txt", section(lines)}});
}

// The two message lists have their own counts. 'Num Messages' is 1 and 'Num Start Messages' is 2,
// so a loader that used one count for both would fail.
TEST(Events, AllFieldsAreRead) {
    LoadResult const result = loadEvent({
        "Type := Planet - Plague",
        "Severity := High",
        "Effect Amount := 12",
        "Message To := System",
        "Num Messages := 1",
        "Message Title 1 := Plague",
        "Message 1 := Sickness on [%PlanetName].",
        "Picture := Event9",
        "Time Till Completion := 3",
        "Num Start Messages := 2",
        "Start Message Title 1 := Fever",
        "Start Message 1 := A fever spreads.",
        "Start Message 2 := It worsens.",
    });
    ASSERT_EQ(result.ruleset->eventTypes.size(), 1u);
    game::EventType const& e = result.ruleset->eventTypes[0];
    EXPECT_EQ(e.type, "Planet - Plague");
    EXPECT_EQ(e.severity, "High");
    EXPECT_EQ(e.effectAmount, 12);
    EXPECT_EQ(e.messageTo, "System");
    // The outer parentheses are needed: the preprocessor does not see braces as grouping and would
    // split the macro's arguments at the commas inside them.
    EXPECT_EQ(e.messages, (Messages{{"Plague", "Sickness on [%PlanetName]."}}));
    EXPECT_EQ(e.picture, "Event9");
    EXPECT_EQ(e.timeTillCompletion, 3);
    // The second start message has no title line. Its title stays empty, and the check for errors
    // below shows that this is allowed.
    EXPECT_EQ(e.startMessages, (Messages{{"Fever", "A fever spreads."}, {"", "It worsens."}}));
    EXPECT_TRUE(result.problems.errors.empty());
    EXPECT_TRUE(result.problems.warnings.empty());
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

// Fields other than 'Type' may be left out without an error or a warning; texts become empty and
// numbers 0. A new required field would break this test.
TEST(Events, OnlyATypeIsRequired) {
    LoadResult const result = loadEvent({"Type := Star - Destroyed"});
    // at() throws on an empty table, so a lost record fails the test instead of reading past the
    // end.
    game::EventType const& e = result.ruleset->eventTypes.at(0);
    EXPECT_EQ(e.severity, "");
    EXPECT_EQ(e.messageTo, "");
    EXPECT_EQ(e.effectAmount, 0);
    EXPECT_EQ(e.timeTillCompletion, 0);
    EXPECT_TRUE(e.messages.empty());
    EXPECT_TRUE(result.problems.errors.empty());
    EXPECT_TRUE(result.problems.warnings.empty());
}

// Types are compared without regard to case or to the number of spaces between words:
// "intelligence  defense" with two spaces is known. The spaces around the hyphen do count, so
// "Ship-Damage" is unknown.
TEST(Events, TheTypeMustBeOneOfTheGamesInAnyCase) {
    struct Case {
        std::string_view type;
        bool known;
    };
    for (Case const& c : {Case{"intelligence  defense", true}, Case{"Warp Point - Opened", true},
                          Case{"Ship - Explode", false}, Case{"Ship-Damage", false}}) {
        // The amount of 1 keeps the warning about events without effect out of the list, which is
        // compared as a whole.
        LoadResult const result = loadEvent({"Type := " + std::string(c.type), "Effect Amount := 1"});
        // An unknown type is a warning, not an error, and the record still enters the table. The
        // message repeats the type as the file spells it.
        Texts const warnings =
            c.known ? Texts{}
                    : Texts{"Events.txt:2 [" + std::string(c.type) + "]: unknown event type '" + std::string(c.type) +
                            "': the event never fires"};
        EXPECT_EQ(result.problems.warnings, warnings) << c.type;
        EXPECT_EQ(result.ruleset->eventTypes.size(), 1u);
        EXPECT_TRUE(result.problems.errors.empty());
    }
}

// An absent 'Type' gives an error and also the warning for an unknown type, since it is read as
// empty. A 'Type' that is present but empty gives the warning alone. The label in brackets is the
// value of the record's first field, here "Low" and then nothing.
TEST(Events, AMissingOrEmptyTypeIsUnknown) {
    LoadResult const missing = loadEvent({"Severity := Low"});
    EXPECT_EQ(missing.problems.errors, Texts{"Events.txt:2 [Low]: missing field 'Type'"});
    EXPECT_EQ(missing.problems.warnings, Texts{"Events.txt:2 [Low]: unknown event type '': the event never fires"});
    LoadResult const empty = loadEvent({"Type :="});
    EXPECT_TRUE(empty.problems.errors.empty());
    EXPECT_EQ(empty.problems.warnings, Texts{"Events.txt:2 []: unknown event type '': the event never fires"});
}

// Both words are matched without regard to case, and outer spaces are dropped, as "  ALL " shows.
// An empty 'Severity' passes. The error quotes the rejected word and lists the accepted ones.
TEST(Events, SeverityAndRecipients) {
    struct Case {
        std::string_view line;
        Texts errors;
    };
    for (Case const& c : {
             Case{"Severity := catastrophic", {}},
             Case{"Severity :=", {}},
             Case{"Severity := Severe",
                  {"Events.txt:2 [Points - Change]: 'Severity' must be Low, Medium, High or Catastrophic, not "
                   "'Severe'"}},
             Case{"Message To :=  ALL ", {}},
             Case{"Message To := none", {}},
             Case{"Message To := Everyone",
                  {"Events.txt:2 [Points - Change]: 'Message To' must be None, Owner, Sector, System or All, not "
                   "'Everyone'"}},
         }) {
        // The case's line follows the type, so the label in the expected errors is the type and
        // the cited line is 2, not the line of the faulty field.
        LoadResult const result = loadEvent({"Type := Points - Change", c.line});
        EXPECT_EQ(result.problems.errors, c.errors) << c.line;
    }
}

// Zero and positive turns pass. A negative number is reported but kept as written: -2 stays -2 in
// the record and is not raised to 0.
TEST(Events, TimeTillCompletion) {
    for (std::string_view turns : {"0", "3"}) {
        LoadResult const result =
            loadEvent({"Type := Points - Change", "Time Till Completion := " + std::string(turns)});
        EXPECT_TRUE(result.problems.errors.empty()) << turns;
    }
    LoadResult const result = loadEvent({"Type := Points - Change", "Time Till Completion := -2"});
    EXPECT_EQ(result.ruleset->eventTypes.at(0).timeTillCompletion, -2);
    EXPECT_EQ(result.problems.errors,
              Texts{"Events.txt:2 [Points - Change]: 'Time Till Completion' must be 0 (at once) or a number of turns, "
                    "not -2"});
}

// The five types that warn are the ones whose whole effect is the amount, and they warn at 0 or
// below. 'Planet - Plague' accepts 0, and 'Ship - Damage' is content with 1. The lower-case "ship
// - damage" shows that this check ignores case too.
TEST(Events, DamageAndLossEventsNeedAnAmount) {
    struct Case {
        std::string_view type;
        std::string_view amount;
        bool warned;
    };
    for (Case const& c : {
             Case{"ship - damage", "0", true},
             Case{"Ship - Lose Movement", "-1", true},
             Case{"Ship - Lose Supply", "", true},
             Case{"Planet - Cargo Damage", "0", true},
             Case{"Planet - Facility Damage", "0", true},
             Case{"Ship - Damage", "1", false},
             Case{"Planet - Plague", "0", false},
         }) {
        LoadResult const result =
            loadEvent({"Type := " + std::string(c.type), "Effect Amount := " + std::string(c.amount)});
        // The message prints the number that was read, not the text of the field, so an empty
        // amount appears as 0.
        std::string const shown = c.amount.empty() ? "0" : std::string(c.amount);
        Texts const warnings =
            c.warned ? Texts{"Events.txt:2 [" + std::string(c.type) + "]: an event of type '" + std::string(c.type) +
                             "' with 'Effect Amount' " + shown + " has no effect"}
                     : Texts{};
        EXPECT_EQ(result.problems.warnings, warnings) << c.type << " " << c.amount;
    }
}

// One record breaks five rules at once, giving four errors and one warning. No failed check hides
// another, and the record is kept with its bad words, such as "Severe".
TEST(Events, ChecksAreIndependentAndTheEventIsKept) {
    LoadResult const result = loadEvent({
        "Type := Ship - Explode",
        "Severity := Severe",
        "Message To := Everyone",
        "Time Till Completion := -1",
        "Num Messages := -3",
    });
    ASSERT_EQ(result.ruleset->eventTypes.size(), 1u);
    EXPECT_EQ(result.ruleset->eventTypes[0].severity, "Severe");
    Texts const errors = {
        "Events.txt:2 [Ship - Explode]: 'Num Messages' must not be negative, not -3",
        "Events.txt:2 [Ship - Explode]: 'Severity' must be Low, Medium, High or Catastrophic, not 'Severe'",
        "Events.txt:2 [Ship - Explode]: 'Message To' must be None, Owner, Sector, System or All, not 'Everyone'",
        "Events.txt:2 [Ship - Explode]: 'Time Till Completion' must be 0 (at once) or a number of turns, not -1",
    };
    EXPECT_EQ(result.problems.errors, errors);
    // 'Effect Amount' is absent and so 0, yet no second warning follows: "Ship - Explode" is not
    // one of the types that need an amount.
    EXPECT_EQ(result.problems.warnings,
              Texts{"Events.txt:2 [Ship - Explode]: unknown event type 'Ship - Explode': the event never fires"});
}

}  // namespace
}  // namespace vastrel::ruleset
