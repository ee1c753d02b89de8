// The one routine that turns an effect kind, a completed target and an
// "Effect Amount" into changes of the game: the preparation every kind
// shares (what the target names, and the names of it for the messages),
// then the dispatch to the kind's step.

#include "game/intelligence/effect_step.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <utility>

namespace vastrel::game {
namespace {

// Turns one completed target into changes of the game in two stages. prepare checks the target's
// ids against the state and keeps in the step those that hold, with the names for the messages;
// applyEffect then picks one of three step groups by the kind. The group works on that same step
// and writes its result through it into the outcome that is returned. The found methods look their
// id up anew at each call, so a pointer from one of them should not be kept across a change to the
// lists.
template <typename Id>
[[nodiscard]] bool indexBelow(Id id, std::size_t size) noexcept {
    // The cast makes a negative id very large, so one comparison covers both ends: -1 becomes
    // 4294967295 and is below no list of ordinary size.
    return static_cast<std::uint32_t>(id.value) < size;
}

[[nodiscard]] bool livingEmpire(GameState const& state, EmpireId id) noexcept {
    return indexBelow(id, state.empires.size()) && state.empires[static_cast<std::uint32_t>(id.value)].isAlive();
}

void prepare(EffectStep& step) {
    GameState& state = step.state;
    EventTexts& texts = step.outcome.texts;
    if (livingEmpire(state, step.target.target)) step.targetEmpire = step.target.target;

    if (step.target.vehicle.isSome()) {
        Vehicle const* const vehicle = state.findVehicle(step.target.vehicle);
        if (vehicle != nullptr && vehicle->count >= 1) {
            step.vehicle = vehicle->id;
            texts.VehicleName = vehicle->name;
            // A design index outside the list only leaves the size and design names unset; the
            // vehicle still counts as found.
            if (vehicle->design >= 0 && static_cast<std::size_t>(vehicle->design) < state.designs.size()) {
                Design const& design = state.designs[static_cast<std::size_t>(vehicle->design)];
                if (Hull const* const hull = step.rules.vehicleSize(static_cast<std::uint32_t>(design.hull))) {
                    texts.VehicleSize = hull->name;
                }
                texts.DesignName = design.name;
            }
            texts.setLocation(state, vehicle->location);
        }
    }
    if (indexBelow(step.target.object, state.galaxy.objects.size())) {
        step.object = step.target.object;
        texts.setObject(state, step.object);
    }
    if (indexBelow(step.target.system, state.galaxy.systems.size())) {
        step.system = step.target.system;
        // The system's centre is used only when neither a vehicle nor an object was found, so it
        // never replaces what one of those put into the texts.
        if (step.vehicle.isNone() && step.object.isNone()) {
            texts.setLocation(state, Location{step.system, Sector{kSectorCentre, kSectorCentre}});
        }
    }
}

}  // namespace

Vehicle* EffectStep::foundVehicle() const noexcept {
    if (vehicle.isNone()) return nullptr;
    Vehicle* const found = state.findVehicle(vehicle);
    return found != nullptr && found->count >= 1 ? found : nullptr;
}

Object* EffectStep::foundObject() const noexcept {
    if (!indexBelow(object, state.galaxy.objects.size())) return nullptr;
    return &state.galaxy.objects.edit()[static_cast<std::uint32_t>(object.value)];
}

Object const* EffectStep::foundObjectToRead() const noexcept {
    if (!indexBelow(object, state.galaxy.objects.size())) return nullptr;
    return &state.galaxy.objects[static_cast<std::uint32_t>(object.value)];
}

Colony* EffectStep::foundColony() const noexcept {
    // A colony sits in the slot numbered like its object. The bound is the colony list's own size,
    // and an empty slot gives null too.
    if (!indexBelow(object, state.colonies.size())) return nullptr;
    std::optional<Colony>& slot = state.colonies[static_cast<std::uint32_t>(object.value)];
    return slot.has_value() ? &*slot : nullptr;
}

bool EffectStep::livingSource() const noexcept { return livingEmpire(state, target.source); }

bool EffectStep::livingOther() const noexcept { return livingEmpire(state, target.other); }

EffectOutcome TurnContext::applyEffect(std::uint32_t kind, IntelTarget const& target, std::int32_t amount,
                                       Random& random) {
    EffectOutcome outcome;
    // The values follow the field order of EffectStep. The step refers to outcome, so outcome has
    // to exist first. Only the low 8 bits choose the effect: kind 257 acts as kind 1.
    EffectStep step{*this, *rules, *state, static_cast<std::uint8_t>(kind & 0xFFu), target, amount, random, outcome,
                    EmpireId::none(), VehicleId::none(), ObjectId::none(), SystemId::none()};
    prepare(step);
    std::uint8_t const low = step.kind;
    // The order of these tests matters: 21 and 22 are taken by the second one before the test for
    // 30 or less could claim them. Kinds 44 and 45 match no branch and come back with done still
    // false.
    if (low <= 7) {
        shipOutcome(step);
    } else if (low <= 12 || low == 21 || low == 22 || (low >= 31 && low <= 43)) {
        reportOutcome(step);
    } else if (low <= 30) {
        planetOutcome(step);
    } else if (low >= 46) {
        // A kind no data set names yet: nothing to do, and nothing failed.
        outcome.done = true;
    }
    return outcome;
}

void TurnContext::addHappinessEvent(EmpireId empire, std::string trigger, SystemId system, ObjectId object,
                                    std::int32_t count) {
    happinessEvents.push_back(HappinessEvent{empire, std::move(trigger), system, object, count});
}

}  // namespace vastrel::game
