#pragma once
// The design templates a race designs with when it has no design-creation
// file of its own.

#include "game/ai/data/ai_plans.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game::ai {

// A template sized 1 to 5000 kT whose design type is its name; the members
// not given stay empty or 0 (no secondary weapons or component, no default
// strategy).
[[nodiscard]] DesignTemplate makeDesignTemplate(std::string_view name, VehicleType vehicleType,
                                                std::vector<std::string> mustHaveAbilities,
                                                std::int32_t minimumSpeed, std::int32_t desiredSpeed,
                                                MiscAbility majorityComponent, std::int32_t shieldsSpacesPerOne,
                                                std::int32_t armorSpacesPerOne,
                                                std::vector<MiscAbility> miscAbilities,
                                                std::array<std::int32_t, 5> majorityWeaponFamilies);

// The 19 templates in list order; design queries take the first of a name.
[[nodiscard]] std::vector<DesignTemplate> builtInDesignTemplates();

}  // namespace vastrel::game::ai
