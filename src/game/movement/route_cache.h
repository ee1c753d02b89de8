#pragma once
// The routes a movement run has planned, one per mover, kept while the mover
// goes on toward the same destination from where its last step left it.

#include "game/model/location.h"
#include "game/movement/route_planning.h"

#include <compare>
#include <cstdint>
#include <memory>
#include <vector>

namespace vastrel::game::movement {

// Who a route belongs to: a fleet (kind 0, the fleet id), a lone vehicle
// (kind 1, the leader's id) or a colony (kind 2, the object id).
struct MoverKey {
    std::int32_t kind = 0;
    std::int32_t id = 0;

    friend auto operator<=>(MoverKey const&, MoverKey const&) = default;
    friend bool operator==(MoverKey const&, MoverKey const&) = default;
};

inline constexpr std::int32_t kMoverKeyFleet = 0;
inline constexpr std::int32_t kMoverKeyVehicle = 1;
inline constexpr std::int32_t kMoverKeyColony = 2;

struct RouteCacheEntry {
    Location destination;  // nowhere until planned
    // Where the mover stood after the route's last step (or when planned).
    Location position;
    std::uint8_t warpPoints = 1;   // the route flags it was planned with
    std::uint8_t mineSweeper = 0;
    std::vector<Location> route;   // the start not listed
    std::uint64_t next = 0;        // index of the next Location to enter

    [[nodiscard]] bool hasStepsLeft() const noexcept { return next < route.size(); }
};

// What the plans of one empire share during a run, with a digest of what
// they read: the galaxy's object lists and the empire's knowledge, tagged
// minefields and systems to avoid. A digest that no longer matches starts
// the sharing afresh. Empires that see the galaxy the same way share one
// cache.
struct SharedPlans {
    std::shared_ptr<RoutePlanCache> cache;
    std::uint64_t digest = 0;
};

}  // namespace vastrel::game::movement
