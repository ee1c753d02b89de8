/*
 * Finds one mod through findMod and prints its manifest and contents to standard output as
 * labelled lines. cmdInfo checks the arguments and opens the package; describe then only reads it.
 * Text from the package passes through shown or shownPath on its way out, and a new line that
 * prints such text has to do the same.
 */
#include "tools/sdk/info.h"

#include "core/control_characters.h"
#include "core/text_encoding.h"
#include "mods/mod_identity.h"
#include "mods/package.h"
#include "tools/sdk/find_mods.h"
#include "tools/sdk/options.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdio>
#include <string_view>

namespace vastrel::sdktool {
namespace {

// Everything printed here comes from the mod's own files: a control
// character in it must not reach the terminal as one.
std::string shown(std::string_view text) { return core::escapeControlCharacters(text); }
// The path becomes UTF-8 first, since the escaping works on text.
std::string shownPath(std::filesystem::path const& path) { return shown(core::pathToUtf8(path)); }

void describe(mods::Package const& package) {
    mods::Manifest const& manifest = package.manifest;
    fmt::print("{} {}{}\n", shown(manifest.id), shown(manifest.version.text),
               package.classic ? " (a classic mod: no mod.toml)" : "");
    fmt::print("  name:        {}\n", shown(manifest.name));
    if (!manifest.description.empty()) fmt::print("  description: {}\n", shown(manifest.description));
    // The authors are joined first and escaped as one string, which covers control characters in
    // each name.
    if (!manifest.authors.empty()) fmt::print("  authors:     {}\n", shown(fmt::format("{}", fmt::join(manifest.authors, ", "))));
    fmt::print("  SDK api:     {}\n", manifest.api);
    for (mods::Requirement const& requirement : manifest.requirements)
        fmt::print("  requires:    {} {}\n", shown(requirement.modId), shown(requirement.range.text));
    for (std::string const& id : manifest.after) fmt::print("  loads after: {}\n", shown(id));
    // A player Prospector of class Prospector in module player, in a mod my.scout, prints as
    // my.scout:Prospector (player.Prospector), followed by a colon and the description if there is
    // one.
    for (mods::PlayerDecl const& player : manifest.players) {
        fmt::print("  player:      {}:{} ({}.{}{}){}{}\n", shown(manifest.id), shown(player.name), shown(player.module),
                   shown(player.className), player.classicState ? "" : "; no classic state",
                   player.description.empty() ? "" : ": ", shown(player.description));
    }
    // holds is a set of bit flags; the remark is added when at least one bit of kHoldsGameChanges
    // is set.
    fmt::print("  holds:       {}{}\n", mods::holdsText(package.holds),
               (package.holds & mods::kHoldsGameChanges) != 0 ? "; it changes the game, so every player needs it" : "");
    fmt::print("  identity:    {}\n", shown(package.identity));
    fmt::print("  source:      {} ({} files)\n", shownPath(package.folder), package.files.size());
    for (mods::PackageGameFile const& file : mods::gameFiles(package))
        fmt::print("  game file:   {} (from {})\n", shown(file.gamePath), shown(file.relPath));
    for (mods::PackageFile const* file : mods::patchFiles(package)) fmt::print("  patch:       {}\n", shown(file->relPath));
    // An empty path means there is no assets folder to show, and the line is left out.
    if (std::filesystem::path const assets = mods::assetsFolder(package); !assets.empty())
        fmt::print("  assets:      {}\n", shownPath(assets));
    for (std::string const& note : package.notes) fmt::print("  warning: {}\n", shown(note));
}

}  // namespace

int cmdInfo(std::vector<std::string> const& arguments) {
    OptionsResult const options = parseOptions(arguments, {"mods-dir"});
    // Status 2 marks a wrong command line, status 1 a mod that could not be found or opened.
    if (!options) return fail(options.error(), 2);
    if (options.value().positional.size() != 1) return fail("info needs one mod", 2);
    PackageResult const found = findMod(options.value().positional.front(), options.value());
    if (!found) return fail(found.error(), 1);
    describe(found.value());
    // fmt::print writes through C's stdout, so that buffer is flushed here before the status is
    // returned.
    std::fflush(stdout);
    return 0;
}

}  // namespace vastrel::sdktool
