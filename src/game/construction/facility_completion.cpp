// Facilities join a colony, and upgrades turn its older facilities of a
// family into the newer one.

#include "game/construction/completion.h"
#include "game/names/subject_keys.h"
#include "game/rules/rules.h"
#include "game/turn/seams.h"

#include <fmt/format.h>

#include <algorithm>

namespace vastrel::game::construction {
namespace {

Colony* builderColony(GameState& state, Builder const& builder) {
    return builder.target.isColony() ? state.findColony(builder.target.planet) : nullptr;
}

}  // namespace

ItemOutcome completeFacilities(TurnContext& context, EmpireId empire, Builder const& builder, QueueItem const& item) {
    Rules const& rules = *context.rules;
    GameState& state = *context.state;
    Colony* const colony = builderColony(state, builder);
    Facility const* const facility = rules.facility(static_cast<std::uint32_t>(item.facility));
    if (colony == nullptr || facility == nullptr) return ItemOutcome::Invalid;
    // The room is checked once: an item begun with one free slot is built
    // whole, as the queue commands counted it when it was queued.
    if (colony->facilities.size() >= static_cast<std::size_t>(std::max(rules.maxFacilities(state, *colony), 0)))
        return ItemOutcome::NotBuilt;

    std::string const builtOn = builderName(state, builder);
    std::int32_t const count = std::clamp(item.count, 1, kMostBuiltPerItem);
    ObjectId const planet = colony->planet;
    for (std::int32_t n = 0; n < count; ++n) {
        colony->facilities.push_back(item.facility);
        postConstructionReport(context, empire, builder, fmt::format("{} completed", facility->name),
                               fmt::format("Built on {}.", builtOn), facilitySubject(item.facility));
        context.happinessEvents.push_back(
            HappinessEvent{empire, "Facility Constructed", builder.location.system, planet, 1});
    }
    if (Empire* const owner = state.findEmpire(empire)) owner->addExperience(count);
    // New facilities may cloak the colony or widen its sight.
    turnSeams().refreshColonyAfterChange(context, *colony, EmpireId::none());
    return ItemOutcome::Built;
}

ItemOutcome completeUpgrade(TurnContext& context, EmpireId empire, Builder const& builder, QueueItem const& item) {
    Rules const& rules = *context.rules;
    GameState& state = *context.state;
    Colony* const colony = builderColony(state, builder);
    Facility const* const target = rules.facility(static_cast<std::uint32_t>(item.facility));
    if (colony == nullptr || target == nullptr) return ItemOutcome::Invalid;

    // Each older index in the order the colony's list first names it, all
    // its slots before the next index.
    std::vector<std::int32_t> indices;
    for (std::int32_t const held : colony->facilities)
        if (std::find(indices.begin(), indices.end(), held) == indices.end()) indices.push_back(held);
    std::int32_t left = std::max(item.count, 0);
    std::int32_t converted = 0;
    for (std::int32_t const index : indices) {
        Facility const* const older = rules.facility(static_cast<std::uint32_t>(index));
        if (older == nullptr || older->family != target->family || older->romanNumeral >= target->romanNumeral)
            continue;
        for (std::int32_t& slot : colony->facilities) {
            if (left <= 0) break;
            if (slot != index) continue;
            slot = item.facility;
            --left;
            ++converted;
        }
    }
    postConstructionReport(context, empire, builder, fmt::format("{} upgraded", builderName(state, builder)),
                           fmt::format("{} facilit{} now {}.", converted, converted == 1 ? "y is" : "ies are",
                                       target->name),
                           facilitySubject(item.facility));
    return ItemOutcome::Built;
}

}  // namespace vastrel::game::construction
