/*
 * Runs a caller's function on a pthread with a chosen stack size. The entry and its argument
 * travel in a heap block, which belongs to the new thread once pthread_create succeeds.
 */
#include "sdk/platform/native_thread.h"

#include "core/thread_start.h"

#include <pthread.h>

#include <new>

namespace vastrel::sdk::platform {
namespace {

struct Start {
    ThreadEntry entry;
    void* argument;
};

void* trampoline(void* raw) {
    Start const start = *static_cast<Start*>(raw);
    // Freed before the entry runs, so the block is gone even if the entry never returns.
    delete static_cast<Start*>(raw);
    core::threadStarted();
    start.entry(start.argument);
    return nullptr;
}

}  // namespace

bool startNativeThread(NativeThread& thread, std::size_t stackBytes, ThreadEntry entry, void* argument) noexcept {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        return false;
    }
    // Linux maps thread stacks lazily, so a large size only reserves.
    bool ok = pthread_attr_setstacksize(&attributes, stackBytes) == 0;
    Start* const start = ok ? new (std::nothrow) Start{entry, argument} : nullptr;
    pthread_t made{};
    ok = start != nullptr && pthread_create(&made, &attributes, trampoline, start) == 0;
    pthread_attr_destroy(&attributes);
    if (!ok) {
        // No thread took the block over; it is null if the stack size was refused or the
        // allocation failed.
        delete start;
        return false;
    }
    thread.handle = static_cast<std::uintptr_t>(made);
    thread.started = true;
    return true;
}

void joinNativeThread(NativeThread& thread) noexcept {
    if (thread.started) {
        pthread_join(static_cast<pthread_t>(thread.handle), nullptr);
        // Makes a second join do nothing; joining a pthread twice is undefined.
        thread.started = false;
        thread.handle = 0;
    }
}

}  // namespace vastrel::sdk::platform
