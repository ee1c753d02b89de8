#include "pbem/write_turn_files.h"

#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/codec/game_state_codec.h"
#include "game/codec/saved_game.h"
#include "game/codec/state_digest.h"
#include "game/rules/rules.h"
#include "game/turn/empire_view.h"
#include "game/turn/live_turn.h"
#include "game/turn/turn_queries.h"
#include "net/host_key.h"
#include "net/legacy_password.h"
#include "net/verifier.h"
#include "pbem/turn_file.h"
#include "pbem/turn_file_name.h"

namespace vastrel::net {

namespace {

using Loaded = core::Result<game::SavedGame, std::string>;
using Written = core::Result<TurnFilesWritten, std::string>;

// The game as its file holds it, in the form this build plays.
Loaded loadCurrent(game::Rules const& rules, std::filesystem::path const& gamePath) {
    Loaded loaded = game::loadSavedGame(gamePath, rules.dataSetSizes());
    if (!loaded.ok()) return loaded;
    game::SavedGame& saved = loaded.value();
    game::upgradeOldState(rules, saved.state, saved.header.format);
    rules.refreshColonyDetection(saved.state);
    return loaded;
}

// A turn-based game whose next player turn has not been started: the
// computer players are still to play before a human can.
bool computerPlayersToPlay(game::GameState const& state) {
    return !state.options.simultaneous && state.game_over == 0 && state.player_turn.started == 0;
}

enum class ViewForm { Clear, Sealed, None };

// How an empire's view may leave the host. Only a pk2 verifier has a key to
// seal to; an empty one means the empire has no password at all. A release
// 0.6 hash is left open only while its players may still move it to a new
// password; anything else would go out readable by whoever sees the file.
ViewForm viewForm(std::string const& verifier, std::string const& name, bool allowPasswordMigration,
                  std::vector<std::string>& warnings) {
    if (verifier.empty()) return ViewForm::Clear;
    if (parseVerifier(verifier)) return ViewForm::Sealed;
    if (isLegacyPasswordHash(verifier)) {
        if (allowPasswordMigration) {
            warnings.push_back(core::format(
                "{}'s view goes out unencrypted: its password is still in the form of Vastrel 0.6 (its next "
                "orders file moves it to a new password)",
                name));
            return ViewForm::Clear;
        }
        warnings.push_back(core::format(
            "{} gets no turn file: its password is still in the form of Vastrel 0.6, and this host does not move "
            "such passwords itself: reset it (Reset Passwords)",
            name));
        return ViewForm::None;
    }
    warnings.push_back(core::format(
        "{} gets no turn file: its stored password is of a kind the host does not take: reset it (Reset Passwords)",
        name));
    return ViewForm::None;
}

}  // namespace

std::optional<std::string> turnFilesOfAnotherKey(game::SavedGameHeader const& header, std::size_t empireCount,
                                                 std::filesystem::path const& folder, SigningKey const& pbemSigning) {
    for (std::size_t i = 0; i < empireCount; ++i) {
        std::filesystem::path const path = folder / turnFileName(header, static_cast<std::uint32_t>(i));
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) continue;
        // A file that does not read, or is of another game of the same name,
        // says nothing of this game's key.
        auto const read = readTurnFile(path);
        if (!read.ok() || read.value().header.gameId != header.gameId) continue;
        Bytes32 const& signer = read.value().hostSigningKey;
        if (signer == pbemSigning.publicKey) continue;
        return core::format(
            "{} is signed with the host key {}, and this host's key is {}: every player's game would refuse turn files "
            "signed with this one. Give the key the game was made with (--host-key=FILE), or remove the game's turn "
            "files to sign it anew with this key (each player must then accept the new key); nothing was written",
            core::pathToUtf8(path), keyFingerprint(signer), keyFingerprint(pbemSigning.publicKey));
    }
    return std::nullopt;
}

std::vector<std::uint32_t> turnFileEmpires(game::GameState const& state) {
    std::vector<std::uint32_t> empires;
    if (state.game_over != 0) return empires;
    if (state.options.simultaneous) {
        for (std::size_t i = 0; i < state.empires.size(); ++i) {
            game::Empire const& empire = state.empires[i];
            if (empire.isAlive() && empire.isHuman()) empires.push_back(static_cast<std::uint32_t>(i));
        }
        return empires;
    }
    if (state.player_turn.started == 0) return empires;
    game::EmpireId const current = game::playerTurnEmpire(state);
    game::Empire const* const empire = state.findEmpire(current);
    if (empire != nullptr && empire->isAlive() && empire->isHuman()) {
        empires.push_back(static_cast<std::uint32_t>(current.value));
    }
    return empires;
}

Written writeTurnFiles(game::Rules const& rules, std::filesystem::path const& gamePath,
                       std::filesystem::path const& folder, BoxKey const& pbemBox, SigningKey const& pbemSigning,
                       bool allowPasswordMigration) {
    Loaded loaded = loadCurrent(rules, gamePath);
    if (!loaded.ok()) return Written::failure(loaded.error());
    if (std::optional<std::string> const otherKey = turnFilesOfAnotherKey(
            loaded.value().header, loaded.value().state.empires.size(), folder, pbemSigning)) {
        return Written::failure(*otherKey);
    }

    if (computerPlayersToPlay(loaded.value().state)) {
        // Whoever plays the computer empires, the advance is saved before a
        // view of it leaves the host: processing must find the very state
        // the players saw, and not replay the computer turns.
        game::SavedGame& saved = loaded.value();
        (void)game::advanceLiveGame(rules, saved.state, game::LiveOptions{}, nullptr);
        auto const written = game::savePrivateGameFile(gamePath, saved.state, saved.header);
        if (!written.ok()) return Written::failure(written.error());
        // The views are made from the game as the next processing will load
        // it, not from the state in memory.
        loaded = loadCurrent(rules, gamePath);
        if (!loaded.ok()) return Written::failure(loaded.error());
    }

    game::GameState const& state = loaded.value().state;
    game::SavedGameHeader header = loaded.value().header;
    header.turn = state.turn;
    header.empireNames.clear();
    for (game::Empire const& empire : state.empires) header.empireNames.push_back(empire.name);
    header.masterVerifier.clear();

    HostKey host;
    host.pbemBox = pbemBox;
    host.pbemSigning = pbemSigning;

    TurnFilesWritten result;
    for (std::uint32_t const id : turnFileEmpires(state)) {
        game::Empire const& empire = state.empires[id];
        if (viewForm(empire.password_check, empire.name, allowPasswordMigration, result.warnings) == ViewForm::None) {
            continue;
        }
        game::GameState const view = game::empireView(rules, state, static_cast<std::int32_t>(id));
        std::filesystem::path const path = folder / turnFileName(header, id);
        auto encoded = game::encodeGameState(view);
        if (!encoded.ok()) {
            return Written::failure(core::format("{}: {}", core::pathToUtf8(path), encoded.error()));
        }

        TurnFile file;
        file.header = header;
        file.empire = id;
        file.turnBased = !state.options.simultaneous;
        file.verifier = empire.password_check;
        placeTurnView(file, TurnView{game::stateDigest(view), std::move(encoded).value()}, host);
        signTurnFile(file, host.pbemSigning);

        auto const stored = core::writeFileAtomically(path, encodeTurnFile(file));
        if (!stored.ok()) return Written::failure(stored.error());
        result.files.push_back(WrittenTurnFile{id, path});
    }
    return Written::success(std::move(result));
}

}  // namespace vastrel::net
