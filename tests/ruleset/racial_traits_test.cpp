// "RacialTraits.txt": traits, their checked words, their values and the
// traits they name.

#include "ruleset/load.h"

#include "memory_game_files.h"
#include "records.h"

#include <gtest/gtest.h>

namespace vastrel::ruleset {
namespace {

using testing::loadTexts;
using testing::section;
using Texts = std::vector<std::string>;

// A trait whose record has the required fields and then `extra`, from line 5
// of its file on.
LoadResult loadTrait(std::initializer_list<std::string_view> extra) {
    std::string text = "*BEGIN*\nName := Iron Will\nCost := 100\nTrait Type := Luck\n";
    // The parentheses make the newline go onto `text` after the line. Without them += would group
    // from the right and try to append to a string_view, which does not compile.
    for (std::string_view line : extra) (text += line) += '\n';
    return loadTexts({{"RacialTraits.txt", text + "*END*\n"}});
}

TEST(RacialTraits, AllFieldsAreRead) {
    // The trait names itself as its own requirement, which lets the names resolve in a file with a
    // single record.
    LoadResult const result = loadTexts({{"RacialTraits.txt", section({
                                                                  "Name := Stone Skin",
                                                                  "Description := Hard to hurt.",
                                                                  "Pic Num := 9",
                                                                  "General Type := Advantage",
                                                                  "Cost := -150",
                                                                  "Trait Type := Ground Combat",
                                                                  "Value 1 := 20",
                                                                  "Value 2 := 3",
                                                                  "Required Trait 1 := Stone Skin",
                                                                  "Restricted Trait 1 := None",
                                                                  "Required Trait 2 := Stone Skin",
                                                              })}});
    ASSERT_EQ(result.ruleset->racialTraits.size(), 1u);
    game::RacialTrait const& trait = result.ruleset->racialTraits[0];
    EXPECT_EQ(trait.name, "Stone Skin");
    EXPECT_EQ(trait.description, "Hard to hurt.");
    EXPECT_EQ(trait.picture, 9);
    EXPECT_EQ(trait.generalType, "Advantage");
    EXPECT_EQ(trait.cost, -150);
    EXPECT_EQ(trait.traitType, "Ground Combat");
    EXPECT_EQ(trait.values, (Texts{"20", "3"}));
    // The same name under two numbers is kept twice.
    EXPECT_EQ(trait.requiredTraits, (Texts{"Stone Skin", "Stone Skin"}));
    EXPECT_TRUE(trait.restrictedTraits.empty());
    EXPECT_TRUE(result.problems.errors.empty());
    EXPECT_TRUE(result.problems.warnings.empty());
    // An empty map shows that each line written above was taken up by the reader, the field with
    // the value None included.
    EXPECT_TRUE(result.problems.unreadFields.empty());
}

TEST(RacialTraits, MissingRequiredFields) {
    LoadResult const result = loadTexts({{"RacialTraits.txt", section({"Name := Blank"})}});
    game::RacialTrait const& trait = result.ruleset->racialTraits.at(0);
    // The record is kept in spite of its errors, and its absent fields hold 0 and the empty
    // string.
    EXPECT_EQ(trait.cost, 0);
    EXPECT_EQ(trait.traitType, "");
    // A missing trait type is reported once, as missing.
    Texts const errors = {
        "RacialTraits.txt:2 [Blank]: missing field 'Cost'",
        "RacialTraits.txt:2 [Blank]: missing field 'Trait Type'",
    };
    EXPECT_EQ(result.problems.errors, errors);
}

TEST(RacialTraits, GeneralTypeIsOneOfThreeWordsInAnyCase) {
    struct Case {
        std::string_view line;
        std::string_view error; // empty: accepted
    };
    // Leaving the line out is accepted, while a present but empty 'General Type :=' is an error
    // that quotes ''. Blanks around the value do not count, so '  advantage  ' matches.
    for (Case const& c : {
             Case{"General Type :=   advantage  ", ""},
             Case{"General Type := DISADVANTAGE", ""},
             Case{"General Type := Neither", ""},
             Case{"Pic Num := 1", ""}, // absent
             Case{"General Type := Advantages", "not 'Advantages'"},
             Case{"General Type :=", "not ''"},
         }) {
        LoadResult const result = loadTrait({c.line});
        Texts const errors =
            c.error.empty() ? Texts{}
                            : Texts{"RacialTraits.txt:2 [Iron Will]: 'General Type' must be Advantage, Disadvantage "
                                    "or Neither, " +
                                    std::string(c.error)};
        EXPECT_EQ(result.problems.errors, errors) << c.line;
    }
    // A refused word is still stored as written, not cleared or replaced by a default.
    EXPECT_EQ(loadTrait({"General Type := Advantages"}).ruleset->racialTraits.at(0).generalType, "Advantages");
}

TEST(RacialTraits, TraitTypeMustBeSpelledExactly) {
    // These are accepted exactly as they stand: 'Tollerance' with its double l is the valid word,
    // and 'Tolerance' below is refused. Tidying that spelling in the loader would reject data
    // files that use it.
    for (std::string_view type : {"Tollerance", "Population Emotionless", "Reproduction", "SY Rate"}) {
        // The record is written out here because loadTrait already puts in a 'Trait Type' line of
        // its own.
        LoadResult const result = loadTexts({{"RacialTraits.txt", "*BEGIN*\nName := T\nCost := 1\nTrait Type := " +
                                                                      std::string(type) + "\n*END*\n"}});
        EXPECT_TRUE(result.problems.errors.empty()) << type;
    }
    // A different letter case, as in 'luck' or 'Sy Rate', is enough to be refused, and so is a
    // doubled blank. 'General Type' is more lenient about case.
    for (std::string_view type : {"Tolerance", "luck", "Sy Rate", "Ship  Attack"}) {
        LoadResult const result = loadTexts({{"RacialTraits.txt", "*BEGIN*\nName := T\nCost := 1\nTrait Type := " +
                                                                      std::string(type) + "\n*END*\n"}});
        Texts const errors = {"RacialTraits.txt:2 [T]: 'Trait Type' must be one of the game's 33 trait types, spelled "
                              "exactly, not '" +
                              std::string(type) + "'"};
        EXPECT_EQ(result.problems.errors, errors) << type;
        EXPECT_EQ(result.ruleset->racialTraits.at(0).traitType, type);
    }
}

TEST(RacialTraits, ValuesAsPresent) {
    struct Case {
        std::initializer_list<std::string_view> lines;
        Texts values;
    };
    for (Case const& c : {
             // An element's index is its field's number less one, up to the highest number
             // present. 'Value 2' alone gives {"", "5"}, with an empty string holding place 1,
             // while 'Value 1' alone gives one element. The order of the lines does not matter,
             // and a present but empty 'Value 1' still counts as an element.
             Case{{"Value 2 := 5"}, {"", "5"}},
             Case{{"Value 1 := 5"}, {"5"}},
             Case{{}, {}},
             Case{{"Value 2 := 7", "Value 1 := 6"}, {"6", "7"}},
             Case{{"Value 1 :="}, {""}},
         }) {
        LoadResult const result = loadTrait(c.lines);
        EXPECT_EQ(result.ruleset->racialTraits.at(0).values, c.values);
        EXPECT_TRUE(result.problems.errors.empty());
    }
}

TEST(RacialTraits, NoneAndEmptyTraitNamesAddNothingAndAFourthIsNotRead) {
    LoadResult const result = loadTrait({
        "Required Trait 1 := None",
        "Required Trait 2 := none",
        "Required Trait 3 :=",
        "Required Trait 4 := Iron Will",
        "Restricted Trait 3 := Iron Will",
        "Restricted Trait 1 :=  NONE ",
    });
    game::RacialTrait const& trait = result.ruleset->racialTraits.at(0);
    EXPECT_TRUE(trait.requiredTraits.empty());
    // Unlike the values, the names leave no gap: number 1 is NONE and number 2 is absent, yet the
    // name from number 3 is the sole element.
    EXPECT_EQ(trait.restrictedTraits, Texts{"Iron Will"});
    EXPECT_TRUE(result.problems.errors.empty());
    // A field that the loader does not take up is counted under "file: field" and causes no error.
    std::map<std::string, std::int32_t> const unread = {{"RacialTraits.txt: Required Trait 4", 1}};
    EXPECT_EQ(result.problems.unreadFields, unread);
}

TEST(RacialTraits, TraitNamesMayNameTraitsFurtherDownAndKeepTheirOrder) {
    // Hunters is read before Gatherers exists, so the names can be checked only once the later
    // record is known. One section holds both records: the second Name starts a new one.
    LoadResult const result = loadTexts({{"RacialTraits.txt", section({
                                                                  "Name := Hunters",
                                                                  "Cost := 10",
                                                                  "Trait Type := Luck",
                                                                  "Restricted Trait 1 := Gatherers",
                                                                  "Restricted Trait 2 := gatherers",
                                                                  "Restricted Trait 3 := Hunters",
                                                                  "Name := Gatherers",
                                                                  "Cost := 10",
                                                                  "Trait Type := Luck",
                                                              })}});
    // Of the three names the lower-case one is dropped and the others close up, so number 3 ends
    // up at index 1.
    EXPECT_EQ(result.ruleset->racialTraits.at(0).restrictedTraits, (Texts{"Gatherers", "Hunters"}));
    Texts const warnings = {"RacialTraits.txt:2 [Hunters]: restricted trait 'gatherers' matches no trait spelled "
                            "exactly so; the game drops it"};
    EXPECT_EQ(result.problems.warnings, warnings);
}

TEST(RacialTraits, FoundByExactNameTheLastOfTwoWinning) {
    LoadResult const result = loadTexts({{"RacialTraits.txt", section({
                                                                  "Name := Swift",
                                                                  "Cost := 1",
                                                                  "Trait Type := Luck",
                                                                  "Name := Sly",
                                                                  "Cost := 1",
                                                                  "Trait Type := Luck",
                                                                  "Name := Swift",
                                                                  "Cost := 2",
                                                                  "Trait Type := Luck",
                                                              })}});
    Ruleset const& set = *result.ruleset;
    ASSERT_EQ(set.racialTraits.size(), 3u);
    // The result is a position in racialTraits, where both Swifts stay, at 0 and 2. The later one
    // hides the earlier, the opposite of findComponent, which returns the first of equal names.
    EXPECT_EQ(set.findRacialTrait("Swift"), 2u);
    EXPECT_EQ(set.findRacialTrait("Sly"), 1u);
    // The lookup folds no case and trims no blanks, so a caller must pass the stored spelling.
    EXPECT_EQ(set.findRacialTrait("swift"), std::nullopt);
    EXPECT_EQ(set.findRacialTrait(" Swift"), std::nullopt);
    EXPECT_EQ(set.findRacialTrait("Quick"), std::nullopt);
}

}  // namespace
}  // namespace vastrel::ruleset
