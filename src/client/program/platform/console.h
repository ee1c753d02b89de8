#pragma once
// The console the client was started from. On Windows the client is a
// windowed program that has none of its own: started from cmd.exe or
// PowerShell it attaches to theirs, so that its usage text, errors and log
// lines reach the person who typed the command. Elsewhere the standard
// streams already are the terminal's.

namespace vastrel::client::platform {

// Attaches to the parent process's console when it has one and reopens on
// it each standard stream that leads nowhere; a stream the caller
// redirected (a pipe, a file) stays as it is. Nothing is reported when
// there is no console.
void attachParentConsole() noexcept;

}  // namespace vastrel::client::platform
