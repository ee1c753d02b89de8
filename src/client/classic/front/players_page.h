#pragma once
// The Players page of the Game Setup screen: the empires of the new game
// and what acts on them (a new empire through the Empire Setup dialog, one
// from an empire file of either kind, editing behind a password, removing,
// Save To File with its export for the classic game, reordering), the
// computer player of computer empires, the random empires and the computer
// players' difficulty and bonus. The screen owns the state, draws the page
// when it is current and the page's browser and popups after its bottom
// buttons, and carries out what the page asks of it (the dialog and the
// notice); the work on the list is done by the functions below.
//
// A password typed here is held in the state only while its popup is open:
// it is checked against the empire's verifier and wiped whenever the popup
// closes. It is never drawn, logged or recorded for input scripts.

#include "client/classic/front/menu_widgets.h"
#include "client/classic/kit/saved_game_list.h"
#include "client/classic/new_game/classic_empire_export.h"
#include "client/classic/new_game/new_game_form.h"
#include "client/classic/new_game/save_chosen_empire.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

struct MenuContext;
class MenuWindow;
struct Painter;

// At most this many empires are listed through the page.
inline constexpr std::size_t kMostListedEmpires = 20;

// The popups of the page, by their Dear ImGui names.
inline constexpr char const* kInvalidEmpire = "Invalid Empire";
inline constexpr char const* kInvalidPassword = "Invalid Password";
inline constexpr char const* kEnterPassword = "Enter Empire Password";
inline constexpr char const* kSaveDesigns = "Save Designs";
inline constexpr char const* kSaveEmpire = "Save Empire";
inline constexpr std::string_view kWrongPassword = "The password is not correct.";

struct PlayersPageState {
    PlayersPageState();
    PlayersPageState(PlayersPageState const&) = delete;
    PlayersPageState& operator=(PlayersPageState const&) = delete;
    ~PlayersPageState();

    // Wipes the typed password and Dear ImGui's copies of its field.
    void forgetPassword() noexcept;
    [[nodiscard]] bool browserOpen() const noexcept { return browser != nullptr; }

    std::int32_t selectedRow = 0;
    std::string pendingPopup;  // opened at the next opportunity; empty: none
    std::string popupText;     // of "Invalid Empire" and "Invalid Password"
    std::int32_t passwordRow = -1;
    std::string typedPassword;     // never shown, logged or recorded
    unsigned passwordFieldId = 0;  // Dear ImGui's id of its field, once drawn
    EmpireSaveState save;
    bool exportSucceeded = false;
    std::unique_ptr<SavedGameList> browser;  // the Load Empire browser; open while set
    MenuPopup computerPlayers;
};

// What the page asks of the screen in a frame.
struct PlayersPageRequest {
    std::optional<std::int32_t> openEmpireSetup;  // a listed row; -1 a new empire
    std::optional<std::string> notice;
    bool noticeIsError = false;

    friend bool operator==(PlayersPageRequest const&, PlayersPageRequest const&) = default;
};

// The process-wide folder Add Existing opens in, kept for the rest of the
// run (empty until its first use); the classic export's folder is
// defaultClassicEmpiresFolder (new_game/classic_empire_export.h).
[[nodiscard]] std::filesystem::path& loadEmpireFolder();

// -1 for an empty list, else the row held to the list.
[[nodiscard]] std::int32_t correctedRow(std::int32_t row, std::size_t rows) noexcept;
[[nodiscard]] bool isListedRow(std::int32_t row, std::size_t rows) noexcept;

// Edit on a row: none for a row not listed; a protected row asks for its
// password (the request comes once it matches); otherwise the row.
[[nodiscard]] PlayersPageRequest editRow(PlayersPageState& state, NewGameForm const& form, std::int32_t row);
// Remove, Move Up (-1) and Move Down (+1) on the selected row; the
// selection moves with a moved empire.
[[nodiscard]] PlayersPageRequest removeSelectedRow(PlayersPageState& state, game::Rules const& rules,
                                                   NewGameForm& form);
void moveSelectedRow(PlayersPageState& state, NewGameForm& form, std::int32_t step);

// "{} updated." or "{} added." for the Empire Setup dialog's empire, which
// replaces the row or joins the list's end.
[[nodiscard]] std::string takeDialogEmpire(game::Rules const& rules, NewGameForm& form, std::optional<std::size_t> row,
                                           game::EmpireSetup empire);

// The Load Empire browser, started anew over the folder.
void openFileBrowser(std::unique_ptr<SavedGameList>& browser, std::string title, std::string fileNameLabel,
                     std::string extension, std::filesystem::path& folder, std::filesystem::path defaultPath);
// Add Existing: the browser over the engine's empire files and the classic
// game's "Empires" folder.
void startAddExisting(PlayersPageState& state, game::Rules const& rules);
// A file chosen in the browser: read (a classic one for the form's game),
// checked against the form's options and added, or the reason why not.
[[nodiscard]] PlayersPageRequest addEmpireFromFile(PlayersPageState& state, game::Rules const& rules,
                                                   NewGameForm& form, std::filesystem::path const& path);

// The typed password against the row's check, then wiped: the dialog on
// the row when it matches, else "Invalid Password" waits.
[[nodiscard]] PlayersPageRequest confirmPassword(PlayersPageState& state, NewGameForm const& form);
void cancelPassword(PlayersPageState& state) noexcept;

// Save To File answered: the chosen row saved, with its designs only on
// "Yes", and "Save Empire" waits; nothing when the row is no longer listed.
[[nodiscard]] PlayersPageRequest answerSaveDesigns(PlayersPageState& state, game::Rules const& rules,
                                                   NewGameForm const& form, bool yes);
// The classic player number of a saved row: its place from 1, held to 1 to 20.
[[nodiscard]] std::uint8_t classicPlayerNumber(std::int32_t saveRow) noexcept;
// "Save for FC Saga": the saved copy written as a classic empire file into
// the classic empires folder; the popup's result says how it went.
void exportSavedEmpire(PlayersPageState& state, game::Rules const& rules);

// The page, each frame while it is current.
[[nodiscard]] PlayersPageRequest drawPlayersPage(MenuWindow const& window, game::Rules const& rules,
                                                 NewGameForm& form, PlayersPageState& state,
                                                 bool computerPlayersOffered);
// The browser, the waiting popup, the popups and the Computer Players
// panel, each frame after the screen's bottom buttons.
[[nodiscard]] PlayersPageRequest drawPlayersPopups(MenuContext const& menu, game::Rules const& rules,
                                                   NewGameForm& form, PlayersPageState& state);

}  // namespace vastrel::client::classic
