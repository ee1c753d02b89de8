#pragma once
// What the Research window shows and sends, apart from its drawing: the
// areas it lists (researchable now, or finished), the queue's projects with
// the points each gets a turn, and the queues that adding or cancelling a
// project gives, or none when the click changes nothing.

#include "game/model/research.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
struct Empire;
struct GameState;
class Rules;
}

namespace vastrel::client::classic {

inline constexpr std::size_t kMaxResearchProjects = 12;

struct AreaRow {
    std::uint32_t area = 0;
    bool complete = false;

    friend bool operator==(AreaRow const&, AreaRow const&) = default;
};

// In data-set order: the areas the empire can research now, and those it
// finished (allowed in this game, at their maximum of at least 1).
[[nodiscard]] std::vector<AreaRow> areaRows(game::Rules const& rules, game::GameState const& state,
                                            game::Empire const& empire);

struct PlannedProject {
    std::uint32_t area = 0;
    std::int32_t level = 0;  // the level it researches
    std::int64_t cost = 0;
    std::int64_t remaining = 0;
    std::int64_t perTurn = 0;
    std::int32_t percent = 0;  // 0 to 100

    friend bool operator==(PlannedProject const&, PlannedProject const&) = default;
};

// The empire's queue in order, with this turn's points shared as the
// research phase shares them.
[[nodiscard]] std::vector<PlannedProject> researchPlan(game::Rules const& rules, game::GameState const& state,
                                                       game::Empire const& empire);

// The queue with the area added at its end; none when it is queued already
// or the queue is full.
[[nodiscard]] std::optional<std::vector<game::ResearchItem>> queueWithArea(std::vector<game::ResearchItem> const& queue,
                                                                           std::uint32_t area);
// The queue without the area's first entry; none when it has none.
[[nodiscard]] std::optional<std::vector<game::ResearchItem>> queueWithoutArea(
    std::vector<game::ResearchItem> const& queue, std::uint32_t area);
[[nodiscard]] bool queued(std::vector<game::ResearchItem> const& queue, std::uint32_t area) noexcept;

// "0 Current Projects", "1 Current Project", "2 Current Projects".
[[nodiscard]] std::string currentProjectsLine(std::size_t count);

}  // namespace vastrel::client::classic
