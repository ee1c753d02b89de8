/*
 * Plays a described game a second time and compares checksums. The description is read and
 * checked, its external bots' commands are listed and need the caller's consent, and the earlier
 * result is loaded; only then does runArenaGame play, with saving off. The exit code tells
 * agreement, difference or refusal apart.
 */
#include "tools/sdk/arena_replay.h"

#include "core/control_characters.h"
#include "core/text_encoding.h"
#include "game/model/computer_player.h"
#include "tools/sdk/arena_description.h"
#include "tools/sdk/arena_files.h"
#include "tools/sdk/arena_game.h"
#include "tools/sdk/options.h"

#include <fmt/format.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::sdktool {

using script::Value;

namespace {

// `seat` is the position in the description's list, counted from 0, and is printed that way.
struct BotCommand {
    std::size_t seat = 0;
    std::string command;
};

// The shell commands the match would run: those of external seats.
std::vector<BotCommand> botCommands(Value const& description) {
    std::vector<BotCommand> commands;
    Value const* const seats = description.isMap() ? description.find("seats") : nullptr;
    if (!seats || !seats->isList()) return commands;
    for (std::size_t s = 0; s < seats->list().size(); ++s) {
        Value const& seat = seats->list()[s];
        // A controller that does not parse is skipped without a word here, as runArenaGame fails
        // on it before it starts a match.
        std::optional<game::ComputerPlayer> const player = game::parseComputerPlayer(textField(seat, "controller"));
        std::string command = textField(seat, "bot");
        // A bot text on a seat of another kind is not listed and does not call for consent;
        // neither does an external seat with an empty command.
        if (player && player->kind == game::ComputerPlayerKind::External && !command.empty()) {
            commands.push_back({s, std::move(command)});
        }
    }
    return commands;
}

// Each command starts a line of its own, ready to follow the colon of the refusal. Escaping keeps
// control characters in a command from altering what the terminal shows the user who is to judge
// it.
std::string commandLines(std::vector<BotCommand> const& commands) {
    std::string lines;
    for (BotCommand const& bot : commands) {
        lines += fmt::format("\n  seat {}: {}", bot.seat, core::escapeControlCharacters(bot.command));
    }
    return lines;
}

}  // namespace

int replayArenaGame(std::filesystem::path const& path, bool allowBotCommands) {
    JsonFileResult const read = readJsonFile(path);
    if (!read) return fail(read.error(), 2);
    Value const& description = read.value();
    if (std::optional<std::string> const problem = descriptionProblem(description)) {
        return fail(fmt::format("{}: {}", core::escapeControlCharacters(core::pathToUtf8(path)), *problem), 2);
    }

    // A description can come from anyone, and its bots' commands run through
    // the shell of this computer: they run only when the user says so.
    std::vector<BotCommand> const commands = botCommands(description);
    // Stands before the game is played and before the result is read, so a refusal has no effect
    // beyond its message. A description without external commands needs no consent.
    if (!commands.empty() && !allowBotCommands) {
        return fail(fmt::format("{}: its external bots run these commands through the system's shell; read them "
                                "and give --allow-bot-commands to run them:{}",
                                core::escapeControlCharacters(core::pathToUtf8(path)), commandLines(commands)),
                    2);
    }

    std::string const resultPath = textField(description, "result");
    std::optional<Value> recorded;
    // A result that is not named or cannot be read is no error: `recorded` stays empty, the game
    // is still played, and there is just nothing to compare.
    if (!resultPath.empty()) {
        JsonFileResult result = readJsonFile(core::pathFromUtf8(resultPath));
        if (result) recorded = std::move(result).value();
    }

    std::printf("Playing game %lld (seed %lld) again...\n", static_cast<long long>(intField(description, "game", 0)),
                static_cast<long long>(intField(description, "seed", 0)));
    for (BotCommand const& bot : commands) {
        std::printf("Seat %zu runs the bot command: %s\n", bot.seat,
                    core::escapeControlCharacters(bot.command).c_str());
    }
    // Standard output may be buffered, and the game can take long; flushing shows these lines
    // before it begins.
    std::fflush(stdout);

    // Saving is off, and the new record is only kept in memory, so the files of the first run stay
    // as they were for further replays.
    ArenaGameResult const played = runArenaGame(description, false);
    if (!played) return fail(played.error(), 1);
    std::string const checksum = textField(played.value(), "checksum");
    // Leaves the line open on purpose; one of the three endings below completes it.
    std::printf("Final turn %lld, checksum %s", static_cast<long long>(intField(played.value(), "final_turn", 0)),
                checksum.c_str());
    if (!recorded) {
        std::printf(" (no recorded result to compare)\n");
        std::fflush(stdout);
        return 0;
    }
    // A recorded result that lacks a checksum text still counts as recorded and is compared as an
    // empty text.
    std::string const before = textField(*recorded, "checksum");
    if (before == checksum) {
        std::printf(": the same as when it was played.\n");
        std::fflush(stdout);
        return 0;
    }
    // The recorded checksum comes from a file, so it is escaped before it is printed.
    std::printf(": the game was played to checksum %s. An external bot that is not deterministic, or other data or "
                "mods, explain it.\n",
                core::escapeControlCharacters(before).c_str());
    std::fflush(stdout);
    // The game did run, but a difference is returned as 1 so that scripts can notice it.
    return 1;
}

}  // namespace vastrel::sdktool
