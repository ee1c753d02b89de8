#pragma once
// The large generated game (255 systems, 20 empires, 6,000 vehicles) hosted
// on loopback with each of its 20 empires' players logged in and reading,
// made once per benchmark program. The engine's entries that change the game
// are stubbed, so that the figures are the host's own work.

#include "bench_players.h"

#include "game/large_state_game.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::net::bench {

inline constexpr std::uint64_t kGameId = 0x1a59'0000'0000'0001;

struct HostedLargeGame {
    std::unique_ptr<HostSession> host;
    BenchPlayers players;
    std::string error;

    HostedLargeGame() {
        setDefaultPasswordWork(leastWork());
        HostSettings settings;
        settings.upnp = false;
        settings.lanDiscovery = false;
        settings.bindAddress = "127.0.0.1";
        settings.port = 0;
        settings.playerSlots = 20;
        settings.pingInterval = 1'000'000;
        settings.silenceTimeout = 1'000'000;
        host = std::make_unique<HostSession>(game::bench::largeStateRules(), std::move(settings));
        game::GameState state = game::bench::largeHumanGame();
        std::vector<BenchLogin> logins;
        for (game::Empire& empire : state.empires) {
            BenchLogin login{empire.name, "password of " + empire.name};
            auto const key = PasswordKey::derive(login.password, kGameId, leastWork());
            empire.password_check = verifierText(*key);
            logins.push_back(std::move(login));
        }
        game::SavedGameHeader header;
        header.gameId = kGameId;
        if (std::optional<std::string> failure = host->resumeSavedGame(std::move(state), header)) {
            error = *failure;
            return;
        }
        if (host->views().size() != host->game()->empires.size() + 1) {
            error = "the views could not be made";
            return;
        }
        HostEngine stub = HostEngine::landed();
        stub.processTurn = [](game::Rules const&, game::GameState& game, std::span<game::EmpireOrders const>,
                              game::TurnOptions const&) {
            ++game.turn;
            return game::TurnResult{};
        };
        stub.runLiveCommand = [](game::Rules const&, game::GameState&, game::EmpireId, game::cmd::Command const&,
                                 bool) { return game::TurnResult{}; };
        host->setEngine(std::move(stub));
        error = players.join(*host, logins);
        if (!error.empty()) return;
        players.startDraining();
        drain();
    }

    // Until every peer's queue has left, as the pump would send it.
    void drain() {
        for (int round = 0; round < 100000; ++round) {
            std::vector<PollEntry> waiting;
            for (auto const& peer : host->peers()) {
                if (peer->connection.hasUnsent()) waiting.push_back({peer->connection.socket().handle(), false, true});
            }
            if (waiting.empty()) return;
            pollSockets(waiting, 5);
            host->flushAll();
        }
    }
};

inline HostedLargeGame& hostedLargeGame() {
    static HostedLargeGame game;
    return game;
}

}  // namespace vastrel::net::bench
