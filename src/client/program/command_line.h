#pragma once
// The client's options, one argument at a time: the record they fill, the
// bot host's settings and the few client settings an option changes for the
// run (in memory; the settings file is not written).

#include "client/app/app_options.h"
#include "client/settings/settings.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::client {

// Decimal digits only (leading zeros allowed, no sign, at least one) that
// fit in 64 unsigned bits; `out` is written only on success.
[[nodiscard]] bool parseSeed(std::string_view text, std::uint64_t& out) noexcept;

enum class ParseStatus : std::uint8_t {
    Accepted,
    Help,     // "--help" or "-h" was reached; what follows it is not read
    Version,  // "--version" was reached, the same way
    Refused,  // the first argument that breaks its rule
};

struct ParseOutcome {
    ParseStatus status = ParseStatus::Accepted;
    std::string refused;  // the whole argument
};

// Reads the arguments in order into the three records. "--input-script" is
// accepted only when `options` already holds a loaded script; "--verbose"
// sets the log level at once.
[[nodiscard]] ParseOutcome parseCommandLine(std::span<std::string const> arguments, AppOptions& options,
                                            BotSettings& bots, Settings& settings);

}  // namespace vastrel::client
