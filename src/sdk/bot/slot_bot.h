#pragma once
// The host's bot of one external slot: each exchange carries one request
// over the connection of whichever bot holds the slot at that moment. Owned
// by the host, the same object for every ask of its slot.

#include "sdk/bot/bot_host.h"
#include "sdk/bot/external_bot.h"

#include <cstdint>

namespace vastrel::sdk {

class SlotBot final : public ExternalBot {
public:
    SlotBot(BotHost::Impl& host, std::uint32_t slot) noexcept : host_(&host), slot_(slot) {}

    // Blocks until the bot answers, fails or runs out of time; every failure
    // is a text, never an exception of its own.
    [[nodiscard]] BotAnswer exchange(script::Value const& request, ServiceCall const& service) override;

private:
    BotHost::Impl* host_;
    std::uint32_t slot_;
};

}  // namespace vastrel::sdk
