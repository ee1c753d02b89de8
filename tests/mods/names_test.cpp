/*
 * Runs tables of texts through the checks for mod ids, plain and dotted Python names, and
 * declaration names. The rules differ, so a text can pass one check and fail another: 9lives is a
 * mod id but not a Python name.
 */
#include "mods/names.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::mods {
namespace {

TEST(ModNames, ModIds) {
    struct Case {
        std::string text;
        bool id;
    };
    // The first character is held to a stricter rule than the rest: mod- passes and -mod does not.
    // Length 64 is the longest allowed.
    Case const cases[] = {
        {"9lives", true},
        {"a..b", true},
        {"mod-", true},
        {"0.x_y", true},
        {std::string(64, 'a'), true},
        {std::string(65, 'a'), false},
        {"", false},
        {"My-Mod", false},
        {"moD", false},
        {"-mod", false},
        {".mod", false},
        {"_mod", false},
        {"my mod", false},
        {"caf\xc3\xa9", false},
    };
    for (Case const& c : cases) EXPECT_EQ(isModId(c.text), c.id) << c.text;
}

TEST(ModNames, PythonNames) {
    struct Case {
        char const* text;
        bool name;
        bool dotted;
    };
    // Each part between dots must itself be a plain name, so scout..x fails on its empty part and
    // a.9b on its digit. A name without a dot counts as dotted too.
    Case const cases[] = {
        {"_private", true, true},   {"Scout2", true, true},    {"9lives", false, false},      {"a-b", false, false},
        {"a.b", false, true},       {"ai.scout", false, true}, {"scout.", false, false},      {".scout", false, false},
        {"scout..x", false, false}, {"", false, false},        {"caf\xc3\xa9", false, false}, {"a.9b", false, false},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(isPythonName(c.text), c.name) << c.text;
        EXPECT_EQ(isDottedPythonName(c.text), c.dotted) << c.text;
    }
}

TEST(ModNames, DeclarationNames) {
    struct Case {
        std::string text;
        bool name;
    };
    // Unlike a Python name, a declaration name may not start with an underscore or hold capitals.
    Case const cases[] = {
        {"storm", true},
        {"storm_2", true},
        {"s", true},
        {std::string(64, 'x'), true},
        {std::string(65, 'x'), false},
        {"Storm", false},
        {"1storm", false},
        {"_storm", false},
        {"", false},
        {"storm-2", false},
        {"st orm", false},
    };
    for (Case const& c : cases) EXPECT_EQ(isDeclName(c.text), c.name) << c.text;
}

}  // namespace
}  // namespace vastrel::mods
