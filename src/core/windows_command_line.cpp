/*
 * Builds the command line in UTF-8 and widens it as the last step. A shell command takes
 * precedence, and the arguments are then ignored.
 */
#include "core/windows_command_line.h"

#include "core/text_encoding.h"

namespace vastrel::core {

std::string quoteWindowsArgument(std::string_view argument) {
    // An empty argument needs its quotes, or it would vanish between the separating spaces.
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) {
        return std::string(argument);
    }
    std::string quoted = "\"";
    // A run of backslashes is held back until what follows it is known: \" has a run of one and is
    // written as three backslashes and the quote.
    std::size_t backslashes = 0;
    for (char const c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are literal unless a double quote follows them.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(2 * backslashes, '\\');
    quoted += '"';
    return quoted;
}

std::optional<std::u16string> windowsCommandLine(std::vector<std::string> const& arguments,
                                                 std::string_view shellCommand) {
    if (!shellCommand.empty()) {
        std::string line = "cmd.exe /d /s /c \"";
        line += shellCommand;
        line += '"';
        return widenUtf8(line);
    }
    if (arguments.empty()) return std::nullopt;
    std::string line;
    for (std::string const& argument : arguments) {
        // Empty only before the first argument, since even an empty one is written as two quotes.
        if (!line.empty()) line += ' ';
        line += quoteWindowsArgument(argument);
    }
    return widenUtf8(line);
}

}  // namespace vastrel::core
