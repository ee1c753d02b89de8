// The Sound, Modding and Files settings pages, on a Dear ImGui context
// without a window and in a user folder of the test's own: the saves folder
// each way it is chosen or refused, the portable copy's switch and its
// counts, and what the Sound and Modding pages show of stored values.

#include "client/classic/settings_pages/sound_modding_files_pages.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "client/input/key_chord.h"
#include "client/settings/settings.h"
#include "client/settings/user_paths.h"
#include "core/portable.h"
#include "core/text_encoding.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <string>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// These tests call the pages' own functions directly, then check the page state, the settings and
// the files on disk; others draw a page for two frames and look up its recorded items by their
// text. The settings and the Files page's state are global and outlive a test, so the fixture
// resets both before and after each one. The derived fixture adds the folders that a switch
// between user folders works on.
class SettingsPages : public testing::ShipUiFrames {
protected:
    // The members are built before this body runs, so the user folder variable is set and `state`
    // is bound. Assigning through that reference clears the shared page state itself.
    SettingsPages() {
        settings() = Settings{};
        state = FilesPageState{};
    }
    // This body runs before the members go, so the globals are clean again while the folder and
    // the variable still exist.
    ~SettingsPages() override {
        settings() = Settings{};
        state = FilesPageState{};
    }

    // Does what typing into the field and applying it does. An empty `gameFolder` means there is
    // no game folder to check against.
    void use(std::string text, fs::path const& gameFolder = {}) {
        state.savesFolderEdit = std::move(text);
        useSavesFolder(state, gameFolder);
    }
    [[nodiscard]] std::string settingsFile() const { return vastrel::test::readFile(user.path() / "settings.toml"); }
    [[nodiscard]] std::string shown(fs::path const& path) const { return core::pathToUtf8(path); }
    // The function pointer and the rules pointer are captured by value, so the returned body may
    // outlive this call, but the rules must live until its last frame.
    Body page(void (*draw)(float, game::Rules const*), game::Rules const* rules = nullptr) {
        return [draw, rules] { draw(1, rules); };
    }

    // Must stay declared before `userVariable`, whose initialiser reads its path. Destruction runs
    // in reverse, so the variable goes before the folder it names.
    vastrel::test::TempFolder user;
    vastrel::test::ScopedVariable userVariable{"VASTREL_USER_DIR", user.path().string()};
    FilesPageState& state = filesPageState();
};

TEST_F(SettingsPages, ARelativeSavesFolderLandsInTheUserFolderAndIsWritten) {
    // The `..` cancels `mine`, so the folder made is `games` directly under the user folder, while
    // the setting keeps the unresolved text.
    use("mine/../games");
    fs::path const expected = user.path() / "games";
    EXPECT_FALSE(state.statusIsError) << state.statusText;
    EXPECT_EQ(state.statusText, "Saved games now go to " + shown(expected) + ".");
    EXPECT_TRUE(fs::is_directory(expected));
    EXPECT_FALSE(fs::exists(expected / ".vastrel-write-test")) << "the write test is removed again";
    EXPECT_EQ(settings().saves_folder, "mine/../games") << "kept as typed";
    EXPECT_NE(settingsFile().find("saves_folder"), std::string::npos) << settingsFile();
}

TEST_F(SettingsPages, AFolderInTheGamesOwnFolderIsRefusedInAnyLetterCase) {
    fs::path const game = user.folder("Classic Game");
    // Differs from `game` in letter case alone, with one more folder below it. On a case-sensitive
    // file system these are two distinct paths, and the refusal must still come.
    fs::path const typed = user.path() / "CLASSIC game" / "Saves";
    use(shown(typed), game);
    EXPECT_TRUE(state.statusIsError);
    EXPECT_EQ(state.statusText, shown(typed) +
                                    " is in the game's own folder. Vastrel never writes there: the original game "
                                    "cannot read Vastrel's saved games. Save for FC Saga (in Save Game) writes "
                                    "games for the original wherever you choose.");
    EXPECT_FALSE(fs::exists(typed)) << "nothing is made";
    EXPECT_EQ(settings().saves_folder, "");
    EXPECT_FALSE(fs::exists(user.path() / "settings.toml"));
}

