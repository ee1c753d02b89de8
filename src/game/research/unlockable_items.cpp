// The data-set items that tech levels unlock, in one index space:
// components, then facilities, hulls and intelligence projects, each in
// data-set order (the order of the "developed" subject keys).

#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {
namespace {

// Both members only view the rules' tables, so an ItemView must not outlive the record it came
// from or a change to its table.
struct ItemView {
    std::string_view name;
    std::span<TechRequirement const> requirements;
};

// Passes over one table at a time, taking its size off the number until the rest falls inside a
// table. With 10 components and 4 facilities, item 12 becomes 2 and gives facilities[2]. The order
// of the blocks decides what a number means to the methods below.
ItemView itemAt(Rules const& rules, std::size_t item) noexcept {
    if (item < rules.components.size()) {
        Component const& found = rules.components[item];
        return {found.name, found.requirements};
    }
    // The number is at least the size just tested, so the unsigned subtraction cannot wrap.
    item -= rules.components.size();
    if (item < rules.facilities.size()) {
        Facility const& found = rules.facilities[item];
        return {found.name, found.requirements};
    }
    item -= rules.facilities.size();
    if (item < rules.vehicleSizes.size()) {
        Hull const& found = rules.vehicleSizes[item];
        return {found.name, found.requirements};
    }
    item -= rules.vehicleSizes.size();
    if (item < rules.intelProjects.size()) {
        IntelProject const& found = rules.intelProjects[item];
        return {found.name, found.requirements};
    }
    // A number past the last table gives an empty name and no requirements; unlockableItemName
    // passes that empty name on.
    return {};
}

}  // namespace

std::size_t Rules::unlockableItemCount() const noexcept {
    return components.size() + facilities.size() + vehicleSizes.size() + intelProjects.size();
}

std::string_view Rules::unlockableItemName(std::size_t item) const noexcept { return itemAt(*this, item).name; }

std::vector<bool> Rules::itemAvailability(Empire const& empire) const {
    std::size_t const count = unlockableItemCount();
    std::vector<bool> available(count, false);
    for (std::size_t item = 0; item < count; ++item) {
        available[item] = meetsRequirements(empire, itemAt(*this, item).requirements);
    }
    return available;
}

std::vector<std::string> Rules::availableItemNames(Empire const& empire) const {
    std::vector<std::string> names;
    std::size_t const count = unlockableItemCount();
    for (std::size_t item = 0; item < count; ++item) {
        ItemView const view = itemAt(*this, item);
        if (meetsRequirements(empire, view.requirements)) names.emplace_back(view.name);
    }
    return names;
}

// The level must match exactly: an item that needs area 3 at level 5 is found for level 5 but not
// for 6. Its other requirements are not looked at, so an item with two different requirements
// turns up under both.
std::vector<std::size_t> Rules::itemIndexesUnlockedBy(std::uint32_t area, std::int32_t level) const {
    std::vector<std::size_t> items;
    std::size_t const count = unlockableItemCount();
    for (std::size_t item = 0; item < count; ++item) {
        ItemView const view = itemAt(*this, item);
        bool const listed = std::any_of(view.requirements.begin(), view.requirements.end(),
                                        [&](TechRequirement const& r) { return r.area == area && r.level == level; });
        if (listed) items.push_back(item);
    }
    return items;
}

std::vector<std::string> Rules::itemsUnlockedBy(std::uint32_t area, std::int32_t level) const {
    std::vector<std::string> names;
    for (std::size_t const item : itemIndexesUnlockedBy(area, level)) names.emplace_back(itemAt(*this, item).name);
    return names;
}

}  // namespace vastrel::game
