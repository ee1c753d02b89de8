/*
 * Tells a console from redirected output, since GetConsoleMode succeeds only on console handles.
 */
#include "tools/server/platform/terminal.h"

#include <windows.h>

namespace vastrel::server {

bool standardOutputIsTerminal() noexcept {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

}  // namespace vastrel::server
