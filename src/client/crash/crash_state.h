#pragma once
// The crash reports' process-wide and per-thread state, all in static
// storage and made at installation, so that the report's path reads it and
// builds nothing.

#include "client/crash/crash_fault.h"
#include "client/crash/crash_report.h"
#include "client/crash/crash_text.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace vastrel::client {

// The reporter's progress; it only grows.
enum CrashReporterState : std::int32_t {
    kNoReport = 0,
    kReportWriting = 1,
    kReportWritten = 2,  // the box may be open
    kReportFinished = 3,
};

// Room for a path of the system's longest.
inline constexpr std::size_t kBoxPathBytes = 4096;

struct CrashReportState {
    CrashText<kReportHeaderBytes> header;
    bool showBox = false;
    // The program's own path, null-terminated, which names its frames where
    // the loader knows it only by the command line's first argument; empty
    // when unknown or too long.
    char programPath[kBoxPathBytes] = {};
    bool boxReady = false;
    std::atomic<std::int32_t> reporter{kNoReport};
    // The failing thread's, noted by the filter before it reports.
    StackBounds failingStack;
};

struct ThreadCrashState {
    bool reporting = false;  // this thread has begun a report
    bool stackGiven = false;
    StackBounds stack;
};

[[nodiscard]] CrashReportState& crashState() noexcept;
[[nodiscard]] ThreadCrashState& thisThreadCrashState() noexcept;

// The stack a report describes: the failing thread's when the filter noted
// it, else the calling thread's own.
[[nodiscard]] StackBounds const& reportStackBounds() noexcept;

}  // namespace vastrel::client
