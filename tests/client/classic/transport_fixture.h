#pragma once
// A network game on 127.0.0.1 as two players' programs hold it once the
// lobby has started it: Hal hosts it inside the client and plays empire 0,
// Ann joined it and plays the other; each program's network session is
// wrapped in its transport, and, where a test plays through the classic
// session, a session of each program owns its transport. UPnP and LAN
// discovery are off; host and client read the test's clock, so nothing
// times out unless the test moves it, and every wait ends by itself.

#include "client/sample_game.h"

#include "client/classic/session/classic_session.h"
#include "client/classic/session/client_transport.h"
#include "client/classic/session/host_transport.h"
#include "game/commands/records/empire_commands.h"
#include "game/turn/empire_view.h"
#include "net/password_work.h"
#include "netgame/client/client_session.h"
#include "netgame/host/host_session.h"
#include "support/loopback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {

// A harmless command that carries a marker, so that a test can count what
// the host carried out.
inline game::cmd::Command note(std::string text) {
    return game::cmd::SetSystemNote{game::SystemId(0), std::move(text)};
}

// The marker a command carries, empty for another kind of command.
inline std::string markerOf(game::cmd::Command const& command) {
    auto const* set = std::get_if<game::cmd::SetSystemNote>(&command);
    return set != nullptr ? set->note : std::string();
}

inline long linesOf(TurnTransport const& transport, std::string const& line) {
    return std::count(transport.log().begin(), transport.log().end(), line);
}

// The whole log, for a failure's message.
inline std::string logText(TurnTransport const& transport) {
    std::string text;
    for (std::string const& line : transport.log()) text += line + "\n";
    return text;
}

class TransportTest : public ::testing::Test {
protected:
    net::SteadyTime now = std::chrono::steady_clock::now();
    std::shared_ptr<game::Rules const> rules = sharedSampleRules();
    // Until the game starts, the lobby's sessions; then the transports own
    // them, and the classic sessions own the transports.
    std::unique_ptr<net::HostSession> lobbyHost;
    std::unique_ptr<net::ClientSession> lobbyClient;
    std::unique_ptr<HostTransport> host;
    std::unique_ptr<ClientTransport> client;
    std::unique_ptr<ClassicSession> hostGame;
    std::unique_ptr<ClassicSession> clientGame;

    void SetUp() override {
        (void)sessionSettings();
        net::setDefaultPasswordWork(net::PasswordWork{8, 1});
    }
    void TearDown() override {
        clientGame.reset();
        client.reset();
        hostGame.reset();
        host.reset();
        lobbyClient.reset();
        lobbyHost.reset();
        net::setDefaultPasswordWork(net::PasswordWork{131072, 3});
    }

    static net::HostSettings hostSettings(bool simultaneous) {
        net::HostSettings settings;
        settings.upnp = false;
        settings.lanDiscovery = false;
        settings.bindAddress = "127.0.0.1";
        settings.port = 0;
        settings.playerSlots = 2;
        settings.gameName = "Transport game";
        settings.hostPlayer = net::HostPlayer{"Hal", "", {}};
        settings.setup.seed = 31;
        settings.setup.options.systems = 8;
        settings.setup.options.simultaneous = simultaneous;
        return settings;
    }

    std::string masterPassword;  // Ann's program gives it when set
    std::filesystem::path hostSavePath;  // where Hal's game saves itself; empty: nowhere

    net::Clock clock() {
        return [this] { return now; };
    }

    net::JoinSettings joinSettings(std::string const& name, std::string const& password) const {
        net::JoinSettings settings;
        settings.port = hostSession().boundPort();
        settings.playerName = name;
        settings.password = password;
        settings.masterPassword = masterPassword;
        settings.dataSetIdentity = hostSession().settings().dataSetIdentity;
        settings.dataSet = rules->dataSetSizes();
        return settings;
    }

    net::HostSession& hostSession() const {
        if (hostGame) return hostTransport().hostSession();
        return host ? host->hostSession() : *lobbyHost;
    }
    net::ClientSession& clientSession() const {
        if (clientGame) return clientTransport().clientSession();
        return client ? client->clientSession() : *lobbyClient;
    }

