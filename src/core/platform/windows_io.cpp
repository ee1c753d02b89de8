/*
 * Writes whole buffers to files or standard error and reads a steady clock, straight through
 * Win32. Handles travel as FileHandle, with kNoFile for failure, and the caller closes those it
 * created.
 */
#include "core/platform/io.h"

#include <windows.h>

namespace vastrel::core::platform {
namespace {

HANDLE handleOf(FileHandle file) noexcept { return reinterpret_cast<HANDLE>(file); }

}  // namespace

// An existing file is emptied, not appended to.
FileHandle createFileForWriting(NativePath path) noexcept {
    // Shared for reading, writing and deletion, so a log can be read, moved
    // or removed while the program runs, as on POSIX systems.
    HANDLE const file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? kNoFile : reinterpret_cast<FileHandle>(file);
}

void closeFile(FileHandle file) noexcept {
    if (file != kNoFile) CloseHandle(handleOf(file));
}

// Goes on after a partial write until all is written or a call fails or writes nothing; the result
// is the bytes written, so less than size means failure.
std::size_t writeAll(FileHandle file, void const* data, std::size_t size) noexcept {
    constexpr std::size_t kMaxCall = std::size_t{1} << 30;
    auto const* bytes = static_cast<char const*>(data);
    std::size_t done = 0;
    while (done < size) {
        std::size_t const chunk = size - done < kMaxCall ? size - done : kMaxCall;
        DWORD written = 0;
        if (!WriteFile(handleOf(file), bytes + done, static_cast<DWORD>(chunk), &written, nullptr) || written == 0) break;
        done += written;
    }
    return done;
}

// GetStdHandle gives null when the process has no such stream. The handle is the process's own,
// not a copy, so closing it would end standard error for everyone.
FileHandle standardError() noexcept {
    HANDLE const handle = GetStdHandle(STD_ERROR_HANDLE);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE ? kNoFile : reinterpret_cast<FileHandle>(handle);
}

std::int64_t monotonicNanoseconds() noexcept {
    static LARGE_INTEGER const frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Whole seconds and the rest apart, so the product cannot overflow.
    std::int64_t const seconds = now.QuadPart / frequency.QuadPart;
    std::int64_t const rest = now.QuadPart % frequency.QuadPart;
    // With 10,000,000 ticks a second, 25,000,001 ticks are 2 seconds and 5,000,001 left over,
    // giving 2,500,000,100.
    return seconds * 1'000'000'000 + rest * 1'000'000'000 / frequency.QuadPart;
}

}  // namespace vastrel::core::platform
