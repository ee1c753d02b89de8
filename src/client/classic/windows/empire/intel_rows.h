#pragma once
// What the Intelligence window lists, plans and sends, apart from its
// drawing: the groups of the projects it offers, the current projects with
// the points each gets a turn, and the lists that adding or cancelling a
// project gives, or none when the click changes nothing.

#include "game/model/research.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vastrel::game {
struct Empire;
class Rules;
}

namespace vastrel::client::classic {

inline constexpr std::size_t kMostIntelProjects = 12;

// The distinct groups of the projects, compared and sorted by their bytes.
[[nodiscard]] std::vector<std::string> intelGroups(game::Rules const& rules, std::span<std::uint32_t const> projects);

struct PlannedIntel {
    std::int64_t cost = 0;
    std::int64_t remaining = 0;
    std::int64_t perTurn = 0;
    std::int32_t percent = 0;  // 0 to 100

    friend bool operator==(PlannedIntel const&, PlannedIntel const&) = default;
};

// The empire's current projects in order, with its intelligence points
// shared as the intelligence phase shares them (nothing from a pool below 1).
[[nodiscard]] std::vector<PlannedIntel> intelPlan(game::Rules const& rules, game::Empire const& empire);

// The list with the entry at its end; none when it is full.
[[nodiscard]] std::optional<std::vector<game::IntelProjectOrder>> intelQueueWith(
    std::vector<game::IntelProjectOrder> const& queue, game::IntelProjectOrder const& entry);
// The list without the entry at `index`, when that is still the project
// against the same empire as `expected`; none when the entry moved or went.
[[nodiscard]] std::optional<std::vector<game::IntelProjectOrder>> intelQueueWithout(
    std::vector<game::IntelProjectOrder> const& queue, std::size_t index, game::IntelProjectOrder const& expected);

}  // namespace vastrel::client::classic
