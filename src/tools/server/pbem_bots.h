// The bot host of a play-by-e-mail command: opened for the game's external
// slots, waited for, and put away when the command's work with the bots
// ends, also on an early exit.
#pragma once

#include "core/result.h"
#include "game/model/game_state.h"
#include "sdk/bot/bot_host.h"
#include "tools/server/options.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace vastrel::server {

class PbemBots {
public:
    PbemBots() = default;
    PbemBots(PbemBots const&) = delete;
    PbemBots& operator=(PbemBots const&) = delete;
    // The default computer players come back before the host goes.
    ~PbemBots();

    // Opens the slots the game's empires name and waits up to --bot-wait
    // seconds for their bots; the error of the step that failed.
    [[nodiscard]] core::Result<std::monostate, std::string> open(Options const& options,
                                                                 game::GameState const& state,
                                                                 std::string const& gameName);
    // {"bye": {"reason": reason}} to every bot, when a host is open.
    void bye(std::string_view reason);

private:
    std::unique_ptr<sdk::BotHost> host_;
};

}  // namespace vastrel::server
