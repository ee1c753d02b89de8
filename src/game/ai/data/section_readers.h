#pragma once
// The readers of the thirteen computer-player sections. Each never fails
// and reports nothing: a missing key or a value that does not read gives
// the member's default, and every key a reader looks up is reported to
// markFieldRead. Counts from the files are bounded by what the record
// holds, so a hostile count costs no more than the fields behind it.

#include "datafile/data_file.h"
#include "game/ai/data/race_ai_data.h"

#include <string_view>
#include <vector>

namespace vastrel::game::ai {

// Anger and Politics keep a member's value for an absent or bad key.
void readRaceAnger(datafile::Record const& record, AngerRules& anger);
void readPolitics(datafile::Record const& record, PoliticsRules& politics);
// `current` with the keys "{prefix} ..." applied; the first-50-turns key is
// looked up only when asked for.
[[nodiscard]] AngerModifiers readTreatyModifiers(datafile::Record const& record, std::string_view prefix,
                                                 AngerModifiers current, bool readFirst50Turns);
// Settings and Fleets write every member, defaults for what is missing.
void readSettings(datafile::Record const& record, AiSettings& settings);
void readGeneral(datafile::Record const& record, RaceProfile& general);
void readFleets(datafile::Record const& record, FleetRules& fleets);

// The list readers take every record of their file. `invalid`, when given,
// is set (never cleared) when a number the planners need cannot be read.
[[nodiscard]] std::vector<ResearchGoal> readResearch(std::vector<datafile::Record> const& records,
                                                     bool* invalid);
[[nodiscard]] std::vector<DesignTemplate> readDesignCreation(std::vector<datafile::Record> const& records);
[[nodiscard]] std::vector<FacilityPlan> readConstructionFacilities(std::vector<datafile::Record> const& records);
[[nodiscard]] std::vector<VehiclePlan> readConstructionVehicles(std::vector<datafile::Record> const& records);
[[nodiscard]] std::vector<PlanetTypePlan> readPlanetTypes(std::vector<datafile::Record> const& records);
[[nodiscard]] SpeechTexts readSpeech(std::vector<datafile::Record> const& records);
[[nodiscard]] std::vector<Strategy> readStrategies(std::vector<datafile::Record> const& records);
// Regroups the whole file's fields at each second "Colony Type".
[[nodiscard]] std::vector<UnitPlan> readConstructionUnits(datafile::DataFile const& file, bool* invalid);

}  // namespace vastrel::game::ai
