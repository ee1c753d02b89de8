// "IntelProjects.txt": intelligence projects with their messages.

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

// Every field of the record is filled once, so an empty list of unread fields at the end shows
// that the loader looked at all of them, the counts included.
TEST(IntelProjects, AllFieldsAreRead) {
    LoadResult const result = loadTexts({{"IntelProjects.txt", section({
                                                                   "Name := Plant Rumours",
                                                                   "Description := Unrest by word of mouth.",
                                                                   "Group := Sabotage",
                                                                   "Cost := 6000000000",
                                                                   "Type := Planet - Population Anger Change",
                                                                   "Effect Amount := 15",
                                                                   "Num Source Messages := 1",
                                                                   "Source Message 1 := The rumours spread.",
                                                                   "Num Target Messages := 1",
                                                                   "Target Message Title 1 := Unrest",
                                                                   "Target Message 1 := Whispers on [%PlanetName].",
                                                                   "Source Picture := Intel3",
                                                                   "Target Picture := Intel4",
                                                                   "Number of Tech Req := 1",
                                                                   "Tech Area Req 1 := Physics",
                                                                   "Tech Level Req 1 := 2",
                                                               })}});
    ASSERT_EQ(result.ruleset->intelProjects.size(), 1u);
    game::IntelProject const& p = result.ruleset->intelProjects[0];
    EXPECT_EQ(p.name, "Plant Rumours");
    EXPECT_EQ(p.description, "Unrest by word of mouth.");
    EXPECT_EQ(p.group, "Sabotage");
    // 6000000000 does not fit in 32 bits, whose signed limit is 2147483647, so the cost has to be
    // read and stored in a wider type than the effect amount needs.
    EXPECT_EQ(p.cost, 6000000000);
    EXPECT_EQ(p.type, "Planet - Population Anger Change");
    EXPECT_EQ(p.effectAmount, 15);
    EXPECT_EQ(p.sourceMessages, Texts{"The rumours spread."});
    // A title and a text with the same number are joined into one message. The placeholder
    // [%PlanetName] is kept as written; loading does not fill it in.
    EXPECT_EQ(p.targetMessages, (Messages{{"Unrest", "Whispers on [%PlanetName]."}}));
    EXPECT_EQ(p.sourcePicture, "Intel3");
    EXPECT_EQ(p.targetPicture, "Intel4");
    // The tech area is stored as its index and not as its name. Physics is the first of the
    // default tech areas, so the requirement is index 0 at level 2.
    EXPECT_EQ(p.requirements, (std::vector<game::TechRequirement>{{0, 2}}));
    EXPECT_TRUE(result.problems.errors.empty());
    EXPECT_TRUE(result.problems.warnings.empty());
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

// Sets a count that asks for one message more than is written beside a count that is negative, to
// show that the first is accepted and the second is an error.
TEST(IntelProjects, MessagesUpToTheirCount) {
    LoadResult const result = loadTexts({{"IntelProjects.txt", section({
                                                                   "Name := Whisper",
                                                                   "Cost := 10",
                                                                   "Type := Made Up Type",
                                                                   "Num Target Messages := 2",
                                                                   "Target Message 1 := Someone whispered.",
                                                                   "Num Source Messages := -1",
                                                                   "Source Message 1 := Never read.",
                                                               })}});
    game::IntelProject const& p = result.ruleset->intelProjects.at(0);
    // The last target message written is number 1, and reading may go one past it. A count of 2
    // therefore fits, and its second entry comes out with an empty title and text without an
    // error.
    EXPECT_EQ(p.targetMessages, (Messages{{"", "Someone whispered."}, {"", ""}}));
    // A negative count reads no message, even though message 1 is there.
    EXPECT_TRUE(p.sourceMessages.empty());
    // The project's type is not checked.
    EXPECT_EQ(result.problems.errors,
              Texts{"IntelProjects.txt:2 [Whisper]: 'Num Source Messages' must not be negative, not -1"});
    // The message that was passed over turns up here, keyed by file and field name, with the
    // number of times it occurred.
    EXPECT_EQ(result.problems.unreadFields,
              (std::map<std::string, std::int32_t>{{"IntelProjects.txt: Source Message 1", 1}}));
}

// The project is kept in spite of its gaps, with a cost of 0 and an empty type. A requirement
// whose tech area is unknown is dropped and reported, since there is no index it could be stored
// under.
TEST(IntelProjects, MissingFieldsAndUnknownTechAreas) {
    LoadResult const result = loadTexts({{"IntelProjects.txt", section({
                                                                   "Name := Vague",
                                                                   "Number of Tech Req := 1",
                                                                   "Tech Area Req 1 := Mind Arts",
                                                                   "Tech Level Req 1 := 1",
                                                               })}});
    game::IntelProject const& p = result.ruleset->intelProjects.at(0);
    EXPECT_EQ(p.cost, 0);
    EXPECT_EQ(p.type, "");
    EXPECT_TRUE(p.requirements.empty());
    // Cost and type are the fields whose absence is reported. The record also lacks a description,
    // a group, pictures and message counts, and none of these gives an error. The order is fixed
    // as well: missing fields come before the tech requirements.
    Texts const errors = {
        "IntelProjects.txt:2 [Vague]: missing field 'Cost'",
        "IntelProjects.txt:2 [Vague]: missing field 'Type'",
        "IntelProjects.txt:2 [Vague]: unknown tech area 'Mind Arts'",
    };
    EXPECT_EQ(result.problems.errors, errors);
}

}  // namespace
}  // namespace vastrel::ruleset
