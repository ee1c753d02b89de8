/*
 * Builds the JSON value that tells a child process how to play one arena game, and checks such a
 * value when it comes from a file. describeArenaGame combines what the run has fixed with the
 * game's number, from which it derives the seed, the file names and who sits where; seatsOf does
 * the seating. descriptionProblem looks at the types and ranges of the same keys, so a field added
 * to one of them usually concerns the other.
 */
#include "tools/sdk/arena_description.h"

#include "core/text_encoding.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <string_view>

namespace vastrel::sdktool {

namespace {

// There may be more seats than players, who then repeat. With players A, B and C and 4 seats, game
// 0 seats A B C A and game 1 seats B C A B. Without players the list is empty, which also avoids a
// division by zero below.
script::Value seatsOf(ArenaRun const& run, std::uint64_t game) {
    script::Value::List seats;
    std::size_t const n = run.players.size();
    if (n == 0) return script::Value(std::move(seats));
    // Game g moves every player g seats on, so that over a run each one
    // plays from every start.
    std::uint64_t const shift = hasSwitch(run.options, "no-swap") ? 0 : game;
    for (std::size_t s = 0; s < run.seats; ++s) {
        // The shift is reduced before it is added, so the sum stays small even for a huge game
        // number.
        ArenaPlayer const& player = run.players[static_cast<std::size_t>((s + shift % n) % n)];
        game::ComputerPlayer controller = player.computerPlayer;
        // An external bot's slot is its seat, so it changes from game to game with the seating,
        // and one bot in two seats gets two slots. The change is made on a copy, as run.players
        // serves every game.
        if (controller.kind == game::ComputerPlayerKind::External) controller.slot = static_cast<std::uint32_t>(s);
        script::Value seat(script::Value::Map{});
        seat.set("ai", player.name);
        seat.set("spec", player.spec);
        seat.set("controller", game::computerPlayerText(controller));
        seat.set("bot", player.command);
        seats.push_back(std::move(seat));
    }
    return script::Value(std::move(seats));
}

}  // namespace

// Four digits are the least, not the limit: 7 gives "game-0007" and 12345 gives "game-12345".
std::string arenaGameStem(std::uint64_t game) { return fmt::format("game-{:04}", game); }

// Gives the first problem found, or nullopt. A field that is absent passes, except "seats", so
// whoever reads the description needs a default for the others. An empty list of seats passes too,
// and texts are checked for their type, not their content.
std::optional<std::string> descriptionProblem(script::Value const& description) {
    if (!description.isMap()) return std::string("the description is not a map of its fields");
    struct Whole {
        std::string_view key;
        std::int64_t low;
        std::int64_t high;
    };
    // The bounds of the arena's own options, which wrote the values.
    static constexpr Whole kWholes[] = {
        {"game", 0, std::numeric_limits<std::int64_t>::max()},
        {"seed", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()},
        {"turns", 1, 100000},
        {"systems", 0, 500},
        {"quadrant_size", 0, 2},
        {"timeout_ms", 1000, 604800LL * 1000},
    };
    for (Whole const& whole : kWholes) {
        script::Value const* const value = description.find(whole.key);
        // The order of the tests matters: asInt is reached only for a value known to be an
        // integer.
        if (value != nullptr && (!value->isInt() || value->asInt() < whole.low || value->asInt() > whole.high)) {
            return fmt::format("'{}' should be a whole number from {} to {}", whole.key, whole.low, whole.high);
        }
    }
    for (std::string_view const key : {"data", "mods_dir", "setup", "quadrant", "python_path", "save", "result",
                                       "bot_logs"}) {
        script::Value const* const value = description.find(key);
        if (value != nullptr && !value->isString()) return fmt::format("'{}' should be text", key);
    }
    if (script::Value const* const value = description.find("turn_based"); value != nullptr && !value->isBool()) {
        return std::string("'turn_based' should be true or false");
    }
    for (std::string_view const key : {"mods", "races"}) {
        script::Value const* const value = description.find(key);
        if (value == nullptr) continue;
        // The list is looked into only after isList has held; an empty one is accepted.
        bool const texts = value->isList() && std::all_of(value->list().begin(), value->list().end(),
                                                          [](script::Value const& item) { return item.isString(); });
        if (!texts) return fmt::format("'{}' should be a list of texts", key);
    }
    script::Value const* const seats = description.find("seats");
    if (seats == nullptr || !seats->isList()) return std::string("'seats' should be a list of the game's seats");
    for (std::size_t s = 0; s < seats->list().size(); ++s) {
        script::Value const& seat = seats->list()[s];
        if (!seat.isMap()) return fmt::format("seat {} should be a map of its fields", s);
        for (std::string_view const key : {"ai", "spec", "controller", "bot"}) {
            script::Value const* const value = seat.find(key);
            if (value != nullptr && !value->isString()) return fmt::format("seat {}: '{}' should be text", s, key);
        }
    }
    return std::nullopt;
}

script::Value describeArenaGame(ArenaRun const& run, std::uint64_t game) {
    std::filesystem::path const games = run.outFolder / "games";
    std::string const stem = arenaGameStem(game);
    // The seed and game number are stored as the signed integers of JSON;
    // the run's seed wraps like the 64-bit sum it is.
    auto const asInt = [](std::uint64_t number) { return static_cast<std::int64_t>(number); };

    script::Value description(script::Value::Map{});
    description.set("game", asInt(game));
    // The sum is made unsigned, where wrapping is well defined, and converted afterwards; a seed
    // above the signed range is therefore stored as a negative number, which descriptionProblem
    // accepts.
    description.set("seed", asInt(run.seed + game));
    description.set("turns", run.turns);
    description.set("data", core::pathToUtf8(run.dataFolder));
    description.set("mods", textListValue(run.mods));
    description.set("mods_dir", argumentValue(run.options, "mods-dir", ""));
    description.set("setup", run.setup.setup);
    description.set("systems", run.setup.systems);
    description.set("quadrant_size", run.setup.quadrantSize);
    description.set("quadrant", run.setup.quadrant);
    description.set("turn_based", run.setup.turnBased);
    description.set("races", textListValue(run.setup.races));
    // The option is in seconds, the field in milliseconds: the default of 60 is stored as 60000.
    description.set("timeout_ms", run.timeoutSeconds * 1000);
    description.set("python_path", run.pythonPath);
    // The paths share the game's stem, which keeps games that run at the same time out of each
    // other's files.
    description.set("save", core::pathToUtf8(games / (stem + ".gam")));
    description.set("result", core::pathToUtf8(games / (stem + ".result.json")));
    description.set("bot_logs", core::pathToUtf8(games / (stem + "-bots")));
    description.set("seats", seatsOf(run, game));
    return description;
}

}  // namespace vastrel::sdktool
