/*
 * Read-only questions about the game state: whether an empire lives, who plays it, whose player
 * turn it is, and whether ministers or a pending entry question still have something to act on.
 * The queries that take an empire id look it up afresh and answer false for an id the state does
 * not hold. Nothing is cached, so an answer holds only until the state changes.
 */
#include "game/turn/turn_queries.h"

namespace vastrel::game {
namespace {

// Minister areas 0 to 10 are the ones a player switches on by choice; the
// others are on by default and do not make the ministers plan a turn.
constexpr std::uint32_t kChosenMinisterAreas = 0x7FF;

}  // namespace

bool isAlive(GameState const& state, EmpireId empire) noexcept {
    Empire const* const found = state.findEmpire(empire);
    return found != nullptr && found->isAlive();
}

bool scriptPlayed(GameState const& state, EmpireId empire) noexcept {
    Empire const* const found = state.findEmpire(empire);
    return found != nullptr && found->isAlive() && !found->isHuman() &&
           found->computer_player.kind != ComputerPlayerKind::BuiltIn;
}

// A recorded empire is returned without a test that it lives; only when none is recorded does the
// first living empire in list order stand in.
EmpireId playerTurnEmpire(GameState const& state) noexcept {
    if (state.options.simultaneous || state.game_over != 0) {
        return EmpireId::none();
    }
    if (state.player_turn.empire.isSome()) {
        return state.player_turn.empire;
    }
    for (Empire const& empire : state.empires) {
        if (empire.isAlive()) {
            return empire.id;
        }
    }
    return EmpireId::none();
}

// Covers the case playerTurnEmpire lets through: the recorded empire is dead, yet its started turn
// is still open.
bool destroyedHumanTurnOpen(GameState const& state, EmpireId empire) noexcept {
    if (state.options.simultaneous || state.game_over != 0 || state.player_turn.empire != empire) {
        return false;
    }
    Empire const* const found = state.findEmpire(empire);
    return found != nullptr && !found->isAlive() && !isComputerControlled(*found) && state.player_turn.started != 0;
}

bool tacticalCombatAllowed(GameState const& state) noexcept {
    return !state.options.simultaneous && !state.options.no_tactical_combat;
}

bool ministerAreaActive(Empire const& empire, std::uint32_t area) noexcept {
    if (!empire.isHuman() || empire.ministers_on != 0) {
        return true;
    }
    // The range test comes first, so an area of 32 or more is never shifted. With minister_areas
    // 0x9, area 3 gives 1 (active) and area 1 gives 4, whose low bit is 0 (inactive).
    return area < 32 && (empire.minister_areas >> area & 1U) != 0;
}

bool ministersHaveWork(GameState const& state, EmpireId empire) noexcept {
    Empire const* const found = state.findEmpire(empire);
    if (found == nullptr || !found->isAlive() || !found->isHuman()) {
        return false;
    }
    // Areas above 10 are masked out: 0x800 alone leaves 0, and the search goes on to single
    // colonies, vehicles and fleets.
    if (found->ministers_on != 0 || (found->minister_areas & kChosenMinisterAreas) != 0) {
        return true;
    }
    for (std::optional<Colony> const& colony : state.colonies) {
        if (colony && colony->owner == empire && colony->minister != 0) {
            return true;
        }
    }
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner == empire && vehicle.minister != 0) {
            return true;
        }
    }
    for (Fleet const& fleet : state.fleets) {
        if (fleet.owner == empire && fleet.minister != 0) {
            return true;
        }
    }
    return false;
}

bool entryQuestionMoot(GameState const& state, EntryQuestion const& question) {
    if (!question.tagged.empty()) {
        // The first living tagged vehicle decides alone; later ones are not consulted, even if
        // their orders differ.
        for (VehicleId const id : question.tagged) {
            Vehicle const* const vehicle = state.findVehicle(id);
            if (vehicle != nullptr && vehicle->isAlive()) {
                return vehicle->orders.empty();
            }
        }
        return true;
    }
    if (question.fleet.isSome()) {
        Fleet const* const fleet = state.fleet(question.fleet);
        return fleet == nullptr || state.fleetOrders(*fleet).empty();
    }
    Vehicle const* const vehicle = state.findVehicle(question.vehicle);
    return vehicle == nullptr || vehicle->orders.empty();
}

}  // namespace vastrel::game
