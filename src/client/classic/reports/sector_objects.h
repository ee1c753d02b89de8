#pragma once
// What the viewing empire sees of a system's space objects: the objects of
// a system or of one of its sectors, the planets a colonise order may aim
// at, and the size rank that picks the planet a sector shows. Visibility is
// the rules' own (Rules::seesPlanet); nothing here decides it.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// 1 "Tiny" to 5 "Huge" for a planet, by the size the rules give it
// (Rules::objectSizeNumber); 0 for every other kind and for a size that
// names none.
[[nodiscard]] std::int32_t planetSizeRank(game::Rules const& rules, game::Object const& object) noexcept;

// The system's objects the viewer sees, in the system's slot order, those
// of one sector only when it is given. Empty for a system or viewer that
// names none and for a system the viewer has not explored.
[[nodiscard]] std::vector<game::ObjectId> visibleObjects(game::Rules const& rules, game::GameState const& state,
                                                         game::EmpireId viewer, game::SystemId system,
                                                         std::optional<game::Sector> sector = std::nullopt);

// Whether visibleObjects would give any, without making the list.
[[nodiscard]] bool hasVisibleObject(game::Rules const& rules, game::GameState const& state, game::EmpireId viewer,
                                    game::SystemId system, std::optional<game::Sector> sector = std::nullopt);

// The planets (asteroid fields not) of the location's sector by slot, seen
// or not: a colonise order is checked only when the ship arrives. Empty as
// visibleObjects is.
[[nodiscard]] std::vector<game::ObjectId> sectorPlanets(game::GameState const& state, game::EmpireId viewer,
                                                        game::Location const& location);

}  // namespace vastrel::client::classic
