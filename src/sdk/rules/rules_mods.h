#pragma once
// Which mods of a game run rules, and which Python modules a rules mod's
// scripts are made of.

#include "game/model/game_state.h"
#include "mods/package.h"

#include <span>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::sdk::detail {

// The game's rules mods in the game's mod order: the packages of the rules'
// game files, then `extra`, each id once (the first found), taking those
// that hold rules and that the game uses as changing it.
[[nodiscard]] std::vector<mods::Package const*> rulesModsOf(game::Rules const& rules, game::GameState const& state,
                                                            std::span<mods::Package const> extra);

// The top-level modules of a mod's rules: those its manifest declares, else
// scripts/<name>.py and scripts/<name>/__init__.py, each a Python name once,
// in byte order.
[[nodiscard]] std::vector<std::string> moduleNamesOf(mods::Package const& package);

}  // namespace vastrel::sdk::detail
