/*
 * Checks a password, or a signature made with its key, against a stored verifier. passwordMatches
 * tells the stored forms apart, recomputes the same form from the typed password and compares the
 * two in constant time.
 */
#include "net/legacy_password.h"
#include "net/old_password_check.h"
#include "net/secrets.h"
#include "net/signing_key.h"
#include "net/verifier.h"

namespace vastrel::net {

namespace {

// Overwrites the characters in place, so the text must still be the one that was computed, not a
// copy.
void wipeText(std::string& text) { wipe(std::span<char>(text)); }

}  // namespace

bool passwordMatches(std::string_view verifier, std::string_view password, std::uint64_t gameId) {
    if (verifier.empty()) return true;
    if (password.empty()) return false;
    if (isOldPasswordCheck(verifier)) {
        std::string check = oldPasswordCheck(password);
        bool const same = sameTextConstantTime(check, verifier);
        wipeText(check);
        return same;
    }
    if (isLegacyPasswordHash(verifier)) {
        std::string hash = legacyPasswordHash(password);
        bool const same = legacyVerifierMatches(verifier, hash);
        wipeText(hash);
        return same;
    }
    std::optional<PasswordVerifier> const parsed = parseVerifier(verifier);
    // Unlike passwordKeyFor, which falls back to the default work, an unreadable verifier matches
    // no password.
    if (!parsed) return false;
    // Refused before anything is allocated for the work.
    checkVerifierWork(parsed->work);
    std::optional<PasswordKey> const key = PasswordKey::derive(password, gameId, parsed->work);
    return key && sameTextConstantTime(verifierText(*key), verifier);
}

// The verifier is both read and written: a legacy hash is replaced, once the password has matched,
// by a new verifier for this game. The caller has to store the changed text to keep it.
bool checkMasterPassword(std::string& verifier, std::string_view password, std::uint64_t gameId) {
    if (verifier.empty()) return true;
    if (!passwordMatches(verifier, password, gameId)) return false;
    if (isLegacyPasswordHash(verifier)) verifier = makeVerifier(password, gameId);
    return true;
}

// Needs only the public key in the verifier, so no password is stretched here and no work limit
// applies.
bool checkPasswordSignature(std::string_view verifier, ByteView message, Signature const& signature) {
    if (verifier.empty()) return true;
    std::optional<PasswordVerifier> const parsed = parseVerifier(verifier);
    return parsed && checkSignature(signature, parsed->signingPublicKey, message);
}

}  // namespace vastrel::net
