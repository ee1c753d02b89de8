// The turn's random events: the one roll a turn that may start a new event,
// the announced events that strike when their turn comes, and what an event
// does when it strikes. The effect itself is the one effect engine that
// intelligence projects use.

#include "game/events/random_events.h"
#include "game/intelligence/intel_targets.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

namespace vastrel::game {
namespace {

// The magnitude of what an effect did; the most negative amount has none in
// 64 bits and reads as the largest.
std::int64_t magnitude(std::int64_t amount) noexcept {
    // Negating the minimum would be signed overflow, so it is caught before the line below; -7
    // simply gives 7.
    if (amount == std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::max();
    return amount < 0 ? -amount : amount;
}

// The names of an announced event's target and where it is.
EventTexts announcementTexts(Rules const& rules, GameState const& state, IntelTarget const& target,
                             std::optional<Location>& where) {
    EventTexts texts;
    where.reset();
    // The first of vehicle, object and system that is found sets the place, in the order in which
    // targetExists tests them. A target that names only an empire leaves `where` empty.
    if (Vehicle const* const vehicle = state.findVehicle(target.vehicle)) {
        texts.VehicleName = vehicle->name;
        // The design is an index into the state's list and is checked at both ends first; with an
        // index out of range the design and size names just stay empty.
        if (vehicle->design >= 0 && static_cast<std::size_t>(vehicle->design) < state.designs.size()) {
            Design const& design = state.designs[static_cast<std::size_t>(vehicle->design)];
            texts.DesignName = design.name;
            if (Hull const* const hull = rules.vehicleSize(static_cast<std::uint32_t>(design.hull))) {
                texts.VehicleSize = hull->name;
            }
        }
        where = vehicle->location;
    } else if (Object const* const object = state.findObject(target.object)) {
        where = object->location();
    } else if (state.findSystem(target.system) != nullptr) {
        where = Location{target.system, Sector{}};
    }
    // This stands apart from the chain above: a target with both a vehicle and an object takes its
    // place from the vehicle and still gets the object's name.
    if (Object const* const object = state.findObject(target.object)) {
        if (object->kind == kObjectStar) {
            texts.StarName = object->name;
        } else if (object->kind == kObjectWarpPoint) {
            texts.WarpPointName = object->name;
        } else {
            texts.PlanetName = object->name;
        }
    }
    if (where.has_value()) texts.setLocation(state, *where);
    texts.setEmpires(state, target.target, target.target, EmpireId::none());
    return texts;
}

// Counts the entries in use, not the length of the list, because runPendingEvents empties entries
// in place and leaves them there for startEvent to fill again.
std::size_t pendingInUse(GameState const& state) {
    std::size_t inUse = 0;
    for (PendingEvent const& entry : state.events) {
        if (!entry.isFree()) ++inUse;
    }
    return inUse;
}

}  // namespace

// The severity test must stay the same as the one in rollRandomEvent: this count is the range of
// the draw there, and a different test would let the walk miss the drawn event or never reach some
// of them.
std::uint32_t Rules::countEventsWithin(GameState const& state) const noexcept {
    std::uint32_t count = 0;
    for (EventType const& type : eventTypes) {
        if (eventSeverityLevel(type.severity) <= state.options.max_event_severity) ++count;
    }
    return count;
}

// The generator lives in the context, so a second call with the same seed goes on where the first
// left off, while another seed replaces it. The reference points into context.eventDraws and must
// not outlive it.
Random& eventRandom(TurnContext& context, EventSeed const& seed) {
    if (!context.eventDraws.has_value() || context.eventDraws->seed != seed) {
        Random random;
        random.s0 = seed[0];
        random.s1 = seed[1];
        random.s2 = seed[2];
        random.s3 = seed[3];
        context.eventDraws = TurnContext::EventDraws{seed, random};
    }
    return context.eventDraws->random;
}

// The order of the draws is the chance roll, then the event, then whatever target choice and start
// need. Moving a draw or an early return changes each later result from the same seed.
void TurnContext::rollRandomEvent(std::int32_t turn, Random& random) {
    std::int32_t const frequency = state->options.event_frequency;
    if (frequency < 1) return;
    // Drawn ahead of the turn check, so the early turns use up one roll as well; only a frequency
    // below 1 leaves the generator untouched.
    std::int32_t const roll = random.percentRoll();
    if (turn < kFirstEventTurn || frequency > 3) return;
    if (roll >= eventChancePercent(rules->settings, frequency)) return;
    std::uint32_t const within = rules->countEventsWithin(*state);
    if (within == 0) return;
    // `wanted` counts down over the permitted events only. With severity levels 0, 3 and 1 and a
    // limit of 1, two are permitted; a draw of 1 passes the first, skips the second without
    // counting it and lands on the third.
    std::uint64_t wanted = random.below(within);
    for (std::size_t i = 0; i < rules->eventTypes.size(); ++i) {
        if (eventSeverityLevel(rules->eventTypes[i].severity) > state->options.max_event_severity) continue;
        if (wanted-- != 0) continue;
        auto const event = static_cast<std::uint32_t>(i);
        // When no target is found the turn stays without an event: the return below ends the walk
        // either way, and no other event is tried.
        if (std::optional<IntelTarget> const target = chooseEventTarget(*rules, *state, event, random)) {
            startEvent(event, *target, random);
        }
        return;
    }
}

// True means that the event was carried out or stored, not that it had an effect: one that strikes
// at once returns true even if applyEffect did nothing.
bool TurnContext::startEvent(std::uint32_t event, IntelTarget const& target, Random& random) {
    if (event >= rules->eventTypes.size()) return false;
    EventType const& type = rules->eventTypes[event];
    if (!eventEffectId(type.type).has_value() || !targetExists(*state, target)) return false;
    if (type.timeTillCompletion < 1) {
        applyEvent(event, target, random, false);
        return true;
    }
    // Tested before a message is picked or posted, so a full list announces nothing and draws
    // nothing. Events that strike at once have returned above and are not held to this limit.
    if (pendingInUse(*state) >= kMaxPendingEvents) return false;

    std::optional<Location> where;
    EventTexts const texts = announcementTexts(*rules, *state, target, where);
    postEventMessage(event, pickEventMessage(type.startMessages, random), target, texts, where, false);

    // Only the ids are kept, no pointers or names, since the target may change or vanish before
    // the due turn; runPendingEvents rebuilds the target from them.
    PendingEvent stored;
    stored.event = static_cast<std::int32_t>(event);
    stored.empire = target.target.value;
    stored.object = target.object.value;
    stored.vehicle = target.vehicle.value;
    stored.system = target.system.value;
    stored.turn = eventDueTurn(state->turn, type.timeTillCompletion);
    // The first free entry is used again and the list grows only when there is none. The position
    // in the list therefore says nothing about which event is due first.
    for (PendingEvent& entry : state->events) {
        if (entry.isFree()) {
            entry = stored;
            return true;
        }
    }
    state->events.push_back(stored);
    return true;
}

// Shared by events that strike at once and announced ones that come due (`completion`). The effect
// draws from the generator first and the message pick after it.
void TurnContext::applyEvent(std::uint32_t event, IntelTarget const& target, Random& random, bool completion) {
    if (event >= rules->eventTypes.size()) return;
    EventType const& type = rules->eventTypes[event];
    std::optional<EffectKind> const kind = eventEffectId(type.type);
    if (!kind.has_value()) return;
    // Looked up before the effect runs, so the message and the hook name the place where the
    // target stood, whatever the effect does to it.
    std::optional<Location> const where = intelTargetLocation(*state, target);
    EffectOutcome const outcome = applyEffect(*kind, target, type.effectAmount, random);
    // An event that struck at once and did nothing leaves no trace.
    if (!completion && !outcome.done) return;

    EventTexts texts = outcome.texts;
    texts.setEmpires(*state, target.target, target.target, EmpireId::none());
    texts.ActualAmount = magnitude(outcome.amount);
    // An event that strikes at once hands its picked message straight on. A completed one needs a
    // message in the list and a title on the one picked; an untitled pick posts nothing but has
    // still used its draw.
    if (!completion) {
        postEventMessage(event, pickEventMessage(type.messages, random), target, texts, where, false);
    } else if (!type.messages.empty()) {
        EventMessage const* const message = pickEventMessage(type.messages, random);
        if (!message->title.empty()) postEventMessage(event, message, target, texts, where, true);
    }
    // A completed event whose effect did nothing may have posted its message above, yet it fires
    // no hook.
    if (outcome.done && rulesHooks != nullptr) {
        RulesHookArgs args;
        args.empire = target.target;
        args.vehicle = target.vehicle;
        args.colony = target.object;
        if (where.has_value()) {
            args.location = *where;
            args.location_present = true;
        }
        args.text = type.type;
        runRulesHook(RulesHook::EventFired, args);
    }
}

// Walks by index and reads the size anew on each pass, so the loop holds no iterator or reference
// into the list while applyEvent changes the state.
void TurnContext::runPendingEvents(Random& random) {
    for (std::size_t i = 0; i < state->events.size(); ++i) {
        PendingEvent const entry = state->events[i];
        // Entries that are overdue strike too, not only those due this very turn: one due on turn
        // 30 still strikes if it is first met on turn 31.
        if (entry.isFree() || entry.turn > state->turn) continue;
        // Emptied before anything else is checked, so an entry gets one try: if its event or
        // target is gone it is dropped without a message. The copy taken above is what the rest of
        // the pass reads.
        state->events[i] = PendingEvent{};
        auto const event = static_cast<std::uint32_t>(entry.event);
        // A negative stored event turns into a huge unsigned number, so this one comparison
        // rejects it as well.
        if (event >= rules->eventTypes.size()) continue;
        IntelTarget target;
        target.target = EmpireId{entry.empire};
        target.vehicle = VehicleId{entry.vehicle};
        target.object = ObjectId{entry.object};
        target.system = SystemId{entry.system};
        if (targetExists(*state, target)) applyEvent(event, target, random, true);
    }
}

}  // namespace vastrel::game
