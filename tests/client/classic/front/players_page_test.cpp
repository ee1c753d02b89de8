// The Players page of the Game Setup screen over the sample data set: its
// buttons' enabling and the selection through adding, removing and moving,
// the password asked for a protected empire (checked against verifiers and
// old checks, wiped whenever its popup closes, never logged), empires added
// from either kind of empire file and checked against the game, and Save To
// File with its export for the classic game read back.
#include "classicfile/empire_file.h"
#include "classicfile/file_writers.h"
#include "classicfile/map_file.h"
#include "client/app/no_boxes.h"
#include "client/classic/front/game_setup_screen.h"
#include "client/classic/front/players_page.h"
#include "client/classic/new_game/computer_player_choices.h"
#include "client/classic/new_game/empire_edit.h"
#include "client/classic/new_game/empire_file.h"
#include "client/classic/new_game/empire_files.h"
#include "client/classic/new_game/kept_new_game_form.h"
#include "client/settings/user_paths.h"
#include "core/files.h"
#include "core/text_encoding.h"
#include "net/argon2id.h"
#include "net/old_password_check.h"
#include "net/password_work.h"
#include "net/stretch_password.h"
#include "net/verifier.h"
#include "support/test_files.h"

#include "client/classic/captured_log.h"
#include "client/classic/own_user_folder.h"
#include "client/classic/setup_fixture.h"
#include "client/classic/setup_screen_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using testing::setupEmpire;

::testing::Environment* const userFolderEnvironment =
    ::testing::AddGlobalTestEnvironment(new test::OwnUserFolder("players-page"));

// Password work as light as the verifier format allows.
class LightPasswordWork {
public:
    // The work setting and the key cache are shared by the whole process. Clearing the cache after
    // the setting changes means no key stretched by an earlier test can answer for work this test
    // should do.
    LightPasswordWork() {
        net::setDefaultPasswordWork(net::PasswordWork{8, 1});
        net::clearPasswordKeyCache();
    }
    LightPasswordWork(LightPasswordWork const&) = delete;
    LightPasswordWork& operator=(LightPasswordWork const&) = delete;
    // The setting goes back to a default-constructed PasswordWork, not to whatever held before, so
    // these objects are not meant to be nested.
    ~LightPasswordWork() {
        net::clearPasswordKeyCache();
        net::setDefaultPasswordWork(net::PasswordWork{});
    }
};

// Keeps the list order, so a comparison with the result checks the order of the rows as well as
// who is in them.
std::vector<std::string> namesOf(std::vector<game::EmpireSetup> const& empires) {
    std::vector<std::string> names;
    for (game::EmpireSetup const& empire : empires) names.push_back(empire.name);
    return names;
}

NewGameForm formOf(game::Rules const& rules, std::vector<std::string> const& names) {
    NewGameForm form = makeNewGameForm(rules, 5);
    for (std::string const& name : names) form.empires.push_back(setupEmpire(name));
    return form;
}

// The form travels through the kept new-game form: openWith stores it there before the screen is
// made, the page works on it, and leave reads back what the screen stored on Cancel.
class PlayersPage : public testing::SetupScreenFrames {
protected:
    // The kept form outlives the screen and the test, so it is dropped here to keep one test's
    // empires out of the next.
    ~PlayersPage() override { dropKeptNewGameForm(); }

    // The form must be kept before the screen is made, since it is not passed to
    // makeGameSetupScreen. Calling this again in one test replaces both form and screen.
    void openWith(NewGameForm const& form) {
        keepNewGameForm(form);
        open(makeGameSetupScreen("players"));
        frame();
        frame();
    }

    // Cancel, and the form the screen kept.
    NewGameForm leave() {
        click("Cancel");
        EXPECT_TRUE(keptNewGameForm().form);
        // EXPECT_TRUE does not stop the test, so an empty form stands in when none was kept. The
        // caller's checks then fail in the ordinary way instead of reading an empty optional.
        return keptNewGameForm().form.value_or(NewGameForm{});
    }

