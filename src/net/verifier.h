#pragma once
// What a game keeps of a player's password: the verifier text "pk2:<KiB>:
// <passes>:" and the 128 hex digits of the password key's two public keys
// (the empty text when there is no password). Its writer, its strict parser
// with a message for each fault, and the checks of passwords and signatures
// against it.

#include "net/bytes.h"
#include "net/password_key.h"
#include "net/password_work.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::net {

// What a valid pk2 verifier holds.
struct PasswordVerifier {
    Bytes32 signingPublicKey{};
    Bytes32 boxPublicKey{};
    PasswordWork work;

    friend bool operator==(PasswordVerifier const&, PasswordVerifier const&) = default;
};

// "pk2:", the key's work and the hex of its two public keys.
[[nodiscard]] std::string verifierText(PasswordKey const& key);

// The verifier of a password for a game under the default work; the empty
// text for an empty password. Throws PasswordWorkError.
[[nodiscard]] std::string makeVerifier(std::string_view password, std::uint64_t gameId);

// The content of a valid pk2 verifier, or nothing. The second form also gives
// the reason a text is refused, for the caller to put into its own message.
// The work is held to the bounds of PasswordWork, not to what this program
// spends on a key.
[[nodiscard]] std::optional<PasswordVerifier> parseVerifier(std::string_view text);
[[nodiscard]] std::optional<PasswordVerifier> parseVerifier(std::string_view text, std::string& problem);

// The empty text for a valid pk2 verifier, else the reason it is refused (the
// empty text included: callers that allow no password test for it first).
[[nodiscard]] std::string verifierProblem(std::string_view text);

// True for the empty text (no password) and for a valid pk2 verifier.
[[nodiscard]] bool isValidVerifier(std::string_view text) noexcept;

// Whether the password is the one the verifier was made from, for the game.
// The empty verifier takes every password; the empty password matches no
// other. Old 64-digit hashes and old "fnv1a64:" checks are checked in their
// own way: only for a password typed here, since showing one proves nothing.
// Throws PasswordWorkError when the verifier asks for more work than this
// program accepts or there is no memory for it.
[[nodiscard]] bool passwordMatches(std::string_view verifier, std::string_view password, std::uint64_t gameId);

// The check of a game's master password against the verifier the game keeps
// (an empty verifier: no master password, every password passes). A matching
// password hash of the 0.6 release is replaced by a pk2 verifier of the same
// password, so that the old unsalted form leaves the game with its next save.
// Throws PasswordWorkError as passwordMatches and makeVerifier do.
[[nodiscard]] bool checkMasterPassword(std::string& verifier, std::string_view password, std::uint64_t gameId);

// Whether the signature of the message was made by the verifier's password
// key: true for the empty verifier (nothing to check), false for a text that
// is not a valid pk2 verifier.
[[nodiscard]] bool checkPasswordSignature(std::string_view verifier, ByteView message, Signature const& signature);

}  // namespace vastrel::net
