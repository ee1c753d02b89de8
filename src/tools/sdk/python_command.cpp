/*
 * Writes the built-in Python package to a chosen or default folder and prints that folder's path.
 * On success standard output holds just the path line, and errors go to standard error through
 * fail(), so a script can capture the path.
 */
#include "tools/sdk/python_command.h"

#include "core/text_encoding.h"
#include "tools/sdk/options.h"
#include "tools/sdk/python_package.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace vastrel::sdktool {

int cmdPython(std::vector<std::string> const& arguments) {
    ArgumentsResult const parsed = parseArguments(arguments, 2, {"out"}, {"help"});
    if (!parsed) return fail(parsed.error(), 2);
    Arguments const& options = parsed.value();
    if (hasSwitch(options, "help")) {
        fmt::print("vastrel-sdk python [--out=DIR]\n\nWrites the vastrel package this Vastrel is built with into "
                   "DIR/vastrel (default: {})\nand prints DIR, the folder to put on PYTHONPATH for external bots "
                   "and vastrel.env.\n",
                   core::pathToUtf8(pythonFolder()));
        return 0;
    }
    // Tells an absent option from an empty one: `--out=` means the current folder, not the
    // default.
    bool const given = !argumentValues(options, "out").empty();
    std::filesystem::path const target = given ? core::pathFromUtf8(argumentValue(options, "out", "")) : pythonFolder();
    FolderResult const written = writePythonPackage(target);
    if (!written) return fail(written.error(), 1);
    // An empty folder is the current one, which absolute() does not say.
    std::error_code error;
    std::filesystem::path shown = written.value().empty() ? std::filesystem::current_path(error)
                                                          : std::filesystem::absolute(written.value(), error);
    // The files are already written by now, so a path that cannot be made absolute is printed as
    // given instead of failing the command.
    if (error) shown = written.value();
    fmt::print("{}\n", core::pathToUtf8(shown.lexically_normal()));
    std::fflush(stdout);
    return 0;
}

}  // namespace vastrel::sdktool
