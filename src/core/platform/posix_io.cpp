/*
 * Opens, writes and closes descriptors and reads the clock by direct system calls, keeping no
 * state between them. Handles from createFileForWriting or standardError go to writeAll; the
 * caller ends the former with closeFile.
 */
#include "core/platform/io.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace vastrel::core::platform {

FileHandle createFileForWriting(NativePath path) noexcept {
    int fd;
    do {
        fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? kNoFile : fd;
}

void closeFile(FileHandle file) noexcept {
    if (file != kNoFile) ::close(static_cast<int>(file));
}

std::size_t writeAll(FileHandle file, void const* data, std::size_t size) noexcept {
    constexpr std::size_t kMaxCall = std::size_t{1} << 30;
    auto const* bytes = static_cast<char const*>(data);
    std::size_t done = 0;
    while (done < size) {
        std::size_t const chunk = size - done < kMaxCall ? size - done : kMaxCall;
        ssize_t const written = ::write(static_cast<int>(file), bytes + done, chunk);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        // A call may take only part: if 4 of 10 bytes go out, the next one starts at bytes + 4
        // with 6 left.
        done += static_cast<std::size_t>(written);
    }
    return done;
}

FileHandle standardError() noexcept { return STDERR_FILENO; }

std::int64_t monotonicNanoseconds() noexcept {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    // 2 s and 5 ns give 2,000,000,005.
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

}  // namespace vastrel::core::platform
