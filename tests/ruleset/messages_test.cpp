// Numbered message lists, seen through the events and the intelligence
// projects that carry them.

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

LoadResult loadEvent(std::initializer_list<std::string_view> messageLines) {
    std::vector<std::string_view> lines = {"Type := Planet - Info"};
    lines.insert(lines.end(), messageLines.begin(), messageLines.end());
    std::string text = "*BEGIN*\n";
    // The inner parentheses are needed: assignment groups from the right, and without them the
    // line break would be added to the string_view, which does not compile.
    for (std::string_view line : lines) (text += line) += '\n';
    return loadTexts({{"Events.txt", text + "*END*\n"}});
}

// The number in the field name decides the place, not the position in the record: message 2 is
// written before message 1 and still comes second.
TEST(Messages, TitlesAndTextsInNumberOrder) {
    LoadResult const result = loadEvent({
        "Num Messages := 3",
        "Message 2 := Second",
        "Message Title 1 := One",
        "Message 1 := First",
        "Message Title 3 := Three",
    });
    ASSERT_TRUE(result.ruleset);
    // Either half may be absent and is then empty. A title alone is enough for entry 3 to count as
    // written, so the count of 3 is not cut short.
    Messages const expected = {{"One", "First"}, {"", "Second"}, {"Three", ""}};
    EXPECT_EQ(result.ruleset->eventTypes.at(0).messages, expected);
    EXPECT_TRUE(result.problems.errors.empty());
}

// A missing count means no messages and is not an error; the leftover field is only noted as
// unread.
TEST(Messages, NoCountNoMessagesAndTheirFieldsUnread) {
    LoadResult const result = loadEvent({"Message 1 := Lost"});
    ASSERT_TRUE(result.ruleset);
    EXPECT_TRUE(result.ruleset->eventTypes.at(0).messages.empty());
    EXPECT_EQ(result.problems.unreadFields.at("Events.txt: Message 1"), 1);
}

TEST(Messages, ANegativeCountIsAnError) {
    LoadResult const result = loadEvent({"Num Messages := -1", "Message 1 := Lost"});
    ASSERT_TRUE(result.ruleset);
    EXPECT_TRUE(result.ruleset->eventTypes.at(0).messages.empty());
    EXPECT_EQ(result.problems.errors, Texts{"Events.txt:2 [Planet - Info]: 'Num Messages' must not be negative, not -1"});
}

TEST(Messages, ACountBeyondTheFieldsIsCutShort) {
    // Entries are read up to one past the last one written: a count of 3
    // with no message fields gives one empty message, and one of two billion
    // costs no more.
    for (std::string_view count : {"Num Messages := 3", "Num Messages := 2000000000"}) {
        LoadResult const result = loadEvent({count});
        ASSERT_TRUE(result.ruleset);
        EXPECT_EQ(result.ruleset->eventTypes.at(0).messages, (Messages{{"", ""}})) << count;
        // Takes what follows the last space, so "Num Messages := 3" gives "3" for the expected
        // error.
        std::string const declared(count.substr(count.rfind(' ') + 1));
        // The 0 is the highest entry number found in the record, which has no message fields at
        // all.
        Texts const errors = {"Events.txt:2 [Planet - Info]: 'Num Messages' is " + declared +
                              ", but the record has entries only up to 0; the rest are not read"};
        EXPECT_EQ(result.problems.errors, errors) << count;
    }
}

// Source messages are plain texts, so a title field for them is never asked for and ends up among
// the unread fields, while both texts load as usual.
TEST(Messages, SourceMessagesHaveNoTitles) {
    LoadResult const result = loadTexts({{"IntelProjects.txt", section({
                                                                   "Name := Whisper",
                                                                   "Cost := 100",
                                                                   "Type := Empire - Info",
                                                                   "Num Source Messages := 2",
                                                                   "Source Message 1 := We listened.",
                                                                   "Source Message Title 1 := Ignored",
                                                                   "Source Message 2 := We heard.",
                                                               })}});
    ASSERT_TRUE(result.ruleset);
    EXPECT_EQ(result.ruleset->intelProjects.at(0).sourceMessages, (Texts{"We listened.", "We heard."}));
    EXPECT_EQ(result.problems.unreadFields.at("IntelProjects.txt: Source Message Title 1"), 1);
}

}  // namespace
}  // namespace vastrel::ruleset
