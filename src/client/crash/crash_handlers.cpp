/*
 * Fills the static crash state at start-up and connects the reporter to the process through the
 * terminate handler, the thread-start hook and the fault filter. The order in installCrashHandlers
 * matters: the header exists before onTerminate can write it, and the fault handlers go in last,
 * when the path, the box and this thread's stack have been dealt with.
 */
#include "client/crash/crash_report.h"

#include "client/crash/crash_state.h"
#include "client/crash/crash_text.h"
#include "client/crash/platform/crash_box.h"
#include "client/crash/platform/fault_handlers.h"
#include "client/crash/platform/stack_walk.h"
#include "core/log.h"
#include "core/program_folder.h"
#include "core/text_encoding.h"
#include "core/thread_start.h"
#include "core/version.h"

#include <cstring>
#include <exception>
#include <string>

namespace vastrel::client {
namespace {

#if defined(__x86_64__)
constexpr std::string_view kProcessorName = "x86_64";
#elif defined(__aarch64__)
constexpr std::string_view kProcessorName = "aarch64";
#else
constexpr std::string_view kProcessorName = "unknown processor";
#endif

#if defined(__clang__)
constexpr std::string_view kCompilerText = "Clang " __clang_version__;
#elif defined(__GNUC__)
constexpr std::string_view kCompilerText = "GCC " __VERSION__;
#else
constexpr std::string_view kCompilerText = "unknown compiler";
#endif

void keepProgramPath(CrashReportState& state) {
    std::string const program = core::pathToUtf8(core::runningProgramPath());
    // A refused copy leaves the buffer untouched, so it is emptied here; 4095 bytes is the longest
    // path that fits beside its terminator. With an empty path the program's own frames print only
    // "+" and the offset.
    if (!copyTerminated(state.programPath, program)) state.programPath[0] = '\0';
}

}  // namespace

CrashText<kReportHeaderBytes> reportHeader(std::string_view version, std::string_view system,
                                           std::string_view processor, std::string_view compiler) noexcept {
    CrashText<kReportHeaderBytes> header;
    header.append("==== Vastrel crash report ====\nVersion: ");
    header.append(version);
    header.append(" (");
    header.append(system);
    header.append(", ");
    header.append(processor);
    header.append(", ");
    header.append(compiler);
    header.append(")\n");
    return header;
}

void installCrashHandlers(CrashReportConfig const& config) {
    CrashReportState& state = crashState();
    state.header = reportHeader(core::kVersionNumber, platform::systemName(), kProcessorName, kCompilerText);
    state.showBox = config.showBox;
    // Until boxReady is set below, a terminate call still gets its report but no box.
    std::set_terminate(&onTerminate);
    keepProgramPath(state);
    state.boxReady = platform::prepareCrashBox(config.logPath);
    installCrashStack();
    // The hook reaches only threads started later, which is why this thread was served by the
    // direct call above.
    core::setThreadStartHook(&installCrashStack);
    if (!thisThreadCrashState().stackGiven)
        core::logWarn("No stack was set aside for crash reports: a stack overflow will end the client without one");
    platform::primeStackWalk();
    if (!platform::installFaultHandlers(&crashFilter))
        core::logWarn("The fault handlers could not all be installed: a fault may end the client without a crash report");
}

void installCrashStack() noexcept {
    ThreadCrashState& thread = thisThreadCrashState();
    // The flag stays false after a refusal, so another call on the thread tries again.
    if (thread.stackGiven) return;
    // Noted now because finding the bounds may allocate; the report reads this copy.
    thread.stack = platform::threadStackBounds();
    thread.stackGiven = platform::giveThreadCrashStack(kCrashStackBytes);
}

}  // namespace vastrel::client
