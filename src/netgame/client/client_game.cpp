// The client's side of a game: the copy of the game the host lets this
// player's empire see, kept current from the host's messages, and the
// player's requests, kept until the host has answered so that a connection
// that drops and comes back loses nothing.

#include "core/format.h"
#include "game/codec/game_state_codec.h"
#include "game/codec/order_list.h"
#include "game/codec/state_digest.h"
#include "net/secrets.h"
#include "netgame/client/client_session.h"
#include "netgame/events/peer_text.h"
#include "netgame/protocol/client_messages.h"
#include "netgame/protocol/sending.h"

#include <algorithm>

namespace vastrel::net {

namespace {

// Decodes what the host sends into the held game copy, the turn status and the waiting requests,
// and raises events that the next poll hands out; in the other direction it encodes orders, live
// commands and host actions. A payload that cannot be decoded goes to protocolError, which ends
// the connection. Simultaneous games send one set of orders per turn through sendOrders, while
// turn-based ones send numbered requests through queueRequest. What waits for an answer outlives a
// lost connection, and the first state after the next welcome sends it again.
constexpr std::size_t kChatBytes = 500;
constexpr std::size_t kNameBytes = 32;
constexpr std::size_t kNoticeBytes = 1000;
constexpr std::size_t kRefusalBytes = 500;
// Marks a notice that carries a new password. It is compared with the text as received, before any
// cleaning.
constexpr std::string_view kPasswordResetPrefix = "Password Reset: ";
// The empires travel as bits of a signed 32-bit number, so bit 30 is the last one that leaves the
// sign alone: empires 0 to 30 together give 2147483647.
constexpr std::int32_t kHighestResetEmpire = 30;

// Wiping has to come before clear(), which merely sets the length to zero and would leave the
// characters in the buffer.
void wipeText(std::string& text) noexcept {
    wipe(std::span<char>(text.data(), text.size()));
    text.clear();
}

template <class Record>
bool read(Message const& message, Record& record, std::string& error) {
    return decodeMessage(message.payload, record, error);
}

}  // namespace

// The event has no text of its own; the received table stays in lobby_.
void ClientSession::handleLobby(Message const& message) {
    std::string error;
    if (!read(message, lobby_, error)) return protocolError(error);
    raise(NetEventKind::Lobby, {});
}

// Replaces the held copy as a whole, then derives the event from how the new copy differs from the
// old one. A state that fails to decode ends the connection and leaves the held copy, its serial
// and the pending orders untouched.
void ClientSession::handleState(Message const& message) {
    State received;
    std::string error;
    if (!read(message, received, error)) return protocolError(error);
    // Checked against this data set before it is held: the engine's rule
    // queries index the data set's tables with what the state carries.
    auto decoded = game::decodeGameState(received.state, settings_.dataSet);
    if (!decoded.ok()) return protocolError("unreadable game state: " + decoded.error());
    game::GameState& fresh = decoded.value();
    // Both comparisons must be made before game_ is overwritten, or the new state would be
    // compared with itself. The first state after a join counts as a start too, because
    // handleWelcome has set the session to Joined.
    bool const started = !game_ || state_ != ClientState::Playing || received.newGame;
    bool const newTurn = game_ && game_->turn != fresh.turn;

    // fresh is moved from here on; the code below reads game_.
    game_ = std::move(fresh);
    appendReplay(replay_, std::move(received.replay));
    // Serial and empire belong to the copy just stored. describeCopy reports this serial along
    // with the digests of game_, so they have to change together.
    stateSerial_ = received.serial;
    empire_ = received.empire;
    state_ = ClientState::Playing;

    NetEventKind kind = NetEventKind::StateUpdated;
    if (started) {
        kind = NetEventKind::GameStarted;
    } else if (newTurn) {
        kind = NetEventKind::NewTurn;
    } else if (!turnStatus_.turnBased && game_->options.simultaneous && !received.hostGameAgain) {
        // In a simultaneous game a state for the same turn number still counts as a new turn,
        // unless the host marks it as its game sent again. In a turn-based game the same turn
        // number gives a plain update.
        kind = NetEventKind::NewTurn;
    }
    // An acceptance holds for the turn it was given in. A plain update keeps it; a start or a new
    // turn needs new orders.
    if (kind != NetEventKind::StateUpdated) ordersAccepted_ = false;
    // Orders kept for turn 12 are dropped once the game stands at 13, but survive a state that is
    // still at 12 so that they can be sent again. The orders and their encoded form are cleared
    // together.
    if (pendingOrders_ && pendingOrders_->turn != static_cast<std::uint32_t>(game_->turn)) {
        pendingOrders_.reset();
        pendingOrdersContainer_.clear();
    }
    raise(kind, received.hostGameAgain ? "the host's game again" : "", {}, -1, empire_, game_->turn);

    if (resendAfterJoin_) {
        // What the last connection may have lost goes out again; the host
        // answers a request it has seen from its cache.
        resendAfterJoin_ = false;
        // This runs after the new copy is in place, since sendPendingOrders describes the copy
        // held at that moment, and after orders for a past turn were dropped.
        if (pendingOrders_ && !turnStatus_.turnBased && game_->options.simultaneous) sendPendingOrders();
        // Requests go out in the order they were made, with the payload and number they were first
        // encoded with, which lets the host recognise a repeat.
        for (PendingRequest const& pending : pendingRequests_) connection_->send(pending.type, pending.payload);
    }
}

// Keeps the latest status and raises TurnStatus for each one that decodes. Processing is raised
// when processing begins, not for further statuses during it, and PlayerTurn when the turn has
// moved on.
void ClientSession::handleTurnStatus(Message const& message) {
    TurnStatus status;
    std::string error;
    if (!read(message, status, error)) return protocolError(error);
    bool turnChanged = false;
    if (status.processing) {
        // Read before the assignment below replaces the old status.
        bool const already = turnStatus_.processing;
        turnStatus_ = std::move(status);
        if (!already) raise(NetEventKind::Processing, {}, {}, -1, -1, static_cast<std::int32_t>(turnStatus_.turn));
    } else {
        // The turn has moved when the game becomes turn-based, another empire is to play, or the
        // number rises. With a single empire left, whoseTurn stays the same and turn 7 becoming 8
        // is what shows the change. The old values may come from a status sent during processing.
        turnChanged = status.turnBased && (!turnStatus_.turnBased || status.whoseTurn != turnStatus_.whoseTurn ||
                                           status.turn != turnStatus_.turn);
        turnStatus_ = std::move(status);
    }
    auto const turn = static_cast<std::int32_t>(turnStatus_.turn);
    raise(NetEventKind::TurnStatus, {}, {}, -1, -1, turn);
    if (!turnChanged) return;
    auto const current = std::find_if(turnStatus_.empires.begin(), turnStatus_.empires.end(),
                                      [](TurnStatusEntry const& entry) { return entry.itsTurn; });
    std::string text;
    std::string player;
    // Without an entry marked as playing, the event still goes out, with an empty text and player
    // name.
    if (current != turnStatus_.empires.end()) {
        if (static_cast<std::int32_t>(current->empire) == empire_) text = "your turn";
        player = cleanText(current->player, kNameBytes);
    }
    raise(NetEventKind::PlayerTurn, std::move(text), std::move(player), -1, turnStatus_.whoseTurn, turn);
}

// An answer for a turn already past still raises its event but does not mark the present turn as
// accepted. The pending orders stay even when accepted; handleState drops them when the turn
// changes, so a reconnect in the same turn sends them again.
void ClientSession::handleOrdersAnswer(Message const& message) {
    OrdersAnswer answer;
    std::string error;
    if (!read(message, answer, error)) return protocolError(error);
    if (answer.accepted && game_ && answer.turn == static_cast<std::uint32_t>(game_->turn)) ordersAccepted_ = true;
    // Every text from the host is cleaned before it reaches an event or the
    // log.
    raise(answer.accepted ? NetEventKind::OrdersAccepted : NetEventKind::OrdersRejected,
          cleanText(answer.text, kNoticeBytes), {}, -1, empire_, static_cast<std::int32_t>(answer.turn));
}

void ClientSession::handleChatLine(Message const& message) {
    ChatLine line;
    std::string error;
    if (!read(message, line, error)) return protocolError(error);
    raise(NetEventKind::Chat, cleanText(line.text, kChatBytes), cleanText(line.player, kNameBytes));
}

void ClientSession::handleNotice(Message const& message) {
    Notice notice;
    std::string error;
    if (!read(message, notice, error)) return protocolError(error);
    if (notice.text.starts_with(kPasswordResetPrefix)) {
        // A new password for the administrator to hand on: shown by the
        // owner in its own box, never logged.
        passwordResets_.push_back(cleanText(notice.text, kNoticeBytes));
        // This clears the decoded copy; poll wipes the payload it came from after the handler
        // returns. No event is raised for such a notice.
        wipeText(notice.text);
        return;
    }
    raise(NetEventKind::Info, cleanText(notice.text, kNoticeBytes));
}

// Ends the wait for one request, whether it was carried out or refused, and passes its number on
// in the event so that the caller can match it with what sendCommands or endTurn returned.
void ClientSession::handleCommandsDone(Message const& message) {
    CommandsAnswer answer;
    std::string error;
    if (!read(message, answer, error)) return protocolError(error);
    // An answer to a number no longer waiting removes nothing, so a second answer to a repeated
    // request does no harm here.
    std::erase_if(pendingRequests_, [&](PendingRequest const& pending) { return pending.request == answer.request; });
    std::string text = cleanText(answer.text, kNoticeBytes);
    for (std::string const& refusal : answer.refusals) {
        // Refusals are joined behind the answer's text: an empty text with the refusals "a" and
        // "b" becomes "a; b".
        if (!text.empty()) text += "; ";
        text += cleanText(refusal, kRefusalBytes);
    }
    // A failed request without any explanation would otherwise look like a success, since the
    // event has no field for the outcome.
    if (!answer.done && text.empty()) text = "refused";
    raise(NetEventKind::CommandsDone, std::move(text), {}, -1, empire_, static_cast<std::int32_t>(answer.turn),
          static_cast<std::int32_t>(answer.request));
}

// Passes the report on as an event; the held copy and the waiting requests stay as they are.
void ClientSession::handleDesyncReport(Message const& message) {
    DesyncReport report;
    std::string error;
    if (!read(message, report, error)) return protocolError(error);
    raise(NetEventKind::Desync, cleanText(report.text, kNoticeBytes), {}, -1, empire_,
          static_cast<std::int32_t>(report.turn));
}

// Identifies the copy that orders or commands were made on. Without a game the digest is 0 and the
// section list is empty.
void ClientSession::describeCopy(std::uint32_t& serial, std::uint64_t& digest,
                                 std::vector<std::uint64_t>& sections) const {
    serial = stateSerial_;
    digest = game_ ? game::stateDigest(*game_) : 0;
    sections = game_ ? game::sectionDigests(*game_) : std::vector<std::uint64_t>{};
}

// Returns nothing when the orders were sent or kept for later, else the reason for the refusal. An
// empire of none and a turn of 0 are filled in from the held game. The checks and the encoding
// come before anything is stored, so refused orders leave earlier pending ones in place; accepted
// ones replace them.
std::optional<std::string> ClientSession::sendOrders(game::EmpireOrders orders) {
    if (!game_) return std::string("Not in a game.");
    if (orders.empire.isNone()) orders.empire = game::EmpireId(empire_);
    if (orders.turn == 0) orders.turn = static_cast<std::uint32_t>(game_->turn);
    if (orders.empire.value != empire_) return std::string("Those orders are for another empire.");
    if (orders.turn != static_cast<std::uint32_t>(game_->turn)) {
        return core::format("The game is at turn {}, not {}.", game_->turn, orders.turn);
    }
    auto encoded = game::encodeOrders(orders);
    if (!encoded.ok()) return core::format("The orders could not be sent: {}", encoded.error());
    pendingOrders_ = std::move(orders);
    pendingOrdersContainer_ = std::move(encoded).value();
    ordersAccepted_ = false;
    if (playing()) {
        sendPendingOrders();
    } else {
        // handleState sends them after the next join, provided the host's game is still at the
        // same turn.
        raise(NetEventKind::Info, "Not connected to the host: the orders go out when the connection is back.");
    }
    return std::nullopt;
}

// The encoded orders are reused, but the copy is described anew at each send, because a reconnect
// may have brought a state with another serial.
void ClientSession::sendPendingOrders() {
    if (!pendingOrders_ || !connection_) return;
    Orders message;
    message.turn = pendingOrders_->turn;
    message.orders = pendingOrdersContainer_;
    describeCopy(message.stateSerial, message.stateDigest, message.sectionDigests);
    sendRecord(*connection_, message);
}

// Judges by the held copy alone, so it works without a connection as well. A game counts as
// simultaneous only when its option says so and the host's status does not call it turn-based.
bool ClientSession::heldGameIsMyTurn() const noexcept {
    if (!game_ || (!turnStatus_.turnBased && game_->options.simultaneous)) return false;
    return game_->game_over == 0 && game_->player_turn.started != 0 && game_->player_turn.empire.value == empire_;
}

// State and status arrive as separate messages, so both must name this empire. If the status
// already names empire 3 while the copy still has empire 2, neither client may move yet.
bool ClientSession::isMyTurn() const noexcept {
    return state_ == ClientState::Playing && heldGameIsMyTurn() && turnStatus_.whoseTurn == empire_ &&
           !turnStatus_.processing;
}

// Covers the time without play, such as a lost connection, when the last known state is all there
// is to go by.
bool ClientSession::heldStateSaysMyTurn() const noexcept {
    return state_ != ClientState::Playing && heldGameIsMyTurn();
}

// The span points into the held copy, so it must not be kept past the next state message, which
// replaces that copy.
std::span<game::MovedVehicle const> ClientSession::playerTurnEntries() const noexcept {
    if (!game_ || game_->player_turn.empire.value != empire_) return {};
    return game_->player_turn.moved_vehicles;
}

// Returns the reason no live command may be made now, or nothing. While playing, the host's status
// must agree with the copy; otherwise the copy decides alone, which lets the player go on and have
// the requests queued.
std::optional<std::string> ClientSession::liveTurnRefusal() const {
    if (!game_) return std::string("Not in a game.");
    if (!turnStatus_.turnBased && game_->options.simultaneous) {
        return std::string("This game is simultaneous: submit orders for the turn.");
    }
    bool mine = heldGameIsMyTurn();
    if (state_ == ClientState::Playing) mine = mine && turnStatus_.whoseTurn == empire_ && !turnStatus_.processing;
    if (!mine) return std::string("It is not your turn.");
    return std::nullopt;
}

// The payload must already carry nextRequest_ as its number, so a caller encodes it and calls this
// with no other request in between. Outside play the request is just kept, and handleState sends
// it later.
std::uint32_t ClientSession::queueRequest(MessageType type, Payload payload) {
    std::uint32_t const request = nextRequest_++;
    PendingRequest pending{messageNumber(type), request, std::move(payload)};
    if (playing()) connection_->send(pending.type, pending.payload);
    pendingRequests_.push_back(std::move(pending));
    return request;
}

// On success returns the number that the CommandsDone event will carry.
core::Result<std::uint32_t, std::string> ClientSession::sendCommands(std::vector<game::cmd::Command> commands) {
    using Numbered = core::Result<std::uint32_t, std::string>;
    if (std::optional<std::string> refusal = liveTurnRefusal()) return Numbered::failure(std::move(*refusal));
    auto const turn = static_cast<std::uint32_t>(game_->turn);
    // Encoded before anything is numbered or kept, so a request too large
    // for the format costs nothing.
    auto encoded = game::encodeOrders(game::EmpireOrders{game::EmpireId(empire_), turn, std::move(commands)});
    if (!encoded.ok()) return Numbered::failure(core::format("The orders could not be sent: {}", encoded.error()));
    LiveCommands message;
    message.turn = turn;
    // The number is read here and taken in queueRequest; both must be the same one, or the answer
    // would not find its request.
    message.request = nextRequest_;
    message.commands = std::move(encoded).value();
    describeCopy(message.stateSerial, message.stateDigest, message.sectionDigests);
    Payload payload;
    encodeMessage(message, payload);
    return Numbered::success(queueRequest(MessageType::LiveCommands, std::move(payload)));
}

core::Result<std::uint32_t, std::string> ClientSession::sendCommand(game::cmd::Command command) {
    std::vector<game::cmd::Command> commands;
    commands.push_back(std::move(command));
    return sendCommands(std::move(commands));
}

// Shares the queue and the numbering with the commands, so after a reconnect the end of the turn
// goes out behind the commands given before it.
core::Result<std::uint32_t, std::string> ClientSession::endTurn() {
    using Numbered = core::Result<std::uint32_t, std::string>;
    if (std::optional<std::string> refusal = liveTurnRefusal()) return Numbered::failure(std::move(*refusal));
    Payload payload;
    encodeMessage(EndTurn{static_cast<std::uint32_t>(game_->turn), nextRequest_}, payload);
    return Numbered::success(queueRequest(MessageType::EndTurn, std::move(payload)));
}

// Does nothing outside the lobby, and nothing is kept for later.
void ClientSession::sendEmpireSetup(game::EmpireSetup const& setup) {
    if (state_ == ClientState::Joined && connection_) sendRecord(*connection_, SetEmpire{setup});
}

void ClientSession::setReady(bool ready) {
    if (state_ == ClientState::Joined && connection_) sendRecord(*connection_, Ready{ready});
}

// The two flags name the stages in which an action makes sense. At another stage it is dropped
// without an event, and unlike a player's request it is not sent again after a reconnect.
void ClientSession::sendHostAction(HostAction const& action, bool inLobby, bool inGame) {
    if (!connection_) return;
    bool const allowed = (inLobby && state_ == ClientState::Joined) || (inGame && state_ == ClientState::Playing);
    if (allowed) sendRecord(*connection_, action);
}

void ClientSession::startGame(bool force) {
    sendHostAction(HostAction{static_cast<std::uint8_t>(HostActionKind::StartGame), -1, force ? 1 : 0, {}, {}}, true,
                   false);
}

void ClientSession::addComputerEmpire(game::EmpireSetup const& setup) {
    sendHostAction(HostAction{static_cast<std::uint8_t>(HostActionKind::AddComputerEmpire), -1, 0, setup, {}}, true,
                   false);
}

void ClientSession::removeSlot(std::int32_t slot) {
    sendHostAction(HostAction{static_cast<std::uint8_t>(HostActionKind::RemoveSlot), slot, 0, {}, {}}, true, false);
}

void ClientSession::kickPlayer(std::int32_t slot, std::string_view reason) {
    sendHostAction(
        HostAction{static_cast<std::uint8_t>(HostActionKind::KickPlayer), slot, 0, {}, std::string(reason)}, true,
        true);
}

void ClientSession::processTurn() {
    sendHostAction(HostAction{static_cast<std::uint8_t>(HostActionKind::ProcessTurn), -1, 0, {}, {}}, false, true);
}

// The empire's number travels in the place where other actions put the slot.
void ClientSession::setAiControl(std::int32_t empire, bool computer) {
    sendHostAction(
        HostAction{static_cast<std::uint8_t>(HostActionKind::ComputerControl), empire, computer ? 1 : 0, {}, {}},
        false, true);
}

void ClientSession::setTurnTimeout(std::int32_t seconds) {
    sendHostAction(HostAction{static_cast<std::uint8_t>(HostActionKind::SetTurnTimeout), -1, seconds, {}, {}}, true,
                   true);
}

// Packs the empires into one number: 0 and 3 give 1 + 8 = 9. Duplicates set the same bit again,
// and numbers outside 0 to 30 are skipped, which also keeps the shift within the type.
void ClientSession::resetPasswords(std::span<std::int32_t const> empires) {
    std::uint32_t bits = 0;
    for (std::int32_t const empire : empires) {
        if (empire >= 0 && empire <= kHighestResetEmpire) bits |= std::uint32_t{1} << empire;
    }
    sendHostAction(HostAction{static_cast<std::uint8_t>(HostActionKind::ResetPasswords), -1,
                              static_cast<std::int32_t>(bits), {}, {}},
                   true, true);
}

// Hands the texts over and leaves the list empty, so wiping them becomes the caller's task.
std::vector<std::string> ClientSession::takePasswordResets() { return std::exchange(passwordResets_, {}); }

// Covers the texts nobody took; the destructor calls it.
void ClientSession::wipePasswordResets() noexcept {
    for (std::string& text : passwordResets_) wipeText(text);
    passwordResets_.clear();
}

}  // namespace vastrel::net
