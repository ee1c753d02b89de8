#include "game/galaxy/random_empires.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/galaxy/races.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace vastrel::game {
namespace {

// Personality groups past this one never take part, whatever the settings say.
constexpr std::int64_t kMaxPersonalityGroups = 10;

// What a Gas Giant race that breathes nothing is drawn anew from.
constexpr std::array<std::string_view, 5> kRandomAtmospheres = {"None", "Methane", "Oxygen", "Hydrogen",
                                                                "Carbon Dioxide"};
constexpr std::array<std::string_view, 3> kRandomSurfaces = {"Rock", "Ice", "Gas Giant"};

// The budgets from which a random race takes its preset's richer tiers.
constexpr std::int32_t kSecondTierPoints = 5000;
constexpr std::int32_t kFirstTierPoints = 3000;

// numerator / denominator rounded to the nearest whole number, halves to the
// even one; both non-negative, the denominator above 0.
std::int64_t roundedQuotient(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t const quotient = numerator / denominator;
    std::int64_t const twice = 2 * (numerator % denominator);
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) return quotient + 1;
    return quotient;
}

template <typename Candidates>
RacePreset const* chooseOne(Candidates const& candidates, Random& random) {
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<std::size_t>(random.below(candidates.size()))];
}

// Which presets the used names already take. A used name takes the preset
// whose folder it matches, and also the preset it stands for when a setup
// names that by its race name, so that no race comes twice either way.
std::vector<bool> takenPresets(Rules const& rules, std::span<std::string const> usedNames) {
    std::vector<bool> taken(rules.racePresets.size(), false);
    for (std::string const& name : usedNames) {
        if (RacePreset const* const named = rules.findRacePreset(name))
            taken[static_cast<std::size_t>(named - rules.racePresets.data())] = true;
        for (std::size_t i = 0; i < rules.racePresets.size(); ++i)
            if (datafile::sameName(rules.racePresets[i].folder, name)) taken[i] = true;
    }
    return taken;
}

// The personality group furthest below its share of the settings, counting
// the used presets and the one about to be chosen; none when no group is
// below its share or the data set uses no groups.
std::optional<std::int32_t> groupBelowItsShare(Rules const& rules, std::span<std::string const> usedNames) {
    std::int64_t const groups =
        std::min(rules.settings.integer("Random Player Personality Groups", 0), kMaxPersonalityGroups);
    auto const empires = static_cast<std::int64_t>(usedNames.size()) + 1;
    std::optional<std::int32_t> chosen;
    std::int64_t chosenShare = 0;
    for (std::int32_t group = 1; group <= groups; ++group) {
        auto const members = std::count_if(usedNames.begin(), usedNames.end(), [&](std::string const& name) {
            RacePreset const* const preset = rules.findRacePreset(name);
            return preset != nullptr && preset->personalityGroup == group;
        });
        std::int64_t const share = roundedQuotient(100 * static_cast<std::int64_t>(members), empires);
        std::int64_t const target =
            rules.settings.integer(core::format("Random Player Personality Group {} Percent", group), 0);
        if (share < target && (!chosen || share < chosenShare)) {
            chosen = group;
            chosenShare = share;
        }
    }
    return chosen;
}

// A random race may only spend what it has.
bool withinBudget(Rules const& rules, Race const& race, std::int32_t budget) {
    return rules.racialPoints(race) <= budget;
}

}  // namespace

std::int32_t randomEmpireCount(std::int32_t amount, Random& random) {
    switch (amount) {
    case kRandomPlayersLow:
        return 1 + static_cast<std::int32_t>(random.below(3));
    case kRandomPlayersMedium:
        return 3 + static_cast<std::int32_t>(random.below(5));
    case kRandomPlayersHigh:
        return 6 + static_cast<std::int32_t>(random.below(5));
    default:
        return 1;
    }
}

RacePreset const* Rules::randomRacePreset(Random& random, bool neutral,
                                          std::span<std::string const> usedNames) const {
    std::vector<bool> const taken = takenPresets(*this, usedNames);
    std::vector<RacePreset const*> candidates;
    if (!neutral) {
        if (std::optional<std::int32_t> const group = groupBelowItsShare(*this, usedNames)) {
            for (std::size_t i = 0; i < racePresets.size(); ++i) {
                RacePreset const& preset = racePresets[i];
                if (!preset.neutral && !taken[i] && preset.personalityGroup == *group) candidates.push_back(&preset);
            }
            if (!candidates.empty()) return chooseOne(candidates, random);
        }
    }
    for (std::size_t i = 0; i < racePresets.size(); ++i)
        if (racePresets[i].neutral == neutral && !taken[i]) candidates.push_back(&racePresets[i]);
    return chooseOne(candidates, random);
}

