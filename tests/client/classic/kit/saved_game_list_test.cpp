// The saved-game list's folder work without a window: scanning temporary
// folders of empty files with set times, the row order and its keys, the
// empire chooser's blocks, the name check and the date text; and the
// folder chooser's listing and typed folders.
#include "client/classic/kit/folder_chooser.h"
#include "client/classic/kit/saved_game_list.h"
#include "support/test_files.h"
#include "support/this_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using vastrel::test::TempFolder;

// A moment of the system clock as the file system keeps times.
template <typename Duration>
fs::file_time_type fileTime(std::chrono::sys_time<Duration> moment) {
    // Cast to the file system's own tick first, as chrono allows no implicit conversion that could
    // lose precision.
    return std::chrono::file_clock::from_sys(std::chrono::time_point_cast<fs::file_time_type::duration>(moment));
}

// A fixed moment plus `minutes`.
fs::file_time_type at(int minutes) {
    // Whole minutes also survive file systems that store times coarsely, so a time read back
    // compares equal to the one set.
    auto const base = std::chrono::sys_days{std::chrono::year{2024} / 3 / 7} + std::chrono::hours{13};
    return fileTime(base + std::chrono::minutes{minutes});
}

fs::path file(TempFolder const& folder, fs::path const& name, int minutes) {
    fs::path const made = folder.write(name, "");
    // Set after the write, which stamps the file with the current time.
    fs::last_write_time(made, at(minutes));
    return made;
}

// The rows' shown names, or with `files` their file names.
std::vector<std::string> names(std::vector<SavedGameRow> const& rows, bool files = false) {
    std::vector<std::string> shown;
    for (SavedGameRow const& row : rows) shown.push_back(files ? row.path.filename().string() : row.name);
    return shown;
}

std::vector<std::string> fileNames(std::vector<SavedGameRow> const& rows) { return names(rows, true); }

TEST(SavedGameScan, TakesRegularFilesOfTheExtensionInAnyCaseNewestFirst) {
    TempFolder folder;
    file(folder, "SAVE1.GAM", 5);
    file(folder, "second.gam", 1);
    // A name that is nothing but a leading dot and letters has no extension for std::filesystem,
    // so this file is left out although it is among the newest.
    file(folder, ".gam", 9);
    file(folder, "notes.txt", 9);
    file(folder, "archive.gam.bak", 9);
    // A folder is no save, whatever its name ends in.
    folder.folder("Old.gam");
    // The target itself is not listed: it lies in a subfolder and has another extension.
    fs::path const target = file(folder, "elsewhere/linked.bin", 3);
    VASTREL_NEEDS_SYMBOLIC_LINKS();
    // The row takes its name from the link and its time from the target: 3 puts it between SAVE1
    // at 5 and second at 1.
    fs::create_symlink(target, folder.path() / "Linked.gam");
    // A link without a target leads to no regular file, so it gives no row.
    fs::create_symlink(folder.path() / "gone.bin", folder.path() / "Dangling.gam");

    std::vector<SavedGameRow> const rows = scanFolder(folder.path(), ".gam");
    EXPECT_EQ(names(rows), (std::vector<std::string>{"SAVE1", "Linked", "second"}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].path, folder.path() / "SAVE1.GAM");
    EXPECT_EQ(rows[0].time, at(5));
    EXPECT_EQ(names(scanFolder(folder.path(), ".GAM")), names(rows));
}

// 'G' comes before 'g' as a byte. The two files can only exist side by side where the file system
// tells case apart.
TEST(SavedGameScan, EqualTimesListByFileNameCaseSignificant) {
    TempFolder folder;
    file(folder, "game.gam", 0);
    file(folder, "Game.gam", 0);
    EXPECT_EQ(fileNames(scanFolder(folder.path(), ".gam")), (std::vector<std::string>{"Game.gam", "game.gam"}));
    fs::path shown = folder.path();
    SavedGameList list("Load Game", "Save Game Name", ".gam", shown, {});
    list.rescan();
    EXPECT_EQ(fileNames(list.rows), (std::vector<std::string>{"Game.gam", "game.gam"}));
}

