/*
 * Builds one empire's EmpireSituation from the game state: the systems it claims, the strengths in
 * them, the hostile things it notices, the threats they form, and ranked targets to strike,
 * explore and settle. analyseEmpire drives an Analysis whose steps share the result and the Walked
 * tables, so they run in a fixed order: home, claims and jumps, the walks over vehicles and
 * colonies, then sums, warp points, threats, targets and the connection flag. Two thread-local
 * flags, set by scope objects, leave out parts of that work.
 */
#include "game/ai/situation/situation_analysis.h"

#include "datafile/names.h"
#include "game/ai/situation/analysis_tables.h"
#include "game/ai/colonies/colonisability.h"
#include "game/ai/situation/measures.h"
#include "game/ai/situation/seen_vehicles.h"
#include "game/queries/design_stats.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vastrel::game::ai {
namespace {

// Added for a vehicle or colony on top of any strength it has, so that one with no strength still
// leaves a mark in a system's sum.
constexpr std::int64_t kPresenceStrength = 10;
// Vehicle and planet ids are added to different salts, so that vehicle 7 and planet 7 put
// different numbers to computerNotices: 2^40 + 7 and 2^41 + 7. A 32-bit id is too small to carry
// one range into the other.
constexpr std::uint64_t kVehicleSalt = std::uint64_t{1} << 40;
constexpr std::uint64_t kObjectSalt = std::uint64_t{1} << 41;
// Treaties are compared as numbers: once there is contact, a treaty up to this value is hostile
// and one above it makes a partner.
constexpr auto kLastHostileTreaty = static_cast<std::uint8_t>(Treaty::None);
// A rival in the system itself weighs five times as much as one a single warp link away.
constexpr std::int32_t kContestHere = 5;
constexpr std::int64_t kPlanetThreatBase = 10100;
constexpr std::uint8_t kOrderMoveTo = 0;
constexpr std::uint8_t kOrderWarpThrough = 1;
constexpr std::uint8_t kOrderExplore = 5;
constexpr std::uint8_t kOrderColonize = 6;
constexpr std::uint8_t kOrderSeek = 27;
// Fewer colonisation targets than this, with nothing to explore, make a
// mostly unreachable galaxy count as not connected.
constexpr std::size_t kFewTargets = 11;
// Percentage of the systems other than home; more than this within reach settles that the galaxy
// is connected.
constexpr std::int64_t kReachablePercent = 60;
// The index in this list is the size class, so the order matters: colonyTargetBefore prefers the
// higher index.
constexpr std::array<std::string_view, 5> kSizeClasses{"Tiny", "Small", "Medium", "Large", "Huge"};

using Place = std::tuple<std::int32_t, std::uint8_t, std::uint8_t>;

// A location as a key a std::set can order, down to the sector.
Place placeOf(Location const& location) noexcept {
    return {location.system.value, location.sector.x, location.sector.y};
}

// The planning empire's standing toward each other empire.
class Standing {
public:
    Standing(GameState const& state, Empire const& self) : state_(state), self_(self) {}

    // Null for an id outside the empire's relations, negative ones included. The treaty tests
    // below go through here, so none of them reads past the list.
    [[nodiscard]] Relation const* toward(EmpireId other) const noexcept {
        if (other.value < 0 || static_cast<std::size_t>(other.value) >= self_.relations.size()) return nullptr;
        return &self_.relations[static_cast<std::size_t>(other.value)];
    }
    // Contact is required here but not in rival: an empire with a relation and no contact yet is a
    // rival without being hostileAndMet.
    [[nodiscard]] bool hostileAndMet(EmpireId other) const noexcept {
        Relation const* const relation = toward(other);
        return relation != nullptr && relation->contact != 0 && relation->treaty <= kLastHostileTreaty;
    }
    [[nodiscard]] bool partner(EmpireId other) const noexcept {
        Relation const* const relation = toward(other);
        return relation != nullptr && relation->contact != 0 && relation->treaty > kLastHostileTreaty;
    }
    // Set, not the planning empire, within the relations, and no partner.
    [[nodiscard]] bool rival(EmpireId other) const noexcept {
        return !other.isNone() && other != self_.id && toward(other) != nullptr && !partner(other);
    }
    [[nodiscard]] bool alive(EmpireId other) const noexcept {
        Empire const* const found = state_.findEmpire(other);
        return found != nullptr && found->alive == 1;
    }

private:
    GameState const& state_;
    Empire const& self_;
};

// Casts without a check, so the id must already be known to name an empire; a negative one would
// become a huge index.
std::size_t indexOf(EmpireId empire) noexcept { return static_cast<std::size_t>(empire.value); }

// GameState::findEmpire(empire) != nullptr, asked of every vehicle and
// colony of every analysis, where the call costs more than the test.
bool namesEmpire(GameState const& state, EmpireId empire) noexcept {
    return empire.value >= 0 && static_cast<std::size_t>(empire.value) < state.empires.size();
}

// Falls back step by step: the stored home system if it lies in the galaxy, the system of a colony
// marked as homeworld, that of the first colony in slot order, that of the first vehicle owned,
// and -1 for an empire with none of these.
std::int32_t homeSystemOf(GameState const& state, Empire const& self) {
    std::size_t const systems = state.galaxy.systems.size();
    if (self.home_system.value >= 0 && static_cast<std::size_t>(self.home_system.value) < systems)
        return self.home_system.value;
    std::optional<std::int32_t> first;
    for (std::optional<Colony> const& colony : state.colonies) {
        if (!colony || colony->owner != self.id) continue;
        Object const* const planet = objectAt(state, colony->planet);
        if (planet == nullptr) continue;
        // The homeworld is the capital.
        if (colony->homeworld != 0) return planet->system.value;
        // Remembered rather than returned, since a later slot may still hold the homeworld.
        if (!first) first = planet->system.value;
    }
    if (first) return *first;
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner == self.id) return vehicle.location.system.value;
    }
    return -1;
}