    // A missing item is a failure of its own as well as a false answer, so
    // EXPECT_FALSE(enabled(...)) cannot pass merely because the button is not on the page.
    static bool enabled(std::string_view text) {
        script::UiItem const* const found = item(text);
        EXPECT_NE(found, nullptr) << text;
        return found != nullptr && (found->flags & script::kUiItemDisabled) == 0;
    }

    // The first recorded item whose text begins with `start`.
    static script::UiItem const* itemStarting(std::string_view start) {
        for (script::UiItem const& each : script::recordedItems()) {
            if (each.text.starts_with(start)) return &each;
        }
        return nullptr;
    }

    // Far enough from any earlier click not to count with it.
    void doubleClick(std::string_view text) {
        // ImGui counts clicks by the time and distance between them. The idle frames let time
        // pass, so a click made just before does not turn this pair into a triple click.
        for (int i = 0; i < 40; ++i) frame();
        script::UiItem const* const found = item(text);
        // A failed ASSERT returns from this helper only; the test that called it goes on.
        ASSERT_NE(found, nullptr) << text;
        ImGuiIO& io = ImGui::GetIO();
        // The pointer goes to the middle of the item and gets a frame of its own, so the item is
        // already hovered when the button goes down.
        io.AddMousePosEvent((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2);
        frame();
        // Press and release each get a frame, so the page sees two separate clicks. The second
        // press is the one ImGui reports as the double click.
        for (int i = 0; i < 2; ++i) {
            io.AddMouseButtonEvent(0, true);
            frame();
            io.AddMouseButtonEvent(0, false);
            frame();
        }
        frame();
    }

    // Down and up fall in separate frames, so the page has a frame in which the key counts as
    // pressed and the key is free again for the next call.
    void press(ImGuiKey key) {
        ImGuiIO& io = ImGui::GetIO();
        io.AddKeyEvent(key, true);
        frame();
        io.AddKeyEvent(key, false);
        frame();
    }

    // The characters go to whichever field has the keyboard. The tests never click the password
    // field first, so they also rely on its popup giving it the focus when it opens.
    void type(char const* text) {
        ImGui::GetIO().AddInputCharactersUTF8(text);
        frame();
    }
};

TEST_F(PlayersPage, AnEmptyListLeavesOnlyTheAddButtons) {
    openWith(formOf(*rules, {}));
    EXPECT_TRUE(enabled("Add New"));
    EXPECT_TRUE(enabled("Add Existing"));
    // With no rows there is no selection for these buttons to act on.
    for (char const* button : {"Edit", "Remove", "Save To File", "Move Up", "Move Down"}) {
        EXPECT_FALSE(enabled(button)) << button;
    }
}

TEST_F(PlayersPage, TwentyEmpiresDisableBothAdds) {
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) names.push_back("Empire " + std::to_string(i));
    openWith(formOf(*rules, names));
    EXPECT_FALSE(enabled("Add New"));
    EXPECT_FALSE(enabled("Add Existing"));
    EXPECT_TRUE(enabled("Edit"));
    // Both sides of the limit are tried: 20 names disable the two adds, and 19 enable them again
    // on a freshly opened screen.
    names.pop_back();
    openWith(formOf(*rules, names));
    EXPECT_TRUE(enabled("Add New"));
    EXPECT_TRUE(enabled("Add Existing"));
}

