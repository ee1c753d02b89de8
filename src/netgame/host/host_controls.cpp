// The host's controls of its lobby, its players and their empires, and the
// host actions an administrator asks for over the network. Each operation
// changes nothing when it fails; on success everyone is told (the lobby, the
// turn status) and an event says what happened.

#include "core/format.h"
#include "net/password_work.h"
#include "net/random.h"
#include "net/secrets.h"
#include "net/verifier.h"
#include "netgame/events/peer_text.h"
#include "netgame/host/empire_setup_check.h"
#include "netgame/host/host_session.h"
#include "netgame/protocol/sending.h"

#include <algorithm>

namespace vastrel::net {

namespace {

constexpr std::size_t kChatBytes = 500;
constexpr std::size_t kKickReasonBytes = 200;
constexpr std::int32_t kHighestResetEmpire = 30;

// Overwrites the whole buffer, also what a shorter text left in it.
void wipeWhole(std::string& text) noexcept {
    // Growing only to the capacity keeps the same buffer, so the wipe reaches the bytes beyond the
    // current length too; resizing further could move the text and leave the old buffer behind.
    text.resize(text.capacity());
    wipe(std::span<char>(text.data(), text.size()));
    text.clear();
}

// Drops the value of a success, so addEmpire, which returns the new slot's id, fits the form the
// other host actions report in: nothing for success, else the reason.
std::optional<std::string> failure(core::Result<std::int32_t, std::string> const& outcome) {
    if (outcome.ok()) return std::nullopt;
    return outcome.error();
}

}  // namespace

// Wipes the plain password when a reset goes away, which covers the ones already made when
// resetPasswords gives up halfway and the ones handleHostAction has finished sending.
PasswordReset::~PasswordReset() { wipeWhole(password); }

// Runs every check before it touches slots_, so a refusal leaves the lobby as it was. The id it
// returns is the one removeSlot, kick and setSlotEmpire look a slot up by, not its position.
core::Result<std::int32_t, std::string> HostSession::addEmpire(game::EmpireSetup setup) {
    using Added = core::Result<std::int32_t, std::string>;
    if (phase_ != HostPhase::Lobby) return Added::failure("Empires can only be added before the game starts.");
    if (slots_.size() >= kMostSlots) return Added::failure(core::format("A game has at most {} empires.", kMostSlots));
    if (!setup.preset.empty() && rules_->findRacePreset(setup.preset) == nullptr) {
        return Added::failure(core::format("Unknown race '{}'.", setup.preset));
    }
    // This also rewrites the style to its installed form, so it has to come before the set-up is
    // moved into the slot.
    if (std::string problem = checkMinisterStyle(*rules_, setup.ministerStyle); !problem.empty()) {
        return Added::failure(std::move(problem));
    }
    Slot slot;
    // Ids come from a counter, not from the position, so a slot keeps its id when one before it is
    // erased.
    slot.id = nextSlotId_++;
    slot.computer = true;
    slot.ready = true;
    // A neutral empire stays neutral; whatever other kind the caller gave becomes a computer
    // empire.
    if (setup.kind != game::kEmpireNeutral) setup.kind = game::kEmpireComputer;
    setup.password.clear();
    slot.empire = std::move(setup);
    // Read before the slot is moved into the list, as the return value needs it afterwards.
    std::int32_t const id = slot.id;
    slots_.push_back(std::move(slot));
    lobbyChanged();
    return Added::success(id);
}

// Works only in the lobby because erasing shifts the later slots down, and in a running game a
// slot's index is its empire's number.
std::optional<std::string> HostSession::removeSlot(std::int32_t id) {
    if (phase_ != HostPhase::Lobby) return std::string("Slots can only be removed before the game starts.");
    Slot* const slot = findSlot(id);
    if (slot == nullptr) return std::string("No such slot.");
    if (slot->hostOwn) return std::string("The host's own slot cannot be removed.");
    if (Peer* const peer = peerOfSlot(*slot)) {
        slot->peerId = 0;
        closePeer(*peer, "The host removed your slot.", true);
        // The name is read after closePeer, so this relies on closePeer leaving the Peer object in
        // place.
        addEvent(NetEventKind::PlayerLeft, "slot removed", peer->playerName, slot->id);
    }
    // The slot pointer and later slots' positions are no longer good after this line; look slots
    // up again by id.
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(slotIndex(*slot)));
    lobbyChanged();
    return std::nullopt;
}

