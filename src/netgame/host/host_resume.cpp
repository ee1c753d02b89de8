// Hosting a saved game again: the saved game's master password, mods, data
// set and state are checked first; then the host listens with the game in
// place of a lobby, one slot per empire, and the players join their slots
// by name and password.

#include "core/format.h"
#include "game/codec/data_set_identity.h"
#include "game/codec/saved_game.h"
#include "game/codec/validation.h"
#include "net/legacy_password.h"
#include "net/password_key.h"
#include "net/password_work.h"
#include "net/random.h"
#include "net/secrets.h"
#include "net/verifier.h"
#include "netgame/events/peer_text.h"
#include "netgame/host/host_session.h"

#include <exception>

namespace vastrel::net {

namespace {

// Overwrites the characters first, since clear only sets the length and would leave them in
// memory.
void wipeText(std::string& text) noexcept {
    wipe(std::span<char>(text.data(), text.size()));
    text.clear();
}

}  // namespace

// Returns nothing on success and the reason as text otherwise. Up to and including listen, a
// refusal leaves the host stopped with its settings as they were; the slots, game and phase are
// filled in only after that.
std::optional<std::string> HostSession::resumeSavedGame(game::GameState state, game::SavedGameHeader const& header) {
    if (phase_ != HostPhase::Stopped) return std::string("The host is already running.");
    if (secretsUsed_) return std::string(kStartedBefore);
    // A file without an id gets a random one, which is then used for the verifier, the join key
    // and the settings alike.
    std::uint64_t const gameId = header.gameId != 0 ? header.gameId : randomU64();

    std::string master = header.masterVerifier;
    Bytes32 join{};
    try {
        if (!master.empty()) {
            bool fits = false;
            // Two verifiers can be compared directly. If the host holds none, or the file has an
            // old hash, the master password itself must be checked.
            if (!settings_.masterVerifier.empty() && !isLegacyPasswordHash(master)) {
                fits = sameTextConstantTime(settings_.masterVerifier, master);
            } else {
                // An old hash proves nothing a verifier can show: only the
                // master password itself opens such a game, and it is kept
                // in the current form from now on.
                fits = checkMasterPassword(master, settings_.masterPassword,
                                           isLegacyPasswordHash(master) ? gameId : header.gameId);
            }
            if (!fits) {
                return std::string(
                    "This saved game is protected by a master password, and the one given does not match.");
            }
        } else {
            // A save without a master verifier takes on the host's, or one made from the host's
            // master password and the game id.
            master = !settings_.masterVerifier.empty() ? settings_.masterVerifier
                                                       : makeVerifier(settings_.masterPassword, gameId);
        }
        join = joinKey(settings_.joinPassword, handshakeKey_.publicKey, gameId);
    } catch (PasswordWorkError const& error) {
        // The refuse helper is not declared yet, so the key is wiped by hand.
        wipe(join);
        return std::string(error.what());
    }
    // Every refusal from here to the end of listen goes through this, so that no early return
    // leaves the join key on the stack.
    auto const refuse = [&](std::string text) {
        wipe(join);
        return std::optional<std::string>(std::move(text));
    };

    std::vector<std::string> const mods = rules_->modDifferences(state.mods, "the saved game");
    if (!mods.empty()) {
        std::string text = "This saved game needs other mods:";
        for (std::string const& difference : mods) text += "\n  " + difference;
        return refuse(std::move(text));
    }
    // Files up to format 8 are compared with the base identity, those from 9 on with the full one
    // in the settings. A file that names no data set is not compared.
    std::string const ours = header.format <= 8 ? game::baseDataSetIdentity(*rules_) : settings_.dataSetIdentity;
    if (!header.dataSet.empty() && !game::sameDataSet(header.dataSet, ours)) {
        return refuse(
            core::format("This game was saved with data set {}, but the host has {}.", header.dataSet, ours));
    }
    if (state.empires.empty() || state.empires.size() > kMostSlots) {
        return refuse("The saved game has no usable empires.");
    }
    // The upgrades of an older file, once, before the state is judged.
    game::upgradeOldState(*rules_, state, header.format);
    game::DataSetSizes const sizes = rules_->dataSetSizes();
    if (std::string const problem = game::validateGameState(state, &sizes); !problem.empty()) {
        return refuse("The saved game does not fit this data set: " + problem);
    }
    // Done only once the state has passed validation.
    rules_->refreshColonyDetection(state);

    // Listening happens under the saved game's name; the old name is put back if it fails.
    std::string const previousName = settings_.gameName;
    if (!header.gameName.empty()) settings_.gameName = header.gameName;
    if (std::optional<std::string> failed = listen()) {
        settings_.gameName = previousName;
        return refuse(std::move(*failed));
    }
    activeGameId_ = gameId;
    settings_.gameId = gameId;
    activeMasterVerifier_ = std::move(master);
    // From now on a second start is refused at the top: the passwords it would need are wiped
    // below.
    secretsUsed_ = true;
    joinKey_ = join;
    wipe(join);
    // Must be read before the join password is wiped, or it would always be false. poll uses it to
    // choose the text of a refusal.
    hasJoinPassword_ = !settings_.joinPassword.empty();
    wipeText(settings_.joinPassword);
    wipeText(settings_.masterPassword);
    if (settings_.hostPlayer) wipeText(settings_.hostPlayer->password);

    slots_.clear();
    std::int32_t humans = 0;
    // Slots are made in empire order because runLive finds an empire's slot by the empire's
    // number.
    for (std::size_t i = 0; i < state.empires.size(); ++i) {
        game::Empire const& empire = state.empires[i];
        Slot slot;
        slot.id = nextSlotId_++;
        slot.ready = true;
        slot.empire.name = empire.name;
        slot.empire.kind = empire.kind;
        if (!empire.isHuman()) {
            slot.computer = true;
        } else {
            ++humans;
            // The list of names may be shorter than that of the empires, or hold empty entries;
            // the empire's own name is used then. With 2 names and 3 human empires, the third
            // player joins under the empire's name.
            std::string const named = i < header.playerNames.size() ? header.playerNames[i] : std::string();
            slot.playerName = named.empty() ? empire.name : named;
            slot.verifier = empire.password_check;
            if (settings_.hostPlayer && samePlayerName(settings_.hostPlayer->name, slot.playerName)) {
                slot.hostOwn = true;
                // The host's own player counts as connected from the start, with no peer assigned
                // here.
                slot.connected = true;
            }
        }
        slots_.push_back(std::move(slot));
    }
    settings_.playerSlots = humans;

    game_ = std::move(state);
    // One entry per empire at the empire's own index, as storeOrders expects.
    orders_.assign(game_->empires.size(), TurnOrders{});
    for (std::size_t i = 0; i < orders_.size(); ++i) orders_[i].empire = game::EmpireId(static_cast<std::int32_t>(i));
    phase_ = game_->game_over != 0 ? HostPhase::Over : HostPhase::Playing;
    refreshLobby();

    std::optional<std::string> stopped;
    if (phase_ == HostPhase::Playing && isLiveGame() && game_->player_turn.started == 0 && hasHumanPlayer()) {
        // Saved between turns: the computers play up to the next human turn.
        try {
            (void)engine_.advanceLiveGame(*rules_, *game_, liveOptions());
        } catch (std::exception const& error) {
            stopped = core::format("The saved game could not go on: {}", error.what());
        }
        // The computers' turns may have ended the game, so the phase is set again.
        if (game_->game_over != 0) phase_ = HostPhase::Over;
    }
    // Encoded after the computers have played, so that the views show the state the players will
    // meet.
    auto views = encodeViews();
    if (!views.ok()) return core::format("The saved game could not go on: {}", views.error());
    views_ = std::move(views).value();
    if (stopped) return stopped;
    armTurnDeadline();
    addEvent(NetEventKind::GameStarted, core::format("resumed at turn {}", game_->turn), {}, -1, -1, game_->turn);
    if (isLiveGame()) reportPlayerTurn();
    return std::nullopt;
}

}  // namespace vastrel::net