TEST_F(PlayersPage, RemovingTheLastOfThreeSelectsTheNewLastAndMovesKeepTheSelection) {
    openWith(formOf(*rules, {"Ada", "Bel", "Cyr"}));
    EXPECT_FALSE(enabled("Move Up"));  // the first row is selected at first
    click("Cyr");
    EXPECT_FALSE(enabled("Move Down"));
    // Cyr is row 2 of 3. After the removal two rows are left, so the selection is held to row 1,
    // which is Bel.
    click("Remove");
    frame();
    EXPECT_NE(item("Cyr removed."), nullptr);
    EXPECT_FALSE(enabled("Move Down"));  // Bel, now the last, is selected
    EXPECT_TRUE(enabled("Move Up"));
    click("Move Up");
    frame();
    EXPECT_FALSE(enabled("Move Up"));  // Bel moved to the top with the selection
    EXPECT_TRUE(enabled("Move Down"));
    // Cyr is gone and Bel went from row 1 to row 0, which pushed Ada down. The kept form must show
    // that order, not just the list on the screen.
    EXPECT_EQ(namesOf(leave().empires), (std::vector<std::string>{"Bel", "Ada"}));
}

TEST_F(PlayersPage, RemovingTheOnlyRowLeavesNoSelection) {
    openWith(formOf(*rules, {"Ada"}));
    click("Remove");
    frame();
    EXPECT_FALSE(enabled("Edit"));
    EXPECT_TRUE(leave().empires.empty());
}

TEST(PlayersRows, TheSelectionIsHeldToTheList) {
    struct Case {
        // A negative row rises to 0 and one past the end falls to the last: -7 of 3 gives 0, 5 of
        // 3 gives 2. An empty list always gives -1.
        std::int32_t row;
        std::size_t rows;
        std::int32_t corrected;
    };
    // An empty list selects nothing; a first empire added is row 0.
    Case const cases[] = {{0, 0, -1}, {-1, 0, -1}, {-1, 1, 0}, {5, 3, 2}, {2, 3, 2}, {-7, 3, 0}};
    for (Case const& c : cases) EXPECT_EQ(correctedRow(c.row, c.rows), c.corrected) << c.row << " of " << c.rows;
}

TEST(PlayersRows, TheDialogsEmpireReplacesItsRowOrJoinsTheEnd) {
    auto const& rules = testing::sharedSetupRules();
    NewGameForm form = formOf(*rules, {"Ada", "Bel"});
    EXPECT_EQ(takeDialogEmpire(*rules, form, 1, setupEmpire("Cyr")), "Cyr updated.");
    EXPECT_EQ(takeDialogEmpire(*rules, form, std::nullopt, setupEmpire("Dov")), "Dov added.");
    // The list has three rows by now, so row 9 does not exist. The empire is added at the end
    // instead of being lost or written outside the list.
    EXPECT_EQ(takeDialogEmpire(*rules, form, 9, setupEmpire("Eli")), "Eli added.");
    EXPECT_EQ(namesOf(form.empires), (std::vector<std::string>{"Ada", "Cyr", "Dov", "Eli"}));
}

TEST_F(PlayersPage, HighComputerPlayersSetsTheNeutralLevelToo) {
    NewGameForm form = formOf(*rules, {"Ada"});
    // Neutral empires start switched off and at the low level, so the checks can tell the level,
    // which must follow the computer players, from the switch, which must stay as it was.
    form.randomNeutralEmpires = false;
    form.randomNeutralLevel = kRandomEmpiresLow;
    openWith(form);
    click("High");  // the first of the lists is the number of computer players
    NewGameForm const kept = leave();
    EXPECT_EQ(kept.randomComputerLevel, kRandomEmpiresHigh);
    EXPECT_EQ(kept.randomNeutralLevel, kRandomEmpiresHigh);
    EXPECT_FALSE(kept.randomNeutralEmpires);
    // Guards against the click having reached the difficulty instead of the number of computer
    // players.
    EXPECT_EQ(kept.options.ai_difficulty, form.options.ai_difficulty);
}

