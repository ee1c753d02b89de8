#pragma once
// The forms of an empire's stored password check that a command may set.

#include <string_view>

namespace vastrel::game {

// True for the forms the game stores and can later check a password against:
// the empty text (no password); the local check, "fnv1a64:" and 16 lower-case
// hex digits; and the shape of a password verifier, "pk2:", the Argon2id
// memory in KiB and passes in decimal (no leading zero, 8 to 1048576 KiB, 1 to
// 16 passes), each followed by ":", then 128 lower-case hex digits. Anything
// else is refused, including the bare 64-digit hash of old versions, which a
// player can no longer give. Whether a verifier's keys are usable points is
// for the password code, which parses verifiers in full.
[[nodiscard]] bool isStorablePasswordCheck(std::string_view text) noexcept;

}  // namespace vastrel::game
