#pragma once
// Free sectors, sector types and new warp points for the outcomes of
// intelligence projects and random events, and the target choice that
// looks for room in a system. Rules::pickSectorType (rules.h) is defined
// with these in sector_operations.cpp.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/numbers/random.h"
#include "ruleset/tables/sect_type.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vastrel::game {

class Rules;

// The sectors no object of the system stands in, y outer and x inner from
// (0, 0); with `outerRingOnly` only the 48 on the grid's edge. Empty for a
// system the state lacks. The galaxy's own freeSectors
// (game/galaxy/galaxy_queries.h) answers it.
[[nodiscard]] std::vector<Sector> freeSectors(GameState const& state, SystemId system, bool outerRingOnly);

// None for an empty list; the only element without a draw; else the
// element at a draw below the length.
[[nodiscard]] std::optional<Sector> pickSector(std::span<Sector const> sectors, Random& random);
[[nodiscard]] std::optional<std::uint32_t> pickIndex(std::span<std::uint32_t const> values, Random& random);

// Every other system, in order, that the system's warp points do not yet
// lead to and that has a free sector on its edge.
[[nodiscard]] std::vector<SystemId> warpLinkCandidates(GameState const& state, SystemId system);

// Gives the object sector type `t` and what that type says of a planet
// (size, surface, atmosphere, each when the type says it) or of a star (its
// size when said; age, colour and luminosity always). Nothing for a type
// beyond the list. Not Rules::applySectType (galaxy/space_objects.cpp),
// which copies every text, empty ones too, and a storm's size: the event
// outcomes take a type that Rules::pickSectorType drew by its physical-type
// word alone, possibly silent on what the object has (an asteroid field
// turned planet keeps its size then), and they never make or reshape
// storms; generation and stellar manipulation pick a type that fits the
// object and copy it whole.
void applySectorType(std::span<SectType const> types, Object& object, std::uint32_t t);

// A new warp point in the sector, named "{system} Warp Point {n}" with n one
// more than the system's warp points, leading nowhere yet; the caller links
// the two ends. None, and nothing made, for a system the state lacks.
ObjectId createWarpPoint(Rules const& rules, GameState& state, Random& random, SystemId system, Sector sector);

}  // namespace vastrel::game
