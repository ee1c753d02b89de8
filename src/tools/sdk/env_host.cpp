/*
 * Runs one headless match in which a bot connecting over the loopback address plays the first
 * empire, and reports on standard output in lines of JSON. The options become seats, a token and
 * match options, which meet the opened data set in one game setup. The bot host is then started
 * and announced by the hello line, and only after that does the match begin, borrowing the host
 * until it ends. Bad options and unusable data return 2 before a port is opened; a failing host or
 * match returns 1.
 */
#include "tools/sdk/env_host.h"

#include "core/control_characters.h"
#include "core/environment.h"
#include "game/model/computer_player.h"
#include "game/model/game_state.h"
#include "script/json.h"
#include "script/value.h"
#include "sdk/bot/bot_host.h"
#include "sdk/matches/match.h"
#include "tools/sdk/bot_token.h"
#include "tools/sdk/data_set.h"
#include "tools/sdk/find_mods.h"
#include "tools/sdk/options.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

namespace vastrel::sdktool {
namespace {

constexpr std::string_view kUsage =
    "vastrel-sdk env-host: the engine of vastrel.env (docs/sdk/bots-and-arena.md).\n"
    "\n"
    "Usage:\n"
    "  VASTREL_BOT_TOKEN=TOKEN vastrel-sdk env-host --seed=N [options]\n"
    "\n"
    "Options:\n"
    "  --seed=N            The game's seed (default 1)\n"
    "  --turns=N           Game turns to play at most (default 100)\n"
    "  --opponent=SPEC     builtin or MOD:PLAYER, once per other empire (default: one builtin)\n"
    "  --setup=FILE.toml, --systems=N, --quadrant-size=0|1|2, --quadrant=NAME, --race=NAME...,\n"
    "  --turn-based        The game, as for the arena\n"
    "  --data=DIR, --classic-dir=DIR, --mod=MOD..., --mods-dir=DIR\n"
    "  --port=N            The port to listen on (default 0: any free one)\n"
    "  --timeout=SEC       How long the environment may take over one request (default 86400)\n"
    "  --token=TOKEN       Instead of VASTREL_BOT_TOKEN (others on the computer may see it)\n"
    "  --token=-           The token from one line of standard input\n";

// The seat, the host's slot list, the token and the connection test all have to name this same
// slot.
constexpr std::uint32_t kSlot = 0;
// One minute in milliseconds. It is fixed, unlike the answer timeout, which follows --timeout.
constexpr std::int64_t kBotWaitMs = 60'000;

// The initial values are the defaults for options not given. All fields share one 64-bit type so
// that a single kind of member pointer can reach each of them.
struct Numbers {
    std::int64_t seed = 1;
    std::int64_t turns = 100;
    std::int64_t systems = 0;
    std::int64_t quadrantSize = 0;
    std::int64_t port = 0;
    std::int64_t timeout = 86'400;
};

// Ties an option's name to the field it fills through a member pointer, so one loop can read and
// check the whole table.
struct NumberOption {
    std::string_view name;
    std::int64_t Numbers::*field;
    std::int64_t minimum;
    std::int64_t maximum;
};

// The later narrowing casts rely on these limits: 65,535 is the largest 16-bit port, and turns,
// systems and quadrant size fit 32 bits. The longest timeout becomes 2,592,000,000 ms, which needs
// the 64-bit arithmetic used below. Check the casts before raising a limit.
constexpr std::array<NumberOption, 6> kNumbers{{
    {"seed", &Numbers::seed, 0, std::numeric_limits<std::int64_t>::max()},
    {"turns", &Numbers::turns, 1, 1'000'000},
    {"systems", &Numbers::systems, 0, 500},
    {"quadrant-size", &Numbers::quadrantSize, 0, 2},
    {"port", &Numbers::port, 0, 65'535},
    {"timeout", &Numbers::timeout, 1, 2'592'000},
}};

using SeatsResult = core::Result<std::vector<sdk::MatchSeat>, std::string>;

// The environment's seat comes first and the opponents follow in the order given. No --opponent
// gives two seats, the second builtin; three of them give four seats.
SeatsResult seatsOf(Arguments const& options) {
    std::vector<sdk::MatchSeat> seats(1);
    seats.front().player.kind = game::ComputerPlayerKind::External;
    seats.front().player.slot = kSlot;
    std::vector<std::string> opponents = argumentValues(options, "opponent");
    if (opponents.empty()) opponents.push_back("builtin");
    for (std::string const& text : opponents) {
        std::optional<game::ComputerPlayer> player = game::parseComputerPlayer(text);
        // Slot 0 is the environment's; further bots would have no one to start them.
        if (!player || player->kind == game::ComputerPlayerKind::External) {
            return SeatsResult::failure(
                fmt::format("--opponent={}: builtin or MOD:PLAYER", core::escapeControlCharacters(text)));
        }
        seats.push_back(sdk::MatchSeat{std::move(*player), {}});
    }
    return SeatsResult::success(std::move(seats));
}

MatchOptions matchOptionsOf(Arguments const& options, Numbers const& numbers) {
    MatchOptions match;
    match.setup = argumentValue(options, "setup", "");
    match.systems = static_cast<std::int32_t>(numbers.systems);
    match.quadrantSize = static_cast<std::int32_t>(numbers.quadrantSize);
    match.quadrant = argumentValue(options, "quadrant", "");
    match.turnBased = hasSwitch(options, "turn-based");
    match.races = argumentValues(options, "race");
    return match;
}

// The given token (even empty), else VASTREL_BOT_TOKEN, else empty.
TokenResult givenToken(Arguments const& options) {
    TokenResult token = tokenArgument(options);
    // An error or a given token, even an empty one, ends the search; only an absent option falls
    // through to the variable. Every success therefore holds a string, which cmdEnvHost relies on
    // when it dereferences the value.
    if (!token || token.value()) return token;
    return TokenResult::success(core::environmentVariable("VASTREL_BOT_TOKEN").value_or(""));
}

// The environment reads this first line of the pipe; a token the host drew
// goes here and nowhere else.
void printHello(sdk::BotHost const& host, bool drawn) {
    script::Value hello{script::Value::Map{}};
    hello.set("port", script::Value(static_cast<std::int64_t>(host.port())));
    hello.set("empire", script::Value(std::int64_t{0}));
    // Sent only when no token was given, since the environment has no other way to learn a drawn
    // one.
    if (drawn) hello.set("token", script::Value(host.slotToken(kSlot)));
    auto const text = script::toJson(hello, false);
    std::string const line = text ? text.value() : std::string("{}");
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Standard output is usually block-buffered on a pipe. Without the flush the environment could
    // wait for this line while the host waits for its connection.
    std::fflush(stdout);
}

}  // namespace

int cmdEnvHost(std::vector<std::string> const& arguments) {
    ArgumentsResult const parsed =
        parseArguments(arguments, 2,
                       {"seed", "turns", "opponent", "setup", "systems", "quadrant-size", "quadrant", "race", "data",
                        "classic-dir", "mod", "mods-dir", "port", "timeout", "token"},
                       {"turn-based", "help"});
    if (!parsed) return fail(parsed.error(), 2);
    Arguments const& options = parsed.value();
    if (hasSwitch(options, "help")) {
        // A string_view promises no closing null, so the precision tells printf where to stop.
        std::printf("%.*s", static_cast<int>(kUsage.size()), kUsage.data());
        return 0;
    }
    Numbers numbers;
    for (NumberOption const& option : kNumbers) {
        // The field's present value serves as the fallback, so an option not given keeps its
        // default.
        NumberResult const read =
            wholeNumberArgument(options, option.name, numbers.*option.field, option.minimum, option.maximum);
        if (!read) return fail(read.error(), 2);
        numbers.*option.field = read.value();
    }
    // Seats and token are checked before mods and data set are loaded, so a mistyped option fails
    // without that wait.
    SeatsResult seats = seatsOf(options);
    if (!seats) return fail(seats.error(), 2);
    TokenResult const token = givenToken(options);
    if (!token) return fail(token.error(), 2);

    LoadedModsResult packages = loadMods(argumentValues(options, "mod"), argumentValue(options, "mods-dir", ""));
    if (!packages) return fail(packages.error(), 2);
    DataSetResult dataSet = openDataSet(dataFolderArgument(options), std::move(packages).value());
    if (!dataSet) return fail(dataSet.error(), 2);
    // Borrowed from `dataSet`, which has to live until the match is over.
    game::Rules const& rules = *dataSet.value().rules;

    std::uint64_t const seed = static_cast<std::uint64_t>(numbers.seed);
    GameSetupResult gameSetup = matchSetup(rules, matchOptionsOf(options, numbers), seed, seats.value().size());
    if (!gameSetup) return fail(gameSetup.error(), 2);
    // Without a setup file the numbers agree, as the seat count was passed in. A file brings its
    // own empires: one with 4 and a single --opponent, so 2 seats, ends here.
    if (gameSetup.value().empires.size() != seats.value().size()) {
        return fail(fmt::format("the setup file has {} empires; the environment and its opponents are {}",
                                gameSetup.value().empires.size(), seats.value().size()),
                    2);
    }

    // The environment's token is slot 0's own: as the host token it would
    // be refused, the host listing its slots. The host token stays drawn
    // and unused.
    std::string const& wanted = *token.value();
    sdk::BotHost::Options hostOptions;
    // The loopback address keeps the port reachable from this computer only.
    hostOptions.bindAddress = "127.0.0.1";
    hostOptions.port = static_cast<std::uint16_t>(numbers.port);
    hostOptions.game = fmt::format("training game {}", seed);
    hostOptions.answerTimeoutMs = numbers.timeout * 1000;
    hostOptions.helloTimeoutMs = 10'000;
    // 64 MiB, or 67,108,864 bytes.
    hostOptions.largestMessage = 64ULL * 1024ULL * 1024ULL;
    hostOptions.externalSlots = {kSlot};
    // An empty token leaves the slot without an entry; the host then draws one, and the hello line
    // passes it on.
    if (!wanted.empty()) hostOptions.slotTokens[kSlot] = wanted;
    sdk::BotHost::Started started = sdk::BotHost::start(std::move(hostOptions));
    if (!started) return fail(started.error(), 1);
    std::unique_ptr<sdk::BotHost> const host = std::move(started).value();
    // Has to follow the start, because with --port=0 the real port is known only then, and precede
    // the match, because the environment needs the port to connect.
    printHello(*host, wanted.empty());

    sdk::MatchSetup match;
    match.game = std::move(gameSetup).value();
    match.seats = std::move(seats).value();
    match.turns = static_cast<std::uint32_t>(numbers.turns);
    // A borrowed pointer; `host` keeps ownership and outlives the match.
    match.botHost = host.get();
    // Seconds to milliseconds, the same limit the host was given: the default 86,400 becomes
    // 86,400,000.
    match.botTimeoutMs = numbers.timeout * 1000;
    match.botWaitMs = kBotWaitMs;
    sdk::BotHost const* const watched = host.get();
    // The match goes on while the environment is connected and its empire, the first in the list,
    // is alive. The empty check has to come before front(), which is undefined on an empty list.
    match.keepGoing = [watched](game::GameState const& state) {
        return watched->connected(kSlot) && !state.empires.empty() && state.empires.front().isAlive();
    };
    sdk::MatchOutcome const played = sdk::playMatch(rules, std::move(match));
    if (!played) return fail(played.error(), 1);
    sdk::MatchResult const& result = played.value();
    // The checksum goes out as a string of 16 hex digits, padded with zeros (255 gives
    // 00000000000000ff), because many JSON readers would round a 64-bit number.
    std::printf("{\"done\":true,\"turns_played\":%u,\"final_turn\":%u,\"checksum\":\"%016llx\"}\n",
                static_cast<unsigned>(result.turnsPlayed), static_cast<unsigned>(result.finalState.turn),
                static_cast<unsigned long long>(result.checksum));
    std::fflush(stdout);
    return 0;
}

}  // namespace vastrel::sdktool
