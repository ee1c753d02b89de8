// The external-bot slots of the hosting commands.
#pragma once

#include "core/result.h"
#include "game/galaxy/game_setup.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "sdk/bot/bot_host.h"
#include "tools/server/options.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vastrel::server {

// Null when there is nothing to open.
using OpenedBots = core::Result<std::unique_ptr<sdk::BotHost>, std::string>;

// Reads "--bot-token=-" as one line of standard input, so callers read
// their passwords first.
[[nodiscard]] OpenedBots openBots(Options const& options, std::span<std::uint32_t const> slots,
                                  std::int64_t turnTimeoutSeconds, std::string const& gameName);

[[nodiscard]] std::vector<std::uint32_t> savedGameExternalSlots(game::GameState const& state);

void waitForBots(sdk::BotHost const& host, std::span<std::uint32_t const> slots, std::int64_t seconds);

// The default players again, without any bot host's factory; before the bot
// host goes.
void restoreDefaultPlayers();

// The file tokens go to when standard output is no terminal.
inline constexpr char kBotTokenFileName[] = "bot_token.txt";

}  // namespace vastrel::server
