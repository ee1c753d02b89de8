// Both option parsers of vastrel-sdk, the number and data-folder readers,
// over the command lines that trip them up.

#include "tools/sdk/options.h"

#include <gtest/gtest.h>

namespace vastrel::sdktool {
namespace {

// Runs hand-written command lines through parseOptions and parseArguments and compares the result
// with the expected positionals, values and error text. The helper puts two words, a program and a
// command, in front of the tested part, because both parsers receive the whole argument vector;
// parseArguments is told to start at index 2, parseOptions gets no index. The number and folder
// tests parse first and pass the result on to wholeNumberArgument and dataFolderArgument, so they
// also rely on the parser keeping an empty or odd value unchanged.
std::vector<std::string> line(std::vector<std::string> rest) {
    std::vector<std::string> arguments{"vastrel-sdk", "cmd"};
    arguments.insert(arguments.end(), rest.begin(), rest.end());
    return arguments;
}

// A row for parseOptions, where names holds the options that the call accepts. A row with an error
// text is compared by that text alone, so its positional and values stay empty.
struct FirstCase {
    char const* what;
    std::vector<std::string> rest;
    std::vector<std::string_view> names;
    std::string error;  // empty: parses
    std::vector<std::string> positional;
    OptionValues values;
};

TEST(ParseOptions, Table) {
    // An option takes the next element even when it looks like an option: --mods-dir --data stores
    // "--data" as the folder. A value is cut at the first =, so --id=a=b gives "a=b", and --out=
    // gives an empty value, which differs from the missing value that is an error.
    std::vector<FirstCase> const cases = {
        {"value after =", {"--out=a.zip"}, {"out"}, "", {}, {{"out", {"a.zip"}}}},
        {"value as next element", {"--out", "a.zip"}, {"out"}, "", {}, {{"out", {"a.zip"}}}},
        {"--out last", {"x", "--out"}, {"out"}, "--out needs a value", {}, {}},
        {"repeated --mod", {"m", "--mod=a", "--mod=b"}, {"mod"}, "", {"m"}, {{"mod", {"a", "b"}}}},
        {"--mods-dir --data", {"--mods-dir", "--data"}, {"data", "mods-dir"}, "", {}, {{"mods-dir", {"--data"}}}},
        {"-- is unknown", {"--"}, {"data", "out"}, "unknown option -- (see --help)", {}, {}},
        {"unknown name", {"--color=red"}, {"out"}, "unknown option --color (see --help)", {}, {}},
        {"no names", {"--out=x"}, {}, "unknown option --out (see --help)", {}, {}},
        {"empty value, further =", {"--out=", "--id=a=b"}, {"out", "id"}, "", {}, {{"id", {"a=b"}}, {"out", {""}}}},
        {"single dashes are positional", {"-", "-x", "a"}, {"out"}, "", {"-", "-x", "a"}, {}},
    };
    for (FirstCase const& c : cases) {
        SCOPED_TRACE(c.what);
        OptionsResult const result = parseOptions(line(c.rest), c.names);
        // A failed ASSERT leaves the whole test, not just this row, so later rows then go
        // unchecked; the trace names the row at fault.
        if (!c.error.empty()) {
            ASSERT_FALSE(result);
            EXPECT_EQ(result.error(), c.error);
            continue;
        }
        ASSERT_TRUE(result) << result.error();
        EXPECT_EQ(result.value().positional, c.positional);
        EXPECT_EQ(result.value().values, c.values);
    }
    // With nothing after the command the vector ends at index 2, and that must parse.
    EXPECT_TRUE(parseOptions({"vastrel-sdk", "pack"}, {"out"}));
}

TEST(ParseOptions, OptionValueIsTheLast) {
    // Repeats are kept in order and the last one counts: a, then b, reads as b. The name data was
    // not given, nor even accepted by this call, and yields the fallback z.
    OptionsResult const result = parseOptions(line({"--mod=a", "--mod=b"}), {"mod"});
    ASSERT_TRUE(result);
    EXPECT_EQ(optionValue(result.value(), "mod", "z"), "b");
    EXPECT_EQ(optionValue(result.value(), "data", "z"), "z");
}

// A row for parseArguments, which also knows switches and hands on whatever follows --. As above,
// a row with an error text has its other expectations ignored.
struct SecondCase {
    char const* what;
    std::vector<std::string> rest;
    std::string error;
    std::vector<std::string> positional;
    OptionValues values;
    std::vector<std::string> passThrough;
};

TEST(ParseArguments, Table) {
    std::vector<std::string_view> const valued{"data", "classic-dir", "mod", "games", "player"};
    std::vector<std::string_view> const switches{"help", "no-games"};
    // A switch is stored as "1" once for every time it is given, so --help twice makes two
    // entries. The first -- ends the options and is dropped; a second one is passed through like
    // any other word, and so is -h.
    std::vector<SecondCase> const cases = {
        {"--help=1", {"--help=1"}, "--help takes no value", {}, {}, {}},
        {"switch given twice", {"--help", "--help"}, "", {}, {{"help", {"1", "1"}}}, {}},
        {"pass-through after --",
         {"m", "--player=P", "--", "--quick-start=Abc", "-h", "--", "x"},
         "",
         {"m"},
         {{"player", {"P"}}},
         {"--quick-start=Abc", "-h", "--", "x"}},
        {"single - positional", {"-", "m"}, "", {"-", "m"}, {}, {}},
        {"valued takes the next element", {"--mod", "--help"}, "", {}, {{"mod", {"--help"}}}, {}},
        {"valued last", {"--mod"}, "--mod needs a value", {}, {}, {}},
        {"unknown", {"--turns=3"}, "unknown option --turns (see --help)", {}, {}, {}},
    };
    for (SecondCase const& c : cases) {
        SCOPED_TRACE(c.what);
        ArgumentsResult const result = parseArguments(line(c.rest), 2, valued, switches);
        if (!c.error.empty()) {
            ASSERT_FALSE(result);
            EXPECT_EQ(result.error(), c.error);
            continue;
        }
        ASSERT_TRUE(result) << result.error();
        EXPECT_EQ(result.value().positional, c.positional);
        EXPECT_EQ(result.value().values, c.values);
        EXPECT_EQ(result.value().passThrough, c.passThrough);
    }
}

TEST(WholeNumberArgument, GamesValues) {
    struct Case {
        std::string value;
        std::optional<std::int64_t> expected;
    };
    // The bounds 1 and 100000 are taken and their neighbours 0 and 100001 refused. 007 is decimal
    // 7. The twenty nines do not fit 64 bits and must give the same range message, not a wrapped
    // number.
    std::vector<Case> const cases = {
        {"+5", std::nullopt},  {" 5", std::nullopt},     {"5x", std::nullopt}, {"", std::nullopt},
        {"-", std::nullopt},   {"007", 7},               {"1", 1},             {"100000", 100000},
        {"0", std::nullopt},   {"100001", std::nullopt}, {"-3", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.value);
        // The text is joined with =, so that " 5", "-3" and the empty text reach the reader
        // exactly as written.
        ArgumentsResult const parsed = parseArguments(line({"--games=" + c.value}), 2, {"games"}, {});
        ASSERT_TRUE(parsed);
        // The fallback 10 lies within the range, so a reader that fell back on bad text would
        // return a number and fail the check below.
        NumberResult const number = wholeNumberArgument(parsed.value(), "games", 10, 1, 100000);
        if (c.expected) {
            ASSERT_TRUE(number) << number.error();
            EXPECT_EQ(number.value(), *c.expected);
        } else {
            ASSERT_FALSE(number);
            EXPECT_EQ(number.error(), "--games must be a whole number from 1 to 100000");
        }
    }
    // A minus sign is fine where the range allows it: -12 lies within -100 to 100, whereas -3
    // above was refused because its range starts at 1.
    ArgumentsResult const negative = parseArguments(line({"--seed=-12"}), 2, {"seed"}, {});
    ASSERT_TRUE(negative);
    EXPECT_EQ(wholeNumberArgument(negative.value(), "seed", 0, -100, 100).value(), -12);
    // The fallback is not held to the range.
    EXPECT_EQ(wholeNumberArgument(negative.value(), "games", 0, 1, 5).value(), 0);
}

TEST(DataFolderArgument, DataWinsEvenEmpty) {
    // The lambda returns a value, so it must use EXPECT: ASSERT works just in functions returning
    // void.
    auto folder = [](std::vector<std::string> rest) {
        ArgumentsResult const parsed = parseArguments(line(std::move(rest)), 2, {"data", "classic-dir"}, {});
        EXPECT_TRUE(parsed);
        return dataFolderArgument(parsed.value());
    };
    // An empty --data= still counts as given and hides --classic-dir. The result is then the same
    // empty text as with neither option, so a caller cannot tell those two apart by it.
    EXPECT_EQ(folder({"--data=", "--classic-dir=X"}), "");
    EXPECT_EQ(folder({"--classic-dir=X", "--data=D"}), "D");
    EXPECT_EQ(folder({"--classic-dir=X"}), "X");
    EXPECT_EQ(folder({}), "");
}

}  // namespace
}  // namespace vastrel::sdktool
