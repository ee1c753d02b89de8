#pragma once
// The shell line a test runs one of our programs with, its standard output,
// errors and input in files of the test's choosing, for ChildOptions'
// shellCommand. The system's own shell reads it ("/bin/sh -c", "cmd.exe /d
// /s /c"), so each system has its own quoting.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::test {

// `input` empty: the null device. On POSIX systems the shell hands its
// process over to the program (exec), so the child's id is the program's.
[[nodiscard]] std::string programCommand(std::string const& program, std::vector<std::string> const& arguments,
                                         std::filesystem::path const& output, std::filesystem::path const& errors,
                                         std::filesystem::path const& input = {});

// Asks a child started by ChildProcess to stop as Ctrl+C would (SIGINT; on
// Windows Ctrl+Break to its process group, the one console event that can
// be limited to a group). False when it cannot be sent: a console event
// needs a console, which a Windows test started from a pipe (under Wine,
// say) may not have, nor its children.
[[nodiscard]] bool interruptChild(std::int64_t pid);

// Why a test that must interrupt its child is skipped when interruptChild
// cannot.
inline constexpr char kNoInterrupt[] =
    "no console interrupt can be sent from this process to its children (a Windows process without a console, "
    "as under Wine started from a pipe, has no console event to send)";

}  // namespace vastrel::test
