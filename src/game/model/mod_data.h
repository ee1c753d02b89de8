#pragma once
// The values that rules mods keep on the game, colonies, vehicles and
// empires: one (key, value) pair per mod, in the order the mods first set them.

#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {

using ModData = std::vector<std::pair<std::string, std::string>>;

}  // namespace vastrel::game
