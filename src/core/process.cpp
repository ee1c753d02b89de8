/*
 * Starts child processes through the platform layer and keeps their ids and exit code for one
 * owner. start() checks the texts, merges the environment, spawns, and puts the ids in a State; an
 * owner without a State is empty and answers with no value or -1. exitCode() and wait() store the
 * first code they get, and later calls return that one. The destructor and move assignment both go
 * through release(), which ends the child before it gives up the ids.
 */
#include "core/process.h"

#include "core/build_platform.h"
#include "core/format.h"
#include "core/last_error.h"
#include "core/platform/process.h"
#include "core/platform/spawn.h"
#include "core/text_encoding.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace vastrel::core {

// Exists only while a child is owned. exitCode means something only once exitCodeKnown is set,
// since 0 is also a real exit code.
struct ChildProcess::State {
    int pid = -1;
    int pidFd = -1;          // waits for the child; -1 when the system has none
    bool ownGroup = false;   // the child leads a process group that holds what it starts
    int exitCode = 0;
    bool exitCodeKnown = false;
};

namespace {

constexpr std::int64_t kTerminateGraceMs = 5'000;

bool holdsZero(std::string_view text) { return text.find('\0') != std::string_view::npos; }
bool pathHoldsZero(std::filesystem::path const& path) {
    return path.native().find(std::filesystem::path::value_type{0}) != std::filesystem::path::string_type::npos;
}

// Texts with a zero byte would be cut short on their way to the system, and
// a variable name with '=' would set another variable than the one asked for.
std::optional<std::string> refusedText(ChildOptions const& options, std::string_view program) {
    auto refuse = [&](std::string_view what) { return core::format("could not start {}: {}", program, what); };
    // The arguments go unchecked when there is a shell command, because start() does not pass them
    // on then.
    if (!options.shellCommand.empty()) {
        if (holdsZero(options.shellCommand)) return refuse("the command holds a zero byte");
    } else if (std::any_of(options.arguments.begin(), options.arguments.end(),
                           [](std::string const& argument) { return holdsZero(argument); })) {
        return refuse("an argument holds a zero byte");
    }
    for (auto const& [name, value] : options.environment) {
        // For example, the name "A=B" with the value "c" would become the entry "A=B=c", which
        // sets A to "B=c".
        if (name.empty() || name.find('=') != std::string::npos || holdsZero(name)) {
            return refuse(core::format("\"{}\" cannot name an environment variable", name));
        }
        if (holdsZero(value)) return refuse(core::format("the value of {} holds a zero byte", name));
    }
    if (pathHoldsZero(options.workingDirectory)) return refuse("the working folder's name holds a zero byte");
    if (pathHoldsZero(options.outputFile)) return refuse("the output file's name holds a zero byte");
    return std::nullopt;
}

std::string failureText(platform::SpawnFailure const& failure, ChildOptions const& options, std::string_view program) {
    std::string const reason = errorCodeText(failure.code);
    // The failed step decides which name the message carries, so that a bad output file is not
    // blamed on the program. Setup and Program have no file of their own and use the general text
    // below.
    switch (failure.step) {
        case platform::SpawnStep::OutputFile: return core::format("{}: {}", pathToUtf8(options.outputFile), reason);
        case platform::SpawnStep::NullDevice: return core::format("{}: {}", platform::nullDeviceName(), reason);
        case platform::SpawnStep::WorkingDirectory:
            return core::format("could not start {}: {}: {}", program, pathToUtf8(options.workingDirectory), reason);
        case platform::SpawnStep::Setup:
        case platform::SpawnStep::Program: break;
    }
    return core::format("could not start {}: {}", program, reason);
}

}  // namespace

