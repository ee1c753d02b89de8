#pragma once
// The units each holder launched this turn, by launching ability: a holder
// may launch only so many units of a kind per turn. The game state keeps the
// current turn's counts as a list for the commands of turn-based play; a
// movement run keeps a map of its own.

#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <compare>
#include <cstdint>
#include <map>

namespace vastrel::game {

struct LaunchKey {
    VehicleId vehicle;          // the launching vehicle; none for a colony
    ObjectId object;            // the launching colony's object; none for a vehicle
    std::uint16_t ability = 0;  // the launching ability kind

    friend auto operator<=>(LaunchKey const&, LaunchKey const&) = default;
    friend bool operator==(LaunchKey const&, LaunchKey const&) = default;
};

struct LaunchCounts {
    std::map<LaunchKey, std::int64_t> counts;
    bool turnBased = false;

    friend bool operator==(LaunchCounts const&, LaunchCounts const&) = default;
};

// The state's list as a map, turn-based when the game is. Of several
// entries for one holder and ability the later count is kept.
[[nodiscard]] LaunchCounts launchCountsOf(GameState const& state);

// Replaces the state's list by the map's entries in key order.
void storeLaunchCounts(LaunchCounts const& counts, GameState& state);

}  // namespace vastrel::game
