// The Game Menu over small games of the sample data set, on a Dear ImGui
// context without a window: the buttons' rules, the questions under -nd,
// the game master's password, the players page, the play-by-e-mail turn
// save, and what Save Map and Save Empire write.

#include "client/classic/windows/game/game_menu_screen.h"

#include "classicfile/empire_file.h"
#include "client/app/no_boxes.h"
#include "client/classic/captured_log.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/new_game/classic_empire_export.h"
#include "client/classic/new_game/empire_files.h"
#include "client/classic/new_game/saved_maps.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/learn/learning_content.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "client/sample_game.h"
#include "client/settings/user_paths.h"
#include "core/text_encoding.h"
#include "game/galaxy/map_files.h"
#include "game/model/empire.h"
#include "learn/library.h"
#include "net/argon2id.h"
#include "net/password_work.h"
#include "net/stretch_password.h"
#include "net/verifier.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// Exercises the menu both through its buttons and by calling its methods directly, then reads its
// public fields, the session and the recorded items. Buttons and popups need frames before and
// after a click, while the saving methods act at once. Password cases use one game id for the
// session and for making the verifier, since the two belong together. Several settings touched
// here are shared by the whole process, so the fixtures set and restore them around each case.
constexpr std::uint64_t kGameId = 0x5eedULL;

// Stands in for an allocation that finds no memory, so that a password check fails for a reason
// other than a wrong password.
void* refusedAllocation(std::size_t /*bytes*/) { return nullptr; }

// Holds the menu as a plain member, so a case can read and set its fields between frames. Screens
// the menu asks for are only recorded, never opened.
class GameMenu : public testing::ShipUiFrames {
protected:
    GameMenu() {
        // Stretching a password is slow by design. This small amount of work keeps the cases
        // quick, and it must be set before a verifier is made.
        net::setDefaultPasswordWork(net::PasswordWork{8, 1});
        // Keys stretched in an earlier case would otherwise still be there and spare a later check
        // its work.
        net::clearPasswordKeyCache();
        ui.opener = [this](ScreenId id, ScreenArgs args) { opened.emplace_back(id, std::move(args)); };
    }
    // Undoes the process-wide changes, so that later cases in the same program neither run without
    // boxes nor use the weak password work. The work is a fixed pair here, not a value remembered
    // by the constructor.
    ~GameMenu() override {
        setNoBoxes(false);
        net::clearPasswordKeyCache();
        net::setDefaultPasswordWork(net::PasswordWork{131072, 3});
    }

    // One frame of the menu; whether it stays open.
    bool shown() {
        bool open = true;
        frame([&] { open = menu.draw(ui); });
        return open;
    }
    // The draw call stands first on purpose: the other way round, a menu already closed would no
    // longer be drawn. Once false, stillOpen stays false until a case sets it again.
    Body body() {
        return [this] { stillOpen = menu.draw(ui) && stillOpen; };
    }
    using ShipUiFrames::press;
    // The two frames let the button be drawn and recorded before the click looks for it. Declaring
    // this overload hides the inherited ones that take a key, hence the using line above.
    void press(std::string_view button) {
        frames(2, body());
        click(button, body());
    }
    // Popup ids belong to the window they were opened in, so the check enters the menu's window
    // again by its title before asking. The title must match the menu's own. Each call draws one
    // more frame, in which pending popups can open or close.
    [[nodiscard]] bool popupOpen(char const* id) {
        bool open = false;
        frame([&] {
            stillOpen = menu.draw(ui) && stillOpen;
            ImGui::Begin("Game Menu");
            open = ImGui::IsPopupOpen(id);
            ImGui::End();
        });
        return open;
    }

    GameMenuScreen menu;
    bool stillOpen = true;
    std::vector<std::pair<ScreenId, ScreenArgs>> opened;
};

// Load and Delete Game open the same window, and only the index tells them apart: -1 to load, 1 to
// delete.
TEST_F(GameMenu, TheButtonsThatOpenAWindowCloseTheMenu) {
    struct Case {
        char const* button;
        ScreenId opens;
        std::int32_t index;
    };
    for (Case const& each : {Case{"Load", ScreenId::LoadGame, -1}, Case{"Save Game", ScreenId::SaveGame, -1},
                             Case{"Options", ScreenId::Options, -1}, Case{"Delete Game", ScreenId::LoadGame, 1}}) {
        SCOPED_TRACE(each.button);
        // The list and stillOpen keep their values from one button to the next, so both are reset
        // before each press.
        opened.clear();
        stillOpen = true;
        press(each.button);
        EXPECT_FALSE(stillOpen);
        ASSERT_EQ(opened.size(), 1U);
        EXPECT_EQ(opened[0].first, each.opens);
        EXPECT_EQ(opened[0].second.index, each.index);
    }
    opened.clear();
    stillOpen = true;
    press("Close");
    EXPECT_FALSE(stillOpen);
    EXPECT_TRUE(opened.empty());
}

