#pragma once
// The old form of an empire's stored password check, "fnv1a64:" and 16 hex
// digits: a fast unsalted hash that older files may still hold. New games
// never store one. It can be checked against a password typed on this
// computer, but it proves nothing in a file or over the network, where
// whoever shows it may simply have copied it.

#include <string>
#include <string_view>

namespace vastrel::net {

// The old check of a password: the empty text for an empty password, else
// "fnv1a64:" and 16 lower-case hex digits of FNV-1a 64 (from a starting state
// of this system's own) over the password's length as 8 little-endian bytes,
// then its bytes.
[[nodiscard]] std::string oldPasswordCheck(std::string_view password);

// Exactly "fnv1a64:" followed by 16 lower-case hex digits.
[[nodiscard]] bool isOldPasswordCheck(std::string_view text) noexcept;

}  // namespace vastrel::net
