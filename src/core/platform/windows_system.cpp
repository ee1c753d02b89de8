#include "core/platform/system.h"

#include "core/platform/windows_text.h"

#include <windows.h>
#include <cerrno>
#include <cstring>
#include <vector>

namespace vastrel::core::platform {

// Windows' own calls leave their code in GetLastError; the C library's in
// errno. Either may have failed last; the system's code is kept apart by an
// offset so errorMessage knows which table to read.
namespace {
constexpr int kSystemCodeBase = 0x10000;
}

int systemErrorCode(unsigned long systemError) noexcept {
    return kSystemCodeBase + static_cast<int>(systemError & 0xFFFF);
}

int lastErrorCode() noexcept {
    DWORD const system = GetLastError();
    if (system != ERROR_SUCCESS) return systemErrorCode(system);
    return errno;
}

std::string errorMessage(int code) {
    if (code >= kSystemCodeBase) {
        wchar_t* buffer = nullptr;
        DWORD const length = FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
            static_cast<DWORD>(code - kSystemCodeBase), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
            reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
        if (length == 0 || buffer == nullptr) return {};
        std::string text = utf8Text(buffer, length);
        LocalFree(buffer);
        // The system ends its sentences with a line break.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
        return text;
    }
    char buffer[256] = {};
    if (strerror_s(buffer, sizeof buffer, code) != 0) return {};
    return std::string(buffer);
}

std::string runningExecutableFile() {
    // GetModuleFileNameW cuts a name that does not fit without saying so
    // other than by filling the buffer: try again with more.
    constexpr DWORD kMaxSize = DWORD{1} << 16;
    for (DWORD size = 260; size <= kMaxSize; size *= 2) {
        std::vector<wchar_t> buffer(size);
        DWORD const length = GetModuleFileNameW(nullptr, buffer.data(), size);
        if (length == 0) return {};
        if (length < size) return utf8Text(buffer.data(), length);
    }
    return {};
}

std::optional<std::tm> localCalendarTime(std::time_t time) noexcept {
    // The zone follows TZ when it changes, as POSIX systems have it; the C
    // library would read it once only.
    _tzset();
    std::tm local{};
    if (localtime_s(&local, &time) != 0) return std::nullopt;
    return local;
}

}  // namespace vastrel::core::platform
