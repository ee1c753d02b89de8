/*
 * Looks things up in one loaded record without changing it. The plan searches walk their lists
 * from the back and stop at the first hit, which gives later plans precedence, while the template
 * search walks from the front. Results point into the record's own containers, so they must not
 * outlive it.
 */
#include "game/ai/data/race_ai_data.h"

#include "datafile/names.h"
#include "ruleset/ascii.h"

namespace vastrel::game::ai {

std::vector<std::string> const* RaceAiData::speech(std::string_view key) const {
    auto const found = speechTexts.find(datafile::nameKey(key));
    // A key with an empty list counts as absent, so a non-null result holds at least one text.
    if (found == speechTexts.end() || found->second.empty()) return nullptr;
    return &found->second;
}

VehiclePlan const* RaceAiData::vehiclePlanFor(AiState state) const {
    for (auto it = vehiclePlans.rbegin(); it != vehiclePlans.rend(); ++it) {
        if (it->states.contains(state)) return &*it;
    }
    return nullptr;
}

FacilityPlan const* RaceAiData::facilityPlanFor(AiState state, std::string_view queueType) const {
    for (auto it = facilityPlans.rbegin(); it != facilityPlans.rend(); ++it) {
        if (it->states.contains(state) && datafile::sameName(it->queueType, queueType)) return &*it;
    }
    return nullptr;
}

UnitPlan const* RaceAiData::unitPlanFor(std::string_view colonyType) const {
    // Every text contains the empty one, so without this check the last plan would match.
    if (colonyType.empty()) return nullptr;
    auto const wanted = ruleset::asciiLower(colonyType);
    for (auto it = unitPlans.rbegin(); it != unitPlans.rend(); ++it) {
        // The plan's text is the one searched: "mining" finds a plan for "Mining Colony", but
        // "mining colony" does not find one for "Mining".
        if (ruleset::asciiLower(it->colonyType).find(wanted) != std::string::npos) return &*it;
    }
    return nullptr;
}

DesignTemplate const* RaceAiData::designTemplate(std::string_view name) const {
    for (auto const& t : designTemplates) {
        if (datafile::sameName(t.name, name)) return &t;
    }
    return nullptr;
}

}  // namespace vastrel::game::ai