TEST_F(PlayersPage, TheComputerPlayersPanelChoosesWhoPlaysComputerEmpires) {
    // The rules must be replaced before the form is built and the screen opened, as both depend on
    // which mods bring players.
    rules = testing::sampleRulesWithMods({testing::modWithPlayers("tides", {"Surfer"})});
    openWith(formOf(*rules, {"Ada"}));
    EXPECT_NE(item("Computer empires: Classic AI"), nullptr);
    click("Computer Players");
    frame();
    click("player:tides:Surfer");
    // The choice is taken at the click on the player; Escape only closes the panel and does not
    // undo it.
    press(ImGuiKey_Escape);
    frame();
    EXPECT_NE(itemStarting("Computer empires: Surfer"), nullptr);
    NewGameForm const kept = leave();
    EXPECT_EQ(kept.computerPlayer.kind, game::ComputerPlayerKind::Script);
    // Finding the name at position 0 means that the label begins with it; whatever follows the
    // name is left open.
    EXPECT_EQ(computerPlayerLabel(*rules, kept.computerPlayer).find("Surfer"), 0u);
}

TEST_F(PlayersPage, WithoutModPlayersThereIsNoComputerPlayersButton) {
    openWith(formOf(*rules, {"Ada"}));
    EXPECT_EQ(item("Computer Players"), nullptr);
    EXPECT_EQ(itemStarting("Computer empires: "), nullptr);
}

TEST_F(PlayersPage, AProtectedEmpireAsksForItsPasswordOnADoubleClick) {
    LightPasswordWork const light;
    // Capturing starts before the screen opens, so everything logged during the three password
    // attempts is searched at the end.
    testing::CapturedLog const log;
    NewGameForm form = formOf(*rules, {"Ada", "Bel"});
    // The verifier is made with this form's gameId, the same form that confirmPassword later
    // checks against.
    form.empires[1].password = net::makeVerifier("secret", form.gameId);
    openWith(form);

    doubleClick("Bel");
    ASSERT_NE(item("Cancel##password"), nullptr);
    // Typed and then abandoned with Escape: the popup must close without opening the dialog.
    type("sec");
    press(ImGuiKey_Escape);
    frame();
    EXPECT_EQ(item("Cancel##password"), nullptr);
    EXPECT_NE(item("Add New"), nullptr);  // still the page, no dialog

    doubleClick("Bel");
    type("wrong");
    press(ImGuiKey_Enter);
    frame();
    EXPECT_EQ(item("Cancel##password"), nullptr);
    EXPECT_NE(item("OK"), nullptr);  // "Invalid Password"
    click("OK");
    frame();

    doubleClick("Bel");
    // This is accepted only if the earlier attempts were wiped; a leftover would make the field
    // hold something like "wrongsecret".
    type("secret");
    press(ImGuiKey_Enter);
    frame();
    ASSERT_NE(item("Save Empire"), nullptr);  // the Empire Setup dialog on Bel
    click("Save Empire");
    frame();
    EXPECT_NE(item("Bel updated."), nullptr);
    NewGameForm const kept = leave();
    EXPECT_EQ(namesOf(kept.empires), (std::vector<std::string>{"Ada", "Bel"}));
    // Saving the dialog without touching the password must carry the verifier over unchanged, not
    // make a new one.
    EXPECT_EQ(kept.empires[1].password, form.empires[1].password);
    std::string const logged = log.text();
    // The text "sec" also occurs in words such as "second", so a log line with such a word written
    // during this test would fail here too.
    for (char const* typed : {"secret", "wrong", "sec"}) EXPECT_EQ(logged.find(typed), std::string::npos) << typed;
}

