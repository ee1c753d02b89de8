// The session's files: the history files of every turn played here, the
// saved games the player asks for, and the autosaves every few turns with
// the history files beside them.

#include "client/classic/session/classic_session.h"

#include "client/classic/session/autosave_name.h"
#include "client/classic/session/history_files.h"
#include "client/classic/session/host_transport.h"
#include "client/classic/settings/classic_settings.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "game/codec/data_set_identity.h"
#include "game/codec/saved_game.h"

#include <algorithm>
#include <array>

namespace vastrel::client::classic {
namespace {

// The intervals the game options window offers; 0 turns autosaving off.
constexpr std::array<std::int32_t, 6> kAutosaveIntervals{0, 1, 2, 3, 5, 10};

}  // namespace

void ClassicSession::writeHistory(game::TurnResult const& result) {
    if (files == SessionFiles::None) return;
    if (historyHook) {
        historyHook(result);
    }
    writeHistoryFiles(historyFolder(), result.turnReports);
}

std::optional<std::filesystem::path> ClassicSession::autosave(game::GameState const& saved) {
    if (files == SessionFiles::None) return std::nullopt;
    if (autosaveHook) {
        autosaveHook(saved);
    }
    if (!isLocalGame() || saved.turn < 0) {
        return std::nullopt;
    }
    std::optional<std::string> const name =
        autosaveName(saved.options.autosave_turns, static_cast<std::uint32_t>(saved.turn));
    if (!name) {
        return std::nullopt;
    }
    std::filesystem::path const path = savedGamesFolder() / core::pathFromUtf8(*name + ".gam");
    auto written = saveGame(path, *name, saved, true);
    if (!written.ok()) {
        statusText = core::format("Autosave failed: {}", written.error());
        core::logWarn("Autosave failed: {}", written.error());
        return std::nullopt;
    }
    copyHistoryNextTo(path, historyFolder());
    statusText = core::format("Saved as {}", *name);
    return path;
}

core::Result<std::monostate, std::string> ClassicSession::saveGame(std::filesystem::path const& path,
                                                                   std::string_view name) {
    // The player who hosts holds the whole game: saved with its players'
    // names, verifiers, name and id, it can be hosted again and its players
    // sign in as before. The empire's own view would lose all of that.
    if (auto* const host = dynamic_cast<HostTransport const*>(transport.get()); host != nullptr) {
        if (std::optional<std::string> failed = host->hostSession().save(path)) {
            return core::Result<std::monostate, std::string>::failure(std::move(*failed));
        }
        rememberLastSaved(core::pathToUtf8(path));
        return core::Result<std::monostate, std::string>::success(std::monostate{});
    }
    return saveGame(path, name, state, false);
}

core::Result<std::monostate, std::string> ClassicSession::saveGame(std::filesystem::path const& path,
                                                                   std::string_view name,
                                                                   game::GameState const& saved, bool autosaved) {
    // The turn, the empires' names and the mods come from the state itself.
    game::SavedGameHeader made;
    made.gameName = std::string(name);
    // The identity, not the folder's bare name: only it tells the game's own
    // data set when the save is opened again.
    made.dataSet = game::dataSetIdentity(*rules);
    made.gameId = gameId;
    made.masterVerifier = masterVerifier;
    made.autosaved = autosaved;
    auto written = game::saveGameFile(path, saved, made);
    if (!written.ok()) {
        return written;
    }
    rememberLastSaved(core::pathToUtf8(path));
    return written;
}

bool ClassicSession::setAutosaveInterval(std::int32_t turns) {
    if (!isLocalGame() || std::find(kAutosaveIntervals.begin(), kAutosaveIntervals.end(), turns) ==
                              kAutosaveIntervals.end()) {
        return false;
    }
    state.options.autosave_turns = turns;
    ++changeCounter;
    return true;
}

}  // namespace vastrel::client::classic
