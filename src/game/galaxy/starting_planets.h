#pragma once
// The homes of a new game's empires once they all exist: the homeworld
// placement run on the game's own galaxy and random state, then, empire by
// empire, the further starting planets the game's options ask for and a
// colony on each starting planet with its people and facilities.

#include "core/result.h"
#include "game/galaxy/galaxy_map.h"
#include "game/galaxy/home_request.h"
#include "game/galaxy/homeworld_placement.h"
#include "game/model/game_options.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

class Rules;

// The colony type of every starting planet's colony.
inline constexpr char const* kHomeworldColonyType = "Homeworld";

// The home planet value as the placement reads it: 0, 2, or 1 for anything
// else.
[[nodiscard]] std::int32_t normalHomePlanetValue(std::int32_t value) noexcept;
// "Low", "Medium" or "High", the word of the settings of starting planets'
// values.
[[nodiscard]] std::string_view homePlanetValueLevel(std::int32_t value) noexcept;

// What the placement is told, from the game's options as they stand (after
// the mods' hooks) and the map's starting points (none without a map). With
// `hooksActive` a mod may have changed the quadrant, so points naming no
// system of it are dropped first.
[[nodiscard]] HomeworldOptions homeworldOptions(GameOptions const& options, GalaxyMap const* map, bool hooksActive,
                                                std::size_t systemCount);

// Places one homeworld per request on the state's galaxy, drawing from its
// random state; the map's starting points no empire drew go to the state's
// starting points. Then sizes the per-object lists to the galaxy and gives
// every empire its homeworld's system and sector as its home. The
// placement's refusal, unchanged.
[[nodiscard]] core::Result<std::vector<ObjectId>, std::string> placeGameHomeworlds(
    Rules const& rules, GameState& state, std::span<HomeRequest const> requests, HomeworldOptions const& options);

// Empire by empire: the further starting planets (existing planets of the
// race's kind in the systems linked to home, else new ones), then a
// "Homeworld" colony on each starting planet, homeworld first, with its
// values, people and facilities, and its systems explored and claimed.
// `homeworlds` holds each empire's homeworld, by empire id. The facilities
// are those Rules::bestFacilityFor names (the computer players' ranking),
// not Rules::bestFacilityWith. Never refuses.
void settleStartingPlanets(Rules const& rules, GameState& state, std::span<ObjectId const> homeworlds);

}  // namespace vastrel::game
