// The Scrap window's orders carried out in movement: scrap, analyze,
// mothball, unmothball, retrofit and fire on. They are checked again as the
// action is about to happen, since much can change between the order and
// the day it comes up.

#include "core/format.h"
#include "game/actions/action_checks.h"
#include "game/actions/vehicle_action.h"
#include "game/actions/vehicle_losses.h"
#include "game/movement/chosen_member.h"
#include "game/movement/movement_context.h"
#include "game/queries/rule_subjects.h"
#include "game/rules/rules.h"
#include "game/turn/report_helpers.h"
#include "game/turn/turn_context.h"

#include <optional>
#include <string>

namespace vastrel::game::movement {
namespace {

// Each order kind is turned into a vehicle action, checked against the vehicle as it stands now,
// and only then passed to reportVehicleLoss. Scrap branches off into scrapOrder, because it may
// pick a fleet member other than the mover's actor; the other actions work on the actor itself.
// After the action the mover is refreshed, and its gone flag helps decide the outcome code handed
// back.
constexpr std::int32_t kMinisterMessageKind = 6;
constexpr std::int32_t kRetrofitMessageKind = 0;

// The reason is set after a colon in mid-sentence, so "Only planets" becomes "only planets". Just
// the letters A to Z are changed; an empty text, or one that begins with anything else, comes back
// as it was.
std::string withLowerFirst(std::string text) {
    if (!text.empty() && text.front() >= 'A' && text.front() <= 'Z') {
        text.front() = static_cast<char>(text.front() - 'A' + 'a');
    }
    return text;
}

// Only mothball, unmothball and retrofit tell the owner why not.
void reportRefusal(MovementContext& context, Vehicle const& vehicle, VehicleAction action,
                   std::string const& reason) {
    char const* title = nullptr;
    char const* done = nullptr;
    // Both texts stay null until a case sets them, and the default leaves before they are
    // formatted. An action added here must set both.
    switch (action) {
        case VehicleAction::Mothball:
            title = "Cannot Mothball";
            done = "mothballed";
            break;
        case VehicleAction::Unmothball:
            title = "Cannot Unmothball";
            done = "unmothballed";
            break;
        case VehicleAction::Retrofit:
            title = "Retrofit Problem";
            done = "retrofitted";
            break;
        default:
            return;
    }
    // Unmothball shares the Mothball Minister and its message kind; only the title and the closing
    // verb differ.
    bool const retrofit = action == VehicleAction::Retrofit;
    context.turn.postMessage(
        vehicle.owner, retrofit ? kRetrofitMessageKind : kMinisterMessageKind, title,
        core::format("The {} Minister reports that {} in {} could not be {}: {}.", retrofit ? "Retrofit" : "Mothball",
                     vehicle.name, locationText(context.state.galaxy.systems, vehicle.location), done,
                     withLowerFirst(reason)),
        vehicle.location, vehicleSubject(context.rules, context.state, vehicle));
}

// A fleet scraps one member at a time: the one with the lowest slot.
int scrapOrder(MovementContext& context, Mover& mover) {
    GameState& state = context.state;
    Vehicle const* const actor = state.findVehicle(mover.actor);
    if (actor == nullptr || !actor->isAlive()) return kOutcomeGone;
    VehicleId chosen = mover.actor;
    // The actor itself is scrapped when the mover is a group, has no fleet, or its fleet yields no
    // member.
    if (!mover.group && mover.fleet.isSome()) {
        if (Fleet const* const fleet = state.fleet(mover.fleet)) {
            if (VehicleId const member = lowestSlotMember(state, *fleet); member.isSome()) chosen = member;
        }
    }
    Vehicle* const vehicle = state.findVehicle(chosen);
    if (vehicle == nullptr) return kOutcomeDone;
    // A reason in the result means refusal. It is dropped here, and the order still counts as
    // done.
    if (checkVehicleAction(context.rules, state, mover.empire, *vehicle, VehicleAction::Scrap, -1, true)) {
        return kOutcomeDone;
    }
    reportVehicleLoss(context.rules, state, *vehicle, VehicleAction::Scrap, -1);
    // The gone flag is read below, so the mover has to be refreshed first.
    context.refreshMover(mover);
    // Scrapping the ship whose orders these are ends the orders of the rest.
    if (chosen == mover.actor) return kOutcomeCleared;
    return mover.gone ? kOutcomeGone : kOutcomeDone;
}

}  // namespace

int MovementContext::vehicleActionOrder(Mover& mover, Order const& order) {
    std::optional<VehicleAction> const action = orderVehicleAction(order.kind);
    if (!action) return kOutcomeDone;
    // Scrap leaves before the actor is looked up, since scrapOrder makes its own look-up and
    // choice.
    if (*action == VehicleAction::Scrap) return scrapOrder(*this, mover);
    Vehicle* const vehicle = state.findVehicle(mover.actor);
    if (vehicle == nullptr || !vehicle->isAlive()) return kOutcomeGone;
    // The same design goes to the check and to the action, so what is carried out is what was
    // checked.
    if (std::optional<std::string> const reason =
            checkVehicleAction(rules, state, mover.empire, *vehicle, *action, order.design, true)) {
        reportRefusal(*this, *vehicle, *action, *reason);
        return kOutcomeDone;
    }
    reportVehicleLoss(rules, state, *vehicle, *action, order.design);
    if (*action == VehicleAction::Mothball && !live) {
        turn.postMessage(vehicle->owner, kMinisterMessageKind, "Ship Mothballed",
                         core::format("The Mothball Minister reports that {} in {} has been mothballed.",
                                      vehicle->name, locationText(state.galaxy.systems, vehicle->location)),
                         vehicle->location, vehicleSubject(rules, state, *vehicle));
    }
    refreshMover(mover);
    // Only this path answers carried out; a refusal answers done.
    return mover.gone ? kOutcomeGone : kOutcomeCarriedOut;
}

}  // namespace vastrel::game::movement
