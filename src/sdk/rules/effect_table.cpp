/*
 * Ties each effect name that a rules script can use to the function that carries it out.
 * applyEffect searches the table from the front and runs the first exact match, so an effect
 * without an entry cannot be reached, and a second entry with the same name would never run. The
 * order has no other meaning there.
 */
#include "sdk/rules/effects.h"
#include "sdk/rules/object_effects.h"

#include <array>

namespace vastrel::sdk::detail {
namespace {

// By name, compared exactly.
constexpr std::array kEffects{
    EffectEntry{"add_resources", addResourcesEffect},
    EffectEntry{"add_research", addResearchEffect},
    EffectEntry{"add_intelligence", addIntelligenceEffect},
    EffectEntry{"grant_tech", grantTechEffect},
    EffectEntry{"change_population", changePopulationEffect},
    EffectEntry{"change_happiness", changeHappinessEffect},
    EffectEntry{"set_colony_type", setColonyTypeEffect},
    EffectEntry{"set_plague", setPlagueEffect},
    EffectEntry{"add_facility", addFacilityEffect},
    EffectEntry{"remove_facility", removeFacilityEffect},
    EffectEntry{"damage", damageEffect},
    EffectEntry{"repair", repairEffect},
    EffectEntry{"change_supply", changeSupplyEffect},
    EffectEntry{"create_vehicle", createVehicleEffect},
    EffectEntry{"remove_vehicle", removeVehicleEffect},
    EffectEntry{"set_mod_data", setModDataEffect},
    EffectEntry{"log", logEffect},
    EffectEntry{"rename", renameEffect},
    EffectEntry{"set_treaty", setTreatyEffect},
    EffectEntry{"set_option", setOptionEffect},
    EffectEntry{"victory", victoryEffect},
    EffectEntry{"fire_event", fireEventEffect},
    EffectEntry{"set_planet", setPlanetEffect},
    EffectEntry{"link_systems", linkSystemsEffect},
    EffectEntry{"replace_galaxy", replaceGalaxyEffect},
};

}  // namespace

// The array has static storage, so the span stays valid for the whole run of the program.
std::span<EffectEntry const> effectTable() noexcept { return kEffects; }

}  // namespace vastrel::sdk::detail
