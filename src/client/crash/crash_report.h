#pragma once
// Crash reports. When the client fails beyond recovery (a fault signal, or a
// call of std::terminate, an exception that nothing caught among them), one
// report is appended to the log and written to standard error, and unless
// the run is unattended the program is started again to tell the user where
// the report is. Everything a report needs is made at installation, in
// static storage: the fault's path neither allocates nor takes the log's
// mutex, since the failing thread may have damaged the heap or hold it.

#include "client/crash/crash_fault.h"
#include "client/crash/crash_text.h"

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace vastrel::client {

struct CrashReportConfig {
    std::filesystem::path logPath;
    // Whether the crash message box may be shown: off for scripted runs,
    // lesson checks, screenshots and runs without a screen.
    bool showBox = false;
};

inline constexpr std::size_t kReportHeaderBytes = 1024;
// Every thread the client starts gets an alternate signal stack this large,
// on which its stack overflow is reported.
inline constexpr std::size_t kCrashStackBytes = 256 * 1024;

// "==== Vastrel crash report ====\nVersion: {} ({}, {}, {})\n" with the
// version number, the system's, the processor's and the compiler's names,
// cut to its first 1024 bytes.
[[nodiscard]] CrashText<kReportHeaderBytes> reportHeader(std::string_view version, std::string_view system,
                                                         std::string_view processor,
                                                         std::string_view compiler) noexcept;

// Prepares the report's state and installs the terminate handler and the
// fault handlers; gives the calling thread its crash stack, and every thread
// started afterwards through core::threadStarted(). Once, right after the
// log file is opened and before the client starts any thread.
void installCrashHandlers(CrashReportConfig const& config);

// Gives the calling thread its alternate signal stack (once per thread) and
// notes its stack's bounds, so that a stack overflow on it is reported. Each
// thread the client starts runs it first, as the thread-start hook.
void installCrashStack() noexcept;

// The terminate handler: writes the report of the exception that nothing
// caught (or of the bare call), shows the box when allowed, and ends the
// process with exit code 3.
[[noreturn]] void onTerminate() noexcept;

// The fault handler's filter, on the failing thread: 1 when it wrote the
// report, 0 when it declined (a fault inside this thread's report, or after
// waiting for another thread's report). The process ends either way.
int crashFilter(FaultPointers const& pointers) noexcept;

// Writes the report of a fault and shows the box when allowed; `pointers`
// may be null.
void reportException(FaultPointers const* pointers) noexcept;

// "Last log lines:", the kept recent log lines each after two blanks, and
// the report's end line.
void writeReportEnd() noexcept;

}  // namespace vastrel::client
