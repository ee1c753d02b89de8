#pragma once
// The routes a movement run has planned, one per mover, kept while the mover
// goes on toward the same destination from where its last step left it.

#include "game/model/galaxy.h"
#include "game/model/location.h"
#include "game/model/shared_list.h"
#include "game/movement/route_planning.h"

#include <compare>
#include <cstddef>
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

// Everything the route planner reads of the state for one empire's plans,
// as it stood when the plans began sharing their work: the object lists of
// the galaxy and of its systems, and the empire's explored systems, known
// warp links, tagged minefields and systems to avoid. A copy, so that
// telling whether any of it changed is an exact comparison with the lists
// themselves, a few wide compares each. The systems are held as a share of
// the state's own list: while the state has not written it since, it still
// shares the storage (a write takes a copy first), and the systems' object
// lists need no compare at all.
class PlannerView {
public:
    // Takes what the state now holds for the empire's plans.
    void take(GameState const& state, EmpireId empire);
    // Everything taken is as the state holds it now for the empire's plans
    // (the empire taken, or another that reads the same): plans through the
    // cache made from it may go on sharing.
    [[nodiscard]] bool matches(GameState const& state, EmpireId empire) const;

private:
    bool taken_ = false;
    std::size_t objectCount_ = 0;
    bool omnipresent_ = false;
    Empire const* empires_ = nullptr;  // where the state's empires lie
    // The systems as taken. A compare that finds their object lists as the
    // state's although the storage is another shares the state's from then
    // on: the lists it holds are the same.
    mutable SharedList<System> systems_;
    bool hasEmpire_ = false;
    std::vector<std::uint8_t> explored_;
    std::vector<std::uint8_t> linksKnown_;
    std::uint8_t avoidTagged_ = 0;
    std::uint8_t avoidRestricted_ = 0;
    std::vector<Location> tagged_;
    std::vector<SystemId> avoided_;
};

// What the plans of one empire share during a run, with the view of the
// state they were made from. A view that no longer matches starts the
// sharing afresh. Empires that see the galaxy the same way share one cache.
struct SharedPlans {
    std::shared_ptr<RoutePlanCache> cache;
    PlannerView view;
};

}  // namespace vastrel::game::movement