TEST(SavedGameScan, AMissingOrUnreadableFolderGivesNoRows) {
    TempFolder folder;
    EXPECT_TRUE(scanFolder(folder.path() / "missing", ".gam").empty());
    // A regular file given as the folder also yields an empty list, not an exception.
    EXPECT_TRUE(scanFolder(file(folder, "plain.gam", 0), ".gam").empty());
    fs::path missing = folder.path() / "missing";
    SavedGameList list("Load Game", "Save Game Name", ".gam", missing, {});
    list.rescan();
    EXPECT_TRUE(list.rows.empty());
    // An empty result still counts as a scan, so `scanned` tells a list that found nothing from
    // one that has not looked yet.
    EXPECT_TRUE(list.scanned);
}

TEST(SavedGameScan, AFileNameThatIsNoUtf8IsShownEscaped) {
    TempFolder folder;
    // The byte 0xFF never occurs in UTF-8.
    file(folder, "bad\xff" "name.gam", 0);
    std::vector<SavedGameRow> const rows = scanFolder(folder.path(), ".gam");
    ASSERT_EQ(rows.size(), 1u);
    // Only the shown name is escaped, with the byte written out as a backslash, an x and two
    // capital hex digits. The path keeps the raw bytes, so it still names the file on disk.
    EXPECT_EQ(rows[0].name, "bad\\xFFname");
    EXPECT_EQ(rows[0].path.filename().string(), "bad\xff" "name.gam");
}

// `sortKeys` holds the clicked heads, the latest first. A later key only decides between rows that
// the earlier ones find equal, and the file name settles what is left.
TEST(SavedGameOrder, NameThenDateKeysAsTheHeadsAreClicked) {
    TempFolder folder;
    file(folder, "beta.gam", 1);
    file(folder, "Alpha.gam", 2);
    file(folder, "ALPHA2.gam", 0);
    file(folder, "alpha.gam", 4);
    file(folder, "gamma.gam", 3);
    fs::path shown = folder.path();
    SavedGameList list("Load Game", "Save Game Name", ".gam", shown, {});
    list.rescan();
    // A new list: A to Z, names equal but for case by file name.
    EXPECT_EQ(fileNames(list.rows),
              (std::vector<std::string>{"Alpha.gam", "alpha.gam", "ALPHA2.gam", "beta.gam", "gamma.gam"}));

    list.chooseSortKey(SortKey::Date);
    list.rescan();
    std::vector<std::string> const byDate{"alpha.gam", "gamma.gam", "Alpha.gam", "beta.gam", "ALPHA2.gam"};
    EXPECT_EQ(fileNames(list.rows), byDate);
    // A second click on the same head does not turn the order round; it only puts the key in front
    // once more.
    list.chooseSortKey(SortKey::Date);
    list.rescan();
    EXPECT_EQ(fileNames(list.rows), byDate);
    EXPECT_EQ(list.sortKeys, (std::vector<SortKey>{SortKey::Date, SortKey::Date, SortKey::Name}));

    // Names equal but for case now fall to the Date key behind Name, so alpha.gam, set at 4, comes
    // before Alpha.gam, set at 2. In the new list above it was the other way round.
    list.chooseSortKey(SortKey::Name);
    list.rescan();
    EXPECT_EQ(fileNames(list.rows),
              (std::vector<std::string>{"alpha.gam", "Alpha.gam", "ALPHA2.gam", "beta.gam", "gamma.gam"}));

    // Four keys are there already, Name, Date, Date, Name, and three more go in front. The list
    // stays at five, so the two oldest drop off the end.
    for (int i = 0; i < 3; ++i) list.chooseSortKey(i % 2 == 0 ? SortKey::Date : SortKey::Name);
    EXPECT_EQ(list.sortKeys, (std::vector<SortKey>{SortKey::Date, SortKey::Name, SortKey::Date, SortKey::Name,
                                                   SortKey::Date}));
}

