// Loading the classic mode's data set through the mods: the errors of a
// data set without mods are kept and grouped by source file, the same
// errors with a mod refuse the data set, and a refusal lists at most 15
// lines whatever the number of problems.

#include "client/classic/mode/classic_data.h"

#include "core/text_encoding.h"
#include "game/rules/rules.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;

fs::path const kFaultyData = fs::path(VASTREL_TEST_DATA) / "classic-faulty" / "Data";
fs::path const kSampleData = fs::path(VASTREL_TEST_DATA) / "classic" / "Data";

// No mods folders at all: only what the request names by path is found.
mods::EnableRequest requestOf(std::vector<std::string> mods, fs::path const& cache) {
    mods::EnableRequest request;
    request.requested = std::move(mods);
    request.cacheFolder = cache;
    return request;
}

// Splits at each newline and keeps empty lines: "a\n\nb" gives "a", "" and "b". Even an empty text
// gives one line, so lines[0] can be read without a check.
std::vector<std::string> linesOf(std::string const& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t const end = text.find('\n', start);
        // On the last line end is npos, and the huge count that results is cut by substr to what
        // is left of the text.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// A mod of pictures only: it changes nothing of the data set, but a data
// set with errors is still refused with it.
fs::path writePictureMod(test::TempFolder const& folder) {
    folder.write("mods/art/mod.toml", "[mod]\nid = \"art\"\nname = \"Art\"\nversion = \"1.0\"\napi = 1\n");
    // The content need not be a real image, since the tests look the file up by its path and do
    // not decode it.
    folder.write("mods/art/assets/Pictures/Game/Extra.png", "not a picture, only a name");
    return folder.path() / "mods" / "art";
}

TEST(ClassicData, ASampleDataSetLoadsWithItsMediaAndNoErrors) {
    test::TempFolder folder;
    auto const loaded = loadClassicData(kSampleData, requestOf({}, folder.path()), std::nullopt);
    ASSERT_TRUE(loaded) << loaded.error();
    ClassicData const& data = loaded.value();
    EXPECT_TRUE(data.errors.empty());
    EXPECT_TRUE(data.packages.empty());
    ASSERT_NE(data.rules, nullptr);
    // The loader is given the Data folder, but the installation folder and the media root are the
    // folder above it.
    EXPECT_EQ(data.rules->installFolder, fs::path(VASTREL_TEST_DATA) / "classic");
    EXPECT_EQ(data.media.root(), fs::path(VASTREL_TEST_DATA) / "classic");
    EXPECT_EQ(data.media.modFolder(), "");
}

TEST(ClassicData, AModsAssetsAndTheClassicModFolderJoinTheMedia) {
    test::TempFolder folder;
    fs::path const mod = writePictureMod(folder);
    auto const loaded =
        loadClassicData(kSampleData, requestOf({core::pathToUtf8(mod)}, folder.path() / "cache"), "Mods/Big");
    ASSERT_TRUE(loaded) << loaded.error();
    ClassicData const& data = loaded.value();
    ASSERT_EQ(data.packages.size(), 1u);
    EXPECT_EQ(data.packages[0].manifest.id, "art");
    EXPECT_EQ(data.media.modFolder(), "mods/big");  // normalised
    // A mod's file is found by its path below the mod's assets folder, and the answer is the full
    // path inside the mod.
    EXPECT_EQ(data.media.find("Pictures/Game/Extra.png"), mod / "assets" / "Pictures" / "Game" / "Extra.png");
}

TEST(ClassicData, ErrorsWithoutModsAreKeptAndWithAModRefused) {
    test::TempFolder folder;
    auto const kept = loadClassicData(kFaultyData, requestOf({}, folder.path()), std::nullopt);
    ASSERT_TRUE(kept) << kept.error();
    std::vector<std::string> const& errors = kept.value().errors;
    // With two errors or more, the comparison below also checks their order and not just that one
    // of them is there.
    ASSERT_GE(errors.size(), 2u);

    fs::path const mod = writePictureMod(folder);
    // The same faulty data as above, now with one mod. The mod adds no error of its own, so the
    // errors kept in the first load are exactly what this refusal has to list.
    auto const refused = loadClassicData(kFaultyData, requestOf({core::pathToUtf8(mod)}, folder.path()), std::nullopt);
    ASSERT_FALSE(refused);
    std::vector<std::string> const lines = linesOf(refused.error());
    EXPECT_EQ(lines[0], "The data set at " + core::pathToUtf8(kFaultyData) + " with the mods art 1.0 has errors:");
    EXPECT_EQ(lines[1], "");
    // The heading and the blank line after it take the first two places, so the errors begin at
    // index 2.
    std::vector<std::string> const listed(lines.begin() + 2, lines.end());
    // The expected list is cut at kMaxRefusalLines, so the test holds for any number of errors in
    // the faulty data: 6 errors are all expected, of 20 just the first 15.
    std::vector<std::string> const expected(errors.begin(),
                                            errors.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                                                 errors.size(), kMaxRefusalLines)));
    EXPECT_EQ(listed, expected);
}

