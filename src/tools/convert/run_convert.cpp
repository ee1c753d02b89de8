/*
 * Takes one converter command from its arguments to an exit status. The arguments are parsed
 * first, then the data set is found and loaded, and the options, rules and streams are bundled
 * into one Run that the chosen mode works from. The modes report errors through Run::fail and
 * print through the helpers defined here, which escape what they print. Run holds references only,
 * so the parsed command and the rules must stay alive until the mode returns.
 */
#include "tools/convert/convert.h"

#include "core/control_characters.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "core/version.h"
#include "datafile/names.h"
#include "game/rules/rules.h"
#include "net/random.h"
#include "ruleset/load.h"
#include "tools/convert/modes.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace vastrel::convert {

namespace {

// The installation that holds a data folder: the folder above it when it is
// the Data folder, else the folder itself.
std::filesystem::path installationOf(std::filesystem::path const& dataFolder) {
    // For example, /games/saga/Data gives /games/saga. A bare relative "Data" has no parent path
    // and is returned unchanged, since its parent would be an empty path.
    if (datafile::sameName(core::pathToUtf8(dataFolder.filename()), "Data") && dataFolder.has_parent_path()) {
        return dataFolder.parent_path();
    }
    return dataFolder;
}

// The two names lead to one file (through links too, or as one file's two
// hard links). A name that leads nowhere yet is no file at all.
bool sameFile(std::string const& first, std::string const& second) {
    std::error_code error;
    std::filesystem::path const a = core::pathFromUtf8(first);
    std::filesystem::path const b = core::pathFromUtf8(second);
    // The usual output file does not exist yet, and the answer is then false without a comparison.
    // The error_code overloads keep file system errors from being thrown; such an error also ends
    // in false.
    if (!std::filesystem::exists(a, error) || !std::filesystem::exists(b, error)) return false;
    bool const same = std::filesystem::equivalent(a, b, error);
    return !error && same;
}

}  // namespace

int Run::fail(std::string_view message, int status) const {
    // Hands the status back so that a caller can print and leave in one statement, as in `return
    // run.fail(...)`.
    err << core::escapeControlCharacters(message) << '\n';
    return status;
}

// A given seed passes through with all its 64 bits; only the random one is cut to its low 32.
// Without a given seed each call draws a new value, so call it once for one output file.
std::uint64_t Run::seed() const { return options.seedGiven ? options.seed : (net::randomU64() & 0xFFFF'FFFFu); }

std::string lowerExtension(std::string const& file) {
    // The folders are dropped first so that a dot in one of them does not count: saves.old/game
    // has no extension, while saves.old/Game.GAM gives ".gam".
    std::string const name = core::pathToUtf8(core::pathFromUtf8(file).filename());
    std::size_t const dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    std::string extension = name.substr(dot);
    for (char& c : extension) {
        // Only A to Z change, whatever the locale, and the bytes of non-ASCII UTF-8 characters
        // stay as they are.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return extension;
}

void printEscapedLines(std::ostream& out, std::string_view text) {
    // The text is split before it is escaped, so its own line breaks still separate lines.
    // "a\n\nb\n" prints three lines, the middle one empty; the final line break adds no fourth.
    while (!text.empty()) {
        std::size_t const end = text.find('\n');
        std::string_view const line = text.substr(0, end);
        out << core::escapeControlCharacters(line) << '\n';
        // Needed before the next step: npos + 1 wraps to 0, which would remove nothing and repeat
        // the last line forever.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

void printNotes(Run const& run, classicfile::ConversionNotes const& notes) {
    for (std::string const& note : notes.notes) run.out << "  note: " << core::escapeControlCharacters(note) << '\n';
    // Notes are printed in either case; the switch affects the details only, and an empty list of
    // details prints nothing.
    if (run.options.verbose) {
        for (std::string const& detail : notes.details) run.out << "  detail: " << core::escapeControlCharacters(detail) << '\n';
    } else if (!notes.details.empty()) {
        std::size_t const count = notes.details.size();
        run.out << (count == 1 ? std::string("  (1 detail; -v lists it)\n")
                               : core::format("  ({} details; -v lists them)\n", count));
    }
}

int runConvert(std::vector<std::string> const& arguments, std::ostream& out, std::ostream& err,
               ruleset::InstallSearchSystem const& system) {
    Command const command = parseArguments(arguments);
    if (std::holds_alternative<ShowHelp>(command)) {
        out << usageText();
        return kExitDone;
    }
    if (std::holds_alternative<ShowVersion>(command)) {
        out << core::kVersionText << '\n';
        return kExitDone;
    }
    if (auto const* refused = std::get_if<UsageError>(&command)) {
        err << refused->message;
        return kExitUsage;
    }
    Options const& options = std::get<Options>(command);

    // Every mode needs the data set, so it is read before any file is.
    std::optional<std::filesystem::path> const found = ruleset::findClassicInstall(core::pathFromUtf8(options.classicFolder), system);
    if (!found) {
        err << (options.classicFolder.empty()
                    ? std::string("No installed Farcourt Saga found; name it with --classic-dir=DIR.\n")
                    : core::format("No Farcourt Saga data set at {}.\n", core::escapeControlCharacters(options.classicFolder)));
        return kExitUsage;
    }
    ruleset::LoadResult loaded = ruleset::loadRuleset(*found);
    if (!loaded.ruleset) {
        err << core::format("The data set at {} could not be read.\n", core::escapeControlCharacters(core::pathToUtf8(*found)));
        return kExitUsage;
    }
    // The ruleset is moved out of `loaded`, so `loaded.ruleset` must not be used after this line.
    auto const rules = std::make_unique<game::Rules const>(std::move(*loaded.ruleset), installationOf(*found));

    Run const run{options, *rules, out, err};
    // A conversion writes its output whole only after reading its input:
    // into the input itself, it would replace the only copy of the game.
    if (!options.info && !options.compare && sameFile(run.input(), run.second())) {
        return run.fail(core::format("{} and {} are the same file: give the converted file a name of its own",
                                     run.input(), run.second()),
                        kExitUsage);
    }
    // The input's extension separates maps from saves, and the target plays no part here:
    // convertMap and convertSave look at it themselves.
    std::string const extension = lowerExtension(run.input());
    int status = kExitDone;
    if (options.info) {
        status = describeFile(run);
    } else if (options.compare) {
        status = compareFiles(run);
    } else if (extension == ".toml" || extension == ".map") {
        status = convertMap(run);
    } else {
        status = convertSave(run);
    }
    // Flushed before returning, so that the stream's state can tell the caller whether the output
    // was written.
    out.flush();
    return status;
}

}  // namespace vastrel::convert