// Removes a player but never the slot. In the lobby the slot becomes a free one for somebody else;
// once the game has started it stays with its empire, which the computer then plays.
std::optional<std::string> HostSession::kick(std::int32_t id, std::string_view reason) {
    Slot* const slot = findSlot(id);
    if (slot == nullptr || slot->computer || slot->playerName.empty()) return std::string("No player in that slot.");
    if (slot->hostOwn) return std::string("The host cannot kick itself.");
    // A copy, because the lobby branch clears the slot's name before the event below reports it.
    std::string const name = slot->playerName;
    kickedNames_.push_back(name);
    if (Peer* const peer = peerOfSlot(*slot)) {
        slot->peerId = 0;
        closePeer(*peer,
                  reason.empty() ? std::string("The host removed you from the game.")
                                 : core::format("The host removed you from the game: {}", reason),
                  true);
    }
    slot->connected = false;
    if (phase_ == HostPhase::Lobby) {
        slot->playerName.clear();
        slot->verifier.clear();
        slot->ready = false;
        slot->empire = game::EmpireSetup{};
    } else {
        // The slot keeps its name and verifier here; only the play passes to the computer, which
        // liveOptions and allOrdersIn read from this flag.
        slot->computerPlays = true;
    }
    addEvent(NetEventKind::PlayerLeft, reason.empty() ? std::string("kicked") : core::format("kicked: {}", reason),
             name, slot->id);
    lobbyChanged();
    if (!game_) return std::nullopt;
    sendTurnStatus();
    // The kicked player's open turn: the computer plays the rest of it now.
    std::int32_t const whose = currentEmpire();
    if (phase_ == HostPhase::Playing && whose >= 0 && slotIndex(*slot) == static_cast<std::size_t>(whose)) {
        // The kick has already taken effect, so a failed skip becomes an error event and not a
        // failure of the kick.
        if (std::optional<std::string> failed = skipPlayerTurn()) addEvent(NetEventKind::Error, std::move(*failed));
    }
    return std::nullopt;
}

std::optional<std::string> HostSession::setSlotEmpire(std::int32_t id, game::EmpireSetup setup) {
    if (phase_ != HostPhase::Lobby) return std::string("The game has already started.");
    Slot* const slot = findSlot(id);
    if (slot == nullptr) return std::string("No such slot.");
    if (!slot->hostOwn && !slot->computer) return std::string("Players choose their own empire.");
    if (!setup.preset.empty() && rules_->findRacePreset(setup.preset) == nullptr) {
        return core::format("Unknown race '{}'.", setup.preset);
    }
    // The slot decides the kind, not the set-up passed in.
    setup.kind = slot->computer ? game::kEmpireComputer : game::kEmpireHuman;
    setup.password.clear();
    slot->empire = std::move(setup);
    lobbyChanged();
    return std::nullopt;
}

std::optional<std::string> HostSession::setGameOptions(game::GameOptions options) {
    if (phase_ != HostPhase::Lobby) return std::string("The game has already started.");
    settings_.setup.options = std::move(options);
    lobbyChanged();
    return std::nullopt;
}

std::optional<std::string> HostSession::setHostReady(bool ready) {
    auto const own = std::find_if(slots_.begin(), slots_.end(), [](Slot const& slot) { return slot.hostOwn; });
    if (own == slots_.end()) return std::string("The host is not playing in this game.");
    // Setting the value it already has succeeds without sending the lobby again.
    if (own->ready != ready) {
        own->ready = ready;
        lobbyChanged();
    }
    return std::nullopt;
}

