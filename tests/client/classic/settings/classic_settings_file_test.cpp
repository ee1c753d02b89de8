// classic_settings.toml on disk, the process-wide record and the operations
// that change it and save.
#include "client/classic/settings/classic_settings.h"
#include "client/settings/user_paths.h"
#include "core/files.h"
#include "core/text_encoding.h"
#include "sdk/log_lines.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using sdk::testing::LogSince;
using test::ScopedVariable;
using test::TempFolder;

// Call this right after the read under test: the wording it expects depends on what stands at the
// path at that moment. The size check is an ASSERT because the lines below index the first entry;
// on failure it leaves only this helper, and the calling test carries on.
void expectOneWarningEndingInDefaults(LogSince const& log, fs::path const& path) {
    std::vector<std::string> const lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with(core::pathToUtf8(path) + ": ")) << lines[0];
    // A file (not a folder) is kept aside before a save replaces it.
    if (fs::is_regular_file(path)) {
        EXPECT_TRUE(lines[0].ends_with(
            " (using defaults; the file is kept beside as classic_settings.toml.bad before the first change replaces it)"))
            << lines[0];
    } else {
        EXPECT_TRUE(lines[0].ends_with(" (using defaults)")) << lines[0];
    }
}

TEST(ClassicSettingsFile, MissingFileGivesTheDefaultsQuietly) {
    TempFolder const folder;
    fs::path const path = folder.path() / "classic_settings.toml";
    LogSince const log;
    EXPECT_EQ(readClassicSettingsFile(path), ClassicSettings{});
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(fs::exists(path)) << "only a save makes the file";
}

TEST(ClassicSettingsFile, ASyntaxErrorOrARefusedTextGivesTheDefaultsAndOneWarning) {
    // The first text has a complete line ahead of the broken header, so equality with the defaults
    // means that nothing read before the error is kept. The other two parse as far as their layout
    // goes but hold a raw control character, one after a value and one inside a string.
    for (std::string const text : {"[options]\nsound_on = false\n[sound\n", "[options]\nsound_on = false\x7f\n",
                                   "[games]\nlast_saved = \"a\x1b[2Jb\"\n"}) {
        // A new folder for each text keeps one round's file out of the next, and the log mark set
        // after the write counts the warnings of this round alone.
        TempFolder const folder;
        fs::path const path = folder.write("classic_settings.toml", text);
        LogSince const log;
        EXPECT_EQ(readClassicSettingsFile(path), ClassicSettings{}) << text;
        expectOneWarningEndingInDefaults(log, path);
    }
}

TEST(ClassicSettingsFile, AnUnreadableFileIsKeptBesideBeforeTheFirstSaveReplacesIt) {
    TempFolder const folder;
    std::string const bad = "[options]\nsound_on = false\n[sound\n";
    fs::path const path = folder.write("classic_settings.toml", bad);
    // The plain .bad name is already taken, so the save has to find the next free one, .bad.1,
    // without overwriting the earlier copy.
    folder.write("classic_settings.toml.bad", "an earlier one");
    EXPECT_EQ(readClassicSettingsFile(path), ClassicSettings{});
    EXPECT_EQ(test::readFile(path), bad) << "reading alone moves nothing";
    ClassicSettings changed;
    changed.sound_on = false;
    ASSERT_TRUE(writeClassicSettingsFile(path, changed));
    EXPECT_EQ(test::readFile(folder.path() / "classic_settings.toml.bad"), "an earlier one");
    EXPECT_EQ(test::readFile(folder.path() / "classic_settings.toml.bad.1"), bad);
    EXPECT_EQ(readClassicSettingsFile(path), changed);
}

