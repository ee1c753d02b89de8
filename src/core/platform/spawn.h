#pragma once
// Starting a child process. The child gets its own process group (a job
// object on Windows), so that it and everything it starts can be ended
// together, is killed when the parent process dies, inherits nothing beyond
// standard input, output and error, and is running its program when
// spawnChild returns: a program that cannot be run is reported here, not
// later.

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::core::platform {

struct SpawnRequest {
    // The program, then its arguments. A program without a folder is looked
    // for in the parent's PATH. Unused with a shell command.
    std::vector<std::string> arguments;
    // When not empty, the system's shell runs this command line as typed
    // ("/bin/sh -c", "cmd.exe /d /s /c").
    std::string shellCommand;
    std::vector<std::string> environment;   // the child's whole environment, "NAME=value"
    std::filesystem::path workingDirectory;  // empty: the parent's
    // Empty: the child shares the parent's standard streams. Otherwise its
    // output and errors go to this file (created or truncated) and its input
    // reads from the null device.
    std::filesystem::path outputFile;
};

// The step of a start that failed, with the system's error code.
enum class SpawnStep : int { OutputFile, NullDevice, Setup, WorkingDirectory, Program };

struct SpawnFailure {
    SpawnStep step;
    int code;
};

struct SpawnedChild {
    int pid;
    int pidFd;      // a descriptor to wait on, or -1 when the system has none (Windows keeps its handles by pid)
    bool ownGroup;  // the child leads a process group of its own
};

[[nodiscard]] std::variant<SpawnedChild, SpawnFailure> spawnChild(SpawnRequest const& request);

// The shell's program as messages name it.
[[nodiscard]] char const* shellProgram() noexcept;

// The null device as messages name it.
[[nodiscard]] char const* nullDeviceName() noexcept;

}  // namespace vastrel::core::platform
