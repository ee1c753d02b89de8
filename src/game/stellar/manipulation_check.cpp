// The check of one manipulation: the acting vehicle and component, hostile
// presence, and each kind's own conditions, refusals in a fixed order.

#include "datafile/names.h"
#include "game/abilities/ability_totals.h"
#include "game/movement/movement_queries.h"
#include "game/numbers/geometry.h"
#include "game/numbers/saturating.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"
#include "game/stellar/manipulation.h"

#include <algorithm>
#include <array>
#include <limits>

namespace vastrel::game {
namespace {

// Decides whether one of the given vehicles can carry out an ordered manipulation and fills the
// plan with what carrying it out needs. The kind comes from the order; then a vehicle is chosen,
// hostile presence is looked for, and the conditions of the kind come last. An empty string means
// the order may go ahead, anything else is the refusal text. The steps share the plan's fields, so
// their order matters: the vehicle choice sets the ability value, and the acting empire and
// location must be known before targets or enemies are searched for. Rules::checkManipulation
// takes the same path in Planning mode for a single vehicle.
constexpr char const* kMissingComponent = "It does not have the component that manipulation needs.";
// Compared with >=, so a system with 9 warp points may still get a tenth and one with 10 is
// refused.
constexpr std::size_t kMostWarpPoints = 10;

// Gives null for a negative or too large design number. The result points into state.designs, so
// it must not be kept across a change to that list.
Design const* designOf(GameState const& state, std::int32_t design) noexcept {
    return design >= 0 && static_cast<std::size_t>(design) < state.designs.size()
               ? &state.designs[static_cast<std::size_t>(design)]
               : nullptr;
}

// A destroyed star counts as a star, so a findTarget call that wants kObjectStar accepts either
// kind.
bool isStar(std::uint8_t kind) noexcept { return kind == kObjectStar || kind == kObjectDestroyedStar; }

bool sameLocation(Object const& object, Location const& location) noexcept {
    return object.system == location.system && object.sector == location.sector;
}

// The acting empire is at peace with the owner: they have met and hold a
// treaty above None.
bool peaceful(GameState const& state, EmpireId acting, EmpireId other) noexcept {
    Empire const* const empire = state.findEmpire(acting);
    // Relations are indexed by the other empire's id. An id past the end of the list counts as not
    // at peace, and a negative one becomes huge in the cast and ends here too.
    if (empire == nullptr || static_cast<std::size_t>(other.value) >= empire->relations.size()) return false;
    Relation const& relation = empire->relations[static_cast<std::size_t>(other.value)];
    return relation.contact != 0 && relation.treaty > static_cast<std::uint8_t>(Treaty::None);
}

}  // namespace

ManipulationPlan::ManipulationPlan(Rules const& rules, GameState const& state, Order const& order,
                                   ManipulationMode mode, TurnContext* turn) noexcept
    : rules(rules), state(state), order(order), mode(mode), turn(turn) {}

// The first step that fails gives the refusal. An empty result with the gone flag set is also a
// pass, but one with nothing left to carry out.
std::string ManipulationPlan::check(std::span<VehicleId const> vehicles) {
    std::optional<ManipulationKind> const asked = manipulationKindOf(order.amount);
    if (!asked) return "Unknown stellar manipulation";
    // Must be set before chooseVehicle, which looks up the needed ability from it.
    kind = *asked;
    // A planet size the data set lacks is refused before any table is read
    // with it, whatever the kind.
    if (order.planet_size > rules.planetSizes.size()) return "No planet size of that number exists";

    if (std::string refusal = chooseVehicle(vehicles); !refusal.empty()) return refusal;
    // The dereference holds because chooseVehicle returns an empty refusal only after storing the
    // id of a vehicle it found in this same state.
    Vehicle const& acting = *state.findVehicle(actingVehicle);
    // hostilePresence, findTarget and the checks of the kinds read these fields, so they are set
    // before any of those run.
    actingEmpire = acting.owner;
    location = acting.location;
    actingName = acting.name;

    // Closing a link drops both ends from their systems, so when two orders name the two ends, the
    // second finds its warp point unlisted and passes as gone. This stands after the vehicle
    // choice, so a capable vehicle is still needed, but before the hostile presence test, which
    // then no longer matters.
    if (kind == ManipulationKind::CloseWarpPoint && order.object != -1) {
        Object const* const named = state.findObject(ObjectId{order.object});
        if (named != nullptr && named->kind == kObjectWarpPoint && !movement::objectInSystem(state.galaxy, named->id)) {
            gone = true;
            return {};
        }
    }
    // Destroying a planet is an act of war in itself: enemies beside it do
    // not stop it.
    if (kind != ManipulationKind::DestroyPlanet && hostilePresence()) {
        return "A hostile presence in the sector prevents it";
    }
    return checkKind();
}

// Takes the first vehicle, in the order given, that passes every test. If none does, the reason of
// the first one refused is returned: with a first ship out of movement and a second without the
// component, the text is about movement. Missing, empty and mothballed vehicles are passed over
// without a reason, so a list of only those, or an empty list, ends in the missing component text.
std::string ManipulationPlan::chooseVehicle(std::span<VehicleId const> vehicles) {
    AbilityType const needed = manipulationAbility(kind);
    std::string kept;
    for (VehicleId const id : vehicles) {
        Vehicle const* const vehicle = state.findVehicle(id);
        if (vehicle == nullptr || vehicle->count <= 0 || vehicle->status == kVehicleMothballed) continue;
        auto const refuse = [&](std::string text) {
            if (kept.empty()) kept = std::move(text);
        };
        // Planning normally goes by the vehicle's speed, so a ship that has used up its movement
        // can still be given the order. While moving, or when the caller asks for it, only the
        // movement left counts.
        bool const now = mode == ManipulationMode::Movement || movementLeftCounts;
        std::int32_t const movement = now ? vehicle->movement : movement::currentSpeed(rules, state, *vehicle);
        // Constructing a planet is the one kind that a vehicle without movement can carry out.
        if (kind != ManipulationKind::ConstructPlanet && movement <= 0) {
            refuse("It has no movement left for stellar manipulation.");
            continue;
        }
        Design const* const design = designOf(state, vehicle->design);
        std::optional<std::size_t> entry;
        // A null design ends the loop at once and is then refused like a design without the
        // component. The search stops at the first working component with the ability, even if a
        // later one has a higher value.
        for (std::size_t i = 0; design != nullptr && i < design->entries.size(); ++i) {
            auto const component = static_cast<std::uint32_t>(design->entries[i].component);
            if (rules.componentWorks(state, *vehicle, i) && hasAbility(rules.abilitiesOfComponent(component), needed)) {
                entry = i;
                break;
            }
        }
        if (!entry) {
            refuse(kMissingComponent);
            continue;
        }
        DesignEntry const& used = design->entries[*entry];
        // The cost is that of the component with its mount. Supply equal to the cost is enough: a
        // cost of 50 passes with 50 left and fails with 49.
        std::int32_t const cost = rules.mountedComponent(used).supply;
        if (vehicle->supply < cost) {
            refuse("Not enough supply for stellar manipulation");
            continue;
        }
        if (vehicle->status == kVehicleCloaked) {
            refuse("A cloaked ship cannot manipulate stars");
            continue;
        }
        // The fields are written only after the last test, so a refused vehicle leaves nothing of
        // itself in the plan.
        actingVehicle = vehicle->id;
        actingEntry = static_cast<std::int32_t>(*entry);
        supplyCost = cost;
        // For constructing a planet the value is the highest on the whole vehicle; for the other
        // kinds it is that of the chosen component alone. With components of value 2 and then 5,
        // both working, a Destroy Planet order gets 2.
        abilityValue = kind == ManipulationKind::ConstructPlanet
                           ? maxAbility(rules.vehicleAbilities(state, *vehicle), needed)
                           : maxAbility(rules.abilitiesOfComponent(static_cast<std::uint32_t>(used.component)), needed);
        return {};
    }
    return kept.empty() ? std::string(kMissingComponent) : kept;
}

// Looks at vehicles in the sector first, then at colonies on the system's objects there. Only what
// the acting empire detects counts, so an unseen enemy neither stops the order nor is given away
// by the refusal.
bool ManipulationPlan::hostilePresence() const {
    // An empire not yet met, or met without a treaty, is hostile. An owner without an empire
    // record is not.
    auto const hostileOwner = [&](EmpireId owner) {
        return owner != actingEmpire && state.findEmpire(owner) != nullptr && !peaceful(state, actingEmpire, owner);
    };
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.count <= 0 || vehicle.status == kVehicleMothballed || vehicle.location != location) continue;
        if (!isShipOrBase(rules.vehicleType(state, vehicle)) || !hostileOwner(vehicle.owner)) continue;
        if (rules.detectsVehicle(state, actingEmpire, vehicle.id)) return true;
    }
    System const* const system = state.findSystem(location.system);
    if (system == nullptr) return false;
    for (ObjectId const id : system->objects) {
        Object const* const object = state.findObject(id);
        Colony const* const colony = state.findColony(id);
        if (object == nullptr || colony == nullptr || object->sector != location.sector) continue;
        if (hostileOwner(colony->owner) && rules.detectsPlanet(state, actingEmpire, id)) return true;
    }
    return false;
}

