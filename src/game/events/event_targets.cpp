// Whom a random event strikes: the target kind of each effect, the
// candidates of that kind and the draw among them, with the protection of
// home sectors against severe events, the luck of the empires concerned and
// the systems that ward off bad events.

#include "datafile/names.h"
#include "game/abilities/ability.h"
#include "game/events/random_events.h"
#include "game/intelligence/intel_targets.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game {
namespace {

// The level from which an event counts as severe, so both "High" (2) and "Catastrophic" (3) spare
// the homes.
constexpr std::int32_t kHighSeverity = 2;
constexpr std::int64_t kNoProtection = 100;  // a protection of exactly 100 wards off nothing

bool isObjectOfKind(GameState const& state, ObjectId id, std::uint8_t kind) {
    Object const* const object = state.findObject(id);
    return object != nullptr && object->kind == kind;
}

// The draw picks by position in this list, so its order is part of the result: the same seed over
// another order strikes another target.
std::vector<std::int32_t> candidatesOf(GameState const& state, EventTargetKind kind) {
    std::vector<std::int32_t> candidates;
    switch (kind) {
        case EventTargetKind::Vehicle:
            for (Vehicle const& vehicle : state.vehicles) {
                // The same condition as in targetExists, which would otherwise turn the candidate
                // down after a draw had been spent on it.
                if (vehicle.count > 0) candidates.push_back(vehicle.id.value);
            }
            break;
        case EventTargetKind::ColonyPlanet:
            for (std::optional<Colony> const& colony : state.colonies) {
                if (colony.has_value() && state.isListedInSystem(colony->planet)) {
                    candidates.push_back(colony->planet.value);
                }
            }
            break;
        case EventTargetKind::Empire:
            // An empire's id is its position in the list, so the index serves as the candidate.
            for (std::size_t i = 0; i < state.empires.size(); ++i) candidates.push_back(static_cast<std::int32_t>(i));
            break;
        case EventTargetKind::Star:
        case EventTargetKind::WarpPoint: {
            std::uint8_t const objectKind = kind == EventTargetKind::Star ? kObjectStar : kObjectWarpPoint;
            for (System const& system : state.galaxy.systems) {
                for (ObjectId const id : system.objects) {
                    if (isObjectOfKind(state, id, objectKind)) candidates.push_back(id.value);
                }
            }
            // Sorting by id makes the pick independent of the order of the systems and of the
            // objects within them. The comparison is unsigned, so a negative id would come last.
            std::sort(candidates.begin(), candidates.end(), [](std::int32_t a, std::int32_t b) {
                return static_cast<std::uint32_t>(a) < static_cast<std::uint32_t>(b);
            });
            break;
        }
        case EventTargetKind::None: break;
    }
    return candidates;
}

// Besides the thing struck, the target gets the empire that owns it, since luckHolds and the
// messages go by that empire.
IntelTarget candidateTarget(GameState const& state, EventTargetKind kind, std::int32_t id) {
    IntelTarget target;
    switch (kind) {
        case EventTargetKind::Vehicle:
            target.vehicle = VehicleId{id};
            if (Vehicle const* const vehicle = state.findVehicle(target.vehicle)) target.target = vehicle->owner;
            break;
        case EventTargetKind::Empire: target.target = EmpireId{id}; break;
        // Planets, stars and warp points share this branch. An object without a colony leaves the
        // empire unset, and luckHolds then has nobody to roll for.
        default:
            target.object = ObjectId{id};
            if (Colony const* const colony = state.findColony(target.object)) target.target = colony->owner;
            break;
    }
    return target;
}

// An empire candidate names neither vehicle nor object and so has no place; chooseEventTarget then
// skips the home and system checks for it.
std::optional<Location> candidateLocation(GameState const& state, IntelTarget const& target) {
    if (Vehicle const* const vehicle = state.findVehicle(target.vehicle)) return vehicle->location;
    if (Object const* const object = state.findObject(target.object)) return object->location();
    return std::nullopt;
}

// A severe event spares every empire's home. A star never lies in its
// homeworld's sector, yet its end takes the whole system with it, so for a
// star the home system is what counts: otherwise one exploding sun would
// end an empire before it ever met anyone.
bool isSomeonesHome(GameState const& state, EventTargetKind kind, Location const& where) {
    return std::any_of(state.empires.begin(), state.empires.end(), [&](Empire const& empire) {
        return empire.home_system == where.system &&
               (kind == EventTargetKind::Star || empire.home_sector == where.sector);
    });
}

// The system is read from the planet's object; a colony whose object is not found counts as being
// in no system.
bool ownsColonyIn(GameState const& state, EmpireId empire, SystemId system) {
    return std::any_of(state.colonies.begin(), state.colonies.end(), [&](std::optional<Colony> const& colony) {
        if (!colony.has_value() || colony->owner != empire) return false;
        Object const* const planet = state.findObject(colony->planet);
        return planet != nullptr && planet->system == system;
    });
}

// The luck rolls of the candidate; each is drawn even when the candidate is
// already turned down.
bool luckHolds(Rules const& rules, GameState const& state, EventTargetKind kind, IntelTarget const& target,
               std::optional<Location> const& where, Random& random) {
    bool holds = true;
    // A star concerns each empire with a colony in its system, and one failed roll among them is
    // enough to turn it down. The loop runs on after a failure so that the number of draws does
    // not depend on the results.
    if (kind == EventTargetKind::Star && where.has_value()) {
        for (std::size_t i = 0; i < state.empires.size(); ++i) {
            EmpireId const owner{static_cast<std::int32_t>(i)};
            if (!ownsColonyIn(state, owner, where->system)) continue;
            std::int64_t const luck = rules.traitBonus(state.empires[i].race, "Luck");
            if (luck == 0) continue;
            // With a bonus of -20 the bound is 79, so a roll of 79 or more turns the star down. A
            // bonus of 0 was passed over above without a draw.
            if (random.percentRoll() >= saturatingAdd(luck, 99)) holds = false;
        }
        return holds;
    }
    Empire const* const struck = state.findEmpire(target.target);
    if (struck == nullptr) return holds;
    std::int64_t const luck = rules.traitBonus(struck->race, "Luck");
    if (luck < -99) return holds;
    // The same bound as for a star, written differently: a bonus of -20 holds when the roll plus 1
    // is below 80, that is for rolls below 79.
    return random.percentRoll() + 1 < saturatingAdd(luck, 100);
}

}  // namespace

