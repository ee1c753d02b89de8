// What reading does with a settings file the player got wrong: one warning
// per entry that is not taken, naming the file, the action and the value;
// never one key on two actions; and a file that cannot be read at all kept
// aside before the first save replaces it.
#include "client/settings/settings.h"
#include "client/settings/settings_store.h"
#include "core/text_encoding.h"
#include "sdk/log_lines.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using sdk::testing::LogSince;
using test::TempFolder;

// value() throws when the text names no chord, so a misspelt key in the table below stops the test
// instead of comparing with an empty slot.
KeyChord chord(std::string_view text) { return parseKeyChord(text).value(); }

// Every chord of every action, once: no key does two things.
void expectNoKeyOnTwoActions(KeyBindings const& keys, std::string_view name) {
    // Chords met so far with the action that holds them, searched linearly, so a chord needs no
    // order or hash, only ==.
    std::vector<std::pair<KeyChord, KeyAction>> seen;
    for (KeyActionInfo const& action : keyActions()) {
        // Unbound slots are skipped: many actions may hold no key, and two empty slots are not a
        // clash.
        for (KeyChord const& held : {keys[action.id].primary, keys[action.id].alternative}) {
            if (held.empty()) continue;
            for (auto const& [other, owner] : seen) {
                // The owner is compared too because one action may hold a chord in both slots, as
                // colonies = ["F5", "F5"] does. The message finds the other action by using its
                // KeyAction value as the index into keyActions(), so the enumeration and the table
                // must stand in the same order.
                EXPECT_FALSE(other == held && owner != action.id)
                    << name << ": " << keyChordName(held) << " on " << action.settingsKey << " and "
                    << keyActions()[static_cast<std::size_t>(owner)].settingsKey;
            }
            // Added after the comparison, so each pair of held chords is looked at once.
            seen.emplace_back(held, action.id);
        }
    }
}

// One row of the table: a file's text, the log lines that reading it must give, and the record
// that must come out.
struct BadFile {
    std::string_view name;
    // Written to disk as it stands and later compared whole with the copy set aside, control bytes
    // included.
    std::string text;
    // Texts that each warning must hold, one list per warning, in order.
    std::vector<std::vector<std::string>> warnings;
    // Gets a default record and changes only what the file should have changed, so a row that
    // takes nothing from its file has an empty body.
    std::function<void(Settings&)> expect;  // what differs from the defaults
    bool keptAside = false;                 // the whole file is unreadable
};

