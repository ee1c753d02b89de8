/*
 * Writes the data set, as it loads with a list of mods, into an output folder, one file per table.
 * cmdDump finds and orders the mods, locates the game and refuses an output folder inside it, all
 * before it loads anything; a failure up to there ends the command. Later problems, from the load
 * or from a single table, are printed and remembered instead, so the remaining tables are still
 * written and the status becomes 1.
 */
#include "tools/sdk/dump.h"

#include "core/control_characters.h"
#include "core/text_encoding.h"
#include "datafile/data_file.h"
#include "game/ai/data/field_reads.h"
#include "mods/load_data_set.h"
#include "mods/mod_comparison.h"
#include "mods/mod_identity.h"
#include "tools/sdk/find_mods.h"
#include "tools/sdk/game_folder.h"
#include "tools/sdk/options.h"

#include <fmt/format.h>

#include <cstdio>
#include <system_error>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;

void printError(std::string_view text) {
    // The text may carry names from mods or the command line; escaped, they cannot send control
    // sequences to the terminal.
    std::string const shown = core::escapeControlCharacters(text);
    std::fprintf(stderr, "error: %s\n", shown.c_str());
    std::fflush(stderr);
}

std::string modsText(std::vector<mods::Package> const& packages) {
    if (packages.empty()) return "no mods";
    return "the mods " + mods::modListText(mods::modRefs(packages));
}

// Made absolute first, because weakly_canonical can leave a relative path relative when no part of
// it exists, and that would never match an absolute one. An error gives an empty path.
fs::path resolved(fs::path const& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) return {};
    fs::path canonical = fs::weakly_canonical(absolute, error);
    return error ? fs::path() : canonical;
}

// One table's text written at `relative` below the output folder; false
// when it was not written, with the reason printed.
bool writeTable(fs::path const& out, std::string_view relative, datafile::DataFile const& file,
                std::string_view header) {
    // The relative path comes out of the loaded data set, so it is checked before it is joined to
    // the output folder.
    if (std::string const why = unsafeOutputPath(out, relative); !why.empty()) {
        printError(fmt::format("{}: {}", relative, why));
        return false;
    }
    auto const text = datafile::writeDataFile(file, header);
    if (!text) {
        printError(fmt::format("{}: {}", relative, text.error()));
        return false;
    }
    // The game's paths are written with '/': made the system's own, so a
    // message never names a file in two kinds of separators.
    fs::path const path = (out / core::pathFromUtf8(std::string(relative))).make_preferred();
    if (std::optional<std::string> const failed = writeTextFile(path, text.value())) {
        printError(*failed);
        return false;
    }
    return true;
}

}  // namespace

// Compares whole parts, not text, so /games/vastrel2 does not count as inside /games/vastrel. For
// the game /games/x and the folder /games/x/dump, the parts "/", "games" and "x" match, the loop
// runs out and the answer is true. The game folder itself also counts as inside, while a folder
// with fewer parts than the game's does not.
bool insideFolder(fs::path const& folder, fs::path const& game) {
    fs::path const outer = resolved(game);
    if (outer.empty()) return false;
    fs::path const inner = resolved(folder);
    auto part = inner.begin();
    for (fs::path const& gamePart : outer) {
        // A trailing separator gives an empty last part, which every folder
        // has.
        if (gamePart.empty()) continue;
        if (part == inner.end() || *part != gamePart) return false;
        ++part;
    }
    return true;
}

std::string unsafeOutputPath(fs::path const& out, std::string_view relative) {
    fs::path const path = core::pathFromUtf8(std::string(relative));
    // Joining a path that has a root can replace the output folder instead of extending it.
    // has_root_path also catches a Windows path with a drive but no leading separator.
    if (relative.empty() || path.has_root_path()) return "not a path below the output folder";
    fs::path on = fs::path(out).make_preferred();
    for (fs::path const& part : path) {
        // Refused wherever it stands, even in "a/../b", which would end up inside again.
        if (part == "..") return "a path with \"..\" would leave the output folder";
        if (part.empty() || part == ".") continue;
        // The path grows part by part so that each step is tested: "Data/x" checks the folder Data
        // and then the file x in it. Links in `out` itself are not looked at.
        on /= part;
        std::error_code error;
        // symlink_status looks at the link rather than its target. A part that does not exist yet
        // is not a link, so new folders and files pass.
        if (fs::is_symlink(fs::symlink_status(on, error)))
            return fmt::format("{} is a symbolic link: the file would be written outside the output folder",
                               core::pathToUtf8(on));
    }
    return {};
}

int cmdDump(std::vector<std::string> const& arguments) {
    OptionsResult const parsed = parseOptions(arguments, {"data", "mods-dir", "mod", "out"});
    if (!parsed) return fail(parsed.error(), 2);
    Options const& options = parsed.value();

    std::vector<mods::Package> found;
    for (std::string const& name : options.positional) {
        PackageResult package = findMod(name, options);
        if (!package) return fail(package.error(), 1);
        found.push_back(std::move(package).value());
    }
    // The mods were collected in command line order; from here on the list resolveMods returns is
    // the one used. Its failure is a list of texts, printed one by one.
    PackagesResult ordered = resolveMods(std::move(found), options);
    if (!ordered) {
        for (std::string const& error : ordered.error()) printError(error);
        return 1;
    }
    std::vector<mods::Package> const packages = std::move(ordered).value();

    GameFolderResult const game = findGameFolder(options);
    if (!game) return fail(game.error(), 2);

    std::string const outText = optionValue(options, "out", "dump");
    fs::path const out = core::pathFromUtf8(outText);
    if (insideFolder(out, game.value().gameFolder))
        return fail(fmt::format("{} is inside the installed game: dump writes elsewhere", outText), 2);

    mods::LoadedDataSet const loaded = mods::loadDataSet(game.value().gameFolder, game.value().dataFolder, packages,
                                                         nullptr, game::ai::aiFieldsNotRead);
    // Load errors do not stop the dump; they only make the final status 1.
    bool problems = !loaded.problems.errors.empty();
    for (std::string const& error : loaded.problems.errors) printError(error);

    std::string const mods = modsText(packages);
    std::string const header = fmt::format("Written by vastrel-sdk dump: the data set with {}.", mods);
    std::size_t count = 0;
    // These tables are known by bare names and get the "Data/" folder here, while the keys of the
    // AI files below already are paths. `count` takes in only the tables that were written.
    for (auto const& [name, file] : loaded.gameData->namedDataFiles()) {
        if (writeTable(out, "Data/" + std::string(name), *file, header)) {
            ++count;
        } else {
            problems = true;
        }
    }
    for (auto const& [path, file] : loaded.gameData->aiFiles()) {
        if (writeTable(out, path, *file, header)) {
            ++count;
        } else {
            problems = true;
        }
    }
    fmt::print("Wrote {} files of the data set with {} to {}.\n", count, core::escapeControlCharacters(mods),
               core::escapeControlCharacters(outText));
    std::fflush(stdout);
    return problems ? 1 : 0;
}

}  // namespace vastrel::sdktool
