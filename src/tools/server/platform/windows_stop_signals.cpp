#include "tools/server/console.h"

#include <windows.h>

namespace vastrel::server {
namespace {

HANDLE gStopHandled = nullptr;

BOOL WINAPI onConsoleEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            stopRequested.exchange(true);
            return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            // The system ends the program when this returns (after at most
            // about five seconds): hold it until the game is saved.
            stopRequested.exchange(true);
            if (gStopHandled != nullptr) WaitForSingleObject(gStopHandled, 4'500);
            return TRUE;
        default: return FALSE;
    }
}

}  // namespace

void installStopSignals() {
    if (gStopHandled == nullptr) gStopHandled = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // A program started in a new process group begins with Ctrl+C ignored.
    SetConsoleCtrlHandler(nullptr, FALSE);
    SetConsoleCtrlHandler(&onConsoleEvent, TRUE);
}

void stopHandled() {
    if (gStopHandled != nullptr) SetEvent(gStopHandled);
}

}  // namespace vastrel::server