// Reads of the planet only its kind and size, as Rules::planetSize does.
std::int32_t sizeClassOf(Rules const& rules, Object const& planet) {
    PlanetSize const* const size = rules.planetSize(planet);
    // The rules' entry goes before the planet's own text. A name that is not in kSizeClasses gives
    // -1, which ranks behind Tiny.
    std::string_view const name = size != nullptr ? std::string_view(size->stellarSize) : planet.size;
    for (std::size_t index = 0; index < kSizeClasses.size(); ++index) {
        if (datafile::sameName(name, kSizeClasses[index])) return static_cast<std::int32_t>(index);
    }
    return -1;
}

bool hasRuins(Object const& planet) {
    return std::ranges::any_of(planet.abilities, [](Ability const& ability) {
        return namesAbility(ability.name, AbilityType::AncientRuins) ||
               namesAbility(ability.name, AbilityType::AncientRuinsUnique);
    });
}

// The working state of one analysis. It keeps references to the rules, the state, the empire and
// the AI data, so these must outlive it. Later steps read what earlier ones left in result and
// walked, which is why the steps cannot be reordered freely.
struct Analysis {
    Rules const& rules;
    GameState const& state;
    Empire const& self;
    RaceAiData const& aiData;
    Standing standing;
    EmpireSituation result;
    std::size_t systems = 0;
    bool neutral = false;
    std::vector<std::int64_t> strengthOf;          // by vehicle index
    PlaceSums othersStrength;                      // vehicles of every other empire at a place
    std::optional<DesignStats> colonyModules;      // read on the first planet judged
    // The size class by what it is read from, the planet's kind and size:
    // the targets share a few sizes.
    struct KnownSize {
        bool asteroids = false;
        std::string size;
        std::int32_t sizeClass = -1;
    };
    std::vector<KnownSize> knownSizes;
    struct KnownSurface {
        std::string surface;
        bool settleable = false;
    };
    std::vector<KnownSurface> knownSurfaces;
    WeaponDamages ownDamages;                      // when the turn shares none
    // Refers either to the shared table or to this object's own ownDamages, so a copy of an
    // Analysis could keep pointing into the first one.
    WeaponDamages& damages;
    WarpLinks ownLinks;                            // when no scope keeps them
    WarpLinks const* links = nullptr;              // on the first ask
    // What every part of the reading takes of the vehicles and colonies,
    // noted on one walk over each instead of a walk per part.
    struct Walked {
        bool done = false;
        // Rows by system only of the empires read: the strengths of the
        // planning empire (row 0) and of the hostile ones it has met, and
        // what each rival holds something in.
        std::vector<std::int32_t> strengthRow;      // by empire; -1: not summed
        // The cell of a row and system is row * systems + system: with 100 systems, row 2 and
        // system 7 meet in cell 207. The table present is laid out the same way.
        std::vector<std::int64_t> strengths;        // by row, then system
        std::vector<std::int32_t> rivalRow;         // by empire; -1: no rival
        std::vector<std::uint8_t> present;          // by rival row, then system
        std::vector<std::int32_t> rivalsBySystem;   // rivals holding something there
        std::vector<std::uint8_t> ownColonies;      // by system
        std::vector<std::uint8_t> partnerColonies;  // by system
        std::vector<std::int32_t> hostileColonies;  // by system: presence added after the sums
        std::vector<std::int32_t> beingSettled;     // planets the empire's ships are sent to settle, in order
        std::vector<std::int32_t> targeted;         // warp points the empire's ships head for, in order
        std::set<Place> visited;                    // places the empire's ships are sent to
    } walked;

    Analysis(Rules const& r, GameState const& s, Empire const& e, RaceAiData const& d)
        : rules(r), state(s), self(e), aiData(d), standing(s, e), systems(s.galaxy.systems.size()),
          neutral(e.isNeutral()), ownDamages(r),
          damages(SharedWeaponDamages::current(r) != nullptr ? *SharedWeaponDamages::current(r) : ownDamages) {}

