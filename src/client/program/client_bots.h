#pragma once
// The host for external bots that the client's command line asks for:
// whether there is one, its options, and its start with the one line that
// tells the user where bots connect.

#include "client/app/app_options.h"
#include "core/result.h"
#include "sdk/bot/bot_host.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace vastrel::client {

// "--bot-port" was given, or "--ai" names an external bot.
[[nodiscard]] bool botsWanted(BotSettings const& bots, std::string_view ai);

// The host's options: the token of "--bot-token", else `environmentToken`
// (VASTREL_BOT_TOKEN) when set, else empty, so that the host draws one.
[[nodiscard]] sdk::BotHost::Options botHostOptions(BotSettings const& bots,
                                                   std::optional<std::string> const& environmentToken);

using StartedBots = core::Result<std::unique_ptr<sdk::BotHost>, std::string>;

// Starts the host and writes to `err` (never the log) where bots connect.
// The token is written only when the host drew it: the user knows a token
// they gave, and a shared screen or terminal log should not show it.
[[nodiscard]] StartedBots startBotHost(BotSettings const& bots, std::optional<std::string> const& environmentToken,
                                       std::ostream& err);

}  // namespace vastrel::client
