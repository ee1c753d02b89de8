#pragma once
// The classic game's own command line, which the client keeps beside its
// options: GAMEFILE PASSWORD [PLAYER [MODFOLDER]] [-nd]. With a player
// number the client signs in to the game as that empire; without one it
// hosts the game's play-by-e-mail turn and quits, with no window.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::client {

struct ClassicCommandLine {
    std::string gameFile;
    std::string password;    // empty when missing
    std::int32_t player = 0;  // 0 when missing or not a number above 0
    std::string modFolder;   // empty when missing

    friend bool operator==(ClassicCommandLine const&, ClassicCommandLine const&) = default;
};

// The no-dialog switch: three characters, '-' or '/' and then "nd" in any
// letter case. It is also one of the positional arguments, so that it takes
// its place among the four.
[[nodiscard]] bool isNoBoxesArgument(std::string_view argument) noexcept;

// Nothing for no arguments. The third argument is the player when it is a
// whole decimal number above 0 (an optional '-', digits, nothing else);
// arguments past the fourth are ignored.
[[nodiscard]] std::optional<ClassicCommandLine> parseClassicCommandLine(std::span<std::string const> positional);

}  // namespace vastrel::client
