/*
 * Chains two labelled SHA-256 hashes, password to hash text and hash text to verifier, and checks
 * a given verifier by deriving it again from the hash.
 */
#include "net/legacy_password.h"

#include "net/hex.h"
#include "net/password_labels.h"
#include "net/secrets.h"
#include "net/sha256.h"

#include <algorithm>

namespace vastrel::net {

namespace {

std::string labelledDigest(std::string_view label, std::string_view text) {
    Bytes32 digest = Sha256().add(label).add(text).finish();
    std::string hex = toHex(digest);
    wipe(digest);
    return hex;
}

}  // namespace

std::string legacyPasswordHash(std::string_view password) {
    if (password.empty()) return {};
    return labelledDigest(labels::kLegacyPassword, password);
}

std::string legacyVerifier(std::string_view passwordHash) {
    // Without this an empty hash, which is what an empty password gives, would get a verifier that
    // looks like a real one.
    if (passwordHash.empty()) return {};
    return labelledDigest(labels::kLegacyVerifier, passwordHash);
}

bool isLegacyPasswordHash(std::string_view text) noexcept {
    return text.size() == 64 &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool legacyVerifierMatches(std::string_view verifier, std::string_view passwordHash) {
    // Past this test both texts compared are 64 characters long, since a hash that is not empty
    // gives a 64-digit verifier.
    if (!isLegacyPasswordHash(verifier) || passwordHash.empty()) return false;
    std::string expected = legacyVerifier(passwordHash);
    bool const same = sameTextConstantTime(expected, verifier);
    wipe(std::span<char>(expected));
    return same;
}

}  // namespace vastrel::net