// Prefers the object the order names and otherwise takes the first fitting one in the system's
// list, so an order whose object no longer fits may act on another in the same sector. Each call
// overwrites target, with none when nothing fits.
ObjectId ManipulationPlan::findTarget(std::uint8_t wanted, bool withoutColony) {
    auto const fits = [&](ObjectId id) {
        Object const* const object = state.findObject(id);
        if (object == nullptr) return false;
        bool const kindFits = wanted == kObjectStar ? isStar(object->kind) : object->kind == wanted;
        // The test against the system's list is needed because an object dropped from it keeps its
        // record, with system and sector unchanged, and would still match the location.
        return kindFits && movement::objectInSystem(state.galaxy, id) && sameLocation(*object, location) &&
               (!withoutColony || state.findColony(id) == nullptr) && rules.seesPlanet(state, actingEmpire, id);
    };
    target = ObjectId::none();
    if (order.object != -1 && fits(ObjectId{order.object})) {
        target = ObjectId{order.object};
    } else if (System const* const system = state.findSystem(location.system)) {
        auto const found = std::find_if(system->objects.begin(), system->objects.end(), fits);
        if (found != system->objects.end()) target = *found;
    }
    return target;
}

// Looks for the ability on colonies and vehicles, in one sector or, with nullopt, in the whole
// system. Owner and treaty play no part, so the acting empire's own protection blocks it as well.
bool ManipulationPlan::blockedBy(SystemId systemId, AbilityType ability, std::optional<Sector> sector) const {
    System const* const system = state.findSystem(systemId);
    if (system == nullptr) return false;
    for (ObjectId const id : system->objects) {
        Object const* const object = state.findObject(id);
        Colony const* const colony = state.findColony(id);
        if (object == nullptr || colony == nullptr || (sector && object->sector != *sector)) continue;
        if (hasAbility(rules.planetAbilities(state, *colony), ability)) return true;
    }
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.count <= 0 || vehicle.location.system != systemId) continue;
        if (sector && vehicle.location.sector != *sector) continue;
        if (hasAbility(rules.vehicleAbilities(state, vehicle), ability)) return true;
    }
    return false;
}

