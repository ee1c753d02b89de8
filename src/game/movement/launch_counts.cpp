#include "game/movement/launch_counts.h"

namespace vastrel::game {

LaunchCounts launchCountsOf(GameState const& state) {
    LaunchCounts made;
    made.turnBased = !state.options.simultaneous;
    for (Launch const& launch : state.player_turn.launches) {
        // A later entry of the same holder and ability replaces the earlier one.
        made.counts[LaunchKey{VehicleId{launch.launcher}, ObjectId{launch.planet}, launch.ability}] = launch.count;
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
