#pragma once
// The password checks of a running game, for whoever takes a seat at it:
// the hotseat hand-over, the sign-in dialog, the game master, and the new
// password an empire window sets.
//
// Passwords are stored as pk2 verifiers of the session's game id. A local
// game that has no id yet gets one the first time a verifier is made for it.
// The older checks that local saves may still hold are taken only in games
// on this computer, and a correct entry replaces one with a verifier at
// once; a network or play-by-e-mail game never takes them. Every function
// here wipes the typed text however it ends, and none logs it.

#include "client/classic/session/password_check.h"
#include "core/result.h"
#include "game/model/ids.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::game {
struct Empire;
}

namespace vastrel::client::classic {

class ClassicSession;

// Whether passwords are verifiers of the game id: a game with an id, and
// every network and play-by-e-mail game.
[[nodiscard]] bool verifierMode(ClassicSession const& session) noexcept;

// The id new verifiers are bound to. A game on this computer without one
// gets a fresh id (kept for its next save), unless a verifier already bound
// to no id would stop matching; a game played elsewhere keeps its host's.
[[nodiscard]] std::uint64_t passwordGameId(ClassicSession& session);

// matchesStoredPassword with the session's verifier mode and game id; no for
// an older check in a game played elsewhere.
[[nodiscard]] PasswordCheck checkPassword(ClassicSession const& session, std::string_view stored, std::string& typed,
                                          bool tryLowerCase);

// Yes for an empire without a password; else the stored password against
// the entry, capitals as typed (the hand-over) or also lower-cased (the
// sign-in). An unknown empire gives no.
[[nodiscard]] PasswordCheck checkEmpirePassword(ClassicSession& session, game::EmpireId empire, std::string& typed);
[[nodiscard]] PasswordCheck checkSignInPassword(ClassicSession& session, game::EmpireId empire, std::string& typed);

// The game master's sign-in: the entry's candidates against the master
// verifier; a game without one lets in an empty entry only.
[[nodiscard]] PasswordCheck checkMasterSignIn(ClassicSession& session, std::string& typed);

// The game menu's check before game-master actions: the entry as typed
// against the master verifier; no when the game has none. A matching 0.6
// hash is replaced by a verifier.
[[nodiscard]] PasswordCheck masterPasswordMatches(ClassicSession& session, std::string& typed);

// Whether the hand-over asks the empire for a password: it has one, and in
// a game without verifiers it is not a form of the default word.
[[nodiscard]] bool empireHasPassword(ClassicSession const& session, game::Empire const& empire);

// The stored form of a new password: empty for an empty entry, else a
// verifier of the text as typed, or the password work's failure.
[[nodiscard]] core::Result<std::string, std::string> passwordCheckText(ClassicSession& session, std::string& typed);

// Whether the session's saved-game header fits its rules.
[[nodiscard]] bool headerMatchesDataSet(ClassicSession const& session);

}  // namespace vastrel::client::classic
