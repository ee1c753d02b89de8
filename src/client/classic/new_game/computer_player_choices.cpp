/*
 * Lists the script players of the enabled mods, labels a stored player for display and writes a
 * choice into empire setups. The label lookup goes through the same list the screens offer,
 * rebuilt from the rules on each call, so nothing is cached. A choice arrives either as a picked
 * value for one empire or as text for a whole list; the text path also checks the result against
 * the mods.
 */
#include "client/classic/new_game/computer_player_choices.h"

#include "core/format.h"
#include "game/rules/rules.h"
#include "mods/enable.h"
#include "mods/package.h"
#include "sdk/sessions/player_setup.h"

#include <algorithm>
#include <span>
#include <utility>

namespace vastrel::client::classic {
namespace {

// Marks the built-in player as the one chosen for an empire; the setup
// checks read it back the same way (chosenComputerPlayer).
constexpr std::string_view kClassicPlayerText = "classic";

// Falls back to the id both when no package has it and when the package has an empty name, so the
// label is empty only for an empty id.
std::string modLabelOf(std::span<mods::Package const> packages, std::string const& modId) {
    auto const found = std::find_if(packages.begin(), packages.end(),
                                    [&](mods::Package const& package) { return package.manifest.id == modId; });
    if (found == packages.end() || found->manifest.name.empty()) return modId;
    return found->manifest.name;
}

}  // namespace

std::vector<ComputerPlayerChoice> computerPlayerChoices(game::Rules const& rules) {
    std::span<mods::Package const> const packages = mods::enabledPackages(rules);
    std::vector<ComputerPlayerChoice> choices;
    for (sdk::DeclaredPlayer const& declared : sdk::declaredPlayers(rules)) {
        ComputerPlayerChoice choice;
        choice.player = sdk::scriptPlayer(declared);
        choice.id = game::computerPlayerText(choice.player);
        choice.description = declared.description;
        choice.name = declared.name;
        choice.modLabel = modLabelOf(packages, declared.mod);
        choices.push_back(std::move(choice));
    }
    return choices;
}

std::string computerPlayerLabel(game::Rules const& rules, game::ComputerPlayer const& player) {
    if (player.kind == game::ComputerPlayerKind::BuiltIn) return std::string(kClassicAiLabel);
    if (player.kind == game::ComputerPlayerKind::Script) {
        for (ComputerPlayerChoice const& choice : computerPlayerChoices(rules)) {
            // The whole player value must match, not just its name, so players of the same name
            // from two mods keep their own labels.
            if (choice.player == player) return core::format("{} ({})", choice.name, choice.modLabel);
        }
    }
    // Reached by a script player that matched no choice as well as by the remaining kinds.
    return game::computerPlayerText(player);
}

void applyComputerPlayerChoice(game::EmpireSetup& empire, std::optional<game::ComputerPlayer> const& answer) {
    if (!answer) {
        empire.computerPlayer = game::ComputerPlayer{};
    } else if (answer->kind == game::ComputerPlayerKind::BuiltIn) {
        // Starting from a fresh value clears what an earlier pick left. The marker text then tells
        // a built-in player that was picked from one left to the game, which has no such text.
        empire.computerPlayer = game::ComputerPlayer{};
        empire.computerPlayer.player = std::string(kClassicPlayerText);
    } else {
        empire.computerPlayer = *answer;
    }
}

std::optional<std::string> parseComputerPlayerChoice(game::Rules const& rules, std::vector<game::EmpireSetup>& empires,
                                                     std::string_view text) {
    std::optional<game::ComputerPlayer> const player = game::parseComputerPlayer(text);
    if (!player) {
        return core::format("'{}' is not a computer player: give \"builtin\" or \"<mod id>:<player>\"", text);
    }
    // The players are set before the check because the check reads them from the empires; on an
    // error the list therefore keeps the new player.
    for (game::EmpireSetup& empire : empires) {
        if (empire.kind == game::kEmpireComputer) empire.computerPlayer = *player;
    }
    // The check covers the whole list, so the problem returned may belong to an empire this call
    // did not change. Only the first one is passed on.
    std::vector<std::string> problems = sdk::checkComputerPlayers(empires, mods::enabledPackages(rules));
    if (!problems.empty()) return std::move(problems.front());
    return std::nullopt;
}

}  // namespace vastrel::client::classic
