#pragma once
// The state of one data-set load and the readers that several table steps
// share. Only the loader and its table steps include this.

#include "datafile/data_file.h"
#include "datafile/problems.h"
#include "datafile/record_reader.h"
#include "game/abilities/ability.h"
#include "ruleset/load.h"
#include "ruleset/ruleset.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::ruleset::detail {

// A data-set file by name: parsed, or the reason it could not be had.
using FileOpener = std::function<datafile::ReadResult(std::string_view name)>;

// A quadrant type entry's system type, named in "QuadrantTypes.txt" and
// resolved once "SystemTypes.txt" is known in full.
struct PendingSystemType {
    std::size_t quadrantIndex = 0; // position of the quadrant type
    std::size_t entryIndex = 0;    // position of the entry in its entries
    std::string name;              // as written
    std::string origin;            // the quadrant type record's origin
};

struct Loader {
    Loader(std::string folder, FileOpener opener, LoadOptions const& options);

    std::string dataFolder;
    FileOpener openFile;
    std::vector<game::ModAbility> modAbilities;
    Ruleset ruleset;
    datafile::Problems problems;
    std::vector<PendingSystemType> pendingSystemTypes;
    std::vector<std::string> racialTraitOrigins; // one per racial trait, for the closing checks

    // Reports an ability type that is neither known nor declared by a mod
    // (error), or known but acted on by no rule (warning).
    void checkAbilityType(datafile::RecordReader& reader, std::string_view type);
};

// How many numbered entries to read for the count `count` of `countField`.
// A count from a damaged or hostile file can be far beyond what the record
// holds, and every entry read costs time and a message per missing field, so
// entries are read only as far as datafile::boundedEntryCount allows; a
// count beyond that is reported here and the rest is not read. 0 for a
// count of 0 or less.
[[nodiscard]] std::int64_t boundedCount(datafile::RecordReader& reader, std::string_view countField,
                                        std::int64_t count, std::initializer_list<std::string_view> patterns);

// "Number of Tech Req" and its numbered "Tech Area Req {}" / "Tech Level Req
// {}", resolved through the tech-area index; an unknown area is reported
// and left out.
[[nodiscard]] std::vector<game::TechRequirement> readTechRequirements(Loader& loader,
                                                                      datafile::RecordReader& reader);

// A set of vehicle types written in one field: words separated by
// backslashes and commas.
[[nodiscard]] std::uint16_t readVehicleTypes(datafile::RecordReader& reader, std::string_view field);

// "Number of Abilities" and at most 20 numbered abilities; entries of type
// "None" or no type are left out, every other type is checked.
[[nodiscard]] std::vector<game::Ability> readRecordAbilities(Loader& loader, datafile::RecordReader& reader);

// The table steps, each given its opened file.
void readTechAreas(Loader& loader, datafile::DataFile const& file);
void readVehicleSizes(Loader& loader, datafile::DataFile const& file);
void readComponents(Loader& loader, datafile::DataFile const& file);
void readFacilities(Loader& loader, datafile::DataFile const& file);
void readPlanetSizes(Loader& loader, datafile::DataFile const& file);
void readRacialTraits(Loader& loader, datafile::DataFile const& file);
void readCultures(Loader& loader, datafile::DataFile const& file);
void readSectTypes(Loader& loader, datafile::DataFile const& file);
void readStellarAbilityTypes(Loader& loader, datafile::DataFile const& file);
void readSystemTypes(Loader& loader, datafile::DataFile const& file);
void readQuadrantTypes(Loader& loader, datafile::DataFile const& file);
void readMounts(Loader& loader, datafile::DataFile const& file);
void readFormations(Loader& loader, datafile::DataFile const& file);
void readHappinessModels(Loader& loader, datafile::DataFile const& file);
void readIntelProjects(Loader& loader, datafile::DataFile const& file);
void readEventTypes(Loader& loader, datafile::DataFile const& file);
void readStrategies(Loader& loader, datafile::DataFile const& file);
void readSettings(Loader& loader, datafile::DataFile const& file);
void readDesignTypes(Loader& loader, datafile::DataFile const& file);
void readColonyTypes(Loader& loader, datafile::DataFile const& file);
void readEmpireNames(Loader& loader, datafile::DataFile const& file);
void readEmpireTypes(Loader& loader, datafile::DataFile const& file);
void readEmperorNames(Loader& loader, datafile::DataFile const& file);
void readEmperorTitles(Loader& loader, datafile::DataFile const& file);
void readDemeanors(Loader& loader, datafile::DataFile const& file);
void readSystemNames(Loader& loader, datafile::DataFile const& file);
void readRepairPriorities(Loader& loader, datafile::DataFile const& file);

// The closing checks that settle references between files, run once every
// file is read and the name indexes are rebuilt: quadrant types' system
// types, system types' stellar ability types, racial traits' trait names.
void resolveQuadrantSystemTypes(Loader& loader);
void checkSystemTypesStellarAbilities(Loader& loader);
void checkTraitNames(Loader& loader);

}  // namespace vastrel::ruleset::detail
