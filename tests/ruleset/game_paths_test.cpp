/*
 * Runs tables of paths through the rules that decide what counts as a game file or folder. The
 * functions work on the text of the path alone, so no files are needed. Normalizing comes first in
 * meaning: the other rules accept the same mixed case and separators.
 */
#include "ruleset/game_paths.h"

#include <gtest/gtest.h>

namespace vastrel::ruleset {
namespace {

// A ".." part is kept as it is, not resolved, so that it can still be recognised afterwards.
TEST(NormalizeGamePath, Forms) {
    struct Case {
        std::string_view path;
        std::string_view normal;
    };
    Case const cases[] = {
        {"Data\\\\Components.TXT\\", "data/components.txt"},
        {"/Pictures//Races/", "pictures/races"},
        {"\\/\\//", ""},
        {"", ""},
        {"./Data/./TechArea.txt", "data/techarea.txt"},
        {".", ""},
        {"Ai/../x", "ai/../x"},
        {"\xC3\x89T\xC3\x89/A", "\xC3\x89t\xC3\x89/a"}, // only ASCII letters fold
    };
    for (Case const& c : cases) EXPECT_EQ(normalizeGamePath(c.path), c.normal) << c.path;
    // Cleans separators and "." parts in the same way but leaves the letter case alone.
    EXPECT_EQ(exactGamePath("\\Ai\\\\Bold/./X.txt/"), "Ai/Bold/X.txt");
}

// One ".." part is enough, even in "ai/..", which would not climb above the root. Dots inside a
// longer name, as in "..x", do not count.
TEST(LeavesGameFolder, AnyDotDotPart) {
    EXPECT_TRUE(leavesGameFolder(".."));
    EXPECT_TRUE(leavesGameFolder("ai/../../etc"));
    EXPECT_TRUE(leavesGameFolder("ai/.."));
    EXPECT_FALSE(leavesGameFolder("ai/..x/y"));
    EXPECT_FALSE(leavesGameFolder("ai/x..y"));
}

// 'Data' takes files directly inside it, 'Ai' files of any kind and deeper, and the race folders
// below 'Pictures' texts only.
TEST(IsGameFilePath, Rules) {
    struct Case {
        std::string_view path;
        bool gameFile;
    };
    Case const cases[] = {
        {"Data/Components.txt", true},
        {"DATA\\Settings.txt", true},
        {"Data/Sub/Components.txt", false},
        {"Data", false},
        {"Ai/Default_AI_Fleets.txt", true},
        {"Ai/Bold/anything.bin", true},
        {"Dsgnname/Korvane.txt", true},
        {"Pictures/Races/Korvane/Korvane_AI_General.txt", true},
        {"Pictures/Races/Korvane/NOTES.TXT", true},
        {"Pictures/RaceNeutral/Drifters/x.txt", true},
        {"Pictures/Races/Korvane/Portrait.bmp", false},
        {"Pictures/Other/x.txt", false},
        {"Sounds/x.txt", false},
        {"TechArea.txt", false},
        {"Ai/../Data/x.txt", false},
        {"Ai/../../etc/passwd", false},
        {"Dsgnname/..", false},
    };
    for (Case const& c : cases) EXPECT_EQ(isGameFilePath(c.path), c.gameFile) << c.path;
}

// The root and 'Pictures' count as folders although files directly in them do not qualify, because
// the way to the game files leads through them.
TEST(IsGameFolderPath, Rules) {
    struct Case {
        std::string_view path;
        bool gameFolder;
    };
    Case const cases[] = {
        {"", true},          {"Ai", true},         {"DATA", true},          {"Dsgnname", true},
        {"Pictures", true},  {"pictures/races", true}, {"Pictures/RaceNeutral", true},
        {"Ai/Bold/Deep", true}, {"Pictures/Races/Korvane", true}, {"Data/Sub", false},
        {"Pictures/Ships", false}, {"Sounds", false}, {"Ai/..", false}, {"..", false},
    };
    for (Case const& c : cases) EXPECT_EQ(isGameFolderPath(c.path), c.gameFolder) << c.path;
}

}  // namespace
}  // namespace vastrel::ruleset
