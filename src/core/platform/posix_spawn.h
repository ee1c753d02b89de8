#pragma once
// Starting a child process on a POSIX system. The child gets its own process
// group (so that it and everything it starts can be ended together), is
// killed when the parent process dies, keeps no descriptor beyond standard
// input, output and error, and is running its program when spawnChild
// returns: a program that cannot be run is reported here, not later.

#include <string>
#include <variant>
#include <vector>

namespace vastrel::core::platform {

struct SpawnRequest {
    // The program, then its arguments. A program without a '/' is looked for
    // in the parent's PATH.
    std::vector<std::string> arguments;
    std::vector<std::string> environment;  // the child's whole environment, "NAME=value"
    std::string workingDirectory;          // empty: the parent's
    // Empty: the child shares the parent's standard streams. Otherwise its
    // output and errors go to this file (created or truncated) and its input
    // reads from /dev/null.
    std::string outputFile;
};

// The step of a start that failed, with the system's error code.
enum class SpawnStep : int { OutputFile, NullDevice, Setup, WorkingDirectory, Program };

struct SpawnFailure {
    SpawnStep step;
    int code;
};

struct SpawnedChild {
    int pid;
    int pidFd;      // a descriptor to wait on, or -1 when the system has none
    bool ownGroup;  // the child leads a process group of its own
};

[[nodiscard]] std::variant<SpawnedChild, SpawnFailure> spawnChild(SpawnRequest const& request);

}  // namespace vastrel::core::platform
