/*
 * Checks how a patch, as TOML text or as a script value, becomes a tree of PatchValue, and how a
 * broken, oversized or wrongly shaped one becomes a problem line. Problems are appended to a
 * vector the caller owns, so a test that uses one again clears it first or counts what has piled
 * up. A value read from text knows its line, which the expected messages repeat after the source's
 * label.
 */
#include "mods/patch_value.h"

#include "mods/patch_edits.h"
#include "mods/patch_value_toml.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

using Problems = std::vector<std::string>;

// The last member marks a generated source. It is false here, so labels made from this source can
// carry a line.
PatchSource const kSource{"demo", "data/patch.toml", false};

// Only for texts that should parse: a failure fails the test with the first problem, and the
// caller goes on with an empty value.
PatchValue read(std::string const& text) {
    Problems problems;
    std::optional<PatchValue> value = readPatchText(text, kSource, problems);
    EXPECT_TRUE(value.has_value()) << (problems.empty() ? "" : problems.front());
    return value.value_or(PatchValue{});
}

std::vector<std::string> keysOf(PatchValue const& table) {
    std::vector<std::string> keys;
    for (auto const& [key, value] : table.entries) keys.push_back(key);
    return keys;
}

// The same value without its lines, to compare a TOML and a script form.
PatchValue withoutLines(PatchValue value) {
    value.line = 0;
    // The value came in by copy, so its children can be moved through the call and back while the
    // caller's tree keeps its lines.
    for (PatchValue& item : value.items) item = withoutLines(std::move(item));
    for (auto& entry : value.entries) entry.second = withoutLines(std::move(entry.second));
    return value;
}

TEST(PatchSource, Labels) {
    EXPECT_EQ(sourceLabel(kSource, 12), "mod demo, data/patch.toml:12");
    // A line of 0 or less means that none is known, and the label leaves it off.
    EXPECT_EQ(sourceLabel(kSource, 0), "mod demo, data/patch.toml");
    EXPECT_EQ(sourceLabel(kSource, -3), "mod demo, data/patch.toml");
    // A generated source shows no line even when one is passed, here 12.
    EXPECT_EQ(sourceLabel({"demo", "data/gen.py", true}, 12), "mod demo, data/gen.py (generated)");
    Problems problems;
    reportPatchProblem(kSource, problems, 4, "no such record");
    EXPECT_EQ(problems, (Problems{"mod demo, data/patch.toml:4: no such record"}));
}

TEST(PatchValue, ReadsTomlWithLinesInFileOrder) {
    // zeta stands before alpha, so the order checked below can only come from the lines and not
    // from the names.
    PatchValue const document = read("zeta = 1\n\n\nalpha = 'x'\ninline = { b = true, a = [1, 2] }\n");
    EXPECT_EQ(document.kind, PatchValueKind::Table);
    EXPECT_EQ(keysOf(document), (std::vector<std::string>{"zeta", "alpha", "inline"}));
    EXPECT_EQ(document.entries[0].second.line, 1);
    EXPECT_EQ(document.entries[1].second.line, 4);
    PatchValue const& inlineTable = document.entries[2].second;
    EXPECT_EQ(keysOf(inlineTable), (std::vector<std::string>{"a", "b"})) << "one line: key order";
    EXPECT_EQ(inlineTable.entries[0].second.items.size(), 2U);
    EXPECT_EQ(inlineTable.entries[0].second.items[1].integer, 2);

    // 2.0 counts as a fraction although its value is whole; only 2 is an integer. Such values stay
    // in the tree as Unsupported, with a text that later messages use.
    PatchValue const kinds = read("f = 1.5\ng = 2.0\nh = 2\nd = 2024-01-31\nt = 07:32:00\n");
    EXPECT_EQ(kinds.entries[0].second.kind, PatchValueKind::Unsupported);
    EXPECT_EQ(kinds.entries[0].second.text, kFractionText);
    EXPECT_EQ(kinds.entries[1].second.text, kFractionText);
    EXPECT_EQ(kinds.entries[2].second.kind, PatchValueKind::Integer);
    EXPECT_EQ(kinds.entries[3].second.text, kDateText);
    EXPECT_EQ(kinds.entries[4].second.text, kDateText);
}

