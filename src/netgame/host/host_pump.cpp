// The host's network pump: one wait on every socket, then accepting,
// discovery, reading and dispatching, time-outs, UPnP news, sending and the
// removal of finished peers.

#include "core/format.h"
#include "net/random.h"
#include "netgame/host/host_session.h"

#include "net/secrets.h"
#include "netgame/host/poll_wait.h"
#include "netgame/protocol/sending.h"

#include <algorithm>
#include <chrono>

namespace vastrel::net {

namespace {

// Counted from closingSince. It limits how long a closing peer may take to hang up by itself
// before removeFinishedPeers drops it.
constexpr auto kClosingGrace = std::chrono::seconds(3);

// "127.0.0.1" of "127.0.0.1:5000" and "::1" of "[::1]:5000".
std::string_view hostOf(std::string_view address) {
    // The last colon is the one before the port, since an IPv6 address has colons of its own. The
    // address must therefore carry a port, or have no colon at all. The result points into the
    // argument and must not outlive it.
    std::size_t const colon = address.rfind(':');
    if (colon == std::string_view::npos) return address;
    std::string_view host = address.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return host;
}

}  // namespace

// The wait is cut short by the turn deadline, and a negative wait counts as 0. With 1000 asked and
// 250.9 ms left it returns 250; with a deadline long past it returns 0, so the poll does not
// block.
int pollWaitMilliseconds(std::int32_t wait, std::optional<SteadyTime> deadline, SteadyTime now) {
    std::int64_t milliseconds = std::max<std::int32_t>(wait, 0);
    if (deadline) {
        std::int64_t const left = std::chrono::duration_cast<std::chrono::nanoseconds>(*deadline - now).count();
        // Truncated toward zero: a deadline up to a millisecond past is 0 too.
        milliseconds = std::min(milliseconds, std::max<std::int64_t>(left / 1'000'000, 0));
    }
    return static_cast<int>(milliseconds);
}

// Does one round of network work and hands over the events gathered since the last call. A stopped
// host skips the network but still gives out its remaining events.
std::vector<NetEvent> HostSession::poll(std::int32_t waitMilliseconds) {
    if (phase_ != HostPhase::Stopped) {
        std::vector<PollEntry> entries;
        entries.push_back(PollEntry{listener_.handle(), true, false});
        // Entry 0 is the listener and entry i + 1 belongs to peer i. acceptConnections appends
        // peers after this count is taken, so the loop below stops at listed; newcomers have no
        // entry until the next poll.
        std::size_t const listed = peers_.size();
        for (std::unique_ptr<Peer> const& peer : peers_) {
            // Asks for writability only while something is unsent. An idle socket is nearly always
            // writable and would end every wait at once.
            entries.push_back(PollEntry{peer->connection.socket().handle(), true, peer->connection.hasUnsent()});
        }
        if (discoverySocket_.isOpen()) entries.push_back(PollEntry{discoverySocket_.socket().handle(), true, false});
        pollSockets(entries, pollWaitMilliseconds(waitMilliseconds, turnDeadline_, clockNow(clock_)));

        answerDiscoveryQueries(discoverySocket_, discoveryInfo());
        if (entries[0].canRead) acceptConnections();
        reportRefusedBurst(false);
        for (std::size_t i = 0; i < listed; ++i) {
            Peer& peer = *peers_[i];
            PollEntry const& entry = entries[i + 1];
            if (entry.canRead) peer.connection.receive();
            // Messages of a closing peer are still taken out, but no longer acted on. Peers are
            // erased only in removeFinishedPeers, so the reference stays good while a handler
            // closes its peer.
            while (std::optional<Message> message = peer.connection.nextMessage()) {
                if (!peer.closing) dispatch(peer, *message);
                // A login carries proofs and, when a password moves, its old form.
                if (message->type == messageNumber(MessageType::Login)) wipe(message->payload);
            }
            if (peer.connection.keysRejected() && !peer.closing) {
                // The client cannot open what is sealed with keys it does not
                // share: the refusal goes in the clear, the same for every guess.
                std::string const reason =
                    hasJoinPassword_ ? "Wrong game password."
                                     : "The connection could not be secured (the handshake was changed on its way).";
                sendRecordPlain(peer.connection, Refusal{static_cast<std::uint8_t>(RefusalCode::Password), reason});
                addEvent(NetEventKind::Info, core::format("Refused {}: {}", peer.address, reason));
                // Keeps removeFinishedPeers from logging a second line for this connection.
                peer.reported = true;
                closePeer(peer, reason, false);
            }
            if (entry.canWrite) peer.connection.flush();
        }
        checkTimeouts();
        // Comes after checkTimeouts, which may itself have run a turn, so phase and orders are
        // judged afresh here.
        if (phase_ == HostPhase::Playing && !holdAutomaticTurn_ && allOrdersIn()) runAutomaticTurn();
        if (phase_ == HostPhase::Lobby && settings_.autoStart) startAutomatically();
        while (std::optional<UpnpStatus> status = upnpWorker_.takeStatus()) {
            addEvent(NetEventKind::Upnp, std::move(status->message));
        }
        // Sends what the steps above have queued before removal looks at it: a closing peer is
        // shut down only once nothing is left unsent.
        flushAll();
        removeFinishedPeers();
        if (turnDeadline_ && phase_ == HostPhase::Playing) {
            // Whole seconds, rounded down and never negative: 12.9 seconds left shows as 12.
            auto const left = std::chrono::duration_cast<std::chrono::seconds>(*turnDeadline_ - clockNow(clock_));
            turnStatus_.secondsLeft = static_cast<std::int32_t>(std::max<std::int64_t>(left.count(), 0));
        }
    }
    std::vector<NetEvent> taken;
    // The swap leaves events_ empty, so each event is handed out once.
    taken.swap(events_);
    return taken;
}

// Accepts until the listener has nothing more waiting. Refused connections also go round the loop,
// so that a full host still empties the queue.
void HostSession::acceptConnections() {
    for (;;) {
        Socket accepted = listener_.accept();
        if (!accepted.isOpen()) return;
        std::string address = accepted.peerAddress();
        if (peers_.size() >= settings_.maxConnections) {
            // Closed before any buffer is made for it, and told nothing;
            // counted into its burst, so that a flood is one line of the log.
            ++refusedConnections_;
            SteadyTime const now = clockNow(clock_);
            // A new burst starts at count 0 because the increment below counts this connection as
            // well.
            if (!refusedBurst_) refusedBurst_ = RefusedBurst{0, now, now, address, true};
            RefusedBurst& burst = *refusedBurst_;
            ++burst.count;
            burst.last = now;
            // Only hosts are compared, since each connection from one machine normally has another
            // port. Once a second host is seen, the flag stays false for the rest of the burst.
            burst.oneAddress = burst.oneAddress && hostOf(address) == hostOf(burst.firstAddress);
            continue;
        }
        auto peer = std::make_unique<Peer>(std::move(accepted), kUnjoinedMessageBytes, clock_);
        peer->id = nextPeerId_++;
        peer->address = std::move(address);
        peers_.push_back(std::move(peer));
    }
}

// Writes the burst as one line when it has been quiet long enough or has lasted too long, or at
// once when now is true. The second limit makes sure a flood without pauses is still reported.
void HostSession::reportRefusedBurst(bool now) {
    if (!refusedBurst_) return;
    RefusedBurst const& burst = *refusedBurst_;
    SteadyTime const at = clockNow(clock_);
    if (!now && at - burst.last < kRefusedBurstQuiet && at - burst.first < kRefusedBurstLongest) return;
    if (burst.count == 1) {
        addEvent(NetEventKind::Info,
                 core::format("Refused a connection from {}: too many connections", burst.firstAddress));
    } else {
        addEvent(NetEventKind::Info,
                 core::format("Refused {} connections from {}{}: too many connections", burst.count,
                              hostOf(burst.firstAddress), burst.oneAddress ? "" : " and other addresses"));
    }
    refusedBurst_.reset();
}

void HostSession::checkTimeouts() {
    SteadyTime const now = clockNow(clock_);
    for (std::unique_ptr<Peer> const& owned : peers_) {
        Peer& peer = *owned;
        // Closing or failed peers are left to removeFinishedPeers.
        if (peer.closing || !peer.connection.error().empty()) continue;
        if (peer.joined) {
            if (now - peer.connection.lastReceived() > std::chrono::seconds(settings_.silenceTimeout)) {
                closePeer(peer, core::format("timed out (nothing heard for {} seconds)", settings_.silenceTimeout),
                          true);
            } else if (!peer.connection.hasUnsent() &&
                       now - peer.connection.lastSent() > std::chrono::seconds(settings_.pingInterval)) {
                sendToken(peer.connection, MessageType::Ping, randomU64());
            }
        } else if (now - peer.connectedAt > std::chrono::seconds(settings_.greetingTimeout)) {
            // Counted from the connection: a peer that greeted and never
            // logged in is dropped as well.
            closePeer(peer, "no greeting received in time", false);
        }
    }
    if (phase_ == HostPhase::Playing && game_ && turnDeadline_ && now >= *turnDeadline_ && !holdAutomaticTurn_) {
        addEvent(NetEventKind::Info, isLiveGame() ? "Turn time is up: the game goes on without the player."
                                                  : "Turn time is up: processing without the missing orders.");
        runAutomaticTurn();
    }
}

void HostSession::removeFinishedPeers() {
    SteadyTime const now = clockNow(clock_);
    for (std::size_t i = 0; i < peers_.size();) {
        Peer& peer = *peers_[i];
        // Shut down once, and only after the last messages have left, so that a refusal or
        // farewell is not cut off.
        if (peer.closing && !peer.connection.hasUnsent() && !peer.shutdownSent) {
            peer.connection.socket().shutdown();
            peer.shutdownSent = true;
        }
        std::string reason;
        bool remove = false;
        // A failed connection goes at once. Otherwise the peer must have hung up, or be closing
        // for longer than the grace time. The host's own close reason is preferred over the
        // connection's text.
        if (!peer.connection.error().empty()) {
            remove = true;
            reason = !peer.closeReason.empty() ? peer.closeReason : peer.connection.error();
        } else if (peer.connection.peerClosed() || (peer.closing && now - peer.closingSince > kClosingGrace)) {
            remove = true;
            reason = !peer.closeReason.empty() ? peer.closeReason : std::string("disconnected");
        }
        if (!remove) {
            ++i;
            continue;
        }
        // Out of the list but still alive, because peerLeft reads its name and id. The index stays
        // put, as the next peer has moved into this place.
        std::unique_ptr<Peer> gone = std::move(peers_[i]);
        peers_.erase(peers_.begin() + static_cast<std::ptrdiff_t>(i));
        if (gone->joined) {
            peerLeft(*gone, reason);
        } else if (!gone->reported) {
            // A stranger, a scan or a broken client: one line per connection.
            addEvent(NetEventKind::Info, core::format("Closed the connection from {} before it joined: {}",
                                                      gone->address, reason));
        }
    }
}

void HostSession::peerLeft(Peer const& peer, std::string const& reason) {
    Slot* const slot = findSlot(peer.slotId);
    // The slot may already belong to a newer connection of the same player; the end of the old one
    // must not mark it as away.
    if (slot == nullptr || slot->peerId != peer.id) return;
    slot->peerId = 0;
    slot->connected = false;
    // In the lobby the slot becomes free for anyone. In a running game the name and verifier stay,
    // so that the player can come back to the same empire.
    if (phase_ == HostPhase::Lobby) {
        slot->playerName.clear();
        slot->ready = false;
        slot->empire = game::EmpireSetup{};
        slot->verifier.clear();
    }
    addEvent(NetEventKind::PlayerLeft, reason, peer.playerName, peer.slotId);
    // The others hear of it at once, not only from a waiting list that no
    // longer moves.
    bool const inLobby = phase_ == HostPhase::Lobby;
    noticeToOthers(peer, core::format("{} {} ({}).", peer.playerName, inLobby ? "left the lobby" : "is away", reason));
    lobbyChanged();
    if (game_) sendTurnStatus();
}

}  // namespace vastrel::net
