#pragma once
// The technology an empire starts a game with: every area its race may
// research at the level the game's start-tech option gives, and whatever its
// colony ship needs to settle the race's own kind of home planet.

#include "game/model/game_options.h"
#include "game/model/race.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vastrel::game {

class Rules;

// The colonisation ability a race needs for its home surface: "Ice" and the
// gas giants ("Gas Giant", "Gas") have their own; every other surface is rock.
[[nodiscard]] std::string_view colonizeAbilityFor(std::string_view surface) noexcept;

// The colonisation component the race's levels are raised for: among the
// components with that ability, in table order, a later one replaces the
// running choice when it lists fewer requirements, or else when its Roman
// numeral is smaller. None when no component has the ability.
[[nodiscard]] std::optional<std::uint32_t> startingColonizer(Rules const& rules, std::string_view surface);

// One level per tech area, in table order. The start-tech option reads as low
// (0 or below: "Start Level"), medium (1: the larger of "Start Level" and
// "Raise Level") or high (2 or more: "Maximum Level"), never above the
// maximum. Rounds repeat until nothing moves, since an area may open only
// once others are raised, and levels never go down. Then the colonisation
// component's requirements raise the areas that exist. Never fails.
[[nodiscard]] std::vector<std::int32_t> startingTechLevels(Rules const& rules, GameOptions const& options,
                                                           Race const& race);

}  // namespace vastrel::game