// The rows cover entries refused one at a time, where the rest of the file still counts, and files
// refused as a whole. Only the latter set keptAside and expect plain defaults even where a line
// before the error was good.
std::vector<BadFile> badFiles() {
    return {
        {"unreadable chord",
         "[controls.keys]\ncolonies = [\"Ctrl+Banana\", \"(none)\"]\n",
         {{"colonies", "'Ctrl+Banana'", "is not a key this game knows", "\"Colonies\" keeps F5 and (none)"}},
         [](Settings&) {}},
        {"wrong type",
         "[controls.keys]\ncolonies = 42\nplanets = [\"Ctrl+4\"]\n",
         {{"colonies = 42", "not a list of key texts", "keeps F5 and (none)"}},
         [](Settings& s) { s.keys[KeyAction::Planets].primary = chord("Ctrl+4"); }},
        {"element of a wrong type",
         "[controls.keys]\nresearch = [\"(none)\", 8]\n",
         {{"research", "8 is not a key text", "\"Research\" keeps (none) and (none)"}},
         [](Settings& s) { s.keys[KeyAction::Research].primary = {}; }},
        {"one key on two actions: the first in the table keeps it",
         "[controls.keys]\ndesigns = [\"F12\", \"(none)\"]\nend_turn = [\"F12\", \"Enter\"]\n",
         {{"end_turn", "\"F12\" is already the key of \"Designs\"", "\"End turn\" keeps (none) and Enter"}},
         [](Settings& s) {
             // F12 is End turn's default primary. The file gives it to Designs first, so End
             // turn's own F12 is refused, and falling back to the default would bring the same F12
             // back; the slot ends empty and only Enter stays.
             s.keys[KeyAction::Designs].primary = chord("F12");
             s.keys[KeyAction::EndTurn].primary = {};
         }},
        {"a key taken twice within the file, the default free",
         "[controls.keys]\nhelp = [\"Ctrl+Q\"]\nlog = [\"Ctrl+Q\", \"Ctrl+Q\"]\n",
         {{"log", "\"Ctrl+Q\" is already the key of \"Help\"; \"Ctrl+Q\" is already", "\"Log\" keeps F10 and (none)"}},
         [](Settings& s) { s.keys[KeyAction::Help].primary = chord("Ctrl+Q"); }},
        {"a default the file gave elsewhere is left out quietly",
         "[controls.keys]\ndesigns = [\"F12\", \"(none)\"]\n",
         {},
         [](Settings& s) {
             // The same outcome as the row with both actions written, but without a warning: the
             // file has no end_turn entry, so there is nothing of the player's to complain about.
             s.keys[KeyAction::Designs].primary = chord("F12");
             s.keys[KeyAction::EndTurn].primary = {};
         }},
        {"both slots of one action may hold one chord",
         "[controls.keys]\ncolonies = [\"F5\", \"F5\"]\n",
         {},
         [](Settings& s) { s.keys[KeyAction::Colonies].alternative = chord("F5"); }},
        {"a value with a control character is shown escaped",
         "[controls.keys]\nhelp = [\"F1\\u0007\"]\n",
         {{"help = [ \"F1\\u0007\" ]", "is not a key this game knows"}},
         [](Settings&) {}},
        {"values of the wrong type or out of range, each named once",
         "[graphics]\nrenderer = \"banana\"\ntext_scale = 1e308\nwindow_width = -5\nfullscreen_refresh = nan\n"
         "vsync = \"yes\"\n[controls]\ndouble_click_seconds = -1\n",
         {{"[graphics] renderer = 'banana'", "not one of \"auto\"", "the default is kept"},
          {"[graphics] fullscreen_refresh = nan", "not a finite number", "the default is kept"},
          {"[graphics] vsync = 'yes'", "not true or false", "the default is kept"},
          {"[graphics] text_scale = 1e+308", "not a finite number", "the default is kept"},
          {"[graphics] window_width = -5", "out of range, 640 to 16384; 640 is used"},
          {"[controls] double_click_seconds = -1", "out of range, 0.1 to 1; 0.1 is used"}},
         [](Settings& s) {
             // Only values that are numbers but out of range are moved to the nearest limit: -5
             // becomes 640 and -1 becomes 0.1. The other four entries keep their defaults. 1e308
             // is among them because it fits a double but not a float, whose largest value is
             // about 3.4e38, so it counts as not finite instead of being cut to the top of the
             // range.
             s.window_width = kMinWindowWidth;
             s.double_click_seconds = kMinDoubleClickSeconds;
         }},
        {"control byte: the whole file is refused",
         "[graphics]\nwindow_width = 1280\nvsync = false\x01\n",
         {{"line 3, column 14", "control characters", "the defaults are used", "kept beside as settings.toml.bad "}},
         [](Settings&) {},
         true},
        {"syntax error with its place",
         "[graphics]\nwindow_width = 1280\nvsync = \n",
         {{"line 3, column", "the defaults are used"}},
         [](Settings&) {},
         true},
    };
}

