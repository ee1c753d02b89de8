/*
 * Writes the one crash report of the process, reached from crashFilter for faults and from
 * onTerminate for terminate calls. Both go through claimReport, where an atomic state picks a
 * single writer and holds back other failing threads until the report and its box are done. The
 * writer sends out the header, the "What:" line, the stack and the recent log lines, then
 * showBoxAndFinish moves the state on and lets the waiting threads go.
 */
#include "client/crash/crash_report.h"

#include "client/crash/crash_stack.h"
#include "client/crash/crash_state.h"
#include "client/crash/platform/crash_box.h"
#include "client/crash/platform/fault_handlers.h"
#include "core/control_characters.h"
#include "core/log.h"

#include <cstdlib>
#include <exception>
#include <string>

namespace vastrel::client {
namespace {

constexpr int kWaitStepMilliseconds = 100;
constexpr int kMostWaitsWhileWriting = 300;  // 30 seconds

constexpr int kDeclined = 0;
constexpr int kReported = 1;

constexpr int kTerminateExitCode = 3;

// True when this call is to write the process's one report. Otherwise waits
// for the report being written (for at most 30 seconds) and then while its
// box is open.
bool claimReport() noexcept {
    CrashReportState& state = crashState();
    std::int32_t expected = kNoReport;
    // Only one thread can move the state on from kNoReport, so two threads failing together cannot
    // mix their reports.
    if (state.reporter.compare_exchange_strong(expected, kReportWriting)) return true;
    // A caller that returns goes on to end the process, which would cut off the report or the box.
    // The wait on the writer is bounded in case it hangs; the wait on the box is not, since the
    // user may take any time to close it.
    for (int check = 0; check < kMostWaitsWhileWriting && state.reporter.load() == kReportWriting; ++check)
        platform::sleepMilliseconds(kWaitStepMilliseconds);
    while (state.reporter.load() == kReportWritten) platform::sleepMilliseconds(kWaitStepMilliseconds);
    return false;
}

void showBoxAndFinish() noexcept {
    CrashReportState& state = crashState();
    // Set before the box opens, so that waiting threads leave the bounded wait for the unbounded
    // one.
    state.reporter.exchange(kReportWritten);
    if (state.showBox && state.boxReady) platform::showCrashBox();
    state.reporter.exchange(kReportFinished);
}

}  // namespace

int crashFilter(FaultPointers const& pointers) noexcept {
    ThreadCrashState& thread = thisThreadCrashState();
    // Must come before claimReport: a thread that faults inside its own report would otherwise
    // wait for itself.
    if (thread.reporting) return kDeclined;
    if (!claimReport()) return kDeclined;
    thread.reporting = true;
    // Copied before reporting because the report may run on another thread, whose own bounds would
    // be the wrong ones.
    crashState().failingStack = thread.stack;
    if (!platform::reportOnFreshStack(pointers, &reportException, kCrashStackBytes)) reportException(&pointers);
    return kReported;
}

void reportException(FaultPointers const* pointers) noexcept {
    core::writeRaw(crashState().header.view());
    // "What: " and the line break take 7 bytes, so the 8 extra keep the break even after a
    // description of full length.
    CrashText<kWhatLineBytes + 8> what;
    what.append("What: ");
    what.append(describeFault(pointers != nullptr ? pointers->record : nullptr, reportStackBounds()).view());
    what.append("\n");
    core::writeRaw(what.view());
    writeStack(pointers != nullptr ? pointers->context : nullptr);
    writeReportEnd();
    showBoxAndFinish();
}

void onTerminate() noexcept {
    ThreadCrashState& thread = thisThreadCrashState();
    // A terminate call raised by this thread's own report skips straight to the exit.
    if (!thread.reporting && claimReport()) {
        thread.reporting = true;
        // A terminate call comes from ordinary control flow: this part may
        // allocate.
        std::string what = "What: std::terminate was called without an exception";
        if (std::exception_ptr const current = std::current_exception()) {
            // Rethrowing is how the catch clauses learn the exception's type.
            try {
                std::rethrow_exception(current);
            } catch (std::exception const& exception) {
                what = "What: an exception nothing caught: ";
                // The text may carry names from files and peers.
                core::appendEscapingControlCharacters(what, exception.what());
            } catch (...) {
                what = "What: an exception nothing caught (not a std::exception)";
            }
        }
        what += '\n';
        core::writeRaw(crashState().header.view());
        core::writeRaw(what);
        writeStack(nullptr);
        writeReportEnd();
        showBoxAndFinish();
    }
    // Runs no static destructors or exit handlers, which other threads still running could collide
    // with.
    std::_Exit(kTerminateExitCode);
}

void writeReportEnd() noexcept {
    core::writeRaw("Last log lines:\n");
    core::writeRecentLines("  ");
    core::writeRaw("==== end of the crash report ====\n");
}

}  // namespace vastrel::client
