/*
 * Hands exceptions that nothing else handled, translated into a FaultRecord, to the one filter
 * kept in an atomic. installFaultHandlers stores that filter before it registers the system's
 * callback, so the callback finds it set. An overflowed thread has little stack left, so
 * giveThreadCrashStack sets some aside beforehand for the thread that calls it; reportOnFreshStack
 * then runs the report on a second thread while the failing one waits.
 */
#include "client/crash/platform/fault_handlers.h"

#include <windows.h>

#include <atomic>

namespace vastrel::client::platform {
namespace {

// What the system keeps usable of a thread's stack after it overflowed:
// enough to start the thread that writes the report.
constexpr ULONG kStackGuaranteeBytes = 64 * 1024;

constexpr DWORD kStackOverflow = 0xC00000FDu;

std::atomic<FaultFilter> gFilter{nullptr};

FaultRecord recordOf(EXCEPTION_RECORD const& exception) noexcept {
    FaultRecord record;
    // Widened as an unsigned value, so 0xC0000005 stays positive in 64 bits instead of becoming a
    // negative number.
    record.code = static_cast<std::int64_t>(static_cast<std::uint32_t>(exception.ExceptionCode));
    // With fewer than two parameters there is no access kind and address to copy, and these fields
    // stay as FaultRecord initialises them.
    if (exception.NumberParameters >= 2) {
        record.parameters = 2;
        record.errorBits = static_cast<std::uint64_t>(exception.ExceptionInformation[0]);
        record.address = static_cast<std::uintptr_t>(exception.ExceptionInformation[1]);
    }
    return record;
}

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* exception) {
    FaultFilter const filter = gFilter.load();
    if (filter == nullptr) return EXCEPTION_CONTINUE_SEARCH;
    // Without a record the filter still gets whatever context there is, and its answer is not
    // consulted.
    if (exception == nullptr || exception->ExceptionRecord == nullptr) {
        filter(FaultPointers{nullptr, exception != nullptr ? exception->ContextRecord : nullptr});
        return EXCEPTION_EXECUTE_HANDLER;
    }
    FaultRecord const record = recordOf(*exception->ExceptionRecord);
    // The system ends the process with the exception's code either way.
    return filter(FaultPointers{&record, exception->ContextRecord}) != 0 ? EXCEPTION_EXECUTE_HANDLER
                                                                         : EXCEPTION_CONTINUE_SEARCH;
}

// Lives on the failing thread's stack and is only pointed to by the new thread; it stays valid
// because the failing thread waits for the report to end.
struct FreshStackReport {
    FaultPointers const* pointers;
    void (*report)(FaultPointers const*) noexcept;
};

DWORD WINAPI reportOnThisStack(void* parameter) {
    auto const* job = static_cast<FreshStackReport const*>(parameter);
    job->report(job->pointers);
    return 0;
}

}  // namespace

bool installFaultHandlers(FaultFilter filter) noexcept {
    gFilter.store(filter);
    // No box of the system's own over the report's: a fault ends quietly
    // once reported.
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(&onUnhandledException);
    return true;
}

bool giveThreadCrashStack(std::size_t) noexcept {
    ULONG bytes = kStackGuaranteeBytes;
    return SetThreadStackGuarantee(&bytes) != 0;
}

bool reportOnFreshStack(FaultPointers const& pointers, void (*report)(FaultPointers const*) noexcept,
                        std::size_t bytes) noexcept {
    // Other faults leave the stack usable: for 0xC0000005 this returns false at once and `report`
    // has not been called.
    if (pointers.record == nullptr || static_cast<DWORD>(pointers.record->code) != kStackOverflow) return false;
    FreshStackReport const job{&pointers, report};
    // The flag makes `bytes` the reserved size of the new stack; without it the number would be
    // the amount committed at the start.
    HANDLE const thread = CreateThread(nullptr, bytes, &reportOnThisStack, const_cast<FreshStackReport*>(&job),
                                       STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (thread == nullptr) return false;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return true;
}

StackBounds threadStackBounds() noexcept {
    ULONG_PTR lowest = 0;
    ULONG_PTR highest = 0;
    GetCurrentThreadStackLimits(&lowest, &highest);
    if (lowest == 0 || highest <= lowest) return {};
    return {static_cast<std::uintptr_t>(lowest), static_cast<std::uintptr_t>(highest), 0};
}

void sleepMilliseconds(int milliseconds) noexcept { Sleep(static_cast<DWORD>(milliseconds)); }

std::string_view systemName() noexcept { return "Windows"; }

}  // namespace vastrel::client::platform
