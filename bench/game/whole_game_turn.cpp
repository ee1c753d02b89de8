// Not a benchmark: the whole-turn benchmark's game for instruction counts
// where the machine has no hardware counters.
//
//   vastrel_whole_game_turn save FOLDER [TURN...]
//                                         plays the game and writes the states
//                                         of the turns (100, 200 and 300 unless
//                                         named, in rising order) there
//   vastrel_whole_game_turn play FILE [TIMES]
//                                         plays one turn from a written state
//                                         and prints how long the turn took;
//                                         with TIMES, plays it that often, each
//                                         time on a fresh copy of the state, as
//                                         the benchmark repeats it (its later
//                                         turns find what the first one left
//                                         in memory: kept copies, memo tables,
//                                         the allocator's free lists)
//   vastrel_whole_game_turn round FILE    the same state played as a
//                                         turn-based game: one round of
//                                         player turns
//
// Count one turn with
//   valgrind --tool=callgrind --toggle-collect='vastrel::game::processTurn*'
//            vastrel_whole_game_turn play FOLDER/turn-300.state
// (one command line)
// Written states lack what a state keeps only in memory (the turn's event
// notes), so their turn may differ a little from the benchmark's.

#include "game/codec/game_state_codec.h"
#include "game/codec/state_digest.h"
#include "whole_game.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using namespace vastrel::game;

std::size_t living(GameState const& state) {
    std::size_t count = 0;
    for (Vehicle const& vehicle : state.vehicles) count += vehicle.isAlive() ? 1 : 0;
    return count;
}

std::size_t colonies(GameState const& state) {
    std::size_t count = 0;
    for (std::optional<Colony> const& colony : state.colonies) count += colony ? 1 : 0;
    return count;
}

int save(std::filesystem::path const& folder, std::vector<std::int32_t> const& turns) {
    Rules const& rules = vastrel::bench::wholeGameRules();
    GameState state = vastrel::bench::newWholeGame(rules);
    std::filesystem::create_directories(folder);
    for (std::int32_t const turn : turns) {
        vastrel::bench::playWholeGameTo(rules, state, turn);
        if (state.turn != turn) {
            fmt::print(stderr, "the game ended at turn {}\n", state.turn);
            return 1;
        }
        auto encoded = encodeGameState(state);
        if (!encoded.ok()) {
            fmt::print(stderr, "turn {}: {}\n", turn, encoded.error());
            return 1;
        }
        std::filesystem::path const file = folder / fmt::format("turn-{}.state", turn);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        std::vector<std::uint8_t> const& bytes = encoded.value();
        out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            fmt::print(stderr, "{} could not be written\n", file.string());
            return 1;
        }
        fmt::print("{}: turn {}, {} vehicles, {} colonies, {} designs\n", file.string(), turn, living(state),
                   colonies(state), state.designs.size());
    }
    return 0;
}

int play(std::filesystem::path const& file, bool turnBased, std::int32_t times) {
    Rules const& rules = vastrel::bench::wholeGameRules();
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> const bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto decoded = decodeGameState(bytes);
    if (!decoded.ok()) {
        fmt::print(stderr, "{}: {}\n", file.string(), decoded.error());
        return 1;
    }
    GameState const before = std::move(decoded).value();
    fmt::print("turn {}, {} vehicles, {} colonies\n", before.turn, living(before), colonies(before));
    for (std::int32_t round = 0; round < times; ++round) {
        GameState state = before;
        if (turnBased) state.options.simultaneous = false;
        auto const start = std::chrono::steady_clock::now();
        TurnResult const result = processTurn(rules, state, {}, TurnOptions{});
        std::chrono::duration<double, std::milli> const took = std::chrono::steady_clock::now() - start;
        static_cast<void>(result);
        fmt::print("the turn took {:.1f} ms\n", took.count());
        if (round == 0) fmt::print("digest after the turn {:016x}\n", stateDigest(state));
    }
    return 0;
}

bool readCount(std::string_view text, std::int32_t minimum, std::int32_t& value) {
    auto const [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    return fault == std::errc{} && end == text.data() + text.size() && value >= minimum;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::string_view const mode = argc > 1 ? argv[1] : "";
        if (argc >= 3 && mode == "save") {
            std::vector<std::int32_t> turns;
            for (int i = 3; i < argc; ++i) {
                std::int32_t turn = 0;
                std::string_view const text = argv[i];
                if (!readCount(text, 1, turn) || (!turns.empty() && turn <= turns.back())) {
                    fmt::print(stderr, "not a turn after the last: {}\n", text);
                    return 2;
                }
                turns.push_back(turn);
            }
            if (turns.empty()) turns = {100, 200, 300};
            return save(argv[2], turns);
        }
        if ((argc == 3 || argc == 4) && (mode == "play" || mode == "round")) {
            std::int32_t times = 1;
            if (argc == 4 && !readCount(argv[3], 1, times)) {
                fmt::print(stderr, "not a count of turns: {}\n", argv[3]);
                return 2;
            }
            return play(argv[2], mode == "round", times);
        }
        fmt::print(stderr,
                   "usage: vastrel_whole_game_turn save FOLDER [TURN...] | play FILE [TIMES] | round FILE [TIMES]\n");
        return 2;
    } catch (std::exception const& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
