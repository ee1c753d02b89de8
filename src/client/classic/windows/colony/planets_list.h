#pragma once
// What the Planets window lists of its cached rows: the rows of a tab in
// the order of the stored sort history, and the texts of a row's cells.
// Pure functions over the rows and the game state they were built from.

#include "client/classic/windows/colony/colonization_rows.h"
#include "client/classic/windows/parts/sort_history.h"
#include "game/model/galaxy.h"
#include "game/model/game_state.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

// The list's columns; Pic and Ship Enroute both sort by planet size.
inline constexpr int kPlanetsPicColumn = 0;
inline constexpr int kPlanetsNameColumn = 1;  // the default sort
inline constexpr int kPlanetsAtmosphereColumn = 2;
inline constexpr int kPlanetsMineralsColumn = 3;
inline constexpr int kPlanetsOrganicsColumn = 4;
inline constexpr int kPlanetsRadioactivesColumn = 5;
inline constexpr int kPlanetsEnrouteColumn = 6;
inline constexpr int kPlanetsColumnCount = 7;

// "Asteroids" or the planet's type, then " - " and its size when it has one.
[[nodiscard]] std::string planetTypeAndSize(game::Object const& object);
// The Atmosphere cell: "None" for an asteroid field.
[[nodiscard]] std::string_view planetAtmosphereText(game::Object const& object);
// A value cell: "{}%", or the bare number in a game with finite resources.
[[nodiscard]] std::string planetValueText(std::int32_t value, bool finiteResources);

// <0, 0 or >0 as `a` sorts before, with or after `b` under the column: size
// and texts ascending, values highest first; a column outside the seven
// leaves them equal.
[[nodiscard]] int comparePlanetRows(game::GameState const& state, PlanetRow const& a, PlanetRow const& b, int column);

// The rows that pass the tab's filter (and, when `hideAvoided`, lie in no
// system to avoid), ordered by the history's columns newest first with
// Name as the default, rows equal under every column in rows order.
[[nodiscard]] std::vector<PlanetRow const*> listedPlanetRows(game::GameState const& state,
                                                             std::vector<PlanetRow> const& rows, PlanetFilter tab,
                                                             bool hideAvoided, SortHistory const& sort);

}  // namespace vastrel::client::classic