TEST(SavedGameOrder, NamesCompareUpperCasedAsUnsignedBytesAPrefixFirst) {
    std::vector<SortKey> const byName{SortKey::Name};
    // All rows get the same time and Name is the only key, so the names alone decide.
    auto const row = [](std::string name) { return SavedGameRow{fs::path(name + ".gam"), name, at(0), {}}; };
    EXPECT_TRUE(rowOrderLess(row("ab"), row("ABC"), byName));
    EXPECT_TRUE(rowOrderLess(row("a_"), row("b"), byName));
    EXPECT_TRUE(rowOrderLess(row("Z"), row("_"), byName));  // '_' lies above 'Z' once upper-cased
    // 0xC3 is 195 as an unsigned byte and sorts after the letters. As a signed char it would be
    // negative and sort before them.
    EXPECT_TRUE(rowOrderLess(row("zz"), row("\xc3\xa9"), byName));
    // A row must not be less than itself, or the ordering would be invalid for std::sort.
    EXPECT_FALSE(rowOrderLess(row("same"), row("same"), byName));
}

TEST(SavedGameList, EmpireChooserBlocksAndNoFolderListedTwice) {
    TempFolder user;
    fs::path empires = user.folder("empires");
    fs::path const classic = user.folder("classic/Empires");
    file(user, "empires/Empire.toml", 0);
    file(user, "empires/Old.emp", 5);
    file(user, "empires/zeta.toml", 9);
    file(user, "classic/Empires/Aaa.emp", 1);
    file(user, "classic/Empires/Bbb.emp", 2);
    VASTREL_NEEDS_SYMBOLIC_LINKS();
    fs::create_directory_symlink(empires, user.path() / "link-to-empires");

    SavedGameList list("Load Empire", "Empire Filename", ".toml", empires, empires);
    list.addExtension(".emp");
    list.addFolder(classic, ".emp");
    // The next four add no rows: the list's own folder again, the same folder through a link, one
    // that does not exist and an empty path.
    list.addFolder(empires, ".emp");
    list.addFolder(user.path() / "link-to-empires", ".emp");
    list.addFolder(user.path() / "missing", ".emp");
    list.addFolder({}, ".emp");
    // Adding folders and extensions only notes them; the disk is read in `rescan`.
    EXPECT_FALSE(list.scanned);
    list.rescan();
    EXPECT_EQ(names(list.rows), (std::vector<std::string>{"Empire", "Old.emp", "zeta", "Aaa.emp", "Bbb.emp"}));
}

TEST(SaveNames, TheNameCheck) {
    // Device names are refused in any case and also with an extension, but only as whole words, so
    // CONSOLE passes. Of the numbered ones, COM0 and COM10 are allowed. A space before the dot
    // does not save CON, yet makes COM1 acceptable. Letters beyond ASCII and control characters
    // are refused, while spaces around a name are not.
    struct Case {
        char const* name;
        bool valid;
    };
    Case const cases[] = {
        {" Game 1 ", true},   {"Game.", false},     {"a/b", false},      {"a:b", false},     {"a\tb", false},
        {"caf\xc3\xa9", false}, {"a\x7f", false},   {"a*b", false},      {"a|b", false},     {"con", false},
        {"Con.gam", false},   {"CON .gam", false},  {"nul.x", false},    {"COM1", false},    {"lpt9.gam", false},
        {"", false},          {"   ", false},       {"...", false},      {"COM0", true},     {"COM10", true},
        {"CONSOLE", true},    {"COM1 .gam", true},  {"aux", false},      {"Prn.txt", false}, {"LPT1", false},
        {"My Game", true},
    };
    for (Case const& c : cases) EXPECT_EQ(isValidSaveName(c.name), c.valid) << '"' << c.name << '"';
    EXPECT_EQ(trimSpaces("  a b  "), "a b");
    // Only spaces are trimmed; a tab stays.
    EXPECT_EQ(trimSpaces("\ta "), "\ta");
    EXPECT_EQ(trimSpaces("    "), "");
}

