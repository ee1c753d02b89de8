#pragma once
// The state of one data-set load and the readers that several table steps
// share. Only the loader and its table steps include this.

#include "datafile/data_file.h"
#include "datafile/problems.h"
#include "datafile/record_reader.h"
#include "game/ability.h"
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

struct Loader {
    Loader(std::string folder, FileOpener opener, LoadOptions const& options);

    std::string dataFolder;
    FileOpener openFile;
    std::vector<game::ModAbility> modAbilities;
    Ruleset ruleset;
    datafile::Problems problems;

    // Reports an ability type that is neither known nor declared by a mod
    // (error), or known but acted on by no rule (warning).
    void checkAbilityType(datafile::RecordReader& reader, std::string_view type);
};

// How many numbered entries to read for the count `count` of `countField`.
// A count from a damaged or hostile file can be far beyond what the record
// holds, and every entry read costs time and a message per missing field, so
// entries are read up to one past the highest number its fields use and
// never more than one past the number of its fields; a count beyond that is
// reported once and the rest is not read. 0 for a count of 0 or less.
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

}  // namespace vastrel::ruleset::detail
