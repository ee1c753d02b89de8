/*
 * Runs the external bots of one play-by-e-mail command: opens a host for the slots in the game
 * state, waits for the bots, and takes leave of them at the end. The host may be null, and the
 * wait, the farewell and the clearing away are then skipped.
 */
#include "tools/server/pbem_bots.h"

#include "script/value.h"
#include "tools/server/bots.h"

namespace vastrel::server {

namespace {

constexpr std::int64_t kDefaultBotWait = 30;
constexpr std::int64_t kLongestBotWait = 86400;

}  // namespace

PbemBots::~PbemBots() {
    if (!host_) return;
    restoreDefaultPlayers();
    host_.reset();
}

core::Result<std::monostate, std::string> PbemBots::open(Options const& options, game::GameState const& state,
                                                         std::string const& gameName) {
    using Opened = core::Result<std::monostate, std::string>;
    std::vector<std::uint32_t> const slots = savedGameExternalSlots(state);
    OpenedBots opened = openBots(options, slots, 0, gameName);
    if (!opened) return Opened::failure(opened.error());
    host_ = std::move(opened).value();
    // Read after the host is kept, so when this fails the destructor still puts the host away.
    auto const wait = numberOption(options, "bot-wait", kDefaultBotWait, 0, kLongestBotWait);
    if (!wait) return Opened::failure(wait.error());
    if (host_) waitForBots(*host_, slots, wait.value());
    return Opened::success(std::monostate{});
}

void PbemBots::bye(std::string_view reason) {
    if (!host_) return;
    script::Value::Map map;
    map.push_back(script::Entry{"reason", script::Value(reason)});
    host_->bye(script::Value(std::move(map)));
}

}  // namespace vastrel::server
