// The routing of a peer's messages by its state, and the lobby's messages
// the pump handles itself: the empire set-up, readiness, chat, ping and
// goodbye.

#include "core/format.h"
#include "netgame/events/peer_text.h"
#include "netgame/host/empire_setup_check.h"
#include "netgame/host/host_session.h"
#include "netgame/protocol/client_messages.h"
#include "netgame/protocol/host_messages.h"
#include "netgame/protocol/sending.h"

namespace vastrel::net {

namespace {

constexpr std::size_t kChatBytes = 500;
constexpr std::size_t kGoodbyeBytes = 200;

bool is(Message const& message, MessageType type) { return message.type == messageNumber(type); }

}  // namespace

void HostSession::protocolError(Peer& peer, std::string_view detail) {
    closePeer(peer, core::format("protocol error: {}", detail), true);
}

// Lets a peer through in stages: first a greeting, then sealed messages only, then a login, and
// only then the rest. Each stage returns by itself, so a handler in the switch can count on a
// joined peer and a sealed message.
void HostSession::dispatch(Peer& peer, Message const& message) {
    if (!peer.handshakeDone) {
        if (is(message, MessageType::Greeting)) {
            handleGreeting(peer, message);
        } else {
            closePeer(peer, "protocol error (expected a greeting)", false);
        }
        return;
    }
    // Stands before the login test, so a login sent in the clear is refused without being handled.
    if (!message.sealed) {
        closePeer(peer, "protocol error (a message in the clear on an encrypted connection)", false);
        return;
    }
    if (!peer.joined) {
        if (is(message, MessageType::Login)) {
            handleJoin(peer, message);
        } else {
            closePeer(peer, "protocol error (expected a login)", false);
        }
        return;
    }
    // Greeting and Login have no case here, so a second one from a joined peer falls to the
    // default and closes the connection, as an unknown number does.
    switch (static_cast<MessageType>(message.type)) {
        case MessageType::SetEmpire:
            return handleSetEmpire(peer, message);
        case MessageType::Ready:
            return handleReady(peer, message);
        case MessageType::Orders:
            return handleOrders(peer, message);
        case MessageType::Chat:
            return handleChat(peer, message);
        case MessageType::HostAction:
            return handleHostAction(peer, message);
        case MessageType::LiveCommands:
            return handleLiveCommands(peer, message);
        case MessageType::EndTurn:
            return handleEndTurn(peer, message);
        case MessageType::Ping: {
            Ping ping;
            std::string error;
            if (!decodeMessage(message.payload, ping, error)) return protocolError(peer, error);
            return sendToken(peer.connection, MessageType::Pong, ping.token);
        }
        // Accepted without an answer; replying to it would set off an endless exchange.
        case MessageType::Pong:
            return;
        case MessageType::Goodbye:
            return handleGoodbye(peer, message);
        default:
            return protocolError(peer, core::format("unknown message type {}", message.type));
    }
}

void HostSession::handleSetEmpire(Peer& peer, Message const& message) {
    SetEmpire received;
    std::string error;
    if (!decodeMessage(message.payload, received, error)) return protocolError(peer, error);
    Slot* const slot = slotOfPeer(peer);
    if (slot == nullptr || phase_ != HostPhase::Lobby) {
        // Only a notice, not a protocol error: a set-up can be on its way at the moment the game
        // starts.
        return sendText(peer.connection, MessageType::Notice, "The game has already started.");
    }
    // Cleans received.empire in place, so it must run before the move below; what the slot keeps
    // is the cleaned form.
    std::string const problem = checkEmpireSetup(*rules_, settings_.setup.options, received.empire);
    if (!problem.empty()) return sendText(peer.connection, MessageType::Notice, problem);
    slot->empire = std::move(received.empire);
    lobbyChanged();
}

void HostSession::handleReady(Peer& peer, Message const& message) {
    Ready ready;
    std::string error;
    if (!decodeMessage(message.payload, ready, error)) return protocolError(peer, error);
    Slot* const slot = slotOfPeer(peer);
    // Repeating the current readiness changes nothing and does not send the lobby to everyone
    // again.
    if (slot == nullptr || phase_ != HostPhase::Lobby || slot->ready == ready.ready) return;
    slot->ready = ready.ready;
    lobbyChanged();
    if (ready.ready && !settings_.autoStart && everyPlayerReady()) {
        // A host that starts the game by hand: the players know who they
        // wait for.
        noticeToAll(kWaitingForTheHost);
    }
}

// Looks at remote players only. A free slot counts as not ready, so two ready players beside one
// free slot give false, and so does a lobby without any remote player.
bool HostSession::everyPlayerReady() const {
    bool anyPlayer = false;
    for (Slot const& slot : slots_) {
        if (slot.computer || slot.hostOwn) continue;
        if (slot.playerName.empty() || !slot.connected || !slot.ready) return false;
        anyPlayer = true;
    }
    return anyPlayer;
}

void HostSession::handleChat(Peer& peer, Message const& message) {
    Chat chat;
    std::string error;
    if (!decodeMessage(message.payload, chat, error)) return protocolError(peer, error);
    // Cleaned and cut before it is relayed, since the same text goes to every joined player and
    // into the event.
    std::string const text = cleanText(chat.text, kChatBytes);
    if (text.empty()) return;
    ChatLine const line{peer.playerName, text};
    // The sender is not left out, so its own line comes back to it like everyone else's.
    for (std::unique_ptr<Peer> const& other : peers_) {
        if (other->joined && !other->closing) sendRecord(other->connection, line);
    }
    addEvent(NetEventKind::Chat, text, peer.playerName, peer.slotId);
}

void HostSession::handleGoodbye(Peer& peer, Message const& message) {
    Goodbye goodbye;
    std::string error;
    // A goodbye that cannot be decoded is treated as one without a reason, because the peer is
    // leaving either way.
    if (!decodeMessage(message.payload, goodbye, error)) goodbye.reason.clear();
    std::string const reason =
        goodbye.reason.empty() ? std::string("left the game") : "left: " + cleanText(goodbye.reason, kGoodbyeBytes);
    closePeer(peer, reason, false);
}

}  // namespace vastrel::net
