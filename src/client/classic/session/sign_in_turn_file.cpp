/*
 * Signs one player in to a play-by-e-mail turn file. It checks the player number, the password,
 * the mods and the data set in that order, and opens the turn only once they pass. The first check
 * that fails returns at once with its own status and text. The password check leaves the form that
 * matched in a string the opening step needs, so it has to run first.
 */
#include "client/classic/session/sign_in_turn_file.h"

#include "client/classic/session/header_checks.h"
#include "core/format.h"
#include "game/rules/rules.h"
#include "net/legacy_password.h"
#include "net/secrets.h"
#include "pbem/turn_file.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

TurnSignInResult refusal(SignInStatus status, std::string message) {
    TurnSignInResult result;
    result.status = status;
    result.message = std::move(message);
    return result;
}

}  // namespace

// With an empty verifier only blank text matches: "" or two spaces pass, "a" does not. Any other
// verifier goes to the stored-password comparison, which is handed `form` to fill.
PasswordCheck matchingPassword(std::string_view verifier, std::string_view typed, std::uint64_t gameId,
                               std::string& form) {
    if (verifier.empty()) {
        bool const blank =
            std::all_of(typed.begin(), typed.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
        if (!blank) return PasswordCheck::no();
        // No stored form was matched here, so whatever the caller's string held is wiped before it
        // is cleared.
        net::wipe(std::span<char>(form));
        form.clear();
        return PasswordCheck::yes();
    }
    return matchesStoredPassword(verifier, typed, true, true, gameId, form);
}

TurnSignInResult signInToTurnFile(game::Rules const& rules, fs::path const& path, std::int32_t player,
                                  std::string& password, fs::path const& ordersFolder, TurnOpenOptions const& trust) {
    WipedText const wipedPassword(password);
    std::string form;
    WipedText const wipedForm(form);

    auto read = net::readTurnFile(path);
    if (!read.ok()) return refusal(SignInStatus::ReadFailed, read.error());
    net::TurnFile const& file = read.value();
    std::vector<std::string> const& names = file.header.empireNames;
    // Falls back to a number when the header has too few names: empire 3 with three names reads
    // "empire 4".
    std::string const label = empireLabel(names, file.empire);

    // Player 3 gives index 2. Player 0 also gives index 0, which would match the first empire's
    // file, so the test below refuses numbers under 1 separately. The 64-bit arithmetic keeps the
    // subtraction and the comparison with the file's index from wrapping.
    std::int64_t const index = player < 2 ? 0 : std::int64_t{player} - 1;
    if (player <= 0 || index != std::int64_t{file.empire}) {
        return refusal(SignInStatus::Failed, core::format("This turn file is {}'s (empire {}), not empire {}'s.", label,
                                                          static_cast<std::uint32_t>(file.empire + 1u), player));
    }
    // Such a turn needs a new password, which the command line cannot give.
    if (net::isLegacyPasswordHash(file.verifier)) {
        return refusal(SignInStatus::Failed,
                       core::format("This game was made by Vastrel 0.6: {} chooses a new password this turn. Open the "
                                    "turn file in the Play by E-mail window.",
                                    label));
    }
    PasswordCheck const check = matchingPassword(file.verifier, password, file.header.gameId, form);
    // A check that could not be carried out is reported with its own error, not as a wrong
    // password.
    if (check.outcome == PasswordCheck::Outcome::Failed) return refusal(SignInStatus::Failed, check.error);
    if (!check.matched()) {
        // Told apart so that a player who gave none is not told it was wrong.
        if (password.empty()) {
            return refusal(SignInStatus::Refused,
                           core::format("No password was given for {}, whose turn file needs one.", label));
        }
        return refusal(SignInStatus::Refused, core::format("Wrong password for {}.", label));
    }

    std::vector<std::string> const differences = rules.modDifferences(file.header.mods, "the game");
    if (!differences.empty()) return refusal(SignInStatus::DataMismatch, signInModsMismatchText(differences));
    if (!headerMatchesRules(file.header, rules)) {
        return refusal(SignInStatus::DataMismatch, signInDataSetMismatchText(file.header, rules));
    }

    // Opened from the path again; `read` served only the checks above.
    auto opened = openTurnFile(rules, path);
    if (!opened.ok()) return refusal(SignInStatus::ReadFailed, opened.error());
    // The keys of the turn are the matching form's; it is wiped on the way.
    std::string noNewPassword;
    auto turn = openTurnForEmpire(opened.value(), static_cast<std::int32_t>(index), form, ordersFolder, noNewPassword,
                                  trust);
    if (!turn.ok()) return refusal(SignInStatus::Failed, turn.error());

    TurnSignInResult result;
    result.status = SignInStatus::Ok;
    // Moved only now, because opening the turn above still used the opened file.
    result.file = std::move(opened).value();
    result.turn = std::move(turn).value();
    return result;
}

}  // namespace vastrel::client::classic