TEST(PlayersPassword, VerifiersAndOldChecksOpenTheDialogOnlyWithTheRightPassword) {
    LightPasswordWork const light;
    auto const& rules = testing::sharedSetupRules();
    NewGameForm form = formOf(*rules, {"Ada", "Bel"});
    form.empires[0].password = net::makeVerifier("secret", form.gameId);
    form.empires[1].password = net::oldPasswordCheck("secret");
    // Row 0 holds a verifier and row 1 an old check; both must go through the same steps with the
    // same answers.
    for (std::int32_t row = 0; row < 2; ++row) {
        PlayersPageState state;
        // An empty request means that no dialog opens yet. The row is remembered in the state and
        // the password popup is asked for instead.
        EXPECT_EQ(editRow(state, form, row), PlayersPageRequest{});
        EXPECT_EQ(state.pendingPopup, kEnterPassword);
        EXPECT_EQ(state.passwordRow, row);

        // Differs from the password only in the case of one letter, so neither kind of check may
        // ignore case.
        state.typedPassword = "Secret";
        EXPECT_EQ(confirmPassword(state, form), PlayersPageRequest{});
        EXPECT_TRUE(state.typedPassword.empty());
        EXPECT_EQ(state.pendingPopup, kInvalidPassword);
        EXPECT_EQ(state.popupText, kWrongPassword);

        // editRow is not called again: the state still knows the row after a wrong answer, so a
        // second try can be confirmed directly.
        state.typedPassword = "secret";
        PlayersPageRequest const opened = confirmPassword(state, form);
        EXPECT_EQ(opened.openEmpireSetup, row);
        EXPECT_TRUE(state.typedPassword.empty());
    }
    PlayersPageState state;
    // The list has rows 0 and 1, so row 2 is the first one past the end. It must neither open a
    // dialog nor ask for a password.
    EXPECT_EQ(editRow(state, form, 2), PlayersPageRequest{});  // no such row
    EXPECT_TRUE(state.pendingPopup.empty());
}

// Takes the place of the allocator for the password work area; its null answer makes the work fail
// as it would when memory runs out.
void* refuseMemory(std::size_t) { return nullptr; }

TEST(PlayersPassword, WorkThatCannotBeDoneIsAWrongPasswordWithItsReasonLogged) {
    LightPasswordWork const light;
    auto const& rules = testing::sharedSetupRules();
    NewGameForm form = formOf(*rules, {"Ada"});
    form.empires[0].password = net::makeVerifier("hunter2", form.gameId);
    // Making the verifier has just stretched this very password. Without clearing the cache, the
    // check could find that key and succeed without asking for memory.
    net::clearPasswordKeyCache();
    testing::CapturedLog const log;
    auto const previous = net::detail::replaceWorkAreaAllocation(&refuseMemory);
    PlayersPageState state;
    state.passwordRow = 0;
    state.typedPassword = "hunter2";
    PlayersPageRequest const answered = confirmPassword(state, form);
    // The allocator is shared by the whole process, so it is put back before any check is made.
    // Later password work then does not meet the refusal, whatever the checks find.
    net::detail::replaceWorkAreaAllocation(previous);
    // The player gets the same answer as for a wrong password, and the dialog stays shut; only the
    // log tells the two cases apart.
    EXPECT_EQ(answered, PlayersPageRequest{});
    EXPECT_EQ(state.popupText, kWrongPassword);
    EXPECT_TRUE(state.typedPassword.empty());
    std::string const logged = log.text();
    EXPECT_NE(logged.find("The password of an empire could not be checked: "), std::string::npos) << logged;
    EXPECT_EQ(logged.find("hunter2"), std::string::npos);
}

// Files to add from, in a folder of the test's own.
class PlayersFiles : public ::testing::Test {
protected:
    // A classic empire file of the setup, changed by `change` before it is
    // written.
    fs::path classicFile(std::string const& name, game::EmpireSetup const& setup,
                         std::function<void(classicfile::ClassicEmpire&)> const& change = {}) {
        auto made = classicfile::classicEmpireFromSetup(*rules, setup, nullptr, classicfile::EmpireExportOptions{7, 1, false});
        EXPECT_TRUE(made.ok());
        classicfile::ClassicEmpire empire = std::move(made).value();
        // Calling an empty std::function throws, so the default argument, which means no change,
        // is skipped.
        if (change) change(empire);
        auto const bytes = classicfile::writeEmpire(std::move(empire));
        EXPECT_TRUE(bytes.ok());
        fs::path const path = folder.path() / name;
        EXPECT_TRUE(core::writeFileAtomically(path, bytes.value()));
        return path;
    }

