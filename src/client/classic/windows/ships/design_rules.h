#pragma once
// What an empire may design with: the vehicle types and hulls it can build,
// the components and their groups for a hull, the mounts that fit, and the
// upgrade of a design's components to the latest of their families. Pure
// functions of the rules and one empire; the list given to upgradeComponents
// is all they change. Whether a design is acceptable is the engine's
// question alone (game::designStats and its problems).

#include "game/model/design.h"
#include "game/names/model_names.h"
#include "game/queries/vehicle_queries.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
struct Empire;
class Rules;
}

namespace vastrel::client::classic {

// Fighters and every type after them.
[[nodiscard]] constexpr bool isUnitType(game::VehicleType type) noexcept { return game::isUnit(type); }

// The types 0 to 7, in order, of which the empire can build some hull.
[[nodiscard]] std::vector<game::VehicleType> designableVehicleTypes(game::Rules const& rules,
                                                                    game::Empire const& empire);

// The researched hulls of the type in data-set order, with `keep` among
// them in its place (a chosen hull stays listed once the empire can no
// longer build it).
[[nodiscard]] std::vector<std::uint32_t> availableHulls(game::Rules const& rules, game::Empire const& empire,
                                                        game::VehicleType type,
                                                        std::optional<std::uint32_t> keep = std::nullopt);

// "{type} Design".
[[nodiscard]] std::string designWindowTitle(game::VehicleType type);

// The researched components the hull's type may carry, in data-set order;
// with a group filter only that "General Group" (data-set name comparison);
// with `onlyLatest` (the designer starts from the empire's
// latest_components_only) only the last of neighbours of one family.
[[nodiscard]] std::vector<std::uint32_t> availableComponents(game::Rules const& rules, game::Empire const& empire,
                                                             std::uint32_t hull, std::string_view groupFilter,
                                                             bool onlyLatest);

// The groups of availableComponents, each once, empty ones left out.
[[nodiscard]] std::vector<std::string> collectComponentGroups(game::Rules const& rules, game::Empire const& empire,
                                                              std::uint32_t hull);
// The same with "All" among them, sorted ignoring ASCII case.
[[nodiscard]] std::vector<std::string> componentGroups(game::Rules const& rules, game::Empire const& empire,
                                                       std::uint32_t hull);

// The researched mounts that fit some available component on the hull.
[[nodiscard]] std::vector<std::uint32_t> availableMounts(game::Rules const& rules, game::Empire const& empire,
                                                         std::uint32_t hull);

// The mount when it fits the component on the hull; -1 when it does not or
// is negative itself.
[[nodiscard]] std::int32_t mountFor(game::Rules const& rules, std::uint32_t hull, std::uint32_t component,
                                    std::int32_t mount);

// Each entry's component replaced by the latest researched member of its
// family; mounts kept. True when some entry changed.
bool upgradeComponents(game::Rules const& rules, game::Empire const& empire, std::vector<game::DesignEntry>& entries);

// The problems the design would have with the component added on the mount
// (through mountFor), word for word as game::designStats gives them: what a
// component row of the designer warns of; empty when it may be added.
[[nodiscard]] std::vector<std::string> problemsWithComponent(game::Rules const& rules, game::Empire const& empire,
                                                             std::uint32_t hull,
                                                             std::span<game::DesignEntry const> entries,
                                                             std::uint32_t component, std::int32_t mount);

}  // namespace vastrel::client::classic
