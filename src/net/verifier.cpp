/*
 * Writes and reads the text form of a password's public half: the Argon2id work and two public
 * keys, with no secret in it. Reading goes through parseInto, which picks the format and returns a
 * Problem; the public functions differ only in whether they give back the parsed value, the
 * explanation or a plain yes or no. Writer and parser must agree on field order and digit case.
 */
#include "net/verifier.h"

#include "core/format.h"
#include "net/box_key.h"
#include "net/hex.h"
#include "net/legacy_password.h"
#include "net/old_password_check.h"
#include "net/signing_key.h"

namespace vastrel::net {

namespace {

constexpr std::string_view kTag = "pk2:";
constexpr std::size_t kKeyDigits = 128;

enum class Problem { None, Form, Bounds, LowerCase, SmallOrder, LegacyHash, OldCheck };

bool isLowerHexDigit(char c) noexcept { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// 1 to 10 decimal digits, no leading zero (0 alone is a number), within 32 bits.
std::optional<std::uint32_t> decimalField(std::string_view text) noexcept {
    // Ten digits keep the value below 10^10, so the 64-bit sum cannot overflow before the range
    // check: 4294967295 passes, 4294967296 does not. Refusing leading zeros leaves each number one
    // spelling.
    if (text.empty() || text.size() > 10 || (text.size() > 1 && text.front() == '0')) return std::nullopt;
    std::uint64_t value = 0;
    for (char const c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFULL) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// Cuts the text at its first two colons: "65536:3:" and 128 digits give 65536 KiB, 3 passes and
// the keys. On failure `out` may be partly filled, so callers must go by the returned Problem.
Problem parsePk2(std::string_view rest, PasswordVerifier& out) noexcept {
    std::size_t const first = rest.find(':');
    if (first == std::string_view::npos) return Problem::Form;
    std::optional<std::uint32_t> const kib = decimalField(rest.substr(0, first));
    rest.remove_prefix(first + 1);
    std::size_t const second = rest.find(':');
    if (second == std::string_view::npos) return Problem::Form;
    std::optional<std::uint32_t> const passes = decimalField(rest.substr(0, second));
    rest.remove_prefix(second + 1);
    if (!kib || !passes || rest.size() != kKeyDigits) return Problem::Form;

    // Stored before the bounds check because problemText quotes the refused work.
    out.work = {*kib, *passes};
    if (!PasswordWork::inBounds(out.work)) return Problem::Bounds;

    // Only lower case is written, so only lower case reads back: one key has
    // one verifier text, and texts can be compared whole.
    for (char const c : rest) {
        // A character that is no hex digit at all, such as "g", is also reported as LowerCase.
        if (!isLowerHexDigit(c)) return Problem::LowerCase;
    }
    // The first 64 digits are the signing key, the last 64 the box key, as verifierText writes
    // them.
    std::optional<Bytes32> const signing = parseHexKey(rest.substr(0, kKeyDigits / 2));
    std::optional<Bytes32> const box = parseHexKey(rest.substr(kKeyDigits / 2));
    if (!signing || !box) return Problem::LowerCase;
    out.signingPublicKey = *signing;
    out.boxPublicKey = *box;

    if (isWeakSigningKey(out.signingPublicKey) || isWeakBoxKey(out.boxPublicKey)) return Problem::SmallOrder;
    return Problem::None;
}

Problem parseInto(std::string_view text, PasswordVerifier& out) noexcept {
    // The tag decides alone: a damaged "pk2:" text is reported as such and not tried as an older
    // form.
    if (text.starts_with(kTag)) return parsePk2(text.substr(kTag.size()), out);
    if (isLegacyPasswordHash(text)) return Problem::LegacyHash;
    if (isOldPasswordCheck(text)) return Problem::OldCheck;
    return Problem::Form;
}

// `parsed` is read only for Bounds, the one case that needs its work filled in.
std::string problemText(Problem problem, PasswordVerifier const& parsed) {
    static constexpr std::string_view kForm =
        "a password verifier is \"pk2:\", the Argon2id work (\"<KiB>:<passes>:\") and 128 hex digits";
    switch (problem) {
        case Problem::None:
            return {};
        case Problem::Form:
            return std::string(kForm);
        case Problem::Bounds:
            return core::format("its Argon2id work ({}) is out of bounds ({} KiB to {} MiB, 1 to {} passes)",
                                describeWork(parsed.work), PasswordWork::kMinKib, PasswordWork::kMaxKib / 1024,
                                PasswordWork::kMaxPasses);
        case Problem::LowerCase:
            return core::format("{} (lower case)", kForm);
        case Problem::SmallOrder:
            return "it holds a key no password makes (a point of small order)";
        case Problem::LegacyHash:
            return "it is a password hash of Vastrel 0.6, which a player can no longer give";
        case Problem::OldCheck:
            return "an old password check; the host resets it";
    }
    return std::string(kForm);
}

}  // namespace

std::string verifierText(PasswordKey const& key) {
    return core::format("{}{}:{}:{}{}", kTag, key.work.kib, key.work.passes, toHex(key.signing.publicKey),
                        toHex(key.box.publicKey));
}

// An empty result means passwordKey gave no key.
std::string makeVerifier(std::string_view password, std::uint64_t gameId) {
    std::optional<PasswordKey> const key = passwordKey(password, gameId);
    return key ? verifierText(*key) : std::string();
}

std::optional<PasswordVerifier> parseVerifier(std::string_view text) {
    PasswordVerifier parsed;
    if (parseInto(text, parsed) != Problem::None) return std::nullopt;
    return parsed;
}

std::optional<PasswordVerifier> parseVerifier(std::string_view text, std::string& problem) {
    PasswordVerifier parsed;
    Problem const found = parseInto(text, parsed);
    // Set on success too, to an empty text, so an old message does not linger in the caller's
    // string.
    problem = problemText(found, parsed);
    if (found != Problem::None) return std::nullopt;
    return parsed;
}

// Empty for a good verifier. An empty `text` gets the form message here, although isValidVerifier
// accepts it.
std::string verifierProblem(std::string_view text) {
    std::string problem;
    (void)parseVerifier(text, problem);
    return problem;
}

bool isValidVerifier(std::string_view text) noexcept {
    PasswordVerifier parsed;
    // Empty text passes here without being parsed, while parseVerifier refuses it; a true result
    // therefore does not promise that there are keys to read.
    return text.empty() || parseInto(text, parsed) == Problem::None;
}

}  // namespace vastrel::net
