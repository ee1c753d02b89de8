// The host session's records and life: construction, start, listening,
// stop, the lobby, events, and the lookups every host operation uses.

#include "netgame/host/host_session.h"

#include "core/format.h"
#include "game/codec/data_set_identity.h"
#include "net/host_key.h"
#include "net/password_key.h"
#include "net/password_work.h"
#include "net/random.h"
#include "net/secrets.h"
#include "net/verifier.h"
#include "netgame/events/peer_text.h"
#include "netgame/protocol/message_type.h"
#include "netgame/protocol/sending.h"

#include <algorithm>
#include <chrono>

namespace vastrel::net {

namespace {

// Bounds the whole wait in stop(); kStopFlushWaitMs below bounds one poll inside it, so the loop
// there looks again at which connections still have data at least every 50 ms.
constexpr auto kStopFlushTime = std::chrono::milliseconds(300);
constexpr int kStopFlushWaitMs = 50;

// The wipe has to come before clear(): clear() sets the size to zero, and a span taken afterwards
// would cover no characters.
void wipeText(std::string& text) noexcept {
    wipe(std::span<char>(text.data(), text.size()));
    text.clear();
}

}  // namespace

// Leaves id at 0, which Slot::peerId uses for "no peer", so a peer needs its own id before a slot
// can refer to it.
HostSession::Peer::Peer(Socket socket, std::uint64_t messageLimit, Clock const& clock)
    : connection(std::move(socket), messageLimit, Connection::kDefaultSendQueueLimit, clock),
      connectedAt(clockNow(clock)) {}

// Lets a repeated request get the answer it got the first time. A request not found in the cache
// yields a done answer that echoes its number and turn; that answer is not stored here.
CommandsAnswer HostSession::Slot::answerFor(std::uint32_t request, std::uint32_t turn) const {
    for (CommandsAnswer const& answer : answers) {
        if (answer.request == request) return answer;
    }
    CommandsAnswer fresh;
    fresh.request = request;
    fresh.turn = turn;
    fresh.done = true;
    return fresh;
}

// Opens no socket and leaves the phase at Stopped; only start() and resumeSavedGame() begin
// hosting.
HostSession::HostSession(std::shared_ptr<game::Rules const> rules, HostSettings settings, Clock clock)
    : rules_(std::move(rules)), settings_(std::move(settings)), clock_(std::move(clock)) {
    // Reads the members, not the parameters, which have been moved from by now. An identity given
    // in the settings wins over the one computed from the rules.
    if (settings_.dataSetIdentity.empty() && rules_) settings_.dataSetIdentity = game::dataSetIdentity(*rules_);
    // Copied or made in place: a temporary would leave the secret behind.
    if (settings_.hostKey) {
        handshakeKey_ = *settings_.hostKey;
    } else {
        BoxKey::generateInto(handshakeKey_);
    }
    lobby_.options = settings_.setup.options;
}

// stop() returns at once when the phase is Stopped, so the UPnP worker is stopped here as well.
// The secrets go last, after the goodbyes have been sent.
HostSession::~HostSession() {
    stop("The host closed the game.");
    upnpWorker_.stop();
    wipeSecrets();
}

// A host key from the settings exists twice, in settings_ and in handshakeKey_, so both copies are
// wiped. The password texts are covered again for a session whose start() never ran or failed.
void HostSession::wipeSecrets() noexcept {
    wipe(handshakeKey_.secret);
    wipe(joinKey_);
    if (settings_.hostKey) wipe(settings_.hostKey->secret);
    wipeText(settings_.joinPassword);
    wipeText(settings_.masterPassword);
    if (settings_.hostPlayer) wipeText(settings_.hostPlayer->password);
}

// Everything that can fail works on locals first and the members are set only after listen() has
// succeeded. A failed start therefore keeps the phase, the passwords and secretsUsed_ as they
// were, and can be tried again.
std::optional<std::string> HostSession::start() {
    if (phase_ != HostPhase::Stopped) return std::string("The host is already running.");
    // After stop() the phase is Stopped again, so the check above would let a second start through
    // with password texts that are already wiped.
    if (secretsUsed_) return std::string(kStartedBefore);
    if (settings_.playerSlots <= 0) return std::string("A game needs at least one human player slot.");
    if (settings_.hostPlayer && !isValidPlayerName(settings_.hostPlayer->name)) {
        return std::string("Choose a player name of 1 to 32 characters.");
    }
    // The id in the settings wins, then the setup's, then a random one: 0 and 7 give 7. It must be
    // settled before the verifiers and the join key, which are all derived from it.
    std::uint64_t gameId = settings_.gameId != 0 ? settings_.gameId : settings_.setup.gameId;
    if (gameId == 0) gameId = randomU64();

    std::string masterVerifier;
    Bytes32 joinKey{};
    std::string hostVerifier;
    // Each derivation may throw PasswordWorkError. joinKey is declared outside the block so that
    // the handler can wipe it when the host player's verifier fails after the key was made.
    try {
        masterVerifier = !settings_.masterVerifier.empty() ? settings_.masterVerifier
                                                           : makeVerifier(settings_.masterPassword, gameId);
        joinKey = net::joinKey(settings_.joinPassword, handshakeKey_.publicKey, gameId);
        if (settings_.hostPlayer) hostVerifier = makeVerifier(settings_.hostPlayer->password, gameId);
    } catch (PasswordWorkError const& error) {
        wipe(joinKey);
        return std::string(error.what());
    }
    if (std::optional<std::string> failure = listen()) {
        wipe(joinKey);
        return failure;
    }

    // No failure is returned from here on. The id goes to all three places so that the session,
    // its settings and the game setup agree.
    activeGameId_ = gameId;
    settings_.gameId = gameId;
    settings_.setup.gameId = gameId;
    activeMasterVerifier_ = std::move(masterVerifier);
    secretsUsed_ = true;
    joinKey_ = joinKey;
    wipe(joinKey);
    // The texts are no longer needed: keep only whether a game password is set.
    hasJoinPassword_ = !settings_.joinPassword.empty();
    // Must follow the line that sets hasJoinPassword_: the wipe empties the text, and the game
    // would then be announced as having no password.
    wipeText(settings_.joinPassword);
    wipeText(settings_.masterPassword);

    slots_.clear();
    // The cast cannot wrap because a count of zero or less was turned away above. A setting of 40
    // gives 32 slots, a setting of 4 gives 4.
    std::size_t const count = std::min<std::size_t>(static_cast<std::size_t>(settings_.playerSlots), kMostSlots);
    for (std::size_t i = 0; i < count; ++i) {
        Slot slot;
        slot.id = nextSlotId_++;
        // The host's own player takes the first slot and counts as connected although its peerId
        // stays 0, so peerOfSlot() finds no peer for it and nothing is sent to it over the
        // network.
        if (i == 0 && settings_.hostPlayer) {
            slot.playerName = settings_.hostPlayer->name;
            slot.hostOwn = true;
            slot.connected = true;
            slot.empire = settings_.hostPlayer->empire;
            slot.empire.kind = game::kEmpireHuman;
            slot.empire.password.clear();
            slot.verifier = std::move(hostVerifier);
        }
        slots_.push_back(std::move(slot));
    }
    if (settings_.hostPlayer) wipeText(settings_.hostPlayer->password);
    phase_ = HostPhase::Lobby;
    refreshLobby();
    return std::nullopt;
}

// Only the TCP listener can make this fail. Port forwarding and LAN discovery are extras: a UDP
// port already in use turns into an event and hosting goes on.
std::optional<std::string> HostSession::listen() {
    SocketResult listening = listenTcp(settings_.bindAddress, settings_.port);
    if (!listening) return listening.error();
    listener_ = std::move(listening).value();
    // Asked of the socket rather than taken from the settings, since port 0 lets the system choose
    // one. The router request and the discovery answer both need the real number.
    boundPort_ = listener_.localPort();
    addEvent(NetEventKind::Listening,
             core::format("{} is waiting for players on TCP port {}", settings_.gameName, boundPort_));
    UpnpRequest request;
    request.port = boundPort_;
    request.upnp = settings_.upnp;
    request.description = settings_.upnpDescription;
    request.leaseSeconds = settings_.upnpLeaseSeconds;
    request.searchMilliseconds = settings_.upnpSearchMilliseconds;
    request.portAttempts = settings_.upnpPortAttempts;
    upnpWorker_.start(request);
    if (settings_.lanDiscovery) {
        if (openDiscoverySocket(discoverySocket_, settings_.discoveryPort)) {
            addEvent(NetEventKind::Info, core::format("Players on the local network can find this game (UDP port {})",
                                                      settings_.discoveryPort));
        } else {
            addEvent(NetEventKind::Info,
                     core::format("LAN discovery is off: UDP port {} is not available", settings_.discoveryPort));
        }
    }
    return std::nullopt;
}

// The order matters: goodbyes are queued, then flushed within the time limit, and only then are
// the sockets shut down and the peers destroyed. A second call does nothing.
void HostSession::stop(std::string_view reason) {
    if (phase_ == HostPhase::Stopped) return;
    // Tells a burst of refused connections that is still being counted, without waiting for its
    // quiet time.
    reportRefusedBurst(true);
    for (std::unique_ptr<Peer> const& peer : peers_) {
        if (!peer->closing) sendText(peer->connection, MessageType::Goodbye, reason);
    }
    flushAll();
    // A real wait on the sockets, so the real clock bounds it.
    auto const deadline = std::chrono::steady_clock::now() + kStopFlushTime;
    while (std::chrono::steady_clock::now() < deadline) {
        std::vector<PollEntry> waiting;
        for (std::unique_ptr<Peer> const& peer : peers_) {
            // A connection with an error will never empty its queue; waiting for it would use up
            // the full time for nothing.
            if (peer->connection.hasUnsent() && peer->connection.error().empty()) {
                waiting.push_back(PollEntry{peer->connection.socket().handle(), false, true});
            }
        }
        if (waiting.empty()) break;
        auto const left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // With 300 ms left this waits at most 50, with 20 left at most 20. The deadline may pass
        // between the loop's check and this line, and the clamp turns the negative rest into 0.
        pollSockets(waiting, static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, kStopFlushWaitMs)));
        flushAll();
    }
    for (std::unique_ptr<Peer> const& peer : peers_) peer->connection.socket().shutdown();
    peers_.clear();
    // The slots outlive the peers, so their links are cleared; names and empires stay readable
    // after the stop.
    for (Slot& slot : slots_) {
        slot.peerId = 0;
        if (!slot.hostOwn) slot.connected = false;
    }
    listener_.close();
    discoverySocket_.close();
    upnpWorker_.stop();
    if (std::optional<UpnpStatus> status = upnpWorker_.takeStatus()) {
        addEvent(NetEventKind::Upnp, std::move(status->message));
    }
    phase_ = HostPhase::Stopped;
    addEvent(NetEventKind::Info, "The host stopped.");
}

