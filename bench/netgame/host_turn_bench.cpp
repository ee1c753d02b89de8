// What a host does around the engine for one simultaneous turn of the large
// game (255 systems, 20 empires, 6,000 vehicles): the kept copy, the 21
// views encoded once each, and a State to each of 20 players reading on
// loopback until every byte has left. The engine's turn is stubbed (it only
// moves the turn on), so the figure is the host's own work.

#include "bench_players.h"

#include "game/large_state_game.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vastrel;

struct HostedLargeGame {
    std::unique_ptr<net::HostSession> host;
    net::bench::BenchPlayers players;
    std::string error;

    HostedLargeGame() {
        net::setDefaultPasswordWork(net::bench::leastWork());
        net::HostSettings settings;
        settings.upnp = false;
        settings.lanDiscovery = false;
        settings.bindAddress = "127.0.0.1";
        settings.port = 0;
        settings.playerSlots = 20;
        settings.pingInterval = 1'000'000;
        settings.silenceTimeout = 1'000'000;
        host = std::make_unique<net::HostSession>(game::bench::largeStateRules(), std::move(settings));
        if (std::optional<std::string> failure = host->start()) {
            error = *failure;
            return;
        }
        game::GameState state = game::bench::largeHumanGame();
        std::vector<net::bench::BenchLogin> logins;
        for (game::Empire& empire : state.empires) {
            net::bench::BenchLogin login{empire.name, "password of " + empire.name};
            auto const key = net::PasswordKey::derive(login.password, host->activeGameId(), net::bench::leastWork());
            empire.password_check = net::verifierText(*key);
            logins.push_back(std::move(login));
        }
        host->setGameForTest(std::move(state));
        if (host->views().size() != host->game()->empires.size() + 1) {
            error = "the views could not be made";
            return;
        }
        net::HostEngine stub = net::HostEngine::landed();
        stub.processTurn = [](game::Rules const&, game::GameState& game, std::span<game::EmpireOrders const>,
                              game::TurnOptions const&) {
            ++game.turn;
            return game::TurnResult{};
        };
        host->setEngine(std::move(stub));
        error = players.join(*host, logins);
        if (!error.empty()) return;
        players.startDraining();
        drain();
    }

    // Until every peer's queue has left, as the pump would send it.
    void drain() {
        for (int round = 0; round < 100000; ++round) {
            std::vector<net::PollEntry> waiting;
            for (auto const& peer : host->peers()) {
                if (peer->connection.hasUnsent()) waiting.push_back({peer->connection.socket().handle(), false, true});
            }
            if (waiting.empty()) return;
            net::pollSockets(waiting, 5);
            host->flushAll();
        }
    }
};

HostedLargeGame& hosted() {
    static HostedLargeGame game;
    return game;
}

void BM_HostTurn(benchmark::State& run) {
    HostedLargeGame& game = hosted();
    if (!game.error.empty()) {
        run.SkipWithError(game.error.c_str());
        return;
    }
    for (auto _ : run) {
        if (std::optional<std::string> failure = game.host->runTurn()) {
            run.SkipWithError(failure->c_str());
            return;
        }
        game.drain();
    }
    std::size_t bytes = 0;
    for (net::SharedBytes const& view : game.host->views()) bytes += view->size();
    run.counters["players"] = static_cast<double>(game.players.size());
    run.counters["view_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_HostTurn)->Unit(benchmark::kMillisecond);

// The 21 views alone, the largest share of the turn.
void BM_HostViews(benchmark::State& run) {
    HostedLargeGame& game = hosted();
    if (!game.error.empty()) {
        run.SkipWithError(game.error.c_str());
        return;
    }
    for (auto _ : run) {
        auto views = game.host->encodeViews();
        benchmark::DoNotOptimize(views);
    }
}
BENCHMARK(BM_HostViews)->Unit(benchmark::kMillisecond);

}  // namespace