// The text depends on the local time zone, which the C library takes from TZ for the whole
// process. The fixture pins it to UTC and puts the old value back, calling tzset after each change
// so that the library takes it up.
class FileTimes : public ::testing::Test {
protected:
    FileTimes() {
        char const* const zone = std::getenv("TZ");
        // Copied at once, as the pointer from getenv may no longer hold once the variable is
        // changed.
        if (zone != nullptr) kept = zone;
        // Tells an unset variable from an empty one, so that the destructor can remove it again.
        had = zone != nullptr;
        vastrel::test::setVariable("TZ", std::string("UTC0"));
        ::tzset();
    }
    ~FileTimes() override {
        if (had) {
            vastrel::test::setVariable("TZ", kept);
        } else {
            vastrel::test::setVariable("TZ", std::nullopt);
        }
        ::tzset();
    }
    std::string kept;
    bool had = false;
};

TEST_F(FileTimes, TwelveHourClockWithoutLeadingZeros) {
    using namespace std::chrono;
    auto const time = [](year_month_day day, int h, int m, int s, int ms = 0) {
        return fileTime(sys_days{day} + hours{h} + minutes{m} + seconds{s} + milliseconds{ms});
    };
    // The 999 milliseconds are cut off, not rounded up to the next second.
    EXPECT_EQ(fileTimeText(time(year{2024} / 3 / 7, 13, 5, 9, 999)), "3/7/2024 1:05:09 PM");
    EXPECT_EQ(fileTimeText(time(year{2025} / 1 / 1, 9, 7, 5)), "1/1/2025 9:07:05 AM");
    // Hour 0 is shown as 12 AM, and hour 12 below as 12 PM.
    EXPECT_EQ(fileTimeText(time(year{2024} / 12 / 31, 0, 0, 0)), "12/31/2024 12:00:00 AM");
    EXPECT_EQ(fileTimeText(time(year{2024} / 12 / 31, 0, 15, 0)), "12/31/2024 12:15:00 AM");
    EXPECT_EQ(fileTimeText(time(year{2024} / 12 / 31, 12, 0, 0)), "12/31/2024 12:00:00 PM");
    EXPECT_EQ(fileTimeText(time(year{2024} / 12 / 31, 23, 59, 59)), "12/31/2024 11:59:59 PM");
}

TEST_F(FileTimes, TheLocalZoneDecides) {
    // In a POSIX zone text the number counts hours behind UTC, and no daylight saving time is
    // named. 17:00 UTC is therefore 12:00 here.
    vastrel::test::setVariable("TZ", std::string("EST5"));
    ::tzset();
    auto const noon = fileTime(std::chrono::sys_days{std::chrono::year{2024} / 3 / 7} + std::chrono::hours{17});
    EXPECT_EQ(fileTimeText(noon), "3/7/2024 12:00:00 PM");
}

TEST(FolderChooser, ListsSubFoldersParentFirstAndDropsATrailingSeparator) {
    TempFolder folder;
    // Only direct children are listed, so the last of these shows up as Games alone. A link to a
    // folder counts as a folder, while plain.gam is left out.
    for (char const* name : {"beta", "Alpha", "alpha", "Games/Saves/inner"}) folder.folder(name);
    file(folder, "plain.gam", 0);
    VASTREL_NEEDS_SYMBOLIC_LINKS();
    fs::create_directory_symlink(folder.path() / "beta", folder.path() / "zlink");
    fs::path shown = folder.path();
    SavedGameList list("Load Game", "Save Game Name", ".gam", shown, {});

    showChooserFolder(list, folder.path());
    EXPECT_EQ(list.folderNames, (std::vector<std::string>{"..", "Alpha", "alpha", "beta", "Games", "zlink"}));
    EXPECT_EQ(list.typedText, folder.path().string());

    // An old message must not outlive the move to another folder.
    list.message = "old";
    showChooserFolder(list, folder.path().string() + "/Games/Saves/");
    // A path that ends in a separator compares unequal to one that does not, so this also checks
    // that it was dropped.
    EXPECT_EQ(list.chooserFolder, folder.path() / "Games/Saves");
    EXPECT_EQ(list.typedText, (folder.path() / "Games/Saves").string());
    EXPECT_EQ(list.folderNames, (std::vector<std::string>{"..", "inner"}));
    EXPECT_TRUE(list.message.empty());

    // The root has no parent to go up to, so the list has no ".." there.
    showChooserFolder(list, "/");
    EXPECT_EQ(list.chooserFolder, fs::path("/"));
    ASSERT_FALSE(list.folderNames.empty());
    EXPECT_NE(list.folderNames.front(), "..");
    EXPECT_EQ(shown, folder.path());  // the list keeps its folder
}