// Both conditions are read anew in each frame, so the same open menu changes its buttons as soon
// as the option and the content are there.
TEST_F(GameMenu, SaveMapNeedsTheGameOptionAndLearnNeedsLearningContent) {
    session->state.options.players_save_map = false;
    frames(2, body());
    EXPECT_TRUE(disabled("Save Map"));
    EXPECT_TRUE(disabled("Learn"));
    EXPECT_FALSE(disabled("Players"));
    // The greyed button says what it needs while the pointer rests on it.
    std::string const why =
        "Saving the map needs the setup option \"Players can save the map during the game\", which this game was "
        "made without.";
    EXPECT_EQ(item(why), nullptr);
    // A greyed button does nothing when clicked, but the click leaves the pointer resting on it,
    // and that brings up the explanation.
    click("Save Map", body());
    frames(2, body());
    EXPECT_NE(item(why), nullptr);
    EXPECT_TRUE(stillOpen);

    LearningContent learning;
    session->state.options.players_save_map = true;
    // The context holds only a pointer, so the content has to live through all the frames drawn
    // after this.
    ui.learningContent = &learning;
    frames(2, body());
    EXPECT_FALSE(disabled("Save Map"));
    EXPECT_FALSE(disabled("Learn"));
    EXPECT_EQ(item(why), nullptr);
    click("Learn", body());
    EXPECT_FALSE(stillOpen);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].first, ScreenId::Learn);
}

// One press of Escape must not close both. The first is used up by the question, which counts as
// not quitting, and the second reaches the menu.
TEST_F(GameMenu, EscapeClosesTheMenuOnlyWhileNoPopupIsOpen) {
    press("Quit");
    EXPECT_TRUE(popupOpen(kQuitGameBox));
    press(ImGuiKey_Escape, body());
    EXPECT_TRUE(stillOpen) << "Escape answers the question, not the menu";
    EXPECT_FALSE(popupOpen(kQuitGameBox));
    EXPECT_FALSE(ui.quitProgram);
    press(ImGuiKey_Escape, body());
    EXPECT_FALSE(stillOpen);
}

// Yes only sets a flag for the caller to act on. The menu itself stays open, so Quit can be
// pressed in the same case.
TEST_F(GameMenu, NewAndQuitAskBeforeTheyAct) {
    press("New");
    frames(2, body());
    click("Yes", body());
    EXPECT_TRUE(ui.leaveToGameSetup);
    EXPECT_TRUE(stillOpen);
    press("Quit");
    frames(2, body());
    click("Yes", body());
    EXPECT_TRUE(ui.quitProgram);
}

// Questions can be answered by default when boxes are off, but quitting cannot: its box still
// opens and waits for an answer. The unasked one leaves a line in the log instead.
TEST_F(GameMenu, WithoutBoxesNewIsAnsweredNoWhileQuitStillAsks) {
    setNoBoxes(true);
    testing::CapturedLog log;
    press("New");
    frames(2, body());
    EXPECT_FALSE(ui.leaveToGameSetup);
    EXPECT_NE(log.text().find("No box (-nd): New Game"), std::string::npos);
    press("Quit");
    EXPECT_TRUE(popupOpen(kQuitGameBox));
    click("Yes", body());
    EXPECT_TRUE(ui.quitProgram);
}

// The entry of the password is no message box and opens even with boxes off. Only the refusal goes
// to the log, and the players page must stay closed.
TEST_F(GameMenu, WithoutBoxesAWrongMasterPasswordIsLoggedNotShown) {
    session->gameId = kGameId;
    session->masterVerifier = net::makeVerifier("boss", kGameId);
    setNoBoxes(true);
    testing::CapturedLog log;
    press("Players");
    EXPECT_TRUE(popupOpen(kMasterPasswordPopup));
    type("guess", body());
    press(ImGuiKey_Enter, body());
    frames(2, body());
    EXPECT_FALSE(popupOpen(kInvalidMasterPassword));
    EXPECT_FALSE(popupOpen(kPlayersPopup));
    std::string const text = log.text();
    EXPECT_NE(text.find("No box (-nd): Invalid Password: The Game Master password is not correct."),
              std::string::npos);
    EXPECT_EQ(text.find("guess"), std::string::npos) << "the typed password is never logged";
}

