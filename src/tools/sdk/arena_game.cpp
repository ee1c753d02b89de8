/*
 * Plays one described game from start to result record. The description's fields pass through a
 * chain in which each stage needs the one before: mods, data set with its rules, game setup,
 * seats, match, and then the optional saved game. The first stage that fails ends the run with its
 * text. cmdArenaGame wraps this for the command line: it reads and checks the description, plays
 * it with saving on, and writes the record as JSON.
 */
#include "tools/sdk/arena_game.h"

#include "core/control_characters.h"
#include "core/text_encoding.h"
#include "game/codec/data_set_identity.h"
#include "game/codec/saved_game.h"
#include "mods/mod_identity.h"
#include "script/json.h"
#include "sdk/matches/match.h"
#include "tools/sdk/arena_description.h"
#include "tools/sdk/arena_files.h"
#include "tools/sdk/arena_results.h"
#include "tools/sdk/data_set.h"
#include "tools/sdk/find_mods.h"
#include "tools/sdk/game_folder.h"
#include "tools/sdk/options.h"
#include "tools/sdk/python_package.h"

#include <fmt/format.h>

#include <limits>
#include <optional>

namespace vastrel::sdktool {

using script::Value;

namespace {

constexpr std::int64_t kDefaultTurns = 100;
constexpr std::int64_t kDefaultTimeoutMs = 60'000;

// The cast does not check the range; cmdArenaGame and replayArenaGame both run descriptionProblem
// before a description gets here.
std::uint32_t turnLimit(Value const& description) {
    // Kept in 32 bits as the match counts them.
    return static_cast<std::uint32_t>(intField(description, "turns", kDefaultTurns));
}

// A field left out becomes an empty text, 0, false or an empty list, and it is matchSetup that
// gets to interpret those.
SetupOptions setupOptions(Value const& description) {
    SetupOptions options;
    options.setup = textField(description, "setup");
    options.systems = static_cast<std::int32_t>(intField(description, "systems", 0));
    options.quadrantSize = static_cast<std::int32_t>(intField(description, "quadrant_size", 0));
    options.quadrant = textField(description, "quadrant");
    options.turnBased = boolField(description, "turn_based");
    options.races = textListField(description, "races");
    return options;
}

}  // namespace

ArenaGameResult runArenaGame(Value const& description, bool save) {
    LoadedModsResult packages = loadMods(textListField(description, "mods"), textField(description, "mods_dir"));
    if (!packages) return ArenaGameResult::failure(packages.error());
    // The loaded packages move into the data set here; the save step below reads them back from
    // there, not from `packages`.
    DataSetResult dataSet = openDataSet(textField(description, "data"), std::move(packages).value());
    if (!dataSet) return ArenaGameResult::failure(dataSet.error());
    // Only a reference into `dataSet`, which therefore has to stay alive until the match is played
    // and the save is written.
    game::Rules const& rules = *dataSet.value().rules;

    Value const* const seats = description.isMap() ? description.find("seats") : nullptr;
    if (!seats || !seats->isList()) {
        return ArenaGameResult::failure("the description has no list of seats");
    }
    std::size_t const seatCount = seats->list().size();

    std::int64_t const seed = intField(description, "seed", 0);
    GameSetupResult gameSetup =
        matchSetup(rules, setupOptions(description), static_cast<std::uint64_t>(seed), seatCount);
    if (!gameSetup) return ArenaGameResult::failure(gameSetup.error());
    // Seats and empires are two lists of their own, so a setup that yields another number of
    // empires than the description has seats is refused before anything is played.
    if (gameSetup.value().empires.size() != seatCount) {
        return ArenaGameResult::failure(
            fmt::format("the setup has {} empires for {} seats", gameSetup.value().empires.size(), seatCount));
    }
    // The new game keeps no id of its own, so the saved game takes the setup's.
    std::uint64_t const gameId = gameSetup.value().gameId;

    sdk::MatchSetup match;
    // The setup is moved from here on, so its empire count and game id had to be read above.
    match.game = std::move(gameSetup).value();
    match.turns = turnLimit(description);
    // Seats are added in the description's order. One controller text that does not parse fails
    // the whole game, with the text escaped because it comes from the file.
    for (Value const& seat : seats->list()) {
        std::string const controller = textField(seat, "controller");
        std::optional<game::ComputerPlayer> player = game::parseComputerPlayer(controller);
        if (!player) {
            return ArenaGameResult::failure(fmt::format("the description's controller '{}' is not one",
                                                        core::escapeControlCharacters(controller)));
        }
        match.seats.push_back(sdk::MatchSeat{std::move(*player), textField(seat, "bot")});
    }
    match.botTimeoutMs = intField(description, "timeout_ms", kDefaultTimeoutMs);
    std::string const python = textField(description, "python_path");
    // With no path in the description the bots' environment gets no PYTHONPATH entry at all,
    // rather than an empty one.
    if (!python.empty()) match.botEnvironment.push_back({"PYTHONPATH", pythonPath(core::pathFromUtf8(python))});
    match.botLogs = core::pathFromUtf8(textField(description, "bot_logs"));

    sdk::MatchOutcome played = sdk::playMatch(rules, std::move(match));
    if (!played) return ArenaGameResult::failure(played.error());
    sdk::MatchResult const& result = played.value();

    std::string const savePath = textField(description, "save");
    // Both conditions are needed: a replay passes `save` as false and so leaves an earlier saved
    // game alone, even though its description still names the path.
    if (save && !savePath.empty()) {
        game::SavedGameHeader header;
        header.gameName =
            fmt::format("Arena game {} (seed {})", intField(description, "game", 0), intField(description, "seed", 0));
        header.dataSet = game::dataSetIdentity(rules);
        header.gameId = gameId;
        header.mods = mods::modRefs(dataSet.value().packages);
        auto const saved = game::saveGameFile(core::pathFromUtf8(savePath), result.finalState, header);
        // A failed save fails the game, so no record is returned for a game whose requested save
        // is missing.
        if (!saved) return ArenaGameResult::failure(saved.error());
    }
    return ArenaGameResult::success(arenaResultRecord(description, result));
}

int cmdArenaGame(std::vector<std::string> const& arguments) {
    // The count includes the program and the command name, which puts the path at index 2.
    if (arguments.size() != 3) return fail("arena-game needs the game's description (DIR/games/game-NNNN.json)", 2);
    JsonFileResult const description = readJsonFile(core::pathFromUtf8(arguments[2]));
    if (!description) return fail(description.error(), 2);
    // Runs before the game since runArenaGame narrows numbers and fills in defaults without
    // reporting either.
    if (std::optional<std::string> const problem = descriptionProblem(description.value())) {
        return fail(fmt::format("{}: {}", core::escapeControlCharacters(arguments[2]), *problem), 2);
    }
    ArenaGameResult const record = runArenaGame(description.value(), true);
    if (!record) return fail(record.error(), 1);

    std::string const resultPath = textField(description.value(), "result");
    auto const text = script::toJson(record.value(), false);
    // writeTextFile returns an error text when it fails, so a true value here means failure. The
    // order matters too: `text` is tested first because text.value() is used in the last operand.
    if (!text || resultPath.empty() || writeTextFile(core::pathFromUtf8(resultPath), text.value() + "\n")) {
        return fail(fmt::format("{}: could not be written", core::escapeControlCharacters(resultPath)), 1);
    }
    return 0;
}

}  // namespace vastrel::sdktool
