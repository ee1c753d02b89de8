#pragma once
// What reaching a level of a tech area brings: the items whose requirements
// name exactly that area and level, for the Research window's tooltip and a
// tech area's report, level by level.

#include "ruleset/tables/tech_requirement.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

enum class UnlockKind : std::uint8_t { Component = 0, Facility = 1, VehicleSize = 2, IntelProject = 3, TechArea = 4 };

struct UnlockItem {
    UnlockKind kind = UnlockKind::Component;
    std::int32_t index = 0;  // in its data-set table
    std::string name;

    friend bool operator==(UnlockItem const&, UnlockItem const&) = default;
};

struct LevelUnlocks {
    std::int32_t level = 0;
    std::vector<UnlockItem> items;

    friend bool operator==(LevelUnlocks const&, LevelUnlocks const&) = default;
};

// Whether one of the requirements is exactly (area, level).
[[nodiscard]] bool unlockedAt(std::span<game::TechRequirement const> requirements, std::uint32_t area,
                              std::int32_t level) noexcept;

// Vehicle sizes, components, facilities, intelligence projects, then tech
// areas, each in data-set order and each item once.
[[nodiscard]] std::vector<UnlockItem> unlocksAt(game::Rules const& rules, std::int32_t area, std::int32_t level);
// The levels from max(fromLevel, 1) to the area's maximum that unlock
// something; none for an area the table lacks.
[[nodiscard]] std::vector<LevelUnlocks> unlocksFrom(game::Rules const& rules, std::uint32_t area,
                                                    std::int32_t fromLevel);
// The rules' names of the items the level unlocks; when there are none,
// the tech areas it opens as "{} (tech area)".
[[nodiscard]] std::vector<std::string> unlockNames(game::Rules const& rules, std::int32_t area, std::int32_t level);

}  // namespace vastrel::client::classic
