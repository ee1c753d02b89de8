// Effect operations on vehicles, cargo, colonies and messages.

#include "game/diplomacy/effect_operations.h"

#include "game/abilities/ability_totals.h"
#include "game/numbers/saturating.h"
#include "game/queries/unit_stacks.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::game {
namespace {

// Both limits hold for one call of destroyCargoUnits: damage above the first is cut down to it,
// and the second bounds the draws, so a call destroys at most 20 units.
constexpr std::int64_t kMostDamage = 50'000;
constexpr int kMostPicks = 20;

// Adds the stack's count to its design's loss tally, which stops at the 32-bit limit instead of
// wrapping. A stack with an unknown design number is ignored.
void addLost(GameState& state, UnitStack const& stack) {
    if (stack.design < 0 || static_cast<std::size_t>(stack.design) >= state.designs.size()) return;
    Design& design = state.designs.edit()[static_cast<std::size_t>(stack.design)];
    design.lost = clampTo32(saturatingAdd(std::int64_t{design.lost}, std::int64_t{stack.count}));
}

}  // namespace

// A count of zero marks the vehicle as lost, so a second call returns at once and tallies nothing
// twice. The stacks are cleared only after they have been tallied; the vehicle itself stays in the
// state, and its cargo list is not emptied.
void countVehicleLost(GameState& state, Vehicle& vehicle, bool cargoToo) {
    if (vehicle.count <= 0) return;
    for (UnitStack const& stack : unitStacks(vehicle)) addLost(state, stack);
    if (cargoToo) {
        for (UnitStack const& stack : vehicle.cargo.units) addLost(state, stack);
    }
    vehicle.count = 0;
    vehicle.stacks.clear();
}

void TurnContext::loseVehicleToEvent(VehicleId id) {
    Vehicle const* const found = state->findVehicle(id);
    if (found == nullptr || found->count <= 0) return;
    // Owner and system are copied now because `found` may no longer be valid after the hook, while
    // the happiness events below need both even if the vehicle is gone by then.
    EmpireId const owner = found->owner;
    SystemId const system = found->location.system;
    vehicleDestroyedHook(*found, "event");
    // The hook may have changed the vehicles: find it again.
    if (Vehicle* const vehicle = state->findVehicle(id)) countVehicleLost(*state, *vehicle, true);
    happinessEvents.push_back(HappinessEvent{owner, "Any Ship Lost", SystemId::none(), ObjectId::none(), 1});
    happinessEvents.push_back(HappinessEvent{owner, "Ship Lost in System", system, ObjectId::none(), 1});
}

void GameState::leaveFleetIfAny(Vehicle& vehicle) {
    if (vehicle.fleet.isSome()) leaveFleet(vehicle);
}

ObjectId GameState::addObjectToSystem(SystemId system, Object object) { return addObject(std::move(object), system); }

std::vector<std::int32_t> designsOfKind(Rules const& rules, GameState const& state, EmpireId empire, bool units) {
    std::vector<std::int32_t> found;
    Empire const* const owner = state.findEmpire(empire);
    if (owner == nullptr) return found;
    for (std::int32_t const id : owner->designs) {
        if (id < 0 || static_cast<std::size_t>(id) >= state.designs.size()) continue;
        Hull const* const hull =
            rules.vehicleSize(static_cast<std::uint32_t>(state.designs[static_cast<std::size_t>(id)].hull));
        // A design whose hull is not found is classed as a ship.
        VehicleType const type = hull != nullptr ? hull->vehicleType : VehicleType::Ship;
        if (isUnit(type) == units) found.push_back(id);
    }
    return found;
}