    [[nodiscard]] bool inGalaxy(std::int64_t system) const noexcept {
        return system >= 0 && static_cast<std::size_t>(system) < systems;
    }
    // Seen means explored. A system outside the galaxy counts as unseen, so code past this test
    // may index tables by the system.
    [[nodiscard]] bool seen(std::int32_t system) const noexcept {
        return inGalaxy(system) && self.knowledge.hasExplored(SystemId{system});
    }
    // Reads result.claimed, which stays empty when only the home and the targets are asked for;
    // colonyTargets therefore must not call this.
    [[nodiscard]] bool claimed(std::int32_t system) const noexcept {
        return inGalaxy(system) && result.claimed[static_cast<std::size_t>(system)] != 0;
    }
    // A neutral empire looks only at home.
    [[nodiscard]] bool lookedAt(std::int32_t system) const noexcept {
        return !neutral || system == result.homeSystem;
    }
    [[nodiscard]] bool notices(std::uint64_t salt) const noexcept { return state.computerNotices(self.id, salt); }
    [[nodiscard]] std::int64_t othersAt(Location const& location) const {
        return othersStrength.at(location);
    }
    // Rules::canColonize with its surface half kept by surface text: the
    // targets share a few surfaces.
    [[nodiscard]] bool canColonize(ObjectId id) {
        Object const* const planet = objectAt(state, id);
        // planetLetsIn takes the whole planet and is asked each time. What is kept below depends,
        // for this one empire, on the surface text alone.
        if (planet == nullptr || !planetLetsIn(state, self, *planet)) return false;
        for (KnownSurface const& known : knownSurfaces)
            if (known.surface == planet->surface) return known.settleable;
        if (!colonyModules) colonyModules = rules.colonyModulesOf(self);
        bool const settleable = surfaceSettleable(state, self, planet->surface, *colonyModules);
        knownSurfaces.push_back(KnownSurface{planet->surface, settleable});
        return settleable;
    }
    [[nodiscard]] std::int32_t sizeClass(Object const& planet) {
        bool const asteroids = planet.kind == kObjectAsteroidField;
        for (KnownSize const& known : knownSizes)
            if (known.asteroids == asteroids && known.size == planet.size) return known.sizeClass;
        knownSizes.push_back(KnownSize{asteroids, planet.size, sizeClassOf(rules, planet)});
        return knownSizes.back().sizeClass;
    }
    [[nodiscard]] WarpLinks const& warpLinks() {
        if (links == nullptr) links = &warpLinksOf(state, ownLinks);
        return *links;
    }
    // Works out the index from the address, so the vehicle must be the element of state.vehicles
    // itself and not a copy, and walkVehicles must have filled strengthOf.
    [[nodiscard]] std::int64_t vehicleStrengthOf(Vehicle const& vehicle) const {
        auto const index = static_cast<std::size_t>(&vehicle - state.vehicles.data());
        return strengthOf[index];
    }

    void startWalks(bool strengthsToo);
    // The owner names an empire of the state and the system is in the galaxy.
    void notePresence(EmpireId owner, std::size_t system) {
        std::int32_t const rival = walked.rivalRow[indexOf(owner)];
        if (rival < 0) return;
        std::uint8_t& cell = walked.present[static_cast<std::size_t>(rival) * systems + system];
        // A rival's second vehicle or colony in the system changes nothing: rivalsBySystem counts
        // rivals, not what they hold.
        if (cell != 0) return;
        cell = 1;
        ++walked.rivalsBySystem[system];
    }
    // Null for an empire whose strength is not summed, which callers have to test for.
    [[nodiscard]] std::int64_t* strengthCell(EmpireId owner, std::size_t system) noexcept {
        std::int32_t const row = walked.strengthRow[indexOf(owner)];
        return row < 0 ? nullptr : &walked.strengths[static_cast<std::size_t>(row) * systems + system];
    }
    // Has to run after the last noteOrders and before marked, whose binary search needs ascending
    // ids. Several ships may head for one target, so duplicates are dropped.
    void sortOrders() {
        for (std::vector<std::int32_t>* const ids : {&walked.beingSettled, &walked.targeted}) {
            std::ranges::sort(*ids);
            ids->erase(std::unique(ids->begin(), ids->end()), ids->end());
        }
    }
    // Of every vehicle the empire owns, whatever its count.
    void noteOrders(Vehicle const& vehicle);
    void noteColonyOwner(Colony const& colony, std::size_t system);
    [[nodiscard]] static bool marked(std::vector<std::int32_t> const& ids, std::int32_t id) noexcept {
        return std::ranges::binary_search(ids, id);
    }
    void walkVehicles();
    void seenHostileVehicles();
    void walkColonies();
    void hostileColony(Colony const& colony, Object const& planet);
    void foreignColony(Colony const& colony, Object const& planet);
    void sumStrengths();
    void warpPoints();
    void threats();
    void colonyTargets();
    // The targets are listed here when the flag needs them and they are not yet.
    void connection(bool targetsListed);
};

