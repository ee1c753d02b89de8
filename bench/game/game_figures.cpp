// What a computer-only new game on the sample data set looks like as it is
// played: at chosen turns the colonies, vehicles, vehicles built, designs by
// type, systems explored, contacts, treaties and battles so far, and the mean
// time of a turn since the last line. A measuring program, run by hand:
//
//   vastrel_game_figures [empires] [systems] [quadrant size] [turns] [flow] [seed]
//
// flow is "simultaneous" or "turn-based"; the defaults are 8 empires on 60
// systems of a medium quadrant, 100 turns, simultaneous, seed 20240607. An
// empire destroyed on the way is named with its last messages. The data set
// is the sample's, or the installation that VASTREL_FIGURES_DATA names.

#include "game/galaxy/game_setup.h"
#include "game/model/game_state.h"
#include "game/newgame/new_game.h"
#include "game/rules/rules.h"
#include "game/turn/process_turn.h"
#include "ruleset/load.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace vastrel::game;

struct Options {
    std::size_t empires = 8;
    std::int32_t systems = 60;
    std::int32_t quadrantSize = 1;
    std::int32_t turns = 100;
    bool simultaneous = true;
    std::uint64_t seed = 20240607;
};

// Arguments are read by position, so a later one can only be given along with all those before it:
// "4 40" sets four empires and 40 systems and keeps the other defaults. Text that isn't a number
// reads as 0.
Options parse(int argc, char** argv) {
    Options options;
    if (argc > 1) options.empires = std::strtoul(argv[1], nullptr, 10);
    if (argc > 2) options.systems = static_cast<std::int32_t>(std::strtol(argv[2], nullptr, 10));
    if (argc > 3) options.quadrantSize = static_cast<std::int32_t>(std::strtol(argv[3], nullptr, 10));
    if (argc > 4) options.turns = static_cast<std::int32_t>(std::strtol(argv[4], nullptr, 10));
    // Only the exact word "turn-based" switches the flow; any other text means simultaneous.
    if (argc > 5) options.simultaneous = std::string_view{argv[5]} != "turn-based";
    if (argc > 6) options.seed = std::strtoull(argv[6], nullptr, 10);
    return options;
}

// A run of 130 turns reports at 10, 25, 50, 100 and 130. Turn 0 would pass too, but the loop in
// run starts at 1 and prints the opening state itself.
bool checkpoint(std::int32_t turn, std::int32_t last) {
    return turn == 10 || turn == 25 || turn == 50 || turn == 100 || turn % 100 == 0 || turn == last;
}

// The map keeps its keys sorted, so types appear in the same order on every line and reports are
// easy to compare. Two types might read "Base 2, Scout 5"; an empty map gives an empty string.
std::string listed(std::map<std::string, int> const& types) {
    std::string text;
    for (auto const& [type, count] : types) text += fmt::format("{}{} {}", text.empty() ? "" : ", ", type, count);
    return text;
}

std::string designsByType(GameState const& state) {
    std::map<std::string, int> types;
    for (Design const& design : state.designs) ++types[design.design_type];
    return listed(types);
}

std::string vehiclesByType(GameState const& state) {
    std::map<std::string, int> types;
    for (Vehicle const& vehicle : state.vehicles) {
        // A negative design index turns into a huge unsigned number, so the single bound check
        // below rejects it along with indexes past the end.
        auto const design = static_cast<std::size_t>(vehicle.design);
        if (vehicle.isAlive() && design < state.designs.size()) ++types[state.designs[design].design_type];
    }
    return listed(types);
}

// One number per empire in the order of state.empires. An empire without colonies still gets its
// 0, so a column stands for the same empire from one report to the next.
std::string coloniesByEmpire(GameState const& state) {
    std::string text;
    for (Empire const& empire : state.empires) {
        std::size_t colonies = 0;
        for (auto const& colony : state.colonies) colonies += colony && colony->owner == empire.id ? 1 : 0;
        text += fmt::format("{}{}", text.empty() ? "" : " ", colonies);
    }
    return text;
}

void report(GameState const& state, std::size_t battles, double meanMs) {
    std::size_t colonies = 0;
    for (auto const& colony : state.colonies) colonies += colony ? 1 : 0;
    std::size_t vehicles = 0;
    // The list can hold vehicles that are no longer alive, so its size alone would not do as the
    // count.
    for (Vehicle const& vehicle : state.vehicles) vehicles += vehicle.isAlive() ? 1 : 0;
    std::int64_t built = 0;
    for (Design const& design : state.designs) built += design.built;
    std::size_t explored = 0;
    std::size_t contacts = 0;
    std::size_t treaties = 0;
    std::size_t wars = 0;
    std::size_t alive = 0;
    for (Empire const& empire : state.empires) {
        alive += empire.alive != 0 ? 1 : 0;
        // Summed over empires: a system that three empires have explored adds three.
        for (std::uint8_t const seen : empire.knowledge.systems_explored) explored += seen != 0 ? 1 : 0;
        // Starting past the empire's own id counts each pair once, from the side of the lower id;
        // four empires give 3 + 2 + 1 = 6 pairs. This relies on relations being indexed by empire
        // id.
        for (std::size_t other = empire.id.value + 1; other < empire.relations.size(); ++other) {
            Relation const& relation = empire.relations[other];
            contacts += relation.contact != 0 ? 1 : 0;
            // Wars are kept out of the treaty figure, and a relation that is neither war nor a
            // proposable treaty adds to neither.
            if (relation.treaty == static_cast<std::uint8_t>(Treaty::War)) {
                ++wars;
            } else if (isProposableTreaty(relation.treaty)) {
                ++treaties;
            }
        }
    }
    fmt::print(
        "turn {:3}: empires alive {}, colonies {}, vehicles {}, built {}, designs {}, explored {}, contacts {}, "
        "treaties {}, wars {}, battles {}, {:.1f} ms per turn\n"
        "  designs by type: {}\n  vehicles by type: {}\n  colonies by empire: {}\n",
        state.turn, alive, colonies, vehicles, built, state.designs.size(), explored, contacts, treaties, wars,
        battles, meanMs, designsByType(state), vehiclesByType(state), coloniesByEmpire(state));
}

