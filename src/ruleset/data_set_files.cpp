/*
 * Holds the fixed table of data-set files and hands it out as a read-only view.
 */
#include "ruleset/data_set_files.h"

#include <array>

namespace vastrel::ruleset {
namespace {

// Position is reading order, so a new file belongs after those whose names it looks up. The array
// size must change with the list: too few entries would leave trailing ones with an empty name.
constexpr std::array<DataSetFile, 27> kFiles = {{
    {"TechArea.txt", true},
    {"VehicleSize.txt", true},
    {"Components.txt", true},
    {"Facility.txt", true},
    {"PlanetSize.txt", true},
    {"RacialTraits.txt", true},
    {"Cultures.txt", true},
    {"SectType.txt", true},
    {"StellarAbilityTypes.txt", true},
    {"SystemTypes.txt", true},
    {"QuadrantTypes.txt", true},
    {"CompEnhancement.txt", true},
    {"Formations.txt", true},
    {"Happiness.txt", true},
    {"IntelProjects.txt", true},
    {"Events.txt", true},
    {"DefaultStrategies.txt", true},
    {"Settings.txt", true},
    {"DefaultDesignTypes.txt", true},
    {"DefaultColonyTypes.txt", true},
    {"EmpireNames.txt", false},
    {"EmpireTypes.txt", false},
    {"EmperorNames.txt", false},
    {"EmperorTitles.txt", false},
    {"Demeanors.txt", false},
    {"SystemNames.txt", false},
    {"RepairPriorities.txt", false},
}};

}  // namespace

// The view points at static storage and stays valid for the whole run.
std::span<DataSetFile const> dataSetFiles() noexcept { return kFiles; }

}  // namespace vastrel::ruleset