// Sizes the tables and hands out rows before either walk writes to them. In the strengths the
// planning empire has row 0 and the hostile ones 1, 2 and so on; rivals have a table of their own
// and count from 0. Without strengthsToo every strengthRow stays -1 and no strength is summed.
void Analysis::startWalks(bool strengthsToo) {
    std::size_t const empires = state.empires.size();
    walked.done = true;
    walked.strengthRow.assign(empires, -1);
    walked.rivalRow.assign(empires, -1);
    std::size_t rows = 0;
    std::size_t rivals = 0;
    for (Empire const& other : state.empires) {
        if (!namesEmpire(state, other.id)) continue;
        // sumStrengths repeats the test for hostile empires and uses the row it expects to find,
        // so the two must stay alike: a row of -1 there would point before the table.
        bool const summed = other.id == self.id || (other.alive == 1 && standing.hostileAndMet(other.id));
        if (strengthsToo && summed && other.id != self.id)
            walked.strengthRow[indexOf(other.id)] = static_cast<std::int32_t>(++rows);
        if (standing.rival(other.id)) walked.rivalRow[indexOf(other.id)] = static_cast<std::int32_t>(rivals++);
    }
    if (strengthsToo) {
        walked.strengthRow[indexOf(self.id)] = 0;
        // One row more than the hostile empires, for the planning empire: two hostile empires and
        // 50 systems make 3 * 50 = 150 cells.
        walked.strengths.assign((rows + 1) * systems, 0);
    }
    walked.present.assign(rivals * systems, 0);
    walked.rivalsBySystem.assign(systems, 0);
    walked.ownColonies.assign(systems, 0);
    walked.partnerColonies.assign(systems, 0);
    walked.hostileColonies.assign(systems, 0);
}

// Notes what the empire's ships are already sent to do. colonyTargets passes over the planets in
// beingSettled, and warpPoints keeps what targeted or visited covers out of unvisitedWarpPoints,
// so an errand under way is not offered again.
void Analysis::noteOrders(Vehicle const& vehicle) {
    for (Order const& order : vehicle.orders) {
        if (order.kind == kOrderColonize) walked.beingSettled.push_back(order.object);
        if (order.kind == kOrderWarpThrough || order.kind == kOrderExplore) walked.targeted.push_back(order.object);
        // An order to seek counts as a trip to its location only when it names neither a vehicle
        // nor an object.
        if (order.kind == kOrderMoveTo || (order.kind == kOrderSeek && order.vehicle == -1 && order.object == -1))
            walked.visited.insert(placeOf(order.location));
    }
}

void Analysis::noteColonyOwner(Colony const& colony, std::size_t system) {
    if (namesEmpire(state, colony.owner)) notePresence(colony.owner, system);
    if (colony.owner == self.id) {
        // An owner outside the empire's relations is counted with the partners: colonyTargets then
        // stays out of the system unless the planning empire has a colony there too.
        walked.ownColonies[system] = 1;
    } else if (!colony.owner.isNone() &&
               (standing.toward(colony.owner) == nullptr || standing.partner(colony.owner))) {
        walked.partnerColonies[system] = 1;
    }
}

void Analysis::walkVehicles() {
    // Comes before the loop, which reads strengthOf by vehicle index, as threats does later.
    vehicleStrengths(damages, state, strengthOf);
    othersStrength = PlaceSums(systems);
    for (std::size_t index = 0; index < state.vehicles.size(); ++index) {
        Vehicle const& vehicle = state.vehicles[index];
        if (vehicle.owner == self.id) noteOrders(vehicle);
        if (vehicle.count <= 0) continue;
        // Nothing added reads as 0, as a sum of nothing but 0 does.
        if (vehicle.owner != self.id && strengthOf[index] != 0) othersStrength.add(vehicle.location, strengthOf[index]);
        // othersStrength is added to before this test, so it also holds vehicles whose owner names
        // no empire.
        if (!namesEmpire(state, vehicle.owner) || !inGalaxy(vehicle.location.system.value)) continue;
        auto const system = static_cast<std::size_t>(vehicle.location.system.value);
        notePresence(vehicle.owner, system);
        // A vehicle of strength 30 adds 40 to its owner's cell and one of strength 0 still adds
        // 10. The additions saturate, so a huge sum stays at the limit instead of wrapping round.
        if (std::int64_t* const cell = strengthCell(vehicle.owner, system))
            *cell = saturatingAdd(*cell, saturatingAdd(strengthOf[index], kPresenceStrength));
    }
    sortOrders();
}

// Takes a seen vehicle when it has a count, belongs to a rival, stands in a claimed system and
// computerNotices agrees. Mines go to a list of their own, which threats does not read.
void Analysis::seenHostileVehicles() {
    for (Vehicle const* const vehicle : seenVehicles(state, self.knowledge.seen_vehicles)) {
        std::int32_t const id = vehicle->id.value;
        if (vehicle->count < 1 || !standing.rival(vehicle->owner)) continue;
        std::int32_t const system = vehicle->location.system.value;
        // claimed also turns away a system outside the galaxy, so the cast below is sound and
        // threats can index its tables by the vehicle's system.
        if (!claimed(system) || !lookedAt(system)) continue;
        if (!notices(kVehicleSalt + static_cast<std::uint32_t>(id))) continue;
        Presence const presence{static_cast<std::uint32_t>(system), static_cast<std::uint32_t>(vehicle->owner.value),
                                static_cast<std::uint32_t>(id), 0xFFFFFFFFU};
        (rules.vehicleType(state, *vehicle) == VehicleType::Mine ? result.hostileMines : result.hostilePresences)
            .push_back(presence);
    }
}

