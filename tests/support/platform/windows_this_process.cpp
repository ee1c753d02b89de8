#include "support/this_process.h"

#include <cstdlib>
#include <windows.h>

namespace vastrel::test {

namespace {

std::wstring wide(std::string const& text) {
    int const units = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), units);
    return out;
}

}  // namespace

int processId() noexcept { return static_cast<int>(GetCurrentProcessId()); }

bool lockedFoldersStopWrites() noexcept { return false; }

int abortStatus() noexcept { return 3; }

char const* standardErrorLineEnd() noexcept { return "\r\n"; }

void setVariable(char const* name, std::optional<std::string> const& value) {
    // The system's own table (children inherit it, and the program reads
    // it) and the C library's copy (getenv), kept alike.
    std::wstring const wideName = wide(name);
    if (value) {
        // The C library's first: _putenv_s of an empty value removes the
        // variable from the system's table too, where it must stay, empty.
        _putenv_s(name, value->c_str());
        SetEnvironmentVariableW(wideName.c_str(), wide(*value).c_str());
    } else {
        SetEnvironmentVariableW(wideName.c_str(), nullptr);
        _putenv_s(name, "");
    }
}

}  // namespace vastrel::test
