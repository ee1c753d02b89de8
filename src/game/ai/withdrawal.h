#pragma once
// What the vehicle planners of one call share: routes planned over the
// context's state (which their orders do not change), and the places an
// idle vehicle withdraws to, found once.

#include "game/ai/ai_context.h"
#include "game/movement/route_planning.h"

#include <optional>
#include <span>
#include <vector>

namespace vastrel::game::ai {

class Withdrawal {
public:
    explicit Withdrawal(AiContext& context);

    // The goal that the shortest route from the start reaches.
    [[nodiscard]] std::optional<Location> nearest(Location const& start, std::span<Location const> goals);
    // AiContext::withdrawalOrders.
    [[nodiscard]] OrderList ordersFrom(Location const& start);

private:
    AiContext& context_;
    movement::RoutePlanCache routes_;
    std::optional<std::vector<Location>> own_;
    std::optional<std::vector<Location>> supply_;
};

// The places where AiContext::armedHostileAt holds, for a state that stands
// while they are asked.
class ArmedHostilePlaces {
public:
    explicit ArmedHostilePlaces(AiContext& context);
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
