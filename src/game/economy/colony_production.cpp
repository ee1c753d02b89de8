// One colony's output this turn: raw facility sums scaled by the planet,
// the race, the mood and the population, each step with its own rounding.

#include "game/economy/colony_output.h"
#include "game/economy/producing_abilities.h"
#include "game/economy/racial_modifiers.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vastrel::game {
namespace {

using namespace production_detail;

using RawSums = std::array<std::int64_t, kRawCount>;

// What each resource reads: its racial kind, the planet's value and bonus.
struct ResourceSource {
    RacialModifierKind kind;
    std::int32_t Object::*planetValue;
    AbilityType planetBonus;
    std::size_t raw;
    std::size_t solar;
    std::int64_t Resources::*amount;
    std::int32_t ColonyOutput::*modifier;
};

constexpr std::array<ResourceSource, 3> kResources = {{
    {RacialModifierKind::Minerals, &Object::minerals, AbilityType::ResourceGenModifierPlanetMinerals, kMinerals,
     kSolarMinerals, &Resources::minerals, &ColonyOutput::minerals_modifier},
    {RacialModifierKind::Organics, &Object::organics, AbilityType::ResourceGenModifierPlanetOrganics, kOrganics,
     kSolarOrganics, &Resources::organics, &ColonyOutput::organics_modifier},
    {RacialModifierKind::Radioactives, &Object::radioactives, AbilityType::ResourceGenModifierPlanetRadioactives,
     kRadioactives, kSolarRadioactives, &Resources::radioactives, &ColonyOutput::radioactives_modifier},
}};

// The percent of a figure: the race's shift plus the mood's and the
// population's percents, less the 100 they share; never below 0.
std::int64_t modifierPercent(std::int64_t racial, std::int64_t mood, std::int64_t population) noexcept {
    return std::max<std::int64_t>(saturatingSubtract(saturatingAdd(saturatingAdd(racial, mood), population), 100), 0);
}

// raw scaled up by a bonus in percent, when there is one.
std::int64_t withBonus(std::int64_t raw, std::int64_t bonus) {
    return bonus > 0 ? percentOfRounded(raw, saturatingAdd(100, bonus)) : raw;
}

// The system is the owner's home system. Without a recorded home, finding
// one walks every colony; a system that holds none of the owner's
// homeworlds cannot be it, which its own few colonies tell at once.
bool isHomeSystem(GameState const& state, EmpireId owner, SystemId system) {
    if (state.findSystem(system) == nullptr) return false;
    if (Empire const* const empire = state.findEmpire(owner);
        empire != nullptr && state.findSystem(empire->home_system) != nullptr)
        return empire->home_system == system;
    std::vector<Colony const*> const here = state.empireColoniesIn(owner, system);
    bool const homeworld =
        std::any_of(here.begin(), here.end(), [](Colony const* colony) { return colony->homeworld != 0; });
    return homeworld && state.homeSystem(owner) == system;
}

}  // namespace

ColonyOutput Rules::colonyProduction(GameState const& state, Colony const& colony,
                                     SystemVehicles const* vehicles) const {
    ColonyOutput output = colonyYield(state, colony, vehicles);
    Object const* const planet = state.findObject(colony.planet);
    SystemId const system = planet != nullptr ? planet->system : SystemId::none();
    output.connected = hasSpaceport(state, colony.owner, system);
    output.reproduction_percent = clampTo32(reproductionPercent(state, colony, vehicles));
    if (output.connected) {
        output.delivery_percent = 100;
    } else if (isHomeSystem(state, colony.owner, system)) {
        output.delivery_percent = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(settings.integer("Home System Percentage Value With No Spaceport", 25), 0, 100));
    }
    return output;
}

ColonyOutput Rules::colonyYield(GameState const& state, Colony const& colony, SystemVehicles const* vehicles) const {
    ColonyOutput output;
    Object const* const planet = state.findObject(colony.planet);
    SystemId const system = planet != nullptr ? planet->system : SystemId::none();
    std::int64_t const population = colony.totalPopulation();
    output.mood = moodLevelOf(colony.anger);
    output.blockaded = isBlockaded(state, colony, vehicles);
    if (population <= 0) return output;

    // Supply and the raw sums come from the facilities alone.
    bool supplies = false;
    std::int64_t supply = 0;
    RawSums raw{};
    for (std::int32_t const facility : colony.facilities) {
        AbilityList const abilities = abilitiesOfFacility(static_cast<std::uint32_t>(facility));
        if (hasAbility(abilities, AbilityType::SupplyGeneration)) {
            supplies = true;
            supply = saturatingAdd(supply, sumAbility(abilities, AbilityType::SupplyGeneration));
        }
        bool const producing = std::any_of(kProducing.begin(), kProducing.end(),
                                           [&](AbilityType kind) { return hasAbility(abilities, kind); });
        if (!producing) continue;
        for (std::size_t i = 0; i < kRawCount; ++i) raw[i] = saturatingAdd(raw[i], sumAbility(abilities, kProducing[i]));
        output.facilities_operating = clampTo32(std::int64_t{output.facilities_operating} + 1);
    }
    output.supply = supplies && supply <= 0 ? kUnlimitedSupply : supply;
    if (output.blockaded || output.mood == Mood::Rioting) return output;

    Empire const* const owner = state.findEmpire(colony.owner);
    auto const racial = [&](RacialModifierKind kind) -> std::int64_t {
        return owner != nullptr ? racialModifier(owner->race, kind) : 0;
    };
    std::int64_t const moodPercent = moodModifier(output.mood);
    std::int64_t const populationPercent = populationModifiers(population).production;
    std::vector<ParsedAbility> const abilities = planetAbilities(state, colony);
    bool const finite = state.options.finite_resources;
    std::int32_t const stars = state.starCount(system);

    for (ResourceSource const& resource : kResources) {
        std::int64_t const modifier = modifierPercent(racial(resource.kind), moodPercent, populationPercent);
        output.*resource.modifier = clampTo32(modifier);
        std::int64_t const planetValue = planet != nullptr ? std::max(planet->*resource.planetValue, 0) : 0;
        std::int64_t amount = raw[resource.raw];
        // In a finite-resource game the planet's value is what is left, not
        // a percent.
        if (!finite) amount = percentOfRounded(amount, planetValue);
        amount = withBonus(amount, maxAbilityValue(abilities, resource.planetBonus, 0));
        amount = percentOf(amount, modifier);
        if (finite) {
            amount = std::min(amount, planetValue);
            output.depletion.*resource.amount = amount;
        }
        std::int64_t const solar = saturatingMultiply(raw[resource.solar], stars);
        output.solar.*resource.amount = solar;
        output.production.*resource.amount = saturatingAdd(amount, solar);
    }

    // Points take no planet value, no cap and no solar part.
    std::int64_t const research = modifierPercent(racial(RacialModifierKind::Research), moodPercent, populationPercent);
    output.research_modifier = clampTo32(research);
    output.research = percentOf(
        withBonus(raw[kResearch], maxAbilityValue(abilities, AbilityType::PlanetPointGenerationModifierResearch, 0)),
        research);
    std::int64_t const intelligence =
        modifierPercent(racial(RacialModifierKind::Intelligence), moodPercent, populationPercent);
    output.intelligence_modifier = clampTo32(intelligence);
    output.intelligence = percentOf(withBonus(raw[kIntelligence], maxAbilityValue(
                                                   abilities, AbilityType::PlanetPointGenerationModifierIntelligence, 0)),
                                    intelligence);
    return output;
}

}  // namespace vastrel::game
