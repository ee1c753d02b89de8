#pragma once
// What the POSIX socket files share: the calling thread's last socket error
// and the resolver's texts. Only the files of this folder include it.

#include <string>

namespace vastrel::net::platform {

// errno of the last failed socket call, read at once after it.
[[nodiscard]] int lastSocketError() noexcept;

// The system's text of the last socket error.
[[nodiscard]] std::string lastSocketErrorText();

// The resolver's text for a getaddrinfo result (the system error's text for
// EAI_SYSTEM), trimmed like every error text.
[[nodiscard]] std::string resolverErrorText(int code);

// Whether an errno means "try again later" on a non-blocking socket.
[[nodiscard]] bool wouldBlock(int code) noexcept;

}  // namespace vastrel::net::platform
