#pragma once
// The cheapest way for an empire's mover from a Location to the nearest of
// several goals: sector steps inside systems, jumps through known warp
// points. Reads the state only; every tie is broken by a fixed rule so that
// every computer plans the same route.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace vastrel::game::movement {

// Route flags: the low byte equal to 1 lets the mover pass warp points, the
// high byte equal to 1 marks a mine sweeper. Other values mean neither.
inline constexpr std::uint16_t kRouteWarpPoints = 0x0001;
inline constexpr std::uint16_t kRouteMineSweeper = 0x0100;

// One sector step or warp jump; diagonals (14), straight steps (10) and
// damaging sectors (1,000,000) only break ties below it.
inline constexpr std::int64_t kRouteStepCost = 1'000'000'000'000;
inline constexpr std::int64_t kRouteDiagonalCost = 14;
inline constexpr std::int64_t kRouteStraightCost = 10;
inline constexpr std::int64_t kRouteDamageCost = 1'000'000;

// Only the first ten warp points of a system are ever used.
inline constexpr std::int32_t kRouteWarpPointLimit = 10;

struct Route {
    std::vector<Location> steps;  // entered in order, the start not listed, the goal last
    std::int64_t length = 0;      // steps.size()
    std::int64_t goalIndex = 0;   // first index of the goal reached in the caller's list

    friend bool operator==(Route const&, Route const&) = default;
};

// Nothing for an empty goal list, an invalid start (no system of the galaxy,
// or a sector outside 0..12) or when no goal can be reached. Empire none
// plans with no avoidance, knowing every warp point and system.
[[nodiscard]] std::optional<Route> planRoute(GameState const& state, EmpireId empire, Location start,
                                             std::span<Location const> goals, std::uint16_t flags);

namespace routing {
class TerrainPool;
}

// What the plans of a run work out inside systems, for the route plan caches
// of every empire it is handed to: it depends only on a system's ground as a
// plan sees it (its damaging and tagged sectors and its centre), so plans
// that see a system alike share the work.
class RouteTerrains {
public:
    RouteTerrains();
    ~RouteTerrains();
    RouteTerrains(RouteTerrains const&) = delete;
    RouteTerrains& operator=(RouteTerrains const&) = delete;

    [[nodiscard]] routing::TerrainPool& pool() noexcept { return *pool_; }

private:
    std::unique_ptr<routing::TerrainPool> pool_;
};

// What a run of plans for one empire over a state that does not change in
// between may share: per system what the empire may use of it, and the
// sector searches inside it. Plans through the cache give exactly the routes
// planRoute gives; the caller keeps the state unchanged while it lives.
class RoutePlanCache {
public:
    // `terrains`, when given, outlives the cache and is shared with others.
    RoutePlanCache(GameState const& state, EmpireId empire, RouteTerrains* terrains = nullptr);
    ~RoutePlanCache();
    RoutePlanCache(RoutePlanCache const&) = delete;
    RoutePlanCache& operator=(RoutePlanCache const&) = delete;

    struct Shared;
    [[nodiscard]] Shared& shared() noexcept { return *shared_; }

private:
    std::unique_ptr<Shared> shared_;
};

// planRoute for the cache's state and empire.
[[nodiscard]] std::optional<Route> planRoute(RoutePlanCache& cache, Location start, std::span<Location const> goals,
                                             std::uint16_t flags);

}  // namespace vastrel::game::movement