TEST(ClassicData, TwentyProblemsEnablingModsShowFifteen) {
    test::TempFolder folder;
    std::vector<std::string> missing;
    // None of these folders is created, so each requested path is a problem of its own, numbered
    // from 0 to 19 in the order of the request.
    for (int i = 0; i < 20; ++i) missing.push_back(core::pathToUtf8(folder.path() / ("missing" + std::to_string(i))));
    auto const refused = loadClassicData(kSampleData, requestOf(missing, folder.path()), std::nullopt);
    ASSERT_FALSE(refused);
    std::vector<std::string> const lines = linesOf(refused.error());
    // Heading, blank line and 15 problems make 17 lines. The exact count also proves that no
    // closing line about the remaining five is added.
    ASSERT_EQ(lines.size(), 2u + kMaxRefusalLines);
    EXPECT_EQ(lines[0], "The mods could not be loaded:");
    EXPECT_EQ(lines[1], "");
    EXPECT_NE(lines[2].find("missing0"), std::string::npos) << lines[2];
    // Index 16 less the two lines at the top is 14, the fifteenth problem counted from 0. Finding
    // missing14 here shows that the first problems are kept, in the order of the request.
    EXPECT_NE(lines[16].find("missing14"), std::string::npos) << lines[16];
}

// The input mixes the forms a message can take: with line and record, with a file name alone
// before the colon, with a space after the name, and a single word. Reports come in the order in
// which their file is first named, so the later Components.txt messages join report 0.
TEST(ClassicData, ErrorsAreGroupedByTheirSourceFile) {
    std::vector<std::string> const errors = {
        "Components.txt:12 [Laser]: one", "Facility.txt:3 [Mine]: two", "Components.txt:40 [Shield]: three",
        "Components.txt: four", "Settings.txt no *BEGIN* data section", "nameless",
    };
    std::deque<DataErrorReport> const reports = dataErrorReports(fs::path("/game/Data"), errors);
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].name, "Components.txt");
    EXPECT_EQ(reports[0].path, core::pathToUtf8(fs::path("/game/Data") / "Components.txt"));
    // Each line keeps its whole message, file name included, in the order of the input.
    EXPECT_EQ(reports[0].lines,
              (std::vector<std::string>{"Components.txt:12 [Laser]: one", "Components.txt:40 [Shield]: three",
                                        "Components.txt: four"}));
    EXPECT_EQ(reports[1].name, "Facility.txt");
    EXPECT_EQ(reports[1].lines, (std::vector<std::string>{"Facility.txt:3 [Mine]: two"}));
    EXPECT_EQ(reports[2].name, "Settings.txt");
    EXPECT_EQ(reports[3].name, "nameless");
    EXPECT_EQ(reports[3].lines, (std::vector<std::string>{"nameless"}));
}

}  // namespace
}  // namespace vastrel::client