// Each row goes through the same steps: read, check the notice, the warnings and the record, then
// save a change and read again. The order matters, as the copy may appear only with the save.
TEST(ClientSettingsBadFiles, WarningsKeysAndTheCopyKeptAside) {
    for (BadFile const& bad : badFiles()) {
        // A new folder per row, so a settings.toml.bad from one row cannot be taken for the next
        // row's.
        TempFolder const folder;
        fs::path const path = folder.write("settings.toml", bad.text);
        // The path as the warnings spell it, in UTF-8.
        std::string const shown = core::pathToUtf8(path);
        (void)takeSettingsResetNotice();
        // Started after the file is written and just before it is read, so the lines counted below
        // belong to this reading.
        LogSince const log;
        Settings const read = readSettingsFile(path);
        // A whole file set back to the defaults is also told on screen, once;
        // entries not taken are the log's alone.
        std::string const notice = takeSettingsResetNotice();
        // The notice already names the copy, although the file is moved only by the save further
        // down.
        if (bad.keptAside) {
            EXPECT_EQ(notice, "Your settings file settings.toml could not be read: the defaults are used, and the "
                              "old file is kept as settings.toml.bad.")
                << bad.name;
        } else {
            EXPECT_EQ(notice, "") << bad.name;
        }
        // Taking the notice also clears it, so a second call gives the empty text.
        EXPECT_EQ(takeSettingsResetNotice(), "") << bad.name << ": told once";
        std::vector<std::string> const lines = log.lines();
        // ASSERT leaves the test here when the counts differ, because the loop below uses one
        // index for both lists.
        ASSERT_EQ(lines.size(), bad.warnings.size()) << bad.name << "\n" << ::testing::PrintToString(lines);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(lines[i].starts_with("Settings file " + shown + ": ")) << bad.name << ": " << lines[i];
            // Each part is looked for anywhere in its line, so the table fixes which warning comes
            // at which place but not the order of the parts within it.
            for (std::string const& part : bad.warnings[i]) {
                EXPECT_NE(lines[i].find(part), std::string::npos) << bad.name << ": " << part << "\n" << lines[i];
            }
        }
        Settings expected;
        bad.expect(expected);
        // The keys are compared on their own first, so a failure shows whether the bindings or
        // some other field went wrong.
        EXPECT_EQ(read.keys, expected.keys) << bad.name;
        EXPECT_EQ(read, expected) << bad.name;
        // Checked apart from the expected record, so a row that itself expected a doubled key
        // would fail as well.
        expectNoKeyOnTwoActions(read.keys, bad.name);

        // The first change: the file holds what the record holds, no key on
        // two actions, and the unreadable file is kept whole beside it.
        EXPECT_FALSE(fs::exists(folder.path() / "settings.toml.bad")) << bad.name << ": only a save moves it";
        // Flipping a switch makes the saved record differ from the one read, whatever value the
        // reading gave.
        Settings changed = read;
        changed.vsync = !changed.vsync;
        ASSERT_TRUE(writeSettingsFile(path, changed)) << bad.name;
        EXPECT_EQ(test::readFile(path), settingsText(changed)) << bad.name;
        // A second log for the second reading: one save must be enough to get rid of the bad
        // entries, so the new file gives no warnings.
        LogSince const again;
        Settings const reread = readSettingsFile(path);
        EXPECT_TRUE(again.lines().empty()) << bad.name << ": " << ::testing::PrintToString(again.lines());
        EXPECT_EQ(reread, changed) << bad.name;
        expectNoKeyOnTwoActions(reread.keys, bad.name);
        if (bad.keptAside) {
            // Compared with the original text, so the copy must hold the very file the player had,
            // not a repaired or shortened one.
            EXPECT_EQ(test::readFile(folder.path() / "settings.toml.bad"), bad.text) << bad.name;
        } else {
            // A file that could be read, even with entries refused, is replaced without a copy.
            EXPECT_FALSE(fs::exists(folder.path() / "settings.toml.bad")) << bad.name;
        }
    }
}