// A planet whose size is not found in the rules is not counted as constructed.
std::int32_t ManipulationPlan::constructedWorlds(SystemId systemId) const {
    System const* const system = state.findSystem(systemId);
    if (system == nullptr) return 0;
    std::int32_t count = 0;
    for (ObjectId const id : system->objects) {
        Object const* const object = state.findObject(id);
        if (object == nullptr || object->kind != kObjectPlanet) continue;
        PlanetSize const* const size = rules.planetSize(*object);
        if (size != nullptr && size->constructed) ++count;
    }
    return count;
}

// Counts on abilityValue, location and actingEmpire being set. Cases that act on an object call
// findTarget first and then read target, which is known to exist once that call has not returned
// none.
std::string ManipulationPlan::checkKind() {
    System const* const system = state.findSystem(location.system);
    std::string_view const systemType = system != nullptr ? std::string_view(system->physical_type) : "";
    SystemId const here = location.system;
    switch (kind) {
        case ManipulationKind::CreatePlanet: {
            // A field with a colony is passed over, and another field in the same sector can be
            // taken instead.
            if (findTarget(kObjectAsteroidField, true).isNone()) return "No asteroid field without a colony here";
            if (state.starCount(here) == 0) return "A planet needs a star in the system";
            // The field's size is 0 to 5, so the smaller value fits in 32 bits.
            std::int64_t const fieldSize = rules.objectSizeNumber(*state.findObject(target));
            // The smaller of ability and field size decides: ability 3 on a field of 5 gives 3,
            // ability 5 on a field of 2 gives 2. The max only keeps a very low ability value
            // within 32 bits.
            auto const size = static_cast<std::int32_t>(
                std::max<std::int64_t>(std::min(abilityValue, fieldSize), std::numeric_limits<std::int32_t>::min()));
            sectorTypes = rules.sectTypesFor(kObjectPlanet, size, {}, {});
            // Without a planet type the field would go and nothing take its place.
            if (sectorTypes.empty()) return "No planet type of that size exists";
            return {};
        }
        case ManipulationKind::DestroyPlanet: {
            if (findTarget(kObjectPlanet, false).isNone()) return "No planet here";
            Object const& planet = *state.findObject(target);
            // The size is an element of rules.planetSizes, so its distance from the start plus one
            // is its number counted from 1. For the third entry an ability of 3 is enough and 2 is
            // too little. A size that is not found counts as 0.
            PlanetSize const* const size = rules.planetSizeByName(kObjectPlanet, planet.size);
            bool const tooLarge = size != nullptr ? size - rules.planetSizes.data() + 1 > abilityValue
                                                  : abilityValue < 0;
            if (tooLarge) return "The planet is too large";
            // Only protection in the planet's own sector counts, while a star is protected from
            // anywhere in its system.
            if (blockedBy(here, AbilityType::StopPlanetDestroyer, planet.sector)) return "The planet is protected";
            return {};
        }
        case ManipulationKind::CreateStar:
            if (datafile::sameName(systemType, "Nebulae") || datafile::sameName(systemType, "Black Hole")) {
                return "Stars cannot be created in this system";
            }
            if (state.starCount(here) > 0) return "The system already has a star";
            if (constructedWorlds(here) > 0) return "A constructed world blocks it";
            sectorTypes = rules.sectTypesFor(kObjectStar, 0, {}, {});
            if (sectorTypes.empty()) return "No star type exists";
            return {};
        case ManipulationKind::DestroyStar:
            if (findTarget(kObjectStar, false).isNone()) return "No star here";
            if (blockedBy(here, AbilityType::StopStarDestroyer, std::nullopt)) return "The star is protected";
            return {};
        case ManipulationKind::OpenWarpPoint:
            return checkOpenWarpPoint();
        case ManipulationKind::CloseWarpPoint: {
            if (findTarget(kObjectWarpPoint, false).isNone()) return "No warp point here";
            // Closing removes both ends, so protection in the far system blocks it too. If the far
            // end does not exist, only this system is asked.
            Object const* const far = state.findObject(state.findObject(target)->destination);
            if (blockedBy(here, AbilityType::StopCloseWarpPoint, std::nullopt) ||
                (far != nullptr && blockedBy(far->system, AbilityType::StopCloseWarpPoint, std::nullopt))) {
                return "Warp point closure is blocked";
            }
            return {};
        }
        // Nothing is needed beyond the vehicle and the absence of detected enemies, which check
        // has already settled.
        case ManipulationKind::CreateStorm:
            return {};
        case ManipulationKind::DestroyStorm:
            if (findTarget(kObjectStorm, false).isNone()) return "No storm here";
            return {};
        case ManipulationKind::CreateNebulae:
        case ManipulationKind::CreateBlackHole: {
            if (findTarget(kObjectStar, false).isNone()) return "No star here";
            AbilityType const stop = kind == ManipulationKind::CreateNebulae ? AbilityType::StopNebulaeCreator
                                                                              : AbilityType::StopBlackHoleCreator;
            if (blockedBy(here, stop, std::nullopt)) return "The star is protected";
            return {};
        }
        case ManipulationKind::DestroyNebulae:
            if (!datafile::sameName(systemType, "Nebulae")) return "This system is not a nebula";
            return {};
        case ManipulationKind::DestroyBlackHole:
            if (!datafile::sameName(systemType, "Black Hole")) return "This system is not a black hole";
            return {};
        case ManipulationKind::ConstructPlanet:
            return checkConstructPlanet();
    }
    return "Unknown stellar manipulation";
}