// The colonies in slot order: the strengths and presence they add, the
// hostile ones seen (after the vehicles seen) and the foreign ones to strike.
void Analysis::walkColonies() {
    result.foreignColonies.reserve(state.colonies.size());
    for (std::optional<Colony> const& colony : state.colonies) {
        if (!colony) continue;
        Object const* const planet = objectAt(state, colony->planet);
        if (planet == nullptr) continue;
        if (inGalaxy(planet->system.value)) {
            auto const system = static_cast<std::size_t>(planet->system.value);
            if (namesEmpire(state, colony->owner)) {
                if (std::int64_t* const cell = strengthCell(colony->owner, system))
                    *cell = saturatingAdd(*cell, kPresenceStrength);
            }
            noteColonyOwner(*colony, system);
        }
        // Both calls test the system's range themselves. foreignColony also reads othersStrength,
        // so walkVehicles must be over by now.
        hostileColony(*colony, *planet);
        foreignColony(*colony, *planet);
    }
}

// Unlike a seen vehicle, a colony needs its system explored. One without population is no hostile
// presence, though foreignColony may still list it.
void Analysis::hostileColony(Colony const& colony, Object const& planet) {
    if (!standing.rival(colony.owner) || colony.totalPopulation() < 1) return;
    std::int32_t const system = planet.system.value;
    if (!claimed(system) || !seen(system) || !lookedAt(system)) return;
    if (!notices(kObjectSalt + static_cast<std::uint32_t>(colony.planet.value))) return;
    // The vehicle id 0xFFFFFFFF is how threats tells a colony from a vehicle.
    result.hostilePresences.push_back(Presence{static_cast<std::uint32_t>(system),
                                               static_cast<std::uint32_t>(colony.owner.value), 0xFFFFFFFFU,
                                               static_cast<std::uint32_t>(colony.planet.value)});
}

// Lists a colony of any other empire in an explored system, claimed or not, as a possible target.
// A neutral empire considers only those in its home system.
void Analysis::foreignColony(Colony const& colony, Object const& planet) {
    if (colony.owner == self.id || !namesEmpire(state, colony.owner)) return;
    std::int32_t const system = planet.system.value;
    if (!seen(system) || !lookedAt(system)) return;
    EmpireId const owner = colony.owner;
    // A partner's colony is taken as noticed; every other one must pass computerNotices.
    if (!standing.partner(owner) && !notices(kObjectSalt + static_cast<std::uint32_t>(colony.planet.value))) return;
    Relation const* const relation = standing.toward(owner);
    bool const metWithTreaty =
        relation != nullptr && relation->contact != 0 && relation->treaty >= kLastHostileTreaty;
    // Against a met owner with treaty None or better, a colony is listed only if the planning
    // empire could colonise the planet itself. With a worse treaty or no contact this does not
    // matter.
    if (metWithTreaty && !canColonize(colony.planet)) return;
    // The defenders are the vehicles of every empire but the planning one at that place, not the
    // owner's alone.
    std::int64_t const strength = saturatingAdd(othersAt(planet.location()), colonyStrength(damages, state, colony));
    // creationIndex is the list's size before this entry joins it, so the colonies are numbered 0,
    // 1, 2 in slot order.
    result.foreignColonies.push_back(ForeignColony{
        static_cast<std::uint32_t>(colony.planet.value), static_cast<std::uint32_t>(system),
        static_cast<std::uint32_t>(owner.value), result.jumpsFromHome[static_cast<std::size_t>(system)],
        relation != nullptr ? relation->anger : 0, strength, static_cast<std::int32_t>(result.foreignColonies.size())});
    // Added once the hostile sums stand, as each colony's presence was.
    if (standing.hostileAndMet(owner) && standing.alive(owner))
        ++walked.hostileColonies[static_cast<std::size_t>(system)];
}

// Reads the finished tables of both walks: the planning empire's row is copied out and the rows of
// the living hostile empires are added up system by system.
void Analysis::sumStrengths() {
    std::vector<std::int64_t> const& table = walked.strengths;
    auto const row = [&](EmpireId empire) {
        return table.begin() + static_cast<std::ptrdiff_t>(walked.strengthRow[indexOf(empire)]) *
                                   static_cast<std::ptrdiff_t>(systems);
    };
    result.ownStrength.assign(row(self.id), row(self.id) + static_cast<std::ptrdiff_t>(systems));
    result.hostileStrength.assign(systems, 0);
    for (Empire const& other : state.empires) {
        if (other.id == self.id || !namesEmpire(state, other.id) || other.alive != 1 ||
            !standing.hostileAndMet(other.id))
            continue;
        auto const from = row(other.id);
        for (std::size_t system = 0; system < systems; ++system) {
            std::int64_t& hostile = result.hostileStrength[system];
            hostile = saturatingAdd(hostile, from[static_cast<std::ptrdiff_t>(system)]);
        }
    }
    for (std::size_t system = 0; system < systems; ++system) {
        std::int64_t& hostile = result.hostileStrength[system];
        // A colony that foreignColony listed counts here on top of its share in the owner's row,
        // 10 + 10 = 20 in all, while one that was not noticed stays at 10.
        for (std::int32_t colony = 0; colony < walked.hostileColonies[system]; ++colony)
            hostile = saturatingAdd(hostile, kPresenceStrength);
    }
}

