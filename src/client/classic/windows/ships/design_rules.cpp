/*
 * Works out from the rules and an empire's state which hulls, components and mounts a design may
 * use, and what adding a component would lead to. Choices are passed about as indexes into the
 * rules' tables, and the lists of them keep the tables' order. availableComponents is the base for
 * the group names and for the mounts, so a change to its tests shows in both.
 */
#include "client/classic/windows/ships/design_rules.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/model/empire.h"
#include "game/queries/design_stats.h"
#include "game/rules/rules.h"
#include "ruleset/ascii.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

// vehicleTypes holds one bit for each type, counted from the lowest: a value of 5 has bits 0 and 2
// set and so admits types 0 and 2 but not 1. Types numbered 16 or more are turned down before the
// shift.
bool carries(game::Component const& component, game::VehicleType type) noexcept {
    auto const bit = static_cast<unsigned>(type);
    return bit < 16 && (component.vehicleTypes >> bit & 1U) != 0;
}

// Byte by byte with A to Z folded, a text before every longer one it begins.
bool lessIgnoringCase(std::string_view a, std::string_view b) noexcept {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Compared as unsigned, so bytes above 127 sort after the plain letters whether or not
        // char is signed.
        return static_cast<unsigned char>(ruleset::asciiLower(x)) < static_cast<unsigned char>(ruleset::asciiLower(y));
    });
}

bool containsName(std::span<std::string const> names, std::string_view name) {
    return std::any_of(names.begin(), names.end(), [&](std::string const& each) { return datafile::sameName(each, name); });
}

}  // namespace

std::vector<game::VehicleType> designableVehicleTypes(game::Rules const& rules, game::Empire const& empire) {
    std::vector<game::VehicleType> types;
    // Runs from 0 up to WeaponPlatform, so a type numbered above that one would not be offered. A
    // type without a hull to build on is left out.
    for (std::uint8_t t = 0; t <= static_cast<std::uint8_t>(game::VehicleType::WeaponPlatform); ++t) {
        auto const type = static_cast<game::VehicleType>(t);
        if (!availableHulls(rules, empire, type).empty()) types.push_back(type);
    }
    return types;
}

std::vector<std::uint32_t> availableHulls(game::Rules const& rules, game::Empire const& empire,
                                          game::VehicleType type, std::optional<std::uint32_t> keep) {
    std::vector<std::uint32_t> hulls;
    for (std::uint32_t h = 0; h < rules.vehicleSizes.size(); ++h) {
        game::Hull const& hull = rules.vehicleSizes[h];
        // The hull to keep passes whatever its type and requirements, and it takes its usual place
        // in the order without appearing twice. An empty keep equals no index.
        if (keep == h || (hull.vehicleType == type && rules.meetsRequirements(empire, hull.requirements)))
            hulls.push_back(h);
    }
    return hulls;
}

std::string designWindowTitle(game::VehicleType type) {
    return core::format("{} Design", game::vehicleTypeName(type));
}

std::vector<std::uint32_t> availableComponents(game::Rules const& rules, game::Empire const& empire,
                                               std::uint32_t hull, std::string_view groupFilter, bool onlyLatest) {
    std::vector<std::uint32_t> components;
    game::Hull const* const size = rules.vehicleSize(hull);
    if (size == nullptr) return components;
    for (std::uint32_t c = 0; c < rules.components.size(); ++c) {
        game::Component const& component = rules.components[c];
        if (!carries(component, size->vehicleType)) continue;
        // An empty filter lets every group through.
        if (!groupFilter.empty() && !datafile::sameName(component.generalGroup, groupFilter)) continue;
        if (rules.meetsRequirements(empire, component.requirements)) components.push_back(c);
    }
    // The thinning out comes last, so it sees only components that passed the tests above. A newer
    // one the empire cannot use yet therefore does not push out an older one it can.
    return onlyLatest ? rules.lastOfEachComponentFamily(components) : components;
}

std::vector<std::string> collectComponentGroups(game::Rules const& rules, game::Empire const& empire,
                                                std::uint32_t hull) {
    std::vector<std::string> groups;
    for (std::uint32_t const c : availableComponents(rules, empire, hull, {}, false)) {
        std::string const& group = rules.components[c].generalGroup;
        // The first spelling met stands for the group; components without a group name add
        // nothing.
        if (!group.empty() && !containsName(groups, group)) groups.push_back(group);
    }
    return groups;
}

std::vector<std::string> componentGroups(game::Rules const& rules, game::Empire const& empire, std::uint32_t hull) {
    std::vector<std::string> groups = collectComponentGroups(rules, empire, hull);
    // Added only when no group bears that name already. It is sorted in with the rest and so need
    // not come first: "Aim" would stand before it, "Armor" after it.
    if (!containsName(groups, "All")) groups.emplace_back("All");
    std::stable_sort(groups.begin(), groups.end(), lessIgnoringCase);
    return groups;
}

std::vector<std::uint32_t> availableMounts(game::Rules const& rules, game::Empire const& empire, std::uint32_t hull) {
    std::vector<std::uint32_t> mounts;
    std::vector<std::uint32_t> const components = availableComponents(rules, empire, hull, {}, false);
    for (std::uint32_t m = 0; m < rules.mounts.size(); ++m) {
        if (!rules.mountAvailable(empire, m)) continue;
        // A mount is offered only if it fits at least one component the empire can put on this
        // hull.
        if (std::any_of(components.begin(), components.end(),
                        [&](std::uint32_t c) { return rules.mountFits(hull, c, m); }))
            mounts.push_back(m);
    }
    return mounts;
}

std::int32_t mountFor(game::Rules const& rules, std::uint32_t hull, std::uint32_t component, std::int32_t mount) {
    // Negative means no mount and must be caught before the cast, which would make a large index
    // of it. A mount that does not fit the component also becomes -1, so the component goes in
    // without it.
    if (mount < 0) return -1;
    return rules.mountFits(hull, component, static_cast<std::uint32_t>(mount)) ? mount : -1;
}

bool upgradeComponents(game::Rules const& rules, game::Empire const& empire, std::vector<game::DesignEntry>& entries) {
    bool changed = false;
    for (game::DesignEntry& entry : entries) {
        game::Component const* const component = rules.component(static_cast<std::uint32_t>(entry.component));
        if (component == nullptr) continue;
        std::optional<std::uint32_t> const latest = rules.latestComponent(empire, component->family);
        // Entries with no available successor, or already the latest, are passed over, so the
        // result is true only if a component really changed. The entry's mount is left as it was.
        if (!latest || static_cast<std::int32_t>(*latest) == entry.component) continue;
        entry.component = static_cast<std::int32_t>(*latest);
        changed = true;
    }
    return changed;
}

std::vector<std::string> problemsWithComponent(game::Rules const& rules, game::Empire const& empire,
                                               std::uint32_t hull, std::span<game::DesignEntry const> entries,
                                               std::uint32_t component, std::int32_t mount) {
    // The component is tried out on a copy, so the caller's entries stay as they are. The problems
    // returned are those of the whole resulting design, which can include some it had before.
    std::vector<game::DesignEntry> added(entries.begin(), entries.end());
    added.push_back(game::DesignEntry{static_cast<std::int32_t>(component), mountFor(rules, hull, component, mount)});
    return game::designStats(rules, &empire, static_cast<std::int32_t>(hull), added).problems;
}

}  // namespace vastrel::client::classic
