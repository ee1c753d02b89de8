// Not a benchmark: the arena benchmark's game written to a file at a turn
// and played on from it, for instruction counts under callgrind.
//
//   vastrel_arena_turns save FILE [TURN]   plays the game to TURN (200 unless
//                                          named) and writes its state there
//   vastrel_arena_turns arena FILE [TURNS] plays TURNS turns (100 unless
//                                          named) from the state through the
//                                          match, as the arena does
//   vastrel_arena_turns engine FILE [TURNS]
//                                          the same turns with the turn alone
//
// Count the match's turns, or the engine's share of them, with
//   valgrind --tool=callgrind --toggle-collect='vastrel::sdk::playMatch*'
//            vastrel_arena_turns arena FILE
// (one command line; 'vastrel::game::processTurn*' for the engine's share).
// Written states lack what a state keeps only in memory (the turn's event
// notes), so their turns may differ a little from the benchmark's.

#include "arena_game.h"

#include "core/files.h"
#include "game/codec/game_state_codec.h"
#include "game/codec/state_digest.h"
#include "game/turn/process_turn.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <exception>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using namespace vastrel;

constexpr std::uint64_t kLargestState = 1ULL << 30;

int save(std::filesystem::path const& file, std::uint32_t turn) {
    game::Rules const& rules = bench::arenaRules();
    sdk::MatchOutcome played = sdk::playMatch(rules, bench::arenaMatch(rules, turn));
    if (!played) {
        fmt::print(stderr, "the match failed: {}\n", played.error());
        return 1;
    }
    game::GameState const& state = played.value().finalState;
    auto encoded = game::encodeGameState(state);
    if (!encoded.ok()) {
        fmt::print(stderr, "{}\n", encoded.error());
        return 1;
    }
    if (auto written = core::writeFileAtomically(file, encoded.value()); !written) {
        fmt::print(stderr, "{}\n", written.error());
        return 1;
    }
    fmt::print("{}: turn {}, {} vehicles, {} designs\n", file.string(), state.turn, state.vehicles.size(),
               state.designs.size());
    return 0;
}

int play(std::filesystem::path const& file, bool throughMatch, std::uint32_t turns) {
    game::Rules const& rules = bench::arenaRules();
    auto const bytes = core::readFileBytes(file, kLargestState);
    if (!bytes) {
        fmt::print(stderr, "{}\n", bytes.error());
        return 1;
    }
    auto decoded = game::decodeGameState(bytes.value());
    if (!decoded.ok()) {
        fmt::print(stderr, "{}: {}\n", file.string(), decoded.error());
        return 1;
    }
    game::GameState state = std::move(decoded).value();
    auto const start = std::chrono::steady_clock::now();
    if (throughMatch) {
        sdk::MatchSetup match = bench::arenaMatch(rules, turns);
        match.startState = std::move(state);
        sdk::MatchOutcome played = sdk::playMatch(rules, std::move(match));
        if (!played) {
            fmt::print(stderr, "the match failed: {}\n", played.error());
            return 1;
        }
        state = std::move(played).value().finalState;
    } else {
        // As the match plays a simultaneous turn.
        game::TurnOptions options;
        options.playForIdleHumans = true;
        options.explainFailedOrders = false;
        for (std::uint32_t turn = 0; turn < turns && state.game_over == 0; ++turn)
            static_cast<void>(game::processTurn(rules, state, {}, options));
    }
    std::chrono::duration<double, std::milli> const took = std::chrono::steady_clock::now() - start;
    fmt::print("to turn {}: {:.1f} ms a turn, digest {:016x}\n", state.turn, took.count() / turns,
               game::stateDigest(state));
    return 0;
}

bool readCount(std::string_view text, std::uint32_t& value) {
    auto const [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    return fault == std::errc{} && end == text.data() + text.size() && value >= 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::string_view const mode = argc > 1 ? argv[1] : "";
        std::uint32_t count = mode == "save" ? 200 : 100;
        if (argc == 4 && !readCount(argv[3], count)) {
            fmt::print(stderr, "not a count of turns: {}\n", argv[3]);
            return 2;
        }
        if (argc == 3 || argc == 4) {
            if (mode == "save") return save(argv[2], count);
            if (mode == "arena" || mode == "engine") return play(argv[2], mode == "arena", count);
        }
        fmt::print(stderr, "usage: vastrel_arena_turns save FILE [TURN] | arena FILE [TURNS] | engine FILE [TURNS]\n");
        return 2;
    } catch (std::exception const& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
