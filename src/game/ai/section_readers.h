#pragma once
// The readers of the thirteen computer-player sections. Each never fails:
// a missing key or a value that does not read gives the member's default,
// and every field a reader looks at is reported to markFieldRead.

#include "datafile/data_file.h"
#include "game/ai/race_ai_data.h"

#include <vector>

namespace vastrel::game::ai {

void readRaceAnger(datafile::Record const& record, AngerRules& anger);
void readPolitics(datafile::Record const& record, PoliticsRules& politics);
void readSettings(datafile::Record const& record, AiSettings& settings);
void readGeneral(datafile::Record const& record, RaceProfile& general);
void readFleets(datafile::Record const& record, FleetRules& fleets);
[[nodiscard]] std::vector<ResearchGoal> readResearch(std::vector<datafile::Record> const& records, bool& invalid);
[[nodiscard]] std::vector<DesignTemplate> readDesignCreation(std::vector<datafile::Record> const& records);
[[nodiscard]] std::vector<FacilityPlan> readConstructionFacilities(std::vector<datafile::Record> const& records);
[[nodiscard]] std::vector<VehiclePlan> readConstructionVehicles(std::vector<datafile::Record> const& records);
[[nodiscard]] std::vector<PlanetTypePlan> readPlanetTypes(std::vector<datafile::Record> const& records);
[[nodiscard]] SpeechTexts readSpeech(std::vector<datafile::Record> const& records);
[[nodiscard]] std::vector<Strategy> readStrategies(std::vector<datafile::Record> const& records);
[[nodiscard]] std::vector<UnitPlan> readConstructionUnits(datafile::DataFile const& file, bool& invalid);

}  // namespace vastrel::game::ai