    vastrel::test::TempFolder folder;
    // Members are initialised in the order they are declared, so rules must stay above form, which
    // is built from it.
    std::shared_ptr<game::Rules const> rules = testing::sharedSetupRules();
    NewGameForm form = formOf(*rules, {});
    PlayersPageState state;
};

TEST_F(PlayersFiles, AClassicFileWithNotesGivesARedNoticeWithTheNotes) {
    fs::path const path = classicFile("odd.emp", setupEmpire("Ada"),
                                      [](classicfile::ClassicEmpire& empire) { empire.empire.race_folder = "Nowhere"; });
    // Opens the file browser that addEmpireFromFile then closes on success; the browserOpen checks
    // mean something only after this call.
    startAddExisting(state, *rules);
    PlayersPageRequest const added = addEmpireFromFile(state, *rules, form, path);
    EXPECT_FALSE(state.browserOpen());
    ASSERT_TRUE(added.notice);
    EXPECT_EQ(*added.notice, "Ada added from odd.emp. The race style Nowhere is not installed; generic art is used. 1 empires whose art came from another race");
    // The error flag colours the notice and does not mean refusal: the empire is in the list all
    // the same.
    EXPECT_TRUE(added.noticeIsError);
    EXPECT_EQ(namesOf(form.empires), (std::vector<std::string>{"Ada"}));
}

TEST_F(PlayersFiles, AClassicFileWithinTheLimitsGivesAGreenNotice) {
    fs::path const path = classicFile("plain.emp", setupEmpire("Ada"));
    startAddExisting(state, *rules);
    PlayersPageRequest const added = addEmpireFromFile(state, *rules, form, path);
    ASSERT_TRUE(added.notice);
    EXPECT_EQ(*added.notice, "Ada added from plain.emp.");
    EXPECT_FALSE(added.noticeIsError);
    EXPECT_EQ(form.empires.size(), 1u);
}

TEST_F(PlayersFiles, TooManyRacialPointsOrTooMuchTechnologyIsAnInvalidEmpire) {
    // The file itself is well formed; only its technology levels, all raised to 60, go beyond what
    // the form's options give a new player.
    fs::path const advanced = classicFile("advanced.emp", setupEmpire("Ada"), [](classicfile::ClassicEmpire& empire) {
        for (std::uint16_t& level : empire.empire.tech_levels) level = 60;
    });
    startAddExisting(state, *rules);
    EXPECT_EQ(addEmpireFromFile(state, *rules, form, advanced), PlayersPageRequest{});
    // An empire that can be read but does not fit the game closes the browser and gets a popup,
    // unlike an unreadable file, which leaves the browser open.
    EXPECT_FALSE(state.browserOpen());
    EXPECT_EQ(state.pendingPopup, kInvalidEmpire);
    EXPECT_EQ(state.popupText, "This empire's technology goes beyond what this game gives a new player.");
    EXPECT_TRUE(form.empires.empty());

    game::EmpireSetup spender = setupEmpire("Bel");
    spender.race = raceOfEmpire(*rules, setupEmpire("Bel"));
    ASSERT_TRUE(saveEmpireFile(*rules, folder.path(), spender));
    // Lowering the allowance far below zero makes an ordinary race overspend, so no costly race
    // has to be put together.
    form.options.racial_points = -1000;
    // The popup from the first half is still pending; unless it is cleared, the next check could
    // pass on the old value.
    state.pendingPopup.clear();
    startAddExisting(state, *rules);
    EXPECT_EQ(addEmpireFromFile(state, *rules, form, folder.path() / "Bel.toml"), PlayersPageRequest{});
    EXPECT_EQ(state.pendingPopup, kInvalidEmpire);
    EXPECT_TRUE(state.popupText.starts_with("This empire spent ")) << state.popupText;
    EXPECT_TRUE(form.empires.empty());
}

