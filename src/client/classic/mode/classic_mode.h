#pragma once
// The start of the classic mode, which the program hands the App as its mode
// starter: it gives the mode, or a text to show with the exit code the client
// then ends with.

#include "client/app/classic_options.h"
#include "client/app/mode.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace vastrel::client {

class App;

// Sets `exitCode` to 1 first; gives no mode, with `error` saying why (it may
// be empty when the start reported it already) and `exitCode` the code the
// client ends with.
[[nodiscard]] std::unique_ptr<Mode> startClassicMode(ModeContext const& context, ClassicOptions const& options,
                                                     std::string& error, std::int32_t& exitCode);

// The classic command line without a player: the play-by-e-mail turn of the
// game file hosted with no window, video or mode; the exit code. `dataFolder`
// is the installation's data folder; the line's password is wiped. The
// program hands it the App as its host run.
[[nodiscard]] int runHostTurn(App& app, std::filesystem::path const& dataFolder, ClassicCommandLine& line);

}  // namespace vastrel::client
