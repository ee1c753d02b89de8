/*
 * Builds the setup on a copy of the form's data, in stages that each may end with a message.
 * Options are brought into range first because the check of racial points reads them; then the
 * listed empires are copied, the random ones added, the computer players settled and the passwords
 * turned into verifiers. The form is written only after the last stage that can fail. Throughout,
 * the listed empires keep the same positions in the setup as in the form, and the verifiers are
 * matched to them by that position.
 */
#include "client/classic/new_game/setup_checks.h"

#include "client/classic/new_game/empire_edit.h"
#include "client/classic/new_game/random_empires.h"
#include "core/format.h"
#include "datafile/names.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "mods/enable.h"
#include "net/legacy_password.h"
#include "net/old_password_check.h"
#include "net/password_work.h"
#include "net/random.h"
#include "net/secrets.h"
#include "net/verifier.h"
#include "sdk/sessions/player_setup.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using Outcome = core::Result<game::GameSetup, std::string>;

// The player text by which an empire asks for the Classic AI itself.
constexpr std::string_view kClassicPlayer = "classic";

// What the screens cannot keep in range as the player edits.
void normaliseOptions(game::Rules const& rules, game::GameOptions& options) {
    // A count below 1 passes through untouched; from 1 up it is capped at what the rules allow.
    if (options.systems >= 1) options.systems = std::min(options.systems, rules.maxSystems());
    options.quadrant_size = std::clamp(options.quadrant_size, 0, 2);
    options.victory.percent_of_second_value = std::max(options.victory.percent_of_second_value, 100);
    options.victory.tech_percent_value = std::clamp(options.victory.tech_percent_value, 1, 100);
    options.starting_planets = std::max(options.starting_planets, 1);

    std::vector<std::uint8_t>& allowed = options.tech_areas_allowed;
    // An empty list stands for every area being allowed, and the last step below brings a full
    // list back to that form.
    if (allowed.empty()) return;
    // The list must match the rules' areas one to one before it is indexed with them. Missing
    // flags count as allowed: {1, 0} with four areas becomes {1, 0, 1, 1}, and surplus flags are
    // cut off.
    allowed.resize(rules.techAreas.size(), 1);
    for (std::size_t i = 0; i < allowed.size(); ++i) {
        if (!rules.techAreas[i].canBeRemoved) allowed[i] = 1;
    }
    if (std::all_of(allowed.begin(), allowed.end(), [](std::uint8_t flag) { return flag != 0; })) allowed.clear();
}

// The first problem of the listed empires, each checked whole before the
// next; the setup takes each one that passes.
std::optional<std::string> takeListedEmpires(game::Rules const& rules, NewGameForm const& form, game::GameSetup& setup) {
    std::vector<std::string> names;
    for (game::EmpireSetup const& empire : form.empires) {
        // The displayed name is what gets tested and compared, so two entries that would show
        // alike clash whatever their fields hold.
        std::string name = empireDisplayName(rules, empire);
        if (name.empty()) return "Every empire needs a name.";
        if (std::any_of(names.begin(), names.end(), [&](std::string const& used) { return datafile::sameName(used, name); })) {
            return core::format("Two empires are named {}; rename one of them.", name);
        }
        std::int32_t const cost = rules.racialPoints(raceOfEmpire(rules, empire));
        // A race that costs exactly the allowed points passes; only a higher cost is refused.
        if (cost > setup.options.racial_points) {
            return core::format(
                "{} spends {} racial points, but this game allows {}. Edit the empire or raise Racial Points.", name,
                cost, setup.options.racial_points);
        }
        names.push_back(std::move(name));
        game::EmpireSetup& taken = setup.empires.emplace_back(empire);
        // A typed password never goes further than the form; the setup gets
        // its verifier once every check has passed.
        net::wipe(std::span<char>(taken.password));
        // Clearing only sets the length to zero and may leave the characters in the buffer, hence
        // the wipe before it.
        taken.password.clear();
    }
    return std::nullopt;
}

// Afterwards a human has the default player, a computer empire its own choice or else the game's,
// and a neutral keeps a choice that is not built-in but never takes over the game's.
void settleComputerPlayer(game::EmpireSetup& empire, game::ComputerPlayer const& gamesChoice) {
    switch (empire.kind) {
    case game::kEmpireComputer:
        // An empire that asked for "classic" yields a filled optional, so it stays with the
        // built-in player even when the game's choice is another one.
        empire.computerPlayer = chosenComputerPlayer(empire).value_or(gamesChoice);
        break;
    case game::kEmpireNeutral:
        if (empire.computerPlayer.kind == game::ComputerPlayerKind::BuiltIn) empire.computerPlayer = {};
        break;
    case game::kEmpireHuman:
        empire.computerPlayer = {};
        break;
    default:
        break;
    }
}

