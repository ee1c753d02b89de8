// settings.toml on disk, the process-wide record and the user folder it
// lies in.
#include "client/settings/settings.h"
#include "client/settings/user_paths.h"
#include "core/files.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "core/user_folder.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using test::ScopedVariable;
using test::TempFolder;

// The lines logged since the mark.
class LogMark {
public:
    // Writes the marker into the shared log. marker_ has its value by then, as members are
    // initialized before the constructor's body runs.
    LogMark() { core::logLine(core::LogLevel::Info, marker_); }
    // Walks the recent lines and starts over at each marker, so what is left follows the last one.
    // All marks share one text: once a newer mark is made, an older one also answers from the
    // newer one on. If no marker is among the recent lines, all of them are returned.
    [[nodiscard]] std::vector<std::string> linesSince() const {
        std::vector<std::string> const lines = core::recentLogLines();
        std::vector<std::string> since;
        for (std::string const& line : lines) {
            // Compared at the end of the line, since the log puts its own text, such as the level,
            // before the message.
            if (line.ends_with(marker_)) {
                since.clear();
                continue;
            }
            since.push_back(line);
        }
        return since;
    }

private:
    std::string marker_ = "-- settings test mark --";
};

// Looks for the text inside any line, for tests that care that something was logged but not how
// many lines there were.
bool hasLineWith(std::vector<std::string> const& lines, std::string const& text) {
    for (std::string const& line : lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

// Having no file is the normal state before the first save, so it gives neither a warning nor a
// new file.
TEST(ClientSettingsFile, MissingFileGivesTheDefaultsQuietly) {
    TempFolder const folder;
    fs::path const path = folder.path() / "settings.toml";
    LogMark const mark;
    EXPECT_EQ(readSettingsFile(path), Settings{});
    EXPECT_TRUE(mark.linesSince().empty());
    EXPECT_FALSE(fs::exists(path)) << "only a save makes the file";
}

// window_width = 1280 stands before the error and would be valid, yet the result is the plain
// default record: a file with a syntax error is not taken in part.
TEST(ClientSettingsFile, SyntaxErrorGivesTheDefaultsAndOneWarning) {
    TempFolder const folder;
    fs::path const path = folder.write("settings.toml", "[graphics]\nwindow_width = 1280\nvsync = \n");
    LogMark const mark;
    EXPECT_EQ(readSettingsFile(path), Settings{});
    std::vector<std::string> const lines = mark.linesSince();
    ASSERT_EQ(lines.size(), 1u);
    // The level is part of the logged line, so it can be checked as text.
    EXPECT_NE(lines[0].find("warn"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Settings file " + core::pathToUtf8(path) + ": "), std::string::npos) << lines[0];
}

// Two ways for the reading itself to fail before any parsing: a file over the size limit, and a
// folder where the file should be.
TEST(ClientSettingsFile, TooLargeOrUnreadableFileGivesTheDefaultsAndOneWarning) {
    TempFolder const folder;
    // The text is valid, so only the size can be the reason for refusing it.
    fs::path const large = folder.write("settings.toml", "[graphics]\nwindow_width = 1280\n");
    fs::resize_file(large, core::kSmallFileLimit + 1);  // sparse: nothing is written
    LogMark const mark;
    EXPECT_EQ(readSettingsFile(large), Settings{});
    std::vector<std::string> lines = mark.linesSince();
    ASSERT_EQ(lines.size(), 1u);
    // 67108865 is the limit of 67108864 bytes, or 64 MiB, plus the one byte added above, so this
    // is the smallest size refused.
    EXPECT_NE(lines[0].find("Settings file " + core::pathToUtf8(large) + ": file is too large (67108865 bytes)"),
              std::string::npos)
        << lines[0];

    fs::path const folderInstead = folder.folder("other/settings.toml");
    // A new mark, so that the warning about the large file is not counted again.
    LogMark const second;
    EXPECT_EQ(readSettingsFile(folderInstead), Settings{});
    lines = second.linesSince();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Settings file " + core::pathToUtf8(folderInstead) + ": "), std::string::npos)
        << lines[0];
}

// The folder "new" does not exist yet, so the save has to make it.
TEST(ClientSettingsFile, WrittenFileReadsBack) {
    TempFolder const folder;
    fs::path const path = folder.path() / "new" / "settings.toml";
    Settings changed;
    changed.window_width = 1280;
    // Both slots of Help are cleared. The file must say so outright, or the reading would bring
    // the default key back.
    changed.keys[KeyAction::Help] = {};
    ASSERT_TRUE(writeSettingsFile(path, changed));
    EXPECT_EQ(test::readFile(path), settingsText(changed));
    EXPECT_EQ(readSettingsFile(path), changed);
    // The name is settings.toml.tmp, beside the file; no such leftover may remain after a save.
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
}

TEST(ClientSettingsFile, UnknownKeysAreGoneAfterASave) {
    TempFolder const folder;
    fs::path const path = folder.write("settings.toml", "[graphics]\nbrightness = 3\nwindow_width = 1280\n");
    // The argument is evaluated first, so the file is read completely before the save replaces it.
    ASSERT_TRUE(writeSettingsFile(path, readSettingsFile(path)));
    std::string const text = test::readFile(path);
    EXPECT_EQ(text.find("brightness"), std::string::npos);
    EXPECT_NE(text.find("window_width = 1280"), std::string::npos);
}

// A non-empty folder stands where the file should go. The save must report failure and leave the
// folder and its contents alone.
TEST(ClientSettingsFile, SaveOntoAFolderFailsAndLeavesIt) {
    TempFolder const folder;
    fs::path const path = folder.folder("settings.toml");
    folder.write("settings.toml/inside.txt", "kept");
    LogMark const mark;
    EXPECT_FALSE(writeSettingsFile(path, Settings{}));
    EXPECT_TRUE(hasLineWith(mark.linesSince(), "Could not write " + core::pathToUtf8(path)));
    EXPECT_EQ(test::readFile(path / "inside.txt"), "kept");
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
}

// On POSIX a rename onto a write-protected file succeeds, because only the folder's permissions
// count there. Refusing this save therefore takes more than relying on a rename to fail.
TEST(ClientSettingsFile, SaveOntoAWriteProtectedFileFailsAndLeavesItWhole) {
    TempFolder const folder;
    std::string const old = "[graphics]\nwindow_width = 1280\n";
    fs::path const path = folder.write("settings.toml", old);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    LogMark const mark;
    EXPECT_FALSE(writeSettingsFile(path, Settings{}));
    EXPECT_TRUE(hasLineWith(mark.linesSince(), "Could not write " + core::pathToUtf8(path)));
    EXPECT_EQ(test::readFile(path), old);
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
    // Write permission is given back before the folder is cleaned up, as Windows does not delete
    // read-only files.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
}

// The only test that makes the process-wide record: its first call reads
// the file of the user folder then in force.
TEST(ClientSettingsFile, ProcessWideRecordIsReadOnceAndSaved) {
    TempFolder const folder;
    // Must be in force before the first call of settings(), which reads from the path this
    // variable leads to.
    ScopedVariable const userDir("VASTREL_USER_DIR", core::pathToUtf8(folder.path() / "user"));
    EXPECT_EQ(settingsPath(), folder.path() / "user" / "settings.toml");
    test::writeFile(settingsPath(), "[graphics]\nwindow_width = 1280\n");

    Settings& first = settings();
    EXPECT_EQ(first.window_width, 1280);
    // A change on disk behind the record's back. It must not be picked up, neither now nor by the
    // save below.
    test::writeFile(settingsPath(), "[graphics]\nwindow_width = 1700\n");
    EXPECT_EQ(&settings(), &first) << "the same record on every call";
    EXPECT_EQ(settings().window_width, 1280) << "read once";

    // Changed through the reference; saveSettings() takes no argument and writes that same record.
    first.window_height = 1000;
    ASSERT_TRUE(saveSettings());
    Settings expected;
    // 1280 and not 1700: the save replaces what is on disk with the record and merges nothing.
    expected.window_width = 1280;
    expected.window_height = 1000;
    EXPECT_EQ(test::readFile(settingsPath()), settingsText(expected));
}

// Each block has its own variables, which end with it, so the chosen folder of the first does not
// reach the second.
TEST(ClientUserPaths, ClientFolderIsTheConsoleProgramsFolder) {
    TempFolder const folder;
    {
        ScopedVariable const userDir("VASTREL_USER_DIR", core::pathToUtf8(folder.path() / "chosen"));
        // Asking for the choice also makes the folder, as the check below shows.
        UserFolderChoice const choice = userFolderChoice();
        EXPECT_EQ(choice.kind, core::UserFolderKind::EnvironmentVariable);
        EXPECT_EQ(choice.path, folder.path() / "chosen");
        EXPECT_TRUE(fs::is_directory(choice.path)) << "made when missing";
        EXPECT_EQ(userFolder(), core::userFolder());
    }
    {
        // std::nullopt leaves the variable unset, so the system's folder is chosen.
        ScopedVariable const userDir("VASTREL_USER_DIR", std::nullopt);
        // Points the system's data folder into the test's own folder, so the player's real one is
        // not touched.
        ScopedVariable const dataHome("XDG_DATA_HOME", core::pathToUtf8(folder.path() / "data"));
        EXPECT_EQ(prefFolder(), core::systemUserFolder());
        UserFolderChoice const choice = userFolderChoice();
        EXPECT_EQ(choice.kind, core::UserFolderKind::System);
        EXPECT_EQ(choice.path, folder.path() / "data" / "Vastrel");
        EXPECT_EQ(userFolder(), core::userFolder());
        EXPECT_TRUE(fs::is_directory(choice.path));
        EXPECT_EQ(core::userFolderKindName(choice.kind), "system");
    }
}

// Only paths are computed here, so the user folder need not exist.
TEST(ClientUserPaths, SavesFolder) {
    fs::path const user = "/home/player/.local/share/Vastrel";
    EXPECT_EQ(savesFolder(user, ""), user / "saves");
    EXPECT_EQ(savesFolder(user, "games"), user / "games");
    // The ".." is resolved in the text alone: "a" goes away although no such folder exists.
    EXPECT_EQ(savesFolder(user, "a/../b"), user / "b");
    // The leading "./" goes and the closing slash stays; as paths, "games/" and "games" are not
    // equal.
    EXPECT_EQ(savesFolder(user, "./games/"), user / "games/");
    EXPECT_EQ(savesFolder(user, "/mnt/saves"), fs::path("/mnt/saves")) << "an absolute text stands for itself";
}

}  // namespace
}  // namespace vastrel::client
