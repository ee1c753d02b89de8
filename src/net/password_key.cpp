/*
 * Turns a password and a game id into keys. derive stretches the password with Argon2id, salted by
 * the game id, into one master, and hashes that master with two labels into the signing seed and
 * the box secret. passwordKey and passwordKeyFor differ only in the work they hand to derive.
 * joinKey goes its own way, with its own label and a longer salt, so it shares no output with the
 * player's keys.
 */
#include "net/password_key.h"

#include "core/format.h"
#include "net/hasher.h"
#include "net/password_labels.h"
#include "net/secrets.h"
#include "net/stretch_password.h"
#include "net/verifier.h"

#include <array>
#include <cstddef>

namespace vastrel::net {

namespace {

// Lowest byte first whatever the machine's byte order, so the salt agrees between computers:
// 0x0102 is written as 02 01 00 00 00 00 00 00.
void putGameId(std::uint8_t* out, std::uint64_t gameId) {
    for (std::size_t i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(gameId >> (8 * i));
}

Bytes32 subkey(Bytes32 const& master, std::string_view label) {
    return Hasher(master, 32).add(label).finish32();
}

}  // namespace

PasswordKey::~PasswordKey() { wipe(box.secret); }

std::optional<PasswordKey> PasswordKey::derive(std::string_view password, std::uint64_t gameId,
                                               PasswordWork const& work) {
    if (password.empty()) return std::nullopt;
    std::array<std::uint8_t, 8> salt{};
    putGameId(salt.data(), gameId);
    Bytes32 master = stretchPassword(labels::kPasswordKey, password, salt, work);
    Bytes32 seed = subkey(master, labels::kSigningSubkey);
    Bytes32 secret = subkey(master, labels::kBoxSubkey);

    std::optional<PasswordKey> key(std::in_place);
    key->signing = SigningKey::fromSeed(seed);
    key->box = BoxKey::fromSecret(secret);
    key->work = work;
    // The master yields both keys, so it must not outlive this call any more than the two secrets
    // made from it.
    wipe(master);
    wipe(seed);
    wipe(secret);
    return key;
}

void checkVerifierWork(PasswordWork const& work) {
    // Either limit alone refuses: 262144 KiB with 4 passes is accepted, 262144 KiB with 5 passes
    // is not.
    if (work.kib > kLargestVerifierWork.kib || work.passes > kLargestVerifierWork.passes) {
        throw PasswordWorkError(core::format("This password's key needs {} of Argon2id, more than this program accepts ({}).",
                                             describeWork(work), describeWork(kLargestVerifierWork)));
    }
}

std::optional<PasswordKey> passwordKey(std::string_view password, std::uint64_t gameId) {
    return PasswordKey::derive(password, gameId, defaultPasswordWork());
}

std::optional<PasswordKey> passwordKeyFor(std::string_view verifier, std::string_view password,
                                          std::uint64_t gameId) {
    if (password.empty()) return std::nullopt;
    std::optional<PasswordVerifier> const parsed = parseVerifier(verifier);
    // A text that is no valid verifier names no work, so the default applies. A valid one must be
    // followed exactly, as other work would give another key.
    if (!parsed) return passwordKey(password, gameId);
    checkVerifierWork(parsed->work);
    return PasswordKey::derive(password, gameId, parsed->work);
}

Signature signWithPasswordKey(std::optional<PasswordKey> const& key, ByteView message) {
    // Without a password there is nothing to sign with; checkPasswordSignature accepts under an
    // empty verifier without looking at the signature.
    if (!key) return Signature{};
    return sign(key->signing.secret, message);
}

Bytes32 joinKey(std::string_view password, Bytes32 const& hostPublicKey, std::uint64_t gameId) {
    if (password.empty()) return Bytes32{};
    // 32 bytes of host key, then 8 of game id.
    std::array<std::uint8_t, 40> salt{};
    std::copy(hostPublicKey.begin(), hostPublicKey.end(), salt.begin());
    putGameId(salt.data() + hostPublicKey.size(), gameId);
    return stretchPassword(labels::kJoinKey, password, salt, defaultPasswordWork());
}

}  // namespace vastrel::net
