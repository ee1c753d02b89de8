/*
 * Keeps one process-wide hook in an atomic pointer, so setting it and running it from different
 * threads is no data race.
 */
#include "core/thread_start.h"

#include <atomic>

namespace vastrel::core {
namespace {

std::atomic<ThreadStartHook> gHook{nullptr};

}  // namespace

void setThreadStartHook(ThreadStartHook hook) noexcept { gHook.store(hook, std::memory_order_release); }

void threadStarted() noexcept {
    if (ThreadStartHook const hook = gHook.load(std::memory_order_acquire)) hook();
}

}  // namespace vastrel::core
