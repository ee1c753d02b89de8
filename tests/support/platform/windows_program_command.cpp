#include "support/program_command.h"

#include <windows.h>

namespace vastrel::test {
namespace {

// Between double quotes whatever the argument holds, so cmd.exe takes none
// of its characters (& | < > ^) for its own; backslashes before a quote and
// at the end doubled, quotes escaped, as the program's runtime splits them.
std::string quoted(std::string const& argument) {
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            out.append(backslashes * 2 + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    return out + "\"";
}

// Standard conversions only: a test helper links no engine library.
std::string utf8Of(std::filesystem::path const& path) {
    std::u8string const text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string quotedPath(std::filesystem::path const& path) {
    return "\"" + utf8Of(path.lexically_normal().make_preferred()) + "\"";
}

}  // namespace

std::string programCommand(std::string const& program, std::vector<std::string> const& arguments,
                           std::filesystem::path const& output, std::filesystem::path const& errors,
                           std::filesystem::path const& input) {
    std::string command = quotedPath(std::filesystem::path(std::u8string(program.begin(), program.end())));
    for (std::string const& argument : arguments) command += " " + quoted(argument);
    command += " >" + quotedPath(output) + " 2>" + quotedPath(errors) + " <" +
               (input.empty() ? std::string("NUL") : quotedPath(input));
    return command;
}

bool interruptChild(std::int64_t pid) {
    return GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, static_cast<DWORD>(pid)) != FALSE;
}

}  // namespace vastrel::test
