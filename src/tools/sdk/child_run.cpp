/*
 * Runs one child process to its end: the start yields either a process or an error text, and the
 * text is handled first, so the later std::get finds the process.
 */
#include "tools/sdk/child_run.h"

#include "tools/sdk/options.h"

#include <string>
#include <variant>

namespace vastrel::sdktool {

int runAndWait(core::ChildOptions const& options, std::string_view hint) {
    std::variant<core::ChildProcess, std::string> started = core::ChildProcess::start(options);
    if (std::string const* error = std::get_if<std::string>(&started)) return fail(*error + std::string(hint), 1);
    return std::get<core::ChildProcess>(started).wait().value_or(1);
}

}  // namespace vastrel::sdktool
