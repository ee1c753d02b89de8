#pragma once
// What the client's entry decides from the settings, the input scripts and
// the command line before anything is opened: the options with their
// defaults, the script's options line ahead of the command line, the usage
// text and the refusals, and the seed. Nothing here reaches a log file: the
// log is opened only once the command line is accepted.

#include "client/app/app_options.h"
#include "client/settings/settings.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace vastrel::client {

struct ClientStart {
    // Set when the run ends here: 0 after the usage, 2 for a refusal.
    std::optional<int> exitCode;
    AppOptions options;
    BotSettings bots;
    // What the recording's options leave out although the command line gave
    // it: the names of the secret options and "positional arguments", each
    // once, in the order met. Never a value.
    std::vector<std::string> notRecorded;
};

// `arguments` are the command line's without the program; `settings` is the
// client settings record, which some options change for the run;
// `nowSeconds` seeds new games when no seed is given. The usage goes to
// `out`, refusals and script problems to `err`.
[[nodiscard]] ClientStart prepareClientStart(std::span<std::string const> arguments, Settings& settings,
                                             std::uint64_t nowSeconds, std::ostream& out, std::ostream& err);

}  // namespace vastrel::client
