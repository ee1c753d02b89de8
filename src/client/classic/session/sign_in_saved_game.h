#pragma once
// Signing in to a saved game as one empire, as the classic command line
// GAMEFILE PASSWORD PLAYER asks: an engine saved game or a classic one,
// checked for the empire, its password, the data set and mods it was made
// with and whose turn it is, and handed back as a session ready to start.
//
// The typed password is wiped however a sign-in ends, and no text that
// leaves one names anything but files and empires. Nothing is thrown for
// bad input: every failure is a status with its text.

#include "client/classic/session/classic_session.h"
#include "game/codec/saved_game_header.h"
#include "game/model/empire.h"
#include "game/model/ids.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The outcome of a command-line sign-in. The numbers are fixed: the
// start-up turns them into exit codes and texts.
enum class SignInStatus : std::uint8_t {
    Ok = 0,            // signed in
    Refused = 1,       // no such empire, or a wrong password
    DataMismatch = 2,  // another data set or other mods, or a classic game that does not convert
    Failed = 3,        // no player number, not this empire's turn, or the password could not be checked
    ReadFailed = 4,    // the file cannot be read or decoded
};

struct SignInResult {
    SignInStatus status = SignInStatus::Failed;
    std::string message;                      // empty with Ok
    std::unique_ptr<ClassicSession> session;  // present with Ok only
};

// The file read whole (at most 1 GiB) and signed in for the 1-based player
// number. A classic game's password is compared as the classic game does,
// an engine game's through its verifier, forgiving blanks around it and
// letter case; an old check that matched becomes a verifier. A destroyed
// empire, or one the computer plays, signs in like any other; in a
// turn-based game only the empire whose turn it is. `password` is wiped.
[[nodiscard]] SignInResult signInToSavedGame(std::shared_ptr<game::Rules const> rules,
                                             std::filesystem::path const& path, std::int32_t player,
                                             std::string& password);

// Whether two classic passwords are the same: each without the bytes of
// value 32 or below around it and with A-Z as a-z, then byte for byte, in
// a time that depends on the lengths alone.
[[nodiscard]] bool sameClassicPassword(std::string_view stored, std::string_view typed);

// The name of the empire at the 0-based index, else "empire {}" with the
// index plus one, so that none (-1, or all bits set) reads "empire 0".
[[nodiscard]] std::string empireLabel(std::span<game::Empire const> empires, game::EmpireId index);
[[nodiscard]] std::string empireLabel(std::span<std::string const> names, std::uint32_t index);

// "The game was made with the data set {}, but this data set is {}." with
// the header's identity first and this data set's as it is compared.
[[nodiscard]] std::string signInDataSetMismatchText(game::SavedGameHeader const& header, game::Rules const& rules);

// "The game was played with other mods than the ones in use:" and each
// difference on a line of its own, indented by two spaces.
[[nodiscard]] std::string signInModsMismatchText(std::span<std::string const> differences);

}  // namespace vastrel::client::classic
