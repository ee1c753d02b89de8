/*
 * Turns the bot settings into a running host for external bots: one test says whether a run needs
 * it, and the start builds the options itself, then hands the host to the caller, who owns it.
 */
#include "client/program/client_bots.h"

#include "game/model/computer_player.h"

namespace vastrel::client {

bool botsWanted(BotSettings const& bots, std::string_view ai) {
    // An explicit port is enough, even when the AI text is empty or names no external player.
    if (bots.portGiven) return true;
    std::optional<game::ComputerPlayer> const player = game::parseComputerPlayer(ai);
    return player && player->kind == game::ComputerPlayerKind::External;
}

sdk::BotHost::Options botHostOptions(BotSettings const& bots, std::optional<std::string> const& environmentToken) {
    sdk::BotHost::Options options;
    options.bindAddress = bots.bindAddress;
    options.allowRemote = bots.bindGiven;
    options.port = static_cast<std::uint16_t>(bots.port);
    if (!bots.token.empty()) {
        options.token = bots.token;
    } else if (environmentToken) {
        options.token = *environmentToken;
    }
    options.game = "Vastrel";
    // Widened before the multiplication: the command line allows 2147483647 seconds, whose
    // milliseconds overflow 32 bits.
    options.answerTimeoutMs = static_cast<std::int64_t>(bots.answerSeconds) * 1000;
    options.helloTimeoutMs = 10'000;
    options.largestMessage = 64ULL * 1024ULL * 1024ULL;
    return options;
}

StartedBots startBotHost(BotSettings const& bots, std::optional<std::string> const& environmentToken,
                         std::ostream& err) {
    sdk::BotHost::Options options = botHostOptions(bots, environmentToken);
    // Read before the options are moved away; an empty environment token also counts as drawn.
    bool const drawn = options.token.empty();
    sdk::BotHost::Started started = sdk::BotHost::start(std::move(options));
    if (!started) return StartedBots::failure(started.error());
    std::unique_ptr<sdk::BotHost> host = std::move(started).value();
    err << "Bots: external bots connect to " << host->address() << " with the token "
        << (drawn ? host->token() : std::string("you gave")) << " (python -m vastrel.bot MODULE:CLASS --port "
        << host->port() << " --slot N)\n";
    err.flush();
    return StartedBots::success(std::move(host));
}

}  // namespace vastrel::client
