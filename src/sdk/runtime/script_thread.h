#pragma once
// Script work runs on a worker with a large machine stack (deep Python
// recursion lives on it), one job at a time, while the caller waits. A job's
// exception reaches the caller as if the job had run on the caller's thread.
// Whoever owns an interpreter also holds scriptRuntimeMutex() for as long as
// the interpreter exists, so script work of two games never overlaps.

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>

namespace vastrel::sdk {

// What every owner asks for: 8 MiB.
inline constexpr std::size_t kScriptStackBytes = 8U * 1024U * 1024U;

class ScriptThread {
public:
    // Throws std::runtime_error "the script players' thread could not be
    // started" when the system refuses the thread.
    explicit ScriptThread(std::size_t stackBytes);
    // Lets a running job finish, then ends the worker and waits for it.
    ~ScriptThread();
    ScriptThread(ScriptThread const&) = delete;
    ScriptThread& operator=(ScriptThread const&) = delete;

    // Runs the job on the worker and returns when it is done, rethrowing
    // what it threw. Only the owner calls it, never from inside a job.
    void run(std::function<void()> const& job);

    struct Control;

private:
    Control* control_;
};

[[nodiscard]] std::timed_mutex& scriptRuntimeMutex();

// How long sessions and data generators wait for the runtime mutex: 60
// seconds, unless a test shortens it.
[[nodiscard]] std::chrono::milliseconds scriptRuntimeWait() noexcept;
void setScriptRuntimeWait(std::chrono::milliseconds wait) noexcept;

}  // namespace vastrel::sdk
