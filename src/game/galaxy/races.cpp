#include "game/galaxy/races.h"

#include "datafile/names.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game {
namespace {

// The index of the first record named `name`; 0 when none is (an empty name
// included), so a race always names a record when the table has one.
template <typename Record>
std::int32_t indexNamed(std::vector<Record> const& records, std::string const& name) {
    if (name.empty()) return 0;
    auto const found = std::find_if(records.begin(), records.end(),
                                    [&](Record const& record) { return datafile::sameName(record.name, name); });
    return found == records.end() ? 0 : static_cast<std::int32_t>(found - records.begin());
}

}  // namespace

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
    race.culture = indexNamed(rules.cultures, preset.culture);
    race.happiness_model = indexNamed(rules.happinessModels, preset.happinessType);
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

}  // namespace vastrel::game
