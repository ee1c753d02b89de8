#include "client/program/stop_signals.h"

#include "client/app/stop_request.h"
#include "core/log.h"

#include <windows.h>

#include <atomic>

namespace vastrel::client {
namespace {

// The clean end has this long; the shut-down itself takes a few frames.
constexpr DWORD kGraceMilliseconds = 1000;

std::atomic<bool> gAsked{false};

char const* eventName(DWORD event) noexcept {
    switch (event) {
        case CTRL_C_EVENT: return "Ctrl+C";
        case CTRL_BREAK_EVENT: return "Ctrl+Break";
        case CTRL_CLOSE_EVENT: return "the console's closing";
        case CTRL_LOGOFF_EVENT: return "the log-off";
        default: return "the shut-down";
    }
}

// The system runs the handler on a thread of its own; when it returns for
// the closing, log-off or shut-down events the process ends, so it keeps the
// grace itself.
BOOL WINAPI onConsoleEvent(DWORD event) {
    if (gAsked.exchange(true)) return TRUE;
    requestStop(eventName(event));
    Sleep(kGraceMilliseconds);
    core::logError("Vastrel did not end within a second of {}: it ends now", eventName(event));
    ExitProcess(1);
}

}  // namespace

// A windowed program hears the console's events only from the console it
// attached to (started from cmd.exe or PowerShell): Ctrl+C there, the
// console closed, the log-off and the shut-down.
void installStopSignals() { SetConsoleCtrlHandler(&onConsoleEvent, TRUE); }

}  // namespace vastrel::client
