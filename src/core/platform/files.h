#pragma once
// The file calls that the standard library does not offer: reading into a
// buffer through a handle, and pushing written data to stable storage.
// Handles and paths are those of io.h.

#include "core/platform/io.h"

#include <cstddef>

namespace vastrel::core::platform {

// Opens an existing file for reading (close-on-exec). `path` is the
// system's own spelling of the path. Returns kNoFile on failure.
FileHandle openFileForReading(NativePath path) noexcept;

// Creates a file that must not exist yet, for writing (0644, close-on-exec),
// never through a link: a link at the path itself fails the call like any
// other existing entry. Returns kNoFile on failure.
FileHandle createNewFile(NativePath path) noexcept;

// As createNewFile, for a file only this user may read (0600; on Windows
// only the user, the system and the administrators).
FileHandle createNewPrivateFile(NativePath path) noexcept;

// Gives an existing file a second name that must not exist yet (a hard
// link), so a file written in full under a temporary name appears under its
// real one at once, and never over another program's.
enum class NewNameResult { Done, NameTaken, Failed };
NewNameResult linkNewName(NativePath existing, NativePath newName) noexcept;

// The folder itself (not followed when a link) is a folder of this user
// that its group and others may not write to.
bool isPrivateFolder(NativePath path) noexcept;

// Makes one folder with the given mode (less the process's umask; on
// Windows a mode without group or other bits gives a folder only its user,
// the system and the administrators may open); false when it cannot be made
// (it may exist already).
bool makeFolder(NativePath path, unsigned mode) noexcept;

// Makes a new private folder (as makeFolder with 0700) from a template
// ending in "XXXXXX", which is replaced by the name chosen.
bool makeTemporaryFolder(std::filesystem::path::value_type* pathTemplate) noexcept;

// Opens or creates (0600, never through a link) a file that serves only as
// a lock and waits until this process holds it alone; closing the handle
// lets it go. Returns kNoFile when the file cannot be opened or locked.
FileHandle lockFileExclusively(NativePath path) noexcept;

// Reads until `size` bytes are in or the file ends or fails, in calls of at
// most 2^30 bytes; returns the number of bytes read.
std::size_t readAll(FileHandle file, void* data, std::size_t size) noexcept;

// Waits until what was written to the file is on stable storage.
bool syncFile(FileHandle file) noexcept;

// The same for a folder's entries (after a rename into it); best effort.
void syncFolder(NativePath path) noexcept;

}  // namespace vastrel::core::platform
