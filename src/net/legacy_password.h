#pragma once
// The password hashes and verifiers of games made by release 0.6: 64 hex
// digits built from plain SHA-256. Such games still open; a player who gives
// the right password is recognised and then chooses a new one.

#include <string>
#include <string_view>

namespace vastrel::net {

// 64 lower-case hex digits of SHA-256 over a fixed label and the password's
// bytes; the empty text for an empty password.
[[nodiscard]] std::string legacyPasswordHash(std::string_view password);

// 64 lower-case hex digits of SHA-256 over a second label and the hash text;
// the empty text for an empty hash.
[[nodiscard]] std::string legacyVerifier(std::string_view passwordHash);

// Exactly 64 characters, each 0-9 or a-f.
[[nodiscard]] bool isLegacyPasswordHash(std::string_view text) noexcept;

// Whether the verifier is in the old form, the hash is not empty and the old
// verifier of the hash equals it (compared in constant time).
[[nodiscard]] bool legacyVerifierMatches(std::string_view verifier, std::string_view passwordHash);

}  // namespace vastrel::net