// Each pick draws a stack, not a unit, so a stack of 1 is as likely as a stack of 100. With damage
// 100 and one stack of five units needing 30 each, three are destroyed and the remaining 10 buys
// nothing more.
std::int64_t destroyCargoUnits(GameState& state, UnitStacks& stacks, std::int64_t damage,
                               Random& random, DesignHitPoints const& hitPoints) {
    std::int64_t destroyed = 0;
    if (damage > 0) {
        std::int64_t budget = std::min(damage, kMostDamage);
        for (int pick = 0; pick < kMostPicks && budget > 0 && !stacks.empty(); ++pick) {
            UnitStack& stack = stacks[static_cast<std::size_t>(random.below(stacks.size()))];
            // A pick that lands on an emptied stack, an unknown design or a unit too costly for
            // the budget is still used up, which keeps the loop finite.
            if (stack.count < 1 || stack.design < 0 || static_cast<std::size_t>(stack.design) >= state.designs.size())
                continue;
            std::int64_t const need = hitPoints(stack.design);
            if (budget < need) continue;
            --stack.count;
            addLost(state, UnitStack{stack.design, 1});
            // A unit without hit points still costs 1, so the budget shrinks with each loss.
            budget -= need < 2 ? 1 : need;
            ++destroyed;
        }
    }
    // Emptied stacks are removed only here, after the loop, and also when there was no damage at
    // all.
    erase_if(stacks, [](UnitStack const& stack) { return stack.count <= 0; });
    return destroyed;
}

std::int64_t Rules::destroyCargoUnits(GameState& state, UnitStacks& stacks, std::int64_t damage,
                                      Random& random) const {
    return game::destroyCargoUnits(state, stacks, damage, random, [&](std::int32_t design) -> std::int64_t {
        if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return 0;
        return designHitPoints(state.designs[static_cast<std::size_t>(design)]);
    });
}

// Zero and negative counts never win, and a tie goes to the earlier index: 0, 4, 7, 7 gives 2,
// while 0, -3 gives nothing.
std::optional<std::size_t> mostIndex(std::span<std::int64_t const> counts) noexcept {
    std::optional<std::size_t> most;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] > 0 && (!most || counts[i] > counts[*most])) most = i;
    }
    return most;
}

// Takes from the groups in list order: 7 from groups of 5, 3 and 4 empties the first and leaves 1
// and 4. The result is less than `amount` when the groups run out, and groups at or below zero are
// dropped in any case.
std::int64_t takePopulation(PopulationGroups& groups, std::int64_t amount) {
    std::int64_t taken = 0;
    if (amount > 0) {
        for (PopulationGroup& group : groups) {
            if (taken >= amount) break;
            std::int64_t const part = std::min(amount - taken, std::max<std::int64_t>(group.amount, 0));
            group.amount -= part;
            taken += part;
        }
    }
    erase_if(groups, [](PopulationGroup const& group) { return group.amount <= 0; });
    return taken;
}

bool Rules::hasNoPlagues(GameState const& state, EmpireId empire) const noexcept {
    Empire const* const found = state.findEmpire(empire);
    return found != nullptr && hasTrait(found->race, "No Plagues");
}

// The best single value among the owner's colonies in the system counts; values are not added up,
// and the result is never below 0.
std::int64_t Rules::plagueProtection(GameState const& state, Colony const& colony) const {
    Object const* const planet = state.findObject(colony.planet);
    if (planet == nullptr) return 0;
    std::int64_t best = 0;
    for (Colony const* const mate : state.empireColoniesIn(colony.owner, planet->system)) {
        std::vector<ParsedAbility> const abilities = planetAbilities(state, *mate);
        best = std::max(best, maxAbility(abilities, AbilityType::PlaguePreventionSystem));
    }
    return best;
}

std::size_t dropRecentMessages(GameState& state, EmpireId a, EmpireId b) {
    auto const now = static_cast<std::uint32_t>(state.turn);
    auto const between = [&](Message const& m) {
        return (m.from_empire == a && m.to_empire == b) || (m.from_empire == b && m.to_empire == a);
    };
    return erase_if(state.messages, [&](Message const& m) {
        // Covers this turn and the one before, in both directions: on turn 10, messages sent on
        // turns 9 and 10 go and one from turn 8 stays.
        return between(m) && static_cast<std::uint32_t>(m.sent_turn) + 1U >= now;
    });
}

}  // namespace vastrel::game
