/*
 * Checks reading one environment variable, where a missing one and an empty one must stay
 * distinct, and turning the program's arguments into UTF-8 strings.
 */
#include "core/environment.h"

#include "support/test_files.h"

#include <gtest/gtest.h>


namespace vastrel::core {
namespace {

TEST(EnvironmentVariable, AbsentAndEmptyStayDifferent) {
    test::ScopedVariable const unset("VASTREL_TEST_UNSET", std::nullopt);
    EXPECT_EQ(environmentVariable("VASTREL_TEST_UNSET"), std::nullopt);

    test::ScopedVariable const empty("VASTREL_TEST_EMPTY", "");
    auto const value = environmentVariable("VASTREL_TEST_EMPTY");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, "");

    test::ScopedVariable const set("VASTREL_TEST_VALUE", "/home/j\xC3\xB6rg/Vastrel");
    EXPECT_EQ(environmentVariable("VASTREL_TEST_VALUE"), "/home/j\xC3\xB6rg/Vastrel");
    // A null name is answered like an absent variable.
    EXPECT_EQ(environmentVariable(nullptr), std::nullopt);
}

TEST(Utf8Arguments, KeepsEveryArgumentInItsPlace) {
    EXPECT_TRUE(utf8Arguments(0, static_cast<char const* const*>(nullptr)).empty());
    char const* none[] = {"vastrel-datacheck"};
    EXPECT_TRUE(utf8Arguments(-1, none).empty());

    // The null at index 3 becomes an empty string and does not end the list. Dropping it would
    // move -v from index 4 to 3.
    char const* argv[] = {"vastrel-datacheck", "", "Daten/\xC3\xA4", nullptr, "-v"};
    auto const args = utf8Arguments(5, argv);
    ASSERT_EQ(args.size(), 5u);
    EXPECT_EQ(args[0], "vastrel-datacheck");
    EXPECT_EQ(args[1], "");
    EXPECT_EQ(args[2], "Daten/\xC3\xA4");
    EXPECT_EQ(args[3], "");
    EXPECT_EQ(args[4], "-v");
}

}  // namespace
}  // namespace vastrel::core
