/*
 * Checks readRecordAbilities, which turns the numbered Ability fields of a record into a list of
 * Ability texts. The fixture parses a record, runs the function on it and keeps the type names
 * passed to the callback, the errors and the unread fields for the test to compare. The declared
 * count is followed up to twenty abilities, and a missing type is an error while an empty or
 * "none" type is passed over.
 */
#include "game/abilities/ability_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using Strings = std::vector<std::string>;

class ReadRecordAbilitiesTest : public ::testing::Test {
protected:
    // Name is read first so that it does not show among the unread fields. The reader ends when
    // this returns, which is when the fields left over reach problems_; a test can check them
    // straight after the call.
    std::vector<Ability> read(std::string const& body) {
        file_ = datafile::parseDataFile("*BEGIN*\nName := Hull A\n" + body, "VehicleSize.txt");
        datafile::RecordReader reader(file_, file_.records.at(0), problems_);
        reader.text("Name", false);
        return readRecordAbilities(reader, [&](std::string_view type) { checked_.emplace_back(type); });
    }

    // Writes four fields for each number, both ends included. Val 1 holds the ability's own
    // number, so a test can tell which one it got.
    std::string abilityFields(int from, int to) {
        std::string text;
        for (int i = from; i <= to; ++i) {
            std::string const n = std::to_string(i);
            text += "Ability " + n + " Type := Cargo Storage\nAbility " + n + " Descr := Hold\nAbility " + n +
                    " Val 1 := " + n + "\nAbility " + n + " Val 2 := 0\n";
        }
        return text;
    }

    datafile::DataFile file_;
    datafile::Problems problems_;
    Strings checked_;
};

TEST_F(ReadRecordAbilitiesTest, ReadsTheCountedAbilities) {
    auto const abilities = read("Number of Abilities := 2\n" + abilityFields(1, 2));
    ASSERT_EQ(abilities.size(), 2u);
    EXPECT_EQ(abilities[1].name, "Cargo Storage");
    EXPECT_EQ(abilities[1].description, "Hold");
    EXPECT_EQ(abilities[1].value1, "2");
    EXPECT_EQ(abilities[1].value2, "0");
    EXPECT_EQ(checked_, (Strings{"Cargo Storage", "Cargo Storage"}));
    EXPECT_TRUE(problems_.errors.empty());
    EXPECT_TRUE(problems_.unreadFields.empty());
}

TEST_F(ReadRecordAbilitiesTest, AtMostTwentyAndTheRestUnread) {
    auto const abilities = read("Number of Abilities := 25\n" + abilityFields(1, 25));
    EXPECT_EQ(abilities.size(), 20u);
    // The cut from 25 to 20 makes no error; it shows just in the unread fields.
    EXPECT_TRUE(problems_.errors.empty());
    EXPECT_EQ(problems_.unreadFields.at("VehicleSize.txt: Ability 21 Type"), 1);
    EXPECT_EQ(problems_.unreadFields.size(), 20u);  // four fields each of abilities 21 to 25
}

TEST_F(ReadRecordAbilitiesTest, HugeCountReadsNoMoreThanTwenty) {
    auto const abilities = read("Number of Abilities := 2147483647\n" + abilityFields(1, 1));
    EXPECT_EQ(abilities.size(), 1u);
    // Ability 1 is complete, which leaves 19 missing types, and the huge count itself brings no
    // message of its own.
    EXPECT_EQ(problems_.errors.size(), 19u);  // "Ability {} Type" of 2 to 20
    EXPECT_EQ(problems_.errors.back(), "VehicleSize.txt:2 [Hull A]: missing field 'Ability 20 Type'");
}

TEST_F(ReadRecordAbilitiesTest, CountBeyondTheFieldsPresentReportsTheMissingTypes) {
    auto const abilities = read("Number of Abilities := 3\n" + abilityFields(1, 1));
    EXPECT_EQ(abilities.size(), 1u);
    EXPECT_EQ(problems_.errors, (Strings{"VehicleSize.txt:2 [Hull A]: missing field 'Ability 2 Type'",
                                         "VehicleSize.txt:2 [Hull A]: missing field 'Ability 3 Type'"}));
}

TEST_F(ReadRecordAbilitiesTest, NoneOrEmptyTypesArePassedOverUnknownOnesKept) {
    auto const abilities = read("Number of Abilities := 3\n"
                                "Ability 1 Type := none\n"
                                "Ability 2 Type :=\n"
                                "Ability 3 Type := Warp Drive Boost\n");
    ASSERT_EQ(abilities.size(), 1u);
    EXPECT_EQ(abilities[0].name, "Warp Drive Boost");
    // The callback is not run for the empty or "none" types, but it does get the name that no
    // built-in kind has.
    EXPECT_EQ(checked_, Strings{"Warp Drive Boost"});
    EXPECT_TRUE(problems_.errors.empty());
}

TEST_F(ReadRecordAbilitiesTest, ZeroOrNegativeCountReadsNothing) {
    for (std::string const count : {"0", "-4"}) {
        // Both rounds share one fixture, so the first round's four unread fields must be cleared.
        problems_ = {};
        auto const abilities = read("Number of Abilities := " + count + "\n" + abilityFields(1, 1));
        EXPECT_TRUE(abilities.empty());
        EXPECT_EQ(problems_.unreadFields.size(), 4u);
    }
}

// The failed count acts as 0, so Ability 1 is not read although it is complete.
TEST_F(ReadRecordAbilitiesTest, CountOutOfRangeIsReportedAndReadsNothing) {
    auto const abilities = read("Number of Abilities := 99999999999\n" + abilityFields(1, 1));
    EXPECT_TRUE(abilities.empty());
    EXPECT_EQ(problems_.errors, Strings{"VehicleSize.txt:2 [Hull A]: 'Number of Abilities' is out of range"});
}

}  // namespace
}  // namespace vastrel::game
