/*
 * Holds the whole usage text as one literal and cuts a single command's help out of it.
 * commandHelp walks the text line by line and relies on its layout alone: the start of a line
 * tells which command it belongs to, the indentation marks descriptions, and a fixed phrase marks
 * the closing paragraph. A change to the wording or the blanks in the literal can therefore change
 * what commandHelp returns.
 */
#include "tools/sdk/usage.h"

#include <vector>

namespace vastrel::sdktool {

// The view points into a string literal, so it and the slices taken from it stay valid for the
// whole run. The last line needs its line feed like the others: commandHelp steps to one past the
// line feed it finds, and with none found that sum would wrap to 0 and start the walk again.
std::string_view usageText() noexcept {
    // Commands' help is sliced from these lines: two blanks before a command
    // line, eight before each description line.
    return "vastrel-sdk: make, check, test and pack Vastrel mods (docs/sdk/README.md).\n"
           "\n"
           "Usage:\n"
           "  vastrel-sdk new <kind> <dir> [--id=ID] [--name=NAME]\n"
           "        A new mod from a template: assets, data, ai, rules, interface or scenario.\n"
           "  vastrel-sdk new --from-example <example> <dir> [--id=ID] [--name=NAME] [--examples-dir=DIR]\n"
           "        A new mod copied from one of the SDK's example mods (new-hull, balance,\n"
           "        small-ai...; an unknown name lists them), under a mod id of yours. The\n"
           "        examples are in sdk/examples beside vastrel-sdk (or VASTREL_SDK_EXAMPLES).\n"
           "  vastrel-sdk check <mod> [--data=DIR] [--mods-dir=DIR] [--mod=OTHER...]\n"
           "        Checks the mod's manifest, computer players, rules scripts, scenarios,\n"
           "        ui/ and text/ files, its dependencies (found by id in the mods folder,\n"
           "        or given with --mod), its patches applied to the installed data set,\n"
           "        the references they leave, and its pictures and files.\n"
           "  vastrel-sdk dump [mod...] [--out=DIR] [--data=DIR] [--mods-dir=DIR] [--mod=OTHER...]\n"
           "        Writes the data set with these mods (and those they require) applied, in\n"
           "        load order, as data files into DIR (default ./dump): Data/*.txt and the\n"
           "        AI tables. With no mod, the installed game's own, as the game reads it.\n"
           "  vastrel-sdk pack <dir> [--out=FILE.zip]\n"
           "        Packs a mod folder into a .zip (default <id>-<version>.zip) with its\n"
           "        identity recorded in it.\n"
           "  vastrel-sdk info <mod> [--mods-dir=DIR]\n"
           "        What a mod is and holds, and its identity.\n"
           "  vastrel-sdk test <mod> [--data=DIR] [--turns=N] [--seed=N] [--no-games] [--no-tests] ...\n"
           "        Runs the mod's tests/ in the game's Python, then a short game for each\n"
           "        of its computer players (with its rules on; a mod with rules and no\n"
           "        player: one game between classic AIs) and each of its scenarios,\n"
           "        failing on any script error.\n"
           "  vastrel-sdk run <mod> [--player=NAME] [--data=DIR] [--client=EXE] [-- CLIENT OPTIONS...]\n"
           "        Starts the game with the mod and the mods it requires, and --ai for its\n"
           "        computer player: a quick start (-- --quick-start=RACE) has it play every\n"
           "        computer empire; Game Setup offers it under Computer Players.\n"
           "  vastrel-sdk arena --ai=SPEC --ai=SPEC... [--games=N] [--turns=N] [--seed=N] [--jobs=N] [--out=DIR] ...\n"
           "  vastrel-sdk arena --replay=DIR/games/game-NNNN.json\n"
           "        Plays headless games between computer players and reports who wins; plays\n"
           "        one of its games again.\n"
           "  vastrel-sdk env-host --seed=N ...\n"
           "        The engine behind vastrel.env, the training environment, which starts it.\n"
           "  vastrel-sdk bot <module:Class> [--path=DIR] [--port=N] [--slot=N] ...\n"
           "        Plays a Player class as an external bot, with CPython.\n"
           "  vastrel-sdk python [--out=DIR]\n"
           "        Writes Vastrel's vastrel Python package for external bots.\n"
           "  vastrel-sdk publish\n"
           "        Waits for the Steam release; `pack` makes the package to upload.\n"
           "  vastrel-sdk help <command>   (or vastrel-sdk <command> --help)\n"
           "        A command's options; test, run, arena, env-host and bot list them all.\n"
           "  vastrel-sdk --version\n"
           "        Prints the version and exits.\n"
           "\n"
           "<mod> is a mod folder or .zip, or the id of a mod in the mods folder (default:\n"
           "Mods in Vastrel's user folder; --mods-dir=DIR) or of one that comes with Vastrel\n"
           "(mods/ beside vastrel-sdk; --no-bundled-mods, which every command takes, leaves\n"
           "those out). --data=DIR is the game folder or its Data folder (default: the\n"
           "installed game, found as the game finds it).\n"
           "Exit status: 0 when all is well, 1 when problems were found, 2 for usage errors.\n";
}

// A name that matches no command line takes no line at all, so the result is then just "Usage:",
// an empty line and the closing paragraph, without any error.
std::string commandHelp(std::string_view command) {
    std::string_view const usage = usageText();
    // The blank after the name makes the match cover a whole word: "p" gives "  vastrel-sdk p ",
    // which starts no line, where without the blank it would take pack, python and publish.
    std::string const withBlank = "  vastrel-sdk " + std::string(command) + " ";
    // The same text without the last blank, for a command line that ends with the name, such as
    // publish. It is a view into withBlank, which has to outlive the loop.
    std::string_view const exact = std::string_view(withBlank).substr(0, withBlank.size() - 1);
    std::string help = "Usage:\n";
    bool previousTaken = false;
    std::size_t start = 0;
    while (start < usage.size()) {
        std::size_t const end = usage.find('\n', start);
        std::string_view const line = usage.substr(start, end - start);
        // A command may own several command lines, as new and arena do, and each is matched by
        // itself. An indented line counts only when the line before it was taken. For "publish"
        // the exact line is taken, then its one description line; the help line after that matches
        // nothing and ends the run.
        bool const taken = line.starts_with(withBlank) || line == exact ||
                           (previousTaken && line.size() >= 8 && line.starts_with("        "));
        if (taken) {
            help += line;
            help += '\n';
        }
        // Set for description lines too, so a description of several lines is followed to its end.
        previousTaken = taken;
        start = end + 1;
    }
    help += '\n';
    // The line feed in the search text ties the match to the start of a line, since "<mod>" also
    // stands inside command lines. Adding 1 drops that line feed from the result. The phrase has
    // to stay in the literal: if it were not found, the sum would wrap to 0 and append the whole
    // usage text.
    std::size_t const closing = usage.find("\n<mod> is");
    help += usage.substr(closing + 1);
    return help;
}

}  // namespace vastrel::sdktool
