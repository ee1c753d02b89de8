/*
 * Wraps the POSIX calls that open, lock, read and sync files and that make or check folders. No
 * state is shared between the functions: a handle is the plain descriptor, and the caller must
 * close it. The calls that open, lock, read or sync go round again when a signal interrupts them,
 * except in syncFolder, which tries once.
 */
#include "core/platform/posix_files.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vastrel::core::platform {

FileHandle openFileForReading(char const* path) noexcept {
    int fd;
    do {
        fd = ::open(path, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? kNoFile : fd;
}

FileHandle createNewFile(char const* path, bool ownerOnly) noexcept {
    mode_t const mode = ownerOnly ? 0600 : 0644;
    int fd;
    do {
        // O_EXCL makes the check and the creation one step, so of two processes racing for a name
        // only one gets a handle.
        fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? kNoFile : fd;
}

bool isPrivateFolder(char const* path) noexcept {
    struct stat status {};
    if (::lstat(path, &status) != 0) return false;
    // Only the write bits count: 0755 passes, 0775 fails on the group's bit.
    return S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool makeFolder(char const* path, unsigned mode) noexcept { return ::mkdir(path, static_cast<mode_t>(mode)) == 0; }

bool makeTemporaryFolder(char* pathTemplate) noexcept { return ::mkdtemp(pathTemplate) != nullptr; }

FileHandle lockFileExclusively(char const* path) noexcept {
    int fd;
    do {
        fd = ::open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return kNoFile;
    int locked;
    do {
        // The lock belongs to this open of the file, so a second open in the same process has to
        // wait for it too.
        locked = ::flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        ::close(fd);
        return kNoFile;
    }
    return fd;
}

std::size_t readAll(FileHandle file, void* data, std::size_t size) noexcept {
    constexpr std::size_t kMaxCall = std::size_t{1} << 30;
    auto* bytes = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        std::size_t const chunk = size - done < kMaxCall ? size - done : kMaxCall;
        ssize_t const got = ::read(file, bytes + done, chunk);
        // Must come before the next test, which would take the -1 of an interrupted read for the
        // end.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

bool syncFile(FileHandle file) noexcept {
    int result;
    do {
        result = ::fsync(file);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

void syncFolder(char const* path) noexcept {
    int const fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace vastrel::core::platform
