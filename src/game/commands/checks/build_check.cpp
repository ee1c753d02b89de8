// Whether an item may go into a builder's construction queue. The queue
// commands ask before they add an item, and the windows and computer players
// before they offer one, so every refusal is a sentence a player can read.

#include "game/abilities/ability.h"
#include "game/rules/construction.h"
#include "game/rules/rules.h"

#include "core/format.h"

#include <algorithm>
#include <optional>

namespace vastrel::game {
namespace {

// The builder named by the target, with the colony when it is one; a
// vehicle builds with a working yard and in the open only.
std::string checkBuilder(Rules const& rules, GameState const& state, EmpireId empire, QueueTarget const& target) {
    if (target.isColony()) {
        Colony const* const colony = state.findColony(target.planet);
        return colony != nullptr && colony->owner == empire ? std::string{} : std::string{"Not your planet"};
    }
    Vehicle const* const vehicle = state.findVehicle(target.vehicle);
    if (vehicle == nullptr || vehicle->owner != empire) return "Not your vehicle";
    if (!rules.hasSpaceYard(state, *vehicle)) return "This vehicle has no space yard";
    if (vehicle->status == kVehicleCloaked) return "A cloaked ship cannot build";
    return {};
}

// Items carry their facility as a signed number; a negative one names none.
std::optional<std::uint32_t> facilityPosition(Rules const& rules, std::int32_t facility) noexcept {
    if (facility < 0 || static_cast<std::size_t>(facility) >= rules.facilities.size()) return std::nullopt;
    return static_cast<std::uint32_t>(facility);
}

std::string beyondTechnology(Facility const& facility) {
    return core::format("The {} is beyond our current technology", facility.name);
}

bool isSpaceYard(Rules const& rules, std::int32_t facility) noexcept {
    return hasAbility(rules.abilitiesOfFacility(static_cast<std::uint32_t>(facility)), AbilityType::SpaceYard);
}

std::string checkUpgrade(Rules const& rules, Empire const& empire, Colony const* colony, QueueItem const& item) {
    if (colony == nullptr) return "Only planets upgrade facilities";
    std::optional<std::uint32_t> const position = facilityPosition(rules, item.facility);
    if (!position) return "There is no such facility";
    std::vector<QueueItem> const& queued = colony->queue.items;
    if (std::any_of(queued.begin(), queued.end(), [&](QueueItem const& other) {
            return other.kind == kQueueItemUpgrade && other.facility == item.facility;
        })) {
        return "That upgrade is already in the construction queue";
    }
    // Technology first: a player told there is nothing to upgrade would
    // expect the upgrade to be offered once there is.
    if (!rules.meetsFacilityRequirements(empire, *position)) return beyondTechnology(rules.facilities[*position]);
    if (makeUpgradeItem(rules, *colony, *position).count <= 0) return "Nothing to upgrade here";
    return {};
}

std::string checkFacility(Rules const& rules, GameState const& state, Empire const& empire, Colony const* colony,
                          QueueItem const& item) {
    std::optional<std::uint32_t> const position = facilityPosition(rules, item.facility);
    if (!position) return "There is no such facility";
    if (colony == nullptr) return "Only planets build facilities";

    // Queued facilities have their slots promised already.
    std::int64_t promised = static_cast<std::int64_t>(colony->facilities.size());
    bool yardQueued = false;
    for (QueueItem const& queued : colony->queue.items) {
        if (queued.kind != kQueueItemFacility) continue;
        promised += std::max(queued.count, 1);
        yardQueued = yardQueued || isSpaceYard(rules, queued.facility);
    }
    std::int32_t const maximum = rules.maxFacilities(state, *colony);
    if (promised >= maximum) {
        return core::format("There is room for only {} facilit{} on this planet", maximum, maximum == 1 ? "y" : "ies");
    }
    if (isSpaceYard(rules, item.facility) && (rules.colonyHasSpaceYard(*colony) || yardQueued)) {
        return "A planet can have only one space yard";
    }
    if (!rules.meetsFacilityRequirements(empire, *position)) return beyondTechnology(rules.facilities[*position]);
    return {};
}

std::string checkVehicle(Rules const& rules, GameState const& state, EmpireId empireId, Empire const& empire,
                         QueueItem const& item) {
    if (item.design < 0 || static_cast<std::size_t>(item.design) >= state.designs.size()) {
        return "There is no such vehicle design";
    }
    Design const& design = state.designs[static_cast<std::size_t>(item.design)];
    if (design.owner != empireId) return core::format("We do not own the design of the {}", design.name);
    if (!rules.canBuildDesign(empire, design)) {
        return core::format("The {} design is beyond our current technology to build", design.name);
    }
    return {};
}

}  // namespace

bool Rules::meetsFacilityRequirements(Empire const& empire, std::uint32_t position) const noexcept {
    // A facility the data set lacks can never be built, whatever a caller
    // was sure of.
    Facility const* const found = facility(position);
    return found != nullptr && meetsRequirements(empire, found->requirements);
}

std::string Rules::checkBuild(GameState const& state, EmpireId empire, QueueTarget const& target,
                              QueueItem const& item) const {
    Empire const* const builderOwner = state.findEmpire(empire);
    if (builderOwner == nullptr) return "Unknown empire";
    if (std::string refusal = checkBuilder(*this, state, empire, target); !refusal.empty()) return refusal;
    Colony const* const colony = target.isColony() ? state.findColony(target.planet) : nullptr;
    switch (item.kind) {
    case kQueueItemUpgrade:
        return checkUpgrade(*this, *builderOwner, colony, item);
    case kQueueItemFacility:
        return checkFacility(*this, state, *builderOwner, colony, item);
    case kQueueItemVehicle:
        return checkVehicle(*this, state, empire, *builderOwner, item);
    default:
        return "Unknown item";
    }
}

}  // namespace vastrel::game
