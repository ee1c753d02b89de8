#pragma once
// Whole network games on loopback: a host and client sessions as the
// players' programs hold them, on the sample data set with its installation,
// every one polled in turn until what the test waits for holds. The host and
// the clients share the test's clock, so nothing times out unless the test
// moves it.

#include "netgame/client/client_session.h"

#include "host_fixture.h"

#include "game/codec/game_state_codec.h"
#include "game/codec/state_digest.h"
#include "game/commands/records/empire_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::net {

struct ClientSessionTestAccess {
    // Changes the held copy as a faulty client would.
    template <class Change>
    static void changeHeldGame(ClientSession& client, Change&& change) {
        if (client.game_) change(*client.game_);
    }
};

}  // namespace vastrel::net

namespace vastrel::net::test {

inline game::cmd::Command note(std::string text) {
    return game::cmd::SetSystemNote{game::SystemId(0), std::move(text)};
}

// The marker a command carries, empty for another kind of command.
inline std::string markerOf(game::cmd::Command const& command) {
    auto const* set = std::get_if<game::cmd::SetSystemNote>(&command);
    return set != nullptr ? set->note : std::string();
}

class NetworkGameTest : public HostTest {
protected:
    struct Player {
        std::unique_ptr<ClientSession> session;
        std::vector<NetEvent> events;
    };
    std::vector<Player> clients;

    NetworkGameTest() { hostRules = sampleInstallationRules(); }

    void TearDown() override {
        clients.clear();
        HostTest::TearDown();
    }

    static HostSettings networkSettings(bool simultaneous, std::int32_t slots) {
        HostSettings settings = testSettings();
        settings.playerSlots = slots;
        settings.setup.seed = 777;
        settings.setup.options.simultaneous = simultaneous;
        return settings;
    }

    JoinSettings joinSettings(std::string const& name) const {
        JoinSettings settings;
        settings.port = host->boundPort();
        settings.playerName = name;
        settings.password = name + " secret";
        settings.dataSetIdentity = host->settings().dataSetIdentity;
        settings.dataSet = hostRules->dataSetSizes();
        return settings;
    }

    ClientSession& addClient(std::string const& name) {
        Player player;
        player.session = std::make_unique<ClientSession>(joinSettings(name), [this] { return now; });
        clients.push_back(std::move(player));
        ClientSession& session = *clients.back().session;
        EXPECT_FALSE(session.connect());
        return session;
    }

    void pumpAll(int wait = 1) {
        pump(wait);
        for (Player& player : clients) {
            std::vector<NetEvent> more = player.session->poll(0);
            player.events.insert(player.events.end(), more.begin(), more.end());
        }
    }

    template <class Done>
    bool until(Done done, std::chrono::milliseconds deadline = std::chrono::milliseconds(20000)) {
        return waitUntil(done, [&] { pumpAll(); }, deadline);
    }

    // Every client joined and ready in the lobby, then the game made.
    void startGame(HostSettings settings, std::vector<std::string> const& names) {
        startHost(std::move(settings));
        for (std::string const& name : names) addClient(name);
        ASSERT_TRUE(until([&] {
            return std::all_of(clients.begin(), clients.end(),
                               [](Player const& p) { return p.session->state() == ClientState::Joined; });
        }));
        for (Player& player : clients) player.session->setReady(true);
        ASSERT_TRUE(until([&] { return host->checkStart(false).empty(); }));
        ASSERT_EQ(host->createGame(false), std::nullopt);
        ASSERT_TRUE(until([&] { return allHoldTheHostsTurn(); }));
    }

    bool allHoldTheHostsTurn() const {
        return std::all_of(clients.begin(), clients.end(), [&](Player const& p) {
            return p.session->state() == ClientState::Playing && p.session->game() &&
                   p.session->game()->turn == host->game()->turn && !p.session->turnStatus().processing;
        });
    }

    // Each client's copy is the view the host last made for its empire.
    void expectCopiesEqualTheViews() const {
        for (Player const& player : clients) {
            ClientSession const& session = *player.session;
            ASSERT_TRUE(session.game());
            auto const empire = static_cast<std::size_t>(session.empire());
            ASSERT_LT(empire + 1, host->views().size());
            auto const view = game::decodeGameState(*host->views()[empire]);
            ASSERT_TRUE(view.ok());
            EXPECT_EQ(game::stateDigest(*session.game()), game::stateDigest(view.value()))
                << session.settings().playerName;
        }
    }

    std::size_t eventsOf(NetEventKind kind) const {
        std::size_t count = static_cast<std::size_t>(
            std::count_if(events.begin(), events.end(), [&](NetEvent const& e) { return e.kind == kind; }));
        for (Player const& player : clients) {
            count += static_cast<std::size_t>(std::count_if(player.events.begin(), player.events.end(),
                                                            [&](NetEvent const& e) { return e.kind == kind; }));
        }
        return count;
    }
};

}  // namespace vastrel::net::test
