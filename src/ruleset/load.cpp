#include "ruleset/load.h"

#include "core/format.h"
#include "core/text_encoding.h"
#include "ruleset/data_set_files.h"
#include "ruleset/detail/loader.h"
#include "ruleset/file_no_case.h"
#include "ruleset/game_files.h"

#include <optional>

namespace vastrel::ruleset {
namespace {

using detail::Loader;

// Files 1 to 20 hold records; 21 to 27 are name lists, which may also be
// plain lists of lines.
constexpr std::size_t kRecordFileCount = 20;

using TableStep = void (*)(Loader&, datafile::DataFile const&);

// The step that fills the table of a file.
TableStep stepFor(std::string_view file) {
    if (file == "VehicleSize.txt") return detail::readVehicleSizes;
    if (file == "Components.txt") return detail::readComponents;
    if (file == "Facility.txt") return detail::readFacilities;
    if (file == "PlanetSize.txt") return detail::readPlanetSizes;
    if (file == "RacialTraits.txt") return detail::readRacialTraits;
    if (file == "Cultures.txt") return detail::readCultures;
    if (file == "SectType.txt") return detail::readSectTypes;
    if (file == "StellarAbilityTypes.txt") return detail::readStellarAbilityTypes;
    if (file == "SystemTypes.txt") return detail::readSystemTypes;
    if (file == "QuadrantTypes.txt") return detail::readQuadrantTypes;
    if (file == "CompEnhancement.txt") return detail::readMounts;
    if (file == "Formations.txt") return detail::readFormations;
    if (file == "Happiness.txt") return detail::readHappinessModels;
    if (file == "IntelProjects.txt") return detail::readIntelProjects;
    if (file == "Events.txt") return detail::readEventTypes;
    if (file == "DefaultStrategies.txt") return detail::readStrategies;
    if (file == "Settings.txt") return detail::readSettings;
    if (file == "DefaultDesignTypes.txt") return detail::readDesignTypes;
    if (file == "DefaultColonyTypes.txt") return detail::readColonyTypes;
    if (file == "EmpireNames.txt") return detail::readEmpireNames;
    if (file == "EmpireTypes.txt") return detail::readEmpireTypes;
    if (file == "EmperorNames.txt") return detail::readEmperorNames;
    if (file == "EmperorTitles.txt") return detail::readEmperorTitles;
    if (file == "Demeanors.txt") return detail::readDemeanors;
    if (file == "SystemNames.txt") return detail::readSystemNames;
    if (file == "RepairPriorities.txt") return detail::readRepairPriorities;
    return nullptr;
}

// Opens one file of the data set; nothing when it cannot be opened, which is
// reported as an error for a required file and a warning for a name list.
std::optional<datafile::DataFile> openDataSetFile(Loader& loader, DataSetFile const& entry, bool recordFile) {
    datafile::ReadResult opened = loader.openFile(entry.name);
    if (!opened.ok()) {
        std::string message = core::format("{}: {}", entry.name, opened.error);
        (entry.required ? loader.problems.errors : loader.problems.warnings).push_back(std::move(message));
        return std::nullopt;
    }
    // Such a file is one long line: whatever else goes wrong, this is why.
    if (opened.file->crOnlyLineEnds)
        loader.problems.warnings.push_back(core::format("{}: lines end with CR only", entry.name));
    if (recordFile && !opened.file->sectioned)
        loader.problems.errors.push_back(core::format("{}: no *BEGIN* data section", entry.name));
    return std::move(*opened.file);
}

// A required level above what the required area can reach can never be met.
void checkRequiredLevels(Loader& loader) {
    std::vector<game::TechArea> const& areas = loader.ruleset.techAreas;
    for (game::TechArea const& area : areas) {
        for (game::TechRequirement const& requirement : area.requirements) {
            if (requirement.area >= areas.size()) continue;
            game::TechArea const& required = areas[requirement.area];
            if (requirement.level > required.maximumLevel)
                loader.problems.warnings.push_back(
                    core::format("TechArea.txt [{}]: requires {} level {} but its maximum is {}", area.name,
                                 required.name, requirement.level, required.maximumLevel));
        }
    }
}

// References that only the whole data set can settle.
void closingChecks(Loader& loader) {
    loader.ruleset.buildNameIndexes();
    detail::resolveQuadrantSystemTypes(loader);
    detail::checkSystemTypesStellarAbilities(loader);
    detail::checkTraitNames(loader);
    checkRequiredLevels(loader);
}

void readRuleset(LoadResult& result, Loader& loader) {
    std::span<DataSetFile const> const files = dataSetFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
        DataSetFile const& entry = files[i];
        bool const recordFile = i < kRecordFileCount;
        std::optional<datafile::DataFile> file = openDataSetFile(loader, entry, recordFile);
        if (i == 0) {
            // Without tech areas nothing else can be resolved: this folder is
            // no data set.
            if (!file) {
                result.problems = std::move(loader.problems);
                return;
            }
            detail::readTechAreas(loader, *file);
            continue;
        }
        if (!file) continue;
        if (TableStep const step = stepFor(entry.name)) step(loader, *file);
    }
    closingChecks(loader);
    result.ruleset = std::move(loader.ruleset);
    result.problems = std::move(loader.problems);
}

}  // namespace

LoadResult loadRuleset(std::shared_ptr<GameFiles const> files, LoadOptions const& options) {
    LoadResult result;
    if (!files) {
        result.problems.errors.emplace_back("No game files were given to read the data set from.");
        return result;
    }
    GameFiles const& source = *files;
    Loader loader(core::pathToUtf8(source.dataFolder()),
                  [&source](std::string_view name) { return source.readFile(name); }, options);
    readRuleset(result, loader);
    if (result.ruleset) result.ruleset->gameFiles = std::move(files);
    return result;
}

LoadResult loadRuleset(std::filesystem::path const& folder) {
    LoadResult result;
    // The folder is listed once for the 27 files, not once for each.
    FolderEntries const entries(folder);
    Loader loader(core::pathToUtf8(folder), [&entries](std::string_view name) { return readDataSetFile(entries, name); },
                  LoadOptions{});
    readRuleset(result, loader);
    return result;
}

}  // namespace vastrel::ruleset
