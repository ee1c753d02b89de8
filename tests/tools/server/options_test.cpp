// The option syntax every server command shares, and number options.

#include "tools/server/console.h"
#include "tools/server/options.h"

#include <gtest/gtest.h>

namespace vastrel::server {
namespace {

// Names are given without the leading dashes. A name in kValues must come with a value, after "="
// or as the next argument, while one in kFlags must come without.
constexpr std::string_view kValues[] = {"out", "mod", "game-id"};
constexpr std::string_view kFlags[] = {"help", "keep-orders"};

ParsedOptions parse(std::vector<std::string> const& arguments) { return parseOptions(arguments, kValues, kFlags); }

TEST(ServerOptions, ErrorsOfTheWalk) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // The error is the first one met from left to right. In the last case --mod=a passes and
    // --bogus stops the walk, so the missing value of --out is not reported.
    std::vector<Case> const cases = {
        {{"--"}, "unknown option -- (see --help)"},
        {{"--Help"}, "unknown option --Help (see --help)"},
        {{"--help="}, "--help takes no value"},
        {{"--keep-orders=1"}, "--keep-orders takes no value"},
        {{"--out"}, "--out needs a value"},
        {{"--mod=a", "--bogus", "--out"}, "unknown option --bogus (see --help)"},
    };
    for (Case const& c : cases) {
        ParsedOptions const parsed = parse(c.arguments);
        ASSERT_FALSE(parsed) << c.error;
        EXPECT_EQ(parsed.error(), c.error);
    }
}

TEST(ServerOptions, ValuesListsAndPositionals) {
    // --out takes the next argument whatever it looks like, so --keep-orders becomes its value and
    // not a flag. --game-id==1= splits at the first "=" and keeps "=1=". A single dash, with or
    // without a letter, makes a positional argument.
    ParsedOptions const parsed = parse({"--out", "--keep-orders", "--mod=a", "-", "--mod", "b", "-h", "x=y",
                                        "--game-id==1=", "--help"});
    ASSERT_TRUE(parsed) << parsed.error();
    Options const& options = parsed.value();
    EXPECT_EQ(optionText(options, "out", "?"), "--keep-orders");
    EXPECT_FALSE(hasOption(options, "keep-orders"));
    // A repeated option gives its last value as text, while lists keeps both values in order.
    EXPECT_EQ(optionText(options, "mod", "?"), "b");
    EXPECT_EQ(options.lists.at("mod"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(optionText(options, "game-id", "?"), "=1=");
    EXPECT_EQ(optionText(options, "help", "?"), "1");
    EXPECT_EQ(options.lists.count("help"), 0U);
    EXPECT_EQ(options.positional, (std::vector<std::string>{"-", "-h", "x=y"}));
    EXPECT_EQ(optionText(options, "absent", "fallback"), "fallback");
}

TEST(ServerOptions, NumberOptions) {
    struct Case {
        std::string text;
        std::optional<std::int64_t> number;
    };
    std::vector<Case> const cases = {
        {"007", 7}, {"7", 7}, {"9223372036854775807", INT64_MAX}, {"+7", {}}, {"7x", {}}, {"", {}},
        {"0", {}},  {"-1", {}}, {" 7", {}}, {"7.0", {}}, {"-", {}}, {"9223372036854775808", {}},
    };
    for (Case const& c : cases) {
        ParsedOptions const parsed = parse({"--game-id=" + c.text});
        // An empty value after "=" passes the parser; numberOption is what refuses it.
        ASSERT_TRUE(parsed);
        auto const number = numberOption(parsed.value(), "game-id", 0, 1, INT64_MAX);
        if (c.number) {
            ASSERT_TRUE(number) << c.text;
            EXPECT_EQ(number.value(), *c.number);
        } else {
            // Bad syntax, a value below 1 and one past 64 bits share this message:
            // 9223372036854775808 is one more than INT64_MAX.
            ASSERT_FALSE(number) << c.text;
            EXPECT_EQ(number.error(), "--game-id must be a number from 1 to 9223372036854775807");
        }
    }
    ParsedOptions const negative = parse({"--out=-5"});
    // A minus sign is accepted when the range reaches below zero, so -1 failed above for its size.
    auto const allowed = numberOption(negative.value(), "out", 0, -10, 10);
    ASSERT_TRUE(allowed);
    EXPECT_EQ(allowed.value(), -5);
    // An absent option gives its default even outside the range.
    auto const absent = numberOption(negative.value(), "game-id", 0, 1, 5);
    ASSERT_TRUE(absent);
    EXPECT_EQ(absent.value(), 0);
}

TEST(ServerConsole, JoinedNumbersAndTheStamp) {
    EXPECT_EQ(joinNumbers(std::vector<std::uint32_t>{}), "");
    EXPECT_EQ(joinNumbers(std::vector<std::uint32_t>{0, 2, 4294967295U}), "0, 2, 4294967295");
    std::string const stamp = utcStamp();
    // Ten characters of date, a space, eight of time and the Z make 20.
    ASSERT_EQ(stamp.size(), 20U) << stamp;
    EXPECT_EQ(stamp[4], '-');
    EXPECT_EQ(stamp[10], ' ');
    EXPECT_EQ(stamp.back(), 'Z');
}

}  // namespace
}  // namespace vastrel::server