std::string ManipulationPlan::checkOpenWarpPoint() {
    SystemId const here = location.system;
    SystemId const there = order.location.system;
    // A player may plan the order before choosing a destination. Only the conditions on this side
    // can be tested then, and targetSystem is left alone.
    if (mode == ManipulationMode::Planning && there.isNone()) {
        if (state.galaxy.warpPointsIn(here).size() >= kMostWarpPoints) return "Too many warp points";
        if (blockedBy(here, AbilityType::StopOpenWarpPoint, std::nullopt)) return "Warp point creation is blocked";
        return {};
    }
    System const* const from = state.findSystem(here);
    System const* const to = state.findSystem(there);
    if (to == nullptr || from == nullptr || there == here) return "Choose another system to open a warp point to";
    // A distance equal to the ability value is still in range.
    if (distance(positionOf(*from), positionOf(*to)) > abilityValue) return "That system is out of range";
    std::vector<SystemId> const linked = state.galaxy.linkedSystems(here);
    if (std::find(linked.begin(), linked.end(), there) != linked.end()) return "A warp point already leads there";
    // The new link puts a warp point in each system, so both need room: 10 here and 3 there is
    // refused.
    if (state.galaxy.warpPointsIn(here).size() >= kMostWarpPoints ||
        state.galaxy.warpPointsIn(there).size() >= kMostWarpPoints) {
        return "Too many warp points";
    }
    if (blockedBy(here, AbilityType::StopOpenWarpPoint, std::nullopt) ||
        blockedBy(there, AbilityType::StopOpenWarpPoint, std::nullopt)) {
        return "Warp point creation is blocked";
    }
    // Set only once every test has passed.
    targetSystem = there;
    return {};
}

