/*
 * Builds the text lines that say what raises or lowers a planet's or a vehicle's figures.
 * planetModifierTexts and vehicleModifierTexts start an empty list, and the helpers append to it,
 * so the order of the calls is the order of the lines on screen. Abilities come first and need no
 * owner; the lines after them are reached only once the owning empire is found. Figures equal to
 * their neutral value (the average, 0 or 100, by kind) give no line. Nothing is kept between
 * calls.
 */
#include "client/classic/reports/report_texts.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace vastrel::client::classic {
namespace {

using game::Characteristic;

// Trait types, as the data spells them, whose descriptions belong in a planet's list. The last two
// entries differ only in spelling, so a trait is matched under either form.
constexpr std::array<std::string_view, 20> kPlanetTraitTypes = {
    "Reproduction",       "Mineral Production",   "Organics Production", "Radioactives Production",
    "Research Production", "Intelligence Production", "SY Rate",          "No Plagues",
    "No Spaceports",      "Population Happiness", "Planet Storage Space", "Planetary SY Rate",
    "Mineral Storage",    "Organics Storage",     "Radioactives Storage", "Production",
    "Trade",              "Ground Combat",        "Tolerance",           "Tollerance",
};
constexpr std::array<std::string_view, 8> kShipTraitTypes = {
    "Maintenance Cost", "Supply Cost", "Vehicle Speed", "Ship Bonus",
    "Space Combat",     "Repair",      "Ship Attack",   "Ship Defense",
};

using NamedCharacteristic = std::pair<Characteristic, std::string_view>;
// The order here is the order of the lines. Each name is put after the percentage as it stands, so
// it must read well in the middle of a line.
constexpr std::array<NamedCharacteristic, 11> kPlanetCharacteristics = {{
    {Characteristic::PhysicalStrength, "ground combat"},
    {Characteristic::Intelligence, "research"},
    {Characteristic::Cunning, "intelligence"},
    {Characteristic::EnvironmentalResistance, "tolerance"},
    {Characteristic::Reproduction, "reproduction"},
    {Characteristic::Happiness, "happiness"},
    {Characteristic::PoliticalSavvy, "trade"},
    {Characteristic::MiningAptitude, "mineral production"},
    {Characteristic::FarmingAptitude, "organics production"},
    {Characteristic::RefiningAptitude, "radioactives production"},
    {Characteristic::ConstructionAptitude, "space yard rate"},
}};
constexpr std::array<NamedCharacteristic, 4> kShipCharacteristics = {{
    {Characteristic::Aggressiveness, "ship attack"},
    {Characteristic::Defensiveness, "ship defense"},
    {Characteristic::RepairAptitude, "repair rate"},
    {Characteristic::MaintenanceAptitude, "maintenance"},
}};

// Writes each characteristic as its distance from the average: ten points above it on Intelligence
// gives "Racial Trait: +10% research", five below gives "-5%". One that sits exactly on the
// average is left out.
void characteristicTexts(game::Race const& race, std::span<NamedCharacteristic const> named,
                         std::vector<std::string>& lines) {
    for (auto const& [which, name] : named) {
        std::int32_t const value = race.characteristic(which);
        if (value != game::kAverageCharacteristic)
            lines.push_back(core::format("Racial Trait: {} {}", percentText(value - game::kAverageCharacteristic), name));
    }
}

// "0M" for the first row; after a row up to q, "{q + 1}M", or in billions
// once q passes 9998.
[[nodiscard]] std::string populationLabel(std::span<game::PopulationModifier const> rows, std::size_t row) {
    // The first row has no row before it to count on from, so it must be answered before rows[row
    // - 1] is read.
    if (row == 0) return "0M";
    std::int64_t const previous = rows[row - 1].population;
    if (previous <= 9998) return core::format("{}M", previous + 1);
    // Whole billions of previous + 1, rounded down: 9999 gives 9 + 1000 / 1000 = 10, so "10B";
    // 10500 gives 10 + 501 / 1000 = 10, "10B" as well.
    return core::format("{}B", previous / 1000 + (previous % 1000 + 1) / 1000);
}

// Adds up to two lines for the colony's population, both under the label of the table row it falls
// in.
void populationTexts(game::Rules const& rules, game::Colony const& colony, std::vector<std::string>& lines) {
    std::int64_t const people = colony.totalPopulation();
    std::span<game::PopulationModifier const> const rows = rules.populationModifierTable;
    // Stops at the first row whose population is not below the people, so a row's figure is its
    // inclusive upper end, and the rows must ascend. With rows up to 100 and 500, 500 people stop
    // at the second, labelled "101M".
    std::size_t row = 0;
    while (row < rows.size() && rows[row].population < people) ++row;
    // More people than the last row covers, or an empty table, gives no population line at all.
    if (row == rows.size()) return;
    std::string const label = populationLabel(rows, row);
    game::PopulationPercents const percents = rules.populationModifiers(people);
    // The modifiers are percentages of the normal rate, so 100 changes nothing and 120 is written
    // as "+20%".
    if (percents.production != 100)
        lines.push_back(
            core::format("Population level {}: {} production", label, signedPercentText(percents.production - 100)));
    if (percents.spaceYard != 100)
        lines.push_back(core::format("Population level {}: {} construction rate", label,
                                    signedPercentText(percents.spaceYard - 100)));
}

}  // namespace

