// The reading helpers of learning files: each mistake one problem at the
// line of its value, and Markdown texts whose lines are those of the file.
#include "learn/toml_readers.h"

#include <gtest/gtest.h>

#include <array>

namespace vastrel::learn {
namespace {

// Parses small TOML texts, runs the reading helpers over them and checks both the values returned
// and the problems written down. A test makes one Reading, passes its document or a table within
// it to the helpers, and compares texts() at the end, so the expected problems stand in the order
// of the calls. A helper returns nothing for an absent key as well as for a bad one; the problem
// list is what tells the two apart.
struct Reading {
    explicit Reading(std::string_view text) : document(toml::parse(text, std::string_view("lesson.toml"))) {}

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (Problem const& problem : list) out.push_back(problem.text());
        return out;
    }

    toml::table document;
    // Declared before the collector, which is set up with this list and goes on adding to it. A
    // copied Reading would have a collector tied to the first one's list.
    std::vector<Problem> list;
    FileProblems problems{"lesson.toml", list};
};

TEST(TomlReaders, UnknownKeysInKeyOrder) {
    Reading reading("zeta = 1\ntitle = \"x\"\nalpha = 2\n[setup]\nbeta = 3\n");
    std::array<std::string_view, 2> const allowed{"title", "setup"};
    checkKeys(reading.problems, reading.document, "", allowed);
    // The table's name goes into the message as "in [setup]"; the empty name used for the whole
    // file adds nothing.
    checkKeys(reading.problems, *reading.document["setup"].as_table(), "[setup]", allowed);
    EXPECT_EQ(reading.texts(), (std::vector<std::string>{"lesson.toml:3: unknown key 'alpha'",
                                                         "lesson.toml:1: unknown key 'zeta'",
                                                         "lesson.toml:5: unknown key 'beta' in [setup]"}));
    EXPECT_EQ(reading.problems.count, 3u);
}

// Both bounds belong to the range, so 600 and -1 pass and 601 does not. 30.0 is refused although
// it has no fraction, because its TOML type is a float. The absent "minutes" gives no value and no
// problem.
TEST(TomlReaders, Integers) {
    Reading reading("a = 600\nb = 601\nc = 30.0\nd = \"5\"\ne = -1\n");
    EXPECT_EQ(readInteger(reading.problems, reading.document, "a", 0, 600), std::optional<std::int64_t>(600));
    EXPECT_EQ(readInteger(reading.problems, reading.document, "b", 0, 600), std::nullopt);
    EXPECT_EQ(readInteger(reading.problems, reading.document, "c", 0, 600), std::nullopt);
    EXPECT_EQ(readInteger(reading.problems, reading.document, "d", 0, 600), std::nullopt);
    EXPECT_EQ(readInteger(reading.problems, reading.document, "e", -1, 0), std::optional<std::int64_t>(-1));
    EXPECT_EQ(readInteger(reading.problems, reading.document, "minutes", 0, 600), std::nullopt);
    EXPECT_EQ(reading.texts(), (std::vector<std::string>{"lesson.toml:2: 'b' must be between 0 and 600",
                                                         "lesson.toml:3: 'c' must be a whole number",
                                                         "lesson.toml:4: 'd' must be a whole number"}));
}

TEST(TomlReaders, ChoicesFlagsAndTexts) {
    Reading reading("a = \"low\"\nb = \"Low\"\nc = 1\nd = true\ne = \"yes\"\ntitle = 5\n");
    // A choice is returned as its position in this list, so "low" is 1. Case counts, which is why
    // "Low" is refused.
    std::array<std::string_view, 4> const names{"none", "low", "medium", "high"};
    EXPECT_EQ(readChoice(reading.problems, reading.document, "a", names), std::optional<std::uint32_t>(1));
    EXPECT_EQ(readChoice(reading.problems, reading.document, "b", names), std::nullopt);
    EXPECT_EQ(readChoice(reading.problems, reading.document, "c", names), std::nullopt);
    EXPECT_EQ(readChoice(reading.problems, reading.document, "z", names), std::nullopt);
    EXPECT_EQ(readFlag(reading.problems, reading.document, "d"), std::optional<bool>(true));
    EXPECT_EQ(readFlag(reading.problems, reading.document, "e"), std::nullopt);
    EXPECT_EQ(readText(reading.problems, reading.document, "a", "the file", true), std::optional<std::string>("low"));
    // The key is there with the wrong type, so the one problem is about the type and none says
    // that it is missing.
    EXPECT_EQ(readText(reading.problems, reading.document, "title", "the file", true), std::nullopt);
    EXPECT_EQ(readText(reading.problems, reading.document, "missing", "the file", false), std::nullopt);
    std::string const oneOf = "must be one of \"none\", \"low\", \"medium\", \"high\"";
    EXPECT_EQ(reading.texts(), (std::vector<std::string>{"lesson.toml:2: 'b' " + oneOf, "lesson.toml:3: 'c' " + oneOf,
                                                         "lesson.toml:5: 'e' must be true or false",
                                                         "lesson.toml:6: 'title' must be a string"}));
}

TEST(TomlReaders, RequiredTextAtTheTable) {
    Reading reading("\n\n[setup]\nother = 1\n");
    EXPECT_EQ(readText(reading.problems, *reading.document["setup"].as_table(), "title", "[setup]", true), std::nullopt);
    EXPECT_EQ(readText(reading.problems, reading.document, "title", "the file", true), std::nullopt);
    // Stops the test before the two entries are indexed.
    ASSERT_EQ(reading.list.size(), 2u);
    EXPECT_EQ(reading.list[0].text(), "lesson.toml:3: [setup] needs 'title'");
    EXPECT_EQ(reading.list[1].message, "the file needs 'title'");
}

TEST(TomlReaders, Tables) {
    // A single [objective] is a table and not an array of tables. It is refused as a whole and
    // nothing is read from it.
    Reading single("[objective]\ntext = \"x\"\n");
    EXPECT_TRUE(readTables(single.problems, single.document, "objective").empty());
    EXPECT_EQ(single.texts(), std::vector<std::string>{"lesson.toml:1: write each objective as a [[objective]] table"});

    Reading mixed("objective = [\n  { text = \"a\" },\n  \"b\",\n]\n[[step]]\n[[step]]\n");
    EXPECT_EQ(readTables(mixed.problems, mixed.document, "objective").size(), 1u);
    EXPECT_EQ(readTables(mixed.problems, mixed.document, "step").size(), 2u);
    EXPECT_TRUE(readTables(mixed.problems, mixed.document, "hint").empty());
    EXPECT_EQ(mixed.texts(), std::vector<std::string>{"lesson.toml:3: write each objective as a [[objective]] table"});
}

TEST(TomlReaders, MarkdownLinesAreTheFileLines) {
    std::string text(11, '\n');
    text += "text = \"\"\"\nFirst line\n#### Deep\n\n{design:Frigate}\n\"\"\"\none = \"# A\\n#### B\"\n";
    Reading reading(text);
    std::vector<MarkdownBlock> const blocks = readMarkdown(reading.problems, reading.document, "text", "a [[step]]", true);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].line, 13);
    EXPECT_EQ(blocks[1].line, 14);
    EXPECT_EQ(blocks[2].line, 16);
    std::vector<MarkdownBlock> const oneLine = readMarkdown(reading.problems, reading.document, "one", "a [[step]]", true);
    ASSERT_EQ(oneLine.size(), 2u);
    EXPECT_EQ(oneLine[0].line, 18);
    // Absent and not required gives no blocks and no problem; the same call with true adds the
    // "needs" problem.
    EXPECT_TRUE(readMarkdown(reading.problems, reading.document, "none", "a [[step]]", false).empty());
    EXPECT_TRUE(readMarkdown(reading.problems, reading.document, "none", "a [[step]]", true).empty());
    // The heading problem carries its own line, 14, while the token problem carries the line of
    // the key, 12, although the token stands on 16.
    EXPECT_EQ(reading.texts(),
              (std::vector<std::string>{
                  "lesson.toml:14: only #, ## and ### headings are used; this one is shown as ###",
                  "lesson.toml:12: unknown design type 'Frigate' in {design:Frigate} (the AI design types, such as "
                  "\"Attack Ship\", or \"Colony\")",
                  "lesson.toml:19: only #, ## and ### headings are used; this one is shown as ###",
                  "lesson.toml:1: a [[step]] needs 'none'",
              }));
}