// What an empire's own log said in its last turn: why it fell.
void reportDestroyed(GameState const& state, Empire const& empire) {
    fmt::print("turn {:3}: empire {} ({}) destroyed; its last messages:\n", state.turn, empire.id.value, empire.name);
    for (LogEntry const& entry : empire.turn_log) {
        // Keeps entries from the current turn and the two before it: with state.turn at 40, those
        // of turns 38, 39 and 40.
        if (entry.turn + 2 >= state.turn) fmt::print("    turn {}: {}: {}\n", entry.turn, entry.title, entry.text);
    }
}

// Loads the rules, sets up the game and plays it to the turn limit or the end of the game. Returns
// 1 if the data set or the new game fails, otherwise 0.
int run(Options const& options) {
    // The environment variable replaces the whole installation folder, so the folder it names must
    // have its own "Data" folder inside.
    std::filesystem::path const install = std::getenv("VASTREL_FIGURES_DATA") != nullptr
                                              ? std::filesystem::path(std::getenv("VASTREL_FIGURES_DATA"))
                                              : std::filesystem::path(VASTREL_TEST_DATA) / "classic";
    vastrel::ruleset::LoadResult loaded = vastrel::ruleset::loadRuleset(install / "Data");
    if (!loaded.ruleset) {
        fmt::print(stderr, "the sample data set did not load\n");
        return 1;
    }
    // The ruleset is moved out of loaded, which must not be used for it after this.
    Rules const rules(std::move(*loaded.ruleset), install);
    GameSetup setup;
    setup.seed = options.seed;
    setup.options.systems = options.systems;
    setup.options.quadrant_size = options.quadrantSize;
    setup.options.simultaneous = options.simultaneous;
    // Every empire is played by the computer, so the turns below need no player.
    for (std::size_t i = 0; i < options.empires; ++i) {
        EmpireSetup empire;
        empire.kind = kEmpireComputer;
        setup.empires.push_back(empire);
    }
    auto made = newGame(rules, setup, NewGameExtras{});
    if (!made.ok()) {
        fmt::print(stderr, "no new game: {}\n", made.error());
        return 1;
    }
    GameState state = std::move(made).value();
    // The number of systems comes from the finished galaxy, not from the option, so the line shows
    // what was really made.
    fmt::print("{} empires, {} systems, quadrant size {}, {} turns, {}, seed {}\n", options.empires,
               state.galaxy.systems.size(), options.quadrantSize, options.turns,
               options.simultaneous ? "simultaneous" : "turn-based", options.seed);
    report(state, 0, 0.0);
    std::size_t battles = 0;
    auto since = std::chrono::steady_clock::now();
    std::int32_t turnsSince = 0;
    for (std::int32_t turn = 1; turn <= options.turns && state.game_over == 0; ++turn) {
        // processTurn changes state in place, so the flags are copied first; comparing them by
        // position afterwards finds the empires that fell in this very turn, and each is reported
        // then.
        std::vector<std::uint8_t> alive;
        for (Empire const& empire : state.empires) alive.push_back(empire.alive);
        // Read before the turn is processed, because state.turn may have moved on afterwards.
        // Battles are counted only if they carry this number, so that a record kept for several
        // rounds isn't counted again.
        std::int32_t const playedTurn = state.turn;
        TurnResult const result = processTurn(rules, state, {}, TurnOptions{});
        (void)result;
        for (std::size_t i = 0; i < alive.size(); ++i) {
            if (alive[i] != 0 && state.empires[i].alive == 0) reportDestroyed(state, state.empires[i]);
        }
        // A turn-based game keeps the battles of a few rounds.
        for (BattleRecord const& battle : state.battles) battles += battle.turn == playedTurn ? 1 : 0;
        ++turnsSince;
        if (checkpoint(turn, options.turns)) {
            auto const now = std::chrono::steady_clock::now();
            // The mean covers only the turns since the last report: at turn 25 that is the 15
            // turns from 11 to 25. turnsSince has just been raised, so it is at least 1 here.
            double const ms = std::chrono::duration<double, std::milli>(now - since).count() / turnsSince;
            report(state, battles, ms);
            since = now;
            turnsSince = 0;
        }
    }
    return 0;
}

}  // namespace

// An exception from loading or play ends the program with its message on stderr and exit code 1,
// the same code that run returns for a failed setup.
int main(int argc, char** argv) {
    try {
        return run(parse(argc, argv));
    } catch (std::exception const& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