// Hands an empire to the computer or back. It uses the empire's number as index into slots_, which
// holds because createGame drops the free slots and keeps the rest in order.
std::optional<std::string> HostSession::setAiControl(game::EmpireId empire, bool computer) {
    if (!game_ || phase_ != HostPhase::Playing) return std::string("No game is running.");
    if (empire.value < 0 || static_cast<std::size_t>(empire.value) >= slots_.size()) {
        return std::string("No such empire.");
    }
    if (!game_->setComputerControl(empire, computer)) return std::string("That empire cannot change hands.");
    Slot& slot = slots_[static_cast<std::size_t>(empire.value)];
    // Only a person's slot carries this mark; a slot that is a computer's own is already told
    // apart by its computer flag.
    if (!slot.computer) slot.computerPlays = computer;
    lobbyChanged();
    sendTurnStatus();
    // When control is taken from the computer, a computer slot has no player to return to, so the
    // host is named.
    std::string const by = computer ? "the computer" : slot.computer ? "the host" : "its player";
    addEvent(NetEventKind::Info,
             core::format("{} is now played by {}.", game_->empires[static_cast<std::size_t>(empire.value)].name, by));
    if (!isLiveGame()) return std::nullopt;
    std::int32_t const whose = currentEmpire();
    // The open turn belongs to the empire just handed over, so nobody is left to end it; skipping
    // it lets the game go on.
    if (computer && whose == empire.value) return skipPlayerTurn();
    if (!computer && whose < 0 && hasHumanPlayer()) {
        // Nobody's turn is open and a person plays again: on to that turn.
        return runLiveStep([] { return game::TurnResult{}; });
    }
    return std::nullopt;
}

// Works in two passes: it makes the passwords and verifiers first and queues them afterwards, so a
// bad number or failed password work queues none. runTurn writes the queued verifiers into the
// game once the turn is processed.
core::Result<std::vector<PasswordReset>, std::string> HostSession::resetPasswords(
    std::vector<std::int32_t> const& empires) {
    using Resets = core::Result<std::vector<PasswordReset>, std::string>;
    // Each call replaces the resets waiting for the turn, also when it fails.
    pendingResets_.clear();
    if (!game_ || phase_ != HostPhase::Playing) return Resets::failure("No game is running.");
    if (!game_->options.simultaneous) return Resets::failure("Reset Passwords is for simultaneous games.");
    std::vector<PasswordReset> made;
    for (std::int32_t const empire : empires) {
        if (empire < 0 || static_cast<std::size_t>(empire) >= game_->empires.size()) {
            return Resets::failure("No such empire.");
        }
        try {
            std::string password = randomPassword();
            // The verifier is made for this game's id. Only the verifier is queued; the plain
            // password goes back to the caller alone.
            std::string verifier = makeVerifier(password, activeGameId_);
            made.emplace_back(static_cast<std::uint32_t>(empire), std::move(password), std::move(verifier));
        } catch (PasswordWorkError const& error) {
            return Resets::failure(error.what());
        }
    }
    for (PasswordReset const& reset : made) {
        pendingResets_.push_back(PendingReset{static_cast<std::int32_t>(reset.empire), reset.verifier});
        // Empires count from 0 but are shown from 1, so empire 0 reads "Player 1".
        addEvent(NetEventKind::Info,
                 core::format("Player {} ({}) has a new password; it takes effect when the next turn is processed.",
                              reset.empire + 1, game_->empires[reset.empire].name));
    }
    return Resets::success(std::move(made));
}

void HostSession::sendChat(std::string_view text) {
    std::string const cleaned = cleanText(text, kChatBytes);
    // Text that cleans down to nothing is dropped without an error, as is chat after the host has
    // stopped.
    if (cleaned.empty() || phase_ == HostPhase::Stopped) return;
    std::string const sender = settings_.hostPlayer ? settings_.hostPlayer->name : std::string("Host");
    ChatLine const line{sender, cleaned};
    for (std::unique_ptr<Peer> const& peer : peers_) {
        if (peer->joined && !peer->closing) sendRecord(peer->connection, line);
    }
    addEvent(NetEventKind::Chat, cleaned, sender, hostSlotId());
}

