#pragma once
// Players of a hosted game for the host benchmarks. Each logs in for real
// over loopback (greeting, handshake, signed login at the least password
// work) while the host is pumped; then one thread of their own reads and
// drops whatever the host sends as fast as the sockets give it, so that the
// host's sending is measured and the players' reading is not.

#include "net/box_key.h"
#include "net/connection.h"
#include "net/handshake.h"
#include "net/handshake_labels.h"
#include "net/password_key.h"
#include "net/password_work.h"
#include "net/verifier.h"
#include "netgame/host/host_session.h"
#include "netgame/protocol/client_messages.h"
#include "netgame/protocol/host_messages.h"
#include "netgame/protocol/sending.h"

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vastrel::net::bench {

inline PasswordWork leastWork() { return PasswordWork{PasswordWork::kMinKib, PasswordWork::kMinPasses}; }

struct BenchLogin {
    std::string name;
    std::string password;
};

class BenchPlayers {
public:
    BenchPlayers() = default;
    BenchPlayers(BenchPlayers const&) = delete;
    BenchPlayers& operator=(BenchPlayers const&) = delete;
    ~BenchPlayers() { stopDraining(); }

    // Logs every player in, in order; the first failure's text, else empty.
    std::string join(HostSession& host, std::vector<BenchLogin> const& logins) {
        for (std::size_t i = 0; i < logins.size(); ++i) {
            if (std::string failure = joinOne(host, logins[i], i + 1); !failure.empty()) return failure;
        }
        return {};
    }

    void startDraining() {
        stop_ = false;
        drain_ = std::thread([this] {
            std::vector<std::uint8_t> buffer(1 << 20);
            std::vector<PollEntry> entries;
            while (!stop_) {
                entries.clear();
                for (auto const& connection : connections_) {
                    entries.push_back(PollEntry{connection->socket().handle(), true, false});
                }
                pollSockets(entries, 5);
                for (std::size_t i = 0; i < entries.size(); ++i) {
                    if (!entries[i].canRead) continue;
                    while (connections_[i]->socket().receive(buffer).status == IoStatus::Done) {
                    }
                }
            }
        });
    }

    void stopDraining() {
        stop_ = true;
        if (drain_.joinable()) drain_.join();
    }

    [[nodiscard]] std::size_t size() const noexcept { return connections_.size(); }

private:
    // The next message of the connection, pumping the host meanwhile.
    static std::optional<Message> await(HostSession& host, Connection& connection) {
        auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int round = 0; round < 100000 && std::chrono::steady_clock::now() < end; ++round) {
            (void)host.poll(0);
            connection.flush();
            PollEntry entry{connection.socket().handle(), true, false};
            pollSockets({&entry, 1}, 1);
            connection.receive();
            if (std::optional<Message> message = connection.nextMessage()) return message;
            if (!connection.error().empty()) break;
        }
        return std::nullopt;
    }

    std::string joinOne(HostSession& host, BenchLogin const& login, std::uint64_t token) {
        SocketResult connecting = connectTcp("127.0.0.1", host.boundPort());
        if (!connecting) return connecting.error();
        auto connection = std::make_unique<Connection>(std::move(connecting).value(), std::uint64_t{1} << 30);
        BoxKey const ephemeral = BoxKey::generate();
        Greeting greeting;
        greeting.version = std::string(versionText());
        greeting.handshakeKey.assign(ephemeral.publicKey.begin(), ephemeral.publicKey.end());
        Payload greetingPayload;
        encodeMessage(greeting, greetingPayload);
        connection->send(messageNumber(MessageType::Greeting), greetingPayload);
        std::optional<Message> const reply = await(host, *connection);
        if (!reply || reply->type != messageNumber(MessageType::HostGreeting)) return "no host greeting";
        HostGreeting hostGreeting;
        std::string error;
        if (!decodeMessage(reply->payload, hostGreeting, error)) return error;
        Bytes32 const join = joinKey({}, hostGreeting.hostKey, hostGreeting.gameId);
        Handshake keys = clientHandshake(ephemeral, hostGreeting.ephemeralKey, hostGreeting.hostKey, join,
                                         greetingPayload, reply->payload);
        if (!keys) return keys.error();
        connection->setKeys(keys.value().sendKey, keys.value().receiveKey);

        Login message;
        message.dataSet = host.settings().dataSetIdentity;
        message.playerName = login.name;
        message.sessionToken = token;
        std::optional<PasswordKey> const key = PasswordKey::derive(login.password, hostGreeting.gameId, leastWork());
        message.verifier = key ? verifierText(*key) : std::string();
        message.playerProof =
            signWithPasswordKey(key, loginProof(keys.value().sessionId, labels::kPlayerRole, login.name));
        sendRecord(*connection, message);
        for (int i = 0; i < 50; ++i) {
            std::optional<Message> const answer = await(host, *connection);
            if (!answer) return "no answer to the login of " + login.name;
            if (answer->type == messageNumber(MessageType::Refusal)) return "refused " + login.name;
            if (answer->type == messageNumber(MessageType::Welcome)) {
                connections_.push_back(std::move(connection));
                return {};
            }
        }
        return "no welcome for " + login.name;
    }

    std::vector<std::unique_ptr<Connection>> connections_;
    std::thread drain_;
    std::atomic<bool> stop_{false};
};

}  // namespace vastrel::net::bench
