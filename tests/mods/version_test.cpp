/*
 * Checks how dotted versions are parsed and ordered and how ranges accept or refuse them, mostly
 * by walking tables of texts and expected results. The ordering and matching tests build their
 * versions through version(), so they rest on parseVersion, which the first test checks by itself.
 * For refusals, failureOf() fetches the error and message() builds the full sentence around a
 * reason, so the table holds the reason alone. The last test looks inside parsed ranges, at the
 * constraints each way of writing turns into.
 */
#include "mods/version.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::mods {
namespace {

// For texts that should parse. One that does not is reported here and replaced by a default
// Version, so the caller's comparison still runs without reading an empty optional.
Version version(char const* text) {
    std::optional<Version> parsed = parseVersion(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(Version{});
}

// A range accepted by mistake gives "(accepted)", which equals no refusal, so the comparison fails
// with a readable text.
std::string failureOf(std::string const& text) {
    auto const range = parseVersionRange(text);
    return range ? std::string("(accepted)") : range.error();
}

// The refused range is quoted as given, blanks included, between the fixed opening and the
// examples.
std::string message(std::string const& range, char const* reason) {
    return "version range '" + range + "': " + reason + " (write for example \">=1.0\", \">=1.0, <2\" or \"1.2\")";
}

TEST(Version, ReadsDottedNumbers) {
    struct Case {
        char const* text;
        bool valid;
        std::vector<std::uint32_t> parts;
    };
    // A version has one to four parts of one to nine digits each. Nine digits always fit 32 bits,
    // ten need not. The limit counts digits, not value, so nine zeros are a valid 0 and
    // "1234567890" is refused.
    Case const cases[] = {
        {"1.2.3.4", true, {1, 2, 3, 4}},
        {"1.2.3.4.5", false, {}},
        {"1234567890", false, {}},
        {"123456789", true, {123456789}},
        {"0", true, {0}},
        {"000000000", true, {0}},
        {"007.10", true, {7, 10}},
        {"", false, {}},
        {".1", false, {}},
        {"1.", false, {}},
        {"1..2", false, {}},
        {"+1", false, {}},
        {"1 ", false, {}},
        {"1a", false, {}},
        {"v1", false, {}},
    };
    for (Case const& c : cases) {
        std::optional<Version> const parsed = parseVersion(c.text);
        // Has to stop the test on a mismatch, since the checks below read the parsed value.
        ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
        if (!parsed) continue;
        EXPECT_EQ(parsed->parts, c.parts) << c.text;
        // The text stays as written: "007.10" keeps its zeros although its parts are 7 and 10.
        EXPECT_EQ(parsed->text, c.text);
    }
}

TEST(Version, OrdersByNumbersWithMissingPartsZero) {
    struct Case {
        char const* a;
        char const* b;
        int order;
    };
    Case const cases[] = {
        {"1", "1.0", 0},  {"1.0.0.0", "1", 0}, {"1.10", "1.9", 1},         {"1.9", "1.10", -1},
        {"2", "1.99", 1}, {"0.0.1", "0", 1},   {"999999999", "1000.0", 1}, {"01.002", "1.2", 0},
    };
    for (Case const& c : cases) EXPECT_EQ(compareVersions(version(c.a), version(c.b)), c.order) << c.a << " " << c.b;
}

TEST(VersionRange, MatchesVersions) {
    struct Case {
        char const* range;
        char const* version;
        bool matches;
    };
    // Every constraint of a range must hold. "^" stops at the next first number, also from 0: ^0.4
    // takes 0.9 but not 1. "~" stops at the next second number if one is written, else at the next
    // first. A bare version fixes the parts it writes: 1.2 takes 1.2.7 but not 1.20, where 20 is
    // not 2, and 1.0 takes 1, whose missing part is 0.
    Case const cases[] = {
        {">1", "1.0.0", false},
        {">1", "1.0.1", true},
        {"*", "0", true},
        {"*", "999.1", true},
        {"*, >=2", "2.0", true},
        {"*, >=2", "1.9", false},
        {">= 1.0", "1.0", true},
        {">=1.0 <2", "1.99", true},
        {">=1.0 <2", "2", false},
        {">=1.0,<2", "0.9", false},
        {"^1.2.3", "1.9", true},
        {"^1.2.3", "2.0", false},
        {"^1.2.3", "1.2.2", false},
        {"^0.4", "0.9", true},
        {"^0.4", "1", false},
        {"~1.2", "1.2.9", true},
        {"~1.2", "1.3", false},
        {"~1.2.3", "1.2.3", true},
        {"~1.2.3", "1.3", false},
        {"~1", "1.9", true},
        {"~1", "2", false},
        {"~2", "2.5", true},
        {"1.2", "1.2", true},
        {"1.2", "1.2.0", true},
        {"1.2", "1.2.7", true},
        {"1.2", "1.3", false},
        {"1.2", "1.20", false},
        {"1.2", "1", false},
        {"1.0", "1", true},
        {"=1.0", "1", true},
        {"==1", "1.0.0", true},
        {"<=1.5", "1.5.0", true},
        {"<=1.5", "1.5.1", false},
        {"<1", "0.9", true},
        {"\t>=1\t,,  <3 ", "2", true},
    };
    for (Case const& c : cases) {
        auto const range = parseVersionRange(c.range);
        // Stops before value() is called on a range that failed to parse.
        ASSERT_TRUE(range) << c.range << ": " << range.error();
        EXPECT_EQ(range.value().matches(version(c.version)), c.matches) << c.range << " with " << c.version;
    }
}

TEST(VersionRange, RefusesWithTheReason) {
    struct Case {
        char const* range;
        char const* reason;
    };
    // A space may follow an operator, as in ">= 1.0", but a tab may not. Constraints need a
    // separator between them: ">=1.0<2" is taken as one operator with "1.0<2" as its version.
    // Blanks and commas alone count as empty.
    Case const cases[] = {
        {"", "it is empty"},
        {" , \t,", "it is empty"},
        {">=", "an operator without a version"},
        {">=,1", "an operator without a version"},
        {">=\t1.0", "an operator without a version"},
        {"1.0, <", "an operator without a version"},
        {"^", "an operator without a version"},
        {">=1.0<2", "not a version"},
        {"=>1.0", "not a version"},
        {"a1", "not a version"},
        {">=*", "not a version"},
        {"**", "not a version"},
        {"1.2.3.4.5", "not a version"},
        {">=1, x", "not a version"},
    };
    for (Case const& c : cases) EXPECT_EQ(failureOf(c.range), message(c.range, c.reason)) << c.range;
}

TEST(VersionRange, KeepsTheTextAndTheConstraintsAsWritten) {
    // The range keeps its text with all blanks, while the version inside it keeps just "1.0".
    auto const range = parseVersionRange(" >= 1.0,  <2 ");
    ASSERT_TRUE(range);
    EXPECT_EQ(range.value().text, " >= 1.0,  <2 ");
    ASSERT_EQ(range.value().constraints.size(), 2U);
    EXPECT_EQ(range.value().constraints[0].op, VersionOp::GreaterOrEqual);
    EXPECT_EQ(range.value().constraints[0].version.text, "1.0");
    EXPECT_EQ(range.value().constraints[1].op, VersionOp::Less);

    // "*" adds no constraint, and a range without constraints has nothing that could fail.
    auto const wildcard = parseVersionRange("*");
    ASSERT_TRUE(wildcard);
    EXPECT_TRUE(wildcard.value().constraints.empty());

    // The shorthands give two bounds; the upper one has no text of its own.
    auto const caret = parseVersionRange("^1.2.3");
    ASSERT_TRUE(caret);
    ASSERT_EQ(caret.value().constraints.size(), 2U);
    EXPECT_EQ(caret.value().constraints[0], (VersionConstraint{VersionOp::GreaterOrEqual, version("1.2.3")}));
    EXPECT_EQ(caret.value().constraints[1], (VersionConstraint{VersionOp::Less, Version{{2}, ""}}));
    auto const tilde = parseVersionRange("~1.2.3");
    ASSERT_TRUE(tilde);
    // The second number is raised and the third dropped: 1.2.3 gives an upper bound of 1.3.
    EXPECT_EQ(tilde.value().constraints[1], (VersionConstraint{VersionOp::Less, Version{{1, 3}, ""}}));

    // A bare version stays one Prefix constraint instead of becoming two bounds.
    auto const bare = parseVersionRange("1.2");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare.value().constraints, (std::vector<VersionConstraint>{{VersionOp::Prefix, version("1.2")}}));
}

}  // namespace
}  // namespace vastrel::mods
