// What the Players page of the Game Setup screen does to the list of
// empires and to the files it reads and writes; players_page.cpp draws it.
#include "classicfile/empire_file.h"
#include "client/classic/front/players_page.h"
#include "client/classic/new_game/classic_empire_export.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/new_game/empire_edit.h"
#include "client/classic/new_game/empire_files.h"
#include "client/classic/session/classic_scenario.h"
#include "client/classic/settings/classic_settings.h"
#include "client/settings/user_paths.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "game/rules/rules.h"
#include "net/password_work.h"
#include "net/secrets.h"
#include "net/verifier.h"

#include <span>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// Room for a typed password, so that typing seldom moves it (which would
// leave a copy behind).
constexpr std::size_t kPasswordRoom = 256;

// Changes the new game's empire list and carries empires to and from files, working on NewGameForm
// for the list and PlayersPageState for what the page remembers between frames. The functions draw
// nothing: an outcome goes back as a PlayersPageRequest or a notice text, or is left in the state
// for a popup to show later. A protected row takes two steps, editRow parking it in passwordRow
// and confirmPassword releasing it. Saving is split too: answerSaveDesigns fills state.save, and
// exportSavedEmpire works from that saved copy. Rows are signed because -1 means none, so their
// range is checked before rowIndex converts them.
std::size_t rowIndex(std::int32_t row) noexcept { return static_cast<std::size_t>(row); }

fs::path userEmpiresFolder() { return empiresFolder(userFolder()); }

}  // namespace

PlayersPageState::PlayersPageState() { typedPassword.reserve(kPasswordRoom); }

// A page that goes away while a password is still typed in is wiped here too.
PlayersPageState::~PlayersPageState() { forgetPassword(); }

void PlayersPageState::forgetPassword() noexcept {
    // The field edits the whole room, so what a shortened text left behind
    // it is wiped too.
    typedPassword.resize(typedPassword.capacity());
    // The wipe has to come between the resize and the clear: it covers size() characters, and
    // after clear() that would be none. Growing to the capacity does not reallocate, so no unwiped
    // copy is left behind.
    net::wipe(std::span<char>(typedPassword));
    typedPassword.clear();
    forgetTextField(passwordFieldId);
}

fs::path& loadEmpireFolder() {
    // The static lives until the program ends, so the reference stays valid for a browser built
    // over it.
    static fs::path folder;
    return folder;
}

// With 3 rows, -1 gives 0, 2 stays 2 and 5 gives 2. The empty list is settled first, since rows -
// 1 would wrap round for 0.
std::int32_t correctedRow(std::int32_t row, std::size_t rows) noexcept {
    if (rows == 0) return -1;
    if (row < 0) return 0;
    if (rowIndex(row) >= rows) return static_cast<std::int32_t>(rows - 1);
    return row;
}

bool isListedRow(std::int32_t row, std::size_t rows) noexcept { return row >= 0 && rowIndex(row) < rows; }

PlayersPageRequest editRow(PlayersPageState& state, NewGameForm const& form, std::int32_t row) {
    if (!isListedRow(row, form.empires.size())) return {};
    // A protected empire is not handed out yet: what was typed before is wiped, the row is kept in
    // passwordRow, and the empty request leaves the dialog shut until confirmPassword names the
    // row.
    if (!form.empires[rowIndex(row)].password.empty()) {
        state.forgetPassword();
        state.passwordRow = row;
        state.pendingPopup = kEnterPassword;
        return {};
    }
    return PlayersPageRequest{row, std::nullopt, false};
}

PlayersPageRequest removeSelectedRow(PlayersPageState& state, game::Rules const& rules, NewGameForm& form) {
    if (!isListedRow(state.selectedRow, form.empires.size())) return {};
    auto const at = form.empires.begin() + state.selectedRow;
    // The name is taken before the erase, which destroys the empire and invalidates `at`.
    std::string const name = empireDisplayName(rules, *at);
    // selectedRow is left as it is, so the empire that follows becomes the selected one. When the
    // last row goes, drawPlayersPage pulls the selection back: with 3 rows and row 2 removed, it
    // becomes 1.
    form.empires.erase(at);
    return PlayersPageRequest{std::nullopt, core::format("{} removed.", name), false};
}

void moveSelectedRow(PlayersPageState& state, NewGameForm& form, std::int32_t step) {
    std::int32_t const to = state.selectedRow + step;
    // Both ends must be listed, so a step off the list changes nothing: row 0 with step -1 gives
    // -1 and stops here.
    if (!isListedRow(state.selectedRow, form.empires.size()) || !isListedRow(to, form.empires.size())) return;
    std::swap(form.empires[rowIndex(state.selectedRow)], form.empires[rowIndex(to)]);
    state.selectedRow = to;
}

std::string takeDialogEmpire(game::Rules const& rules, NewGameForm& form, std::optional<std::size_t> row,
                             game::EmpireSetup empire) {
    // Read before the moves below, after which `empire` can no longer be relied on for its name.
    std::string const name = empireDisplayName(rules, empire);
    // If the edited row has left the list in the meantime, the empire is not lost: it joins the
    // end and the notice says added.
    if (row && *row < form.empires.size()) {
        form.empires[*row] = std::move(empire);
        return core::format("{} updated.", name);
    }
    form.empires.push_back(std::move(empire));
    return core::format("{} added.", name);
}

