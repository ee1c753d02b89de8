/*
 * Matches the script computer players of a game's empires with the mod packages that declare them.
 * checkComputerPlayers gives one text per empire whose player cannot be found, and
 * computerPlayerProblems joins these for the packages enabled in the rules. In the other
 * direction, declaredPlayers lists what the packages offer, and scriptPlayer turns one such entry
 * into the setting an empire stores.
 */
#include "sdk/sessions/player_setup.h"

#include "game/rules/rules.h"
#include "mods/enable.h"
#include "mods/game_data.h"

#include "core/format.h"

namespace vastrel::sdk {

std::vector<std::string> checkComputerPlayers(std::span<game::EmpireSetup const> empires,
                                              std::span<mods::Package const> packages) {
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < empires.size(); ++i) {
        game::ComputerPlayer const& player = empires[i].computerPlayer;
        if (player.kind != game::ComputerPlayerKind::Script) {
            continue;
        }
        // An empire without a name is called by its place counted from 1, so the one at index 0 is
        // "empire 1".
        std::string const label = empires[i].name.empty() ? core::format("empire {}", i + 1) : empires[i].name;
        mods::Package const* found = nullptr;
        for (mods::Package const& package : packages) {
            if (package.manifest.id == player.mod) {
                found = &package;
                break;
            }
        }
        if (found == nullptr) {
            problems.push_back(core::format("{}: the computer player {} needs the mod {}, which the game does not use",
                                           label, game::computerPlayerText(player), player.mod));
        } else if (found->manifest.findPlayer(player.player) == nullptr) {
            // The mod is in use but declares no player of that name, which gets a message of its
            // own.
            problems.push_back(
                core::format("{}: the mod {} has no computer player named '{}'", label, player.mod, player.player));
        }
    }
    return problems;
}

std::string computerPlayerProblems(std::span<game::EmpireSetup const> empires, game::Rules const& rules) {
    std::vector<std::string> const problems = checkComputerPlayers(empires, mods::enabledPackages(rules));
    std::string text;
    for (std::string const& problem : problems) {
        // The line break goes between problems, not after the last one; no problems give an empty
        // text.
        if (!text.empty()) text += '\n';
        text += problem;
    }
    return text;
}

std::vector<DeclaredPlayer> declaredPlayers(game::Rules const& rules) {
    std::vector<DeclaredPlayer> players;
    auto const* const data = dynamic_cast<mods::GameData const*>(rules.gameFiles.get());
    // The cast gives null both when there are no game files and when they are of another type;
    // either way no players are declared.
    if (data == nullptr) {
        return players;
    }
    for (mods::Package const& package : data->packages()) {
        for (mods::PlayerDecl const& declared : package.manifest.players) {
            players.push_back(DeclaredPlayer{package.manifest.id, declared.name, declared.description});
        }
    }
    return players;
}

game::ComputerPlayer scriptPlayer(DeclaredPlayer const& declared) {
    game::ComputerPlayer player;
    player.kind = game::ComputerPlayerKind::Script;
    player.mod = declared.mod;
    player.player = declared.name;
    return player;
}

}  // namespace vastrel::sdk
