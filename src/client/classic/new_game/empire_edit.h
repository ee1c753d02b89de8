#pragma once
// An empire being designed on the setup screens: which race a listed empire
// plays and the name it is listed under, the working pair of setup and race
// the Empire Setup dialog changes, and how that pair is kept afterwards: as
// its preset and tier when the race is exactly one of the preset's tiers, as
// a race of the empire's own otherwise. Preset races are always made by
// game::raceFromPreset, so a preset means the same race here as in a new
// game.

#include "game/galaxy/game_setup.h"
#include "game/model/race.h"
#include "ruleset/race_presets.h"

#include <cstdint>
#include <string>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The setup keeps no race of its own while the pair is edited; the race
// being changed is held beside it.
struct EmpireEdit {
    game::EmpireSetup setup;
    game::Race race;

    friend bool operator==(EmpireEdit const&, EmpireEdit const&) = default;
};

// The race the empire plays: its own, else its preset's at its tier, else the
// default race named after the empire (game::raceOfSetup).
[[nodiscard]] game::Race raceOfEmpire(game::Rules const& rules, game::EmpireSetup const& setup);

// The name the empire is listed and checked under: its own, else its
// preset's empire name (the preset's race name when that is empty), else
// its own race's name; may be empty.
[[nodiscard]] std::string empireDisplayName(game::Rules const& rules, game::EmpireSetup const& setup);

// The preset the setup names; null when it names none the data set has.
[[nodiscard]] game::RacePreset const* presetOfEmpire(game::Rules const& rules, game::EmpireSetup const& setup);

// A fresh human empire of the preset at the tier (0 for a negative tier or a
// preset of fewer than two tiers, else at most its last), named and led as
// the preset says.
[[nodiscard]] EmpireEdit editFromPreset(game::Rules const& rules, game::RacePreset const& preset, std::int32_t tier);

// A new human empire without names: the preset given, else the data set's
// first that is not neutral, else none; the default race in the preset's
// style, of the culture "Neutral", the happiness type "Peaceful" and the
// demeanor "Neutral" where the data set has them (else its first), breathing
// "Oxygen" on "Rock" where the lists of race_environment.h offer them.
[[nodiscard]] EmpireEdit newEmpireEdit(game::Rules const& rules, game::RacePreset const* preset);

// The pair for editing a listed empire: its race as raceOfEmpire gives it,
// and the names its preset gives where the setup leaves them empty.
[[nodiscard]] EmpireEdit editOfEmpire(game::Rules const& rules, game::EmpireSetup const& setup);

// The setup to keep: its preset at the first tier whose race is the edited
// one (the setup's own tier tried first), else the edited race as its own.
[[nodiscard]] game::EmpireSetup empireFromEdit(game::Rules const& rules, EmpireEdit const& edit);

// Whether two races are one: texts equal byte for byte, but surface,
// atmosphere and design name file under the data set's name rule; the same
// characteristics, culture and happiness type; the same set of traits
// whatever their order and repeats.
[[nodiscard]] bool sameRace(game::Race const& a, game::Race const& b);

}  // namespace vastrel::client::classic