// Each case fills in what was asked and why it failed, if it did; the two lines after the switch
// then report both to the event log and to the asker. A case that returned early would skip that
// report.
void HostSession::handleHostAction(Peer& peer, Message const& message) {
    HostAction action;
    std::string error;
    if (!decodeMessage(message.payload, action, error)) return protocolError(peer, error);
    // A peer without admin rights gets a notice and stays connected, while a message that cannot
    // be decoded closes it.
    if (!peer.admin) {
        return sendText(peer.connection, MessageType::Notice,
                        "Only the host, or a player who gave the master password, can do that.");
    }
    std::string what;
    std::optional<std::string> failed;
    switch (static_cast<HostActionKind>(action.kind)) {
        case HostActionKind::StartGame:
            what = "start the game";
            // A second value other than 0 forces the start, which passes over players who are not
            // ready but not over disconnected ones.
            failed = createGame(action.second != 0);
            break;
        case HostActionKind::AddComputerEmpire:
            what = "add a computer empire";
            // What a peer sends for an empire is cleaned and cut before it
            // reaches every player's lobby; its kind stays the asker's.
            cleanEmpireSetup(action.empire);
            if (std::string problem = checkSetupBounds(action.empire); !problem.empty()) {
                failed = std::move(problem);
            } else {
                failed = failure(addEmpire(std::move(action.empire)));
            }
            break;
        case HostActionKind::RemoveSlot:
            what = "remove a slot";
            failed = removeSlot(action.first);
            break;
        case HostActionKind::KickPlayer:
            what = "kick a player";
            // Cleaned and cut to 200 bytes first, as the reason goes to the kicked player and into
            // an event.
            failed = kick(action.first, cleanText(action.text, kKickReasonBytes));
            break;
        case HostActionKind::ProcessTurn:
            what = "process the turn";
            failed = runTurn();
            break;
        case HostActionKind::ComputerControl:
            what = "change computer control";
            failed = setAiControl(game::EmpireId(action.first), action.second != 0);
            break;
        case HostActionKind::SetTurnTimeout:
            what = "set the turn timeout";
            setTurnTimeLimit(action.second);
            break;
        case HostActionKind::ResetPasswords: {
            what = "reset passwords";
            std::vector<std::int32_t> empires;
            // The second value is a bit mask with one bit per empire: 5 is binary 101 and picks
            // empires 0 and 2. The cast to unsigned keeps the shift free of the sign, and bit 31
            // is not read.
            for (std::int32_t bit = 0; bit <= kHighestResetEmpire; ++bit) {
                if ((static_cast<std::uint32_t>(action.second) >> bit) & 1U) empires.push_back(bit);
            }
            auto resets = resetPasswords(empires);
            if (!resets.ok()) {
                failed = resets.error();
                // Leaves the switch, so the failure is reported like any other.
                break;
            }
            // The new passwords go to the asker alone: no event, no log.
            for (PasswordReset const& reset : resets.value()) {
                std::string text = core::format("Password Reset: player {} ({}): {}", reset.empire + 1,
                                                game_->empires[reset.empire].name, reset.password);
                sendSecretText(peer.connection, MessageType::Notice, text);
                // The formatted line holds the password too, so it is wiped as soon as it has been
                // passed on for sending.
                wipeWhole(text);
            }
            break;
        }
        default:
            failed = std::string("Unknown admin action.");
            break;
    }
    // Only the outcome is logged; for a password reset that is "done", without the passwords.
    addEvent(NetEventKind::Info,
             core::format("{} (admin) asked to {}: {}", peer.playerName, what, failed ? *failed : std::string("done")));
    sendText(peer.connection, MessageType::Notice, failed ? *failed : core::format("Done: {}.", what));
}

}  // namespace vastrel::net
