#pragma once
// The shifts a race, a mood and a planet's conditions give the figures that
// production, construction, maintenance, happiness and growth work with.
// The queries that need the data set are members of Rules (rules.h:
// racialModifier, moodModifier, populationModifiers); these need none.

#include "game/names/model_names.h"

#include <cstdint>

namespace vastrel::game {

// Which figure Rules::racialModifier shifts, with the characteristic, the
// culture field and the trait bonuses it adds up:
//   Reproduction  Reproduction; no culture; "Reproduction"
//   Minerals      Mining Aptitude; production; "Mineral Production", "Production"
//   Organics      Farming Aptitude; production; "Organics Production", "Production"
//   Radioactives  Refining Aptitude; production; "Radioactives Production", "Production"
//   Research      Intelligence; research; "Research Production"
//   Intelligence  Cunning; intelligence; "Intelligence Production"
//   Construction  Construction Aptitude; shipyard rate; "SY Rate"
//   Maintenance   Maintenance Aptitude; maintenance; "Maintenance Cost"
//   Happiness     Happiness; happiness; "Population Happiness"
//   Tolerance     Environmental Resistance; no culture; "Tollerance"
//   Trade         Political Savvy; trade; "Trade"
enum class RacialModifierKind : std::uint8_t {
    Reproduction = 0,
    Minerals = 1,
    Organics = 2,
    Radioactives = 3,
    Research = 4,
    Intelligence = 5,
    Construction = 6,
    Maintenance = 7,
    Happiness = 8,
    Tolerance = 9,
    Trade = 10,
};
inline constexpr int kRacialModifierKindCount = 11;

// Growth points of a mood: 5, 2, 0, -2, -5 from Jubilant to Angry; 0 for
// Rioting (a rioting colony does not grow at all) and any other level.
[[nodiscard]] std::int32_t moodReproductionBonus(Mood mood) noexcept;

// Growth points of a planet's conditions: 5, 2, 0, -2, -5, -20 from Optimal
// to Deadly; 0 for any other level.
[[nodiscard]] std::int32_t conditionsReproductionBonus(ConditionsLevel level) noexcept;

}  // namespace vastrel::game
