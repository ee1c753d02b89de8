#pragma once
// The ready-made races of an installation: one folder per race under
// "Pictures/Races" (and neutral races under "Pictures/RaceNeutral"), each
// with a general file of names, texts and up to three race options, and a
// settings file with the race's personality group. New games offer them as
// the races to choose from and turn a preset and one of its tiers into the
// race of an empire; names are resolved against the data set only there.

#include "ruleset/game_files.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

struct RacePresetCharacteristic {
    std::string name;        // as written; empty when the type field is absent
    std::int32_t amount = 0; // 0 when absent or not a whole number

    friend bool operator==(RacePresetCharacteristic const&, RacePresetCharacteristic const&) = default;
};

// One race option. Options with neither characteristics nor traits are left
// out, so a tier's position is not always its option number.
struct RacePresetTier {
    std::vector<RacePresetCharacteristic> characteristics;
    std::vector<std::string> traits; // advanced traits, non-empty ones only

    friend bool operator==(RacePresetTier const&, RacePresetTier const&) = default;
};

struct RacePreset {
    std::string folder; // the race's folder name as listed
    bool neutral = false;
    std::string name; // the folder's name when the file gives none
    std::string description;
    std::string empireName;
    std::string empireType;
    std::string emperorName;
    std::string emperorTitle;
    std::string biologicalDescription;
    std::string societyDescription;
    std::string historyDescription;
    std::string demeanor;
    std::string culture;
    std::string happinessType;
    std::string planetType;
    std::string atmosphere;
    std::string designNameFile;
    std::vector<RacePresetTier> tiers; // at most three
    std::int32_t personalityGroup = 0;

    friend bool operator==(RacePreset const&, RacePreset const&) = default;
};

// Ordinary races first, then neutral ones, each folder in byte order of
// its name. Never fails: missing folders and files only shorten the list.
[[nodiscard]] std::vector<RacePreset> loadRacePresets(ruleset::GameFiles const& files);
[[nodiscard]] std::vector<RacePreset> loadRacePresets(std::filesystem::path const& installFolder);

// Appends the presets of the race folders inside `folder` to `out`.
void readRacePresetFolder(ruleset::GameFiles const& files, std::string_view folder, bool neutral,
                          std::vector<RacePreset>& out);

}  // namespace vastrel::game
