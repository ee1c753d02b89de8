/*
 * Checks the file and field helpers the arena's reports and replays rest on. Reading gives either
 * a JSON value or one error text that starts with the path, and writing gives nothing on success
 * or an error. The field readers never fail: a key that is absent, or a value of another kind,
 * gives a default. Callers that must tell a missing field from a real one have to choose a default
 * that cannot occur.
 */
#include "tools/sdk/arena_files.h"

#include "script/json.h"
#include "tools/sdk/game_folder.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using script::Value;

// For texts known to be valid JSON; the result is unwrapped unchecked.
Value json(std::string_view text) { return script::parseJson(text).value(); }

TEST(ArenaFiles, ReadingJsonGivesTheValueOrOneErrorText) {
    test::TempFolder temp;
    fs::path const good = temp.write("good.json", "{\"a\": [1, 2]}\n");
    JsonFileResult const read = readJsonFile(good);
    ASSERT_TRUE(read) << read.error();
    // Values are compared, not text, so the blanks and the final newline of the file do not
    // matter.
    EXPECT_EQ(read.value(), json("{\"a\":[1,2]}"));

    fs::path const missing = temp.path() / "none.json";
    JsonFileResult const none = readJsonFile(missing);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(), missing.string() + ": no such file");

    fs::path const cut = temp.write("cut.json", "[1,\n2,");
    JsonFileResult const unfinished = readJsonFile(cut);
    ASSERT_FALSE(unfinished);
    // The expected text comes from the parser itself, so its wording may change freely. The next
    // check pins the part that matters to a reader, the line where the file breaks off.
    EXPECT_EQ(unfinished.error(), cut.string() + ": " + script::parseJson("[1,\n2,").error().text());
    EXPECT_NE(unfinished.error().find(": line 2, column "), std::string::npos) << unfinished.error();

    // A folder has no bytes to read: the JSON reader says what is wrong.
    JsonFileResult const folder = readJsonFile(temp.path());
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error(), temp.path().string() + ": " + script::parseJson("").error().text());
}

TEST(ArenaFiles, WritingMakesTheFoldersAboveAndKeepsTheBytes) {
    test::TempFolder temp;
    fs::path const path = temp.path() / "OUT" / "games" / "x.json";
    // A carriage return has to survive as well, so the file cannot be written in a text mode that
    // changes line ends.
    EXPECT_EQ(writeTextFile(path, "{}\r\n"), std::nullopt);
    EXPECT_EQ(test::readFile(path), "{}\r\n");

    // A file where a folder should be: nothing is written, and the caller hears why.
    temp.write("blocked", "file");
    fs::path const blocked = temp.path() / "blocked" / "games" / "x.json";
    EXPECT_NE(writeTextFile(blocked, "{}"), std::nullopt);
    EXPECT_FALSE(fs::exists(blocked));
}

TEST(ArenaFiles, FieldsOfOtherKindsGiveTheirDefaults) {
    Value const record = json(R"({"name":"alpha","turns":7,"text":"7","flag":true,"seven":7,"dup":"first",)"
                              R"("races":["a",3,"b",null]})");
    struct Case {
        Value value;
        std::string_view key;
        std::string text;
        std::int64_t number;
    };
    // The default of -1 tells a missing number from any number in the record. The last three rows
    // ask a list, a bare text and a null value for a field: none of them is a map, and they behave
    // as if the key were absent.
    Case const cases[] = {
        {record, "name", "alpha", -1},
        {record, "turns", "", 7},
        {record, "text", "7", -1},  // a text "7" is not a whole number
        {record, "flag", "", -1},
        {record, "absent", "", -1},
        {json("[\"name\", 1]"), "name", "", -1},
        {json("\"name\""), "name", "", -1},
        {Value(), "name", "", -1},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(textField(c.value, c.key), c.text) << c.key;
        EXPECT_EQ(intField(c.value, c.key, -1), c.number) << c.key;
    }
    EXPECT_TRUE(boolField(record, "flag"));
    // A number is not read as a truth value, even when it is not zero.
    EXPECT_FALSE(boolField(record, "seven"));
    EXPECT_FALSE(boolField(record, "absent"));
    // Elements that are not text are skipped one by one: 3 and null go, and "a" and "b" keep their
    // order. A field that is no list at all gives an empty list.
    EXPECT_EQ(textListField(record, "races"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(textListField(record, "name").empty());
}

}  // namespace
}  // namespace vastrel::sdktool
