// Opening a turn file for its player, step by step, with the texts the
// player sees.
#include "pbem/open_turn.h"

#include "core/format.h"
#include "net/host_key.h"
#include "net/known_hosts.h"
#include "net/legacy_password.h"
#include "net/old_password_check.h"
#include "net/password_work.h"
#include "net/secrets.h"
#include "net/verifier.h"

#include <utility>

namespace vastrel::net {

namespace {

using Opened = core::Result<OpenedTurn, std::string>;

// Gives the empire's name for messages only. A file for no empire, or one whose index lies past
// the list (index 4 with four names), gives "?", so the index below stays in range.
std::string empireName(TurnFile const& file) {
    std::vector<std::string> const& names = file.header.empireNames;
    if (file.empire == kNoTurnFileEmpire || file.empire >= names.size()) return "?";
    return names[file.empire];
}

// An empty password is a password like any other; when it does not match,
// the player most likely gave none, and is told so rather than that it was
// wrong.
std::string wrongPassword(TurnFile const& file, std::string_view password) {
    if (password.empty()) {
        return core::format("No password was given for {}, whose turn file needs one.", empireName(file));
    }
    return core::format("Wrong password for {}.", empireName(file));
}

// The password step: the key and the old hash, or the refusal.
struct PasswordOutcome {
    // Empty when the empire has no password. While a legacy password moves, this is the key of the
    // new password, not of the one the file was checked against.
    std::optional<PasswordKey> key;
    std::string oldHash;
    bool sealedToKey = false;  // the view is sealed to this key
};

// The stored verifier's form picks the path: an empty one asks for nothing, a legacy hash starts
// the move to a new password, an old check is refused, and anything else must match a key made
// from the typed password. The fingerprint serves only the text that asks the player to agree to
// the reveal.
core::Result<PasswordOutcome, std::string> checkPassword(TurnFile const& file, std::string_view password,
                                                         std::string_view newPassword, OpenTurnOptions const& options,
                                                         std::string const& fingerprint) {
    using Checked = core::Result<PasswordOutcome, std::string>;
    std::string const& verifier = file.verifier;
    PasswordOutcome outcome;
    // The untouched outcome has no key, no hash and sealedToKey false, so a typed password is
    // ignored for an empire without one.
    if (verifier.empty()) return Checked::success(std::move(outcome));

    if (isLegacyPasswordHash(verifier)) {
        // From here on the hash is as good as the old password. Each refusal on this path wipes it
        // before returning, and a new early return has to do the same.
        std::string hash = legacyPasswordHash(password);
        bool const matches = legacyVerifierMatches(verifier, hash);
        if (!matches) {
            wipe(hash);
            return Checked::failure(wrongPassword(file, password));
        }
        // The old password is proven before a new one is asked for, so a player who mistyped it
        // hears that first.
        if (newPassword.empty()) {
            wipe(hash);
            return Checked::failure(core::format(
                "This game was made by Vastrel 0.6: choose a new password for {}. This turn's orders file shows the "
                "old one once, so the old one stops counting.",
                empireName(file)));
        }
        // The orders file is about to carry the old password's hash, so keeping the same password
        // would leave in use a secret that has been shown.
        if (newPassword == password) {
            wipe(hash);
            return Checked::failure("Choose a new password other than the old one.");
        }
        if (!options.revealOldPassword) {
            wipe(hash);
            return Checked::failure(core::format(
                "To move {} to the new password, this turn's orders file shows the host with the key {} your old "
                "password's form, once. Compare that key with the one the host sees, then agree; or ask the host to "
                "reset your password instead.",
                empireName(file), fingerprint));
        }
        // sealedToKey stays false here: the key belongs to the new password, which the host has
        // not seen yet, so the view cannot have been sealed to it.
        outcome.key = passwordKey(newPassword, file.header.gameId);
        outcome.oldHash = std::move(hash);
        return Checked::success(std::move(outcome));
    }

    // Hosts no longer write the old checks, and one cannot prove a password
    // to anyone but the host that holds it.
    if (isOldPasswordCheck(verifier)) {
        return Checked::failure(core::format(
            "The turn file holds the password of {} in an old form that cannot be checked here. Ask the host to "
            "reset that password.",
            empireName(file)));
    }
    // A text that is no verifier matches no password: no work is spent on it.
    if (!parseVerifier(verifier)) return Checked::failure(wrongPassword(file, password));

    outcome.key = passwordKeyFor(verifier, password, file.header.gameId);
    // The derived key is right only if its own verifier text equals the stored one. The comparison
    // takes the same time wherever the texts differ.
    if (!outcome.key || !sameTextConstantTime(verifierText(*outcome.key), verifier)) {
        return Checked::failure(wrongPassword(file, password));
    }
    outcome.sealedToKey = true;
    return Checked::success(std::move(outcome));
}

}  // namespace

HostTrust checkTurnFileHost(TurnFile const& file, std::filesystem::path const& knownHosts) {
    HostTrust trust;
    trust.fingerprint = keyFingerprint(file.hostSigningKey);
    // Trust is kept per game id, so a host known from one game is still unknown in another.
    std::optional<Bytes32> const trusted = knownPbemHostKey(knownHosts, file.header.gameId);
    if (!trusted) {
        trust.outcome = kHostUnknown;
    } else if (sameKey(*trusted, file.hostSigningKey)) {
        trust.outcome = kHostTrusted;
    } else {
        trust.outcome = kHostChanged;
        trust.trustedFingerprint = keyFingerprint(*trusted);
    }
    return trust;
}

OpenedTurn& OpenedTurn::operator=(OpenedTurn const& other) {
    if (this == &other) return *this;
    // Wiped before the assignment, which may free or overwrite the old buffer and leave parts of
    // the hash in memory. The self-assignment test has to come first, or the object would wipe its
    // own hash.
    wipe(oldPasswordHash);
    passwordKey = other.passwordKey;
    oldPasswordHash = other.oldPasswordHash;
    viewDigest = other.viewDigest;
    viewState = other.viewState;
    hostTrust = other.hostTrust;
    return *this;
}

OpenedTurn& OpenedTurn::operator=(OpenedTurn&& other) noexcept {
    if (this == &other) return *this;
    // As in the copy, the hash held here goes before the new one arrives. Whatever stays behind in
    // the other object is wiped by its own destructor.
    wipe(oldPasswordHash);
    passwordKey = std::move(other.passwordKey);
    oldPasswordHash = std::move(other.oldPasswordHash);
    viewDigest = other.viewDigest;
    viewState = std::move(other.viewState);
    hostTrust = other.hostTrust;
    return *this;
}

OpenedTurn::~OpenedTurn() { wipe(oldPasswordHash); }

Opened openTurnFileForPlayer(TurnFile const& file, std::filesystem::path const& knownHosts,
                             std::string_view password, std::string_view newPassword,
                             OpenTurnOptions const& options) {
    if (!verifyTurnFile(file)) {
        return Opened::failure("The turn file was changed after its host made it (its signature does not match).");
    }

    HostTrust const trust = checkTurnFileHost(file, knownHosts);
    // An unknown host passes without a question, as this is first use. Only a key that differs
    // from the remembered one needs the player's consent.
    if (trust.outcome == kHostChanged && !options.trustChangedHostKey) {
        return Opened::failure(core::format(
            "This turn file of '{}' is signed by the host key {}, but this computer trusts {} for this game. Trust "
            "the new key only if the host says it made one (a new computer, or a lost key file) and sees that "
            "fingerprint; otherwise someone else made this file.",
            file.header.gameName, trust.fingerprint, trust.trustedFingerprint));
    }

    // Declared outside the try block so that the result outlives it; only the password step runs
    // under the catch.
    std::optional<core::Result<PasswordOutcome, std::string>> checked;
    try {
        checked.emplace(checkPassword(file, password, newPassword, options, trust.fingerprint));
    } catch (PasswordWorkError const& error) {
        return Opened::failure(error.what());
    }
    if (!checked->ok()) return Opened::failure(checked->error());
    PasswordOutcome& outcome = checked->value();

    std::optional<PasswordKey> const noKey;
    // The key is passed on only if the view is sealed to it. In a legacy move outcome.key is set
    // too, but handing it over would try the new password's key on a view that was not sealed with
    // it.
    auto view = openTurnView(file, outcome.sealedToKey ? outcome.key : noKey);
    if (!view.ok()) {
        // PasswordOutcome has no destructor that wipes, so a failure after the password step must
        // clear the hash by hand.
        wipe(outcome.oldHash);
        return Opened::failure(core::format("Wrong password for {}, or the turn file was changed: {}.",
                                            empireName(file), view.error()));
    }

    // Saved only now that signature, password and view have all passed, so a file that fails
    // earlier cannot change which key is trusted.
    if (trust.outcome != kHostTrusted) {
        auto const saved = trustPbemHost(knownHosts, file.header.gameId, file.hostSigningKey);
        if (!saved.ok()) {
            wipe(outcome.oldHash);
            return Opened::failure("Could not remember the host's key: " + saved.error());
        }
    }

    OpenedTurn opened;
    // From here the hash belongs to OpenedTurn, whose destructor wipes it.
    opened.passwordKey = std::move(outcome.key);
    opened.oldPasswordHash = std::move(outcome.oldHash);
    opened.viewDigest = view.value().digest;
    opened.viewState = std::move(view.value().state);
    // This is the standing before the save above: a first opening reports kHostUnknown although
    // the key is now stored, and the next opening reports kHostTrusted.
    opened.hostTrust = trust.outcome;
    return Opened::success(std::move(opened));
}

}  // namespace vastrel::net