// A verifier in the session is what puts the password before the players page. The wrong try, the
// right one and the direct call with an empty entry all go through the same check.
TEST_F(GameMenu, TheMasterPasswordIsAskedEveryTimeAndWipedAfterEachTry) {
    session->gameId = kGameId;
    session->masterVerifier = net::makeVerifier("boss", kGameId);
    // An empty entry is checked like any other.
    EXPECT_FALSE(menu.checkMasterPassword(*session));
    EXPECT_EQ(menu.passwordMessage, kWrongMasterPassword);

    press("Players");
    EXPECT_TRUE(popupOpen(kMasterPasswordPopup));
    type("guess", body());
    // The typed text is there until the answer is given, so the empty field after OK shows that
    // the try wiped it.
    EXPECT_EQ(menu.masterPassword, "guess");
    click("OK", body());
    EXPECT_TRUE(menu.masterPassword.empty());
    EXPECT_TRUE(popupOpen(kInvalidMasterPassword));
    click("OK", body());
    EXPECT_FALSE(popupOpen(kInvalidMasterPassword));
    EXPECT_FALSE(popupOpen(kPlayersPopup));

    press("Players");
    EXPECT_TRUE(popupOpen(kMasterPasswordPopup));
    type("boss", body());
    press(ImGuiKey_Enter, body());
    EXPECT_TRUE(menu.masterPassword.empty());
    EXPECT_TRUE(popupOpen(kPlayersPopup));
}

// The order matters: the verifier is made while memory can still be had, then the cached keys are
// dropped, so the check has to stretch the password again and runs into the refused allocation.
TEST_F(GameMenu, APasswordCheckThatCannotBeDoneShowsItsReason) {
    session->gameId = kGameId;
    session->masterVerifier = net::makeVerifier("boss", kGameId);
    net::clearPasswordKeyCache();
    press("Players");
    EXPECT_TRUE(popupOpen(kMasterPasswordPopup));
    type("boss", body());
    net::detail::WorkAreaAllocation const previous = net::detail::replaceWorkAreaAllocation(&refusedAllocation);
    click("OK", body());
    // Put back right after the one click that needs it, before any further frame or case could ask
    // for a work area.
    net::detail::replaceWorkAreaAllocation(previous);
    EXPECT_TRUE(popupOpen(kInvalidMasterPassword));
    EXPECT_FALSE(popupOpen(kPlayersPopup));
    // The right password was typed, so calling it wrong would mislead the player. The message must
    // give another reason and be shown.
    EXPECT_NE(menu.passwordMessage, kWrongMasterPassword);
    EXPECT_FALSE(menu.passwordMessage.empty());
    EXPECT_NE(testing::ShipUiFrames::item(menu.passwordMessage), nullptr);
    EXPECT_TRUE(menu.masterPassword.empty());
}

