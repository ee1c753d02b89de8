// Whether an empire could settle a planet, as the computer players judge it:
// the game's breathable and home-type limits, then a colony module for the
// surface among the components the empire has researched.

#include "datafile/names.h"
#include "game/abilities/ability_totals.h"
#include "game/ai/design_types.h"
#include "game/queries/design_stats.h"
#include "game/rules/rules.h"

namespace vastrel::game {

bool Rules::canColonize(GameState const& state, EmpireId empire, ObjectId object) const {
    Empire const* const found = state.findEmpire(empire);
    Object const* const planet = state.findObject(object);
    if (found == nullptr || planet == nullptr || planet->kind != kObjectPlanet) return false;
    if (state.options.only_breathable && !datafile::sameName(planet->atmosphere, found->race.atmosphere))
        return false;
    if (state.options.only_home_type &&
        ai::surfaceWord(planet->surface) != ai::surfaceWord(found->race.native_surface))
        return false;
    return canColonizeSurface(*found, planet->surface);
}

bool Rules::canColonizeSurface(Empire const& empire, std::string_view surface) const {
    // The colony modules the empire could put on a design, read by surface
    // the way a design's are.
    DesignStats modules;
    for (std::uint32_t index = 0; index < components.size(); ++index) {
        if (!meetsRequirements(empire, components[index].requirements)) continue;
        AbilityList const abilities = abilitiesOfComponent(index);
        modules.colonizeRock = modules.colonizeRock || hasAbility(abilities, AbilityType::ColonizePlanetRock);
        modules.colonizeIce = modules.colonizeIce || hasAbility(abilities, AbilityType::ColonizePlanetIce);
        modules.colonizeGas = modules.colonizeGas || hasAbility(abilities, AbilityType::ColonizePlanetGas);
    }
    return modules.canColonize(surface);
}

}  // namespace vastrel::game
