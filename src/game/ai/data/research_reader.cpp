// The Research section: the tech areas a race aims at in each AI state.
#include "game/ai/data/section_readers.h"

#include "game/ai/data/section_keys.h"

namespace vastrel::game::ai {

std::vector<ResearchGoal> readResearch(std::vector<datafile::Record> const& records, bool* invalid) {
    std::vector<ResearchGoal> goals;
    // An unreadable level or share spoils the whole file for the planner,
    // which then works without goals; the goal itself is still listed.
    auto const integer = [&](datafile::Field const* field) {
        if (field == nullptr) return std::int32_t{0};
        auto const value = int32Of(field);
        if (!value && invalid != nullptr) *invalid = true;
        return value.value_or(0);
    };
    for (auto const& record : records) {
        ResearchGoal goal;
        goal.states = aiStatesIn(textOf(lookUpKey(record, "AI State")));
        goal.techAreaName = textOf(lookUpKey(record, "Tech Area Name"));
        goal.techAreaLevel = integer(lookUpKey(record, "Tech Area Level"));
        goal.techAreaMinPercent = integer(lookUpKey(record, "Tech Area Min Percent"));
        if (!goal.techAreaName.empty()) goals.push_back(std::move(goal));
    }
    return goals;
}

}  // namespace vastrel::game::ai
