/*
 * Checks how Steam library folders are gathered, first from the text of a list and then from lists
 * on disk. The text reader looks for "path" keys with a quoted value and turns them into paths,
 * whatever block they stand in. The disk reader takes Steam folders, looks in each for
 * steamapps/libraryfolders.vdf and puts the paths found there after the folders themselves.
 */
#include "ruleset/steam_libraries.h"

#include "install_folders.h"

#include <gtest/gtest.h>

namespace vastrel::ruleset {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// A raw string, so the doubled backslashes are in the text just as a file would hold them.
constexpr std::string_view kLibraryList = R"("libraryfolders"
{
	"contentstatsid"		"-123456789"
	"0"
	{
		"path"		"C:\\Program Files (x86)\\Steam"
		"label"		""
		"apps"
		{
			"228980"		"123"
		}
	}
	"1"
	{
		"path"		"D:\\Games\\SteamLibrary"
	}
	"2"
	{
		"path"  "/mnt/games/steam"
	}
}
)";

TEST(LibraryFoldersInVdf, TakesEveryPathWithDoubledBackslashesUndone) {
    std::vector<fs::path> const folders = libraryFoldersInVdf(kLibraryList);
    ASSERT_EQ(folders.size(), 3u);
    // Each doubled backslash becomes one forward slash, so these comparisons also hold where a
    // backslash is no path separator.
    EXPECT_EQ(folders[0], fs::path("C:/Program Files (x86)/Steam"));
    EXPECT_EQ(folders[1], fs::path("D:/Games/SteamLibrary"));
    EXPECT_EQ(folders[2], fs::path("/mnt/games/steam"));
}

TEST(LibraryFoldersInVdf, LinesWithoutAPathValueAddNothing) {
    struct Case {
        std::string_view line;
        std::size_t found;
    };
    Case const cases[] = {
        {R"("label"  "x")", 0},
        {R"("path")", 0},
        {R"("path"  "")", 0},
        {R"("path"  unquoted)", 0},
        {R"("Path"  "/x")", 0},         // the key is written in lower case
        {R"("path"	 	"/x")", 1},      // tabs and blanks between
        {R"("path""/x")", 1},           // no white space at all
        {R"("path" "" "path" "/y")", 1}, // the first place that fits
        {"\"path\" \"/x\"\r", 1},       // CR of a CR LF file
    };
    for (Case const& c : cases) EXPECT_EQ(libraryFoldersInVdf(c.line).size(), c.found) << c.line;
    // The empty value is passed over and the search goes on along the same line, so the second
    // pair is the one taken.
    EXPECT_EQ(libraryFoldersInVdf(R"("path" "" "path" "/y")").at(0), fs::path("/y"));
}

TEST(LibraryFoldersInVdf, OneBackslashStaysAsWritten) {
    std::vector<fs::path> const folders = libraryFoldersInVdf(R"("path" "E:\Steam\\Lib")");
    ASSERT_EQ(folders.size(), 1u);
    // Only the pair is turned into a slash.
    EXPECT_EQ(folders[0], fs::path("E:\\Steam/Lib"));
}

TEST(SteamLibraryFolders, SteamFoldersFirstThenTheirListsInOrder) {
    TempFolder temp;
    fs::path const first = temp.folder("first");
    fs::path const second = temp.folder("second");
    fs::path const third = temp.folder("third"); // has no list
    temp.write("first/steamapps/libraryfolders.vdf", "\"path\" \"/lib/a\"\n\"path\" \"/lib/b\"\n");
    temp.write("second/steamapps/libraryfolders.vdf", "\"path\" \"/lib/c\"\r\n");
    std::vector<fs::path> const libraries = steamLibraryFolders({first, second, third});
    // A folder without a list stays in the result and just adds no paths.
    std::vector<fs::path> const expected = {first, second, third, "/lib/a", "/lib/b", "/lib/c"};
    EXPECT_EQ(libraries, expected);
}

}  // namespace
}  // namespace vastrel::ruleset
