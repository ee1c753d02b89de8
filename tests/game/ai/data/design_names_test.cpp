/*
 * Checks the lists of design names: designNameFiles finds the text files in the Dsgnname folder,
 * and designNames reads one of them and returns a reference to a cached list. The cache goes by
 * the identity of the game files, here the label given to FakeGameFiles, together with the file
 * name. Tests therefore use labels of their own, or they would see each other's lists. Equal
 * addresses prove that two calls share one list, and the read counter proves that the file was not
 * opened again.
 */
#include "game/ai/data/design_names.h"

#include "../fake_game_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vastrel::game::ai {
namespace {

using testing::FakeGameFiles;
using Names = std::vector<std::string>;

TEST(AiDesignNameFiles, TextFilesSortedWithoutCase) {
    FakeGameFiles files("name-files");
    files.add("Dsgnname/b.txt", "x");
    files.add("Dsgnname/A.txt", "x");
    files.add("Dsgnname/c.doc", "x");
    // Makes "d.txt" a folder. Neither it nor the file inside is listed, since only files directly
    // in Dsgnname count.
    files.add("Dsgnname/d.txt/inner.txt", "x");
    // A file named "txt" has no extension and must not pass as a text file.
    files.add("Dsgnname/txt", "x");
    files.add("Dsgnname/E.TXT", "x");
    // Equal to "A.txt" but for case. Both stay in the list, and the tie is settled with the
    // capital first.
    files.add("Dsgnname/a.txt", "x");
    files.add("Dsgnname/x.txt", "x");
    EXPECT_EQ(designNameFiles(&files), (Names{"A.txt", "a.txt", "b.txt", "E.TXT", "x.txt"}));

    FakeGameFiles few("name-files-few");
    // The folder, too, is found in another spelling.
    few.add("DSGNNAME/b.txt", "x");
    few.add("DSGNNAME/A.txt", "x");
    few.add("DSGNNAME/c.doc", "x");
    few.add("DSGNNAME/d.txt/inner.txt", "x");
    EXPECT_EQ(designNameFiles(&few), (Names{"A.txt", "b.txt"}));
}

TEST(AiDesignNameFiles, NoFolderOrNoGameFiles) {
    FakeGameFiles files("name-files-none");
    files.add("Other/a.txt", "x");
    EXPECT_TRUE(designNameFiles(&files).empty());
    EXPECT_TRUE(designNameFiles(ruleset::Ruleset{}).empty());
}

TEST(AiDesignNameFiles, SampleInstallation) {
    ruleset::Ruleset rules;
    rules.gameFiles = ruleset::makeInstallGameFiles(VASTREL_TEST_DATA "/classic", {});
    EXPECT_EQ(designNameFiles(rules),
              (Names{"Drifters.txt", "Generic.txt", "Korvane.txt", "Thessari.txt", "Ulmari.txt"}));
    // The lower-case name finds "Korvane.txt", and the names come back unsorted.
    EXPECT_EQ(designNames(rules, "korvane.txt"),
              (Names{"Iron Fang", "Skull Breaker", "Red Horn", "Spear of Vale", "Last Charge"}));
}

TEST(AiDesignNames, PlainLinesTrimmedWithoutEmptyOnes) {
    FakeGameFiles files("names-lines");
    files.add("Dsgnname/Ships.txt", "  Swift Arrow \n\n\tLong Reach\n");
    // A file in record format holds no plain names: neither its markers nor its "Name" line may
    // turn up as a design name.
    files.add("Dsgnname/Records.txt", "*BEGIN*\nName := Swift\n*END*\n");
    EXPECT_EQ(designNames(&files, "Ships.txt"), (Names{"Swift Arrow", "Long Reach"}));
    EXPECT_TRUE(designNames(&files, "Records.txt").empty());
}

TEST(AiDesignNames, SpellingsOfOneFileShareAListReadOnce) {
    FakeGameFiles files("names-spellings");
    files.add("Dsgnname/Ships.txt", "Swift Arrow\n");
    auto const& lower = designNames(&files, "ships.txt");
    auto const& upper = designNames(&files, " SHIPS.TXT ");
    EXPECT_EQ(&lower, &upper);
    EXPECT_EQ(lower, Names{"Swift Arrow"});
    EXPECT_EQ(files.reads("Dsgnname/Ships.txt"), 1);
}

TEST(AiDesignNames, EmptyNameOrNoGameFilesCacheNothing) {
    FakeGameFiles files("names-empty");
    files.add("Dsgnname/Ships.txt", "Swift Arrow\n");
    auto const& shared = designNames(ruleset::Ruleset{}, "Ships.txt");
    EXPECT_TRUE(shared.empty());
    // Every such answer is the one shared empty list, not a cache entry.
    EXPECT_EQ(&designNames(&files, ""), &shared);
    EXPECT_EQ(&designNames(&files, "   "), &shared);
    EXPECT_EQ(&designNames(nullptr, "Ships.txt"), &shared);
    EXPECT_EQ(files.totalReads(), 0);
    // A missing file also gives an empty list, but one that belongs to this name in the cache, so
    // its address differs from the shared one.
    auto const& missing = designNames(&files, "Missing.txt");
    EXPECT_TRUE(missing.empty());
    EXPECT_NE(&missing, &shared);
}

TEST(AiDesignNames, AMissingFileStaysMissingForItsIdentity) {
    FakeGameFiles files("names-late");
    files.add("Dsgnname/Ships.txt", "Swift Arrow\n");
    // Asking before the file exists caches the empty answer. Adding the file afterwards changes
    // nothing for this identity, and the reference taken here stays valid.
    auto const& before = designNames(&files, "Late.txt");
    EXPECT_TRUE(before.empty());
    files.add("Dsgnname/Late.txt", "Slow Boat\n");
    EXPECT_EQ(&designNames(&files, "Late.txt"), &before);
    EXPECT_TRUE(designNames(&files, "Late.txt").empty());

    // A new identity starts without cached answers, so the same file name is now read and found.
    FakeGameFiles other("names-late-other");
    other.add("Dsgnname/Late.txt", "Slow Boat\n");
    EXPECT_EQ(designNames(&other, "Late.txt"), Names{"Slow Boat"});
}

TEST(AiDesignNames, SeparatorsInIdentityAndNameGiveTwoLists) {
    // If the cache key were identity and name joined with "|", this pair and the next would both
    // give "names|a|b|c", and the second call would return the list of the first.
    FakeGameFiles first("names|a|b");
    first.add("Dsgnname/c", "From C\n");
    FakeGameFiles second("names|a");
    second.add("Dsgnname/b|c", "From B C\n");
    EXPECT_EQ(designNames(&first, "c"), Names{"From C"});
    EXPECT_EQ(designNames(&second, "b|c"), Names{"From B C"});
}

TEST(AiDesignNames, TwoThreadsReadAFileOnce) {
    FakeGameFiles files("names-threads");
    files.add("Dsgnname/Ships.txt", "Swift Arrow\n");
    std::atomic<int> waiting{2};
    DesignNameList const* seen[2] = {nullptr, nullptr};
    auto const ask = [&](int i, char const* name) {
        // Holds each thread until the other has arrived, so that both ask for the uncached file at
        // nearly the same moment.
        waiting.fetch_sub(1);
        while (waiting.load() > 0) {
        }
        seen[i] = &designNames(&files, name);
    };
    std::thread first(ask, 0, "Ships.txt");
    // The other spelling makes the race cover the name matching as well: both threads must end up
    // at the same cache entry.
    std::thread second(ask, 1, "ships.TXT");
    first.join();
    second.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(files.reads("Dsgnname/Ships.txt"), 1);
}

}  // namespace
}  // namespace vastrel::game::ai
