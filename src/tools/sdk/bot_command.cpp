/*
 * Runs a Python bot as a child process and returns its exit status. cmdBot checks the options,
 * settles the token, writes the Python package to disk and only then builds the command line and
 * environment of the child. Problems with the arguments or the token end with status 2, a package
 * that cannot be written with status 1.
 */
#include "tools/sdk/bot_command.h"

#include "core/build_platform.h"
#include "core/environment.h"
#include "core/process.h"
#include "tools/sdk/bot_token.h"
#include "tools/sdk/child_run.h"
#include "tools/sdk/options.h"
#include "tools/sdk/python_package.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <string_view>

namespace vastrel::sdktool {
namespace {

// This is a fmt format string: the one pair of braces receives the default interpreter, and a
// literal brace added to the text would have to be doubled.
constexpr std::string_view kHelp =
    "vastrel-sdk bot <module:Class> [--path=DIR...] [--host=H] [--port=N] [--token=T] [--slot=N] [--name=NAME]\n"
    "                [--reconnect] [--wait=SEC] [--python=EXE]\n"
    "\n"
    "Plays a vastrel.ai.Player subclass as an external bot of a game, under CPython 3.10 or newer\n"
    "(--python, VASTREL_PYTHON, else {}), with the vastrel package this Vastrel is built with.\n"
    "The options are those of python -m vastrel.bot; the token also comes from VASTREL_BOT_TOKEN\n"
    "(--token=- reads it from standard input; --token=T shows it to other users of the computer).\n";

// Windows' installer puts "python" on the PATH, not "python3".
constexpr std::string_view kDefaultPython =
    core::kBuildPlatform == core::Platform::Windows ? std::string_view("python") : std::string_view("python3");

std::string helpText() { return fmt::format(fmt::runtime(kHelp), kDefaultPython); }

// An empty value counts as not given at each step, so --python= falls through to VASTREL_PYTHON,
// and an empty variable to the default.
std::string interpreter(Arguments const& options) {
    std::string const given = argumentValue(options, "python", "");
    if (!given.empty()) return given;
    std::optional<std::string> const variable = core::environmentVariable("VASTREL_PYTHON");
    if (variable && !variable->empty()) return *variable;
    return std::string(kDefaultPython);
}

}  // namespace

int cmdBot(std::vector<std::string> const& arguments) {
    ArgumentsResult const parsed = parseArguments(
        arguments, 2, {"path", "host", "port", "token", "slot", "name", "python", "wait"}, {"reconnect", "help"});
    if (!parsed) return fail(parsed.error(), 2);
    Arguments const& options = parsed.value();
    // Must come before positional.front() below, which needs at least one positional argument.
    if (std::optional<int> const status = helpStatus(options, helpText(), 1)) return *status;
    // Settled before the package is written, so a bad token ends the command without touching the
    // disk.
    TokenResult const token = tokenArgument(options);
    if (!token) return fail(token.error(), 2);

    FolderResult const package = writePythonPackage(pythonFolder());
    if (!package) return fail(package.error(), 1);

    core::ChildOptions child;
    // Python hands everything after the module name to the module, so options for the bot program
    // must follow this point.
    child.arguments = {interpreter(options), "-m", "vastrel.bot", options.positional.front()};
    for (std::string const& path : argumentValues(options, "path")) child.arguments.push_back("--path=" + path);
    for (std::string_view const name : std::array<std::string_view, 5>{"host", "port", "slot", "name", "wait"}) {
        // An option that was not given is left out, which leaves its default to the bot program.
        if (argumentValues(options, name).empty()) continue;
        child.arguments.push_back(fmt::format("--{}={}", name, argumentValue(options, name, "")));
    }
    if (hasSwitch(options, "reconnect")) child.arguments.push_back("--reconnect");
    child.environment.push_back({"PYTHONPATH", pythonPath(package.value())});
    // Passed in the environment because other users can see a command line. With no --token
    // nothing is added; an empty --token= still sets the variable, to an empty text.
    if (token.value()) child.environment.push_back({"VASTREL_BOT_TOKEN", *token.value()});
    return runAndWait(child, " (give the Python to use with --python)");
}

}  // namespace vastrel::sdktool
