#pragma once
// vastrel-sdk run: the game client started with a mod, the mods it needs and
// its computer player, and its exit status passed on.

#include "mods/package.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::sdktool {

// The client's argument list, program first: "--mod=" with each package's
// absolute folder in load order, "--classic-dir=" unless `dataFolder` is
// empty, "--ai=MOD:PLAYER" when `player` is not empty, then `passThrough`.
[[nodiscard]] std::vector<std::string> clientArguments(std::string const& client,
                                                       std::vector<mods::Package> const& packages,
                                                       std::string const& dataFolder, std::string const& modId,
                                                       std::string const& player,
                                                       std::vector<std::string> const& passThrough);

// The whole argument list (program, "run", the rest); the exit status, the
// client's own once it ran.
[[nodiscard]] int cmdRun(std::vector<std::string> const& arguments);

}  // namespace vastrel::sdktool
