// Whether an empire could settle a planet, as the computer players judge it:
// the game's breathable and home-type limits, then a colony module for the
// surface among the components the empire has researched.

#include "datafile/names.h"
#include "game/abilities/ability_totals.h"
#include "game/ai/colonies/colonisability.h"
#include "game/ai/designs/design_types.h"
#include "game/queries/design_stats.h"
#include "game/rules/rules.h"

namespace vastrel::game {

namespace ai {

// Two tests run in turn: the planet's kind and atmosphere, then its surface against the home-type
// limit and the colony modules. Both canColonize overloads look up the empire and the planet and
// answer false when either is missing. They differ only in whether the modules are gathered on the
// spot or handed in, so a caller with many planets can gather them once. canColonizeSurface
// applies neither game option and asks the modules alone.
bool planetLetsIn(GameState const& state, Empire const& empire, Object const& planet) {
    if (planet.kind != kObjectPlanet) return false;
    return !state.options.only_breathable || datafile::sameName(planet.atmosphere, empire.race.atmosphere);
}

bool surfaceSettleable(GameState const& state, Empire const& empire, std::string_view surface,
                       DesignStats const& modules) {
    if (state.options.only_home_type && surfaceWord(surface) != surfaceWord(empire.race.native_surface))
        return false;
    return modules.canColonize(surface);
}

}  // namespace ai

bool Rules::canColonize(GameState const& state, EmpireId empire, ObjectId object) const {
    Empire const* const found = state.findEmpire(empire);
    Object const* const planet = state.findObject(object);
    // The order matters: the null tests guard the dereferences, and colonyModulesOf, which walks
    // every component, runs only for a planet that has passed its own test.
    return found != nullptr && planet != nullptr && ai::planetLetsIn(state, *found, *planet) &&
           ai::surfaceSettleable(state, *found, planet->surface, colonyModulesOf(*found));
}

bool Rules::canColonize(GameState const& state, EmpireId empire, ObjectId object, DesignStats const& modules) const {
    Empire const* const found = state.findEmpire(empire);
    Object const* const planet = state.findObject(object);
    return found != nullptr && planet != nullptr && ai::planetLetsIn(state, *found, *planet) &&
           ai::surfaceSettleable(state, *found, planet->surface, modules);
}

bool Rules::canColonizeSurface(Empire const& empire, std::string_view surface) const {
    return colonyModulesOf(empire).canColonize(surface);
}

// Fills only the three colonize flags, so the result answers questions about surfaces and no other
// design figure. The flags are or-ed: one component may set several, and a later one never clears
// them.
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
