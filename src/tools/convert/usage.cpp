/*
 * Turns the argument list into one Command: filled options, a request for help or the version, or
 * a refusal with its full text. A single pass collects switches and file names in Options, and the
 * number of files and the target are checked only after it, so switches and files may come in any
 * order. The usage text serves both the help and the refusals. Nothing is printed here; the caller
 * picks the stream and the exit status.
 */
#include "tools/convert/usage.h"

#include "core/control_characters.h"

#include <cerrno>
#include <cstdlib>

namespace vastrel::convert {

namespace {

constexpr std::string_view kUsage =
    "Usage:\n"
    "  vastrel-convert --info GAME.gam|FILE.emp|FILE.map [--classic-dir=DIR]\n"
    "  vastrel-convert IN.gam OUT.gam --to=vastrel|original [--classic-dir=DIR] [--seed=N]\n"
    "  vastrel-convert IN.map OUT.toml --to=vastrel [--classic-dir=DIR]\n"
    "  vastrel-convert IN.toml OUT.map --to=original [--classic-dir=DIR] [--seed=N]\n"
    "  vastrel-convert --compare A.gam B.gam [--classic-dir=DIR]\n"
    "\n"
    "  --info        describe a saved game, an empire file or a map file of the original\n"
    "  --to=vastrel  read an original save (or map) and write it as a Vastrel save (or map)\n"
    "  --to=original read a Vastrel save (or map) and write it as an original save (or map)\n"
    "  --compare     list the fields in which two original saves differ\n"
    "  --classic-dir the installed game (or its Data folder); default: found automatically\n"
    "  --seed=N      the keys of the written file (default: random)\n"
    "  -v, --verbose every detail of what was approximated\n"
    "  -h, --help    show this help\n"
    "  --version     print the version and exit\n"
    "\n"
    "Exit status: 0 when done, 1 when a file could not be read or written, 2 for usage\n"
    "errors or no data set; --compare: 3 when the saves differ.\n";

// compare() clips the count to the text's length, so an argument shorter than the prefix is simply
// unequal: "--to" does not start with "--to=".
bool startsWith(std::string const& text, std::string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

std::string_view usageText() noexcept { return kUsage; }

// strtoull leaves errno alone on success, so it is cleared first; otherwise an old ERANGE would
// look like an overflow. The caller's errno is put back afterwards. "12abc" gives 12, "abc" gives
// 0.
std::uint64_t seedOf(std::string const& text) noexcept {
    int const saved = errno;
    errno = 0;
    unsigned long long const value = std::strtoull(text.c_str(), nullptr, 10);
    bool const beyond = errno == ERANGE;
    errno = saved;
    return beyond ? UINT64_MAX : static_cast<std::uint64_t>(value);
}

Command parseArguments(std::vector<std::string> const& arguments) {
    Options options;
    for (std::string const& argument : arguments) {
        if (argument == "-v" || argument == "--verbose") {
            options.verbose = true;
        } else if (argument == "--info") {
            options.info = true;
        } else if (argument == "--compare") {
            options.compare = true;
        } else if (startsWith(argument, "--to=")) {
            // 5 is the length of "--to=", as 14 and 7 below are those of their prefixes; change
            // them together. A repeated option overwrites the earlier value.
            options.target = argument.substr(5);
        } else if (startsWith(argument, "--classic-dir=")) {
            options.classicFolder = argument.substr(14);
        } else if (startsWith(argument, "--seed=")) {
            options.seed = seedOf(argument.substr(7));
            // Kept apart from the value because 0 is a seed that can be given.
            options.seedGiven = true;
        } else if (argument == "-h" || argument == "--help") {
            return ShowHelp{};
        } else if (argument == "--version") {
            return ShowVersion{};
        } else if (startsWith(argument, "-")) {
            // Must stay behind all known options, since they start with a dash too. A lone "-"
            // also ends here and is not taken as a file name.
            return UsageError{"Unknown option " + core::escapeControlCharacters(argument) + "\n" + std::string(kUsage)};
        } else {
            options.files.push_back(argument);
        }
    }
    // Run::input() and Run::second() index the files unchecked and rely on this count; with --info
    // there is no second file. If --info and --compare are both given, one file is wanted and
    // runConvert describes it.
    std::size_t const wanted = options.info ? 1 : 2;
    bool const targetNeeded = !options.info && !options.compare;
    if (options.files.size() != wanted || (targetNeeded && options.target != "vastrel" && options.target != "original")) {
        return UsageError{std::string(kUsage)};
    }
    return options;
}

}  // namespace vastrel::convert