TEST_F(GameMenu, PlayersPageCancelChangesNothingAndReopeningReadsTheGameAgain) {
    session = testing::makeSession(
        testing::sampleGame({testing::kHuman, testing::kComputer, game::kEmpireNeutral}, true), game::EmpireId{0});
    // The context keeps a plain pointer to the session, and the old session is gone after the
    // assignment above.
    ui.session = session.get();
    // The neutral empire handed to a human, as the session would.
    ASSERT_TRUE(session->state.setComputerControlWithMinisters(game::EmpireId{2}, false));
    press("Players");
    EXPECT_TRUE(popupOpen(kPlayersPopup));
    EXPECT_EQ(menu.computerControl, (std::vector<bool>{false, true, false}));
    EXPECT_NE(testing::ShipUiFrames::item("Neutral"), nullptr) << "a neutral taken over by a human stays neutral";
    EXPECT_NE(testing::ShipUiFrames::item("You"), nullptr);
    std::vector<script::UiItem> const lamps = itemsCalled("##lamp");
    ASSERT_EQ(lamps.size(), 3U);
    // All three lamps share one name, so the second is clicked by the centre of its recorded
    // rectangle. Lamps come in the order of the empires.
    click(ImVec2((lamps[1].rect.left + lamps[1].rect.right) / 2, (lamps[1].rect.top + lamps[1].rect.bottom) / 2),
          body());
    // A click changes only the page's own copy and marks the entry as changed. The game is written
    // on OK, so Cancel simply drops both lists.
    EXPECT_EQ(menu.computerControl, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(menu.changed, (std::vector<bool>{false, true, false}));
    click("Cancel##players", body());
    EXPECT_FALSE(popupOpen(kPlayersPopup));
    EXPECT_FALSE(session->state.empires[1].isHuman());

    press("Players");
    EXPECT_EQ(menu.computerControl, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(menu.changed, (std::vector<bool>(3, false)));
    menu.computerControl[0] = true;
    menu.changed[0] = true;
    click("OK##players", body());
    EXPECT_FALSE(popupOpen(kPlayersPopup));
    // Only entries marked as changed are applied: empire 0 goes to the computer, while empire 2,
    // not marked, stays with its human.
    EXPECT_FALSE(session->state.empires[0].isHuman());
    EXPECT_TRUE(session->state.empires[2].isHuman());
}

// The height is 8 plus 26 for each empire, up to 380. One empire gives 34 and fourteen give 372;
// fifteen would need 398 and are cut to 380, so the list scrolls.
TEST_F(GameMenu, TheEmpiresListIsThirtyFourHighForOneAndScrollsFromFifteen) {
    EXPECT_FLOAT_EQ(playersListHeight(1), 34);
    EXPECT_FLOAT_EQ(playersListHeight(14), 372);
    EXPECT_FLOAT_EQ(playersListHeight(15), 380);
    EXPECT_FLOAT_EQ(playersListHeight(40), 380);
}

// In this mode the button saves the turn itself and opens no window, unlike in a local game. The
// empty folder makes that fail, and the reason has to reach the player in the box.
TEST_F(GameMenu, SaveGameInAPlayByEmailTurnKeepsTheMenuAndTellsHowItWent) {
    session->mode = SessionMode::PlayByEmail;
    session->pbemTurn = PbemTurn{};
    session->draftsFolder.clear();
    press("Save Game");
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(menu.turnMessage, "The turn was not saved: No folder to save the turn in.");
    EXPECT_TRUE(popupOpen(kTurnSavedBox));
    EXPECT_NE(testing::ShipUiFrames::item(menu.turnMessage), nullptr);
}

// Points the classic folders at a temporary one and empties the user's map and empire folders, so
// that a file found later was written by the case itself. The folder member is ready before the
// constructor's body uses its path.
class GameMenuSaving : public GameMenu {
protected:
    GameMenuSaving() {
        classicMapFolder() = core::pathToUtf8(folder.path() / "classic maps");
        defaultClassicEmpiresFolder() = core::pathToUtf8(folder.path() / "classic empires");
        fs::remove_all(mapsFolder());
        fs::remove_all(empiresFolder(userFolder()));
    }
    vastrel::test::TempFolder folder;
};

// Both ways of saving have a name to fall back on, but in different spelling: Map.toml for the
// game's own file and map.map for the classic one. They also share one message and one flag, so
// each result is checked before the next save.
TEST_F(GameMenuSaving, AnEmptyMapNameIsSavedAsMapAndExportedAsMap) {
    menu.mapName.clear();
    menu.saveMap(*session);
    EXPECT_TRUE(menu.mapSaved) << menu.mapMessage;
    fs::path const saved = mapsFolder() / "Map.toml";
    EXPECT_EQ(menu.mapMessage, "Saved to " + core::pathToUtf8(saved));
    EXPECT_TRUE(game::loadMapFile(saved, *session->rules).ok());

    menu.exportMap(*session);
    EXPECT_TRUE(menu.mapSaved) << menu.mapMessage;
    EXPECT_TRUE(fs::exists(folder.path() / "classic maps" / "map.map"));
    EXPECT_EQ(menu.mapMessage.rfind("Saved for Farcourt Saga to ", 0), 0U) << menu.mapMessage;
}

TEST_F(GameMenuSaving, AMapNameInAnotherCaseReplacesThatFileAndSaysSo) {
    fs::create_directories(mapsFolder());
    { std::ofstream(mapsFolder() / "Old Map.toml") << "old"; }
    menu.mapName = "old map";
    session->state.options.players_save_map = true;
    press("Save Map");
    // Opening the page fills in a name made from the empire and the date, so the name under test
    // has to be set again afterwards.
    menu.mapName = "old map";
    frames(2, body());
    EXPECT_NE(testing::ShipUiFrames::item("Old Map.toml exists and will be replaced."), nullptr);
    click("Save##map", body());
    frame(body());
    EXPECT_TRUE(menu.mapSaved) << menu.mapMessage;
    // The existing file's spelling wins over the typed one. Otherwise a file system that tells
    // cases apart would end up with two maps of the same name.
    EXPECT_EQ(menu.mapMessage, "Saved to " + core::pathToUtf8(mapsFolder() / "Old Map.toml"));
    // By the names the folder lists: a file system that ignores letter case
    // says a name in any case exists.
    for (fs::directory_entry const& entry : fs::directory_iterator(mapsFolder()))
        EXPECT_NE(entry.path().filename(), "old map.toml");
    EXPECT_NE(testing::ShipUiFrames::item("result:saved"), nullptr);
}

// Turn 123 gives 2400 plus 12 whole years and a rest of 3, so the date is 2412.3. The message of
// an earlier save is cleared, or it would look like the result of the new one.
TEST_F(GameMenuSaving, TheSaveMapButtonNamesTheMapAfterTheEmpireAndTheDate) {
    session->state.turn = 123;
    menu.mapMessage = "before";
    menu.startMapSave(*session);
    EXPECT_EQ(menu.mapName, session->state.empires[0].name + " 2412.3");
    EXPECT_TRUE(menu.mapMessage.empty());
}

TEST_F(GameMenuSaving, AnEmpireSavedWithoutDesignsThenWithThem) {
    game::Empire& own = session->state.empires[0];
    // The empire gets a password check first, since an empty field in the saved setup would prove
    // nothing if there had been none to leave out.
    own.password_check = net::makeVerifier("mine", kGameId);
    menu.saveEmpire(*session, false);
    fs::path const file = empiresFolder(userFolder()) / empireFileName(own.name);
    EXPECT_EQ(menu.empireMessage, "The " + own.name + " empire is saved as " + core::pathToUtf8(file) +
                                      ". New games can use it in the empire setup.");
    EXPECT_TRUE(menu.empireSetup.password.empty()) << "a file never keeps the password check";
    EXPECT_TRUE(menu.empireSetup.designs.empty());
    EXPECT_FALSE(menu.withDesigns);
    // The values for the classic export are filled in by the save: empire 0 becomes player 1, and
    // the empire's name is proposed.
    EXPECT_EQ(menu.playerNumber, 1);
    EXPECT_EQ(menu.classicEmpireName, own.name);
    auto const loaded = loadEmpireFile(*session->rules, file);
    ASSERT_TRUE(loaded.ok()) << loaded.error();

    menu.saveEmpire(*session, true);
    EXPECT_TRUE(menu.withDesigns);
    std::size_t const kept = menu.empireSetup.designs.size();
    // The count depends on the sample data, so the expected text is built from it. Exactly one
    // reads "1 design.", any other number "designs.".
    EXPECT_NE(menu.empireMessage.find(" with " + std::to_string(kept) + (kept == 1 ? " design." : " designs.")),
              std::string::npos)
        << menu.empireMessage;

    // No character of this name can be used in a file name, so the file falls back to empire.emp.
    // The empire inside keeps its real name, as the import below shows.
    menu.classicEmpireName = "***";
    menu.exportEmpire(*session);
    EXPECT_TRUE(menu.classicEmpireSaved) << menu.classicEmpireMessage;
    fs::path const exported = folder.path() / "classic empires" / "empire.emp";
    EXPECT_TRUE(fs::exists(exported));
    auto const read = classicfile::importEmpireFile(*session->rules, exported, kGameId, nullptr);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value().setup.name, own.name);
}

TEST_F(GameMenuSaving, AnEmpireThatCannotBeWrittenSaysWhy) {
    fs::create_directories(userFolder());
    // The folder has to go first, because a plain file is about to take its place. No folder can
    // be created where a file of that name stands, which makes the save fail.
    fs::remove_all(empiresFolder(userFolder()));
    { std::ofstream(empiresFolder(userFolder())) << "a file where the folder goes"; }
    menu.saveEmpire(*session, false);
    EXPECT_EQ(menu.empireMessage.rfind("The empire was not saved: Cannot create ", 0), 0U) << menu.empireMessage;
    // The blocking file is removed again, or later saves could not create the folder.
    fs::remove(empiresFolder(userFolder()));
}

// The id counts from 0 and the number from 1, held at 20: id 18 gives 19, id 19 gives 20, and id
// 40 would give 41 but also gives 20.
TEST(GameMenuNumbers, ThePlayerNumberIsTheIdPlusOneAtMostTwenty) {
    EXPECT_EQ(menuPlayerNumber(game::EmpireId{0}), 1);
    EXPECT_EQ(menuPlayerNumber(game::EmpireId{18}), 19);
    EXPECT_EQ(menuPlayerNumber(game::EmpireId{19}), 20);
    EXPECT_EQ(menuPlayerNumber(game::EmpireId{40}), 20);
}

}  // namespace
}  // namespace vastrel::client::classic