void HostSession::addEvent(NetEventKind kind, std::string text, std::string player, std::int32_t slot,
                           std::int32_t empire, std::int32_t turn) {
    events_.push_back(NetEvent{kind, std::move(text), std::move(player), slot, empire, turn, 0});
}

// lobby_ is a copy built anew from the settings, slots and game, so a change to a slot shows in it
// only after this has run.
void HostSession::refreshLobby() {
    lobby_.gameName = settings_.gameName;
    lobby_.gameId = activeGameId_;
    // Counts places for people, taken or not: four slots with one computer among them give 3.
    lobby_.playerSlots = static_cast<std::uint32_t>(
        std::count_if(slots_.begin(), slots_.end(), [](Slot const& slot) { return !slot.computer; }));
    lobby_.started = phase_ == HostPhase::Playing || phase_ == HostPhase::Over;
    lobby_.turnTimeout = settings_.turnTimeout;
    lobby_.reserved = 0;
    // Once a game exists its own options count, not those it was set up with.
    lobby_.options = game_ ? game_->options : settings_.setup.options;
    lobby_.mods = rules_ ? rules_->mods : std::vector<mods::ModRef>{};
    lobby_.slots.clear();
    for (Slot const& slot : slots_) {
        LobbySlot entry;
        entry.id = static_cast<std::uint32_t>(slot.id);
        entry.kind = slot.computer ? 1 : 0;
        entry.player = slot.playerName;
        entry.hostOwn = slot.hostOwn;
        entry.connected = slot.connected;
        entry.ready = slot.ready;
        entry.computerPlays = slot.computerPlays;
        entry.empire = slot.empire;
        // No verifier or address leaves the host.
        entry.empire.password.clear();
        entry.empire.email.clear();
        lobby_.slots.push_back(std::move(entry));
    }
}

