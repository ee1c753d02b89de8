/*
 * Separates the classic command line's arguments from the options and reads them by place.
 * takeProgramArguments copies them all, then finds the password as the second argument that
 * isPositionalArgument accepts; parseClassicCommandLine likewise expects it second, so the two
 * must agree on what counts as positional.
 */
#include "client/app/classic_command_line.h"

#include "core/environment.h"
#include "net/secrets.h"

#include <charconv>
#include <cstring>

namespace vastrel::client {
namespace {

// `lower` must be a lower-case ASCII letter: for 'n' the sum gives 'N'.
bool isLetter(char c, char lower) noexcept { return c == lower || c == lower - 'a' + 'A'; }

}  // namespace

bool isNoBoxesArgument(std::string_view argument) noexcept {
    return argument.size() == 3 && (argument[0] == '-' || argument[0] == '/') && isLetter(argument[1], 'n') &&
           isLetter(argument[2], 'd');
}

bool isPositionalArgument(std::string_view argument) noexcept {
    return isNoBoxesArgument(argument) || argument.empty() || argument.front() != '-' || argument == kPasswordFromInput;
}

std::vector<std::string> takeProgramArguments(int argc, char** argv) {
    // The copy has to come before the wipe, or the returned password would be zeros too.
    std::vector<std::string> arguments = core::utf8Arguments(argc, argv);
    int positional = 0;
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        if (!isPositionalArgument(argv[i])) continue;
        // Options do not count: in "prog -x game secret" the "-x" is skipped, "game" is 1 and
        // "secret" is 2, the one wiped.
        if (++positional == 2) {
            net::wipe(std::span<char>(argv[i], std::strlen(argv[i])));
            break;
        }
    }
    return arguments;
}

std::optional<ClassicCommandLine> parseClassicCommandLine(std::span<std::string const> positional) {
    if (positional.empty()) return std::nullopt;
    ClassicCommandLine line;
    line.gameFile = positional[0];
    if (positional.size() > 1) line.password = positional[1];
    if (positional.size() > 2) {
        std::string const& text = positional[2];
        // from_chars takes an optional '-' and digits only: no '+', no blanks.
        std::int32_t player = 0;
        auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), player);
        // "12" sets 12. "12a" stops short of the end, "-3" is not above 0 and a number too large
        // sets `error`, so these leave the player at 0.
        if (error == std::errc() && end == text.data() + text.size() && player > 0) line.player = player;
    }
    if (positional.size() > 3) line.modFolder = positional[3];
    return line;
}

}  // namespace vastrel::client
