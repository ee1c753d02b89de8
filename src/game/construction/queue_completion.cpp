// Completing a paid queue item: which kind of completion it takes, and the
// builder's name and reports the kinds share.

#include "game/construction/completion.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <utility>

namespace vastrel::game::construction {

// One paid item goes through completeQueueItem, which picks the completion by the item's kind and
// returns that completion's outcome unchanged. The completions come back here for builderName,
// whose result goes into their report texts, and for postConstructionReport, which files each
// report under the construction category at the builder's location.
std::string builderName(GameState const& state, Builder const& builder) {
    if (builder.target.isColony()) {
        Object const* const planet = state.findObject(builder.target.planet);
        return planet != nullptr ? planet->name : std::string{};
    }
    Vehicle const* const vehicle = state.findVehicle(builder.target.vehicle);
    return vehicle != nullptr ? vehicle->name : std::string{"a space yard ship"};
}

// Hands back the log entry so a caller can still change it, as completeShips does with go_to; it
// may be null.
LogEntry* postConstructionReport(TurnContext& context, EmpireId empire, Builder const& builder, std::string title,
                                 std::string text, std::string subject) {
    return context.postMessage(empire, kConstructionCategory, std::move(title), std::move(text), builder.location,
                               std::move(subject));
}

}  // namespace vastrel::game::construction

namespace vastrel::game {

TurnContext::ItemOutcome TurnContext::completeQueueItem(EmpireId empire, Builder const& builder, QueueItem const& item,
                                                        std::int32_t autoWaypoint, bool& shipLimitReported) {
    switch (item.kind) {
    case kQueueItemVehicle: {
        // completeShips and completeUnits index the design list without a test of their own, so a
        // bad index must end here.
        if (item.design < 0 || static_cast<std::size_t>(item.design) >= state->designs.size())
            return ItemOutcome::Invalid;
        // A count of 0 or less still builds one.
        std::int32_t const count = std::clamp(item.count, 1, construction::kMostBuiltPerItem);
        // A hull the rules lack reads as a ship's, as everywhere vehicles are asked about.
        Hull const* const hull = rules->vehicleSize(
            static_cast<std::uint32_t>(state->designs[static_cast<std::size_t>(item.design)].hull));
        if (hull != nullptr && isUnit(hull->vehicleType))
            return construction::completeUnits(*this, empire, builder, item.design, count);
        // The flag is the caller's: once one item has reported the ship limit, later items passed
        // the same flag stay silent.
        return construction::completeShips(*this, empire, builder, item.design, count, autoWaypoint,
                                           shipLimitReported);
    }
    // Facilities and upgrades get the whole item and bound its count themselves; an upgrade with
    // count 0 converts nothing.
    case kQueueItemFacility: return construction::completeFacilities(*this, empire, builder, item);
    case kQueueItemUpgrade: return construction::completeUpgrade(*this, empire, builder, item);
    default: return ItemOutcome::Invalid;
    }
}

}  // namespace vastrel::game