TEST_F(SettingsPages, AFolderThatCannotBeMadeIsReportedAndNothingStored) {
    // A plain file where a parent folder is needed makes creating `taken/games` fail without
    // relying on permissions.
    vastrel::test::writeFile(user.path() / "taken", "a file, not a folder");
    use("taken/games");
    EXPECT_TRUE(state.statusIsError);
    // The text after the colon gives the reason for the failure and is left unpinned; only the
    // path and the fixed wording are compared.
    EXPECT_TRUE(state.statusText.starts_with(shown(user.path() / "taken" / "games") + " cannot be made: "))
        << state.statusText;
    EXPECT_EQ(settings().saves_folder, "");
}

TEST_F(SettingsPages, DefaultWithAnEmptyFieldStillWritesAndNamesSaves) {
    // The stored value and the empty field disagree on purpose: the field alone would suggest
    // there is nothing to change, yet the stored folder must be cleared and the file written.
    settings().saves_folder = "elsewhere";
    state.savesFolderEdit = "";
    useDefaultSavesFolder(state);
    EXPECT_EQ(settings().saves_folder, "");
    EXPECT_TRUE(fs::exists(user.path() / "settings.toml"));
    EXPECT_FALSE(state.statusIsError);
    EXPECT_EQ(state.statusText, "Saved games go to " + shown(user.path() / "saves") + " again.");
}

TEST_F(SettingsPages, TheUserDirVariableDisablesThePortableCopyAndIsNamed) {
    frames(2, page(drawFilesSettingsPage));
    // An assertion that ends the test, so the next line does not ask about an item that was not
    // drawn.
    ASSERT_NE(item("Keep saves and settings in Vastrel's folder"), nullptr);
    EXPECT_TRUE(disabled("Keep saves and settings in Vastrel's folder"));
    EXPECT_NE(item("user-folder:VASTREL_USER_DIR"), nullptr);
}

TEST_F(SettingsPages, TheFieldAndTheStatusLineOutliveThePage) {
    settings().saves_folder = "kept";
    frames(2, page(drawFilesSettingsPage));
    EXPECT_EQ(state.savesFolderEdit, "kept") << "taken from the settings on the first draw";
    // Besides the field, this sets the status text that the last check looks up on the page.
    use("fresh");
    settings().saves_folder = "changed behind the page's back";
    frames(2, page(drawFilesSettingsPage));
    EXPECT_EQ(state.savesFolderEdit, "fresh") << "kept from then on";
    EXPECT_NE(item(state.statusText), nullptr) << "the status line is an item under its text";
}

// A program folder of the test's own stands in for the running program's,
// beside which the switch writes or removes its marker.
class PortableSwitch : public SettingsPages {
protected:
    // The base constructor has already cleared the state, so these two folders survive into the
    // test. Tests that skip `choosePortable` rely on them.
    PortableSwitch() {
        state.previousFolder = user.folder("before");
        state.targetFolder = user.folder("after");
    }
    fs::path const program = user.folder("program");
};

TEST_F(PortableSwitch, TickingPreparesTheProgramsFolderOrSaysWhyNot) {
    EXPECT_TRUE(choosePortable(state, program, true));
    EXPECT_TRUE(state.pendingPortable);
    // The constructor had put "after" here and "before" in `previousFolder`; ticking must replace
    // both with the real folders.
    EXPECT_EQ(state.targetFolder, core::portableFolder(program));
    EXPECT_TRUE(fs::is_directory(core::portableFolder(program)));
    EXPECT_EQ(state.previousFolder, userFolder());

    // An empty program folder gives nowhere to keep the files. The reason goes into a message of
    // its own, and the status line stays empty.
    EXPECT_FALSE(choosePortable(state, {}, true));
    EXPECT_TRUE(state.cannotUseMessage.starts_with("Vastrel cannot keep its files in its own folder: it "))
        << state.cannotUseMessage;
    EXPECT_TRUE(state.statusText.empty());
}

TEST_F(PortableSwitch, CopyAndSwitchKeepsWhatTheTargetHadAndCountsIt) {
    vastrel::test::writeFile(state.previousFolder / "saves" / "one.gam", "1");
    vastrel::test::writeFile(state.previousFolder / "two.txt", "2 old");
    vastrel::test::writeFile(state.targetFolder / "two.txt", "2 new");
    // Stands in for `choosePortable`, which would also replace the two folders prepared here.
    state.pendingPortable = true;
    applyUserFolderSwitch(state, program, true);
    EXPECT_FALSE(state.statusIsError) << state.statusText;
    // `saves/one.gam` is missing from the target, so it counts as copied; `two.txt` is in both, so
    // it counts as kept and still reads "2 new".
    EXPECT_EQ(state.statusText, "Vastrel now keeps its files in its own folder, " + shown(state.targetFolder) +
                                    ". Files copied: 1. Files it had already, kept as they were: 1.");
    EXPECT_EQ(vastrel::test::readFile(state.targetFolder / "two.txt"), "2 new");
    EXPECT_EQ(vastrel::test::readFile(state.targetFolder / "saves" / "one.gam"), "1");
    EXPECT_TRUE(core::isPortable(program));
}

