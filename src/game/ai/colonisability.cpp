// Whether an empire could settle a planet, as the computer players judge it:
// the game's breathable and home-type limits, then a colony module for the
// surface among the components the empire has researched.

#include "datafile/names.h"
#include "game/abilities/ability_totals.h"
#include "game/ai/design_types.h"
#include "game/queries/design_stats.h"
#include "game/rules/rules.h"

namespace vastrel::game {

namespace {

// The game's limits on the planets an empire settles; the planet when they
// let the empire in.
Object const* settleablePlanet(GameState const& state, Empire const* empire, ObjectId object) {
    Object const* const planet = state.findObject(object);
    if (empire == nullptr || planet == nullptr || planet->kind != kObjectPlanet) return nullptr;
    if (state.options.only_breathable && !datafile::sameName(planet->atmosphere, empire->race.atmosphere))
        return nullptr;
    if (state.options.only_home_type &&
        ai::surfaceWord(planet->surface) != ai::surfaceWord(empire->race.native_surface))
        return nullptr;
    return planet;
}

}  // namespace

bool Rules::canColonize(GameState const& state, EmpireId empire, ObjectId object) const {
    Empire const* const found = state.findEmpire(empire);
    Object const* const planet = settleablePlanet(state, found, object);
    return planet != nullptr && canColonizeSurface(*found, planet->surface);
}

bool Rules::canColonize(GameState const& state, EmpireId empire, ObjectId object, DesignStats const& modules) const {
    Object const* const planet = settleablePlanet(state, state.findEmpire(empire), object);
    return planet != nullptr && modules.canColonize(planet->surface);
}

bool Rules::canColonizeSurface(Empire const& empire, std::string_view surface) const {
    return colonyModulesOf(empire).canColonize(surface);
}

DesignStats Rules::colonyModulesOf(Empire const& empire) const {
    DesignStats modules;
    for (std::uint32_t index = 0; index < components.size(); ++index) {
        if (!meetsRequirements(empire, components[index].requirements)) continue;
        AbilityList const abilities = abilitiesOfComponent(index);
        modules.colonizeRock = modules.colonizeRock || hasAbility(abilities, AbilityType::ColonizePlanetRock);
        modules.colonizeIce = modules.colonizeIce || hasAbility(abilities, AbilityType::ColonizePlanetIce);
        modules.colonizeGas = modules.colonizeGas || hasAbility(abilities, AbilityType::ColonizePlanetGas);
    }
    return modules;
}

}  // namespace vastrel::game
