/*
 * Plays a player's side of the login against a HostSession polled from the same thread, so the
 * host answers because awaitMessage polls it between its own reads. logInOverLoopback sends a
 * greeting, derives session keys from that greeting and the host's reply, installs them, and then
 * sends a login whose proofs cover the session id. The order is fixed: the keys need the reply,
 * and the proofs need the keys. A failure comes back as text; on success the caller owns the
 * connection.
 */
#pragma once
// A player's login as its program makes it, over a fresh loopback
// connection, for the programs that need logged-in players without a test
// framework (benchmarks, fuzz targets): greeting, handshake, and the login
// with its signed proofs at the default password work, the host pumped
// meanwhile. Every wait ends by itself.

#include "core/result.h"
#include "net/box_key.h"
#include "net/connection.h"
#include "net/handshake.h"
#include "net/handshake_labels.h"
#include "net/password_key.h"
#include "net/verifier.h"
#include "netgame/host/host_session.h"
#include "netgame/protocol/client_messages.h"
#include "netgame/protocol/host_messages.h"
#include "netgame/protocol/sending.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace vastrel::net::test {

// The next message of the connection, pumping the host meanwhile.
inline std::optional<Message> awaitMessage(HostSession& host, Connection& connection,
                                           std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
    auto const end = std::chrono::steady_clock::now() + deadline;
    // Two limits end the loop, whichever comes first: the deadline, ten seconds by default, or
    // 100000 rounds.
    for (int round = 0; round < 100000 && std::chrono::steady_clock::now() < end; ++round) {
        (void)host.poll(0);
        // logInOverLoopback makes no flush of its own, so whatever its sends left queued goes out
        // here.
        connection.flush();
        PollEntry entry{connection.socket().handle(), true, false};
        pollSockets({&entry, 1}, 1);
        connection.receive();
        // Taken before the error and the closing are looked at, so that a last message arriving
        // together with the close, such as a refusal, still reaches the caller.
        if (std::optional<Message> message = connection.nextMessage()) return message;
        if (!connection.error().empty() || connection.peerClosed()) break;
    }
    return std::nullopt;
}

struct RawLogin {
    std::string name;
    std::string password;
    std::string masterPassword;
    std::uint64_t sessionToken = 1;
};

// The sealed connection of a welcomed player, or why there is none.
inline core::Result<std::unique_ptr<Connection>, std::string> logInOverLoopback(HostSession& host,
                                                                               RawLogin const& login) {
    using Logged = core::Result<std::unique_ptr<Connection>, std::string>;
    SocketResult connecting = connectTcp("127.0.0.1", host.boundPort());
    if (!connecting) return Logged::failure(connecting.error());
    auto connection = std::make_unique<Connection>(std::move(connecting).value(), std::uint64_t{1} << 30);
    BoxKey const ephemeral = BoxKey::generate();
    Greeting greeting;
    greeting.version = std::string(versionText());
    greeting.handshakeKey.assign(ephemeral.publicKey.begin(), ephemeral.publicKey.end());
    // Kept after sending, because clientHandshake takes the very bytes that went out, not the
    // Greeting.
    Payload greetingPayload;
    encodeMessage(greeting, greetingPayload);
    connection->send(messageNumber(MessageType::Greeting), greetingPayload);
    std::optional<Message> const reply = awaitMessage(host, *connection);
    if (!reply || reply->type != messageNumber(MessageType::HostGreeting)) return Logged::failure("no host greeting");
    HostGreeting hostGreeting;
    std::string error;
    if (!decodeMessage(reply->payload, hostGreeting, error)) return Logged::failure(error);
    // The game password is empty here, so this login suits hosts that set none.
    Bytes32 const join = joinKey({}, hostGreeting.hostKey, hostGreeting.gameId);
    Handshake keys = clientHandshake(ephemeral, hostGreeting.ephemeralKey, hostGreeting.hostKey, join,
                                     greetingPayload, reply->payload);
    if (!keys) return Logged::failure(keys.error());
    connection->setKeys(keys.value().sendKey, keys.value().receiveKey);

    Login message;
    message.dataSet = host.settings().dataSetIdentity;
    message.playerName = login.name;
    message.sessionToken = login.sessionToken;
    // Without a key the verifier stays empty.
    std::optional<PasswordKey> const key = passwordKey(login.password, hostGreeting.gameId);
    message.verifier = key ? verifierText(*key) : std::string();
    // Session id, role and name all go into the proof, so the master proof below needs its own
    // signature although the name is the same.
    message.playerProof = signWithPasswordKey(key, loginProof(keys.value().sessionId, labels::kPlayerRole, login.name));
    if (!login.masterPassword.empty()) {
        std::optional<PasswordKey> const master = passwordKey(login.masterPassword, hostGreeting.gameId);
        message.master = true;
        message.masterProof =
            signWithPasswordKey(master, loginProof(keys.value().sessionId, labels::kMasterRole, login.name));
    }
    sendRecord(*connection, message);
    // Other messages before the Welcome are dropped, up to 50 in all, and each wait has its own
    // deadline. The Welcome itself is dropped too: the caller gets the connection without its
    // contents.
    for (int i = 0; i < 50; ++i) {
        std::optional<Message> const answer = awaitMessage(host, *connection);
        if (!answer) return Logged::failure("no answer to the login of " + login.name);
        if (answer->type == messageNumber(MessageType::Refusal)) return Logged::failure("refused " + login.name);
        if (answer->type == messageNumber(MessageType::Welcome)) return Logged::success(std::move(connection));
    }
    return Logged::failure("no welcome for " + login.name);
}

}  // namespace vastrel::net::test
