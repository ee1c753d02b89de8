/*
 * Sends the command line to one command by its first word and passes that command's exit code
 * back. The words bot, pbem and password-verifier are stripped before their handlers see the rest;
 * anything else but -h, an empty command line and --help included, goes whole to hostNetworkGame.
 * Codes travel up through run to serverMain, which flushes standard output and catches
 * net::PasswordWorkError.
 */
#include "tools/server/server.h"

#include "game/codec/formats.h"
#include "net/password_work.h"
#include "net/verifier.h"
#include "netgame/protocol/message_type.h"
#include "sdk/sessions/player_setup.h"
#include "tools/server/bots.h"
#include "tools/server/console.h"
#include "tools/server/host_network.h"
#include "tools/server/options.h"
#include "tools/server/pbem_commands.h"
#include "tools/server/test_bot.h"
#include "tools/server/usage.h"

#include <cstdio>
#include <fmt/format.h>

namespace vastrel::server {
namespace {

// Handlers get only what follows the command word: {"info", "--game=A.gam"} reaches pbemInfo as
// {"--game=A.gam"}. A missing word and an unknown one give the same message and code 2.
int runPbem(std::span<std::string const> arguments) {
    std::string_view constexpr kNeedsCommand = "pbem needs a command: new, process, turn-files, orders or info (see --help)";
    if (arguments.empty()) {
        printError(kNeedsCommand);
        return kExitCannotStart;
    }
    std::string const& word = arguments[0];
    if (word == "-h" || word == "--help") {
        printUsage();
        return kExitDone;
    }
    std::span<std::string const> const rest = arguments.subspan(1);
    if (word == "new") return pbemNew(rest);
    if (word == "process") return pbemProcess(rest);
    if (word == "orders") return pbemOrders(rest);
    if (word == "info") return pbemInfo(rest);
    if (word == "turn-files") return pbemTurnFiles(rest);
    printError(kNeedsCommand);
    return kExitCannotStart;
}

}  // namespace

int runPasswordVerifier(std::span<std::string const> arguments) {
    std::string_view constexpr kUsage = "usage: vastrel-server password-verifier --game-id=N";
    static constexpr std::string_view kValues[] = {"game-id"};
    static constexpr std::string_view kFlags[] = {"help"};
    ParsedOptions const parsed = parseOptions(arguments, kValues, kFlags);
    if (!parsed) {
        printError(kUsage);
        return kExitCannotStart;
    }
    Options const& options = parsed.value();
    // Tested before the required option, so --help works without --game-id.
    if (hasOption(options, "help")) {
        printUsage();
        return kExitDone;
    }
    // Presence is tested first because the fallback 0 given to numberOption below lies outside its
    // range of 1 to INT64_MAX.
    if (!options.positional.empty() || !hasOption(options, "game-id")) {
        printError(kUsage);
        return kExitCannotStart;
    }
    auto const gameId = numberOption(options, "game-id", 0, 1, INT64_MAX);
    if (!gameId) {
        printError(gameId.error());
        return kExitCannotStart;
    }
    std::string const password = readPassword();
    // An empty verifier in a setup file means "no password": printing one
    // for a closed or empty input would silently leave the game open.
    if (password.empty()) {
        printError("password-verifier: the password is empty (an empty verifier means no password)");
        return kExitCannotStart;
    }
    // The id is at least 1 here, so the cast to unsigned keeps its value.
    std::string const verifier = net::makeVerifier(password, static_cast<std::uint64_t>(gameId.value()));
    std::fwrite(verifier.data(), 1, verifier.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return kExitDone;
}

int run(std::span<std::string const> arguments) {
    if (arguments.empty()) return hostNetworkGame(arguments);
    std::string const& first = arguments[0];
    if (first == "-h") {
        printUsage();
        return kExitDone;
    }
    if (first == "bot") return runTestBot(arguments.subspan(1));
    if (first == "pbem") return runPbem(arguments.subspan(1));
    if (first == "password-verifier") return runPasswordVerifier(arguments.subspan(1));
    return hostNetworkGame(arguments);
}

// The default players are in place before any command runs. Only net::PasswordWorkError becomes
// kExitFailed here; an exception of another type leaves this function.
int serverMain(std::span<std::string const> arguments) {
    restoreDefaultPlayers();
    try {
        int const status = run(arguments);
        std::fflush(stdout);
        return status;
    } catch (net::PasswordWorkError const& error) {
        printError(error.what());
        return kExitFailed;
    }
}

}  // namespace vastrel::server
