#pragma once
// Signing in to a play-by-e-mail turn file as its empire, as the classic
// command line GAMEFILE PASSWORD PLAYER asks: the file must be this
// empire's, the password right and the data set and mods the game's; then
// the turn is opened for play through the client's own checks of the file
// (its signature and host key, the game, whose turn it is).
//
// The typed password and the form of it that matched are wiped however a
// sign-in ends, and no text that leaves one names anything but files and
// empires. Nothing is thrown for bad input.

#include "client/classic/session/password_check.h"
#include "client/classic/session/pbem_files.h"
#include "client/classic/session/pbem_turn.h"
#include "client/classic/session/sign_in_saved_game.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

struct TurnSignInResult {
    SignInStatus status = SignInStatus::Failed;
    std::string message;               // empty with Ok
    std::optional<OpenedTurnFile> file;  // present with Ok
    std::optional<PbemTurn> turn;        // present with Ok
};

// The form of the typed password that the verifier takes, put into `form`
// (which the caller wipes): for an empty verifier only an entry of blanks,
// as the empty form; else the first of the lenient candidates (trimmed and
// lowered, trimmed, as typed; empty ones skipped) that matches for the game
// id, no later one tried. Password work that cannot be done is Failed with
// its text. An entry of blanks alone matches no verifier.
[[nodiscard]] PasswordCheck matchingPassword(std::string_view verifier, std::string_view typed, std::uint64_t gameId,
                                             std::string& form);

// The turn file at the path signed in for the 1-based player number, its
// orders to go into `ordersFolder` (empty: beside the turn file), the host
// key judged by `trust` (the command line's are the defaults, so a changed
// key is refused). `password` is wiped.
[[nodiscard]] TurnSignInResult signInToTurnFile(game::Rules const& rules, std::filesystem::path const& path,
                                                std::int32_t player, std::string& password,
                                                std::filesystem::path const& ordersFolder,
                                                TurnOpenOptions const& trust);

}  // namespace vastrel::client::classic
