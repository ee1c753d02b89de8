/*
 * Turns a mod's name and the options into the game client's command line, starts the client and
 * hands its exit status back. cmdRun settles the mod first, then the mods it requires, the
 * computer player and the client program, and leaves with status 2 at the first of these that
 * fails, before anything is started. clientArguments only puts the settled values in order and
 * never looks at the options, so the list can be made without starting a client.
 */
#include "tools/sdk/run_command.h"

#include "core/control_characters.h"
#include "core/environment.h"
#include "core/executable.h"
#include "core/process.h"
#include "core/text_encoding.h"
#include "tools/sdk/child_run.h"
#include "tools/sdk/find_client.h"
#include "tools/sdk/find_mods.h"
#include "tools/sdk/options.h"

#include <fmt/format.h>

#include <cstdio>
#include <string_view>
#include <system_error>

namespace vastrel::sdktool {
namespace {

constexpr std::string_view kHelp =
    "vastrel-sdk run <mod> [--player=NAME] [--data=DIR] [--mod=OTHER...] [--mods-dir=DIR] [--client=EXE] "
    "[-- OPTIONS...]\n"
    "\n"
    "Starts the game with the mod, and the mods it requires, and with --ai for its computer player\n"
    "(the first it declares, or --player): a quick start (-- --quick-start=RACE) has it play every\n"
    "computer empire; in Game Setup choose it under Computer Players. What follows -- goes to the\n"
    "game as it is. --data=DIR (or --classic-dir) is the game folder (default: the installed game);\n"
    "--client=EXE the game to start (default: vastrel beside vastrel-sdk, else the one the same build\n"
    "made, else the first on PATH).\n";

// The form in which a mod's folder goes to the client: absolute, with "." and ".." folded by text
// alone, so symbolic links are not resolved. With /work as the current folder, mods/../red becomes
// /work/red. If no absolute path can be made, the folder goes on as it was given.
std::string absoluteFolder(std::filesystem::path const& folder) {
    std::error_code error;
    std::filesystem::path const absolute = std::filesystem::absolute(folder, error);
    return core::pathToUtf8(error ? folder : absolute.lexically_normal());
}

}  // namespace

std::vector<std::string> clientArguments(std::string const& client, std::vector<mods::Package> const& packages,
                                         std::string const& dataFolder, std::string const& modId,
                                         std::string const& player, std::vector<std::string> const& passThrough) {
    std::vector<std::string> list{client};
    for (mods::Package const& package : packages) list.push_back("--mod=" + absoluteFolder(package.folder));
    if (!dataFolder.empty()) list.push_back("--classic-dir=" + dataFolder);
    if (!player.empty()) list.push_back(fmt::format("--ai={}:{}", modId, player));
    // Each option stays one argument of its own, spaces included; nothing here is joined, split or
    // quoted.
    list.insert(list.end(), passThrough.begin(), passThrough.end());
    return list;
}

int cmdRun(std::vector<std::string> const& arguments) {
    ArgumentsResult const parsed =
        parseArguments(arguments, 2, {"player", "data", "classic-dir", "mod", "mods-dir", "client"}, {"help"});
    if (!parsed) return fail(parsed.error(), 2);
    Arguments const& options = parsed.value();
    if (std::optional<int> const status = helpStatus(options, kHelp, 1)) return *status;
    std::string const modsFolder = argumentValue(options, "mods-dir", "");
    PackageResult found = findMod(options.positional.front(), modsFolder);
    if (!found) return fail(found.error(), 2);
    // A copy, taken while `found` still holds the package: the next step moves it away, and the
    // manifest is needed later for the player and the mod's id.
    mods::Manifest const manifest = found.value().manifest;

    PackagesResult ordered = resolveMods({std::move(found).value()}, argumentValues(options, "mod"), modsFolder);
    if (!ordered) {
        std::string message = "the mods could not be loaded:";
        for (std::string const& error : ordered.error()) message += "\n  " + error;
        return fail(message, 2);
    }

    // Stays empty for a mod that declares no player when none is asked for; clientArguments then
    // leaves --ai out.
    std::string player;
    // Asks whether the option was given, not whether it has text, so a wrong name is an error and
    // never falls back to the first declared player.
    if (!argumentValues(options, "player").empty()) {
        std::string const wanted = argumentValue(options, "player", "");
        if (manifest.findPlayer(wanted) == nullptr) {
            return fail(fmt::format("the mod {} declares no computer player named '{}'",
                                    core::escapeControlCharacters(manifest.id), core::escapeControlCharacters(wanted)),
                        2);
        }
        player = wanted;
    } else if (!manifest.players.empty()) {
        player = manifest.players.front().name;
    }

    std::string client = argumentValue(options, "client", "");
    if (argumentValues(options, "client").empty()) {
        // Hides the outer `found`, whose package has been moved from by now.
        auto const found = findClient(core::executablePath(), core::environmentVariable("PATH").value_or(""));
        if (!found) return fail(found.error(), 2);
        client = core::pathToUtf8(found.value());
    }
    core::ChildOptions child;
    child.arguments = clientArguments(client, ordered.value(), dataFolderArgument(options), manifest.id, player,
                                      options.passThrough);
    // For display only: the child gets the list itself, so a folder with spaces looks split here
    // but arrives whole.
    std::string line = "Starting";
    for (std::string const& argument : child.arguments) line += " " + argument;
    // The user's own words, but folders found by mod id may hold anything.
    fmt::print("{}\n", core::escapeControlCharacters(line));
    // Without the flush, a buffered stdout could show this line after the client's own output.
    std::fflush(stdout);
    return runAndWait(child);
}

}  // namespace vastrel::sdktool
