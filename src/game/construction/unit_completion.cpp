// Units leave the yard into cargo: each one into the first room of the
// sector with space for it, and a unit without room is not built.

#include "game/construction/completion.h"
#include "game/construction/unit_rooms.h"
#include "game/names/subject_keys.h"
#include "game/rules/rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace vastrel::game::construction {

// Rooms are listed once, then filled unit by unit, with stowUnit lowering the free space it finds
// in the list. The design index must already be valid, as completeQueueItem ensures.
ItemOutcome completeUnits(TurnContext& context, EmpireId empire, Builder const& builder, std::int32_t design,
                          std::int32_t count) {
    Rules const& rules = *context.rules;
    GameState& state = *context.state;
    std::string const builtAt = builderName(state, builder);
    auto const index = static_cast<std::size_t>(design);
    // Set before any unit is stowed, so it holds even when none finds room.
    state.designs.edit()[index].ever_built = 1;
    std::string const designName = state.designs[index].name;
    std::int64_t const size = rules.hullSize(state.designs[index]);

    // The rooms point into the state's cargo, so the list is finished with before the hook runs.
    std::vector<CargoRoom> rooms = unitRoomsFor(rules, state, empire, builder, count, size);
    std::int32_t built = 0;
    bool lastStowed = true;
    for (std::int32_t n = 0; n < count; ++n) {
        lastStowed = stowUnit(rooms, design, size);
        if (lastStowed) {
            ++built;
            continue;
        }
        postConstructionReport(context, empire, builder, fmt::format("No Storage Available at {}", builtAt),
                               fmt::format("A {} found no cargo space in the sector and was not built.", designName),
                               "NotEnoughCargoSpace");
    }
    // Summed in 64 bits, so a full counter stays at its maximum instead of wrapping.
    std::int32_t& counter = state.designs.edit()[index].built;
    counter = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{counter} + built, std::numeric_limits<std::int32_t>::max()));
    if (built > 0) {
        // One call covers the whole batch, unlike ships, which are announced singly.
        RulesHookArgs args;
        args.empire = empire;
        args.design = design;
        args.count = built;
        args.colony = builder.target.isColony() ? builder.target.planet : ObjectId::none();
        args.location = builder.location;
        args.location_present = true;
        context.runRulesHook(RulesHook::VehicleBuilt, args);
        postConstructionReport(context, empire, builder, fmt::format("{} x {} completed", built, designName),
                               fmt::format("Built at {}.", builtAt), hullSubject(design));
    }
    // Units share one size, so once one fails the later ones fail too: with 5 ordered and room for
    // 3, two failures are reported, 3 are counted and the outcome is NotBuilt.
    return lastStowed ? ItemOutcome::Built : ItemOutcome::NotBuilt;
}

}  // namespace vastrel::game::construction
