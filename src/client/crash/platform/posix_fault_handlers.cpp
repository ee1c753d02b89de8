/*
 * Catches fault signals, hands them to the report's filter and then lets the process die of the
 * same signal. onFault packs the signal's details into a FaultRecord, calls the filter kept in
 * gFilter, and finishes through endWithSignal. The handler runs on the alternate stack that each
 * thread must first obtain from giveThreadCrashStack, since an overflowed stack has no room for
 * it.
 */
#include "client/crash/platform/fault_handlers.h"

#include "client/crash/platform/stack_walk.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <pthread.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

namespace vastrel::client::platform {
namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};

std::atomic<FaultFilter> gFilter{nullptr};

std::size_t pageSize() noexcept {
    long const size = ::sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<std::size_t>(size) : 4096;
}

// A thread's alternate signal stack, released when the thread ends.
class SignalStack {
public:
    SignalStack() = default;
    SignalStack(SignalStack const&) = delete;
    SignalStack& operator=(SignalStack const&) = delete;
    ~SignalStack() { release(); }

    bool give(std::size_t bytes) noexcept {
        // A thread keeps its first stack; a later call succeeds without looking at `bytes`.
        if (mapping_ != nullptr) return true;
        std::size_t const guard = pageSize();
        // The guard page sits at the low end because the stack grows downwards. With 4096-byte
        // pages and 262144 bytes asked for, 266240 are mapped and the usable part starts at offset
        // 4096.
        void* const mapping =
            ::mmap(nullptr, guard + bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        if (mapping == MAP_FAILED) return false;
        // A handler that overruns its stack faults instead of writing over
        // whatever lies below.
        ::mprotect(mapping, guard, PROT_NONE);
        stack_t stack{};
        stack.ss_sp = static_cast<char*>(mapping) + guard;
        stack.ss_size = bytes;
        if (::sigaltstack(&stack, nullptr) != 0) {
            ::munmap(mapping, guard + bytes);
            return false;
        }
        // Stored only once the system has accepted the stack, so a non-null mapping_ means a
        // registered one and a failed call can be repeated.
        mapping_ = mapping;
        size_ = guard + bytes;
        return true;
    }

private:
    void release() noexcept {
        if (mapping_ == nullptr) return;
        stack_t current{};
        // If the thread ends while still running on this stack, unmapping it would pull away the
        // memory in use, so it stays mapped.
        if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_ONSTACK) != 0) return;
        stack_t disable{};
        // The stack is disabled before it is unmapped, or a signal in between would be delivered
        // onto missing memory.
        disable.ss_flags = SS_DISABLE;
        ::sigaltstack(&disable, nullptr);
        ::munmap(mapping_, size_);
        mapping_ = nullptr;
    }

    void* mapping_ = nullptr;
    std::size_t size_ = 0;
};

thread_local SignalStack tSignalStack;

void endWithSignal(int signal) noexcept {
    struct sigaction action{};
    // Without the default action restored first, the raised signal would enter onFault again.
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    // Blocked until the handler returns, then delivered with the default
    // action; a fault would also recur when its instruction runs again.
    ::raise(signal);
}

void onFault(int signal, siginfo_t* info, void* context) {
    leaveFaultedWalk();
    FaultRecord record;
    record.signal = signal;
    if (info != nullptr) {
        record.code = info->si_code;
        record.address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    }
#if defined(__x86_64__)
    // The processor's page-fault error code, from which describeFault tells writing, executing and
    // reading apart.
    if (context != nullptr)
        record.errorBits = static_cast<std::uint64_t>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_ERR]);
#endif
    // The filter's answer is not used: the process ends by the signal whether or not a report was
    // written.
    if (FaultFilter const filter = gFilter.load()) filter(FaultPointers{&record, context});
    endWithSignal(signal);
}

}  // namespace

bool installFaultHandlers(FaultFilter filter) noexcept {
    // Stored before any handler is in place, so a fault right after the first sigaction already
    // finds it.
    gFilter.store(filter);
    struct sigaction action{};
    action.sa_sigaction = &onFault;
    // SA_SIGINFO selects the three-argument handler; SA_ONSTACK moves it to the alternate stack.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    bool installed = true;
    // The call stands left of the &&, so the remaining signals are still tried after one is
    // refused.
    for (int const signal : kFaultSignals) installed = ::sigaction(signal, &action, nullptr) == 0 && installed;
    return installed;
}

bool giveThreadCrashStack(std::size_t bytes) noexcept { return tSignalStack.give(bytes); }

// The handler already runs on the thread's alternate stack.
bool reportOnFreshStack(FaultPointers const&, void (*)(FaultPointers const*) noexcept, std::size_t) noexcept {
    return false;
}

StackBounds threadStackBounds() noexcept {
    pthread_attr_t attributes;
    if (::pthread_getattr_np(::pthread_self(), &attributes) != 0) return {};
    void* lowest = nullptr;
    std::size_t size = 0;
    std::size_t guard = 0;
    bool const known = ::pthread_attr_getstack(&attributes, &lowest, &size) == 0 &&
                       ::pthread_attr_getguardsize(&attributes, &guard) == 0;
    ::pthread_attr_destroy(&attributes);
    if (!known || lowest == nullptr) return {};
    auto const start = reinterpret_cast<std::uintptr_t>(lowest);
    // `highest` is one past the last byte. The guard is raised to at least a page, so a thread
    // reporting a guard size of 0 can still have its overflow recognised.
    return {start, start + size, std::max(guard, pageSize())};
}

std::string_view systemName() noexcept {
#if defined(__linux__)
    return "Linux";
#elif defined(__APPLE__)
    return "macOS";
#else
    return "unknown system";
#endif
}

void sleepMilliseconds(int milliseconds) noexcept {
    timespec rest{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000};
    // nanosleep puts the time left into `rest`, so an interrupted sleep resumes with the remainder
    // instead of starting over.
    while (::nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
}

}  // namespace vastrel::client::platform
