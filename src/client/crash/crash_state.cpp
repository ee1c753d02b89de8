/*
 * Holds the crash state in constant-initialised statics, so reaching it from a fault handler runs
 * no constructor.
 */
#include "client/crash/crash_state.h"

namespace vastrel::client {
namespace {

constinit CrashReportState gState;
constinit thread_local ThreadCrashState tThread;

}  // namespace

CrashReportState& crashState() noexcept { return gState; }
ThreadCrashState& thisThreadCrashState() noexcept { return tThread; }

StackBounds const& reportStackBounds() noexcept {
    // A zero `highest` means no bounds were noted, as on the terminate path.
    return gState.failingStack.highest != 0 ? gState.failingStack : tThread.stack;
}

}  // namespace vastrel::client