// An unknown or empty word reads as the lowest level, so such an event passes a severity limit of
// 0 and never counts as severe.
std::int32_t eventSeverityLevel(std::string_view severity) noexcept {
    if (datafile::sameName(severity, "Catastrophic")) return 3;
    if (datafile::sameName(severity, "High")) return 2;
    if (datafile::sameName(severity, "Medium")) return 1;
    return 0;
}

// Kinds in the gaps, such as 8 to 12, 25 or 29, give None, and chooseEventTarget then returns
// nothing before it draws. A new effect kind needs a place here before an event can strike with
// it.
EventTargetKind eventTargetKind(EffectKind kind) noexcept {
    if (kind <= 7) return EventTargetKind::Vehicle;
    if ((kind >= 13 && kind <= 20) || kind == 23 || kind == 24 || kind == 26) return EventTargetKind::ColonyPlanet;
    if (kind >= 36 && kind <= 40) return EventTargetKind::Empire;
    if (kind == 28) return EventTargetKind::Star;
    if (kind == 30) return EventTargetKind::WarpPoint;
    return EventTargetKind::None;
}

std::int64_t eventChancePercent(ruleset::Settings const& settings, std::int32_t level) {
    switch (level) {
        case 1: return settings.integer("Event Percent Chance Low", 5);
        case 2: return settings.integer("Event Percent Chance Medium", 10);
        case 3: return settings.integer("Event Percent Chance High", 25);
        default: return 0;
    }
}

// The first id that is set decides alone. A target whose vehicle is gone is false even though the
// owner that candidateTarget filled in still exists, so an announced event does not pass on to the
// empire.
bool targetExists(GameState const& state, IntelTarget const& target) {
    if (target.vehicle.isSome()) {
        Vehicle const* const vehicle = state.findVehicle(target.vehicle);
        return vehicle != nullptr && vehicle->count > 0;
    }
    if (target.object.isSome()) return state.isListedInSystem(target.object);
    if (target.system.isSome()) return state.findSystem(target.system) != nullptr;
    if (target.target.isSome()) return state.findEmpire(target.target) != nullptr;
    return false;
}

// Draws without putting back: a rejected candidate leaves the list, so each is tried at most once,
// and the search ends with an acceptance, an empty list or the limit on rejections.
std::optional<IntelTarget> chooseEventTarget(Rules const& rules, GameState const& state, std::uint32_t event,
                                             Random& random) {
    if (event >= rules.eventTypes.size()) return std::nullopt;
    EventType const& type = rules.eventTypes[event];
    std::optional<EffectKind> const effect = eventEffectId(type.type);
    if (!effect.has_value()) return std::nullopt;
    EventTargetKind const kind = eventTargetKind(*effect);
    if (kind == EventTargetKind::None) return std::nullopt;
    // Vehicles, empires and warp points get no home protection, however severe the event.
    bool const severe = (kind == EventTargetKind::ColonyPlanet || kind == EventTargetKind::Star) &&
                        eventSeverityLevel(type.severity) >= kHighSeverity;

    std::vector<std::int32_t> candidates = candidatesOf(state, kind);
    std::int32_t rejections = 0;
    while (!candidates.empty()) {
        auto const pick = static_cast<std::size_t>(random.below(candidates.size()));
        IntelTarget const target = candidateTarget(state, kind, candidates[pick]);
        bool accepted = false;
        if (targetExists(state, target)) {
            std::optional<Location> const where = candidateLocation(state, target);
            accepted = !(severe && where.has_value() && isSomeonesHome(state, kind, *where));
            // Called in its own statement, not joined to the test above with &&, which would skip
            // the luck draws for a candidate already turned down and shift the later ones.
            if (!luckHolds(rules, state, kind, target, where, random)) accepted = false;
            if (where.has_value()) {
                std::int64_t const protection =
                    state.systemAbility(where->system, AbilityType::ChangeBadEventChanceSystem);
                // A protection of 30 rejects on rolls below 30. The comparison with 100 comes
                // first, so that value uses no draw.
                if (protection != kNoProtection && random.percentRoll() < protection) accepted = false;
            }
        }
        if (accepted) return target;
        // Erasing keeps the order of the rest, which the next draw by position depends on;
        // swapping in the last element would be quicker but would change later picks.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        if (++rejections == kMostEventTargetRejections) break;
    }
    return std::nullopt;
}

// Turn 30 with a delay of 3 gives 33; turn 2147483600 with a delay of 100 is held at 2147483647.
std::int32_t eventDueTurn(std::int32_t turn, std::int32_t delay) noexcept {
    return clampTo32(saturatingAdd(turn, delay));
}

}  // namespace vastrel::game