    // One frame of each program's network work, through the transports once
    // they exist; the states they hand on are kept for the test.
    std::vector<game::GameState> hostStates;
    std::vector<game::GameState> clientStates;
    void pump() {
        if (host) {
            if (auto state = host->poll()) hostStates.push_back(std::move(*state));
        } else {
            (void)lobbyHost->poll(1);
        }
        if (client) {
            if (auto state = client->poll()) clientStates.push_back(std::move(*state));
        } else if (lobbyClient) {
            (void)lobbyClient->poll(0);
        }
    }

    // Frames of the classic sessions' update, which poll the transports.
    void frame() {
        hostGame->update();
        clientGame->update();
    }

    template <class Done, class Step>
    static bool within(Done done, Step step) {
        return net::test::waitUntil(done, step, std::chrono::milliseconds(20000));
    }
    template <class Done>
    bool until(Done done) {
        return within(done, [&] { pump(); });
    }
    template <class Done>
    bool framesUntil(Done done) {
        return within(done, [&] { frame(); });
    }

    // The lobby: Hal hosts, Ann joins and is ready, the game is made and Ann
    // holds it; then each program's transport takes its session.
    void startGame(bool simultaneous, std::optional<net::HostSettings> settings = std::nullopt) {
        lobbyHost = std::make_unique<net::HostSession>(rules, settings ? *settings : hostSettings(simultaneous), clock());
        std::optional<std::string> const failed = lobbyHost->start();
        ASSERT_FALSE(failed) << *failed;
        lobbyClient = std::make_unique<net::ClientSession>(joinSettings("Ann", "Ann secret"), clock());
        ASSERT_FALSE(lobbyClient->connect());
        ASSERT_TRUE(until([&] { return lobbyClient->state() == net::ClientState::Joined; }));
        lobbyClient->setReady(true);
        ASSERT_TRUE(until([&] { return lobbyHost->checkStart(true).empty(); }));
        ASSERT_EQ(lobbyHost->createGame(true), std::nullopt);
        ASSERT_EQ(lobbyHost->hostEmpire(), 0);
        ASSERT_TRUE(until([&] {
            return lobbyClient->state() == net::ClientState::Playing && lobbyClient->game() &&
                   lobbyClient->game()->turn == lobbyHost->game()->turn;
        }));
        host = std::make_unique<HostTransport>(rules, std::move(lobbyHost), hostSavePath);
        client = std::make_unique<ClientTransport>(std::move(lobbyClient), clock());
    }

    // As the lobby starts the game's classic sessions: the host's empire's
    // view, Ann's copy; the transports go to them.
    void startSessions() {
        net::HostSession const& hosted = host->hostSession();
        game::EmpireId const hal(hosted.hostEmpire());
        hostGame = std::make_unique<ClassicSession>(rules, game::empireView(*rules, *hosted.game(), hal.value), hal,
                                                    SessionMode::Network);
        hostGame->gameId = hosted.activeGameId();
        hostGame->transport = std::move(host);
        net::ClientSession const& joined = client->clientSession();
        game::EmpireId const ann(joined.empire());
        clientGame = std::make_unique<ClassicSession>(rules, *joined.game(), ann, SessionMode::Network);
        clientGame->gameId = joined.gameId();
        clientGame->transport = std::move(client);
    }

    HostTransport& hostTransport() const { return static_cast<HostTransport&>(*hostGame->transport); }
    ClientTransport& clientTransport() const { return static_cast<ClientTransport&>(*clientGame->transport); }

    static bool logHas(TurnTransport const& transport, std::string const& line) {
        return std::find(transport.log().begin(), transport.log().end(), line) != transport.log().end();
    }
    static long soundsOf(NetTransport const& transport, std::string const& name) {
        return std::count(transport.pendingSounds.begin(), transport.pendingSounds.end(), name);
    }
};

}  // namespace vastrel::client::classic::testing
