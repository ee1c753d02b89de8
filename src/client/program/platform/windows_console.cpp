#include "client/program/platform/console.h"

#include "core/standard_streams.h"

#include <windows.h>

#include <cstdio>

namespace vastrel::client::platform {
namespace {

// A handle the process was started with that leads to a file, a pipe or a
// console: reopening the stream on the console would take it away from
// whoever redirected it (`vastrel --help > usage.txt`).
bool leadsSomewhere(DWORD which) noexcept {
    HANDLE const handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void attachParentConsole() noexcept {
    bool const outputGiven = leadsSomewhere(STD_OUTPUT_HANDLE);
    bool const errorGiven = leadsSomewhere(STD_ERROR_HANDLE);
    if ((!outputGiven || !errorGiven) && AttachConsole(ATTACH_PARENT_PROCESS) != 0) {
        if (!outputGiven) (void)std::freopen("CONOUT$", "w", stdout);
        if (!errorGiven) (void)std::freopen("CONOUT$", "w", stderr);
    }
    core::prepareStandardStreams();
}

}  // namespace vastrel::client::platform
