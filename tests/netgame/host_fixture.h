#pragma once
// A host session on 127.0.0.1 with a port the system chose, UPnP and LAN
// discovery off, a clock the test moves, and test clients over plain
// connections. Every wait has a deadline and ends by itself.

#include "netgame/host/host_session.h"

#include "game/codec/saved_game_header.h"

#include "net/connection.h"
#include "net/password_work.h"
#include "netgame/protocol/client_messages.h"
#include "netgame/protocol/host_messages.h"
#include "netgame/protocol/sending.h"
#include "support/loopback.h"

#include "../game/support/sample_states.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::net {

struct HostSessionTestAccess {
    // Called with the greeting's ephemeral secret once it is wiped.
    static void setEphemeralWipeHook(HostSession& host, std::function<void(Bytes32 const&)> hook) {
        host.ephemeralWipedForTest_ = std::move(hook);
    }
};

}  // namespace vastrel::net

namespace vastrel::net::test {

inline Bytes32 keyOf(std::uint8_t seed) {
    Bytes32 key;
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(seed + 3 * i);
    return key;
}

// The sample data set with its installation folder, whose race presets the
// random players of a hosted game are drawn from.
inline std::shared_ptr<game::Rules const> sampleInstallationRules() {
    static std::shared_ptr<game::Rules const> const rules = [] {
        std::filesystem::path const install = std::filesystem::path(VASTREL_TEST_DATA) / "classic";
        ruleset::LoadResult loaded = ruleset::loadRuleset(install / "Data");
        if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
        return std::make_shared<game::Rules const>(std::move(*loaded.ruleset), install);
    }();
    return rules;
}

// One connection toward the host, as a player's program would hold it.
struct TestClient {
    std::unique_ptr<Connection> connection;
    std::uint64_t peerId = 0;

    template <class Record>
    void send(Record const& record) {
        sendRecord(*connection, record);
        connection->flush();
    }
};

class HostTest : public ::testing::Test {
protected:
    SteadyTime now = std::chrono::steady_clock::now();
    std::shared_ptr<game::Rules const> hostRules = game::testing::sampleStateRules();
    std::unique_ptr<HostSession> host;
    std::vector<NetEvent> events;

    void SetUp() override { setDefaultPasswordWork(PasswordWork{8, 1}); }
    void TearDown() override {
        host.reset();
        setDefaultPasswordWork(PasswordWork{131072, 3});
    }

    static HostSettings testSettings() {
        HostSettings settings;
        settings.upnp = false;
        settings.lanDiscovery = false;
        settings.bindAddress = "127.0.0.1";
        settings.port = 0;
        settings.playerSlots = 3;
        settings.gameName = "Test game";
        return settings;
    }

    void make(HostSettings settings = testSettings()) {
        host = std::make_unique<HostSession>(hostRules, std::move(settings),
                                             [this] { return now; });
    }

    void startHost(HostSettings settings = testSettings()) {
        make(std::move(settings));
        std::optional<std::string> const failure = host->start();
        ASSERT_FALSE(failure) << *failure;
    }

    // A game under way, hosted as a saved game is.
    void resumeHost(game::GameState state, game::SavedGameHeader const& header = {},
                    HostSettings settings = testSettings()) {
        make(std::move(settings));
        std::optional<std::string> const failure = host->resumeSavedGame(std::move(state), header);
        ASSERT_FALSE(failure) << *failure;
    }

    void pump(int wait = 0) {
        std::vector<NetEvent> more = host->poll(wait);
        events.insert(events.end(), more.begin(), more.end());
    }

    bool sawEvent(NetEventKind kind, std::string const& text) const {
        for (NetEvent const& event : events) {
            if (event.kind == kind && event.text == text) return true;
        }
        return false;
    }

    // A player-turn event for this player's turn: the name is the event's
    // player, and the host adds no text of its own.
    bool sawPlayerTurn(std::string const& player) const {
        for (NetEvent const& event : events) {
            if (event.kind == NetEventKind::PlayerTurn && event.player == player && event.text.empty()) return true;
        }
        return false;
    }

    HostSession::Peer const* peer(std::uint64_t id) const {
        for (auto const& p : host->peers()) {
            if (p->id == id) return p.get();
        }
        return nullptr;
    }

    TestClient connect() {
        TestClient client;
        SocketResult connecting = connectTcp("127.0.0.1", host->boundPort());
        EXPECT_TRUE(connecting) << connecting.error();
        if (!connecting) return client;
        client.connection = std::make_unique<Connection>(std::move(connecting).value(), std::uint64_t{1} << 24);
        // Peers may go meanwhile: the new one is the one with a new id.
        std::uint64_t known = 0;
        for (auto const& p : host->peers()) known = std::max(known, p->id);
        auto newest = [&]() -> std::uint64_t {
            std::uint64_t id = 0;
            for (auto const& p : host->peers()) id = std::max(id, p->id);
            return id > known ? id : 0;
        };
        waitUntil([&] { return newest() != 0; }, [&] { pump(5); });
        client.peerId = newest();
        EXPECT_NE(client.peerId, 0u) << "the host did not accept";
        return client;
    }

    // The next message of the client, pumping the host meanwhile.
    std::optional<Message> next(TestClient& client, std::chrono::milliseconds deadline = kLoopbackDeadline) {
        std::optional<Message> message;
        waitUntil([&] { return message || !client.connection->error().empty() || client.connection->peerClosed(); },
                  [&] {
                      pump(0);
                      client.connection->flush();
                      waitOn(client.connection->socket(), false, 2);
                      client.connection->receive();
                      message = client.connection->nextMessage();
                  },
                  deadline);
        if (!message) message = client.connection->nextMessage();
        return message;
    }

    // The next message of the given number, skipping others.
    std::optional<Message> nextOf(TestClient& client, MessageType type) {
        for (int i = 0; i < 50; ++i) {
            std::optional<Message> message = next(client);
            if (!message) return std::nullopt;
            if (message->type == messageNumber(type)) return message;
        }
        return std::nullopt;
    }

    // Whether the host ended the client's connection without sending more.
    bool closedSilently(TestClient& client) {
        std::optional<Message> const message = next(client);
        waitUntil([&] { return client.connection->peerClosed(); },
                  [&] {
                      pump(0);
                      waitOn(client.connection->socket(), false, 2);
                      client.connection->receive();
                  });
        return !message && client.connection->peerClosed();
    }

    template <class Record>
    static Record decoded(Message const& message) {
        Record record;
        std::string error;
        EXPECT_TRUE(decodeMessage(message.payload, record, error)) << error;
        return record;
    }
};

}  // namespace vastrel::net::test
