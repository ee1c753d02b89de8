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
#include <vector>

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

// The PASSWORD that has the host run read the password from standard input,
// where the machine's other users cannot see it.
inline constexpr std::string_view kPasswordFromInput = "-";

// Whether a program argument belongs to the classic command line rather
// than the options: anything not beginning with '-', the empty text, the
// no-dialog switch and kPasswordFromInput.
[[nodiscard]] bool isPositionalArgument(std::string_view argument) noexcept;

// The program's arguments as UTF-8 texts, the program first. The classic
// command line's password is copied out and its bytes in `argv` are
// overwritten with zeros at once, so that the process list no longer shows
// it while the run goes on.
[[nodiscard]] std::vector<std::string> takeProgramArguments(int argc, char** argv);

// Nothing for no arguments. The third argument is the player when it is a
// whole decimal number above 0 (an optional '-', digits, nothing else);
// arguments past the fourth are ignored.
[[nodiscard]] std::optional<ClassicCommandLine> parseClassicCommandLine(std::span<std::string const> positional);

}  // namespace vastrel::client