TEST(PatchValue, RefusesBrokenAndOversizedTexts) {
    Problems problems;
    std::string text(11, '\n');
    EXPECT_FALSE(readPatchText(text + "a = \n", kSource, problems).has_value());
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_EQ(problems[0].rfind("mod demo, data/patch.toml:12: ", 0), 0U) << problems[0];
    EXPECT_GT(problems[0].size(), std::string("mod demo, data/patch.toml:12: ").size());

    // Nesting the library cannot take, and deeper than the bound, is a
    // problem of the file, not a crash.
    problems.clear();
    // The header names 257 nested tables, one "a" and 256 times ".a"; the second text nests 300
    // arrays. Each adds one problem.
    std::string header = "[a";
    for (int i = 1; i < 257; ++i) header += ".a";
    EXPECT_FALSE(readPatchText(header + "]\n", kSource, problems).has_value());
    EXPECT_FALSE(readPatchText("x = " + std::string(300, '[') + std::string(300, ']') + "\n", kSource, problems));
    EXPECT_EQ(problems.size(), 2U);

    test::TempFolder folder;
    // Two characters in front, the filling and the line break make exactly kMaxPatchFileBytes, so
    // one more line break goes over the bound.
    std::string fits = "# " + std::string(kMaxPatchFileBytes - 3, 'x') + "\n";
    problems.clear();
    EXPECT_TRUE(readPatchFile(folder.write("fits.toml", fits), kSource, problems).has_value());
    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(readPatchFile(folder.write("over.toml", fits + "\n"), kSource, problems).has_value());
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_NE(problems[0].find("over.toml"), std::string::npos) << problems[0];
    // The bound holds for a text handed over directly as well, not just for a file.
    EXPECT_FALSE(readPatchText(fits + "\n", kSource, problems));
    EXPECT_EQ(problems.size(), 2U);
}

TEST(PatchValue, AScriptValueGivesTheSameTree) {
    PatchValue const fromText = read(
        "[components]\n[[components.change]]\nname = 'Laser'\ncost = 30\nfree = true\n"
        "tags = ['a', 'b']\n[facilities]\nx = 1\n");
    using script::Value;
    Value::Map change{{"name", Value("Laser")},
                      {"cost", Value(30)},
                      {"free", Value(true)},
                      {"tags", Value(Value::List{Value("a"), Value("b")})}};
    Value::Map components{{"change", Value(Value::List{Value(std::move(change))})}};
    Value::Map root{{"components", Value(std::move(components))}, {"facilities", Value(Value::Map{{"x", Value(1)}})}};
    PatchValue const fromScript = fromScriptValue(Value(std::move(root)));
    EXPECT_EQ(withoutLines(fromText), fromScript);
    EXPECT_EQ(fromScript.line, 0);

    // An empty script value becomes Nothing, which is not the same as an empty table.
    EXPECT_EQ(fromScriptValue(Value()).kind, PatchValueKind::Nothing);
    PatchValue const ordered =
        fromScriptValue(Value(Value::Map{{"components", Value(Value::Map{})}, {"facilities", Value(Value::Map{})}}));
    EXPECT_EQ(keysOf(ordered), (std::vector<std::string>{"components", "facilities"}));
}

TEST(PatchContext, ChecksKindsAndTablesOfAnOperation) {
    DataPatches patches;
    Problems problems;
    PatchContext const context{kSource, patches, problems};
    PatchValue const document = read("a = 'text'\nb = 1.5\nc = [{x = 1}, {y = 2},\n 3]\nd = 7\ne = []\n");
    auto const value = [&](std::size_t i) -> PatchValue const& { return document.entries[i].second; };

    EXPECT_FALSE(expectKind(context, value(0), PatchValueKind::Table, "[components]"));
    EXPECT_FALSE(expectKind(context, value(1), PatchValueKind::Text, "'name'"));
    EXPECT_TRUE(expectKind(context, value(0), PatchValueKind::Text, "'name'"));
    // An item that is no table is reported and left out, while the two tables beside it are still
    // returned.
    EXPECT_EQ(tablesOf(context, value(2), "components.change").size(), 2U);
    EXPECT_TRUE(tablesOf(context, value(3), "abilities.declare").empty());
    // An empty array is a valid list of no tables: it adds no problem, unlike the plain number
    // before it.
    EXPECT_TRUE(tablesOf(context, value(4), "components.add").empty());
    EXPECT_EQ(tablesOf(context, document, "components.add").size(), 1U) << "a single table is one entry";
    EXPECT_EQ(
        problems,
        (Problems{"mod demo, data/patch.toml:1: [components] should be a table, not text",
                  "mod demo, data/patch.toml:2: 'name' should be text, not a number with a fraction (data files "
                  "hold whole numbers; write text in quotes if you mean it)",
                  "mod demo, data/patch.toml:4: components.change should be a table, not a whole number",
                  "mod demo, data/patch.toml:5: abilities.declare should be tables, such as [[abilities.declare]]"}));
}

}  // namespace
}  // namespace vastrel::mods
