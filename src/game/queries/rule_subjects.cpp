/*
 * Takes the vehicle type or the three list sizes from the rules and passes them to the overload of
 * the same name that builds the key.
 */
#include "game/queries/rule_subjects.h"

#include "game/rules/rules.h"
#include "game/names/subject_keys.h"

namespace vastrel::game {

std::string vehicleSubject(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    return vehicleSubject(rules.vehicleType(state, vehicle), vehicle);
}

std::string developedSubject(Rules const& rules, std::int32_t index) {
    return developedSubject(
        DevelopmentCounts{rules.components.size(), rules.facilities.size(), rules.vehicleSizes.size()}, index);
}

}  // namespace vastrel::game
