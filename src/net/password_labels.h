#pragma once
// The fixed texts mixed into password hashes, key derivations and the key
// cache. Each separates one use from every other, so none may equal another,
// and each must stay byte for byte the same in every program and release:
// verifiers, join keys and files made by one program are checked by another.

#include <string_view>

namespace vastrel::net::labels {

// In front of the password in an old (unsalted SHA-256) password hash.
inline constexpr std::string_view kLegacyPassword = "vastrel password v1\n";
// In front of an old password hash in an old verifier.
inline constexpr std::string_view kLegacyVerifier = "vastrel verifier v1\n";
// The first field of a password-key cache key.
inline constexpr std::string_view kKeyCache = "vastrel password cache";
// The stretching of a player's password into the master of its keys.
inline constexpr std::string_view kPasswordKey = "vastrel password key v2";
// The stretching of a network game's password into the handshake's key.
inline constexpr std::string_view kJoinKey = "vastrel pk2 network join key";
// The two sub-keys of a password key's master.
inline constexpr std::string_view kSigningSubkey = "pk2 signing";
inline constexpr std::string_view kBoxSubkey = "pk2 box";

static_assert(kLegacyPassword.size() == 20 && kLegacyPassword.back() == '\n');
static_assert(kLegacyVerifier.size() == 20 && kLegacyVerifier.back() == '\n');
static_assert(kKeyCache.size() == 22);
static_assert(kPasswordKey.size() == 23);
static_assert(kJoinKey.size() == 28);
static_assert(kSigningSubkey.size() == 11);
static_assert(kBoxSubkey.size() == 7);
// The others differ in length; these two must differ in content.
static_assert(kLegacyPassword != kLegacyVerifier);

}  // namespace vastrel::net::labels
