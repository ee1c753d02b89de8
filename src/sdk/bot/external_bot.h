#pragma once
// One computer player that lives outside the program and is asked over a
// connection. The session hands it a request and a way to serve the
// services the bot calls meanwhile; every failure comes back as a text.

#include "core/result.h"
#include "script/value.h"

#include <functional>
#include <string>
#include <string_view>

namespace vastrel::sdk {

// A service call of the bot: its name and arguments in, the result or an
// error text ("TYPE: TEXT") out.
using BotAnswer = core::Result<script::Value, std::string>;
using ServiceCall = std::function<BotAnswer(std::string_view name, script::Value const& args)>;

class ExternalBot {
public:
    virtual ~ExternalBot() = default;
    [[nodiscard]] virtual BotAnswer exchange(script::Value const& request, ServiceCall const& service) = 0;
};

}  // namespace vastrel::sdk