TEST_F(PortableSwitch, SwitchOnlyReportsNoCounts) {
    vastrel::test::writeFile(state.previousFolder / "one.txt", "1");
    // With the marker in place the program starts out portable, so switching back has something to
    // remove.
    vastrel::test::writeFile(core::portableMarker(program), "");
    state.pendingPortable = false;
    applyUserFolderSwitch(state, program, false);
    EXPECT_FALSE(state.statusIsError) << state.statusText;
    EXPECT_EQ(state.statusText, "Vastrel now keeps its files in your user folder, " + shown(state.targetFolder) + ".");
    EXPECT_FALSE(fs::exists(state.targetFolder / "one.txt"));
    EXPECT_FALSE(core::isPortable(program));
}

TEST_F(PortableSwitch, AFailedMarkerWriteChangesNothing) {
    // A folder where the marker goes: it cannot be written as a file.
    fs::create_directories(core::portableMarker(program) / "in the way");
    state.pendingPortable = true;
    applyUserFolderSwitch(state, program, false);
    EXPECT_TRUE(state.statusIsError);
    EXPECT_TRUE(state.statusText.starts_with("Nothing was changed: ")) << state.statusText;
    EXPECT_TRUE(state.statusText.ends_with(".")) << state.statusText;
    // A folder at the marker's path does not count as the marker.
    EXPECT_FALSE(core::isPortable(program)) << "so the check box shows the copy as it was on the next frame";
    EXPECT_FALSE(fs::exists(user.path() / "settings.toml")) << "no settings written";
}

TEST(SoundPage, AStoredPercentageShowsItsStepAndAnyOtherTheFirst) {
    struct Case {
        std::int32_t percent;
        std::int32_t step;
    };
    // The five steps run from 20 to 100 by twenties, so 80 gives 80 / 20 - 1 = 3. Other values are
    // neither rounded nor clamped: 120 gives 0, not 4.
    for (Case const each : {Case{100, 4}, Case{80, 3}, Case{60, 2}, Case{40, 1}, Case{20, 0}, Case{50, 0},
                            Case{0, 0}, Case{120, 0}}) {
        EXPECT_EQ(musicVolumeStep(each.percent), each.step) << each.percent;
    }
}

TEST_F(SettingsPages, TheSoundPageShowsA50AsThe20Step) {
    ClassicSettings& prefs = classicSettings();
    // A copy, not a reference. The fixture does not reset these preferences, so the test puts them
    // back itself; the checks before that are EXPECTs, which let it get there after a failure.
    ClassicSettings const before = prefs;
    prefs.music_percent = 50;
    frames(2, [] { drawSoundSettingsPage(1); });
    EXPECT_NE(item("Music volume"), nullptr);
    EXPECT_EQ(prefs.music_percent, 50) << "drawing stores nothing";
    prefs = before;
}

TEST_F(SettingsPages, OneKnownLanguageShowsNoLanguageSection) {
    ClassicSettings& prefs = classicSettings();
    std::string const before = prefs.language;
    prefs.language = "en";
    // Without rules no mod adds a language, so the choices come from "en" and the stored language,
    // and here the two are the same.
    EXPECT_EQ(modLanguageChoices(nullptr, "en"), (std::vector<std::string>{"en"}));
    frames(2, page(drawModdingSettingsPage));
    EXPECT_EQ(item("Language of the mods' text"), nullptr);
    // The chord is read from the settings, so the expected label follows the key binding in force.
    std::string const chord = keyChordName(settings().keys[KeyAction::AiNotes].primary);
    EXPECT_NE(item("Show the computer players' notes (" + chord + " in a game)"), nullptr);

    prefs.language = "fr";
    EXPECT_EQ(modLanguageChoices(nullptr, "fr"), (std::vector<std::string>{"en", "fr"}));
    frames(2, page(drawModdingSettingsPage));
    EXPECT_NE(item("Language of the mods' text"), nullptr) << "a stored language of its own makes two";
    prefs.language = before;
}

}  // namespace
}  // namespace vastrel::client::classic
