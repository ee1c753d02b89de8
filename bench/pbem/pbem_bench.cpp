// What a host pays to write the turn files of a large simultaneous game: 20
// human empires, each with a password, on the 255-system state, at the least
// password work. The whole call (load, views, digests, seals, signatures and
// writes) is measured, and beside it the views alone and the load alone, so
// that their shares can be read off.

#include "game/codec/saved_game.h"
#include "game/codec/validation.h"
#include "game/codec/state_digest.h"
#include "game/rules/rules.h"
#include "game/turn/empire_view.h"
#include "net/host_key.h"
#include "net/password_key.h"
#include "net/verifier.h"
#include "pbem/write_turn_files.h"
#include "ruleset/load.h"

#include "game/large_state_game.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include "support/this_process.h"

namespace {

namespace fs = std::filesystem;
using namespace vastrel;

constexpr std::uint64_t kGameId = 0x0bad'cafe'0000'0001;

game::Rules const& sampleRules() { return *game::bench::largeStateRules(); }

// The large state as a simultaneous game of living humans with passwords,
// saved once into a folder of its own.
struct HostedGame {
    fs::path folder = fs::temp_directory_path() / ("vastrel-pbem-bench-" + std::to_string(vastrel::test::processId()));
    fs::path gamePath = folder / "large.gam";
    fs::path turns = folder / "turns";
    net::HostKey host = net::HostKey::fromSecret(net::Bytes32{7});
    game::GameState state = game::bench::largeHumanGame();
    std::string error;

    HostedGame() {
        net::PasswordWork const least{net::PasswordWork::kMinKib, net::PasswordWork::kMinPasses};
        for (game::Empire& empire : state.empires) {
            auto const key = net::PasswordKey::derive("password of " + empire.name, kGameId, least);
            empire.password_check = net::verifierText(*key);
        }
        fs::create_directories(folder);
        game::SavedGameHeader header;
        header.gameName = "Large";
        header.gameId = kGameId;
        auto const saved = game::saveGameFile(gamePath, state, header);
        if (!saved.ok()) error = saved.error();
        auto const sizes = sampleRules().dataSetSizes();
        std::string const problem = game::validateGameState(state, &sizes);
        if (!problem.empty()) error = problem;
    }
    ~HostedGame() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

HostedGame& hosted() {
    static HostedGame game;
    return game;
}

void BM_WriteTurnFiles(benchmark::State& run) {
    HostedGame& game = hosted();
    if (!game.error.empty()) {
        run.SkipWithError(game.error.c_str());
        return;
    }
    std::size_t files = 0;
    for (auto _ : run) {
        auto const written = net::writeTurnFiles(sampleRules(), game.gamePath, game.turns, game.host.pbemBox,
                                                 game.host.pbemSigning, true);
        if (!written.ok()) {
            run.SkipWithError(written.error().c_str());
            return;
        }
        files = written.value().files.size();
    }
    run.counters["files"] = static_cast<double>(files);
}
BENCHMARK(BM_WriteTurnFiles)->Unit(benchmark::kMillisecond);

// The 20 views and their digests alone, from the state in memory.
void BM_EmpireViews(benchmark::State& run) {
    HostedGame& game = hosted();
    for (auto _ : run) {
        for (std::size_t i = 0; i < game.state.empires.size(); ++i) {
            game::GameState const view = game::empireView(sampleRules(), game.state, static_cast<std::int32_t>(i));
            benchmark::DoNotOptimize(game::stateDigest(view));
        }
    }
}
BENCHMARK(BM_EmpireViews)->Unit(benchmark::kMillisecond);

// Loading the game file with the data-set check, which every call does once.
void BM_LoadGame(benchmark::State& run) {
    HostedGame& game = hosted();
    for (auto _ : run) {
        auto loaded = game::loadSavedGame(game.gamePath, sampleRules().dataSetSizes());
        if (!loaded.ok()) {
            run.SkipWithError(loaded.error().c_str());
            return;
        }
        benchmark::DoNotOptimize(loaded.value().state.turn);
    }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

}  // namespace