// A verifier, or an old check an imported empire brought, is what the game
// keeps; hashing it again would lock its player out.
bool keptAsItIs(std::string_view stored) noexcept {
    return net::isValidVerifier(stored) || net::isOldPasswordCheck(stored) || net::isLegacyPasswordHash(stored);
}

// The verifier of each listed empire's typed password for the game, by
// position (none where the field is kept as it is), or the problem of the
// first that cannot be made. Nothing is changed until all are made.
core::Result<std::vector<std::optional<std::string>>, std::string> makeVerifiers(game::Rules const& rules,
                                                                                 NewGameForm const& form,
                                                                                 std::uint64_t gameId) {
    using Made = core::Result<std::vector<std::optional<std::string>>, std::string>;
    std::vector<std::optional<std::string>> made;
    made.reserve(form.empires.size());
    for (game::EmpireSetup const& empire : form.empires) {
        if (keptAsItIs(empire.password)) {
            // The empty entry holds the place, so that entry i still belongs to empire i of the
            // form.
            made.emplace_back();
            continue;
        }
        try {
            made.emplace_back(net::makeVerifier(empire.password, gameId));
        } catch (net::PasswordWorkError const& error) {
            // Returning here drops the verifiers made so far; the form was only read, so it needs
            // no undoing.
            return Made::failure(core::format("{}: the password could not be set: {}", empireDisplayName(rules, empire),
                                              std::string_view(error.what())));
        }
    }
    return Made::success(std::move(made));
}

}  // namespace

std::optional<game::ComputerPlayer> chosenComputerPlayer(game::EmpireSetup const& empire) {
    game::ComputerPlayer const& player = empire.computerPlayer;
    if (player.kind != game::ComputerPlayerKind::BuiltIn) return player;
    // The default player is returned rather than the stored one, so the word "classic" does not
    // travel on as a player's name.
    if (player.player == kClassicPlayer) return game::ComputerPlayer{};
    return std::nullopt;
}

core::Result<game::GameSetup, std::string> buildGameSetup(game::Rules const& rules, NewGameForm& form) {
    game::GameSetup setup;
    setup.seed = form.seed;
    setup.options = form.options;
    setup.map = form.map;
    // Works on the setup's copy; the form keeps the values the player entered.
    normaliseOptions(rules, setup.options);

    if (std::optional<std::string> problem = takeListedEmpires(rules, form, setup)) {
        return Outcome::failure(std::move(*problem));
    }
    // This is also true of an empty list, so a form without empires is refused here.
    if (std::none_of(form.empires.begin(), form.empires.end(),
                     [](game::EmpireSetup const& empire) { return empire.kind == game::kEmpireHuman; })) {
        return Outcome::failure("A game needs at least one human player. Add an empire or switch one to human.");
    }
    if (form.empires.size() > game::kMaxEmpires) {
        return Outcome::failure(core::format("A game holds at most {} empires.", game::kMaxEmpires));
    }

    // The listed empires must stay at the front in form order, since the password loop below pairs
    // both lists by index.
    addRandomEmpires(rules, setup, form.randomComputerEmpires, form.randomComputerLevel, form.randomNeutralEmpires,
                     form.randomNeutralLevel);
    // Runs after the random empires are in, so they are settled too, and before the mod check,
    // which has to see the final choices.
    for (game::EmpireSetup& empire : setup.empires) settleComputerPlayer(empire, form.computerPlayer);
    std::vector<std::string> const unplayable = sdk::checkComputerPlayers(setup.empires, mods::enabledPackages(rules));
    if (!unplayable.empty()) return Outcome::failure(unplayable.front());

    // An id of 0 means none was drawn yet. One already on the form is reused, because verifiers
    // kept from an earlier build are bound to it.
    std::uint64_t const gameId = form.gameId != 0 ? form.gameId : net::randomU64();
    auto verifiers = makeVerifiers(rules, form, gameId);
    if (!verifiers.ok()) return Outcome::failure(verifiers.error());
    // Nothing after this point returns a failure, so the form may be changed from here on.
    form.gameId = gameId;
    setup.gameId = gameId;
    // Bounded by the form's list: the random empires behind it have no typed password and no entry
    // in the verifiers.
    for (std::size_t i = 0; i < form.empires.size(); ++i) {
        std::string& stored = form.empires[i].password;
        if (std::optional<std::string>& verifier = verifiers.value()[i]) {
            // The typed text is wiped while the string still owns its buffer; the move may release
            // that buffer or hand it over.
            net::wipe(std::span<char>(stored));
            stored = std::move(*verifier);
        }
        // Reached for kept entries too, so an old check or an existing verifier is copied into the
        // setup, where the field had been cleared.
        setup.empires[i].password = stored;
    }
    return Outcome::success(std::move(setup));
}

}  // namespace vastrel::client::classic