std::string ManipulationPlan::checkConstructPlanet() {
    if (findTarget(kObjectStar, false).isNone()) return "No star here";
    std::size_t const number = order.planet_size;
    // Sizes are numbered from 1, so number 1 is planetSizes[0] and 0 chooses none. The size must
    // also be the one the vehicle's ability stands for, hence the missing component text when the
    // two differ.
    if (number == 0 || number > rules.planetSizes.size() ||
        rules.planetSizes[number - 1].specialAbilityId != abilityValue) {
        return kMissingComponent;
    }
    constructedSize = &rules.planetSizes[number - 1];
    Vehicle const& acting = *state.findVehicle(actingVehicle);
    // No null test is needed: chooseVehicle found actingEntry in this very design.
    DesignEntry const& used = designOf(state, acting.design)->entries[static_cast<std::size_t>(actingEntry)];
    // Cleared so that a repeated check does not list the requirements twice.
    materials.clear();
    for (ParsedAbility const& ability : rules.abilitiesOfComponent(static_cast<std::uint32_t>(used.component))) {
        if (ability.type != AbilityType::ConstructedPlanetRequirements) continue;
        materials.push_back(MaterialRequirement{static_cast<std::int32_t>(ability.value1), ability.value2});
    }
    // Tonnage is summed over the ships and bases in the sector, mounts included. For a need of
    // 500, entries of 200 and 300 on two ships are enough, since only less than the need is
    // refused.
    for (MaterialRequirement const& need : materials) {
        std::int64_t present = 0;
        for (Vehicle const& vehicle : state.vehicles) {
            if (vehicle.count <= 0 || vehicle.location != location || vehicle.status == kVehicleMothballed) continue;
            if (!isShipOrBase(rules.vehicleType(state, vehicle))) continue;
            Design const* const design = designOf(state, vehicle.design);
            if (design == nullptr) continue;
            for (DesignEntry const& entry : design->entries) {
                Component const* const component = rules.component(static_cast<std::uint32_t>(entry.component));
                if (component != nullptr && component->customGroup == need.customGroup) {
                    present = saturatingAdd(present, std::int64_t{rules.mountedComponent(entry).tonnage});
                }
            }
        }
        if (present < need.kilotons) return "The construction materials are not all here";
    }
    return {};
}

// Writes *target only when the order is allowed and has a target. Otherwise the caller's value
// stays as it was, so the caller should set it beforehand.
std::string Rules::checkManipulation(GameState const& state, VehicleId vehicle, Order const& order, ObjectId* target,
                                     bool movementLeftCounts) const {
    ManipulationPlan plan(*this, state, order, ManipulationMode::Planning, nullptr);
    plan.movementLeftCounts = movementLeftCounts;
    // check takes a span, so the single id needs an array that lives through the call.
    std::array<VehicleId, 1> const one = {vehicle};
    std::string refusal = plan.check(one);
    if (refusal.empty() && target != nullptr && plan.target.isSome()) *target = plan.target;
    return refusal;
}

}  // namespace vastrel::game