// Peers that have not joined are left out, so lobby contents reach nobody who has yet to pass the
// join.
void HostSession::broadcast(MessageType type, std::vector<std::uint8_t> const& payload) {
    for (std::unique_ptr<Peer> const& peer : peers_) {
        if (peer->joined && !peer->closing) peer->connection.send(messageNumber(type), payload);
    }
}

void HostSession::lobbyChanged() {
    refreshLobby();
    std::vector<std::uint8_t> payload;
    encodeMessage(lobby_, payload);
    broadcast(MessageType::Lobby, payload);
    addEvent(NetEventKind::Lobby, {});
}

// The goodbye is queued before the flag is set. The peer stays in peers_, so callers may go on
// using their reference or looping over the list.
void HostSession::closePeer(Peer& peer, std::string_view reason, bool sendGoodbye) {
    if (peer.closing) return;
    if (sendGoodbye) sendText(peer.connection, MessageType::Goodbye, reason);
    peer.closing = true;
    peer.closingSince = clockNow(clock_);
    peer.closeReason = std::string(reason);
}

void HostSession::flushAll() {
    for (std::unique_ptr<Peer> const& peer : peers_) peer->connection.flush();
}

bool HostSession::isLiveGame() const noexcept { return game_ && !game_->options.simultaneous; }

