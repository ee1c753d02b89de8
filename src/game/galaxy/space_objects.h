#pragma once
// The small vocabulary of space objects that new games, galaxy generation,
// map files and stellar manipulation share: the names of the object kinds,
// the size number of a planet-size name, and (as Rules members declared in
// rules/rules.h and defined in space_objects.cpp) the planet-size record of
// an object, the sector types that fit an object and the copying of a sector
// type into one; Rules::rollPlanetValues, with the conditions draw below, is
// in planet_values.cpp.

#include "game/numbers/random.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vastrel::game {

struct Ability;

// "Star", "Planet", "Asteroids", "Storm", "Warp Point", "Destroyed Star",
// "Comet"; empty for any other number.
[[nodiscard]] std::string_view objectKindName(std::uint8_t kind) noexcept;

// The kind a data-set word names ("Sun" and "Asteroid" too), by the data
// set's name matching; none for any other word.
[[nodiscard]] std::optional<std::uint8_t> parseObjectKind(std::string_view text) noexcept;

// "Tiny" 1, "Small" 2, "Medium" 3, "Large" 4, "Huge" 5; 0 for any other text.
[[nodiscard]] std::int32_t planetSizeNumber(std::string_view text) noexcept;

// Whether two planet surfaces are one, "Gas" and "Gas Giant" being the same
// (the data set's name matching otherwise).
[[nodiscard]] bool sameSurface(std::string_view a, std::string_view b) noexcept;

// An "Ancient Ruins" or "Ancient Ruins Unique" ability (by the data set's
// name matching): what settling or turning off ruins takes away.
[[nodiscard]] bool isAncientRuins(Ability const& ability) noexcept;

// A new planet's conditions factor, 0.5 to 1.5 in steps of 0.1 from one
// draw below 11 (worked out in Extended, then the nearest double); half of
// that for an asteroid field. Always one draw.
[[nodiscard]] double randomConditions(bool asteroidField, Random& random);

}  // namespace vastrel::game