std::string percentText(std::int64_t percent) { return core::format("{:+}%", percent); }

// The blank before a negative figure adds to the one in the caller's format, so -20 after
// "Happiness:" stands behind two blanks.
std::string signedPercentText(std::int64_t percent) {
    return percent >= 0 ? core::format("+{}%", percent) : core::format(" {}%", percent);
}

void racialTraitTexts(game::Rules const& rules, std::span<std::int32_t const> traits, bool planet,
                      std::vector<std::string>& lines) {
    // The two arrays differ in length and so in type; both arms are made spans to give the
    // conditional one common type.
    std::span<std::string_view const> const types =
        planet ? std::span<std::string_view const>(kPlanetTraitTypes) : std::span<std::string_view const>(kShipTraitTypes);
    for (std::int32_t const id : traits) {
        if (id < 0 || static_cast<std::size_t>(id) >= rules.racialTraits.size()) continue;
        game::RacialTrait const& trait = rules.racialTraits[static_cast<std::size_t>(id)];
        for (std::string_view const type : types) {
            if (datafile::sameName(trait.traitType, type)) {
                lines.push_back(trait.description);
                // One matching type is enough; stopping here keeps a trait's description from
                // being added twice.
                break;
            }
        }
    }
}

// Goes from what holds for the object itself to what holds only for the empire's colony on it, and
// returns early with the lines gathered so far when a step does not apply.
std::vector<std::string> planetModifierTexts(game::Rules const& rules, game::GameState const& state,
                                             std::int32_t object, game::EmpireId empire, bool traits) {
    std::vector<std::string> lines;
    game::Object const* const found = object < 0 ? nullptr : state.findObject(game::ObjectId{object});
    if (found == nullptr) return lines;
    for (game::Ability const& ability : found->abilities) lines.push_back(ability.description);
    auto const slot = static_cast<std::size_t>(object);
    // The colonies are indexed by the object's own id, and a slot may be empty, so both the range
    // and the slot are tested before the colony is read.
    if (slot >= state.colonies.size() || !state.colonies[slot]) return lines;
    game::Colony const& colony = *state.colonies[slot];
    game::Empire const* const owner = state.findEmpire(empire);
    // A colony of another empire ends the list here, which leaves out its population and mood as
    // well as its owner's traits.
    if (colony.owner != empire || owner == nullptr) return lines;
    game::Race const& race = owner->race;
    if (traits) {
        racialTraitTexts(rules, race.traits, true, lines);
        characteristicTexts(race, kPlanetCharacteristics, lines);
        if (game::Culture const* const culture = rules.culture(race)) {
            std::array<std::pair<std::int32_t, std::string_view>, 7> const values = {{
                {culture->production, "production"},
                {culture->research, "research"},
                {culture->intelligence, "intelligence"},
                {culture->trade, "trade"},
                {culture->groundCombat, "ground combat"},
                {culture->happiness, "happiness"},
                {culture->spaceYardRate, "space yard rate"},
            }};
            for (auto const& [value, name] : values) {
                // Cultural values are already differences from normal, so 0 is the neutral one and
                // nothing is subtracted, unlike the characteristics above.
                if (value != 0) lines.push_back(core::format("Cultural Trait: {} {}", percentText(value), name));
            }
        }
    }
    // Population and mood stand outside the `traits` test: they are written for the empire's
    // colony even when its owner's traits are left out.
    populationTexts(rules, colony, lines);
    std::int64_t const mood = rules.moodModifier(game::moodLevelOf(colony.anger));
    if (mood != 100) lines.push_back(core::format("Happiness: {} production", signedPercentText(mood - 100)));
    return lines;
}

// The hull's abilities are listed whoever owns the vehicle; racial and cultural lines follow only
// with `traits` and an owner the state knows.
std::vector<std::string> vehicleModifierTexts(game::Rules const& rules, game::GameState const& state,
                                              game::Vehicle const& vehicle, bool traits) {
    std::vector<std::string> lines;
    // The design is checked before its hull is read, and the hull again against the rules' sizes;
    // failing either test only drops the abilities, and the owner's traits still follow.
    if (vehicle.design >= 0 && static_cast<std::size_t>(vehicle.design) < state.designs.size()) {
        auto const hull = static_cast<std::size_t>(state.designs[static_cast<std::size_t>(vehicle.design)].hull);
        if (hull < rules.vehicleSizes.size()) {
            for (game::Ability const& ability : rules.vehicleSizes[hull].abilities) lines.push_back(ability.description);
        }
    }
    game::Empire const* const owner = state.findEmpire(vehicle.owner);
    if (!traits || owner == nullptr) return lines;
    game::Race const& race = owner->race;
    racialTraitTexts(rules, race.traits, false, lines);
    characteristicTexts(race, kShipCharacteristics, lines);
    if (game::Culture const* const culture = rules.culture(race)) {
        std::array<std::pair<std::int32_t, std::string_view>, 3> const values = {{
            {culture->spaceCombat, "space combat"},
            {culture->maintenance, "maintenance cost"},
            {culture->repair, "repair"},
        }};
        for (auto const& [value, name] : values) {
            if (value != 0) lines.push_back(core::format("{} {}", percentText(value), name));
        }
    }
    return lines;
}

}  // namespace vastrel::client::classic
