// Ships and bases leave the yard: each one named, sent to the queue's
// waypoint, reported, announced to the rules mods and felt by the empire's
// people, and the empire's experience grows with its hull.

#include "game/construction/completion.h"
#include "game/construction/ship_limit.h"
#include "game/names/subject_keys.h"
#include "game/rules/rules.h"

#include <fmt/format.h>

namespace vastrel::game::construction {
namespace {

// The planet a ship's completion is felt at: a colony builder's own, else
// the first planet of the yard ship's sector (none without one).
ObjectId constructedAt(GameState const& state, Builder const& builder) {
    if (builder.target.isColony()) return builder.target.planet;
    std::vector<ObjectId> const planets = state.planetsAt(builder.location);
    return planets.empty() ? ObjectId::none() : planets.front();
}

}  // namespace

ItemOutcome completeShips(TurnContext& context, EmpireId empire, Builder const& builder, std::int32_t design,
                          std::int32_t count, std::int32_t autoWaypoint, bool& shipLimitReported) {
    Rules const& rules = *context.rules;
    GameState& state = *context.state;
    std::string const builtAt = builderName(state, builder);
    auto const index = static_cast<std::size_t>(design);
    // Checked once per item: an item begun below the limit is built whole.
    if (atShipLimit(rules, state, empire)) {
        if (!shipLimitReported) {
            shipLimitReported = true;
            LogEntry* const report = postConstructionReport(
                context, empire, builder, fmt::format("{} cannot build {}", builtAt, state.designs[index].name),
                "The empire has reached its limit on ships.", "AtMaxShips");
            if (report != nullptr) report->go_to = kGoToNone;
        }
        return ItemOutcome::NotBuilt;
    }
    state.designs.edit()[index].ever_built = 1;
    std::int64_t const experience = rules.hullSize(state.designs[index]) / 10;
    ObjectId const felt = constructedAt(state, builder);
    for (std::int32_t n = 0; n < count; ++n) {
        // The new ship may move every vehicle: keep only its id.
        Vehicle const& made = rules.createVehicle(state, empire, design, builder.location, autoWaypoint);
        VehicleId const madeId = made.id;
        postConstructionReport(context, empire, builder, fmt::format("{} completed", made.name),
                               fmt::format("Built at {}.", builtAt), hullSubject(design));
        RulesHookArgs args;
        args.empire = empire;
        args.vehicle = madeId;
        args.design = design;
        args.count = 1;
        args.colony = builder.target.isColony() ? builder.target.planet : ObjectId::none();
        args.location = builder.location;
        args.location_present = true;
        context.runRulesHook(RulesHook::VehicleBuilt, args);
        context.happinessEvents.push_back(
            HappinessEvent{empire, "Ship Constructed", builder.location.system, felt, 1});
        context.happinessEvents.push_back(
            HappinessEvent{empire, "Any Ship Constructed", SystemId::none(), ObjectId::none(), 1});
        // A hook may have changed the empires: look the owner up each time.
        if (Empire* const owner = state.findEmpire(empire)) owner->addExperience(experience);
    }
    return ItemOutcome::Built;
}

}  // namespace vastrel::game::construction
