#pragma once
// The Game Menu: the column of eleven buttons from which the running game is
// left for a new one, saved, loaded, deleted, handed between human and
// computer control, or ended; and the questions and popups it draws itself:
// "New Game" and "Quit Game", the game master's password, the players page,
// the box of a saved play-by-e-mail turn, Save Map and Save Empire.
//
// Only the drawing touches Dear ImGui; what a button or popup does is done
// by the operations below on the menu's own state and the session, so that
// it can be tried without a window. The typed game-master password lives
// only while its popup is open: wiped whenever it closes and as the menu
// goes, never drawn, logged or recorded.

#include "client/classic/kit/screen.h"
#include "game/galaxy/game_setup.h"
#include "game/model/ids.h"

#include <imgui.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {

class ClassicSession;
class UiContext;

// The menu's popups, by their Dear ImGui ids, in the order they are drawn.
inline constexpr char const* kNewGameBox = "New Game";
inline constexpr char const* kQuitGameBox = "Quit Game";
inline constexpr char const* kMasterPasswordPopup = "Enter Game Master Password";
inline constexpr char const* kInvalidMasterPassword = "Invalid Password";
inline constexpr char const* kPlayersPopup = "Empires Under Computer Control";
inline constexpr char const* kSaveMapPopup = "Save Map";
inline constexpr char const* kTurnSavedBox = "Turn Saved";
inline constexpr char const* kSaveDesignsBox = "Save Designs";
inline constexpr char const* kSaveEmpirePopup = "Save Empire";

inline constexpr char const* kWrongMasterPassword = "The Game Master password is not correct.";

// The height of the players page's list of `empires` empires, in classic
// pixels: a row of 26 each and 8 over, at most 380 (it scrolls then).
[[nodiscard]] float playersListHeight(std::size_t empires) noexcept;
// The classic player number of an empire: its id + 1, at most 20.
[[nodiscard]] std::uint8_t menuPlayerNumber(game::EmpireId empire) noexcept;

class GameMenuScreen final : public Screen {
public:
    GameMenuScreen();
    ~GameMenuScreen() override;

    bool draw(UiContext& ui) override;

    // The players page's switches made again from the game: on for every
    // empire that is not human, none flipped.
    void openPlayersPage(ClassicSession const& session);
    // "OK" on the players page: the flipped switches, in the game's order.
    [[nodiscard]] std::vector<std::pair<game::EmpireId, bool>> playerChanges(ClassicSession const& session) const;
    // "OK" or Enter in the password popup: the typed password checked and
    // wiped. True when it matched; else passwordMessage says why.
    [[nodiscard]] bool checkMasterPassword(ClassicSession& session);
    // The typed password wiped, and Dear ImGui's copies of its field.
    void forgetMasterPassword() noexcept;
    // "Save Game" in a play-by-e-mail turn: turnMessage says how it went.
    void saveTurn(ClassicSession& session);
    // The "Save Map" button: the name filled in from the player's empire and
    // the game date, the last outcome forgotten.
    void startMapSave(ClassicSession const& session);
    // "Save" and "Save for FC Saga" of the Save Map popup.
    void saveMap(ClassicSession const& session);
    void exportMap(ClassicSession const& session);
    // "Save Designs" answered: the player's empire written as an empire file
    // (with its designs on yes) and the classic export's fields reset.
    void saveEmpire(ClassicSession const& session, bool keepDesigns);
    // "Save for FC Saga" of the Save Empire popup.
    void exportEmpire(ClassicSession const& session);

    std::string mapName;  // at most 60 characters
    std::string mapMessage;
    bool mapSaved = false;
    std::string turnMessage;
    std::string empireMessage;
    game::EmpireSetup empireSetup;  // as last saved
    bool withDesigns = false;
    std::uint8_t playerNumber = 1;
    std::string classicEmpireName;  // at most 80 characters
    std::string classicEmpireMessage;
    bool classicEmpireSaved = false;
    std::vector<bool> computerControl;  // one switch an empire, in the game's order
    std::vector<bool> changed;
    std::string masterPassword;  // at most 64 characters; never shown, logged or recorded
    std::string passwordMessage = kWrongMasterPassword;

private:
    enum class Press : std::uint8_t { None, Close };

    Press drawButtons(UiContext& ui);
    void drawPopups(UiContext& ui);
    void drawPasswordPopup(UiContext& ui);
    void drawInvalidPassword(UiContext& ui);
    void drawPlayersPage(UiContext& ui);
    void drawTurnSaved(UiContext& ui);
    void drawSaveMapPopup(UiContext& ui);
    void drawSaveDesigns(UiContext& ui);
    void drawSaveEmpirePopup(UiContext& ui);

    // A popup one of the menu's popups asks for, opened after that one
    // ends, so that it opens in the menu's own id stack; a box opens
    // through openBox.
    void openAfter(char const* id, bool box) noexcept;
    void openWaiting();

    ImGuiID passwordFieldId_ = 0;  // Dear ImGui's id of the password field, once drawn
    char const* waiting_ = nullptr;
    bool waitingIsBox_ = false;
};

}  // namespace vastrel::client::classic
