#pragma once
// The keys a password yields for one game: a signing key for orders files and
// network logins, a box key for the turn views sealed to the player, and the
// join key of a password-protected network game.

#include "net/box_key.h"
#include "net/bytes.h"
#include "net/password_work.h"
#include "net/signing_key.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vastrel::net {

// Held as an optional value: an empty password has no key. Both secrets are
// wiped when the key goes (the signing key wipes its own).
struct PasswordKey {
    SigningKey signing;
    BoxKey box;
    PasswordWork work;  // the work the key was derived with

    PasswordKey() = default;
    PasswordKey(PasswordKey const&) = default;
    PasswordKey& operator=(PasswordKey const&) = default;
    ~PasswordKey();

    // The key of a password for a game (its 64-bit id) under the given work;
    // none for an empty password. Throws PasswordWorkError.
    [[nodiscard]] static std::optional<PasswordKey> derive(std::string_view password, std::uint64_t gameId,
                                                           PasswordWork const& work);
};

// The most work this program spends on a key whose work another program
// named in a verifier (turn files, saved games, peers): a verifier may ask
// for up to 1024 MiB and 16 passes, enough to stall a client on every guess.
inline constexpr PasswordWork kLargestVerifierWork{262144, 4};

// Throws PasswordWorkError when the work is above kLargestVerifierWork in
// memory or passes.
void checkVerifierWork(PasswordWork const& work);

// The key of a password for a game under the default work.
[[nodiscard]] std::optional<PasswordKey> passwordKey(std::string_view password, std::uint64_t gameId);

// The key that matches a verifier: under the verifier's work when it is a
// valid pk2 verifier (refused above kLargestVerifierWork), else under the
// default work. None for an empty password.
[[nodiscard]] std::optional<PasswordKey> passwordKeyFor(std::string_view verifier, std::string_view password,
                                                        std::uint64_t gameId);

// The signature of the message with the key's signing key; 64 zero bytes
// without a key.
[[nodiscard]] Signature signWithPasswordKey(std::optional<PasswordKey> const& key, ByteView message);

// The pre-shared key both ends of a password-protected network game feed into
// the handshake: the game password stretched with the host's handshake public
// key and the game id as salt, under the default work; 32 zero bytes for an
// empty password.
[[nodiscard]] Bytes32 joinKey(std::string_view password, Bytes32 const& hostPublicKey, std::uint64_t gameId);

}  // namespace vastrel::net