// Here the text begins right behind the quotes, so its first line is the key's line, 1, and the
// heading is on 2. Adding one for each multi-line text would be wrong.
TEST(TomlReaders, MultiLineTextOnTheKeyLine) {
    Reading reading("text = \"\"\"first\n#### Deep\"\"\"\n");
    auto const blocks = readMarkdown(reading.problems, reading.document, "text", "a [[step]]", true);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].line, 1);
    EXPECT_EQ(reading.texts(),
              std::vector<std::string>{"lesson.toml:2: only #, ## and ### headings are used; this one is shown as ###"});
}

TEST(TomlReaders, CountIsTheCollectorsOwn) {
    // The list already holds a problem from another file. The count therefore ends at 1 while the
    // list has 2, and a caller can tell whether its own file had problems.
    std::vector<Problem> list{Problem{"other.toml", 4, "earlier"}};
    toml::table const document = toml::parse("a = 1\n", std::string_view("mine.toml"));
    FileProblems problems{"mine.toml", list};
    EXPECT_EQ(readFlag(problems, document, "a"), std::nullopt);
    EXPECT_EQ(problems.count, 1u);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.back().text(), "mine.toml:1: 'a' must be true or false");
    // Without a node there is no line to give, and the text leaves the number out.
    problems.add(nullptr, "no line");
    EXPECT_EQ(list.back().text(), "mine.toml: no line");
}

}  // namespace
}  // namespace vastrel::learn
