#pragma once
// The data set of a game as one script value: every table of the rules,
// one map per record, and the three default name lists. It depends on the
// rules alone (no state, empire or perspective), so a holder builds it once
// and hands out copies, which share its storage.

#include "script/value.h"
#include "sdk/codec/value_forms.h"

#include <cstdint>

namespace vastrel::game {
class Rules;
}

namespace vastrel::sdk {

// "api", "components", "facilities", "hulls", "mounts", "techs",
// "racial_traits", "cultures", "happiness_models", "races", "planet_sizes",
// "system_types", "sector_types", "abilities", "formations", "strategies",
// "intel_projects", "design_types", "colony_types", "repair_priorities".
[[nodiscard]] Value describeRules(game::Rules const& rules);

// The names of a component's vehicle-type bits 0 to 7 that are set, in type
// order; higher bits are not looked at.
[[nodiscard]] Value vehicleTypeList(std::uint16_t bits);

}  // namespace vastrel::sdk
