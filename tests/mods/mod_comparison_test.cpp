/*
 * Checks how lists of mods are hashed, printed and compared, using hand-built ModRef values so
 * that no package is read from disk. The hash and the comparison leave out entries whose
 * changesGame is false and depend on order, while the printed list shows entries of either kind.
 * The comparison has a direction: its first list is the other side's, its second the reader's own,
 * and its third argument is how the sentences name the other side.
 */
#include "mods/mod_comparison.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vastrel::mods {
namespace {

ModRef mod(std::string id, std::string version, std::string identity, bool changesGame = true) {
    return ModRef{std::move(id), std::move(version), std::move(identity), changesGame};
}

TEST(ModComparison, ChangingModsHash) {
    std::vector<ModRef> const a{mod("a", "1.0", "0011"), mod("b", "2.0", "2233")};
    EXPECT_EQ(changingModsHash({}), "");
    // A list without a game-changing mod hashes like an empty list, to the empty string and not to
    // a digest of nothing.
    EXPECT_EQ(changingModsHash(std::vector{mod("x", "1", "2", false)}), "");
    std::string const hash = changingModsHash(a);
    ASSERT_EQ(hash.size(), 16U);
    EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos);
    std::vector<ModRef> withLooks = a;
    // The looks-only mod goes in front, shifting the index of both others, so an equal hash shows
    // that it adds neither content nor position.
    withLooks.insert(withLooks.begin(), mod("skin", "1", "ff", false));
    EXPECT_EQ(changingModsHash(withLooks), hash);
    EXPECT_NE(changingModsHash(std::vector{a[1], a[0]}), hash) << "order counts";
    std::vector<ModRef> otherFiles = a;
    // Id and version stay as they were, so the identity alone must move the hash.
    otherFiles[0].identity = "0012";
    EXPECT_NE(changingModsHash(otherFiles), hash);
}

TEST(ModComparison, ListText) {
    EXPECT_EQ(modListText({}), "none");
    EXPECT_EQ(modListText(std::vector{mod("a", "1.0", "x")}), "a 1.0");
    EXPECT_EQ(modListText(std::vector{mod("a", "1.0", "x"), mod("b", "2", "y", false)}), "a 1.0, b 2");
}

TEST(ModComparison, Sentences) {
    using List = std::vector<ModRef>;
    struct Case {
        char const* what;
        List theirs;
        List ours;
        std::vector<std::string> sentences;
    };
    // Versions are compared as text, so 1.0 and 1.0.0 differ, and that row gives one sentence
    // although the identities differ as well. Differing identities are cut to their first eight
    // characters.
    Case const cases[] = {
        {"only looks differ", {mod("skin", "1", "a", false)}, {mod("font", "2", "b", false)}, {}},
        {"another version",
         {mod("a", "1.0", "x")},
         {mod("a", "1.0.0", "y")},
         {"mod a: the host uses version 1.0, you have 1.0.0"}},
        {"other files",
         {mod("a", "1.0", "0123456789abcdef")},
         {mod("a", "1.0", "fedcba9876543210")},
         {"mod a 1.0: your copy's files differ from the one the host uses (fedcba98 here, 01234567 there)"}},
        {"another order",
         {mod("a", "1.0", "x"), mod("b", "2.0", "y")},
         {mod("b", "2.0", "y"), mod("skin", "1", "z", false), mod("a", "1.0", "x")},
         {"the mods load in another order (the host: a 1.0, b 2.0; yours: b 2.0, a 1.0)"}},
        {"missing and extra",
         {mod("a", "1.0", "x")},
         {mod("b", "2.0", "y")},
         {"the host uses mod a 1.0, which you do not have enabled",
          "mod b 2.0 changes the game, and the host does not use it: turn it off"}},
        {"the same", {mod("a", "1.0", "x")}, {mod("a", "1.0", "x")}, {}},
    };
    for (Case const& c : cases) EXPECT_EQ(compareGameMods(c.theirs, c.ours, "the host"), c.sentences) << c.what;
}

}  // namespace
}  // namespace vastrel::mods