std::vector<std::string> pickRandomPresets(Rules const& rules, std::int64_t count, bool neutral,
                                           std::vector<std::string>& usedNames, Random& random) {
    std::vector<std::string> picked;
    for (std::int64_t i = 0; i < count; ++i) {
        RacePreset const* const preset = rules.randomRacePreset(random, neutral, usedNames);
        if (preset == nullptr) break;
        picked.push_back(preset->folder);
        usedNames.push_back(preset->folder);
    }
    return picked;
}

Race randomRace(Rules const& rules, RacePreset const& preset, std::int32_t racialPoints, Random& random) {
    Race race = raceFromPreset(rules, preset, 0);
    // A Gas Giant race breathing nothing has nowhere it could live; only the
    // full surface name is tested, a preset written "Gas" is kept as it is.
    while (datafile::sameName(race.native_surface, "Gas Giant") && datafile::sameName(race.atmosphere, "None")) {
        race.atmosphere = kRandomAtmospheres[static_cast<std::size_t>(random.below(kRandomAtmospheres.size()))];
        race.native_surface = kRandomSurfaces[static_cast<std::size_t>(random.below(kRandomSurfaces.size()))];
    }
    race.characteristics = Race{}.characteristics;
    race.traits.clear();
    if (racialPoints <= 0 || preset.tiers.empty()) return race;

    std::size_t const wanted = racialPoints >= kSecondTierPoints ? 2 : racialPoints >= kFirstTierPoints ? 1 : 0;
    RacePresetTier const& tier = preset.tiers[std::min(wanted, preset.tiers.size() - 1)];
    for (RacePresetCharacteristic const& entry : tier.characteristics) {
        std::optional<Characteristic> const which = parseCharacteristic(entry.name);
        if (!which || rules.racialPoints(race) >= racialPoints) continue;
        std::int32_t& value = race.characteristics[static_cast<std::size_t>(*which)];
        value = entry.amount;
        if (!withinBudget(rules, race, racialPoints)) value = kAverageCharacteristic;
    }
    for (std::string const& name : tier.traits) {
        auto const record = std::find_if(rules.racialTraits.begin(), rules.racialTraits.end(),
                                         [&](auto const& trait) { return datafile::sameName(trait.name, name); });
        if (record == rules.racialTraits.end()) continue;
        auto const index = static_cast<std::int32_t>(record - rules.racialTraits.begin());
        if (std::find(race.traits.begin(), race.traits.end(), index) != race.traits.end()) continue;
        race.traits.push_back(index);
        if (!withinBudget(rules, race, racialPoints)) race.traits.pop_back();
    }
    return race;
}

std::vector<EmpireSetup> randomComputerEmpires(Rules const& rules, std::int32_t amount, bool wantComputer,
                                               bool wantNeutral, std::size_t existingEmpires,
                                               std::vector<std::string>& usedNames, std::int32_t racialPoints,
                                               Random& random) {
    // Both counts are drawn whatever room is left, so the draws that follow
    // do not depend on how full the game already is.
    std::int64_t computers = wantComputer ? randomEmpireCount(amount, random) : 0;
    std::int64_t neutrals =
        wantNeutral ? std::min<std::int64_t>(kMaxRandomNeutralEmpires, randomEmpireCount(amount, random)) : 0;
    auto const room =
        static_cast<std::int64_t>(existingEmpires <= kMaxEmpires ? kMaxEmpires - existingEmpires : 0);
    computers = std::min(room, computers);
    neutrals = std::min(room - computers, neutrals);

    std::vector<EmpireSetup> added;
    auto const addEmpires = [&](std::int64_t count, bool neutral) {
        std::vector<std::string> scratch = usedNames;
        for (std::string const& name : pickRandomPresets(rules, count, neutral, scratch, random)) {
            RacePreset const* const preset = rules.findRacePreset(name);
            if (preset == nullptr) continue;
            EmpireSetup setup;
            setup.kind = neutral ? kEmpireNeutral : kEmpireComputer;
            setup.preset = name;
            setup.presetTier = 0;
            setup.race = randomRace(rules, *preset, racialPoints, random);
            usedNames.push_back(name);
            added.push_back(std::move(setup));
        }
    };
    addEmpires(computers, false);
    addEmpires(neutrals, true);
    return added;
}

}  // namespace vastrel::game
