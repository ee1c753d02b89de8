#include "game/movement/launch_counts.h"

#include "game/numbers/saturating.h"

namespace vastrel::game {

LaunchCounts launchCountsOf(GameState const& state) {
    LaunchCounts made;
    made.turnBased = !state.options.simultaneous;
    for (Launch const& launch : state.player_turn.launches) {
        std::int64_t& count = made.counts[LaunchKey{VehicleId{launch.launcher}, ObjectId{launch.planet}, launch.ability}];
        count = saturatingAdd(count, launch.count);
    }
    return made;
}

void storeLaunchCounts(LaunchCounts const& counts, GameState& state) {
    std::vector<Launch>& list = state.player_turn.launches;
    list.clear();
    list.reserve(counts.counts.size());
    for (auto const& [key, count] : counts.counts) {
        list.push_back(Launch{key.vehicle.value, key.object.value, key.ability, count});
    }
}

}  // namespace vastrel::game
