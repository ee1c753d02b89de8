#pragma once
// The system random source: the only place keys, tokens, game ids and
// passwords get their randomness. It never reports a failure: a program whose
// random source fails stops rather than go on making weak keys. The source is
// installed into libsodium before it starts (before main in any program that
// links this library), so libsodium's own draws take the same road.

#include "net/bytes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::net {

// Fills the span from the system random source; an empty span asks nothing.
// Returns only on success.
void randomBytes(MutableBytes out) noexcept;

// A random number that is never 0 (game ids, ping tokens).
[[nodiscard]] std::uint64_t randomU64() noexcept;

// The id a game gets when it has none yet: what its password verifiers are
// bound to and its saved game carries. Never 0, which stands for no id and
// would leave the verifiers bound to nothing.
[[nodiscard]] std::uint64_t freshGameId() noexcept;

// A fresh password of 12 decimal digits: six numbers from 11 to 99, as a host
// hands out when it resets a player's password.
[[nodiscard]] std::string randomPassword();

// Writes "Vastrel: the system's random number source failed (CALL); stopping
// rather than making weak keys." and a newline to standard error, then aborts.
[[noreturn]] void randomSourceFailed(std::string_view call) noexcept;

namespace detail {

// The system call behind the source, with getrandom's contract: the number of
// bytes written (perhaps fewer than asked), or -1 with errno set.
using SystemRandomCall = long (*)(void* buffer, std::size_t length, unsigned flags);

// Swaps in another system call and returns the one it replaces, so tests can
// see what short reads, interruptions and failures do. Not for production use.
SystemRandomCall replaceSystemRandomCall(SystemRandomCall call) noexcept;

}  // namespace detail
}  // namespace vastrel::net
