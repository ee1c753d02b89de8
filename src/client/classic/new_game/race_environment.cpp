/*
 * Builds the name lists by walking the sector types for planets and then the race presets, so a
 * spelling from a planet wins over a preset's. Both lists go through addDistinct, which drops
 * blanks and repeats, and then through preferredFirst, which only reorders. Neither list comes
 * back empty, because a fallback is put in before the ordering. The picture lookup works on the
 * same planets but reads the presets not at all.
 */
#include "client/classic/new_game/race_environment.h"

#include "datafile/names.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <span>

namespace vastrel::client::classic {
namespace {

constexpr std::array<std::string_view, 5> kPreferredAtmospheres = {"None", "Methane", "Oxygen", "Hydrogen",
                                                                   "Carbon Dioxide"};
constexpr std::array<std::string_view, 3> kPreferredPlanetTypes = {"Rock", "Ice", "Gas Giant"};

bool isPlanet(game::SectType const& type) {
    return datafile::sameName(type.physicalType, "Planet");
}

// A name of blanks alone names nothing, as an empty one.
void addDistinct(std::vector<std::string>& names, std::string const& name) {
    if (datafile::trimmed(name).empty()) return;
    bool const listed =
        std::any_of(names.begin(), names.end(), [&](std::string const& known) { return datafile::sameName(known, name); });
    if (!listed) names.push_back(name);
}

// The preferred names the list holds, in the preferred order and the list's
// spelling, then the rest of the list as it was.
std::vector<std::string> preferredFirst(std::vector<std::string> const& names, std::span<std::string_view const> preferred) {
    // The result is a permutation of the input, with `taken` marking what the first pass has
    // already moved. For example, Oxygen, Argon, None against the preferred atmospheres gives
    // None, Oxygen, Argon.
    std::vector<std::string> ordered;
    ordered.reserve(names.size());
    std::vector<bool> taken(names.size(), false);
    for (std::string_view const wanted : preferred) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (taken[i] || !datafile::sameName(names[i], wanted)) continue;
            ordered.push_back(names[i]);
            taken[i] = true;
            break;
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!taken[i]) ordered.push_back(names[i]);
    }
    return ordered;
}

}  // namespace

std::vector<std::string> atmosphereChoices(game::Rules const& rules) {
    std::vector<std::string> names;
    for (game::SectType const& type : rules.sectTypes) {
        if (isPlanet(type)) addDistinct(names, type.planetAtmosphere);
    }
    for (game::RacePreset const& preset : rules.racePresets) addDistinct(names, preset.atmosphere);
    if (names.empty()) names.emplace_back("Oxygen");
    return preferredFirst(names, kPreferredAtmospheres);
}

std::vector<std::string> planetTypeChoices(game::Rules const& rules) {
    std::vector<std::string> names;
    // Both sources pass through this filter, so "None" can't enter from a planet or from a preset.
    auto const add = [&](std::string const& name) {
        if (!datafile::sameName(name, "None")) addDistinct(names, name);
    };
    for (game::SectType const& type : rules.sectTypes) {
        if (isPlanet(type)) add(type.planetPhysicalType);
    }
    for (game::RacePreset const& preset : rules.racePresets) add(preset.planetType);
    if (names.empty()) names.assign(kPreferredPlanetTypes.begin(), kPreferredPlanetTypes.end());
    return preferredFirst(names, kPreferredPlanetTypes);
}

std::optional<std::uint32_t> homePlanetPicture(game::Rules const& rules, std::string_view planetType,
                                               std::string_view atmosphere) {
    game::SectType const* chosen = nullptr;
    for (game::SectType const& type : rules.sectTypes) {
        if (!isPlanet(type) || !datafile::sameName(type.planetPhysicalType, planetType) ||
            !datafile::sameName(type.planetAtmosphere, atmosphere)) {
            continue;
        }
        if (datafile::sameName(type.planetSize, "Large") || datafile::sameName(type.planetSize, "Medium")) {
            chosen = &type;
            break;
        }
        // Only the first match of another size is remembered, and the search goes on for a Large
        // or Medium one. With Small, Huge, Medium in that order, Small is kept, Huge is passed
        // over and Medium is returned.
        if (chosen == nullptr) chosen = &type;
    }
    // The sign is tested before the cast, since -1 would otherwise turn into picture 4294967295.
    if (chosen == nullptr || chosen->pictureNumber < 0) return std::nullopt;
    return static_cast<std::uint32_t>(chosen->pictureNumber);
}

}  // namespace vastrel::client::classic
