// The command line of vastrel-datacheck.

#include "tools/datacheck/usage.h"

#include <gtest/gtest.h>

namespace vastrel::datacheck {
namespace {

using Arguments = std::vector<std::string>;

// With no arguments at all the command is still Options, with an empty folder; parsing does not
// treat that as an error.
TEST(DataCheckUsage, FolderAndVerboseInAnyOrder) {
    struct Case {
        Arguments arguments;
        std::string folder;
        bool verbose;
    };
    // The list type is written out because a range-for cannot deduce the element type from nested
    // braces.
    for (Case const& c : std::initializer_list<Case>{
             {{}, "", false},
             {{"game"}, "game", false},
             {{"-v", "game"}, "game", true},
             {{"game", "--verbose"}, "game", true},
             // An empty argument names no folder, so one may follow it.
             {{"", "game"}, "game", false},
         }) {
        Command const command = parseArguments(c.arguments);
        // std::get throws on the wrong alternative, so the kind is asserted before the fields are
        // read.
        ASSERT_TRUE(std::holds_alternative<Options>(command)) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(std::get<Options>(command).folder, c.folder);
        EXPECT_EQ(std::get<Options>(command).verbose, c.verbose);
    }
}

TEST(DataCheckUsage, HelpComesFirstWhateverFollows) {
    // Help ends the parsing where it stands: neither the unknown "--bogus" nor the surplus folders
    // "b" and "c" after it are reported.
    for (Arguments const& arguments : {Arguments{"-h"}, Arguments{"--help", "--bogus"}, Arguments{"a", "-h", "b", "c"}})
        EXPECT_TRUE(std::holds_alternative<ShowHelp>(parseArguments(arguments))) << ::testing::PrintToString(arguments);
}

TEST(DataCheckUsage, RefusedCommandLines) {
    struct Case {
        Arguments arguments;
        std::string message;
    };
    // Arguments are judged from left to right, so "--bogus" before "-h" is refused. An empty
    // argument counts as a second folder once "one" is set, though it does not fill the place when
    // it comes first. The usage text follows an unknown option but not a second folder.
    for (Case const& c : std::initializer_list<Case>{
             {{"--bogus", "-h"}, "vastrel-datacheck: unknown option --bogus\n\n" + std::string(usageText())},
             {{"-"}, "vastrel-datacheck: unknown option -\n\n" + std::string(usageText())},
             {{"one", "two"}, "vastrel-datacheck: one data set at a time (one and two)\n"},
             {{"one", ""}, "vastrel-datacheck: one data set at a time (one and )\n"},
         }) {
        Command const command = parseArguments(c.arguments);
        ASSERT_TRUE(std::holds_alternative<UsageError>(command)) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(std::get<UsageError>(command).message, c.message);
    }
}

}  // namespace
}  // namespace vastrel::datacheck
