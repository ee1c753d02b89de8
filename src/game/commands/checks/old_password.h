#pragma once
// The old form of an empire's password check ("fnv1a64:" and 16 hex digits),
// for reading and checking what older files and classic conversions hold.
// It is fast and unsalted: it can neither sign orders nor log in, and new
// games never make one (a typed password becomes a pk2 verifier instead).
// The one implementation is the password code's; this is its game name.

#include "net/old_password_check.h"

#include <string>
#include <string_view>

namespace vastrel::game {

// Empty for an empty password; else the check over the password's length
// (8 bytes, least significant first) and then its bytes. Letter case counts:
// classic conversions lower-case A-Z themselves before asking.
[[nodiscard]] inline std::string passwordHash(std::string_view password) {
    return net::oldPasswordCheck(password);
}

}  // namespace vastrel::game
