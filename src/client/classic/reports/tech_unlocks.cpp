/*
 * Lists what reaching a level in a tech area unlocks. The rules hand out flat item indexes, which
 * itemOf turns into a kind and an index within that kind; unlocksAt groups the results by kind and
 * puts tech areas last. unlocksFrom gathers this level by level, and unlockNames reduces one level
 * to names.
 */
#include "client/classic/reports/tech_unlocks.h"

#include "core/format.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace vastrel::client::classic {
namespace {

// The rules' one index space of unlockable items: components, facilities,
// vehicle sizes, intelligence projects.
UnlockItem itemOf(game::Rules const& rules, std::size_t item) {
    // The spans must stand in the order of the rules' index space. With 10 components and 5
    // facilities, item 12 is not below 10, becomes 2, and so is facility 2.
    std::array<std::pair<UnlockKind, std::size_t>, 4> const spans{{
        {UnlockKind::Component, rules.components.size()},
        {UnlockKind::Facility, rules.facilities.size()},
        {UnlockKind::VehicleSize, rules.vehicleSizes.size()},
        {UnlockKind::IntelProject, rules.intelProjects.size()},
    }};
    // The loop reduces `item`, but the name lookup needs the index as it came in.
    std::size_t const whole = item;
    for (auto const& [kind, size] : spans) {
        if (item < size) {
            return UnlockItem{kind, static_cast<std::int32_t>(item), std::string(rules.unlockableItemName(whole))};
        }
        item -= size;
    }
    return {};
}

constexpr std::array<UnlockKind, 4> kShownOrder{UnlockKind::VehicleSize, UnlockKind::Component, UnlockKind::Facility,
                                                UnlockKind::IntelProject};

}  // namespace

// The level must be equal, not merely reached: a requirement of level 3 matches at 3 and not at 4.
// Other requirements in the list are not looked at.
bool unlockedAt(std::span<game::TechRequirement const> requirements, std::uint32_t area, std::int32_t level) noexcept {
    return std::any_of(requirements.begin(), requirements.end(),
                       [&](game::TechRequirement const& r) { return r.area == area && r.level == level; });
}

std::vector<UnlockItem> unlocksAt(game::Rules const& rules, std::int32_t area, std::int32_t level) {
    std::vector<UnlockItem> found;
    if (area < 0) return found;
    auto const wanted = static_cast<std::uint32_t>(area);
    std::vector<UnlockItem> items;
    for (std::size_t const item : rules.itemIndexesUnlockedBy(wanted, level)) items.push_back(itemOf(rules, item));
    // One pass per kind keeps the rules' order within each kind.
    for (UnlockKind const kind : kShownOrder) {
        for (UnlockItem const& item : items) {
            if (item.kind == kind) found.push_back(item);
        }
    }
    for (std::size_t index = 0; index < rules.techAreas.size(); ++index) {
        if (unlockedAt(rules.techAreas[index].requirements, wanted, level)) {
            found.push_back(UnlockItem{UnlockKind::TechArea, static_cast<std::int32_t>(index), rules.techAreas[index].name});
        }
    }
    return found;
}

std::vector<LevelUnlocks> unlocksFrom(game::Rules const& rules, std::uint32_t area, std::int32_t fromLevel) {
    std::vector<LevelUnlocks> levels;
    if (area >= rules.techAreas.size()) return levels;
    std::int32_t const maximum = rules.techAreas[area].maximumLevel;
    // A start below 1 is raised to 1, and one above the maximum gives an empty list. Levels that
    // unlock nothing are left out, so the levels returned may have gaps.
    for (std::int32_t level = std::max(fromLevel, 1); level <= maximum; ++level) {
        std::vector<UnlockItem> items = unlocksAt(rules, static_cast<std::int32_t>(area), level);
        if (!items.empty()) levels.push_back(LevelUnlocks{level, std::move(items)});
    }
    return levels;
}

std::vector<std::string> unlockNames(game::Rules const& rules, std::int32_t area, std::int32_t level) {
    if (area < 0) return {};
    std::vector<std::string> shown = rules.itemsUnlockedBy(static_cast<std::uint32_t>(area), level);
    // Tech areas are named only when the level unlocks no other item.
    if (!shown.empty()) return shown;
    for (UnlockItem const& item : unlocksAt(rules, area, level)) {
        if (item.kind == UnlockKind::TechArea) shown.push_back(core::format("{} (tech area)", item.name));
    }
    return shown;
}

}  // namespace vastrel::client::classic
