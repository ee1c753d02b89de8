/*
 * Builds indexes of an install's game files and checks what they find, list and hash. An index
 * comes from indexGameFiles over a temporary folder or from direct calls of add, and is then asked
 * through find, listInto and sortedFiles. Paths are matched in a normal form that ignores letter
 * case and the kind of separator, while the spelling of the file is kept for display. Listings of
 * several indexes can be laid over each other, so the order of those calls matters.
 */
#include "ruleset/game_file_index.h"

#include "install_folders.h"

#include <gtest/gtest.h>

namespace vastrel::ruleset {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// A folder gets a trailing slash, so one comparison of strings checks name, kind and order
// together.
std::vector<std::string> names(std::vector<GameFileEntry> const& entries) {
    std::vector<std::string> out;
    for (GameFileEntry const& entry : entries) out.push_back(entry.name + (entry.isFolder ? "/" : ""));
    return out;
}

// Starts from an empty listing, so the result shows this index alone. The test of layers calls
// listInto itself, with one listing for both indexes.
std::vector<GameFileEntry> list(GameFileIndex const& index, std::string_view folder) {
    GameFolderListing listing;
    index.listInto(folder, listing);
    return entriesOf(listing);
}

// GoogleTest creates a new fixture for each test, so the folder tree and the index are built
// afresh every time.
class IndexedInstall : public ::testing::Test {
protected:
    // Mixes files that belong in the index with near misses: a text below 'Data/Sub', a picture in
    // a race's folder, and texts in 'Pictures/Ships', 'Sounds' and the root.
    void SetUp() override {
        temp.write("Data/Components.txt", "*BEGIN*\n*END*\n");
        temp.write("Data/Sub/Hidden.txt", "x");
        temp.write("Ai/Default_AI_Fleets.txt", "x");
        temp.write("Ai/Bold/Bold_AI_Research.txt", "x");
        temp.write("Ai/Bold/picture.bmp", "x");
        temp.write("Dsgnname/Korvane.txt", "x");
        temp.write("Pictures/Races/Korvane/Korvane_AI_General.TXT", "x");
        temp.write("Pictures/Races/Korvane/Portrait.bmp", "x");
        temp.write("Pictures/Ships/Skiff.txt", "x");
        temp.write("Sounds/readme.txt", "x");
        temp.write("Readme.txt", "x");
        // Has to follow the writes, because the index is filled from what is on disk at this
        // moment.
        index = indexGameFiles(temp.path());
    }