void openFileBrowser(std::unique_ptr<SavedGameList>& browser, std::string title, std::string fileNameLabel,
                     std::string extension, fs::path& folder, fs::path defaultPath) {
    // Without this, make_unique would build the new browser while the old one still exists.
    browser.reset();
    browser = std::make_unique<SavedGameList>(std::move(title), std::move(fileNameLabel), std::move(extension), folder,
                                              std::move(defaultPath));
}

void startAddExisting(PlayersPageState& state, game::Rules const& rules) {
    fs::path const ownFolder = userEmpiresFolder();
    // Set on the first use only; later uses open wherever loadEmpireFolder() then points, while
    // ownFolder is still given as the default path.
    if (loadEmpireFolder().empty()) loadEmpireFolder() = ownFolder;
    openFileBrowser(state.browser, "Load Empire", "Empire Filename", ".toml", loadEmpireFolder(), ownFolder);
    state.browser->addExtension(".emp");
    state.browser->addFolder(classicFolder(rules, "Empires"), ".emp");
}

PlayersPageRequest addEmpireFromFile(PlayersPageState& state, game::Rules const& rules, NewGameForm& form,
                                     fs::path const& path) {
    std::vector<std::uint16_t> levels;
    EmpireFileLoad loaded = openEmpireFile(rules, path, form.gameId, &levels);
    if (!loaded) {
        // A file that cannot be loaded leaves the browser open with the reason, so the player can
        // choose another.
        if (state.browser != nullptr) state.browser->reportFailure(path, loaded.error());
        return {};
    }
    // From here the browser is gone, whether or not the empire passes the check. `path` must
    // therefore not refer into the browser, as its file name is still read below.
    state.browser.reset();
    LoadedEmpire& empire = loaded.value();
    if (std::optional<std::string> problem =
            classicfile::checkEmpireForGame(rules, form.options, empire.setup, levels)) {
        state.popupText = std::move(*problem);
        state.pendingPopup = kInvalidEmpire;
        return {};
    }
    // Built before the setup is moved into the list, since it names the empire.
    std::string notice =
        core::format("{} added from {}.", empireDisplayName(rules, empire.setup), core::pathToUtf8(path.filename()));
    for (std::string const& note : empire.warnings) {
        notice += ' ';
        notice += note;
    }
    form.empires.push_back(std::move(empire.setup));
    // Warnings do not keep the empire out: they are appended to the notice and mark it as an
    // error. They are a separate member, so they can still be read after the setup was moved away.
    return PlayersPageRequest{std::nullopt, std::move(notice), !empire.warnings.empty()};
}

PlayersPageRequest confirmPassword(PlayersPageState& state, NewGameForm const& form) {
    std::int32_t const row = state.passwordRow;
    // passwordRow was stored in an earlier frame, so it is tested again before it indexes the
    // list.
    if (!isListedRow(row, form.empires.size())) {
        state.forgetPassword();
        return {};
    }
    bool matched = false;
    try {
        // If this throws, `matched` stays false, so a check that could not be made is answered
        // like a wrong password.
        matched = net::passwordMatches(form.empires[rowIndex(row)].password, state.typedPassword, form.gameId);
    } catch (net::PasswordWorkError const& error) {
        // Why the check could not be made; the wrong-password answer is all
        // the player needs.
        core::logWarn("The password of an empire could not be checked: {}", error.what());
    }
    state.forgetPassword();
    if (matched) return PlayersPageRequest{row, std::nullopt, false};
    state.popupText = std::string(kWrongPassword);
    state.pendingPopup = kInvalidPassword;
    return {};
}

void cancelPassword(PlayersPageState& state) noexcept { state.forgetPassword(); }

PlayersPageRequest answerSaveDesigns(PlayersPageState& state, game::Rules const& rules, NewGameForm const& form,
                                     bool yes) {
    // On false nothing more is touched: no popup waits and the empty request shows no notice.
    if (!saveChosenEmpire(state.save, rules, form.empires, yes ? "Yes" : "No",
                          classicSettings().setup_saves_designs, userFolder())) {
        return {};
    }
    // Filled only while empty, so a folder already set for the export is kept.
    if (defaultClassicEmpiresFolder().empty()) defaultClassicEmpiresFolder() = core::pathToUtf8(userEmpiresFolder());
    // Otherwise the success of an earlier export would show beside the newly saved empire.
    state.exportSucceeded = false;
    state.pendingPopup = kSaveEmpire;
    return PlayersPageRequest{std::nullopt, state.save.message, state.save.failed};
}

// Row 0 gives 1, row 18 gives 19, and row 19 or beyond gives 20. The bounds are settled first, so
// the cast cannot overflow.
std::uint8_t classicPlayerNumber(std::int32_t saveRow) noexcept {
    if (saveRow < 0) return 1;
    if (saveRow >= 19) return 20;
    return static_cast<std::uint8_t>(saveRow + 1);
}

void exportSavedEmpire(PlayersPageState& state, game::Rules const& rules) {
    if (!state.save.saved) return;
    game::EmpireSetup const& saved = *state.save.saved;
    // The copy is written, not the row, so the list may change between saving and exporting. The
    // last argument is true only when that copy has designs.
    ClassicEmpireExport const written =
        exportClassicEmpire(rules, saved, defaultClassicEmpiresFolder(), state.save.exportFileName,
                            classicPlayerNumber(state.save.saveRow), !saved.designs.empty());
    state.exportSucceeded = written.saved;
    state.save.exportResult = written.message;
}

}  // namespace vastrel::client::classic