TEST(ClassicSettingsFile, ATooLargeOrUnreadableFileGivesTheDefaultsAndOneWarning) {
    TempFolder const folder;
    fs::path const large = folder.write("classic_settings.toml", "[options]\nsound_on = false\n");
    fs::resize_file(large, core::kSmallFileLimit + 1);  // sparse: nothing is written
    LogSince const log;
    EXPECT_EQ(readClassicSettingsFile(large), ClassicSettings{});
    expectOneWarningEndingInDefaults(log, large);
    // The size is spelled out: 67108865 is 64 * 1024 * 1024 + 1, one byte over the limit. A change
    // of kSmallFileLimit needs this text changed too.
    EXPECT_NE(log.lines().at(0).find("file is too large (67108865 bytes)"), std::string::npos);

    // A folder where the file should be cannot be read as one, and there is no file to keep aside,
    // so the helper takes its branch with the shorter ending. The second log mark leaves out the
    // warning already counted above.
    fs::path const folderInstead = folder.folder("other/classic_settings.toml");
    LogSince const second;
    EXPECT_EQ(readClassicSettingsFile(folderInstead), ClassicSettings{});
    expectOneWarningEndingInDefaults(second, folderInstead);
}

TEST(ClassicSettingsFile, ALearnValueOfTheWrongKindIsOneWarningNamingTheFileKeyAndValue) {
    TempFolder const folder;
    // A value of the wrong kind costs only its own key: the lesson listed after it in the same
    // table must still arrive in the record.
    fs::path const path = folder.write("classic_settings.toml", "[learn]\nstarted = \"soon\"\ndone = [\"tutorial:a\"]\n");
    LogSince const log;
    ClassicSettings expected;
    expected.lessons_done = {"tutorial:a"};
    EXPECT_EQ(readClassicSettingsFile(path), expected);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Settings file " + core::pathToUtf8(path) +
                                                     ": [learn] started = 'soon': not true or false; the default "
                                                     "is kept"}));
}

TEST(ClassicSettingsFile, WrittenFileReadsBack) {
    TempFolder const folder;
    // The folder "new" does not exist yet, so the save has to create it before it can write.
    fs::path const path = folder.path() / "new" / "classic_settings.toml";
    ClassicSettings changed;
    changed.music_percent = 40;
    changed.resume = {{"tutorial:a", 2, 1, "0123456789abcdef"}};
    ASSERT_TRUE(writeClassicSettingsFile(path, changed));
    EXPECT_EQ(test::readFile(path), classicSettingsText(changed));
    EXPECT_EQ(readClassicSettingsFile(path), changed);
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
}