// Goes through the explored systems for warp points that lead to unexplored ones. All of these are
// listed as unexplored; those in claimed systems also set canExplore, and the ones no ship is
// heading for become unvisitedWarpPoints.
void Analysis::warpPoints() {
    if (systems == 0 || neutral) return;
    WarpLinks const& out = warpLinks();
    for (std::size_t system = 0; system < systems; ++system) {
        auto const id = static_cast<std::int32_t>(system);
        if (!seen(id)) continue;
        for (WarpLink const& link : out[system]) {
            if (seen(static_cast<std::int32_t>(link.destinationSystem))) continue;
            result.unexploredWarpPoints.push_back(link.warpPoint);
            if (!claimed(id)) continue;
            result.canExplore = true;
            auto const point = static_cast<std::int32_t>(link.warpPoint);
            // A ship may be ordered through the warp point or just moved to its sector; either
            // takes the point off the list.
            if (!marked(walked.targeted, point) &&
                !walked.visited.contains(placeOf(objectAt(state, ObjectId{point})->location())))
                result.unvisitedWarpPoints.push_back(link.warpPoint);
        }
    }
}

// Groups the hostile presences by system, sector and owner: three vehicles of one empire in a
// sector make one threat, and a second empire's vehicles there make another. The groups are then
// ranked and the systems to defend drawn from the ranking.
void Analysis::threats() {
    for (Presence const& presence : result.hostilePresences) {
        Vehicle const* vehicle = nullptr;
        Location place;
        if (presence.vehicle != 0xFFFFFFFFU) {
            vehicle = state.findVehicle(VehicleId{static_cast<std::int32_t>(presence.vehicle)});
            if (vehicle == nullptr) continue;
            place = vehicle->location;
        } else {
            Object const* const planet = objectAt(state, ObjectId{static_cast<std::int32_t>(presence.planet)});
            if (planet == nullptr) continue;
            place = planet->location();
        }
        auto const sameGroup = [&](Threat const& threat) {
            return threat.system == static_cast<std::uint32_t>(place.system.value) && threat.x == place.sector.x &&
                   threat.y == place.sector.y && threat.owner == presence.owner;
        };
        auto found = std::ranges::find_if(result.threats, sameGroup);
        if (found == result.threats.end()) {
            // What depends on the place is worked out once, for the group's first presence; later
            // ones add their strength and replace last.
            Threat threat;
            threat.system = static_cast<std::uint32_t>(place.system.value);
            threat.x = place.sector.x;
            threat.y = place.sector.y;
            threat.owner = presence.owner;
            threat.jumps = result.jumpsFromHome[static_cast<std::size_t>(place.system.value)];
            for (ObjectId const object : state.galaxy.systems[static_cast<std::size_t>(place.system.value)].objects) {
                Object const* const planet = objectAt(state, object);
                if (planet == nullptr || planet->kind != kObjectPlanet || planet->sector != place.sector) continue;
                threat.planetInSector = true;
                Colony const* const colony = state.findColony(object);
                // Own colonies alone raise the limit, and at equal jumps the larger limit ranks
                // first, so threats over the empire's bigger worlds come before others.
                if (colony != nullptr && colony->owner == self.id)
                    threat.populationLimit = saturatingAdd(threat.populationLimit, rules.maxPopulation(state, *colony));
            }
            result.threats.push_back(threat);
            // push_back may have moved the list, so the old iterator cannot be used any more.
            found = result.threats.end() - 1;
        }
        // A vehicle brings its own strength and kPresenceStrength. A colony brings the strength of
        // all other empires' vehicles at its place, seen or not.
        std::int64_t const added = vehicle != nullptr ? saturatingAdd(vehicleStrengthOf(*vehicle), kPresenceStrength)
                                                      : othersAt(place);
        found->strength = saturatingAdd(found->strength, added);
        found->last = presence;
    }
    quickSort(result.threats, [](auto const& a, auto const& b) noexcept { return threatBefore(a, b); });
    // The index is the rank, so it can be given only after the sort.
    for (std::size_t index = 0; index < result.threats.size(); ++index)
        result.threats[index].index = static_cast<std::int64_t>(index);
    std::int32_t const most = aiData.settings.maxSystemsToDefend;
    for (Threat const& threat : result.threats) {
        // A limit of 0 or less lists nothing. Threats in one system share an entry: systems 4, 4
        // and 9 with a limit of 2 give 4 and 9.
        if (static_cast<std::int64_t>(result.defendSystems.size()) >= most) break;
        auto const system = static_cast<std::int32_t>(threat.system);
        if (std::ranges::find(result.defendSystems, system) == result.defendSystems.end())
            result.defendSystems.push_back(system);
    }
}