// Gives -1 without a game, in a simultaneous game, after the game is over and while no player turn
// has started.
std::int32_t HostSession::currentEmpire() const noexcept {
    if (!isLiveGame() || game_->game_over != 0 || game_->player_turn.started == 0) return -1;
    return game_->player_turn.empire.value;
}

std::string HostSession::slotPlayerName(std::size_t index) const {
    if (index >= slots_.size() || slots_[index].computer) return {};
    return slots_[index].playerName;
}

// The pointer leads into slots_, so adding or removing a slot may invalidate it; keep the id, not
// the pointer.
HostSession::Slot* HostSession::findSlot(std::int32_t id) noexcept {
    auto const found = std::find_if(slots_.begin(), slots_.end(), [&](Slot const& slot) { return slot.id == id; });
    return found == slots_.end() ? nullptr : &*found;
}

HostSession::Slot const* HostSession::findSlot(std::int32_t id) const noexcept {
    return const_cast<HostSession*>(this)->findSlot(id);
}

std::int32_t HostSession::hostSlotId() const noexcept {
    for (Slot const& slot : slots_) {
        if (slot.hostOwn) return slot.id;
    }
    return -1;
}

// Slot i is empire i, so the position of the host's slot is the answer. Without a host player the
// id sought is -1, which matches no slot as ids count up from 0.
std::int32_t HostSession::hostEmpire() const noexcept {
    if (slots_.empty() || !game_) return -1;
    std::int32_t const own = hostSlotId();
    for (std::size_t i = 0; i < game_->empires.size() && i < slots_.size(); ++i) {
        if (slots_[i].id == own) return static_cast<std::int32_t>(i);
    }
    return -1;
}

HostSession::Peer* HostSession::peerOfSlot(Slot const& slot) noexcept {
    return slot.peerId == 0 ? nullptr : findPeer(slot.peerId);
}

// Peers are held by unique_ptr, so the pointer stays good when the list grows, until that peer
// itself is removed.
HostSession::Peer* HostSession::findPeer(std::uint64_t id) noexcept {
    for (std::unique_ptr<Peer> const& peer : peers_) {
        if (peer->id == id) return peer.get();
    }
    return nullptr;
}

// The link must hold both ways. If peer 9 has taken over slot 2 from peer 5, peer 5 may still name
// slot 2, but the slot names 9, so peer 5 gets null.
HostSession::Slot* HostSession::slotOfPeer(Peer const& peer) noexcept {
    Slot* const slot = findSlot(peer.slotId);
    return slot != nullptr && slot->peerId == peer.id ? slot : nullptr;
}

// Compares addresses, so the argument must be an element of slots_; a copy gives slots_.size(),
// meaning not found.
std::size_t HostSession::slotIndex(Slot const& slot) const noexcept {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (&slots_[i] == &slot) return i;
    }
    return slots_.size();
}

// Takes a position in slots_, not a slot id. The text is dropped when the index is out of range or
// no open peer holds the slot.
void HostSession::noticeToSlot(std::int32_t index, std::string_view text) {
    if (index < 0 || static_cast<std::size_t>(index) >= slots_.size()) return;
    Peer* const peer = peerOfSlot(slots_[static_cast<std::size_t>(index)]);
    if (peer == nullptr || peer->closing) return;
    sendText(peer->connection, MessageType::Notice, text);
}

DiscoveryInfo HostSession::discoveryInfo() const {
    DiscoveryInfo info;
    info.port = boundPort_;
    info.name = lobby_.gameName.empty() ? settings_.gameName : lobby_.gameName;
    info.version = std::string(versionText());
    info.protocol = kNetworkProtocol;
    info.data =
        !settings_.dataSetIdentity.empty() || !rules_ ? settings_.dataSetIdentity : game::dataSetIdentity(*rules_);
    // Counts named slots that are not a computer's, including the host's own and those of players
    // who are away at the moment.
    info.players = static_cast<std::uint32_t>(std::count_if(lobby_.slots.begin(), lobby_.slots.end(),
                                                            [](auto& s) { return s.kind == 0 && !s.player.empty(); }));
    // A negative setting becomes 0; cast directly, -1 would be announced as 4294967295 slots.
    info.slots = static_cast<std::uint32_t>(std::max(0, settings_.playerSlots));
    info.started = phase_ != HostPhase::Lobby;
    info.password = hasJoinPassword_;
    info.key = keyFingerprint(handshakeKey_.publicKey);
    return info;
}

}  // namespace vastrel::net
