#pragma once
// The file calls that the standard library does not offer: reading into a
// buffer through a handle, and pushing written data to stable storage.
// Handles are those of posix_io.h.

#include "core/platform/posix_io.h"

#include <cstddef>

namespace vastrel::core::platform {

// Opens an existing file for reading (close-on-exec). `path` is the
// system's own spelling of the path. Returns kNoFile on failure.
FileHandle openFileForReading(char const* path) noexcept;

// Creates a file that must not exist yet, for writing (0644, or 0600 when
// `ownerOnly`; close-on-exec), never through a link: a link at the path
// itself fails the call like any other existing entry. Returns kNoFile on
// failure.
FileHandle createNewFile(char const* path, bool ownerOnly = false) noexcept;

// The folder itself (not followed when a link) is a folder of this user
// that its group and others may not write to.
bool isPrivateFolder(char const* path) noexcept;

// Makes one folder with the given mode (less the process's umask); false
// when it cannot be made (it may exist already).
bool makeFolder(char const* path, unsigned mode) noexcept;

// Makes a new folder of mode 0700 from a template ending in "XXXXXX",
// which is replaced by the name chosen.
bool makeTemporaryFolder(char* pathTemplate) noexcept;

// Opens or creates (0600, never through a link) a file that serves only as
// a lock and waits until this process holds it alone; closing the handle
// lets it go. Returns kNoFile when the file cannot be opened or locked.
FileHandle lockFileExclusively(char const* path) noexcept;

// Reads until `size` bytes are in or the file ends or fails, in calls of at
// most 2^30 bytes; returns the number of bytes read.
std::size_t readAll(FileHandle file, void* data, std::size_t size) noexcept;

// Waits until what was written to the file is on stable storage.
bool syncFile(FileHandle file) noexcept;

// The same for a folder's entries (after a rename into it); best effort.
void syncFolder(char const* path) noexcept;

}  // namespace vastrel::core::platform
