/*
 * Turns the words after the program's name into one Command value and holds the help text that
 * goes with it. Words are taken from left to right, and the first one that settles the outcome
 * ends the reading, so their order matters. Nothing is printed here: a refusal goes back to the
 * caller as the text of a UsageError.
 */
#include "tools/datacheck/usage.h"

#include "core/format.h"

namespace vastrel::datacheck {

std::string_view usageText() noexcept {
    return "vastrel-datacheck: load a data set of the classic game and report every problem.\n"
           "\n"
           "Usage:\n"
           "  vastrel-datacheck [DIR] [-v]\n"
           "\n"
           "DIR is the game folder or its Data folder: an installed game, or a classic mod's\n"
           "complete data set (default: the installed game, found as the game finds it). It\n"
           "prints what the data set holds, then every error and warning with its file, line\n"
           "and record, and the fields Vastrel does not read. Mods made with the SDK are\n"
           "checked over the installed game with vastrel-sdk check (docs/sdk/README.md).\n"
           "\n"
           "  -v, --verbose   Also list every ability type and weapon damage type in use\n"
           "  -h, --help      Show this help\n"
           "  --version       Print the version and exit\n"
           "\n"
           "Exit status: 0 when the data set has no errors, 1 when it has some, 2 when there is\n"
           "no data set at DIR (or none installed) or for usage errors.\n";
}

// Help and version win over whatever follows them, but not over an earlier mistake: "-h --bad"
// gives ShowHelp, "--bad -h" gives UsageError. An empty list gives the default Options, with no
// folder and verbose off.
Command parseArguments(std::vector<std::string> const& arguments) {
    Options options;
    for (std::string const& argument : arguments) {
        if (argument == "-h" || argument == "--help") return ShowHelp{};
        if (argument == "--version") return ShowVersion{};
        if (argument == "-v" || argument == "--verbose") {
            options.verbose = true;
        } else if (!argument.empty() && argument.front() == '-') {
            // A lone "-" ends up here too, and a folder whose name starts with a dash has to be
            // written as "./-name".
            return UsageError{core::format("vastrel-datacheck: unknown option {}\n\n{}", argument, usageText())};
        } else if (!options.folder.empty()) {
            return UsageError{
                core::format("vastrel-datacheck: one data set at a time ({} and {})\n", options.folder, argument)};
        } else {
            // An empty argument names no folder, so a later one may still.
            options.folder = argument;
        }
    }
    return options;
}

}  // namespace vastrel::datacheck
