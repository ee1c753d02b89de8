#include "client/crash/platform/stack_walk.h"

#include <csetjmp>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <ucontext.h>

namespace vastrel::client::platform {
namespace {

// The handler's own frames come before the interrupted ones.
constexpr int kWalkFrames = 160;

// Set while this thread walks its stack: a fault in the walk (the unwinder
// reading a broken frame) jumps back here instead of ending the report.
thread_local sigjmp_buf* tWalkJump = nullptr;

// The frames the C library's walk finds, innermost first, beginning with the
// caller of this function.
[[gnu::noinline]] std::size_t guardedBacktrace(void** frames, int capacity) noexcept {
    for (int i = 0; i < capacity; ++i) frames[i] = nullptr;
    sigjmp_buf jump;
    if (sigsetjmp(jump, 1) == 0) {
        // The handler runs with its own signal blocked; a fault of the walk
        // must reach the handler to come back here.
        sigset_t faults;
        sigemptyset(&faults);
        sigaddset(&faults, SIGSEGV);
        sigaddset(&faults, SIGBUS);
        sigset_t previous;
        ::pthread_sigmask(SIG_UNBLOCK, &faults, &previous);
        tWalkJump = &jump;
        int const found = ::backtrace(frames, capacity);
        tWalkJump = nullptr;
        ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        return found > 0 ? static_cast<std::size_t>(found) : 0;
    }
    // The walk wrote each frame as it went: keep those before the fault.
    std::size_t found = 0;
    while (found < static_cast<std::size_t>(capacity) && frames[found] != nullptr) ++found;
    return found;
}

bool inStack(StackBounds const& stack, std::uintptr_t address, std::size_t size) noexcept {
    return stack.highest > stack.lowest && address >= stack.lowest && address <= stack.highest - size;
}

}  // namespace

void primeStackWalk() noexcept {
    void* frames[4];
    (void)::backtrace(frames, 4);
}

bool moduleOf(std::uintptr_t address, ModuleLocation& out) noexcept {
    Dl_info info{};
    link_map* map = nullptr;
    if (::dladdr1(reinterpret_cast<void*>(address), &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0)
        return false;
    out.file = info.dli_fname;
    out.base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    out.mainProgram = map != nullptr && map->l_name != nullptr && map->l_name[0] == '\0';
    return true;
}

[[gnu::noinline]] std::size_t stackFrames(void* signalContext, StackBounds const& stack, std::uintptr_t* frames,
                                          std::size_t capacity) noexcept {
    if (capacity == 0) return 0;
    std::size_t count = 0;
    std::uintptr_t start = 0;  // where the interrupted code's frames begin in the walk
#if defined(__x86_64__)
    if (signalContext != nullptr) {
        greg_t* const registers = static_cast<ucontext_t*>(signalContext)->uc_mcontext.gregs;
        start = static_cast<std::uintptr_t>(registers[REG_RIP]);
        ModuleLocation module;
        if (!moduleOf(start, module)) {
            // The unwinder would read the code at that address to look for a
            // signal return there, and fault.
            frames[count++] = start;
            auto const pointer = static_cast<std::uintptr_t>(registers[REG_RSP]);
            if (count == capacity || !inStack(stack, pointer, sizeof(std::uintptr_t))) return count;
            std::memcpy(&start, reinterpret_cast<void const*>(pointer), sizeof start);
            registers[REG_RIP] = static_cast<greg_t>(start);
            registers[REG_RSP] = static_cast<greg_t>(pointer + sizeof(std::uintptr_t));
        }
    }
#else
    (void)signalContext;
    (void)stack;
#endif
    void* walk[kWalkFrames];
    std::size_t const found = guardedBacktrace(walk, kWalkFrames);
    // Without a context the walk begins with this function's caller: past
    // guardedBacktrace's frame and this one.
    std::size_t first = 2;
    if (start != 0) {
        first = 0;
        while (first < found && reinterpret_cast<std::uintptr_t>(walk[first]) != start) ++first;
        if (first == found) {
            // The walk did not get past the signal's frame.
            if (count == 0) frames[count++] = start;
            return count;
        }
    }
    for (std::size_t i = first; i < found && count < capacity; ++i)
        frames[count++] = reinterpret_cast<std::uintptr_t>(walk[i]);
    return count;
}

void leaveFaultedWalk() noexcept {
    if (sigjmp_buf* const jump = tWalkJump) {
        tWalkJump = nullptr;
        siglongjmp(*jump, 1);
    }
}

}  // namespace vastrel::client::platform
