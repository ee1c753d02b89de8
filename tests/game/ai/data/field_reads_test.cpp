/*
 * Checks aiFieldsNotRead, which returns those fields of a section file that a mod changed or added
 * and that the section's reader never looks at. Fields are noted through markFieldRead, which has
 * an effect only during such a call and on the calling thread. The results point into the file
 * passed in, so that file has to outlive them.
 */
#include "game/ai/data/field_reads.h"

#include "datafile/names.h"

#include <gtest/gtest.h>

#include <thread>

namespace vastrel::game::ai {
namespace {

// Holds three fields touched by mods. The repeated "Anger Start" opens a second record, which is
// why records[1] exists below. "Plain" is unread as well but no mod touched it, so it is never
// reported.
datafile::DataFile angerFile() {
    auto file = datafile::parseDataFile("*BEGIN*\nAnger Start := 10\nAnger Strat := 20\nPlain := 1\n"
                                        "Anger Start := 30\n*END*\n",
                                        "Default_AI_Anger.txt");
    file.records[0].fields[1].setChangedBy("Mod A");
    file.records[1].fields[0].setChangedBy("Mod B");
    datafile::Record added;
    // The mark sits on the record, not on its field, and still makes the field count as a mod's.
    added.addedBy = "Mod C";
    added.fields.emplace_back("Anger Start", "5", 9);
    file.records.push_back(added);
    return file;
}

std::vector<std::string> names(std::vector<datafile::Field const*> const& fields) {
    std::vector<std::string> out;
    for (auto const* field : fields) out.emplace_back(field->name());
    return out;
}

TEST(FieldReads, ModFieldsNoReaderLooksAt) {
    auto const file = angerFile();
    // The reader takes "Anger Start" from the first record, so the two later ones go unread
    // although their name is known.
    EXPECT_EQ(names(aiFieldsNotRead("anger", file)),
              (std::vector<std::string>{"Anger Strat", "Anger Start", "Anger Start"}));
    EXPECT_EQ(aiFieldsNotRead("anger", file)[1], &file.records[1].fields[0]);
    // Unknown sections and empty files read nothing either.
    EXPECT_EQ(aiFieldsNotRead("Unknown", file).size(), 3u);
    EXPECT_TRUE(aiFieldsNotRead("Anger", datafile::DataFile{}).empty());
}

TEST(FieldReads, MarksOnlyWhileAskingAndOnlyOnItsThread) {
    auto const file = angerFile();
    // Off outside a call: marking does nothing and is harmless.
    markFieldRead(&file.records[0].fields[1]);
    markFieldRead(nullptr);
    EXPECT_EQ(aiFieldsNotRead("Anger", file).size(), 3u);
    std::size_t other = 0;
    // The fleet reader looks for none of these keys, so all three fields are reported on the
    // second thread too.
    std::thread thread([&] { other = aiFieldsNotRead("Fleets", file).size(); });
    thread.join();
    EXPECT_EQ(other, 3u);
}

TEST(FieldReads, TheUnitReserveShareIsRead) {
    auto file = datafile::parseDataFile("*BEGIN*\nPercentage of Resources To Reserve For Unit Construction := 5\n"
                                        "Percentage of Resources To Reserve For Unit Constrution := 6\n*END*\n",
                                        "Default_AI_Construction_Units.txt");
    file.records[0].fields[0].setChangedBy("Mod A");
    file.records[0].fields[1].setChangedBy("Mod A");
    // The two keys differ by one letter, and only the one spelled "Constrution" is left unread.
    EXPECT_EQ(aiFieldsNotRead("Construction_Units", file),
              (std::vector<datafile::Field const*>{&file.records[0].fields[1]}));
    // Judged as an Anger file, neither key is looked at, so both are reported.
    EXPECT_EQ(aiFieldsNotRead("Anger", file).size(), 2u);
}

}  // namespace
}  // namespace vastrel::game::ai
