#pragma once
// A host the test scripts frame by frame, for what a client does with
// messages a real host sends at moments a test cannot bring about, or never
// sends at all.

#include "net/box_key.h"
#include "net/connection.h"
#include "net/handshake.h"
#include "netgame/protocol/client_messages.h"
#include "netgame/protocol/host_messages.h"
#include "netgame/protocol/sending.h"
#include "support/loopback.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace vastrel::net::test {

// A host the test scripts frame by frame: it accepts one connection and
// answers as the test tells it, also where a real host never would.
struct ScriptedHost {
    Socket listener = std::move(listenTcp("127.0.0.1", 0)).value();
    std::unique_ptr<Connection> connection;
    BoxKey staticKey = BoxKey::generate();

    std::uint16_t port() const { return listener.localPort(); }

    template <class Pump>
    bool accept(Pump pump) {
        return waitUntil([&] { return connection != nullptr; },
                         [&] {
                             pump();
                             Socket accepted = listener.accept();
                             if (accepted.isOpen()) {
                                 connection = std::make_unique<Connection>(std::move(accepted), 1 << 20);
                             }
                         });
    }

    template <class Pump>
    std::optional<Message> next(Pump pump) {
        std::optional<Message> message;
        waitUntil([&] { return message || !connection->error().empty() || connection->peerClosed(); },
                  [&] {
                      pump();
                      connection->flush();
                      waitOn(connection->socket(), false, 2);
                      connection->receive();
                      message = connection->nextMessage();
                  });
        return message;
    }

    // Reads the greeting and seals the connection as a real host does.
    template <class Pump>
    bool handshake(Pump pump, bool password = false, std::uint64_t gameId = 7) {
        std::optional<Message> const hello = next(pump);
        if (!hello || hello->type != messageNumber(MessageType::Greeting)) return false;
        Greeting greeting;
        std::string error;
        if (!decodeMessage(hello->payload, greeting, error)) return false;
        Bytes32 clientKey{};
        std::copy(greeting.handshakeKey.begin(), greeting.handshakeKey.end(), clientKey.begin());
        BoxKey const ephemeral = BoxKey::generate();
        HostGreeting reply;
        reply.version = std::string(versionText());
        reply.ephemeralKey = ephemeral.publicKey;
        reply.hostKey = staticKey.publicKey;
        reply.password = password;
        reply.gameId = gameId;
        Payload payload;
        encodeMessage(reply, payload);
        Handshake keys = hostHandshake(ephemeral, staticKey, clientKey, Bytes32{}, hello->payload, payload);
        if (!keys) return false;
        connection->sendPlain(messageNumber(MessageType::HostGreeting), payload);
        connection->setKeys(keys.value().sendKey, keys.value().receiveKey);
        return true;
    }
};

}  // namespace vastrel::net::test
