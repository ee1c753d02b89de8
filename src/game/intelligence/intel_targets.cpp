// Choosing what an intelligence project or a random event strikes: named
// targets are checked without a roll, targets left to the agents are drawn
// among what fits, each drawn candidate weighed against its system's
// protection.

#include "game/intelligence/intel_targets.h"

#include "game/abilities/ability.h"
#include "game/diplomacy/sector_operations.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>

namespace vastrel::game {
namespace {

// Settles what an intelligence effect will strike, or reports that nothing fits. chooseIntelTarget
// first checks the empires, then sends the effect kind to one chooser, which fills the missing
// field of the wanted target and returns it. The choosers gather candidates from the game state,
// and most pass them to drawLoop with a test of fitness, protection or both. The state is only
// read, while the random generator advances with each draw and roll, so candidate order and the
// order of tests both affect the result.
constexpr EffectKind kPlanetCreated = 25;
constexpr EffectKind kStarCreated = 27;
constexpr EffectKind kStarDestroyed = 28;
constexpr EffectKind kPlanetDestroyed = 26;

template <typename Id>
[[nodiscard]] bool indexBelow(Id id, std::size_t size) noexcept {
    // A negative id turns into a huge unsigned number, -1 into 4294967295 for instance, so this
    // one comparison rejects both negative ids and ids past the end.
    return static_cast<std::uint32_t>(id.value) < size;
}

[[nodiscard]] Empire const* livingEmpire(GameState const& state, EmpireId id) noexcept {
    // The bounds check must precede the indexing. Callers get null alike for an id out of range
    // and for an empire that is no longer alive.
    if (!indexBelow(id, state.empires.size())) return nullptr;
    Empire const& empire = state.empires[static_cast<std::uint32_t>(id.value)];
    return empire.isAlive() ? &empire : nullptr;
}

[[nodiscard]] SystemId systemOfObject(GameState const& state, ObjectId object) noexcept {
    Object const* const found = state.findObject(object);
    // An unknown object gives the none id instead of an error; colonySystems filters such results
    // out through its bounds check.
    return found != nullptr ? found->system : SystemId::none();
}

// The draw loop every random choice shares: a draw below the list's length
// picks a candidate; one that fails its test leaves the list; the 1000th
// failure ends the search.
template <typename T, typename Test>
[[nodiscard]] std::optional<T> drawLoop(std::vector<T>& candidates, Random& random, Test&& test) {
    std::int32_t failures = 0;
    while (!candidates.empty()) {
        auto const i = static_cast<std::size_t>(random.below(candidates.size()));
        // The test may draw from the same generator, so index draws and protection rolls
        // interleave: pick, roll, pick, roll.
        if (test(candidates[i])) return candidates[i];
        // Erasing keeps the others in order and stops a failed candidate from being tried again.
        // With A, B, C and a draw of 1, a failing B leaves A, C and the next draw is below 2. The
        // caller's vector is changed by this.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        if (++failures >= kMostIntelFailures) break;
    }
    return std::nullopt;
}

[[nodiscard]] bool presentColonyOf(GameState const& state, std::size_t slot, EmpireId empire) noexcept {
    // Colony slots can be empty, so range and presence are tested before the owner is read.
    return slot < state.colonies.size() && state.colonies[slot].has_value() && state.colonies[slot]->owner == empire;
}

std::optional<IntelTarget> chooseShip(Rules const& rules, GameState const& state, IntelTarget wanted,
                                      Random& random) {
    if (wanted.vehicle.isSome()) {
        Vehicle const* const vehicle = state.findVehicle(wanted.vehicle);
        // A named ship must still exist and belong to the target empire, but its system's
        // protection is not consulted.
        if (vehicle == nullptr || !rules.isShipTargetOf(state, wanted.target, *vehicle)) return std::nullopt;
        return wanted;
    }
    std::vector<VehicleId> candidates;
    for (Vehicle const& vehicle : state.vehicles) {
        if (rules.isShipTargetOf(state, wanted.target, vehicle)) candidates.push_back(vehicle.id);
    }
    // The test looks each ship up again by id to reach its system, relying on findVehicle to find
    // the ids just gathered from state.vehicles.
    std::optional<VehicleId> const chosen = drawLoop(candidates, random, [&](VehicleId id) {
        return passesIntelRoll(state, state.findVehicle(id)->location.system, random);
    });
    if (!chosen.has_value()) return std::nullopt;
    wanted.vehicle = *chosen;
    return wanted;
}

std::optional<IntelTarget> choosePlanet(GameState const& state, IntelTarget wanted, Random& random) {
    if (wanted.object.isSome()) {
        // The planet's id doubles as the index of its colony slot. A negative id becomes a large
        // slot number and fails the range test in presentColonyOf.
        auto const slot = static_cast<std::uint32_t>(wanted.object.value);
        if (!presentColonyOf(state, slot, wanted.target)) return std::nullopt;
        return wanted;
    }
    std::vector<ObjectId> candidates;
    for (std::size_t slot = 0; slot < state.colonies.size(); ++slot) {
        if (presentColonyOf(state, slot, wanted.target)) candidates.push_back(state.colonies[slot]->planet);
    }
    // All candidates already belong to the target empire, so the protection roll is the one thing
    // that can reject them here.
    std::optional<ObjectId> const chosen = drawLoop(candidates, random, [&](ObjectId planet) {
        return passesIntelRoll(state, systemOfObject(state, planet), random);
    });
    if (!chosen.has_value()) return std::nullopt;
    wanted.object = *chosen;
    return wanted;
}

std::optional<IntelTarget> chooseStellarObject(GameState const& state, EffectKind kind, IntelTarget wanted,
                                               Random& random) {
    if (wanted.object.isSome()) {
        // A named object has to be listed by its own system and suit the effect; whose colonies
        // share that system does not matter here.
        if (!state.isListedInSystem(wanted.object) || !state.fitsStellarEffect(kind, wanted.object)) {
            return std::nullopt;
        }
        return wanted;
    }
    std::vector<ObjectId> candidates;
    for (SystemId const system : colonySystems(state, wanted.target)) {
        // Indexing without a check is sound because colonySystems returns only ids below the
        // number of systems.
        std::vector<ObjectId> const& listed = state.galaxy.systems[static_cast<std::uint32_t>(system.value)].objects;
        // Everything listed in the system is added, whatever its kind or owner. pickStellarObject
        // does the sorting out, and each unsuitable object it draws counts towards the failure
        // limit.
        candidates.insert(candidates.end(), listed.begin(), listed.end());
    }
    std::optional<ObjectId> const chosen = pickStellarObject(candidates, random, state, kind);
    if (!chosen.has_value()) return std::nullopt;
    wanted.object = *chosen;
    return wanted;
}

std::optional<IntelTarget> chooseCreationSystem(GameState const& state, EffectKind kind, IntelTarget wanted,
                                                Random& random) {
    if (wanted.system.isSome()) {
        if (!indexBelow(wanted.system, state.galaxy.systems.size()) ||
            !systemFitsCreation(state, kind, wanted.system)) {
            return std::nullopt;
        }
        return wanted;
    }
    // Left open, the choice is confined to systems where the target empire has a colony. A named
    // system may lie anywhere, provided it fits the creation.
    std::vector<SystemId> candidates = colonySystems(state, wanted.target);
    std::optional<SystemId> const chosen = pickCreationSystem(candidates, random, state, kind);
    if (!chosen.has_value()) return std::nullopt;
    wanted.system = *chosen;
    return wanted;
}

std::optional<IntelTarget> chooseTechArea(Rules const& rules, GameState const& state, IntelTarget wanted,
                                          Random& random) {
    std::size_t const areas = rules.techAreas.size();
    if (wanted.tech != kNoTechArea) {
        // A named area is checked against the table size alone; the two empires' levels are
        // compared only when the area is drawn.
        if (wanted.tech >= areas) return std::nullopt;
        return wanted;
    }
    std::vector<std::uint32_t> candidates;
    for (std::size_t area = 0; area < areas; ++area) candidates.push_back(static_cast<std::uint32_t>(area));
    std::optional<std::uint32_t> const chosen =
        pickTechAreaAhead(candidates, random, state, wanted.source, wanted.target);
    if (!chosen.has_value()) return std::nullopt;
    wanted.tech = *chosen;
    return wanted;
}

std::optional<IntelTarget> chooseOtherEmpire(GameState const& state, IntelTarget wanted, Random& random) {
    if (wanted.other.isSome()) {
        // A named third empire needs just a valid index. The tests for life, contact and being
        // distinct from the two parties apply to drawn ones.
        if (!indexBelow(wanted.other, state.empires.size())) return std::nullopt;
        return wanted;
    }
    Empire const* const source = livingEmpire(state, wanted.source);
    if (source == nullptr) return std::nullopt;
    std::vector<EmpireId> candidates;
    for (Empire const& other : state.empires) {
        if (!other.isAlive() || other.id == wanted.target || other.id == wanted.source) continue;
        auto const index = static_cast<std::uint32_t>(other.id.value);
        // Relations are indexed by empire id and may be shorter than the empire list; an empire
        // beyond their end counts as not contacted.
        if (index < source->relations.size() && source->relations[index].contact != 0) candidates.push_back(other.id);
    }
    // The empty list must be caught before the draw, since below needs at least one candidate to
    // choose from.
    if (candidates.empty()) return std::nullopt;
    // One draw settles it, without drawLoop, because the candidates were fully tested while being
    // gathered and an empire has no system to protect it.
    wanted.other = candidates[static_cast<std::size_t>(random.below(candidates.size()))];
    return wanted;
}

std::optional<IntelTarget> chooseSystem(GameState const& state, IntelTarget wanted, Random& random) {
    if (wanted.system.isSome()) {
        if (!indexBelow(wanted.system, state.galaxy.systems.size())) return std::nullopt;
        return wanted;
    }
    std::vector<SystemId> candidates;
    // The whole galaxy is open here, not just systems where the target empire has colonies.
    for (System const& system : state.galaxy.systems) candidates.push_back(system.id);
    std::optional<SystemId> const chosen = pickSystemForIntel(candidates, random, state);
    if (!chosen.has_value()) return std::nullopt;
    wanted.system = *chosen;
    return wanted;
}

}  // namespace

bool Rules::isShipTargetOf(GameState const& state, EmpireId empire, Vehicle const& vehicle) const noexcept {
    // An entry with a count of zero is no target even if its owner matches, and units are excluded
    // by their vehicle type.
    return vehicle.owner == empire && vehicle.count > 0 && !isUnit(vehicleType(state, vehicle));
}

std::int64_t GameState::systemAbility(SystemId system, AbilityType kind) const {
    System const* const found = findSystem(system);
    if (found == nullptr) return 0;
    // The strongest ability wins and values are not added up: 10 on the system and 20 on one of
    // its planets give 20. Starting from zero means that negative values never count and that a
    // system without the ability yields 0.
    std::int64_t best = 0;
    auto const consider = [&](std::vector<Ability> const& abilities) {
        for (Ability const& ability : abilities) {
            ParsedAbility const parsed = parseAbility(ability);
            if (parsed.type == kind && parsed.value1 > best) best = parsed.value1;
        }
    };
    consider(found->abilities);
    for (ObjectId const id : found->objects) {
        // Ids in the system's list that resolve to no object are passed over.
        if (Object const* const object = findObject(id)) consider(object->abilities);
    }
    return best;
}

bool GameState::isListedInSystem(ObjectId object) const noexcept {
    Object const* const found = findObject(object);
    if (found == nullptr) return false;
    System const* const system = findSystem(found->system);
    // The link is checked both ways: the object names its system, and that system must list the
    // object in turn.
    return system != nullptr && std::find(system->objects.begin(), system->objects.end(), object) != system->objects.end();
}

bool GameState::fitsStellarEffect(std::uint8_t kind, ObjectId object) const noexcept {
    Object const* const found = findObject(object);
    if (found == nullptr) return false;
    // Any empire's homeworld counts, since the owner is not looked at. An object without a colony
    // is no homeworld.
    auto const homeworldOn = [&](ObjectId id) {
        Colony const* const colony = findColony(id);
        return colony != nullptr && colony->homeworld != 0;
    };
    switch (kind) {
        case kPlanetCreated:
            // Creating a planet needs an asteroid field to work on, so the candidate is an
            // existing object and not an empty sector.
            return found->kind == kObjectAsteroidField;
        case kPlanetDestroyed:
            return found->kind == kObjectPlanet && !homeworldOn(object);
        case kStarDestroyed: {
            if (found->kind != kObjectStar) return false;
            System const* const system = findSystem(found->system);
            // One homeworld anywhere in the star's system protects the star, whereas for a planet
            // only its own colony matters. A star whose system cannot be found has no homeworlds
            // to check and passes.
            return system == nullptr || std::none_of(system->objects.begin(), system->objects.end(), homeworldOn);
        }
        default:
            // Kinds without a case of their own need a warp point; chooseIntelTarget sends kind 30
            // this way.
            return found->kind == kObjectWarpPoint;
    }
}

std::vector<SystemId> colonySystems(GameState const& state, EmpireId empire) {
    std::vector<SystemId> systems;
    for (std::optional<Colony> const& colony : state.colonies) {
        if (!colony.has_value() || colony->owner != empire) continue;
        SystemId const system = systemOfObject(state, colony->planet);
        if (indexBelow(system, state.galaxy.systems.size())) systems.push_back(system);
    }
    std::sort(systems.begin(), systems.end());
    // unique merges only neighbours, hence the sort before it. An empire with three colonies in
    // one system gets that system once, so it weighs no more in the draw than a system with one
    // colony. The sorted order also makes the draw independent of colony slot order.
    systems.erase(std::unique(systems.begin(), systems.end()), systems.end());
    return systems;
}

bool systemFitsCreation(GameState const& state, EffectKind kind, SystemId system) {
    // A star needs just a free sector. Other creations also need at least one system to link to,
    // so a system with room but no link candidate is refused.
    if (kind == kStarCreated) return !freeSectors(state, system, false).empty();
    return !freeSectors(state, system, true).empty() && !warpLinkCandidates(state, system).empty();
}

bool passesIntelRoll(GameState const& state, SystemId system, Random& random) {
    std::int64_t const protection = state.systemAbility(system, AbilityType::ChangeBadIntelligenceChanceSystem);
    // These values return before the roll, so an unprotected system leaves the generator
    // untouched.
    if (protection == 0 || protection == 100) return true;
    // A roll equal to the protection passes: at 30, a roll of 29 fails and 30 succeeds.
    return random.percentRoll() >= protection;
}

std::optional<std::uint32_t> pickTechAreaAhead(std::vector<std::uint32_t>& areas, Random& random,
                                               GameState const& state, EmpireId source, EmpireId target) {
    Empire const* const ahead = state.findEmpire(source);
    Empire const* const behind = state.findEmpire(target);
    return drawLoop(areas, random, [&](std::uint32_t area) {
        // An empire that cannot be found counts as level 0 in every area. The source must be
        // strictly ahead: 5 against 4 qualifies, 4 against 4 does not. No protection roll is made,
        // as an area belongs to no system.
        std::int32_t const mine = ahead != nullptr ? ahead->research.level(area) : 0;
        std::int32_t const theirs = behind != nullptr ? behind->research.level(area) : 0;
        return mine > theirs;
    });
}

std::optional<SystemId> pickSystemForIntel(std::vector<SystemId>& systems, Random& random, GameState const& state) {
    return drawLoop(systems, random, [&](SystemId system) { return passesIntelRoll(state, system, random); });
}

std::optional<ObjectId> pickStellarObject(std::vector<ObjectId>& objects, Random& random, GameState const& state,
                                          EffectKind kind) {
    return drawLoop(objects, random, [&](ObjectId object) {
        // Fitness is tested first, so an unsuitable object is dropped without using up a percent
        // roll. Swapping the two would change the random sequence.
        return state.fitsStellarEffect(kind, object) && passesIntelRoll(state, systemOfObject(state, object), random);
    });
}

std::optional<SystemId> pickCreationSystem(std::vector<SystemId>& systems, Random& random, GameState const& state,
                                           EffectKind kind) {
    return drawLoop(systems, random, [&](SystemId system) {
        // The same order as for stellar objects: a system that cannot take the creation costs an
        // index draw but no percent roll.
        return systemFitsCreation(state, kind, system) && passesIntelRoll(state, system, random);
    });
}

std::optional<IntelTarget> chooseIntelTarget(Rules const& rules, GameState const& state, EffectKind kind,
                                             IntelTarget const& wanted, Random& random) {
    // This check must stay ahead of the indexing of state.empires below, which relies on the
    // target's id being in range.
    if (livingEmpire(state, wanted.target) == nullptr) return std::nullopt;
    // Effects that need a source require it to be alive and different from the target, so an
    // empire cannot run them on itself. Other effects go on without a source.
    if (effectNeedsSource(kind) &&
        (livingEmpire(state, wanted.source) == nullptr || wanted.source == wanted.target)) {
        return std::nullopt;
    }
    Empire const& target = state.empires[static_cast<std::uint32_t>(wanted.target.value)];
    switch (kind) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
            return chooseShip(rules, state, wanted, random);
        case 8: case 9: case 10: case 11: case 12: case 22: case 31: case 32: case 42: case 43:
            // These kinds need nothing beyond the living target empire, so the request goes back
            // unchanged and no random number is drawn.
            return wanted;
        case 13: case 14: case 15: case 16: case 17: case 18: case 19: case 20: case 21: case 23: case 24:
            return choosePlanet(state, wanted, random);
        case 25: case 26: case 28: case 30:
            return chooseStellarObject(state, kind, wanted, random);
        case 27: case 29:
            return chooseCreationSystem(state, kind, wanted, random);
        case 33:
            return chooseTechArea(rules, state, wanted, random);
        case 34:
            // Without a queued research project there is nothing to strike, and the effect finds
            // no target. The intelligence queue is treated likewise below.
            if (target.research.queue.empty()) return std::nullopt;
            return wanted;
        case 35:
            if (target.intelligence.queue.empty()) return std::nullopt;
            return wanted;
        case 36: case 37: case 38: case 39: case 40:
            return chooseOtherEmpire(state, wanted, random);
        case 41:
            return chooseSystem(state, wanted, random);
        default:
            return std::nullopt;
    }
}

std::optional<Location> intelTargetLocation(GameState const& state, IntelTarget const& target) {
    if (target.vehicle.isSome()) {
        // The most specific place wins: vehicle, then object, then system. A vehicle that no
        // longer exists does not end the search but falls through to the object and system fields.
        if (Vehicle const* const vehicle = state.findVehicle(target.vehicle)) return vehicle->location;
    }
    if (indexBelow(target.object, state.galaxy.objects.size())) {
        return state.galaxy.objects[static_cast<std::uint32_t>(target.object.value)].location();
    }
    if (indexBelow(target.system, state.galaxy.systems.size())) {
        // A system alone has no sector of its own, so the report points at its centre.
        return Location{target.system, Sector{kSectorCentre, kSectorCentre}};
    }
    return std::nullopt;
}

}  // namespace vastrel::game
