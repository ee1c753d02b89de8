// vastrel-server without a command word: one network game hosted from the
// console until it is interrupted or reaches its last turn.
#pragma once

#include <span>
#include <string>

namespace vastrel::server {

// The arguments after the program's name; the exit code.
[[nodiscard]] int hostNetworkGame(std::span<std::string const> arguments);

}  // namespace vastrel::server
