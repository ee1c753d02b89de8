#pragma once
// The way a selected vehicle or fleet will go while it carries out its
// movement orders, and the turn in which it reaches each sector, as the main
// window draws it. Walks the routes with a random state of the caller's, so
// the game state and its generator stay untouched and the same state and
// random state always give the same preview.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/orders.h"
#include "game/numbers/random.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::movement {

// An order's walk gives up after this many steps.
inline constexpr std::int32_t kPreviewStepLimit = 4096;

// Who a preview is made for.
struct RouteMover {
    EmpireId empire;
    Location location;
    std::uint16_t flags = 0;  // route flags, as planRoute takes them
    bool fighter = false;     // stops at the first warp jump
};

struct RoutePreview {
    // The mover's Location, then each sector it is expected to enter; no
    // entry repeats the one before it.
    std::vector<Location> path;
    std::int32_t movementLeft = 0;  // this turn, 0 or more
    std::int32_t speed = 0;         // movement points per turn now

    // The turn (0 the current one) in which the mover reaches path[n].
    [[nodiscard]] std::int64_t turnsFor(std::int64_t n) const noexcept;

    friend bool operator==(RoutePreview const&, RoutePreview const&) = default;
};

// The path the mover walks over the Move To and Move To Waypoint orders of
// the list, each from where the one before ended; other orders, unset
// waypoints and targets outside the galaxy add nothing, and an unreachable
// target ends only its own order's walk. Draws from `random` only.
[[nodiscard]] std::vector<Location> previewOrders(Rules const& rules, GameState const& state,
                                                  RouteMover const& mover, std::span<Order const> orders,
                                                  Random& random);

[[nodiscard]] RoutePreview vehicleRoutePreview(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                                               Random& random);
// Over the orders the fleet follows, at its slowest member's pace.
[[nodiscard]] RoutePreview fleetRoutePreview(Rules const& rules, GameState const& state, Fleet const& fleet,
                                             Random& random);

// Whether a Move To to `target`, put after the mover's present orders,
// finds a route its empire knows from where those orders leave it: the turn
// drops a Move To that finds none. Draws from `random` only.
[[nodiscard]] bool vehicleRouteKnown(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                                     Location const& target, Random& random);
[[nodiscard]] bool fleetRouteKnown(Rules const& rules, GameState const& state, Fleet const& fleet,
                                   Location const& target, Random& random);

}  // namespace vastrel::game::movement
