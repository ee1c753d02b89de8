// Load Cargo, Drop Cargo, Launch Units and Recover Units: a ship or fleet
// goes to the order's place when it names one, then its members load, drop,
// launch or recover in turn until the order's amount is reached; a colony
// launches or recovers at once. Why fewer units moved reaches a human owner
// as one warning.

#include "core/format.h"
#include "game/actions/order_kind.h"
#include "game/model/game_state.h"
#include "game/model/vehicle.h"
#include "game/movement/cargo_choice.h"
#include "game/movement/cargo_loading.h"
#include "game/movement/movement_context.h"
#include "game/movement/unit_transfer.h"
#include "game/turn/turn_context.h"

#include <string>
#include <vector>

namespace vastrel::game::movement {
namespace {

// What each member may still move: no bound for a negative amount.
std::int64_t remainingOf(std::int32_t amount, std::int64_t total) noexcept {
    return amount < 0 ? -1 : std::int64_t{amount} - total;
}

std::string joined(std::vector<std::string> const& reasons) {
    std::string text;
    for (std::string const& reason : reasons) {
        if (!text.empty()) text += ' ';
        text += reason;
    }
    return text;
}

// The Load Cargo that the order list sets before a Colonize (everything
// aboard, of every kind, then at most a move, then the Colonize): it takes
// colonists where there are any, and a ship that has no room for them is
// no news to the player who only gave the Colonize.
bool loadsBeforeColonizing(GameState const& state, Mover const& mover, Order const& order) {
    if (order.amount != -1 || order.cargo != 0) return false;
    Vehicle const* const leader = state.findVehicle(mover.leader);
    if (leader == nullptr || leader->orders.empty() || !(leader->orders.front() == order)) return false;
    for (std::size_t at = 1; at < leader->orders.size() && at <= 2; ++at) {
        Order const& next = leader->orders[at];
        if (isOrderKind(next.kind, OrderKind::Colonize)) return next.amount == 1;
        if (!isOrderKind(next.kind, OrderKind::MoveTo)) return false;
    }
    return false;
}

}  // namespace

int MovementContext::cargoOrder(Mover& mover, Order const& order) {
    bool const load = isOrderKind(order.kind, OrderKind::LoadCargo);
    bool const drop = isOrderKind(order.kind, OrderKind::DropCargo);
    bool const launch = isOrderKind(order.kind, OrderKind::LaunchUnits);
    if (!mover.isColony() && !order.location.isNowhere()) {
        // The transfer waits for the step that finds the mover there.
        if (int const code = moveToward(mover, order.location); code != kStepThere)
            return stepOutcome(mover, order, code);
    }

    UnitChoice const choice = orderUnitChoice(order);
    VehicleId const group{order.vehicle};
    std::int64_t total = 0;
    std::vector<std::string> reasons;
    if (mover.isColony()) {
        mergeOutcome(total, reasons,
                     launch ? launchUnits(turn, launches, VehicleId::none(), mover.colony, choice, order.amount)
                            : recoverUnits(turn, VehicleId::none(), mover.colony, choice, order.amount, group));
    } else {
        bool tried = false;
        bool noticeGiven = false;
        bool const quietLoad = load && loadsBeforeColonizing(state, mover, order);
        std::vector<VehicleId> const members = mover.members;
        for (VehicleId const id : members) {
            if (order.amount >= 0 && total >= order.amount) break;
            std::int64_t const remaining = remainingOf(order.amount, total);
            // Earlier members' transfers may have changed anything: look each one up again.
            Vehicle const* const member = state.findVehicle(id);
            if (member == nullptr || !member->isAlive() || member->owner != mover.empire) continue;
            std::string const name = member->name;
            bool noRoom = false;
            if (load) {
                total += loadCargo(rules, state, id, choice, remaining, &noRoom);
                if (noRoom && !quietLoad)
                    addLiveNotice(mover.empire, "Load Cargo",
                                  core::format("{} loaded no cargo: it has no room for any more.", name));
            } else if (drop) {
                tried = true;
                total += dropCargo(rules, state, id, choice, remaining, members, ObjectId{order.object}, group,
                                   &noRoom);
                if (noRoom) {
                    addLiveNotice(mover.empire, "Drop Cargo",
                                  core::format("{} dropped no cargo: there is no room here for any more.", name));
                    noticeGiven = noticeGiven || noticesFor(mover.empire);
                }
            } else if (launch) {
                mergeOutcome(total, reasons,
                             launchUnits(turn, launches, id, ObjectId::none(), choice, remaining));
            } else {
                mergeOutcome(total, reasons, recoverUnits(turn, id, ObjectId::none(), choice, remaining, group));
            }
        }
        if (drop && tried && total == 0) {
            if (!noticeGiven) reportOrderProblem(mover, order, "Nothing could be dropped here.");
            return kOutcomeCleared;
        }
    }

    Empire const* const owner = state.findEmpire(mover.empire);
    if (!reasons.empty() && owner != nullptr && owner->isHuman()) {
        std::string const title = launch ? "Launch Warning" : "Recover Warning";
        if (noticesFor(mover.empire)) {
            addLiveNotice(mover.empire, title, joined(reasons));
        } else {
            turn.postMessage(mover.empire, 6, title, joined(reasons), moverLocation(mover), "AtMaxUnits");
        }
    }
    // Launches add vehicles; recoveries may use up a unit group.
    refreshMover(mover);
    return kOutcomeCarriedOut;
}

}  // namespace vastrel::game::movement
