// The Planet_Types section: the colony types a computer player gives its
// planets, with their limits and resource values.
#include "game/ai/data/section_readers.h"

#include "game/ai/data/section_keys.h"

namespace vastrel::game::ai {

// Gives at most one plan per record, in file order, without merging records that name the same
// planet type. Texts and numbers are taken as they come; no range is checked and the percentages
// are not summed.
std::vector<PlanetTypePlan> readPlanetTypes(std::vector<datafile::Record> const& records) {
    std::vector<PlanetTypePlan> plans;
    for (auto const& record : records) {
        PlanetTypePlan plan;
        plan.states = aiStatesIn(textOf(lookUpKey(record, "AI State")));
        plan.planetType = textOf(lookUpKey(record, "Planet Type"));
        plan.minimumPlanetSize = textOf(lookUpKey(record, "Minimum Planet Size for Type"));
        plan.maxPerSystem = int32Or0(lookUpKey(record, "Max Per System"));
        plan.percentOfColonies = int32Or0(lookUpKey(record, "Percent of Colonies"));
        plan.mineralValue = int32Or0(lookUpKey(record, "Mineral Value"));
        plan.organicsValue = int32Or0(lookUpKey(record, "Organics Value"));
        plan.radioactivesValue = int32Or0(lookUpKey(record, "Radioactives Value"));
        plan.maximumTotalInEmpire = int32Or0(lookUpKey(record, "Maximum Total in Empire"));
        // Only a blank planet type drops the record. A plan with no states or with all values 0 is
        // kept, so users of the list must expect both.
        if (!plan.planetType.empty()) plans.push_back(std::move(plan));
    }
    return plans;
}

}  // namespace vastrel::game::ai
