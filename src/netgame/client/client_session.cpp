/*
 * Carries a connection to the host from the TCP connect through the key exchange and login to the
 * lobby and play. connect merely starts it; repeated calls of poll then move the session from Idle
 * through Connecting and Greeted to Joined, and the first game state makes it Playing. Messages
 * read in poll go through handleMessage, which decides by state and sealing what is allowed.
 * disconnect and dropConnection lead back to Idle, while the held game, the waiting requests and
 * the session token stay for the next connect.
 */
#include "netgame/client/client_session.h"

#include "core/format.h"
#include "net/handshake.h"
#include "net/handshake_labels.h"
#include "net/host_key.h"
#include "net/legacy_password.h"
#include "net/password_key.h"
#include "net/password_work.h"
#include "net/random.h"
#include "net/secrets.h"
#include "net/socket.h"
#include "net/verifier.h"
#include "netgame/events/peer_text.h"
#include "netgame/protocol/client_messages.h"
#include "netgame/protocol/host_messages.h"
#include "netgame/protocol/sending.h"

#include <algorithm>
#include <chrono>

namespace vastrel::net {

namespace {

// A stranger cannot make the client buffer more before the welcome.
constexpr std::uint64_t kUnjoinedMessageBytes = 65536;
// The whole time leave may spend on sending what is left; the next constant bounds a single wait
// within it.
constexpr auto kLeaveFlushTime = std::chrono::milliseconds(200);
constexpr int kLeaveWaitMs = 50;
constexpr std::size_t kRefusalBytes = 1000;
constexpr std::size_t kGoodbyeBytes = 500;
constexpr std::size_t kChatBytes = 500;
constexpr std::size_t kWelcomeTextBytes = 64;
constexpr std::string_view kNoDataSetSizes =
    "The join settings lack the data set's table sizes, without which no game state from the host can be checked; "
    "fill them from the rules in use (game::dataSetSizes).";

bool is(Message const& message, MessageType type) { return message.type == messageNumber(type); }

}  // namespace

// The token is drawn once per session object, so logins after a reconnect carry the same one as
// the first.
ClientSession::ClientSession(JoinSettings settings, Clock clock)
    : settings_(std::move(settings)), clock_(std::move(clock)), sessionToken_(randomU64()) {}

// leave comes first because it still needs the connection for its goodbye. The key and the
// password texts are wiped even when the session is already idle.
ClientSession::~ClientSession() {
    if (state_ != ClientState::Idle) leave("Left the game.");
    dropHandshakeKey();
    wipePasswordResets();
}

// Events gather here until poll hands them out, including those raised between two polls, such as
// the one from sendOrders without a connection.
void ClientSession::raise(NetEventKind kind, std::string text, std::string player, std::int32_t slot,
                          std::int32_t empire, std::int32_t turn, std::int32_t request) {
    events_.push_back(NetEvent{kind, std::move(text), std::move(player), slot, empire, turn, request});
}

// Resetting the optional does not overwrite its memory, so the secret is wiped first. Calling it
// without a key is allowed, and several paths do so.
void ClientSession::dropHandshakeKey() noexcept {
    if (handshakeKey_) wipe(handshakeKey_->secret);
    handshakeKey_.reset();
}

bool ClientSession::isJoined() const noexcept {
    return connection_ && (state_ == ClientState::Joined || state_ == ClientState::Playing);
}

// Without a joined connection the line is dropped, not kept for later.
void ClientSession::sendChat(std::string_view text) {
    if (isJoined()) sendRecord(*connection_, Chat{cleanText(text, kChatBytes)});
}

// Returns the reason no attempt could be started, or nothing once it is under way; success or
// failure of the attempt itself comes as an event from poll. A running connection is closed first,
// before the settings are checked.
std::optional<std::string> ClientSession::connect() {
    if (state_ != ClientState::Idle) disconnect("reconnecting", false);
    hostClosedTheGame_ = false;
    if (!isValidPlayerName(settings_.playerName)) return std::string("Choose a player name of 1 to 32 characters.");
    // Sizes equal to the default mean that nobody filled them in. Stopping here spares a login
    // whose first game state could not be checked.
    if (settings_.dataSet == game::DataSetSizes{}) return std::string(kNoDataSetSizes);
    SocketResult connecting = connectTcp(settings_.hostAddress, settings_.port);
    if (!connecting) return connecting.error();
    // The smaller limit holds until the welcome: with a setting of 1000000 bytes the connection
    // starts at 65536, with 10000 it stays at 10000.
    connection_ = std::make_unique<Connection>(std::move(connecting).value(),
                                               std::min(settings_.maxMessageBytes, kUnjoinedMessageBytes),
                                               Connection::kDefaultSendQueueLimit, clock_);
    connectStarted_ = clockNow(clock_);
    dropHandshakeKey();
    greetingPayload_.clear();
    // These describe the last attempt and start afresh. hostKeyLearned_ is left alone on purpose
    // of the check in completeHandshake: a key learned earlier in this session must stay marked as
    // such.
    admin_ = false;
    slot_ = -1;
    hostKeyMismatch_ = false;
    oldPasswordWithheld_ = false;
    hostWantsOldPassword_ = false;
    modsRefused_ = false;
    state_ = ClientState::Connecting;
    return std::nullopt;
}

// One pass finishes a pending connect, handles the messages that have arrived, checks the health
// of the connection, sends what is queued and returns the events. Handlers can end the connection
// at many points, so each stage tests connection_ and state_ again.
std::vector<NetEvent> ClientSession::poll(std::int32_t waitMilliseconds) {
    if (connection_ && state_ != ClientState::Idle) {
        bool const connecting = state_ == ClientState::Connecting;
        // A finished connect shows as writable. Later, writability is asked for only while bytes
        // are waiting, since an idle socket is nearly always writable and would end the wait at
        // once.
        PollEntry entry{connection_->socket().handle(), !connecting, connecting || connection_->hasUnsent()};
        pollSockets({&entry, 1}, std::max<std::int32_t>(waitMilliseconds, 0));
        SteadyTime const now = clockNow(clock_);
        if (connecting) {
            // Any sign from the socket means the attempt is over; connectError then tells success
            // from failure.
            if (entry.canRead || entry.canWrite || entry.failed) {
                std::string const error = connection_->socket().connectError();
                if (!error.empty()) {
                    disconnect(
                        core::format("Could not connect to {}:{}: {}", settings_.hostAddress, settings_.port, error),
                        false);
                } else {
                    sendGreeting();
                }
            } else if (now - connectStarted_ > std::chrono::seconds(settings_.connectTimeout)) {
                disconnect(core::format("Could not connect to {}:{}: no answer", settings_.hostAddress, settings_.port),
                           false);
            }
        }
        // Relies on Greeted, Joined and Playing coming after Idle and Connecting in the enum. A
        // connect finished just above goes straight on into this stage.
        if (connection_ && state_ >= ClientState::Greeted) {
            if (entry.canRead) connection_->receive();
            // Tested for each message, because a refusal, a goodbye or a broken message resets
            // connection_ in the middle of the loop.
            while (state_ != ClientState::Idle && connection_) {
                std::optional<Message> message = connection_->nextMessage();
                if (!message) break;
                handleMessage(*message);
                // A notice may carry a new password for the administrator.
                if (message->type == messageNumber(MessageType::Notice)) wipe(message->payload);
            }
        }
        if (connection_ && state_ != ClientState::Idle) {
            // These checks follow the message loop so that a refusal or goodbye sent just before
            // the host closed gives its own reason, not the general one. Rejected keys are asked
            // about before the plain error, because they end the session as a rejection.
            if (connection_->keysRejected()) {
                disconnect(
                    "The host's messages could not be decrypted: the connection was changed on its way, or "
                    "someone is in between.",
                    true);
            } else if (!connection_->error().empty()) {
                disconnect(connection_->error(), false);
            } else if (connection_->peerClosed()) {
                disconnect("The host closed the connection.", false);
            } else if (state_ >= ClientState::Greeted &&
                       now - connection_->lastReceived() > std::chrono::seconds(settings_.silenceTimeout)) {
                disconnect(core::format("The host stopped answering ({} seconds).", settings_.silenceTimeout), false);
            } else if (isJoined() && !connection_->hasUnsent() &&
                       now - connection_->lastSent() > std::chrono::seconds(settings_.pingInterval)) {
                // Sent when the line has been quiet on this side for the ping interval and nothing
                // is waiting to go out; other traffic makes a ping unnecessary.
                sendToken(*connection_, MessageType::Ping, randomU64());
            }
        }
        if (connection_ && state_ != ClientState::Idle) {
            // Sends in the same pass what the handlers have queued, such as a login or a pong.
            connection_->flush();
            if (!connection_->error().empty()) disconnect(connection_->error(), false);
        }
    }
    // Swapping leaves events_ empty, so each event is handed out once, and a disconnect in this
    // pass is among those returned.
    std::vector<NetEvent> taken;
    taken.swap(events_);
    return taken;
}

// Opens the protocol with a new key pair for this connection. The encoded greeting is kept byte
// for byte, because completeHandshake needs it as it was sent.
void ClientSession::sendGreeting() {
    state_ = ClientState::Greeted;
    // emplace below would destroy an old key without wiping its secret.
    if (handshakeKey_) wipe(handshakeKey_->secret);
    // The key is made in the place where it is kept, so no temporary with the secret has to be
    // wiped.
    BoxKey::generateInto(handshakeKey_.emplace());
    Greeting greeting;
    greeting.version = std::string(versionText());
    greeting.handshakeKey.assign(handshakeKey_->publicKey.begin(), handshakeKey_->publicKey.end());
    greetingPayload_.clear();
    encodeMessage(greeting, greetingPayload_);
    connection_->send(messageNumber(MessageType::Greeting), greetingPayload_);
    raise(NetEventKind::Connected, core::format("{}:{}", settings_.hostAddress, settings_.port));
}

// Ends the session as Disconnected, not Rejected: the host did not turn the player away.
void ClientSession::protocolError(std::string_view detail) {
    disconnect(core::format("Protocol error: {}", detail), false);
}

// Has three stages: before the keys are set, after them but before the welcome, and joined. In
// each, a message that does not belong there ends the connection.
void ClientSession::handleMessage(Message const& message) {
    // No keys yet, so these messages come in the clear and the choice is kept to the handshake or
    // an end of the connection.
    if (state_ == ClientState::Greeted && !connection_->sealed()) {
        if (is(message, MessageType::HostGreeting)) return completeHandshake(message);
        if (is(message, MessageType::Refusal)) return handleRefusal(message);
        if (is(message, MessageType::Goodbye)) return handleGoodbye(message);
        return disconnect("The host broke the protocol (no handshake).", false);
    }
    // The host may refuse in the clear until its first sealed frame; nothing
    // else comes plain once the keys are set.
    if (!message.sealed && !(state_ == ClientState::Greeted && is(message, MessageType::Refusal))) {
        return disconnect("The host broke the protocol (a message in the clear).", false);
    }
    // The login is on its way. Game messages are refused until the welcome, so none can change the
    // held copy before the host has accepted the player.
    if (state_ == ClientState::Greeted) {
        if (is(message, MessageType::Welcome)) return handleWelcome(message);
        if (is(message, MessageType::Refusal)) return handleRefusal(message);
        if (is(message, MessageType::Ping)) return answerPing(message);
        if (is(message, MessageType::Goodbye)) return handleGoodbye(message);
        return disconnect("The host broke the protocol (no welcome).", false);
    }
    switch (static_cast<MessageType>(message.type)) {
        // A further welcome sets the session back to Joined, and the next state then counts as a
        // start of the game.
        case MessageType::Welcome:
            return handleWelcome(message);
        case MessageType::Refusal:
            return handleRefusal(message);
        case MessageType::Ping:
            return answerPing(message);
        case MessageType::Pong:
            return;
        case MessageType::Goodbye:
            return handleGoodbye(message);
        case MessageType::Lobby:
            return handleLobby(message);
        case MessageType::State:
            return handleState(message);
        case MessageType::TurnStatus:
            return handleTurnStatus(message);
        case MessageType::OrdersAnswer:
            return handleOrdersAnswer(message);
        case MessageType::ChatLine:
            return handleChatLine(message);
        case MessageType::Notice:
            return handleNotice(message);
        case MessageType::CommandsDone:
            return handleCommandsDone(message);
        case MessageType::DesyncReport:
            return handleDesyncReport(message);
        default:
            return protocolError(core::format("unknown message type {}", message.type));
    }
}

// The token goes back unchanged, so the host can match the pong with its ping.
void ClientSession::answerPing(Message const& message) {
    Ping ping;
    std::string error;
    if (!decodeMessage(message.payload, ping, error)) return protocolError(error);
    sendToken(*connection_, MessageType::Pong, ping.token);
}

// Checks the host's greeting, derives the keys and sends the login. The order matters: the host's
// key and the password settings are judged before any key is derived from a password, and the
// login leaves after the connection has been sealed.
void ClientSession::completeHandshake(Message const& message) {
    HostGreeting greeting;
    std::string error;
    if (!decodeMessage(message.payload, greeting, error) || greeting.protocol != kNetworkProtocol) {
        return disconnect("The host broke the protocol (a broken handshake).", false);
    }
    // Stored before the comparison, so the key the host showed is known even when it is refused.
    // It becomes the trusted key no earlier than in handleWelcome.
    hostKey_ = greeting.hostKey;
    hostKeyKnown_ = true;
    if (settings_.hasTrustedKey && !sameKey(settings_.trustedKey, hostKey_)) {
        hostKeyMismatch_ = true;
        return disconnect(core::format("The host's key is not the one this computer trusts for {}:{} (trusted {}, "
                                       "shown {}). If the host made a new key, trust the new one; if not, someone may "
                                       "be in between.",
                                       settings_.hostAddress, settings_.port, keyFingerprint(settings_.trustedKey),
                                       keyFingerprint(hostKey_)),
                          true);
    }
    // The host's wish for a game password and the one given must agree both ways; a password
    // missing here and one given in vain below both end the attempt as a rejection.
    if (greeting.password && settings_.joinPassword.empty()) {
        return disconnect("This game needs a game password to join.", true);
    }
    if (!greeting.password && !settings_.joinPassword.empty()) {
        return disconnect(
            "The host does not ask for a game password, but you gave one. Leave it empty to join an open game.", true);
    }
    // The old form proves the password to whoever reads it: only a host this
    // computer knew before this session may see it.
    if (settings_.showOldPassword && !settings_.password.empty() && !(settings_.hasTrustedKey && !hostKeyLearned_)) {
        // handleWelcome sets hasTrustedKey for a key it has just learned as well, so
        // hostKeyLearned_ is needed to tell such a key from one trusted before the session.
        oldPasswordWithheld_ = true;
        return disconnect(core::format("Your game shows the old form of your password only to a host it knows. "
                                       "Compare the host's key {} with the one the host sees, trust it, and connect "
                                       "again.",
                                       keyFingerprint(hostKey_)),
                          true);
    }
    // Declared outside the try block so that the handler can wipe it: a later passwordKey call may
    // throw when the join key is already filled in.
    Bytes32 join{};
    std::optional<PasswordKey> playerKey;
    std::optional<PasswordKey> masterKey;
    try {
        join = joinKey(settings_.joinPassword, hostKey_, greeting.gameId);
        // Both keys are made for the host's game id, so the same password gives another key in
        // another game.
        playerKey = passwordKey(settings_.password, greeting.gameId);
        masterKey = passwordKey(settings_.masterPassword, greeting.gameId);
    } catch (PasswordWorkError const& failure) {
        wipe(join);
        return disconnect(failure.what(), true);
    }
    // Takes both greetings as the bytes that crossed the wire, not as decoded records, so nothing
    // may encode them again on the way.
    Handshake handshake = clientHandshake(*handshakeKey_, greeting.ephemeralKey, greeting.hostKey, join,
                                          greetingPayload_, message.payload);
    // Wiped before the result is looked at, so the failing path leaves no secrets behind either.
    wipe(join);
    dropHandshakeKey();
    if (!handshake) return disconnect("Could not secure the connection: " + handshake.error(), false);
    SessionKeys& keys = handshake.value();
    // Must come before the login is sent, which would otherwise go out in the clear. From here on
    // handleMessage expects sealed messages.
    connection_->setKeys(keys.sendKey, keys.receiveKey);

    Login login;
    login.dataSet = settings_.dataSetIdentity;
    login.mods = settings_.mods;
    login.playerName = settings_.playerName;
    login.sessionToken = sessionToken_;
    // Without a player password the verifier is the empty text, which stands for no password.
    login.verifier = playerKey ? verifierText(*playerKey) : std::string();
    // Signs the session id together with the role and the name, so a proof belongs to this
    // connection, and the player's proof differs from the master's below.
    login.playerProof =
        signWithPasswordKey(playerKey, loginProof(keys.sessionId, labels::kPlayerRole, settings_.playerName));
    login.master = !settings_.masterPassword.empty();
    login.masterProof =
        signWithPasswordKey(masterKey, loginProof(keys.sessionId, labels::kMasterRole, settings_.playerName));
    if (settings_.showOldPassword) login.oldPassword = legacyPasswordHash(settings_.password);
    // The proofs above were the last to need the session id, so the keys can be wiped now.
    wipeSessionKeys(keys);
    std::size_t const bytes = encodedLoginBytes(login);
    sendSecretRecord(*connection_, login, bytes);
    // The old hash is as good as the password to whoever reads it, so the copy in the record is
    // wiped once it has been sent.
    wipe(std::span<char>(login.oldPassword.data(), login.oldPassword.size()));
}

// Makes the session Joined and takes over what the host assigned. The pending orders and requests
// wait for the first game state, since they have to be checked against its turn.
void ClientSession::handleWelcome(Message const& message) {
    Welcome welcome;
    std::string error;
    if (!decodeMessage(message.payload, welcome, error)) return protocolError(error);
    admin_ = welcome.admin;
    slot_ = welcome.slot;
    gameName_ = welcome.gameName;
    gameId_ = welcome.gameId;
    state_ = ClientState::Joined;
    // Trust on first use: the owner adds the key to the trusted hosts.
    if (!settings_.hasTrustedKey) {
        settings_.hasTrustedKey = hostKeyKnown_;
        settings_.trustedKey = hostKey_;
        // Later connects of this session hold the host to this key, yet it still does not count as
        // known for showing the old password.
        hostKeyLearned_ = true;
    }
    // Game states may be larger than the limit for unjoined hosts, so it is raised as soon as the
    // host has accepted the login.
    connection_->setMaxMessageBytes(settings_.maxMessageBytes);
    // Showing the old form is good for one successful login; a reconnect does not send it again.
    settings_.showOldPassword = false;
    // Used up by handleState with the first state after this welcome.
    resendAfterJoin_ = true;
    // The host is a peer like any other: its texts reach the log cleaned.
    raise(NetEventKind::Joined,
          core::format("{} ({}){}", cleanText(welcome.gameName, kWelcomeTextBytes),
                       cleanText(welcome.version, kWelcomeTextBytes), welcome.admin ? ", admin" : ""),
          settings_.playerName, welcome.slot);
}

// Ends the attempt as a rejection and notes the causes that the owner can act on.
void ClientSession::handleRefusal(Message const& message) {
    Refusal refusal;
    std::string error;
    if (!decodeMessage(message.payload, refusal, error)) return protocolError(error);
    // Whoever sits on the line can write a refusal in the clear, so a wish for the old password
    // counts only when it came sealed.
    if (refusal.code == static_cast<std::uint8_t>(RefusalCode::ShowOldPassword) && message.sealed) {
        hostWantsOldPassword_ = true;
    }
    modsRefused_ = refusal.code == static_cast<std::uint8_t>(RefusalCode::Mods);
    std::string const text = cleanText(refusal.text, kRefusalBytes);
    // The prefix tells the player that a text in the clear has not been proven to come from the
    // host.
    disconnect(message.sealed ? text : "The host said, before the connection was secured: " + text, true);
}

void ClientSession::handleGoodbye(Message const& message) {
    Goodbye goodbye;
    std::string error;
    // The connection ends either way, so an unreadable goodbye is treated as one without a reason,
    // not as a protocol error.
    if (!decodeMessage(message.payload, goodbye, error)) goodbye.reason.clear();
    // Compared as received, before cleaning could change the text.
    hostClosedTheGame_ = goodbye.reason == kHostClosedTheGame;
    disconnect(goodbye.reason.empty() ? std::string("The host closed the connection.")
                                      : cleanText(goodbye.reason, kGoodbyeBytes),
               false);
}

// Callers must not use connection_ afterwards, as it is gone. The flush gives a last message one
// chance without waiting for it. The held game, pending orders and requests are left for a
// reconnect.
void ClientSession::disconnect(std::string reason, bool rejected) {
    if (connection_) {
        connection_->flush();
        connection_->socket().shutdown();
        connection_.reset();
    }
    dropHandshakeKey();
    // An idle session has reported its end already, so a second call raises no further event.
    if (state_ == ClientState::Idle) return;
    state_ = ClientState::Idle;
    raise(rejected ? NetEventKind::Rejected : NetEventKind::Disconnected, std::move(reason));
}

// Cuts the connection without flush, shutdown or goodbye, so queued bytes are lost; the requests
// kept for resending are not.
void ClientSession::dropConnection(std::string reason) {
    if (!connection_ || state_ == ClientState::Idle) return;
    connection_.reset();
    dropHandshakeKey();
    state_ = ClientState::Idle;
    raise(NetEventKind::Disconnected, std::move(reason));
}

// Says goodbye if joined and waits briefly until it is sent, so this call can block for about 200
// milliseconds.
void ClientSession::leave(std::string_view reason) {
    if (!connection_ || state_ == ClientState::Idle) return;
    if (isJoined()) sendText(*connection_, MessageType::Goodbye, reason);
    // A real wait on the socket, so the real clock bounds it.
    auto const deadline = std::chrono::steady_clock::now() + kLeaveFlushTime;
    while (connection_->hasUnsent() && connection_->error().empty() && std::chrono::steady_clock::now() < deadline) {
        PollEntry entry{connection_->socket().handle(), false, true};
        auto const left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Waits for what is left, in steps of at most 50 milliseconds: 180 left gives 50, 30 left
        // gives 30, and a deadline passed since the loop test gives 0 where a negative number
        // would result.
        pollSockets({&entry, 1}, static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, kLeaveWaitMs)));
        connection_->flush();
    }
    disconnect(std::string(reason), false);
}

}  // namespace vastrel::net
