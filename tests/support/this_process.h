#pragma once
// What a test asks of its own process, the same on every system.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vastrel::test {

// This process's id, for names no other test run picks.
[[nodiscard]] int processId() noexcept;

// Sets an environment variable for this process and the children it starts,
// or removes it when `value` is empty (std::nullopt).
void setVariable(char const* name, std::optional<std::string> const& value);

// Whether a folder without write permission stops this process writing in
// it: not for the superuser, and never on Windows, where a folder's
// read-only mark means nothing to the files in it.
[[nodiscard]] bool lockedFoldersStopWrites() noexcept;

// The exit status a child that calls abort() leaves: 128 and the signal's
// number, as a shell reports it, on POSIX systems; 3 on Windows.
[[nodiscard]] int abortStatus() noexcept;

// The exit status of a child ended by an access violation: 128 and SIGSEGV
// on POSIX systems, the exception's code on Windows.
[[nodiscard]] int accessViolationStatus() noexcept;

// The system's name as the programs' reports give it: "Linux", "Windows".
[[nodiscard]] char const* systemName() noexcept;

// How a program's standard error ends a line it prints as "\n": Windows'
// C runtime writes text streams with CRLF.
[[nodiscard]] char const* standardErrorLineEnd() noexcept;

// Whether only the file's owner may open it: no mode bits for the group or
// others on POSIX systems; on Windows an access list that lets in no one but
// this user, the system and the administrators.
[[nodiscard]] bool onlyItsOwnerMayOpen(std::filesystem::path const& file);

// Asks the process `pid` to end as the system asks at log-out: SIGTERM on
// POSIX systems; on Windows, where a windowed program hears no such request
// from another process, it is ended at once.
void askToEnd(std::int64_t pid) noexcept;

// The processor time this process has used so far (user and system), in
// seconds; the calling thread's, in nanoseconds.
[[nodiscard]] double processCpuSeconds() noexcept;
[[nodiscard]] std::uint64_t threadCpuNanoseconds() noexcept;

// The page faults this process has taken that read nothing from a disk:
// memory handed back to the system and touched again shows here. Windows
// counts every page fault of the process.
[[nodiscard]] long minorPageFaults() noexcept;

}  // namespace vastrel::test
