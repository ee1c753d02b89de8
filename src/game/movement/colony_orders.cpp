// The colony orders that do their work in movement: Convert Resources and
// Abandon Planet.

#include "core/format.h"
#include "game/actions/action_costs.h"
#include "game/economy/conversion.h"
#include "game/movement/movement_context.h"
#include "game/names/model_names.h"
#include "game/names/subject_keys.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>

namespace vastrel::game::movement {
namespace {

// Shared by the conversion and the abandonment messages, so a change here alters both.
constexpr std::int32_t kMinisterMessageKind = 6;
// An abandoned planet's people are gone, and whoever settles there starts
// with the mood a new colony has.
constexpr std::int32_t kAbandonedAnger = 25;

// Answers a reference so that callers can change the store in place. Every number above 1 lands on
// radioactives, so callers must turn away numbers above 2 first, as convertResources does.
std::int64_t& storedOf(Resources& stored, std::uint8_t resource) noexcept {
    switch (resource) {
        case 0: return stored.minerals;
        case 1: return stored.organics;
        default: return stored.radioactives;
    }
}

// A missing system gives a question mark, so a message can still be written.
std::string systemNameOf(GameState const& state, Object const& object) {
    System const* const system = state.findSystem(object.system);
    return system != nullptr ? system->name : std::string{"?"};
}

// Each facility gives back the percent of each of its costs, rounded.
void refundFacilities(Rules const& rules, Colony const& colony, std::int64_t percent, Resources& stored) {
    // A facility listed twice is paid for twice, while negative or unknown numbers give nothing. A
    // cost of 200 at 30 percent adds 60 to the store, and the saturating sums keep a full store
    // from overflowing.
    for (std::int32_t const facility : colony.facilities) {
        Facility const* const record = facility < 0 ? nullptr : rules.facility(static_cast<std::uint32_t>(facility));
        if (record == nullptr) continue;
        stored.minerals = saturatingAdd(stored.minerals, percentOfRounded(record->costMinerals, percent));
        stored.organics = saturatingAdd(stored.organics, percentOfRounded(record->costOrganics, percent));
        stored.radioactives = saturatingAdd(stored.radioactives, percentOfRounded(record->costRadioactives, percent));
    }
}

}  // namespace

// Each check that fails returns before anything is written, so a refused conversion leaves the
// stores untouched and says nothing.
void MovementContext::convertResources(Mover const& mover, Order const& order) {
    Colony const* const colony = state.findColony(mover.colony);
    if (colony == nullptr || order.from_resource > 2 || order.to_resource > 2) return;
    // The order was checked when given; a colony that has lost its
    // converter since then converts nothing rather than converting free.
    if (!rules.canConvertResources(state, *colony)) return;
    Empire* const empire = state.findEmpire(mover.empire);
    if (empire == nullptr) return;
    // Never takes more than is stored: an order for 500 with 300 in store converts 300. An empty
    // store or an amount of zero ends the work on the next line.
    std::int64_t const taken = std::min(storedOf(empire->stored, order.from_resource), std::int64_t{order.amount});
    if (taken <= 0) return;
    // A loss outside 0 to 100 would make resources or take more than the amount.
    std::int64_t const loss = std::clamp<std::int64_t>(rules.conversionLoss(*colony), 0, 100);
    std::int64_t const given = convertedAmount(taken, loss);
    std::int64_t& from = storedOf(empire->stored, order.from_resource);
    // The subtraction is written before the other store is looked up. If both numbers name the
    // same resource, the two references are one store, and it ends lower by the taken amount and
    // higher by the given one.
    from = saturatingSubtract(from, taken);
    std::int64_t& to = storedOf(empire->stored, order.to_resource);
    to = saturatingAdd(to, given);
    // The stores have changed by now; from here on only the message is at stake, so a missing
    // planet record costs no resources.
    if (!state.options.simultaneous) return;
    Object const* const planet = state.findObject(mover.colony);
    if (planet == nullptr) return;
    turn.postMessage(
        mover.empire, kMinisterMessageKind, "Resources Converted",
        core::format("The Resource Minister reports that {} in the {} system has converted {} {} into {} {}.",
                     planet->name, systemNameOf(state, *planet), taken,
                     resourceName(static_cast<Resource>(order.from_resource)), given,
                     resourceName(static_cast<Resource>(order.to_resource))),
        planet->location(), planetSubject(mover.colony));
}

// Empties the colony first, then decides whether its record goes too. An amount of 1 scraps the
// facilities and always removes the colony; any other amount removes it only if no facilities
// stand. With three facilities and an amount of 0, the record stays without people and the answer
// is kOutcomeDone.
int MovementContext::abandonPlanet(Mover& mover, Order const& order) {
    Colony* const colony = state.findColony(mover.colony);
    Object const* const planet = state.findObject(mover.colony);
    if (colony == nullptr || planet == nullptr) return kOutcomeGone;
    // Name, place and system are taken before any change, for the message and the history entry
    // written at the end.
    std::string const name = planet->name;
    Location const where = planet->location();
    std::string const systemName = systemNameOf(state, *planet);
    std::string note;
    bool removed = false;
    colony->population.clear();
    colony->anger = kAbandonedAnger;
    if (order.amount == 1) {
        if (!colony->facilities.empty()) {
            // The percent and the refund both come before the list is cleared, because the refund
            // walks that list. Without an empire record nothing is paid, but the facilities still
            // go.
            std::int64_t const percent = scrapFacilityPercent(rules, state, mover.empire, mover.colony, false);
            if (Empire* const empire = state.findEmpire(mover.empire)) {
                refundFacilities(rules, *colony, percent, empire->stored);
            }
            colony->facilities.clear();
            note = " Its facilities were scrapped first.";
        }
        removed = true;
    } else {
        // Facilities left standing keep the planet: the colony stays empty.
        removed = colony->facilities.empty();
    }
    // This ends the record that colony points to, so nothing below may use that pointer.
    if (removed) state.colonies[static_cast<std::size_t>(mover.colony.value)].reset();
    // With live set no message is posted, but the history entry is added either way.
    if (!live) {
        turn.postMessage(mover.empire, kMinisterMessageKind, "Planet Abandoned",
                         core::format("The Planet Minister reports that our people have left {} in the {} system.{}",
                                      name, systemName, note),
                         where, planetSubject(mover.colony));
    }
    state.addHistory(mover.empire, mover.empire, core::format("Abandoned {}", name), where);
    // Must follow the removal, so that the mover is refreshed against the colonies as they now
    // stand.
    refreshMover(mover);
    return removed ? kOutcomeGone : kOutcomeDone;
}

}  // namespace vastrel::game::movement
