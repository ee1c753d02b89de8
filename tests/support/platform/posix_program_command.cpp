/*
 * Builds the line /bin/sh reads, with the program, each argument and each path in single quotes so
 * the shell expands nothing in them, and interrupts a child by sending SIGINT to its id.
 */
#include "support/program_command.h"

#include <csignal>
#include <string_view>
#include <sys/types.h>

namespace vastrel::test {
namespace {

std::string shellQuoted(std::string_view text) {
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so a quote closes them, adds \' and opens them
    // again: it's becomes 'it'\''s'.
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

std::string programCommand(std::string const& program, std::vector<std::string> const& arguments,
                           std::filesystem::path const& output, std::filesystem::path const& errors,
                           std::filesystem::path const& input) {
    std::string command = "exec " + shellQuoted(program);
    for (std::string const& argument : arguments) command += " " + shellQuoted(argument);
    command += " >" + shellQuoted(output.string()) + " 2>" + shellQuoted(errors.string()) + " <" +
               shellQuoted(input.empty() ? std::string("/dev/null") : input.string());
    return command;
}

bool interruptChild(std::int64_t pid) { return ::kill(static_cast<pid_t>(pid), SIGINT) == 0; }

}  // namespace vastrel::test
