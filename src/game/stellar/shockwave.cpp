// What destroys parts of a system: the shockwave that wipes a whole system,
// a planet turned into an asteroid field, a warp link closed at both ends,
// and the colony lost with them. Objects are never deleted, only dropped from
// their system's list; new objects take new ids.

#include "game/movement/movement_queries.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <fmt/format.h>

namespace vastrel::game {
namespace {

// Removes planets, stars, warp links, vehicles and colonies from play while keeping the object
// records. A star's explosion runs the shockwave over its system, and both the shockwave and the
// destruction of a single planet end in turnToAsteroids, which adds a field, removes the colony
// and drops the old object. Because dropped objects can still be found by id, code here asks
// whether an object is listed before acting on it.
constexpr std::int32_t kEventMessageKind = 3;

bool listed(GameState const& state, ObjectId id) noexcept { return movement::objectInSystem(state.galaxy, id); }

}  // namespace

// The record keeps its place, so ids of other objects stay valid, and its system and sector remain
// readable. A warp point also loses its destination.
void Galaxy::removeFromSystem(ObjectId id) {
    auto const index = static_cast<std::uint32_t>(id.value);
    if (index >= objects.size()) return;
    Object& object = objects.edit()[index];
    auto const system = static_cast<std::uint32_t>(object.system.value);
    if (system < systems.size()) std::erase(systems.edit()[system].objects, id);
    if (object.kind == kObjectWarpPoint) object.destination = ObjectId::none();
}

void GameState::closeWarpPoint(ObjectId warpPoint) {
    Object const* const point = findObject(warpPoint);
    if (point == nullptr || point->kind != kObjectWarpPoint) return;
    // Read before any removal, since removing a warp point clears its destination. The pointer to
    // the record is not used after the first removal either.
    ObjectId const far = point->destination;
    if (findObject(far) != nullptr && movement::objectInSystem(galaxy, far)) galaxy.removeFromSystem(far);
    if (movement::objectInSystem(galaxy, warpPoint)) galaxy.removeFromSystem(warpPoint);
}

void TurnContext::explodeStar(ObjectId star, std::string const& reason, RandomState& random) {
    Object const* const object = state->findObject(star);
    if (object == nullptr || !listed(*state, star)) return;
    // The star needs no removal of its own: the shockwave drops it with the rest of the system.
    // Passing false leaves asteroid fields where the planets were.
    shockwave(object->system, reason, random, false);
}

// Strikes objects and vehicles but leaves warp points, so the system stays linked. With vanish
// set, planets and fields disappear; otherwise each is replaced by a new field of size 0.
void TurnContext::shockwave(SystemId system, std::string const& reason, RandomState& random, bool vanish) {
    // Everything in the system is collected before anything changes: new
    // asteroid fields must not be struck again, and losses change the list.
    std::vector<SlotEntry> struck;
    for (SlotEntry const& entry : state->slotTable()) {
        if (entry.object.isSome()) {
            Object const* const object = state->findObject(entry.object);
            if (object != nullptr && object->system == system) struck.push_back(entry);
        } else if (Vehicle const* const vehicle = state->findVehicle(entry.vehicle)) {
            if (vehicle->location.system == system) struck.push_back(entry);
        }
    }
    for (SlotEntry const& entry : struck) {
        if (entry.object.isSome()) {
            std::uint8_t const kind = state->findObject(entry.object)->kind;
            if (kind == kObjectWarpPoint) continue;
            if (kind == kObjectPlanet || kind == kObjectAsteroidField) {
                if (vanish) {
                    removeLostColony(entry.object, reason);
                    state->galaxy.removeFromSystem(entry.object);
                } else {
                    // An object dropped from the system earlier still has this system in its
                    // record, but turnToAsteroids tests the list and makes no field for it.
                    turnToAsteroids(entry.object, 0, reason, random);
                }
            } else {
                state->galaxy.removeFromSystem(entry.object);
            }
            continue;
        }
        loseVehicle(entry.vehicle, reason);
        // The loss may have run hooks that changed the list: look again.
        auto const found = std::lower_bound(state->vehicles.begin(), state->vehicles.end(), entry.vehicle,
                                            [](Vehicle const& vehicle, VehicleId id) { return vehicle.id < id; });
        // The binary search needs the vehicles sorted by id. If the vehicle is already gone, the
        // search ends at another id or at the end, and nothing is erased.
        if (found != state->vehicles.end() && found->id == entry.vehicle) state->vehicles.erase(found);
    }
    state->tidyFleets(false);
}

// The field takes the planet's own size number, unlike the size 0 a shockwave leaves.
void TurnContext::destroyPlanet(ObjectId planet, std::string const& reason, RandomState& random) {
    Object const* const object = state->findObject(planet);
    if (object == nullptr || object->kind != kObjectPlanet || !listed(*state, planet)) return;
    turnToAsteroids(planet, rules->objectSizeNumber(*object), reason, random);
}

void TurnContext::turnToAsteroids(ObjectId id, std::int32_t sizeNumber, std::string const& reason,
                                  RandomState& random) {
    Object const* const object = state->findObject(id);
    if (object == nullptr || !listed(*state, id)) return;
    std::vector<std::uint32_t> candidates = rules->sectTypesFor(kObjectAsteroidField, sizeNumber, {}, {});
    // With no field type of the wanted size, one of size 0 will do. If there is none either, the
    // copy below keeps the planet's type data and only its kind changes.
    if (candidates.empty()) candidates = rules->sectTypesFor(kObjectAsteroidField, 0, {}, {});
    Object field = *object;
    field.kind = kObjectAsteroidField;
    field.abilities.clear();
    field.destination = ObjectId::none();
    if (!candidates.empty()) rules->applySectType(field, candidates[random.below(candidates.size())]);
    SystemId const system = field.system;
    // Adding may move the object records: only ids are held across it.
    state->addObject(std::move(field), system);
    removeLostColony(id, reason);
    state->galaxy.removeFromSystem(id);
}

// Does nothing without a colony, so callers need not test for one. Message and history come before
// the reset, while the colony still exists.
void TurnContext::removeLostColony(ObjectId id, std::string const& reason) {
    Colony const* const colony = state->findColony(id);
    Object const* const object = state->findObject(id);
    if (colony == nullptr || object == nullptr) return;
    EmpireId const owner = colony->owner;
    Location const where = object->location();
    std::string const name = object->name;
    postMessage(owner, kEventMessageKind, fmt::format("{} lost", name), reason, where, "PlanetDestroyed");
    state->addHistory(owner, owner, fmt::format("Lost the colony on {}. {}", name, reason), where);
    // Colonies are indexed by object id, so the slot is emptied, not erased; erasing would shift
    // the later colonies onto wrong planets.
    state->colonies[static_cast<std::size_t>(id.value)].reset();
}

}  // namespace vastrel::game
