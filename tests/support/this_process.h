#pragma once
// What a test asks of its own process, the same on every system.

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

// How a program's standard error ends a line it prints as "\n": Windows'
// C runtime writes text streams with CRLF.
[[nodiscard]] char const* standardErrorLineEnd() noexcept;

// Whether only the file's owner may open it: no mode bits for the group or
// others on POSIX systems; on Windows an access list that lets in no one but
// this user, the system and the administrators.
[[nodiscard]] bool onlyItsOwnerMayOpen(std::filesystem::path const& file);

}  // namespace vastrel::test
