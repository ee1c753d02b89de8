#pragma once
// The weapons an empire knows and the mounts it may put on a hull, as the
// weapons report lists them: data-set indexes in data-set order.

#include <cstdint>
#include <optional>
#include <vector>

namespace vastrel::game {
struct Empire;
class Rules;
}

namespace vastrel::client::classic {

// The researched mounts whose vehicle types and hull sizes admit the hull;
// no component is consulted. Empty with no hull or one beyond the table.
[[nodiscard]] std::vector<std::uint32_t> mountsForHull(game::Rules const& rules, game::Empire const& empire,
                                                       std::optional<std::uint32_t> hull);

// The researched weapons of one weapon kind (1 to 4), or of every kind with
// kind 0. With `latestOnly`, of neighbours in the list that share a family
// only the last stays.
[[nodiscard]] std::vector<std::uint32_t> knownWeapons(game::Rules const& rules, game::Empire const& empire,
                                                      std::int32_t kind, bool latestOnly);

}  // namespace vastrel::client::classic