TEST_F(PlayersFiles, AnUnreadableFileKeepsTheBrowserOpenWithTheText) {
    fs::path const path = folder.path() / "broken.toml";
    vastrel::test::writeFile(path, "this is = = not an empire");
    startAddExisting(state, *rules);
    EXPECT_EQ(addEmpireFromFile(state, *rules, form, path), PlayersPageRequest{});
    // An ASSERT, because the next line reads through browser, which must not be empty there.
    ASSERT_TRUE(state.browserOpen());
    EXPECT_FALSE(state.browser->status.empty());
    EXPECT_TRUE(state.pendingPopup.empty());
    EXPECT_TRUE(form.empires.empty());
}

class PlayersSaving : public ::testing::Test {
protected:
    // The classic folder is a setting shared by the whole process. The body runs after the members
    // are built, so the temporary folder already exists here.
    PlayersSaving() { defaultClassicEmpiresFolder() = core::pathToUtf8(folder.path() / "classic"); }
    ~PlayersSaving() override {
        defaultClassicEmpiresFolder().clear();
        // The overload that takes an error code does not throw on a file system error, which
        // matters because an exception leaving a destructor ends the program.
        std::error_code ignored;
        fs::remove_all(empiresFolder(userFolder()), ignored);
    }

    // The player number of the classic file the saved row exports to.
    std::uint8_t exportedPlayerNumber(std::int32_t row) {
        // Goes the whole way for one row: the answer No saves the empire, the export writes the
        // classic file from that saved state, and the file is read back for its number.
        state.save.saveRow = row;
        EXPECT_TRUE(answerSaveDesigns(state, *rules, form, false).notice);
        exportSavedEmpire(state, *rules);
        EXPECT_TRUE(state.exportSucceeded) << state.save.exportResult;
        fs::path const path = folder.path() / "classic" / classicfile::fileNameFor(form.empires[row].name, ".emp");
        auto const read = classicfile::importEmpireFile(*rules, path, form.gameId, nullptr);
        EXPECT_TRUE(read.ok()) << (read.ok() ? "" : read.error());
        // Exported numbers start at 1, so the 0 for a failed read can never match an expected
        // number.
        return read.ok() ? read.value().classic.empire.player_number : 0;
    }

    vastrel::test::TempFolder folder;
    std::shared_ptr<game::Rules const> rules = testing::sharedSetupRules();
    NewGameForm form = makeNewGameForm(*rules, 5);
    PlayersPageState state;
};

TEST_F(PlayersSaving, NoWritesNoDesignsAndSaveEmpireWaits) {
    game::EmpireSetup empire = setupEmpire("Ada");
    empire.designs.resize(1);
    empire.designs[0].name = "Scout";
    form.empires = {empire};
    state.save.saveRow = 0;
    PlayersPageRequest const saved = answerSaveDesigns(state, *rules, form, false);
    ASSERT_TRUE(saved.notice);
    EXPECT_TRUE(saved.notice->starts_with("Saved to ")) << *saved.notice;
    EXPECT_FALSE(saved.noticeIsError);
    EXPECT_EQ(state.pendingPopup, kSaveEmpire);
    ASSERT_TRUE(state.save.saved);
    EXPECT_TRUE(state.save.saved->designs.empty());
    // The file is read back as well, since an empty design list in the state alone would not prove
    // that the designs stayed out of the file.
    auto const read = loadEmpireFile(*rules, empiresFolder(userFolder()) / "Ada.toml");
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read.value().setup.designs.empty());

    // Cleared so that the last check sees only what the second call does; the first one left the
    // Save Empire popup pending.
    state.pendingPopup.clear();
    state.save.saveRow = 3;  // no longer listed
    EXPECT_EQ(answerSaveDesigns(state, *rules, form, true), PlayersPageRequest{});
    EXPECT_TRUE(state.pendingPopup.empty());
}

