/*
 * Runs jobs on one worker thread while the caller waits, and holds the process-wide lock and
 * waiting time for script runtimes. ScriptThread::run posts a pointer to the job in Control and
 * sleeps; workerLoop runs it, stores its exception and marks it done; run then clears the slot and
 * rethrows. Control's lock guards the job, done, stop and error fields, and one condition variable
 * wakes both sides.
 */
#include "sdk/runtime/script_thread.h"

#include "sdk/platform/native_thread.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <stdexcept>
#include <utility>

namespace vastrel::sdk {

struct ScriptThread::Control {
    std::mutex lock;
    std::condition_variable wake;
    std::function<void()> const* job = nullptr;
    bool done = false;
    bool stop = false;
    std::exception_ptr error;
    platform::NativeThread thread;
};

namespace {

void workerLoop(void* raw) {
    auto& control = *static_cast<ScriptThread::Control*>(raw);
    std::unique_lock guard(control.lock);
    while (!control.stop) {
        // After a job, done stays true until run clears the slot, which keeps the worker from
        // running the same job twice.
        if (control.job == nullptr || control.done) {
            control.wake.wait(guard);
            continue;
        }
        std::function<void()> const* const job = control.job;
        guard.unlock();
        std::exception_ptr error;
        // An exception that left the thread's function would end the process, so whatever the job
        // throws is kept for the caller.
        try {
            (*job)();
        } catch (...) {
            error = std::current_exception();
        }
        guard.lock();
        control.error = std::move(error);
        control.done = true;
        control.wake.notify_all();
    }
}

}  // namespace

ScriptThread::ScriptThread(std::size_t stackBytes) : control_(new Control) {
    if (!platform::startNativeThread(control_->thread, stackBytes, workerLoop, control_)) {
        // The destructor does not run for an object whose constructor throws, so control_ is freed
        // here.
        delete control_;
        throw std::runtime_error("the script players' thread could not be started");
    }
}

ScriptThread::~ScriptThread() {
    {
        std::lock_guard guard(control_->lock);
        control_->stop = true;
    }
    control_->wake.notify_all();
    platform::joinNativeThread(control_->thread);
    delete control_;
}

void ScriptThread::run(std::function<void()> const& job) {
    std::exception_ptr error;
    {
        std::unique_lock guard(control_->lock);
        control_->job = &job;
        control_->done = false;
        control_->error = nullptr;
        control_->wake.notify_all();
        // Control keeps only a pointer to job, so run must not return before the worker has
        // finished with it.
        control_->wake.wait(guard, [this] { return control_->done; });
        control_->job = nullptr;
        error = std::exchange(control_->error, nullptr);
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

std::timed_mutex& scriptRuntimeMutex() {
    static std::timed_mutex mutex;
    return mutex;
}

namespace {

std::atomic<std::chrono::milliseconds::rep>& waitMilliseconds() {
    static std::atomic<std::chrono::milliseconds::rep> wait{60'000};
    return wait;
}

}  // namespace

std::chrono::milliseconds scriptRuntimeWait() noexcept {
    // Relaxed order is enough, as no other data depends on this number.
    return std::chrono::milliseconds(waitMilliseconds().load(std::memory_order_relaxed));
}

void setScriptRuntimeWait(std::chrono::milliseconds wait) noexcept {
    waitMilliseconds().store(wait.count(), std::memory_order_relaxed);
}

}  // namespace vastrel::sdk