std::variant<ChildProcess, std::string> ChildProcess::start(ChildOptions const& options) {
    bool const shell = !options.shellCommand.empty();
    if (!shell && (options.arguments.empty() || options.arguments.front().empty())) return "no program to start";
    // Messages about a shell command name the shell, not the command line itself.
    std::string_view const program = shell ? std::string_view(platform::shellProgram()) : std::string_view(options.arguments.front());
    if (auto refused = refusedText(options, program)) return *std::move(refused);

    platform::SpawnRequest request;
    if (shell) {
        request.shellCommand = options.shellCommand;
    } else {
        request.arguments = options.arguments;
    }
    // The child gets a full environment: the parent's entries with the overrides laid on top.
    // Which names count as equal depends on the platform.
    request.environment = mergeEnvironment(platform::environmentEntries(), options.environment,
                                           environmentNameCase(kBuildPlatform));
    request.workingDirectory = options.workingDirectory;
    request.outputFile = options.outputFile;

    auto spawned = platform::spawnChild(request);
    if (auto const* failure = std::get_if<platform::SpawnFailure>(&spawned)) {
        return failureText(*failure, options, program);
    }
    auto const& child = std::get<platform::SpawnedChild>(spawned);
    auto state = std::make_unique<State>();
    state->pid = child.pid;
    state->pidFd = child.pidFd;
    state->ownGroup = child.ownGroup;
    return ChildProcess(std::move(state));
}

ChildProcess::ChildProcess(std::unique_ptr<State> state) noexcept : state_(std::move(state)) {}

ChildProcess::ChildProcess() noexcept = default;

ChildProcess::ChildProcess(ChildProcess&& other) noexcept = default;

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this == &other) return *this;
    // Without this test, assigning an owner to itself would end its child and leave it empty.
    release();
    state_ = std::move(other.state_);
    return *this;
}

ChildProcess::~ChildProcess() { release(); }

// Ends the child and empties the owner; on an empty one it does nothing. If the child is still
// running, terminate() may wait here up to kTerminateGraceMs, so destroying or overwriting an
// owner can block that long.
void ChildProcess::release() noexcept {
    if (!state_) return;
    try {
        if (!exitCode()) terminate();
    } catch (...) {
        // Ending the child is best effort here; the group is killed below.
    }
    // Whatever the child left running goes with it.
    if (state_->ownGroup) platform::killChild(state_->pid, true);
    // This comes last because the calls above still use the process id.
    platform::releaseChild(state_->pid, state_->pidFd);
    state_.reset();
}

std::optional<int> ChildProcess::exitCode() {
    if (!state_) return std::nullopt;
    if (!state_->exitCodeKnown) {
        // No value here means no code is available yet, so nothing is stored and the next call
        // asks again.
        std::optional<int> const code = platform::exitCodeIfEnded(state_->pid);
        if (!code) return std::nullopt;
        state_->exitCode = *code;
        state_->exitCodeKnown = true;
    }
    return state_->exitCode;
}

std::optional<int> ChildProcess::wait(std::optional<std::int64_t> timeoutMs) {
    if (!state_) return std::nullopt;
    if (state_->exitCodeKnown) return state_->exitCode;
    int timeout = -1;
    if (timeoutMs) {
        // The lower bound matters because -1 stands for no time-out: a caller's -1 becomes 0, not
        // an endless wait. At the top, 3,000,000,000 becomes 2,147,483,647, which still fits an
        // int.
        timeout = static_cast<int>(std::clamp<std::int64_t>(*timeoutMs, 0, std::numeric_limits<std::int32_t>::max()));
    }
    std::optional<int> const code = platform::waitForExit(state_->pid, state_->pidFd, timeout);
    if (!code) return std::nullopt;
    state_->exitCode = *code;
    state_->exitCodeKnown = true;
    return code;
}

std::optional<int> ChildProcess::terminate() {
    if (!state_) return std::nullopt;
    // The group goes even when the child itself has ended: its own children
    // may still run. Its id stays reserved until release, so the signal
    // cannot reach a stranger.
    if (state_->ownGroup || !exitCode()) platform::killChild(state_->pid, state_->ownGroup);
    // Returns at once when the exit code is already stored.
    return wait(kTerminateGraceMs);
}

std::int64_t ChildProcess::pid() const noexcept { return state_ ? state_->pid : -1; }

}  // namespace vastrel::core