TEST_F(PlayersSaving, TheClassicPlayerNumberIsTheRowFromOneHeldToTwenty) {
    for (int i = 0; i < 20; ++i) form.empires.push_back(setupEmpire("Empire " + std::to_string(i)));
    // The number is the row plus one: row 19 gives 20, row 0 gives 1, row 6 gives 7. Rows outside
    // the list are held to the same range, so -1 gives 1 and 25 gives 20.
    EXPECT_EQ(exportedPlayerNumber(19), 20);
    EXPECT_EQ(exportedPlayerNumber(0), 1);
    EXPECT_EQ(exportedPlayerNumber(6), 7);
    EXPECT_EQ(classicPlayerNumber(-1), 1);
    EXPECT_EQ(classicPlayerNumber(25), 20);
    EXPECT_TRUE(state.save.exportResult.starts_with("Saved for Farcourt Saga as ")) << state.save.exportResult;
}

TEST_F(PlayersSaving, ANameOfPunctuationOnlyExportsEmpireEmp) {
    // None of these characters is kept in the file name, so the export falls back to a fixed name.
    form.empires = {setupEmpire("?!*")};
    state.save.saveRow = 0;
    (void)answerSaveDesigns(state, *rules, form, false);
    // The export is given no form and works from the state alone, so answerSaveDesigns must have
    // run first.
    exportSavedEmpire(state, *rules);
    EXPECT_TRUE(state.exportSucceeded) << state.save.exportResult;
    EXPECT_TRUE(fs::exists(folder.path() / "classic" / "empire.emp"));
}

TEST_F(PlayersSaving, AnExportThatCannotBeWrittenSaysNotSaved) {
    form.empires = {setupEmpire("Ada")};
    state.save.saveRow = 0;
    (void)answerSaveDesigns(state, *rules, form, false);
    // An ordinary file where a folder is needed makes the write fail without relying on access
    // rights. The folder is switched only after the save, which goes to the user folder and so
    // still succeeds.
    vastrel::test::writeFile(folder.path() / "file", "x");
    defaultClassicEmpiresFolder() = core::pathToUtf8(folder.path() / "file");
    exportSavedEmpire(state, *rules);
    EXPECT_FALSE(state.exportSucceeded);
    EXPECT_TRUE(state.save.exportResult.starts_with("Not saved: ")) << state.save.exportResult;
}

TEST_F(PlayersPage, WithoutBoxesSaveDesignsIsAnsweredNoAndMessagesAreLogged) {
    LightPasswordWork const light;
    testing::CapturedLog const log;
    // Shared by the whole process and switched back only further down. An ASSERT written directly
    // in this test would return before that and leave later tests without their boxes.
    setNoBoxes(true);
    NewGameForm form = formOf(*rules, {"Ada", "Bel"});
    form.empires[1].password = net::makeVerifier("secret", form.gameId);
    openWith(form);
    // Nothing was clicked before, so the first row, Ada, is the one saved; Ada.toml is looked for
    // at the end.
    click("Save To File");
    frame();
    frame();
    EXPECT_NE(item("OK##saveempire"), nullptr);  // "Save Empire" is shown
    click("OK##saveempire");
    frame();
    doubleClick("Bel");
    // The password prompt itself is still shown with boxes off, as it needs an answer from the
    // player; only the message about the wrong password goes to the log.
    type("wrong");
    press(ImGuiKey_Enter);
    frame();
    EXPECT_EQ(item("OK"), nullptr);  // no "Invalid Password" box
    (void)leave();
    setNoBoxes(false);
    std::string const logged = log.text();
    EXPECT_NE(logged.find("No box (-nd): Save Designs: Save the empire's designs with it? No"), std::string::npos)
        << logged;
    EXPECT_NE(logged.find("No box (-nd): Invalid Password: The password is not correct."), std::string::npos)
        << logged;
    EXPECT_EQ(logged.find("wrong"), std::string::npos);
    EXPECT_TRUE(fs::exists(empiresFolder(userFolder()) / "Ada.toml"));
    // This fixture does not empty the empires folder when it ends, as PlayersSaving does, so the
    // saved file is removed here.
    fs::remove_all(empiresFolder(userFolder()));
}

}  // namespace
}  // namespace vastrel::client::classic