// Lists and ranks the planets that might be settled. From the result it needs homeSystem and
// jumpsFromHome; orders, rivals and colony owners come from walked, which it fills itself when the
// full reading has not.
void Analysis::colonyTargets() {
    // Without the walks of the whole reading, a walk of their own.
    if (!walked.done) {
        startWalks(false);
        for (Vehicle const& vehicle : state.vehicles) {
            if (vehicle.owner == self.id) noteOrders(vehicle);
            // The same conditions as in walkVehicles, so that the contest values come out alike on
            // both paths.
            if (vehicle.count > 0 && namesEmpire(state, vehicle.owner) && inGalaxy(vehicle.location.system.value))
                notePresence(vehicle.owner, static_cast<std::size_t>(vehicle.location.system.value));
        }
        sortOrders();
        for (std::optional<Colony> const& colony : state.colonies) {
            if (!colony) continue;
            Object const* const planet = objectAt(state, colony->planet);
            if (planet != nullptr && inGalaxy(planet->system.value))
                noteColonyOwner(*colony, static_cast<std::size_t>(planet->system.value));
        }
    }
    auto const rivalsIn = [&](std::int32_t system) {
        return walked.rivalsBySystem[static_cast<std::size_t>(system)];
    };
    // Worked out for the first planet of a system that gets that far and reused for its other
    // planets.
    std::vector<std::optional<std::int32_t>> contest(systems);
    for (ListedPlanet const& entry : planetsBySlot(state)) {
        Object const* const planet = entry.planet;
        if (marked(walked.beingSettled, entry.id.value)) continue;
        std::int32_t const system = planet->system.value;
        if (!seen(system) || !lookedAt(system)) continue;
        auto const at = static_cast<std::size_t>(system);
        // A system where a partner has a colony is left alone unless the planning empire has one
        // there as well.
        if (walked.partnerColonies[at] != 0 && walked.ownColonies[at] == 0) continue;
        bool foreign = false;
        if (Colony const* const colony = state.findColony(entry.id)) {
            // A planet that has a colony stays in the running only if a rival owns it and nobody
            // lives there. It is then marked foreign, which keeps it from counting as a
            // settlement.
            if (colony->owner == self.id || colony->totalPopulation() > 0 || colony->owner.isNone() ||
                standing.toward(colony->owner) == nullptr || standing.partner(colony->owner))
                continue;
            foreign = true;
        }
        if (!notices(kObjectSalt + static_cast<std::uint32_t>(entry.id.value))) continue;
        if (!contest[at]) {
            // Two rivals here and one in each of three linked systems give 5 * 2 + 3 = 13. A rival
            // present in several linked systems counts for each of them.
            std::int32_t value = kContestHere * rivalsIn(system);
            for (WarpLink const& link : warpLinks()[at]) {
                auto const linked = static_cast<std::int32_t>(link.destinationSystem);
                if (inGalaxy(linked)) value += rivalsIn(linked);
            }
            contest[at] = value;
        }
        ColonyTarget target;
        target.planet = static_cast<std::uint32_t>(entry.id.value);
        target.system = static_cast<std::uint32_t>(system);
        target.contest = *contest[at];
        target.jumps = result.jumpsFromHome[at];
        target.ruins = hasRuins(*planet);
        target.breathable = datafile::sameName(planet->atmosphere, self.race.atmosphere);
        target.sizeClass = sizeClass(*planet);
        target.planetValue = planetValue(damages, state, *planet, state.findColony(entry.id));
        target.colonisable = canColonize(entry.id);
        target.foreignColony = foreign;
        result.colonyTargets.push_back(target);
    }
    // Where equal targets end up depends on the order they were added in, so the order of the walk
    // over the planets is part of the outcome.
    quickSort(result.colonyTargets, [](auto const& a, auto const& b) noexcept { return colonyTargetBefore(a, b); });
}

// Raises notConnected only when no warp point is left to visit, at most 60 percent of the other
// systems can be reached and settlements are few. Of 101 systems with a home, 60 within reach give
// 6000 against 6000, which is not enough, so the targets decide; 61 clear the flag at once.
void Analysis::connection(bool targetsListed) {
    std::int64_t reachable = 0;
    for (std::size_t system = 0; system < systems; ++system) {
        if (static_cast<std::int32_t>(system) != result.homeSystem && result.jumpsFromHome[system] != kNoRoute)
            ++reachable;
    }
    // Without a home (-1) no system is left out here or in the loop above, so the two counts still
    // compare.
    auto const others = static_cast<std::int64_t>(result.homeSystem >= 0 ? systems - 1 : systems);
    if (!result.unvisitedWarpPoints.empty() || others * kReachablePercent < reachable * 100) {
        result.notConnected = false;
        return;
    }
    // Listing the targets is put off until the cheaper tests have failed to settle the flag.
    // colonyTargets appends without clearing, so a second call would list each planet twice.
    if (!targetsListed) colonyTargets();
    auto const free = std::ranges::count_if(result.colonyTargets, &ColonyTarget::isSettlement);
    result.notConnected = static_cast<std::size_t>(free) < kFewTargets;
}

// Kept per thread, so a scope opened on one thread leaves analyses on the others as they were.
thread_local bool targetsUnlisted = false;
thread_local bool homeAndTargetsAlone = false;

}  // namespace

bool threatBefore(Threat const& a, Threat const& b) noexcept { return threatOrderBefore(a, b, true); }

