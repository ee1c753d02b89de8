#pragma once
// What the socket files of this folder share: the calling thread's last socket error
// and the resolver's texts. Only the files of this folder include it.

#include <string>

namespace vastrel::net::platform {

// The code of the last failed socket call (errno; on Windows
// WSAGetLastError's, as core::platform::systemErrorCode gives it), read at
// once after it.
[[nodiscard]] int lastSocketError() noexcept;

// The system's text of the last socket error.
[[nodiscard]] std::string lastSocketErrorText();

// The system's message for a socket error code, as it gives it; empty when
// it has none. Codes are the ones lastSocketError gives, or the C library's
// error numbers of the same meaning (ECONNREFUSED...).
[[nodiscard]] std::string socketErrorMessage(int code);

// The resolver's text for a getaddrinfo result (the system error's text for
// EAI_SYSTEM), trimmed like every error text.
[[nodiscard]] std::string resolverErrorText(int code);

// Whether a code means "try again later" on a non-blocking socket.
[[nodiscard]] bool wouldBlock(int code) noexcept;

// Whether a code means "interrupted, call again".
[[nodiscard]] bool interrupted(int code) noexcept;

// Whether a connect's code means it goes on in the background.
[[nodiscard]] bool connectGoesOn(int code) noexcept;

// Starts the system's socket library once for the process, before the
// first socket call; nothing to do on POSIX systems.
void startSockets() noexcept;

}  // namespace vastrel::net::platform
