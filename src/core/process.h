#pragma once
// Child processes: the modding tool starts the client, arena games and
// external bots with these. A started child has one owner, which can poll it,
// wait for it with a time-out and stop it, and which never leaves it behind:
// the child and everything it starts end when the owner goes, and the child
// ends when the parent process dies, even in a crash.

#include "core/environment_block.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::core {

struct ChildOptions {
    // The program followed by its arguments; used only without a shell
    // command. A program named without a folder is found through PATH.
    std::vector<std::string> arguments;
    // When not empty, the system's shell ("/bin/sh -c", "cmd.exe /d /s /c") runs this command line
    // as typed. Only the user's own commands belong here: no text from mods,
    // game files or other players may reach it.
    std::string shellCommand;
    // Set in the child on top of the parent's environment; a later pair for
    // the same name wins, and an empty value sets the variable to "".
    EnvironmentOverrides environment;
    std::filesystem::path workingDirectory;  // empty: the parent's
    // When not empty, the child's output and errors both go into this file
    // (created or truncated) and its input reads from the null device.
    std::filesystem::path outputFile;
};

class ChildProcess {
public:
    // The running child, or the reason it could not be started ("no program
    // to start", "{file}: {message}", "could not start {program}: {message}").
    [[nodiscard]] static std::variant<ChildProcess, std::string> start(ChildOptions const& options);

    ChildProcess() noexcept;  // empty
    ChildProcess(ChildProcess&& other) noexcept;
    // Ends the child this owner still runs, then takes the other's.
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    // Ends a child that still runs, with whatever it started.
    ~ChildProcess();

    // The exit code once the child has ended; never waits. A child ended by
    // a signal reports 128 plus the signal's number, as the shell does. The
    // code is read from the system once and kept.
    [[nodiscard]] std::optional<int> exitCode();

    // Waits for the child to end, for ever without a time-out; a time-out is
    // clamped to 0 to 2,147,483,647 ms. No value when the time ran out or the
    // wait failed.
    std::optional<int> wait(std::optional<std::int64_t> timeoutMs = std::nullopt);

    // Ends the child and everything it started (also when the child itself
    // has ended), and returns its exit code if it is known within 5,000 ms.
    std::optional<int> terminate();

    // The process id, or -1 for an empty owner.
    [[nodiscard]] std::int64_t pid() const noexcept;

private:
    struct State;

    explicit ChildProcess(std::unique_ptr<State> state) noexcept;
    void release() noexcept;

    std::unique_ptr<State> state_;
};

}  // namespace vastrel::core
