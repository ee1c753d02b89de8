#include "client/classic/session/session_passwords.h"

#include "client/classic/session/classic_session.h"
#include "client/classic/session/header_checks.h"
#include "core/log.h"
#include "game/commands/dispatch/command_entry.h"
#include "game/model/empire.h"
#include "net/legacy_password.h"
#include "net/password_work.h"
#include "net/random.h"
#include "net/verifier.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

bool playedElsewhere(ClassicSession const& session) noexcept {
    return session.mode == SessionMode::Network || session.mode == SessionMode::PlayByEmail;
}

// A pk2 verifier bound to the game id the session has now.
bool isBoundVerifier(std::string const& text) { return !text.empty() && net::isValidVerifier(text); }

game::Empire* findEmpire(game::GameState& state, game::EmpireId id) noexcept {
    if (id.value < 0 || static_cast<std::size_t>(id.value) >= state.empires.size()) return nullptr;
    return &state.empires[static_cast<std::size_t>(id.value)];
}

bool allBlank(std::string_view text) noexcept {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// The older check of a local game's empire, matched by `password`, becomes a
// verifier of it, through the command the empire window sets one with. When
// that cannot be done the old check stays, and the game goes on.
void replaceOldCheck(ClassicSession& session, game::Empire const& empire, std::string const& password) {
    game::EmpireId const id = empire.id;
    std::string const name = empire.name;
    game::cmd::SetEmpireOptions options;
    try {
        options.password_hash = net::makeVerifier(password, passwordGameId(session));
    } catch (net::PasswordWorkError const& error) {
        core::logWarn("The old password check of {} stays: {}", name, error.what());
        return;
    }
    game::CommandResult const result =
        game::applyFromOutside(*session.rules, session.state, id, options, game::CommandSource::Player);
    if (!result.ok) {
        core::logWarn("The old password check of {} stays: {}", name, result.text);
        return;
    }
    ++session.changeCounter;
}

PasswordCheck checkEmpireEntry(ClassicSession& session, game::EmpireId id, std::string& typed, bool tryLowerCase) {
    WipedText const wipedTyped(typed);
    game::Empire const* empire = findEmpire(session.state, id);
    if (empire == nullptr) return PasswordCheck::no();
    std::string const& stored = empire->password_check;
    if (stored.empty()) return PasswordCheck::yes();
    bool const old = isOldPasswordForm(stored);
    // A copy here proves nothing: the host or whoever made the file may
    // hold the password itself.
    if (old && playedElsewhere(session)) return PasswordCheck::no();
    std::string matched;
    WipedText const wipedMatch(matched);
    PasswordCheck check =
        matchesStoredPassword(stored, typed, tryLowerCase, verifierMode(session), session.gameId, matched);
    if (check.matched() && old) replaceOldCheck(session, *empire, matched);
    return check;
}

// The id a master check hands on: a 0.6 hash that matches is replaced by a
// verifier of it, which a game on this computer binds to its own id.
std::uint64_t masterGameId(ClassicSession& session) {
    if (net::isLegacyPasswordHash(session.masterVerifier)) return passwordGameId(session);
    return session.gameId;
}

// checkMasterPassword of one entry; the change counter grows when it
// replaced the verifier.
bool masterMatches(ClassicSession& session, std::string_view entry, std::uint64_t gameId) {
    std::string const before = session.masterVerifier;
    bool const matched = net::checkMasterPassword(session.masterVerifier, entry, gameId);
    if (session.masterVerifier != before) ++session.changeCounter;
    return matched;
}

}  // namespace

bool verifierMode(ClassicSession const& session) noexcept { return session.gameId != 0 || playedElsewhere(session); }

std::uint64_t passwordGameId(ClassicSession& session) {
    if (session.gameId != 0 || playedElsewhere(session)) return session.gameId;
    bool bound = isBoundVerifier(session.masterVerifier);
    for (game::Empire const& empire : session.state.empires) bound = bound || isBoundVerifier(empire.password_check);
    if (bound) return 0;
    session.gameId = net::freshGameId();
    ++session.changeCounter;
    return session.gameId;
}

PasswordCheck checkPassword(ClassicSession const& session, std::string_view stored, std::string& typed,
                            bool tryLowerCase) {
    WipedText const wiped(typed);
    if (playedElsewhere(session) && isOldPasswordForm(stored)) return PasswordCheck::no();
    return matchesStoredPassword(stored, typed, tryLowerCase, verifierMode(session), session.gameId);
}

PasswordCheck checkEmpirePassword(ClassicSession& session, game::EmpireId empire, std::string& typed) {
    return checkEmpireEntry(session, empire, typed, false);
}

PasswordCheck checkSignInPassword(ClassicSession& session, game::EmpireId empire, std::string& typed) {
    return checkEmpireEntry(session, empire, typed, true);
}

PasswordCheck checkMasterSignIn(ClassicSession& session, std::string& typed) {
    WipedText const wiped(typed);
    if (session.masterVerifier.empty()) return allBlank(typed) ? PasswordCheck::yes() : PasswordCheck::no();
    try {
        std::uint64_t const gameId = masterGameId(session);
        CandidateList const candidates(typed, true);
        for (std::string const& candidate : candidates.texts()) {
            if (!candidate.empty() && masterMatches(session, candidate, gameId)) return PasswordCheck::yes();
        }
    } catch (net::PasswordWorkError const& error) {
        return PasswordCheck::failed(error.what());
    }
    return PasswordCheck::no();
}

PasswordCheck masterPasswordMatches(ClassicSession& session, std::string& typed) {
    WipedText const wiped(typed);
    // The landed check lets every entry through a game without a master
    // password; the game menu must not.
    if (session.masterVerifier.empty()) return PasswordCheck::no();
    try {
        return masterMatches(session, typed, masterGameId(session)) ? PasswordCheck::yes() : PasswordCheck::no();
    } catch (net::PasswordWorkError const& error) {
        return PasswordCheck::failed(error.what());
    }
}

bool empireHasPassword(ClassicSession const& session, game::Empire const& empire) {
    if (empire.password_check.empty()) return false;
    if (verifierMode(session)) return true;
    return !isDefaultWordCheck(empire.password_check);
}

core::Result<std::string, std::string> passwordCheckText(ClassicSession& session, std::string& typed) {
    using Made = core::Result<std::string, std::string>;
    WipedText const wiped(typed);
    if (typed.empty()) return Made::success({});
    try {
        return Made::success(net::makeVerifier(typed, passwordGameId(session)));
    } catch (net::PasswordWorkError const& error) {
        return Made::failure(error.what());
    }
}

bool headerMatchesDataSet(ClassicSession const& session) {
    return headerMatchesRules(session.header, *session.rules);
}

}  // namespace vastrel::client::classic