// Nearest first, then the larger own population limit, then the planet key, and strength by tens
// last, in the direction the caller asks for.
bool threatOrderBefore(Threat const& a, Threat const& b, bool strongestFirst) noexcept {
    if (a.jumps != b.jumps) return a.jumps < b.jumps;
    if (a.populationLimit != b.populationLimit) return a.populationLimit > b.populationLimit;
    // Over a planet the weaker threat goes first: strength 500 gives 10100 - 50 = 10050 and
    // strength 2000 gives 9900. Away from planets the key is 0, which a planet threat drops below
    // from strength 101010 on.
    auto const planetKey = [](Threat const& threat) {
        return threat.planetInSector ? kPlanetThreatBase - threat.strength / 10 : 0;
    };
    if (planetKey(a) != planetKey(b)) return planetKey(a) > planetKey(b);
    // Strengths 82 and 87 both count as 8 tens and tie. Two threats over planets that get this far
    // have equal tens already, so strongestFirst changes nothing between them.
    return strongestFirst ? a.strength / 10 > b.strength / 10 : a.strength / 10 < b.strength / 10;
}

// Each key counts only when all before it are equal: a planet with contest 0 at 9 jumps goes
// before one with contest 5 at 1 jump. Planets equal in every key are left where quickSort puts
// them.
bool colonyTargetBefore(ColonyTarget const& a, ColonyTarget const& b) noexcept {
    if (a.contest != b.contest) return a.contest < b.contest;
    if (a.jumps != b.jumps) return a.jumps < b.jumps;
    if (a.ruins != b.ruins) return a.ruins;
    if (a.breathable != b.breathable) return a.breathable;
    if (a.sizeClass != b.sizeClass) return a.sizeClass > b.sizeClass;
    return a.planetValue > b.planetValue;
}

// Runs the steps of Analysis in the order they depend on each other and hands back the result, for
// an unknown empire an empty one.
EmpireSituation analyseEmpire(Rules const& rules, GameState const& state, EmpireId empire,
                              RaceAiData const& aiData) {
    std::size_t const systems = state.galaxy.systems.size();
    Empire const* const self = state.findEmpire(empire);
    // The tables still get one entry per system, so a caller can index them as for any other
    // empire.
    if (self == nullptr) {
        EmpireSituation none;
        none.claimed.assign(systems, 0);
        none.ownStrength.assign(systems, 0);
        none.hostileStrength.assign(systems, 0);
        none.jumpsFromHome.assign(systems, kNoRoute);
        return none;
    }
    Analysis analysis(rules, state, *self, aiData);
    EmpireSituation& result = analysis.result;
    result.homeSystem = homeSystemOf(state, *self);
    // On this path the claims, strengths, threats and flags keep their defaults, and their tables
    // stay empty rather than one entry per system.
    if (homeAndTargetsAlone) {
        // The targets read of the rest the jumps from home alone.
        if (!targetsUnlisted) {
            result.jumpsFromHome = warpJumpsFrom(state, result.homeSystem);
            analysis.colonyTargets();
        }
        // result is a reference into analysis, so returning it without the move would copy every
        // list.
        return std::move(result);
    }
    result.claimed.assign(systems, 0);
    for (SystemId const system : claimedSystemsOf(state, empire))
        result.claimed[static_cast<std::size_t>(system.value)] = 1;
    result.jumpsFromHome = warpJumpsFrom(state, result.homeSystem);
    // startWalks sizes what the walks write, walkVehicles sums the strengths walkColonies reads,
    // and walkColonies counts the colonies sumStrengths adds. Vehicles are listed before colonies,
    // so a threat that holds both has the colony as its last.
    analysis.startWalks(true);
    analysis.walkVehicles();
    analysis.seenHostileVehicles();
    analysis.walkColonies();
    analysis.sumStrengths();
    rankForeignColonies(result.foreignColonies);
    analysis.warpPoints();
    analysis.threats();
    // Contact with any other living empire is enough, partner or rival.
    result.inContact = std::ranges::any_of(state.empires, [&](Empire const& other) {
        Relation const* const relation = analysis.standing.toward(other.id);
        return other.id != empire && other.alive == 1 && relation != nullptr && relation->contact != 0;
    });
    // Even with targetsUnlisted set, connection may still fill colonyTargets when the flag hinges
    // on their number.
    bool const listTargets = !targetsUnlisted;
    if (listTargets) analysis.colonyTargets();
    analysis.connection(listTargets);
    return std::move(result);
}

// The destructor puts back the value found here rather than false, so an inner scope that ends
// does not switch off an outer one. Scopes have to end on the thread that opened them, the last
// opened first.
ColonyTargetsUnlisted::ColonyTargetsUnlisted() noexcept : previous_(targetsUnlisted) { targetsUnlisted = true; }

ColonyTargetsUnlisted::~ColonyTargetsUnlisted() { targetsUnlisted = previous_; }

// Nests in the same way. With a ColonyTargetsUnlisted scope open as well, an analysis works out
// the home system and nothing more.
HomeAndTargetsAlone::HomeAndTargetsAlone() noexcept : previous_(homeAndTargetsAlone) {
    homeAndTargetsAlone = true;
}

HomeAndTargetsAlone::~HomeAndTargetsAlone() { homeAndTargetsAlone = previous_; }

}  // namespace vastrel::game::ai