    TempFolder temp;
    GameFileIndex index;
};

TEST_F(IndexedInstall, OnlyGameFilesAreIndexed) {
    std::vector<std::string> relative;
    for (auto const& [path, file] : index.sortedFiles()) relative.push_back(path);
    // 'Ai' takes any kind of file, so its picture is listed, while the race's 'Portrait.bmp' is
    // not. The upper-case extension "TXT" counts as text.
    std::vector<std::string> const expected = {
        "Ai/Bold/Bold_AI_Research.txt",
        "Ai/Bold/picture.bmp",
        "Ai/Default_AI_Fleets.txt",
        "Data/Components.txt",
        "Dsgnname/Korvane.txt",
        "Pictures/Races/Korvane/Korvane_AI_General.TXT",
    };
    EXPECT_EQ(relative, expected);
}

TEST_F(IndexedInstall, ListingsComeInNormalNameOrderWithFoldersMarked) {
    std::vector<std::string> const root = {"Ai/", "Data/", "Dsgnname/", "Pictures/"};
    EXPECT_EQ(names(list(index, "")), root);
    std::vector<std::string> const ai = {"Bold/", "Default_AI_Fleets.txt"};
    EXPECT_EQ(names(list(index, "AI\\")), ai);
    // 'Ships' does not appear, since it holds no indexed file.
    std::vector<std::string> const pictures = {"Races/"};
    EXPECT_EQ(names(list(index, "pictures")), pictures);
    EXPECT_TRUE(list(index, "Sounds").empty());
    EXPECT_TRUE(list(index, "Data/Sub").empty());
}

TEST_F(IndexedInstall, LookupIgnoresCaseAndSeparatorStyle) {
    fs::path const file = temp.path() / "Pictures/Races/Korvane/Korvane_AI_General.TXT";
    EXPECT_EQ(index.find("pictures/races/korvane/korvane_ai_general.txt"), file);
    // A leading separator and a doubled one are ignored, and backslashes match slashes.
    EXPECT_EQ(index.find("\\PICTURES\\\\Races\\Korvane\\Korvane_AI_General.txt"), file);
    EXPECT_FALSE(index.find("Data/Sub/Hidden.txt"));
    // The path would end at an indexed file, but a path with a ".." part is not resolved and finds
    // nothing.
    EXPECT_FALSE(index.find("Ai/../Data/Components.txt"));
}

TEST(GameFileIndex, CaseVariantsOnACaseSensitiveDisk) {
#if defined(_WIN32)
    GTEST_SKIP() << "needs names that differ only in letter case";
#endif
    TempFolder temp;
    temp.write("Ai/Race.txt", "upper");
    temp.write("Ai/race.txt", "lower");
    temp.write("AI/extra.txt", "x");
    GameFileIndex const index = indexGameFiles(temp.path());
    // The spelling written wins; any other finds the smallest path.
    EXPECT_EQ(index.find("Ai/race.txt"), temp.path() / "Ai/race.txt");
    // Both spellings have the same normal name, yet each finds its own file, so neither may be
    // dropped when the index is built.
    EXPECT_EQ(index.find("Ai/Race.txt"), temp.path() / "Ai/Race.txt");
    EXPECT_EQ(index.find("ai/RACE.TXT"), temp.path() / "Ai/Race.txt");
    EXPECT_EQ(index.find("ai/extra.txt"), temp.path() / "AI/extra.txt");
    // One entry per normal name; the folder shows its smallest spelling.
    std::vector<std::string> const root = {"AI/"};
    EXPECT_EQ(names(list(index, "")), root);
    // Three files lie on disk, but the two spellings of 'race.txt' share one normal name and count
    // once.
    EXPECT_EQ(index.sortedFiles().size(), 2u);
}

// The first path climbs out of the root; the other two have no parts left once separators are
// removed. The folders must stay empty as well, so a refused path may not leave its parent behind.
TEST(GameFileIndex, AddRefusesPathsThatLeaveTheRoot) {
    GameFileIndex index;
    index.add("Ai/../../secret.txt", "/secret.txt");
    index.add("", "/nothing");
    index.add("//", "/nothing");
    EXPECT_TRUE(index.files.empty());
    EXPECT_TRUE(index.folders.empty());
}

// Both calls give the same path once the backslash is turned. The second is ignored, so the file
// stays "/one".
TEST(GameFileIndex, FirstSpellingOfTheSameFileIsKept) {
    GameFileIndex index;
    index.add("Ai\\x.txt", "/one");
    index.add("Ai/x.txt", "/two");
    ASSERT_EQ(index.files.size(), 1u);
    EXPECT_EQ(index.files.begin()->second.relativePath, "Ai/x.txt");
    EXPECT_EQ(index.find("ai/x.txt"), fs::path("/one"));
}

// The later call wins for a name in both layers: 'A.TXT' takes the place of 'a.txt' along with its
// spelling. 'b.txt' is in the lower layer alone and stays.
TEST(GameFileIndex, ListIntoReplacesEntriesOfLowerLayers) {
    GameFileIndex lower;
    lower.add("Ai/a.txt", "/lower/a");
    lower.add("Ai/b.txt", "/lower/b");
    GameFileIndex upper;
    upper.add("AI/A.TXT", "/upper/a");
    GameFolderListing listing;
    lower.listInto("ai", listing);
    upper.listInto("ai", listing);
    std::vector<std::string> const expected = {"A.TXT", "b.txt"};
    EXPECT_EQ(names(entriesOf(listing)), expected);
}

// A root that is absent, empty or a plain file gives an index without files, and no exception.
TEST(GameFileIndex, MissingOrEmptyRootGivesAnEmptyIndex) {
    TempFolder temp;
    temp.write("file.txt", "x");
    EXPECT_TRUE(indexGameFiles(temp.path() / "missing").files.empty());
    EXPECT_TRUE(indexGameFiles(fs::path()).files.empty());
    EXPECT_TRUE(indexGameFiles(temp.path() / "file.txt").files.empty());
}

TEST(ReadGameFileText, LineEndsBecomeLf) {
    TempFolder temp;
    fs::path const file = temp.write("x.txt", "a\r\nb\rc\n\r\n");
    // "\r\n" becomes one line end, not two, and a lone "\r" becomes one as well.
    EXPECT_EQ(readGameFileText(file), "a\nb\nc\n\n");
    EXPECT_EQ(readGameFileText(temp.path() / "missing.txt"), "");
}

TEST(GameFilesDigest, EmptyIndexGivesTheOffsetBasis) {
    // With no files no byte is hashed, so the result is the starting value of 64-bit FNV-1a.
    EXPECT_EQ(gameFilesDigest(GameFileIndex{}), 0xcbf29ce484222325ULL);
}

TEST(GameFilesDigest, KnownValueOfOneFile) {
    TempFolder temp;
    temp.write("Ai/a.txt", "hi\r\n");
    // FNV-1a over: 8-byte length 8, "ai/a.txt", 8-byte length 3, "hi\n".
    std::string stream;
    // Writes the number as eight bytes, lowest first: 8 becomes 08 and seven zero bytes. The
    // lengths mark where a path ends and a text begins, so "ab" with "c" cannot give the same
    // stream as "a" with "bc".
    auto length = [&](std::uint64_t n) {
        for (int i = 0; i < 8; ++i) stream += static_cast<char>((n >> (8 * i)) & 0xFF);
    };
    length(8);
    stream += "ai/a.txt";
    // The file has four bytes on disk, but the length is taken after "\r\n" has become "\n", which
    // leaves 3.
    length(3);
    stream += "hi\n";
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (char c : stream) {
        // The cast keeps a byte above 127 from being sign-extended, which would flip the upper
        // bits of the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    EXPECT_EQ(gameFilesDigest(indexGameFiles(temp.path())), hash);
}

// The digest covers the AI files and design-name lists but not the data-set files in 'Data'. The
// changes build on each other, and the index is rebuilt after each.
TEST(GameFilesDigest, WhatChangesIt) {
    TempFolder temp;
    temp.write("Ai/Default_AI_Fleets.txt", "Fleets := 1\r\nMore := 2\r\n");
    temp.write("Dsgnname/Names.txt", "Alpha\r\nBeta\r\n");
    temp.write("Data/Components.txt", "*BEGIN*\n*END*\n");
    std::uint64_t const before = gameFilesDigest(indexGameFiles(temp.path()));

    temp.write("Ai/Default_AI_Fleets.txt", "Fleets := 1\nMore := 2\n");
    EXPECT_EQ(gameFilesDigest(indexGameFiles(temp.path())), before) << "line ends";

    temp.write("Data/Components.txt", "*BEGIN*\nName := X\n*END*\n");
    EXPECT_EQ(gameFilesDigest(indexGameFiles(temp.path())), before) << "data-set file";

    // One letter changes and the length stays the same, so the text itself must enter the digest.
    temp.write("Dsgnname/Names.txt", "Alpha\r\nBetb\r\n");
    EXPECT_NE(gameFilesDigest(indexGameFiles(temp.path())), before) << "design-name list";
}

}  // namespace
}  // namespace vastrel::ruleset
