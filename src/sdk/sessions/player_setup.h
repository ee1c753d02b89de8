#pragma once
// How a program's games get their script players, bots and rules mods. A
// program installs one PlayerSetup while no game runs; from then on every
// engine call of a game with a script-played empire or rules mods gets a
// session made with it. A session keeps the setup it was made with even
// when a later install replaces it.

#include "game/galaxy/game_setup.h"
#include "game/model/computer_player.h"
#include "mods/package.h"
#include "sdk/runtime/player_events.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::sdk {

class ExternalBot;

struct PlayerSetup {
    // The Python package `vastrel` as (path, text) pairs; empty: the one the
    // program carries.
    std::vector<std::pair<std::string, std::string>> packageFiles;
    // Mods whose players and rules sessions may use besides the game's own.
    std::vector<mods::Package> packages;
    // The bot of an external slot, or null; owned by the bot host, which
    // outlives every game of the setup. Empty when the program hosts none.
    std::function<ExternalBot*(std::uint32_t slot)> externalBot;
    std::uint64_t scriptMemory = 64U * 1024U * 1024U;
    std::function<void(RequestEvent const&)> onRequest;
    std::function<void(PlayerFailure const&)> onFailure;

    PlayerSetup() = default;
    PlayerSetup(PlayerSetup&&) = default;
    PlayerSetup& operator=(PlayerSetup&&) = default;
    PlayerSetup(PlayerSetup const&) = delete;
    PlayerSetup& operator=(PlayerSetup const&) = delete;
};

using SharedSetup = std::shared_ptr<PlayerSetup const>;

// Makes the setup the process's and installs the players factory, the rules
// session factory, the mod order runner and the data generator runner.
// Only while no engine call runs.
void installPlayers(PlayerSetup setup);
// Drops the setup, then empties the four hooks: computer empires play
// built-in, no rules hook runs, mod orders and generators are refused.
void uninstallPlayers();
// The installed setup; null when none is.
[[nodiscard]] SharedSetup installedSetup();

struct DeclaredPlayer {
    std::string mod;
    std::string name;
    std::string description;

    friend bool operator==(DeclaredPlayer const&, DeclaredPlayer const&) = default;
};

// One text per empire whose script player is not among `packages` (the mods
// the game is to use); empty when all are there.
[[nodiscard]] std::vector<std::string> checkComputerPlayers(std::span<game::EmpireSetup const> empires,
                                                            std::span<mods::Package const> packages);
// The problems of the empires' script players against the mods the rules
// were loaded with, one per line; empty when none.
[[nodiscard]] std::string computerPlayerProblems(std::span<game::EmpireSetup const> empires,
                                                 game::Rules const& rules);
// The players the mods of the rules' game files declare, in package order;
// empty for a plain installation.
[[nodiscard]] std::vector<DeclaredPlayer> declaredPlayers(game::Rules const& rules);
[[nodiscard]] game::ComputerPlayer scriptPlayer(DeclaredPlayer const& declared);

}  // namespace vastrel::sdk
