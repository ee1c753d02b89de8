// What an empire may research, what its next levels cost and how far its
// research has come: the figures the research phase, the windows, scripts,
// score and victory share.

#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>

namespace vastrel::game {
namespace {

// The level after `level`, which never wraps.
std::int32_t nextLevel(std::int32_t level) noexcept {
    return level < std::numeric_limits<std::int32_t>::max() ? level + 1 : level;
}

}  // namespace

std::int64_t Rules::gameTechLevelCost(GameState const& state, std::uint32_t area, std::int32_t level) const noexcept {
    return techLevelCost(area, level, state.options.tech_cost);
}

// Stricter than canResearch alone: the area must exist and the empire must still be below its
// maximum level.
bool Rules::canResearchNow(GameState const& state, Empire const& empire, std::uint32_t area) const noexcept {
    TechArea const* const found = techArea(area);
    return found != nullptr && empire.research.level(area) < found->maximumLevel &&
           canResearch(state, empire, area);
}

std::vector<std::uint32_t> Rules::researchableAreas(GameState const& state, Empire const& empire) const {
    std::vector<std::uint32_t> areas;
    for (std::uint32_t area = 0; area < techAreas.size(); ++area) {
        if (canResearchNow(state, empire, area)) areas.push_back(area);
    }
    return areas;
}

// One flag per area, indexed by area number. Unlike researchableAreas it does not compare the
// level with the maximum itself. applyTechLevel takes these flags before and after a gain and
// compares them to find the areas it opened.
std::vector<bool> Rules::researchableFlags(GameState const& state, Empire const& empire) const {
    std::vector<bool> flags(techAreas.size(), false);
    for (std::uint32_t area = 0; area < techAreas.size(); ++area) {
        flags[area] = canResearch(state, empire, area);
    }
    return flags;
}

std::int64_t Rules::researchPointsAvailable(Empire const& empire) const noexcept {
    return std::max<std::int64_t>(empire.research.points, 0);
}

// Gives one cost per project in the order of `projects`, so that callers can match costs and
// shares to the queue by index. The level comes from `empire`, which lets the forecast pass a
// scratch empire with raised levels.
std::vector<std::int64_t> Rules::remainingResearchCosts(GameState const& state, Empire const& empire,
                                                        std::span<ResearchProject const> projects) const {
    std::vector<std::int64_t> costs;
    costs.reserve(projects.size());
    for (ResearchProject const& project : projects) {
        // A project from a file may name no area: -1 reads as an index past
        // the table, level 0, and the cost of an area that names none.
        auto const area = static_cast<std::uint32_t>(project.area);
        std::int64_t const cost = gameTechLevelCost(state, area, nextLevel(empire.research.level(area)));
        // A next level costing 500 with 120 already spent leaves 380. Progress beyond the cost
        // leaves 0, not a negative figure, and a share of 0 then completes the project.
        costs.push_back(std::max<std::int64_t>(saturatingSubtract(cost, project.progress), 0));
    }
    return costs;
}

std::int32_t Rules::totalTechLevels(Empire const& empire) const noexcept {
    std::int64_t total = 0;
    for (std::uint32_t area = 0; area < techAreas.size(); ++area) {
        // A negative maximum would give std::clamp a range whose upper end lies below its lower
        // one, which is undefined, so it counts as 0. A level above the maximum adds only the
        // maximum.
        std::int32_t const maximum = std::max(techAreas[area].maximumLevel, 0);
        total += std::clamp(empire.research.level(area), 0, maximum);
    }
    return clampTo32(total);
}

std::int32_t Rules::maxTechLevels(GameState const& state, Empire const& empire) const noexcept {
    std::int64_t total = 0;
    for (std::uint32_t area = 0; area < techAreas.size(); ++area) {
        // Closed areas add nothing here, although totalTechLevels counts the levels held in every
        // area.
        if (techAreas[area].maximumLevel > 0 && isAreaOpen(state, empire, area)) {
            total += techAreas[area].maximumLevel;
        }
    }
    return clampTo32(total);
}

std::int32_t Rules::techPercent(GameState const& state, Empire const& empire) const noexcept {
    std::int64_t const maximum = maxTechLevels(state, empire);
    // With no open area to measure against, the answer is 0 and the division below is never
    // reached.
    if (maximum <= 0) return 0;
    // Multiplied in 64 bits before dividing, so large totals do not overflow and the fraction is
    // dropped last: 7 levels of 9 give 77.
    return clampTo32(std::int64_t{totalTechLevels(empire)} * 100 / maximum);
}

bool Rules::researchComplete(GameState const& state, Empire const& empire) const noexcept {
    if (techAreas.empty()) return true;
    // At least, not exactly: levels held in closed areas count on the left but not on the right,
    // so the total can pass the maximum.
    return totalTechLevels(empire) >= maxTechLevels(state, empire);
}

}  // namespace vastrel::game
