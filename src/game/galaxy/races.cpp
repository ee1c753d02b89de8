#include "game/galaxy/races.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/galaxy/game_setup.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {

RacePreset const* Rules::findRacePreset(std::string_view name) const {
    auto const found = std::find_if(racePresets.begin(), racePresets.end(), [&](RacePreset const& preset) {
        return datafile::sameName(preset.folder, name) || datafile::sameName(preset.name, name);
    });
    return found == racePresets.end() ? nullptr : &*found;
}

Race raceFromPreset(Rules const& rules, RacePreset const& preset, std::int64_t tier) {
    Race race;
    race.name = preset.name;
    race.style = preset.folder;
    race.biology = preset.biologicalDescription;
    race.society = preset.societyDescription;
    race.history = preset.historyDescription;
    race.demeanor = preset.demeanor;
    race.design_name_file = preset.designNameFile;
    if (!preset.planetType.empty()) race.native_surface = preset.planetType;
    if (!preset.atmosphere.empty()) race.atmosphere = preset.atmosphere;
    race.culture = recordIndexNamed(rules.cultures, preset.culture);
    race.happiness_model = recordIndexNamed(rules.happinessModels, preset.happinessType);
    if (preset.tiers.empty()) return race;

    auto const last = static_cast<std::int64_t>(preset.tiers.size()) - 1;
    RacePresetTier const& chosen = preset.tiers[static_cast<std::size_t>(std::clamp<std::int64_t>(tier, 0, last))];
    // No range check on the amounts: a preset may ask for any value, and the
    // price it then costs is the racial points' business.
    for (RacePresetCharacteristic const& entry : chosen.characteristics) {
        if (std::optional<Characteristic> const which = parseCharacteristic(entry.name))
            race.characteristics[static_cast<std::size_t>(*which)] = entry.amount;
    }
    // Every trait record of the name, not only one: a data set (or a mod's
    // patch) may hold two traits under one name, and the preset asks for
    // whatever that name stands for. Each record is taken once.
    for (std::string const& name : chosen.traits) {
        for (std::size_t i = 0; i < rules.racialTraits.size(); ++i) {
            if (!datafile::sameName(rules.racialTraits[i].name, name)) continue;
            auto const index = static_cast<std::int32_t>(i);
            if (std::find(race.traits.begin(), race.traits.end(), index) == race.traits.end())
                race.traits.push_back(index);
        }
    }
    return race;
}

Race raceOfSetup(Rules const& rules, EmpireSetup const& setup) {
    if (setup.race) return *setup.race;
    if (!setup.preset.empty()) {
        if (RacePreset const* preset = rules.findRacePreset(setup.preset)) return raceFromPreset(rules, *preset, setup.presetTier);
    }
    Race race;
    race.name = setup.name;
    return race;
}

CharacteristicRange characteristicLimits(Rules const& rules, Characteristic characteristic) {
    std::string_view const name = characteristicName(characteristic);
    std::int32_t const first = clampTo32(rules.settings.integer(core::format("Characteristic {} Min Pct", name), 50));
    std::int32_t const second = clampTo32(rules.settings.integer(core::format("Characteristic {} Max Pct", name), 150));
    return {std::min(first, second), std::max(first, second)};
}

}  // namespace vastrel::game
