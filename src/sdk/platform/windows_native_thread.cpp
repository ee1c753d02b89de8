/*
 * Runs a caller's function on a Windows thread with a chosen stack reservation, passing the entry
 * and argument in a heap block that the new thread frees.
 */
#include "sdk/platform/native_thread.h"

#include <windows.h>
#include <process.h>

#include <new>

namespace vastrel::sdk::platform {
namespace {

struct Start {
    ThreadEntry entry;
    void* argument;
};

// _beginthreadex requires this signature and calling convention.
unsigned __stdcall trampoline(void* raw) {
    Start const start = *static_cast<Start*>(raw);
    delete static_cast<Start*>(raw);
    start.entry(start.argument);
    return 0;
}

}  // namespace

bool startNativeThread(NativeThread& thread, std::size_t stackBytes, ThreadEntry entry, void* argument) noexcept {
    auto* start = new (std::nothrow) Start{entry, argument};
    if (start == nullptr) return false;
    // The size is a reservation: address space at once, memory as the
    // stack grows, as on POSIX systems.
    std::uintptr_t const handle = _beginthreadex(nullptr, static_cast<unsigned>(stackBytes), &trampoline, start,
                                                 STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    // _beginthreadex reports failure as 0, not -1; the block then still belongs to this function.
    if (handle == 0) {
        delete start;
        return false;
    }
    thread.handle = handle;
    thread.started = true;
    return true;
}

void joinNativeThread(NativeThread& thread) noexcept {
    if (!thread.started) return;
    auto const handle = reinterpret_cast<HANDLE>(thread.handle);
    WaitForSingleObject(handle, INFINITE);
    // A handle from _beginthreadex stays open after the thread ends, so it must be closed here,
    // once the wait is over.
    CloseHandle(handle);
    thread.started = false;
    thread.handle = 0;
}

}  // namespace vastrel::sdk::platform