TEST(ClassicSettingsFile, SavingOntoAFolderOrAWriteProtectedFileFailsAndKeepsTheOldOne) {
    TempFolder const folder;
    fs::path const onFolder = folder.folder("a/classic_settings.toml");
    // With a file inside, the folder cannot be cleared away by a plain remove, and the text read
    // back below shows that the failed save left its contents alone.
    folder.write("a/classic_settings.toml/inside.txt", "kept");
    LogSince const log;
    EXPECT_FALSE(writeClassicSettingsFile(onFolder, ClassicSettings{}));
    EXPECT_EQ(log.count("Could not write " + core::pathToUtf8(onFolder)), 1u);
    EXPECT_EQ(test::readFile(onFolder / "inside.txt"), "kept");
    EXPECT_FALSE(fs::exists(onFolder.string() + ".tmp"));

    std::string const old = "[options]\nsound_on = false\n";
    fs::path const protectedFile = folder.write("b/classic_settings.toml", old);
    // On POSIX systems a rename over a file asks for write permission on the folder, not on the
    // file, so a save that goes through a temporary file does not fail here by itself; the refusal
    // has to come from the writer.
    fs::permissions(protectedFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    LogSince const second;
    EXPECT_FALSE(writeClassicSettingsFile(protectedFile, ClassicSettings{}));
    EXPECT_EQ(second.count("Could not write " + core::pathToUtf8(protectedFile)), 1u);
    EXPECT_EQ(test::readFile(protectedFile), old);
    EXPECT_FALSE(fs::exists(protectedFile.string() + ".tmp"));
    // Write permission is given back so that the file can be deleted where a read-only file cannot
    // be.
    fs::permissions(protectedFile, fs::perms::owner_read | fs::perms::owner_write);
}

// The only test that makes the process-wide record: its first call reads
// the file of the user folder then in force. A file replaced by a marker
// after a save shows whether an operation wrote again.
TEST(ClassicSettingsFile, ProcessWideRecordIsReadOnceChangedThroughTheOperationsAndSaved) {
    TempFolder const folder;
    // This has to be set before the first classicSettings() call, which settles the record for the
    // rest of the process.
    ScopedVariable const userDir("VASTREL_USER_DIR", core::pathToUtf8(folder.path() / "user"));
    fs::path const path = classicSettingsPath();
    EXPECT_EQ(path, folder.path() / "user" / "classic_settings.toml");
    test::writeFile(path,
                    "# kept by hand\n[options]\nsound_on = false\nsystem_movement_speed = 3\nbrightness = 2\n"
                    "[games]\nlast_saved = \"/saves/one.gam\"\n"
                    "[learn]\nresume = [{lesson = \"tutorial:a\", left_at = 3, resume_at = 2, fingerprint = \"ab\"}]\n");

    // Held by reference, so the checks below see what the operations change in the record itself.
    ClassicSettings& settings = classicSettings();
    ClassicSettings expected;
    expected.sound_on = false;
    // The 3 in the file arrives as 4: the reader adjusts this number, so the two must not be made
    // equal here.
    expected.system_movement_speed = 4;
    expected.last_saved = "/saves/one.gam";
    // Lesson positions count from 1 in the file and from 0 in the record: left_at 3 and resume_at
    // 2 become 2 and 1.
    expected.resume = {{"tutorial:a", 2, 1, "ab"}};
    EXPECT_EQ(settings, expected);
    // The new text differs from the record in several keys, so a second read of the file would
    // show up in the comparison with expected.
    test::writeFile(path, "[options]\nsound_on = true\n");
    EXPECT_EQ(&classicSettings(), &settings) << "the same record on every call";
    EXPECT_EQ(classicSettings(), expected) << "read once";

    std::string const marker = "# not written since\n";
    auto markFile = [&] { test::writeFile(path, marker); };

    // The last saved game: the same path writes nothing, a new one saves.
    markFile();
    EXPECT_FALSE(rememberLastSaved("/saves/one.gam"));
    EXPECT_EQ(test::readFile(path), marker);
    EXPECT_TRUE(rememberLastSaved("/saves/two.gam"));
    // The expected record is carried along change by change, and each save is compared as a whole
    // text, so an operation that touched another setting would fail too.
    expected.last_saved = "/saves/two.gam";
    EXPECT_EQ(test::readFile(path), classicSettingsText(expected));

    // The movement lines: off for a game that is not simultaneous, switched
    // on once for one that is.
    markFile();
    turnOnMovementLines(false);
    EXPECT_FALSE(settings.show_movement_lines);
    EXPECT_EQ(test::readFile(path), marker);
    turnOnMovementLines(true);
    expected.show_movement_lines = true;
    EXPECT_EQ(test::readFile(path), classicSettingsText(expected));
    markFile();
    turnOnMovementLines(true);
    EXPECT_EQ(test::readFile(path), marker) << "on already";

    // Music switched off by the data set is the caller's to save.
    EXPECT_TRUE(settings.musicOffUnlessAllowed(false));
    // The marker is still the one set before the last movement lines call, so this change reached
    // the record but not the file.
    EXPECT_EQ(test::readFile(path), marker);
    expected.music_on = false;
    ASSERT_TRUE(saveClassicSettings());
    std::string const written = test::readFile(path);
    EXPECT_EQ(written, classicSettingsText(expected));
    // The marker had already replaced the text with this key, so what is shown here is that the
    // record does not carry unknown keys into a save.
    EXPECT_EQ(written.find("brightness"), std::string::npos) << "unknown keys are gone after a save";
    // The positions 2 and 1 of the record go out as 3 and 2 again, the numbers first read.
    EXPECT_NE(written.find("left_at = 3"), std::string::npos);
    EXPECT_NE(written.find("resume_at = 2"), std::string::npos);

    // A failed save keeps the old file and the record.
    fs::permissions(path, fs::perms::owner_read);
    // False here means a failed save, while for an unchanged path above it meant nothing to do;
    // the result alone does not tell the two apart. The new path stays in the record either way.
    EXPECT_FALSE(rememberLastSaved("/saves/three.gam"));
    EXPECT_EQ(settings.last_saved, "/saves/three.gam");
    EXPECT_EQ(test::readFile(path), written);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace vastrel::client::classic
