#pragma once
// The names of a new galaxy's systems, drawn from the data set's list before
// any system is placed.

#include "game/numbers/random.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vastrel::game {

// One name for each of `wanted` systems, in system-number order. Names made
// only of blanks (spaces, tabs, CR, LF) are never used; the rest are used as
// written. While names last, each is the first unused one at or after a
// drawn position (wrapping round the list); after that the systems are named
// "System 1", "System 2", ..., and one warning saying so goes to `warnings`.
[[nodiscard]] std::vector<std::string> drawSystemNames(std::span<std::string const> dataSetNames,
                                                       std::uint32_t wanted, Random& random,
                                                       std::vector<std::string>& warnings);

}  // namespace vastrel::game
