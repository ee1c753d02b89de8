/*
 * Turns an order's cargo byte into a choice of people, one design or one kind of unit, and finds
 * the cargo that fits it. orderUnitChoice makes the choice, matchingDesigns tests stacks against
 * it through UnitChoice::matches, and mergeOutcome adds up the results of several transfers.
 */
#include "game/movement/cargo_choice.h"

#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {

AbilityType launchAbilityOf(VehicleType type) noexcept {
    switch (type) {
        case VehicleType::Fighter: return AbilityType::LaunchRecoverFighters;
        case VehicleType::Satellite: return AbilityType::LaunchRecoverSatellites;
        case VehicleType::Mine: return AbilityType::LayMines;
        case VehicleType::Drone: return AbilityType::LaunchDrones;
        default: return AbilityType::Unknown;
    }
}

// A design number outside state.designs matches nothing, so a choice with design -1 and no type
// finds no stack.
bool UnitChoice::matches(Rules const& rules, GameState const& state, std::int32_t designId) const {
    if (designId < 0 || static_cast<std::size_t>(designId) >= state.designs.size()) return false;
    if (!byType) return designId == design;
    // The rules tell the type of a vehicle, not of a design number, so a blank vehicle carrying
    // only the design is asked about.
    Vehicle probe;
    probe.design = designId;
    return rules.vehicleType(state, probe) == type;
}

std::vector<std::int32_t> matchingDesigns(Rules const& rules, GameState const& state, Cargo const& cargo,
                                          UnitChoice const& choice) {
    std::vector<std::int32_t> designs;
    for (UnitStack const& stack : cargo.units) {
        // Matching stacks of designs 4, 7 and 4 give 4, 7, so a caller handles design 4 once.
        if (stack.count <= 0 || std::find(designs.begin(), designs.end(), stack.design) != designs.end()) continue;
        if (choice.matches(rules, state, stack.design)) designs.push_back(stack.design);
    }
    return designs;
}

}  // namespace vastrel::game

namespace vastrel::game::movement {

void mergeOutcome(std::int64_t& total, std::vector<std::string>& reasons, TransferOutcome const& outcome) {
    total += outcome.count;
    for (std::string const& reason : outcome.reasons) {
        if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end()) reasons.push_back(reason);
    }
}


UnitChoice orderUnitChoice(Order const& order) noexcept {
    auto byType = [](VehicleType type) { return UnitChoice{-1, type, true}; };
    switch (order.cargo) {
        // UnitChoice::matches ignores Ship here because the type flag is false; a design of -1
        // makes loading and dropping treat the order as one for people.
        case 0: return UnitChoice{order.design, VehicleType::Ship, false};
        case 2: return byType(VehicleType::Troop);
        case 3: return byType(VehicleType::Fighter);
        case 4: return byType(VehicleType::Mine);
        case 5: return byType(VehicleType::Satellite);
        case 6: return byType(VehicleType::Drone);
        case 7: return byType(VehicleType::WeaponPlatform);
        default: return UnitChoice{};
    }
}

}  // namespace vastrel::game::movement
