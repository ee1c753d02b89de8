// The General and Fleets sections: the race's profile and how it groups
// its warships.
#include "game/ai/data/section_readers.h"

#include "datafile/numbered_fields.h"
#include "game/ai/data/section_keys.h"

namespace vastrel::game::ai {
namespace {

constexpr std::string_view kDivShips = "Fleets Div {} Max Amount of Ships";
constexpr std::string_view kDivPlanets = "Fleets Div {} Max Amount of Planets";
constexpr std::string_view kDivFleets = "Fleets Div {} Num Fleets";

}  // namespace

void readGeneral(datafile::Record const& record, RaceProfile& general) {
    auto const read = [&](std::string_view key, std::string& member) {
        if (auto const* field = lookUpKey(record, key)) member = std::string(field->value());
    };
    read("Name", general.name);
    read("Description", general.description);
    read("Demeanor", general.demeanor);
    read("Culture", general.culture);
}

void readFleets(datafile::Record const& record, FleetRules& fleets) {
    FleetRules read;
    read.divisions.clear();
    // Every division up to the count is kept, keys or not; past the last
    // division with a key the bound keeps one all-zero division, which the
    // fleet planner treats as it would any number of them.
    std::int64_t const count = datafile::boundedEntryCount(
        record, int32Or0(lookUpKey(record, "Fleets Num Divisions")), {kDivShips, kDivPlanets, kDivFleets});
    for (std::int64_t d = 1; d <= count; ++d) {
        FleetDivision division;
        division.maxShips = int32Or0(lookUpNumbered(record, kDivShips, d));
        division.maxPlanets = int32Or0(lookUpNumbered(record, kDivPlanets, d));
        division.fleetCount = int32Or0(lookUpNumbered(record, kDivFleets, d));
        read.divisions.push_back(division);
    }
    read.shipsForFleetsPercent = int32Or0(lookUpKey(record, "Fleets Percentage of Ships For Fleets"));
    read.dontUseForTurns = int32Or0(lookUpKey(record, "Fleets Dont Use For Num Turns"));
    read.defaultFormation = textOf(lookUpKey(record, "Fleets Default Formation"));
    read.defaultStrategy = textOf(lookUpKey(record, "Fleets Default Strategy"));
    read.defensePercent = int32Or0(lookUpKey(record, "Percentage of Fleets to use for defense"));
    fleets = std::move(read);
}

}  // namespace vastrel::game::ai