// The unclosed table header makes the whole file unreadable, and the first two names for a copy
// are already in use.
TEST(ClientSettingsBadFiles, ALaterBadFileNeverOverwritesAnEarlierCopy) {
    TempFolder const folder;
    fs::path const path = folder.write("settings.toml", "[graphics\n");
    test::writeFile(folder.path() / "settings.toml.bad", "first");
    test::writeFile(folder.path() / "settings.toml.bad.1", "second");
    // The names are tried in the order .bad, .bad.1, .bad.2. Asking for one does not take it, as
    // the save below still ends up on .bad.2.
    EXPECT_EQ(asideName(path), folder.path() / "settings.toml.bad.2");
    LogSince const log;
    EXPECT_EQ(readSettingsFile(path), Settings{});
    ASSERT_EQ(log.lines().size(), 1u);
    // This save first moves the unreadable file away and then writes the defaults in its place.
    EXPECT_TRUE(writeSettingsFile(path, Settings{}));
    EXPECT_EQ(test::readFile(folder.path() / "settings.toml.bad"), "first");
    EXPECT_EQ(test::readFile(folder.path() / "settings.toml.bad.1"), "second");
    EXPECT_EQ(test::readFile(folder.path() / "settings.toml.bad.2"), "[graphics\n");
    // The log has run since before the reading, so this counts the message over the reading and
    // the save together.
    EXPECT_EQ(log.count("Kept the unreadable "), 1u);

    // Once kept, a second save writes over the new file alone.
    EXPECT_TRUE(writeSettingsFile(path, Settings{}));
    // After the first save settings.toml is readable, so another copy here would mean that the
    // mark of the bad file outlived its move.
    EXPECT_FALSE(fs::exists(folder.path() / "settings.toml.bad.3"));
}

// The name .bad is free when the file is read and taken when it is saved, so the save must look
// again and go on to .bad.1.
TEST(ClientSettingsBadFiles, ANameTakenSinceTheReadingIsPassedOver) {
    TempFolder const folder;
    fs::path const path = folder.write("settings.toml", "[graphics\n");
    EXPECT_EQ(readSettingsFile(path), Settings{});
    // A folder that took the copy's name meanwhile stays as it is.
    folder.write("settings.toml.bad/inside", "x");
    // Making the copy may neither replace the folder nor put the file inside it, and the save must
    // still succeed.
    EXPECT_TRUE(writeSettingsFile(path, Settings{}));
    EXPECT_EQ(test::readFile(folder.path() / "settings.toml.bad" / "inside"), "x");
    EXPECT_EQ(test::readFile(folder.path() / "settings.toml.bad.1"), "[graphics\n");
}

// Floats are written as the shortest text that reads back as the same value.
TEST(ClientSettingsBadFiles, FloatsAreWrittenShortAndReadBackTheSame) {
    // The refresh rate serves as the carrier because it has no range, so -60 and 3e38 come back
    // unclamped. The list holds values without an exact binary form, a negative one, very small
    // and very large ones, and 16777217, which is 2^24 + 1 and already rounds to 16777216 as a
    // float.
    for (float const value : {0.3f, 0.1f, 0.75f, 1.0f / 3.0f, 59.94f, 143.856f, -60.0f, 1e-7f, 16777217.0f, 3e38f}) {
        Settings written;
        written.fullscreen_refresh = value;
        written.double_click_seconds = 0.3f;
        std::string const text = settingsText(written);
        std::string error;
        Settings const read = parseSettings(text, error);
        EXPECT_TRUE(error.empty()) << error;
        // Compared exactly, without a tolerance, since the text must lead back to the same float.
        EXPECT_EQ(read.fullscreen_refresh, value) << text;
        // Widened to a double, 0.3f is about 0.3000000119. The line end in the searched text makes
        // sure that no such digits follow the 3.
        EXPECT_NE(text.find("double_click_seconds = 0.3\n"), std::string::npos) << text;
    }
    Settings written;
    written.fullscreen_refresh = 59.94f;
    EXPECT_NE(settingsText(written).find("fullscreen_refresh = 59.94\n"), std::string::npos) << settingsText(written);
}

}  // namespace
}  // namespace vastrel::client
