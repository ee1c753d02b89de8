/*
 * Turns a race, a mood, a population size and a planet's conditions into the percentages and
 * points that the economy applies. A racial modifier starts from its kind's row in a table, sums
 * the characteristic's distance from the average, the culture's field and one or two trait bonuses
 * in 64 bits, and is narrowed to 32 bits only at the end. Mood and population figures come from
 * the settings and a table held by Rules, while the two reproduction bonuses are fixed numbers
 * that need no Rules object.
 */
#include "game/economy/racial_modifiers.h"

#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <array>
#include <optional>
#include <string_view>

namespace vastrel::game {
namespace {

// The culture fields a kind adds; none for the kinds without one.
std::optional<std::int32_t> cultureField(Culture const& culture, RacialModifierKind kind) noexcept {
    // The three resource kinds share the culture's single production field, so a culture cannot
    // favour minerals over organics. The caller reads a missing field as 0.
    switch (kind) {
    case RacialModifierKind::Minerals:
    case RacialModifierKind::Organics:
    case RacialModifierKind::Radioactives: return culture.production;
    case RacialModifierKind::Research: return culture.research;
    case RacialModifierKind::Intelligence: return culture.intelligence;
    case RacialModifierKind::Construction: return culture.spaceYardRate;
    case RacialModifierKind::Maintenance: return culture.maintenance;
    case RacialModifierKind::Happiness: return culture.happiness;
    case RacialModifierKind::Trade: return culture.trade;
    case RacialModifierKind::Reproduction:
    case RacialModifierKind::Tolerance: return std::nullopt;
    }
    return std::nullopt;
}

// One kind's sources. A row is found by the kind's number alone, so reordering the rows or the
// enumerators without the other would silently give a kind another kind's sources.
struct KindSource {
    Characteristic characteristic;
    std::string_view trait;
    std::string_view alsoTrait;  // empty: none
};

// In RacialModifierKind order. "Tollerance" is the data set's own spelling.
constexpr std::array<KindSource, kRacialModifierKindCount> kSources = {{
    {Characteristic::Reproduction, "Reproduction", {}},
    {Characteristic::MiningAptitude, "Mineral Production", "Production"},
    {Characteristic::FarmingAptitude, "Organics Production", "Production"},
    {Characteristic::RefiningAptitude, "Radioactives Production", "Production"},
    {Characteristic::Intelligence, "Research Production", {}},
    {Characteristic::Cunning, "Intelligence Production", {}},
    {Characteristic::ConstructionAptitude, "SY Rate", {}},
    {Characteristic::MaintenanceAptitude, "Maintenance Cost", {}},
    {Characteristic::Happiness, "Population Happiness", {}},
    {Characteristic::EnvironmentalResistance, "Tollerance", {}},
    {Characteristic::PoliticalSavvy, "Trade", {}},
}};

}  // namespace

std::int32_t Rules::racialModifier(Race const& race, RacialModifierKind kind) const noexcept {
    auto const index = static_cast<std::size_t>(kind);
    // The index is unsigned, so this one test catches a kind cast from any number outside the
    // table.
    if (index >= kSources.size()) return 0;
    KindSource const& source = kSources[index];
    // A characteristic 20 above the average, a culture field of -5 and a trait bonus of 10 come to
    // 25.
    std::int64_t delta = std::int64_t{race.characteristic(source.characteristic)} - kAverageCharacteristic;
    if (Culture const* const own = culture(race))
        delta = saturatingAdd(delta, cultureField(*own, kind).value_or(0));
    delta = saturatingAdd(delta, traitBonus(race, source.trait));
    // The second trait is shared by the resource kinds: with "Mineral Production" at 10 and
    // "Production" at 5, minerals gain 15 from traits but a race without "Organics Production"
    // gains only 5 for organics.
    if (!source.alsoTrait.empty()) delta = saturatingAdd(delta, traitBonus(race, source.alsoTrait));
    return clampTo32(delta);
}

std::int64_t Rules::moodModifier(Mood mood) const {
    switch (mood) {
    case Mood::Jubilant: return settings.integer("Mood Jubilant Modifier", 120);
    case Mood::Happy: return settings.integer("Mood Happy Modifier", 110);
    case Mood::Indifferent: return settings.integer("Mood Indifferent Modifier", 100);
    case Mood::Unhappy: return settings.integer("Mood Unhappy Modifier", 90);
    case Mood::Angry: return settings.integer("Mood Angry Modifier", 80);
    case Mood::Rioting: return settings.integer("Mood Riot Modifier", 0);
    }
    return 100;
}

PopulationPercents Rules::populationModifiers(std::int64_t population) const noexcept {
    // The first row that reaches the population wins, so the rows must ascend. With rows at 100
    // and 500, a population of 100 takes the first, 101 the second, and 501 falls through to the
    // default percents.
    for (PopulationModifier const& row : populationModifierTable)
        if (row.population >= population) return PopulationPercents{row.productionPercent, row.spaceYardPercent};
    return PopulationPercents{};
}

std::int32_t moodReproductionBonus(Mood mood) noexcept {
    switch (mood) {
    case Mood::Jubilant: return 5;
    case Mood::Happy: return 2;
    case Mood::Indifferent: return 0;
    case Mood::Unhappy: return -2;
    case Mood::Angry: return -5;
    case Mood::Rioting: return 0;
    }
    return 0;
}

std::int32_t conditionsReproductionBonus(ConditionsLevel level) noexcept {
    switch (level) {
    case ConditionsLevel::Optimal: return 5;
    case ConditionsLevel::Good: return 2;
    case ConditionsLevel::Mild: return 0;
    case ConditionsLevel::Unpleasant: return -2;
    case ConditionsLevel::Harsh: return -5;
    case ConditionsLevel::Deadly: return -20;
    }
    return 0;
}

}  // namespace vastrel::game
