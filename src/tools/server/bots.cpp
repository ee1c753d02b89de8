/*
 * Opens the host that external bots connect to and tells the operator how to reach it. openBots
 * settles port, answer time and token from the options, starts the host, prints or files the
 * secrets, and only then installs players that go through the host. waitForBots gives the listed
 * slots time to connect, and savedGameExternalSlots finds those slots in a saved game. The
 * installed players are state outside these functions, so restoreDefaultPlayers has to run before
 * the host is destroyed.
 */
#include "tools/server/bots.h"

#include "core/environment.h"
#include "core/files.h"
#include "core/text_encoding.h"
#include "core/user_folder.h"
#include "netgame/lan/lan_address.h"
#include "sdk/sessions/player_setup.h"
#include "tools/server/console.h"
#include "tools/server/platform/terminal.h"

#include <filesystem>
#include <fmt/format.h>

namespace vastrel::server {
namespace {

constexpr std::int64_t kDefaultBotPort = 6722;
constexpr std::int64_t kDefaultAnswerSeconds = 60;
constexpr std::int64_t kLongestAnswerSeconds = 604800;

// Both restoreDefaultPlayers and the host's own setup start from this, so the script memory
// setting, 64 * 1024 * 1024 = 67108864, is the same with and without bots.
sdk::PlayerSetup defaultPlayers() {
    sdk::PlayerSetup setup;
    setup.scriptMemory = 64U * 1024U * 1024U;
    return setup;
}

// The secret is written owner-only from the first byte on.
core::Result<std::monostate, std::string> writeOwnerOnly(std::filesystem::path const& path, std::string const& text) {
    return core::writePrivateFileAtomically(path,
                                            std::span(reinterpret_cast<std::uint8_t const*>(text.data()), text.size()));
}

}  // namespace

void restoreDefaultPlayers() { sdk::installPlayers(defaultPlayers()); }

OpenedBots openBots(Options const& options, std::span<std::uint32_t const> slots, std::int64_t turnTimeoutSeconds,
                    std::string const& gameName) {
    // A null host is a success and means there is nothing to open. With --bot-port and no slots
    // the host is still opened, and the log then shows "(none yet)".
    if (slots.empty() && !hasOption(options, "bot-port")) return OpenedBots::success(nullptr);
    auto const port = numberOption(options, "bot-port", kDefaultBotPort, 0, 65535);
    if (!port) return OpenedBots::failure(port.error());
    // The turn limit doubles as the default answer time when there is one: 90 gives 90, while 0 or
    // less gives 60. --bot-timeout overrides either.
    std::int64_t const answerDefault = turnTimeoutSeconds >= 1 ? turnTimeoutSeconds : kDefaultAnswerSeconds;
    auto const answer = numberOption(options, "bot-timeout", answerDefault, 1, kLongestAnswerSeconds);
    if (!answer) return OpenedBots::failure(answer.error());

    std::string token;
    std::string given;  // how the operator gave the token; empty: drawn here
    // --bot-token comes before the environment variable, which is looked at only without the
    // option and counts as absent when empty. If neither gives a token, `given` stays empty, and
    // that decides below what is shown.
    if (hasOption(options, "bot-token")) {
        token = optionText(options, "bot-token", "");
        if (token == "-") {
            token = readPassword();
            // An empty line is refused here, because an empty token passed on would look as if the
            // operator had given none.
            if (token.empty()) return OpenedBots::failure("--bot-token=-: no token on standard input");
            given = "read from standard input";
        } else {
            printError("warning: --bot-token puts the token on the command line, where other users of this "
                       "computer can see it; prefer VASTREL_BOT_TOKEN or --bot-token=-");
            given = "of --bot-token";
        }
    } else if (std::optional<std::string> fromEnvironment = core::environmentVariable("VASTREL_BOT_TOKEN");
               fromEnvironment && !fromEnvironment->empty()) {
        token = std::move(*fromEnvironment);
        given = "in VASTREL_BOT_TOKEN";
    }

    sdk::BotHost::Options config;
    config.bindAddress = optionText(options, "bot-bind", "127.0.0.1");
    config.allowRemote = hasOption(options, "bot-bind");
    config.port = static_cast<std::uint16_t>(port.value());
    config.token = std::move(token);
    config.game = gameName;
    config.answerTimeoutMs = answer.value() * 1000;
    config.helloTimeoutMs = 10'000;
    config.largestMessage = 64ULL * 1024ULL * 1024ULL;
    config.externalSlots.assign(slots.begin(), slots.end());
    config.log = [](std::string const& line) { consoleLog(line); };
    // Worked out here because config is moved into the host below and its address must not be read
    // after that.
    bool const remote = !net::isLoopbackAddress(config.bindAddress);

    sdk::BotHost::Started started = sdk::BotHost::start(std::move(config));
    if (!started) return OpenedBots::failure(started.error());
    std::unique_ptr<sdk::BotHost> host = std::move(started).value();

    // With listed slots each bot needs its slot's token, which the operator
    // cannot learn otherwise; a token the operator gave is never repeated.
    std::string secret;
    // Listed slots show one token each, joined as "slot 2: ..., slot 5: ...", even when the
    // operator gave a token. Without slots a drawn token is shown, and a given one leaves `secret`
    // empty, so only its source is named.
    if (!slots.empty()) {
        for (std::uint32_t const slot : slots) {
            if (!secret.empty()) secret += ", ";
            secret += fmt::format("slot {}: {}", slot, host->slotToken(slot));
        }
    } else if (given.empty()) {
        secret = host->token();
    }
    std::string tokenText = given;
    if (!secret.empty()) {
        // Output that is not a terminal may end up in a log that others read, so the secret goes
        // to the owner-only file and the line names just its path.
        if (standardOutputIsTerminal()) {
            tokenText = secret;
        } else {
            std::filesystem::path const file = core::userFolder() / kBotTokenFileName;
            auto const written = writeOwnerOnly(file, secret + "\n");
            // Returning here destroys the started host, which does no harm to the players because
            // none from it are installed yet.
            if (!written) return OpenedBots::failure(written.error());
            tokenText = fmt::format("in {}", core::pathToUtf8(file));
        }
    }
    std::string const slotText = slots.empty() ? std::string("(none yet)") : joinNumbers(slots);
    consoleLog(fmt::format("Bots: external slots {} connect to {} with the token {} (python -m vastrel.bot "
                           "MODULE:CLASS --port {} --slot N, the token in VASTREL_BOT_TOKEN); {} s per request",
                           slotText, host->address(), tokenText, host->port(), answer.value()));
    if (remote) {
        consoleLog("Bots: they may connect from other computers; the connection is not encrypted, so only the "
                   "token keeps others out");
    }
    // Last, after every step that can fail. The caller receives the host and has to keep it for as
    // long as these players are installed.
    sdk::installPlayers(host->playerSetup(defaultPlayers()));
    return OpenedBots::success(std::move(host));
}

// Only the computer player of each empire is copied into otherwise default setups. The vector has
// one entry per empire in the same order, so positions match those of the saved game.
std::vector<std::uint32_t> savedGameExternalSlots(game::GameState const& state) {
    std::vector<game::EmpireSetup> setups(state.empires.size());
    for (std::size_t index = 0; index < state.empires.size(); ++index)
        setups[index].computerPlayer = state.empires[index].computer_player;
    return sdk::externalSlots(setups);
}

void waitForBots(sdk::BotHost const& host, std::span<std::uint32_t const> slots, std::int64_t seconds) {
    if (slots.empty()) return;
    consoleLog(fmt::format("Bots: waiting up to {} s for external slots {}", seconds, joinNumbers(slots)));
    if (host.waitFor(slots, std::chrono::milliseconds(seconds * 1000))) return;
    std::vector<std::uint32_t> missing;
    for (std::uint32_t const slot : slots)
        if (!host.connected(slot)) missing.push_back(slot);
    // A bot may connect between the end of the wait and the check of its slot, so the list can be
    // empty even after the wait failed.
    if (missing.empty()) return;
    consoleLog(fmt::format("Bots: no bot for external slots {}; the classic AI plays their empires this time",
                           joinNumbers(missing)));
}

}  // namespace vastrel::server
