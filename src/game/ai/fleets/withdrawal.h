#pragma once
// What the vehicle planners of one call share: routes planned over the
// context's state (which their orders do not change), and the places an
// idle vehicle withdraws to, found once.

#include "game/ai/planning/ai_context.h"
#include "game/movement/movement_queries.h"
#include "game/movement/route_cache.h"
#include "game/movement/route_planning.h"

#include <deque>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace vastrel::game::ai {

// The routes with warp points that vehicles sent back are given, each from
// its start to the nearest of its goals: vehicles that fought together are
// sent back from one place, so each start and goal list is planned once,
// all through one cache. The routes are kept while the state holds what
// they read as it did when they were planned (movement's PlannerView); a
// state that no longer does starts the plans afresh.
class PlannedRoutes {
public:
    explicit PlannedRoutes(AiContext const& context) noexcept;
    PlannedRoutes(PlannedRoutes const&) = delete;
    PlannedRoutes& operator=(PlannedRoutes const&) = delete;

    // movement::planRoute of the context's state and empire; the answer
    // stands until the next plan.
    [[nodiscard]] std::optional<movement::Route> const& plan(Location const& start, std::span<Location const> goals);

    // The routes of the scope that stands for the context, else `own`, made
    // on first use.
    [[nodiscard]] static PlannedRoutes& of(AiContext& context, std::optional<PlannedRoutes>& own);

private:
    struct ToGoals {
        std::vector<Location> goals;
        std::map<Location, std::optional<movement::Route>, movement::LocationLess> byStart;
    };

    GameState const& state_;
    EmpireId empire_;
    std::optional<movement::RoutePlanCache> cache_;  // made by the first plan
    movement::PlannerView view_;                     // of the state the plans were made over
    std::deque<ToGoals> planned_;                    // its routes stay where they are
};

// While it stands, PlannedRoutes::of gives the planners of the context one
// set of routes: for planners whose orders change nothing a route reads.
class SharedRoutesScope {
public:
    explicit SharedRoutesScope(AiContext& context) noexcept;
    ~SharedRoutesScope();
    SharedRoutesScope(SharedRoutesScope const&) = delete;
    SharedRoutesScope& operator=(SharedRoutesScope const&) = delete;

private:
    friend class PlannedRoutes;

    AiContext& context_;
    SharedRoutesScope* outer_;
    std::optional<PlannedRoutes> routes_;
};

class Withdrawal {
public:
    explicit Withdrawal(AiContext& context);

    // The goal that the shortest route from the start reaches.
    [[nodiscard]] std::optional<Location> nearest(Location const& start, std::span<Location const> goals);
    // AiContext::withdrawalOrders.
    [[nodiscard]] OrderList ordersFrom(Location const& start);

private:
    AiContext& context_;
    std::optional<PlannedRoutes> routes_;  // when no scope shares them
    std::optional<std::vector<Location>> own_;
    std::optional<std::vector<Location>> supply_;
};

// What the planners that send vehicles back ask of each vehicle: whether
// its supply is unlimited (Rules::unlimitedSupply) and, when it is not, what
// a move uses (Rules::supplyPerMove), its broken parts (brokenComponents)
// and whether it has a working space yard (Rules::hasSpaceYard). Each reads
// of the vehicle only its design, status, owner, count, damage and unit
// stacks, so vehicles alike in all of them (a fleet's members, an empire's
// ships of one design) are asked once; one with unit stacks is asked alone.
// For a state whose designs and owners' races stand while it is asked.
class VehicleKinds {
public:
    struct Supply {
        bool unlimited = false;
        std::int64_t perMove = 0;  // 0 when unlimited

        friend bool operator==(Supply const&, Supply const&) = default;
    };

    VehicleKinds(Rules const& rules, GameState const& state) noexcept : rules_(rules), state_(state) {}
    [[nodiscard]] Supply supply(Vehicle const& vehicle);
    [[nodiscard]] std::int64_t broken(Vehicle const& vehicle);
    [[nodiscard]] bool hasSpaceYard(Vehicle const& vehicle);

private:
    struct Kind {
        std::int32_t design;
        std::uint8_t status;
        EmpireId owner;
        std::int32_t count;
        ComponentDamage damage;
        std::optional<Supply> supply;
        std::optional<std::int64_t> broken;
        std::optional<bool> spaceYard;
    };

    // The vehicle's kind, null for one asked alone.
    [[nodiscard]] Kind* kindOf(Vehicle const& vehicle);
    [[nodiscard]] Supply workedSupply(Vehicle const& vehicle) const;

    Rules const& rules_;
    GameState const& state_;
    std::vector<Kind> kinds_;  // few: searched from the newest
};

// The places among those to be asked where AiContext::armedHostileAt holds,
// for a state that stands while they are asked.
class ArmedHostilePlaces {
public:
    ArmedHostilePlaces(AiContext& context, std::span<Location const> asked);
    [[nodiscard]] bool holds(Location const& location) const noexcept;

private:
    std::vector<Location> places_;  // ascending by system and sector, repeats kept
};

// The places where the empire or an ally holds a colony that generates
// supply, from one walk over the colonies: where Rules::resupplyAt holds,
// for a state that stands while they are asked.
class SupplyPlaces {
public:
    explicit SupplyPlaces(AiContext const& context);
    [[nodiscard]] bool holds(Location const& location) const noexcept;

private:
    std::vector<Location> places_;  // ascending by system and sector, repeats kept
};

// Whether the design's figures (designStats) count a weapon, without
// working out the rest of them.
[[nodiscard]] bool mountsWeapon(Rules const& rules, Design const& design) noexcept;

// Empire::regardsAsHostile of the planning empire; false when it is gone.
[[nodiscard]] bool regardsAsHostile(AiContext const& context, EmpireId other) noexcept;

}  // namespace vastrel::game::ai
