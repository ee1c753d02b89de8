// Package items: their kinds, the Any rule and their texts.

#include "game/diplomacy/package_items.h"

#include "core/format.h"
#include "game/diplomacy/event_texts.h"
#include "game/names/model_names.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace vastrel::game {
namespace {

// Turns a package item's kind and fields into text and decides whether the item is still open.
// isAnyItem judges one item and hasAnyItem a whole list, while packageItemText looks the item's
// index or id up in the game state or the tech areas. Everything here only reads the state, and an
// index that fits nothing ends in a generic phrase instead of an error.
constexpr std::array<std::string_view, kPackageItemKindCount> kKindNames = {
    "resources", "technology", "planet", "vehicle", "star_chart", "treaty", "comm_channel", "system",
};

// The index of a field that is none or beyond its list names nothing.
bool names(std::int32_t index, std::size_t count) noexcept {
    // Any negative other than -1 becomes a huge unsigned number, -2 for instance 4294967294, so
    // the one comparison rejects it together with indexes past the end.
    return index != -1 && static_cast<std::uint32_t>(index) < count;
}

// Does no bounds check of its own: callers must have passed the index through names() first.
std::string systemName(GameState const& state, std::int32_t system) {
    return state.galaxy.systems[static_cast<std::size_t>(system)].name;
}

}  // namespace

// The kind's number is the index into kKindNames, so that list must stay in PackageItemKind order.
std::string_view packageItemKindName(std::uint8_t kind) noexcept {
    return kind < kKindNames.size() ? kKindNames[kind] : std::string_view{"?"};
}

bool isAnyItem(PackageItem const& item) noexcept {
    switch (item.kind) {
        case kItemResources:
        case kItemTreaty: return false;
        // Only -1 counts as open. An index of 500 into a list of 40 reads as the generic phrase in
        // packageItemText, yet is not an Any item here.
        case kItemTechnology: return item.tech == -1;
        case kItemPlanet: return item.planet == -1;
        case kItemVehicle: return item.vehicle == -1;
        case kItemStarChart:
        case kItemSystem: return item.system == -1;
        case kItemCommChannel: return item.empire == -1;
        default: return true;
    }
}

bool hasAnyItem(std::span<PackageItem const> items) noexcept {
    // An empty list gives false, so a one-sided package is not held up by its empty side.
    return std::any_of(items.begin(), items.end(), isAnyItem);
}

std::string packageItemText(GameState const& state, std::span<TechArea const> techAreas, PackageItem const& item) {
    std::size_t const systems = state.galaxy.systems.size();
    switch (item.kind) {
        case kItemResources:
            return core::format("{} minerals, {} organics, {} radioactives", item.amount.minerals,
                                item.amount.organics, item.amount.radioactives);
        case kItemTechnology:
            if (!names(item.tech, techAreas.size())) return "technology";
            return core::format("technology: {}", techAreas[static_cast<std::size_t>(item.tech)].name);
        case kItemPlanet:
            if (!names(item.planet, state.galaxy.objects.size())) return "a planet";
            return core::format("planet {}", state.galaxy.objects[static_cast<std::size_t>(item.planet)].name);
        case kItemVehicle: {
            // Vehicles are looked up by id, not by position, so names() does not apply and a
            // failed lookup gives the generic phrase.
            Vehicle const* const vehicle = item.vehicle == -1 ? nullptr : state.findVehicle(VehicleId{item.vehicle});
            if (vehicle == nullptr) return "a vehicle";
            return core::format("vehicle {}", vehicle->name);
        }
        case kItemStarChart:
            if (!names(item.system, systems)) return "star charts";
            return core::format("star charts of {}", systemName(state, item.system));
        case kItemTreaty: return core::format("a treaty of {}", treatyName(static_cast<Treaty>(item.treaty)));
        case kItemCommChannel: {
            Empire const* const empire = item.empire == -1 ? nullptr : state.findEmpire(EmpireId{item.empire});
            return core::format("communication channels with the {}",
                                empire != nullptr ? empireTitle(*empire) : std::string{"an unknown empire"});
        }
        case kItemSystem:
            if (!names(item.system, systems)) return "a system claim";
            return core::format("our claim to {}", systemName(state, item.system));
        default: return "?";
    }
}

}  // namespace vastrel::game
