/*
 * Turns the raw argument list into the call of one command and its exit status. The shared switch
 * is taken out first, then usage, version and help requests are answered, then the generator
 * runner and the interface check are installed, and the table picks the command by its word. The
 * list is edited on the way: before any "--", a command sees neither --no-bundled-mods nor the
 * short -h.
 */
#include "tools/sdk/dispatch.h"

#include "core/version.h"
#include "mods/generator_runner.h"
#include "sdk/rules/script_generators.h"
#include "sdk/checks/ui_check.h"
#include "tools/sdk/arena_command.h"
#include "tools/sdk/arena_game.h"
#include "tools/sdk/bot_command.h"
#include "tools/sdk/check_command.h"
#include "tools/sdk/dump.h"
#include "tools/sdk/env_host.h"
#include "tools/sdk/info.h"
#include "tools/sdk/new_mod.h"
#include "tools/sdk/options.h"
#include "tools/sdk/pack.h"
#include "tools/sdk/python_command.h"
#include "tools/sdk/run_command.h"
#include "tools/sdk/test_command.h"
#include "tools/sdk/usage.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string_view>

namespace vastrel::sdktool {

bool bundledModsEnabled = true;

namespace {

using Command = int (*)(std::vector<std::string> const&);

struct CommandEntry {
    std::string_view word;
    Command function;
};

// Every command but "publish", which is answered before the table is read;
// a word not here is an unknown command.
constexpr std::array<CommandEntry, 12> kCommands{{
    {"new", cmdNew},
    {"check", cmdCheck},
    {"dump", cmdDump},
    {"pack", cmdPack},
    {"info", cmdInfo},
    {"run", cmdRun},
    {"env-host", cmdEnvHost},
    {"bot", cmdBot},
    {"python", cmdPython},
    {"test", cmdTest},
    {"arena", cmdArena},
    {"arena-game", cmdArenaGame},
}};

// Main answers these commands' --help itself; the others print their own,
// longer help.
constexpr std::array<std::string_view, 6> kSlicedHelp{"check", "new", "dump", "pack", "info", "publish"};

void takeOutNoBundledMods(std::vector<std::string>& arguments) {
    // Index 0 is the program and 1 the command word, so the switch counts only after the command.
    std::size_t i = 2;
    while (i < arguments.size()) {
        if (arguments[i] == "--") return;
        if (arguments[i] == "--no-bundled-mods") {
            bundledModsEnabled = false;
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i));
            // The erase moved the next argument to index i. Stepping on would skip it and leave
            // the second of two adjacent switches in the list.
            continue;
        }
        ++i;
    }
}

// Rewrites -h into --help before any "--" and tells whether help was asked.
bool askedForHelp(std::vector<std::string>& arguments) {
    bool asked = false;
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        if (arguments[i] == "--") break;
        if (arguments[i] == "-h") arguments[i] = "--help";
        if (arguments[i] == "--help") asked = true;
    }
    return asked;
}

}  // namespace

int runSdk(std::vector<std::string> arguments, std::ostream& out) {
    takeOutNoBundledMods(arguments);
    // A missing command is a usage error with status 2; the same text asked for by name returns 0.
    if (arguments.size() < 2) {
        out << usageText();
        return 2;
    }
    std::string const& word = arguments[1];
    if ((word == "help" && arguments.size() == 2) || word == "--help" || word == "-h") {
        out << usageText();
        return 0;
    }
    if (word == "--version" && arguments.size() == 2) {
        out << core::kVersionText << '\n';
        return 0;
    }
    // "help pack" becomes "pack --help", so both spellings take one path. Index 2 exists, since a
    // bare "help" has returned above; words after the topic are dropped.
    if (word == "help") arguments = {arguments[0], arguments[2], "--help"};

    // A copy taken after the rewrite: `word` refers into the old list, whose strings may just have
    // been replaced.
    std::string const command = arguments[1];
    // askedForHelp has to stand first in the condition, because it also rewrites -h for the
    // commands that print their own help. With the operands swapped, "run -h" would reach cmdRun
    // unchanged.
    if (askedForHelp(arguments) &&
        std::find(kSlicedHelp.begin(), kSlicedHelp.end(), command) != kSlicedHelp.end()) {
        out << commandHelp(command);
        return 0;
    }

    // Both are set before the table is searched, so they are in place when a command runs.
    mods::setGeneratorRunner(sdk::makeScriptGenerators());
    setInterfaceCheck(sdk::checkUiModules);

    for (CommandEntry const& entry : kCommands) {
        if (entry.word == command) return entry.function(arguments);
    }
    if (command == "publish") {
        return fail("'publish' waits for the Steam release (docs/MODDING_SDK.md §14.7); `vastrel-sdk pack` already "
                    "makes the package an upload would use",
                    2);
    }
    return fail(fmt::format("unknown command '{}' (see --help)", command), 2);
}

}  // namespace vastrel::sdktool
