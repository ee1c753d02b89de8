#pragma once
// The stretching of a password with Argon2id that every password-derived key
// starts from, and the process-wide cache that spares a second run for the
// same password, label, salt and work.

#include "net/bytes.h"
#include "net/password_work.h"

#include <string_view>

namespace vastrel::net {

// The 32-byte Argon2id key of the password (its UTF-8 bytes) under the given
// work, salted with a BLAKE2b digest of the label and the salt. Asked again
// with the same four in one process, it gives the cached key without running
// Argon2id. An empty password is stretched like any other; refusing it is the
// caller's task. Throws PasswordWorkError for work out of bounds and when the
// work area cannot be allocated. Safe from any thread; two threads stretching
// the same password at once both run Argon2id.
[[nodiscard]] Bytes32 stretchPassword(std::string_view label, std::string_view password, ByteView salt,
                                      PasswordWork const& work);

// Wipes every cached key and empties the cache.
void clearPasswordKeyCache();

}  // namespace vastrel::net
