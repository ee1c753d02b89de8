// What a planet and its colony may hold and do, where an empire has a space
// yard, and how many ships and units an empire has.

#include "datafile/names.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/queries/planet_abilities.h"
#include "game/queries/ship_counts.h"
#include "game/queries/system_vehicles.h"
#include "game/rules/detail/vehicle_records.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>

namespace vastrel::game {
namespace {

constexpr std::string_view kStorageTrait = "Planet Storage Space";

// The owner race's storage bonus in percent; 0 for an owner the state lacks.
std::int64_t storageBonus(Rules const& rules, GameState const& state, Colony const& colony) noexcept {
    Empire const* const owner = state.findEmpire(colony.owner);
    return owner != nullptr ? rules.traitBonus(owner->race, kStorageTrait) : 0;
}

// The bonus is added to 100: a bonus of 10 takes 110 percent of the base, so 200 becomes 220. With
// no bonus the base is returned untouched.
std::int64_t withStorageBonus(std::int64_t base, std::int64_t bonus) {
    return bonus == 0 ? base : percentOf(base, saturatingAdd(bonus, 100));
}

// The size record of the colony's planet and whether its people breathe
// there; no record for a planet the state lacks.
struct ColonyRoom {
    // Null when the planet is missing or its size has no record, so it has to be tested before
    // breathable picks between the normal and the domed figures.
    PlanetSize const* size = nullptr;
    bool breathable = false;
};

ColonyRoom roomOf(Rules const& rules, GameState const& state, Colony const& colony) noexcept {
    Object const* const planet = state.findObject(colony.planet);
    if (planet == nullptr) return {};
    return ColonyRoom{rules.planetSize(*planet), state.breathable(colony)};
}

bool facilitiesHave(Rules const& rules, std::vector<std::int32_t> const& facilities, AbilityType kind) noexcept {
    return std::any_of(facilities.begin(), facilities.end(), [&](std::int32_t facility) {
        return hasAbility(rules.abilitiesOfFacility(static_cast<std::uint32_t>(facility)), kind);
    });
}

bool ownedBy(Vehicle const& vehicle, EmpireId empire) noexcept { return vehicle.owner == empire; }

}  // namespace

// An empire's own colony is returned without a detection check, another's only if the empire
// detects the planet. Null covers both no colony and an undetected one, so the caller cannot tell
// them apart.
Colony const* Rules::knownColony(GameState const& state, EmpireId empire, ObjectId object) const {
    Colony const* const colony = state.findColony(object);
    if (colony == nullptr) return nullptr;
    return colony->owner == empire || detectsPlanet(state, empire, object) ? colony : nullptr;
}

// Builds a fresh list on each call; planetAbilitiesInto fills one the caller can use again.
std::vector<ParsedAbility> Rules::planetAbilities(GameState const& state, Colony const& colony) const {
    std::vector<ParsedAbility> abilities;
    planetAbilitiesInto(*this, state, colony, abilities);
    return abilities;
}

void planetAbilitiesInto(Rules const& rules, GameState const& state, Colony const& colony,
                         std::vector<ParsedAbility>& into) {
    // Clearing drops what an earlier call left but keeps the vector's memory, so one buffer can
    // serve many colonies. The planet's entries come first, then each facility's in list order; a
    // facility built twice is listed twice.
    into.clear();
    if (Object const* const planet = state.findObject(colony.planet))
        for (Ability const& ability : planet->abilities) into.push_back(parseAbility(ability));
    for (std::int32_t const facility : colony.facilities) {
        AbilityList const own = rules.abilitiesOfFacility(static_cast<std::uint32_t>(facility));
        into.insert(into.end(), own.begin(), own.end());
    }
}

namespace {

// Each entry of the kind that Rules::planetAbilities lists, in its order:
// the planet's own parsed as the copy parses them, then those of each
// facility whose list holds the kind. The lists of the facilities, a few
// entries each with their texts, are read where the rules keep them.
template <typename Visit>
void forPlanetAbilitiesOfKind(Rules const& rules, GameState const& state, Colony const& colony, AbilityType kind,
                              Visit&& visit) {
    // The kind is read from the name alone, so only matching abilities are parsed in full.
    if (Object const* const planet = state.findObject(colony.planet))
        for (Ability const& ability : planet->abilities)
            if (abilityTypeFromName(ability.name).value_or(AbilityType::Unknown) == kind) visit(parseAbility(ability));
    for (std::int32_t const facility : colony.facilities) {
        auto const index = static_cast<std::uint32_t>(facility);
        // The facility's set of kinds is asked first, so the entries of one without the kind are
        // not walked.
        if (!rules.kindsOfFacility(index).holds(kind)) continue;
        for (ParsedAbility const& entry : rules.abilitiesOfFacility(index))
            if (entry.type == kind) visit(entry);
    }
}

}  // namespace

// Adds the first value of every matching entry: 5 on the planet and two facilities of 10 give 25.
// The sum stops at the limit of the type instead of wrapping, and no entry gives 0.
std::int64_t planetAbilitySum(Rules const& rules, GameState const& state, Colony const& colony, AbilityType kind) {
    std::int64_t total = 0;
    forPlanetAbilitiesOfKind(rules, state, colony, kind,
                             [&](ParsedAbility const& entry) { total = saturatingAdd(total, entry.value1); });
    return total;
}

// The found flag tells a colony with no such entry from one whose best value merely equals the
// starting value.
FoundAbility planetAbilityMaxFound(Rules const& rules, GameState const& state, Colony const& colony,
                                   AbilityType kind) {
    FoundAbility best;
    forPlanetAbilitiesOfKind(rules, state, colony, kind, [&](ParsedAbility const& entry) {
        best.value = std::max(best.value, entry.value1);
        best.found = true;
    });
    return best;
}

// One pass answers several kinds, with totals[k] belonging to kinds[k]. totals must be at least as
// long as kinds; whatever it held before is overwritten with 0.
void planetAbilitySums(Rules const& rules, GameState const& state, Colony const& colony,
                       std::span<AbilityType const> kinds, std::span<std::int64_t> totals) {
    std::fill(totals.begin(), totals.end(), 0);
    // As planetAbilitySum of each kind would: a planet ability counts for the
    // kinds its name reads as, a facility's entry for its own kind.
    if (Object const* const planet = state.findObject(colony.planet))
        for (Ability const& ability : planet->abilities) {
            AbilityType const type = abilityTypeFromName(ability.name).value_or(AbilityType::Unknown);
            // An ability nobody asked for is dropped before its values are parsed.
            if (std::find(kinds.begin(), kinds.end(), type) == kinds.end()) continue;
            ParsedAbility const entry = parseAbility(ability);
            // The loop does not stop at the first match, so a kind listed twice gets its full sum
            // in both places.
            for (std::size_t k = 0; k < kinds.size(); ++k)
                if (kinds[k] == type) totals[k] = saturatingAdd(totals[k], entry.value1);
        }
    // Gathers the kinds into one set, so that a single test can pass over a facility that has none
    // of them.
    AbilityKinds wanted;
    for (AbilityType const kind : kinds) wanted.add(kind);
    for (std::int32_t const facility : colony.facilities) {
        auto const index = static_cast<std::uint32_t>(facility);
        if (!rules.kindsOfFacility(index).holdsAnyOf(wanted)) continue;
        for (ParsedAbility const& entry : rules.abilitiesOfFacility(index))
            for (std::size_t k = 0; k < kinds.size(); ++k)
                if (entry.type == kinds[k]) totals[k] = saturatingAdd(totals[k], entry.value1);
    }
}

// Stops at the first match and reads no values, so an entry with a value of 0 still counts as
// held.
bool planetAbilitiesHold(Rules const& rules, GameState const& state, Colony const& colony, AbilityType kind) {
    // The planet's own are parsed as the copy parses them; a facility's
    // kinds are those of its list.
    if (Object const* const planet = state.findObject(colony.planet))
        for (Ability const& ability : planet->abilities)
            if (abilityTypeFromName(ability.name).value_or(AbilityType::Unknown) == kind) return true;
    return std::ranges::any_of(colony.facilities, [&](std::int32_t facility) {
        return rules.kindsOfFacility(static_cast<std::uint32_t>(facility)).holds(kind);
    });
}

PlanetSize const* Rules::planetSize(Object const& object) const noexcept {
    // The keys differ from one another, so at most one is the same name.
    for (SizeByName const& entry : planetSizesByName) {
        if (!datafile::sameName(entry.key, object.size)) continue;
        // One size name leads to two records, and the object's kind decides between them. A
        // negative index means there is no record for that kind, which callers see as null.
        std::int32_t const found = object.kind == kObjectAsteroidField ? entry.asteroidField : entry.planet;
        return found < 0 ? nullptr : &planetSizes[static_cast<std::size_t>(found)];
    }
    return nullptr;
}

// The limit without the bonus depends on whether the colony's people can breathe there. A base of
// 20 with a bonus of 25 takes 125 percent and gives 25. Without a size record the answer is 0.
std::int32_t Rules::maxFacilities(GameState const& state, Colony const& colony) const noexcept {
    ColonyRoom const room = roomOf(*this, state, colony);
    if (room.size == nullptr) return 0;
    std::int64_t const base = room.breathable ? room.size->maxFacilities : room.size->maxFacilitiesDomed;
    return clampTo32(withStorageBonus(base, storageBonus(*this, state, colony)));
}

// Worked out like maxFacilities but from the population figures, and returned in 64 bits without
// the clamp.
std::int64_t Rules::maxPopulation(GameState const& state, Colony const& colony) const noexcept {
    ColonyRoom const room = roomOf(*this, state, colony);
    if (room.size == nullptr) return 0;
    std::int64_t const base = room.breathable ? room.size->maxPopulation : room.size->maxPopulationDomed;
    return withStorageBonus(base, storageBonus(*this, state, colony));
}

std::int64_t Rules::abandonPopulationLimit() const {
    return settings.integer("Maximum Population For Abandon Planet Order", 50);
}

// Adds the size's cargo space, the planet's own storage abilities and those of the facilities, and
// applies the race's bonus to the whole sum. With 100, 40 and 60 and a bonus of 10 that is 110
// percent of 200, or 220. Without a size record the abilities still count.
std::int64_t Rules::colonyCargoCapacity(GameState const& state, Colony const& colony) const noexcept {
    ColonyRoom const room = roomOf(*this, state, colony);
    std::int64_t total = 0;
    if (room.size != nullptr) total = room.breathable ? room.size->maxCargoSpaces : room.size->maxCargoSpacesDomed;
    if (Object const* const planet = state.findObject(colony.planet))
        for (Ability const& ability : planet->abilities)
            if (abilityTypeFromName(ability.name) == AbilityType::CargoStorage)
                total = saturatingAdd(total, ability.value1Number());
    for (std::int32_t const facility : colony.facilities)
        total = saturatingAdd(
            total, sumAbility(abilitiesOfFacility(static_cast<std::uint32_t>(facility)), AbilityType::CargoStorage));
    return withStorageBonus(total, storageBonus(*this, state, colony));
}

bool Rules::colonyHasSpaceYard(Colony const& colony) const noexcept {
    return facilitiesHave(*this, colony.facilities, AbilityType::SpaceYard);
}

// A cloaked colony keeps its yard but cannot build with it, so ask this rather than
// colonyHasSpaceYard when the yard is to be used.
bool Rules::colonyCanBuild(Colony const& colony) const noexcept {
    return colony.cloaked == 0 && colonyHasSpaceYard(colony);
}

bool Rules::hasSpaceYard(GameState const& state, Vehicle const& vehicle) const {
    // A mothballed vehicle has no usable yard, whatever its design holds.
    if (vehicle.status == kVehicleMothballed) return false;
    Design const* const design = detail::designAt(state, vehicle.design);
    if (design == nullptr) return false;
    for (std::size_t i = 0; i < design->entries.size(); ++i) {
        // The entry's position is passed on because a component works or fails per vehicle and
        // slot: a design with two yards still has one when the other is out of action.
        if (kindsOfComponent(static_cast<std::uint32_t>(design->entries[i].component)).holds(AbilityType::SpaceYard) &&
            componentWorks(state, vehicle, i))
            return true;
    }
    return false;
}

// The colony is asked first, and vehicles are searched only if it cannot build. The search covers
// the whole system, so each vehicle must also be matched to the exact sector.
bool Rules::hasSpaceYardAt(GameState const& state, EmpireId empire, Location const& location,
                           SystemVehicles const* vehicles) const {
    Colony const* const colony = state.colonyOfEmpireAt(empire, location);
    if (colony != nullptr && colonyCanBuild(*colony)) return true;
    return anyVehicleIn(state, vehicles, location.system, [&](Vehicle const& vehicle) {
        return ownedBy(vehicle, empire) && vehicle.location == location && hasSpaceYard(state, vehicle);
    });
}

// Sources do not add up; the best one counts. A colony at 30 percent with two vehicles at 20 and
// 40 gives 40, and with no source at all it is 0.
std::int32_t Rules::reclamationPercent(GameState const& state, EmpireId empire, Location const& location) const {
    constexpr AbilityType kind = AbilityType::ResourceReclamation;
    std::int64_t percent = 0;
    if (Colony const* const colony = state.colonyOfEmpireAt(empire, location))
        percent = maxAbility(planetAbilities(state, *colony), kind);
    for (Vehicle const& vehicle : state.vehicles)
        if (ownedBy(vehicle, empire) && vehicle.location == location)
            percent = std::max(percent, maxAbility(vehicleAbilities(state, vehicle), kind));
    return clampTo32(percent);
}

namespace {

// The empire's ships and bases counted up to `enough`, where the count stops.
std::int32_t shipsAndBasesUpTo(Rules const& rules, GameState const& state, EmpireId empire,
                               std::int32_t enough) noexcept {
    std::int32_t count = 0;
    for (Vehicle const& vehicle : state.vehicles) {
        // Tested before each vehicle, so a limit of 0 or less gives 0 at once.
        if (count >= enough) break;
        if (!ownedBy(vehicle, empire)) continue;
        // A vehicle whose type cannot be found holds no value here, equals neither type and is
        // left out of the count.
        std::optional<VehicleType> const type = detail::typeOfVehicle(rules, state, vehicle);
        if (type == VehicleType::Ship || type == VehicleType::Base) ++count;
    }
    return count;
}

}  // namespace

std::int32_t Rules::shipAndBaseCount(GameState const& state, EmpireId empire) const noexcept {
    // The largest limit makes the count run over all vehicles.
    return shipsAndBasesUpTo(*this, state, empire, std::numeric_limits<std::int32_t>::max());
}

// Cheaper than comparing shipAndBaseCount, as the scan ends once enough are found: asked for 3 in
// an empire of 500, it stops after the third. A count of 0 is always met.
bool hasShipsAndBases(Rules const& rules, GameState const& state, EmpireId empire, std::int32_t count) noexcept {
    return shipsAndBasesUpTo(rules, state, empire, count) >= count;
}

// Counts units in space as well as those carried by the empire's vehicles and stored on its
// colonies. A fighter group of 5, a ship carrying 10 and a colony holding 20 give 35.
std::int32_t Rules::unitCount(GameState const& state, EmpireId empire) const noexcept {
    std::int64_t units = 0;
    auto const addCarried = [&units](Cargo const& cargo) {
        for (UnitStack const& stack : cargo.units) units = saturatingAdd(units, stack.count);
    };
    for (Vehicle const& vehicle : state.vehicles) {
        if (!ownedBy(vehicle, empire)) continue;
        std::optional<VehicleType> const type = detail::typeOfVehicle(*this, state, vehicle);
        // Relies on the order of VehicleType: every value from Fighter on counts as a unit, so a
        // new type's position in the enum decides whether it is counted. A group adds its count,
        // not 1.
        if (type && *type >= VehicleType::Fighter) units = saturatingAdd(units, vehicle.count);
        // Done for every vehicle of the empire, even one whose type is unknown, since its cargo
        // may still hold units.
        addCarried(vehicle.cargo);
    }
    for (std::optional<Colony> const& colony : state.colonies)
        if (colony && colony->owner == empire) addCarried(colony->cargo);
    // The sum is kept in 64 bits and brought into the 32-bit range only here.
    return clampTo32(units);
}

}  // namespace vastrel::game