TEST(FolderChooser, AFolderThatCannotBeOpenedListsOnlyItsParent) {
    TempFolder folder;
    fs::path const plain = file(folder, "plain.gam", 0);
    fs::path shown = folder.path();
    SavedGameList list("Load Game", "Save Game Name", ".gam", shown, {});
    // Nothing can lie below a regular file, so this path never opens. It is still shown as typed
    // text, and ".." is kept as the way back.
    showChooserFolder(list, plain / "below");
    EXPECT_EQ(list.folderNames, (std::vector<std::string>{".."}));
    EXPECT_EQ(list.typedText, (plain / "below").string());

    // Without read permission; the superuser reads it anyway.
    if (vastrel::test::lockedFoldersStopWrites()) {
        fs::path const locked = folder.folder("locked");
        // Gives the folder something to list, so that a lone ".." shows it could not be read and
        // not that it was empty.
        folder.folder("locked/inner");
        fs::permissions(locked, fs::perms::none);
        showChooserFolder(list, locked);
        // Given back before the checks, so that the folder can be read and removed again.
        fs::permissions(locked, fs::perms::owner_all);
        EXPECT_EQ(list.folderNames, (std::vector<std::string>{".."}));
        EXPECT_EQ(list.typedText, locked.string());
    }
}

TEST(FolderChooser, TypedFoldersMustExistAndStayAsTyped) {
    TempFolder folder;
    fs::path const saves = folder.folder("saves");
    file(folder, "plain.gam", 0);
    fs::path shown = folder.path();
    SavedGameList list("Load Game", "Save Game Name", ".gam", shown, {});
    // Text that means something to a shell is taken as a plain folder name, and no such folder
    // exists.
    for (std::string const& typed : {std::string(), (folder.path() / "missing").string(),
                                    (folder.path() / "plain.gam").string(), std::string("$(true)"),
                                    std::string("; rm -rf ~")}) {
        list.typedText = typed;
        // Cleared each time, or the message of the case before would satisfy the check.
        list.message.clear();
        EXPECT_FALSE(typedChooserFolder(list).has_value()) << typed;
        EXPECT_EQ(list.message, "There is no such folder.") << typed;
    }
    list.typedText = saves.string();
    EXPECT_EQ(typedChooserFolder(list), saves);

    // Relative to the process's folder, and kept so.
    fs::path const before = fs::current_path();
    // The current folder belongs to the whole process, so it is changed only for the one call that
    // looks up "saves" and is put back before the check.
    fs::current_path(folder.path());
    list.typedText = "saves";
    std::optional<fs::path> const relative = typedChooserFolder(list);
    fs::current_path(before);
    EXPECT_EQ(relative, fs::path("saves"));
}

// These names are compared lower-cased and the saved games' names upper-cased, so '_' falls before
// Z here and after it there. Alpha and alpha are equal at first, and then the capital's lower byte
// value decides.
TEST(FolderChooser, FolderNamesIgnoreCaseFirstThenUpperBeforeLower) {
    EXPECT_TRUE(folderNameLess("Alpha", "alpha"));
    EXPECT_TRUE(folderNameLess("alpha", "beta"));
    EXPECT_TRUE(folderNameLess("Alpha", "beta"));
    EXPECT_TRUE(folderNameLess("a", "ab"));
    EXPECT_TRUE(folderNameLess("_", "Z"));  // lower-cased, 'z' lies above '_'
    EXPECT_FALSE(folderNameLess("same", "same"));
}

}  // namespace
}  // namespace vastrel::client::classic
