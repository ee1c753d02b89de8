// The section records hold no fields yet, so no reader looks at a key: each
// leaves its member as given and returns an empty list.
#include "game/ai/section_readers.h"

namespace vastrel::game::ai {

void readRaceAnger(datafile::Record const&, AngerRules&) {}
void readPolitics(datafile::Record const&, PoliticsRules&) {}
void readSettings(datafile::Record const&, AiSettings&) {}
void readGeneral(datafile::Record const&, RaceProfile&) {}
void readFleets(datafile::Record const&, FleetRules&) {}
std::vector<ResearchGoal> readResearch(std::vector<datafile::Record> const&, bool&) { return {}; }
std::vector<DesignTemplate> readDesignCreation(std::vector<datafile::Record> const&) { return {}; }
std::vector<FacilityPlan> readConstructionFacilities(std::vector<datafile::Record> const&) { return {}; }
std::vector<VehiclePlan> readConstructionVehicles(std::vector<datafile::Record> const&) { return {}; }
std::vector<PlanetTypePlan> readPlanetTypes(std::vector<datafile::Record> const&) { return {}; }
SpeechTexts readSpeech(std::vector<datafile::Record> const&) { return {}; }
std::vector<Strategy> readStrategies(std::vector<datafile::Record> const&) { return {}; }
std::vector<UnitPlan> readConstructionUnits(datafile::DataFile const&, bool&) { return {}; }

}  // namespace vastrel::game::ai
