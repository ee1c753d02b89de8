// Stellar manipulation ships: a target by the ship's design type, the trip
// there and the manipulation.

#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/ai_orders.h"
#include "game/ai/designs/design_types.h"
#include "game/ai/fleets/go_then_do.h"
#include "game/ai/planning/planner_seams.h"
#include "game/ai/fleets/withdrawal.h"
#include "game/abilities/ability_totals.h"
#include "datafile/names.h"
#include "game/numbers/geometry.h"
#include "game/rules/rules.h"
#include "game/stellar/manipulation.h"

#include <algorithm>
#include <limits>
#include <span>

namespace vastrel::game::ai {
namespace {

// Finds a target for each idle ship outside fleets whose design role is Other, and orders the
// manipulation its type name calls for. planStellarManipulation builds one StellarRun, which first
// marks the systems with our and with hostile colonies and the objects already aimed at.
// StellarRun::plan then picks a search by type name; these look only at explored systems, except
// for the far end of a warp point, and mostly prefer few jumps from home. A target found usually
// goes through orderManipulation, which puts the trip before the deed. Without one, the ship gets
// no order or, when opening warp points, withdrawal orders.
constexpr auto kOtherRole = static_cast<std::int32_t>(DesignRole::Other);
// The tests use a strict comparison: a system with nine warp points still qualifies for another,
// one with ten does not.
constexpr std::size_t kMostWarpPoints = 9;
constexpr int kBorderAttempts = 99;
constexpr std::uint8_t kSeekX = 10;
constexpr std::uint8_t kSeekY = 2;

// An object of -1 means the order names a place and no object; the StellarRun constructor leaves
// such orders out of targets_.
Order manipulationOrder(Location const& at, std::int32_t object, ManipulationKind kind) {
    Order order = plainOrder(kOrderStellarManipulation);
    order.location = at;
    order.object = object;
    order.amount = static_cast<std::int32_t>(kind);
    return order;
}

// The working data of one call of the planner.
class StellarRun {
public:
    // Takes a snapshot of the colonies and standing orders. The marks are not refreshed while the
    // run hands out orders, so a StellarRun should not be kept beyond one call.
    explicit StellarRun(AiContext& context) : context_(context), state_(context.state), withdrawal_(context) {
        std::size_t const systems = state_.galaxy.systems.size();
        own_.assign(systems, 0);
        hostile_.assign(systems, 0);
        for (Colony const& colony : context_.colonies()) {
            Object const* const planet = state_.findObject(colony.planet);
            if (planet == nullptr || planet->system.value < 0 ||
                static_cast<std::size_t>(planet->system.value) >= systems)
                continue;
            auto const system = static_cast<std::size_t>(planet->system.value);
            // Both marks can be set for one system when we share it with an enemy; enemyStar
            // relies on that to spare it.
            if (colony.owner == context_.empire) {
                own_[system] = 1;
            } else if (hostileLiving(colony.owner)) {
                hostile_[system] = 1;
            }
        }
        for (Vehicle const& vehicle : context_.ourVehicles()) {
            for (Order const& order : vehicle.orders) {
                // Manipulations ordered in earlier runs and still standing count as taken.
                if (order.kind == kOrderStellarManipulation && order.object != -1) targets_.insert(order.object);
            }
        }
    }

    void plan(Vehicle const& ship, std::string const& type);
    std::optional<ObjectId> nearestStorm();

private:
    bool hostileLiving(EmpireId owner) const {
        Empire const* const empire = state_.findEmpire(owner);
        return empire != nullptr && empire->alive == 1 && regardsAsHostile(context_, owner);
    }
    bool seen(std::size_t system) const {
        Empire const* const own = context_.self();
        // Without an empire record nothing is seen, so the searches find no target.
        return own != nullptr && own->knowledge.hasExplored(SystemId{static_cast<std::int32_t>(system)});
    }
    std::int32_t homeDistance(SystemId system) const {
        std::vector<std::int32_t> const& jumps = context_.situation.jumpsFromHome;
        if (system.value < 0 || static_cast<std::size_t>(system.value) >= jumps.size())
            return static_cast<std::int32_t>(kUnreachable);
        return jumps[static_cast<std::size_t>(system.value)];
    }
    template <typename Visit>
    void forSeenObjects(Visit&& visit) const {
        // Visits by system index and then in each system's own list order, which decides what
        // "first on ties" means in nearestObject.
        for (std::size_t system = 0; system < state_.galaxy.systems.size(); ++system) {
            if (!seen(system)) continue;
            for (ObjectId const id : state_.galaxy.systems[system].objects) {
                if (Object const* const object = state_.findObject(id)) visit(system, *object);
            }
        }
    }
    // The nearest by home distance of the objects that pass, the first on
    // ties.
    template <typename Pass>
    Object const* nearestObject(Pass&& pass) {
        Object const* best = nullptr;
        std::int32_t bestDistance = 0;
        forSeenObjects([&](std::size_t, Object const& object) {
            // Only a nearer object can win, so the dearer test waits.
            std::int32_t const distance = homeDistance(object.system);
            // With passing objects at distances 4, 2 and 2, the first is taken, the second
            // replaces it and the third is not even tested. While best is null the distance is
            // ignored, so a lone passing object wins however far off it is. Since pass is skipped
            // for some objects, it must not be relied on for side effects.
            if ((best != nullptr && distance >= bestDistance) || !pass(object)) return;
            best = &object;
            bestDistance = distance;
        });
        return best;
    }
    void manipulate(Vehicle const& ship, Object const* target, ManipulationKind kind) {
        // A search that found nothing ends here, and the ship keeps its present state.
        if (target == nullptr) return;
        context_.orderManipulation(ship.id, ship.location, target->location(),
                                   manipulationOrder(target->location(), target->id.value, kind));
    }

    void starlessSystem(Vehicle const& ship);
    void enemyStar(Vehicle const& ship, ManipulationKind kind);
    void asteroidField(Vehicle const& ship);
    void enemyPlanet(Vehicle const& ship);
    void systemOfType(Vehicle const& ship, std::string_view type, ManipulationKind kind);
    void enemyApproach(Vehicle const& ship);
    void newLink(Vehicle const& ship);
    std::int32_t sizeNumber(Object const& planet) const;
    bool guarded(Object const& planet);

    AiContext& context_;
    GameState const& state_;
    Withdrawal withdrawal_;
    // Indexed by system, like hostile_: 1 where a colony of that side stands, 0 elsewhere. Both
    // have one entry per system of the galaxy.
    std::vector<std::uint8_t> own_;
    std::vector<std::uint8_t> hostile_;
    // Ids of objects already aimed at, from standing orders and from choices made in this run.
    // Only asteroidField consults it, so that two ships do not work on one field.
    std::set<std::int32_t> targets_;
};

// The names are matched exactly, and a type not listed here leaves the ship without an order.
void StellarRun::plan(Vehicle const& ship, std::string const& type) {
    using M = ManipulationKind;
    if (type == "Create Star") return starlessSystem(ship);
    if (type == "Destroy Star") return enemyStar(ship, M::DestroyStar);
    if (type == "Create Nebulae") return enemyStar(ship, M::CreateNebulae);
    if (type == "Create Black Hole") return enemyStar(ship, M::CreateBlackHole);
    if (type == "Create Planet") return asteroidField(ship);
    if (type == "Destroy Planet") return enemyPlanet(ship);
    if (type == "Destroy Storm") {
        std::optional<ObjectId> const storm = nearestStorm();
        return manipulate(ship, storm ? state_.findObject(*storm) : nullptr, M::DestroyStorm);
    }
    if (type == "Destroy Nebulae") return systemOfType(ship, "Nebulae", M::DestroyNebulae);
    if (type == "Destroy Black Hole") return systemOfType(ship, "Black Hole", M::DestroyBlackHole);
    if (type == "Close Warp Point") return enemyApproach(ship);
    if (type == "Open Warp Point") return newLink(ship);
}

void StellarRun::starlessSystem(Vehicle const& ship) {
    std::optional<SystemId> best;
    std::int32_t bestDistance = 0;
    for (std::size_t system = 0; system < state_.galaxy.systems.size(); ++system) {
        SystemId const id{static_cast<std::int32_t>(system)};
        if (!seen(system) || state_.starCount(id) > 0) continue;
        std::int32_t const distance = homeDistance(id);
        if (best && distance >= bestDistance) continue;
        // Asked last, and only for a system nearer than the best so far. It concerns the sector
        // where the star is to be made, not the whole system.
        if (context_.armedHostileAt(Location{id, Sector{}})) continue;
        best = id;
        bestDistance = distance;
    }
    if (!best) return;
    Location const centre{*best, Sector{}};
    context_.orderManipulation(ship.id, ship.location, centre, manipulationOrder(centre, -1, ManipulationKind::CreateStar));
}

void StellarRun::enemyStar(Vehicle const& ship, ManipulationKind kind) {
    Object const* const star = nearestObject([&](Object const& object) {
        auto const system = static_cast<std::size_t>(object.system.value);
        // A star shining on one of our own colonies is spared, even if enemies live there too.
        return object.kind == kObjectStar && hostile_[system] != 0 && own_[system] == 0;
    });
    manipulate(ship, star, kind);
}

void StellarRun::asteroidField(Vehicle const& ship) {
    std::vector<Object const*> nearest;
    std::int32_t bestDistance = 0;
    forSeenObjects([&](std::size_t, Object const& object) {
        // Fields already aimed at, fields with a colony record and fields in systems without a
        // star are left out.
        if (object.kind != kObjectAsteroidField || targets_.contains(object.id.value) ||
            state_.findColony(object.id) != nullptr || state_.starCount(object.system) == 0)
            return;
        std::int32_t const distance = homeDistance(object.system);
        // Keeps all fields at the least distance: for distances 5, 3, 3 and 4 the list holds the
        // 5, is cleared for the first 3, gains the second 3 and ignores the 4. The draw below is
        // then between two.
        if (!nearest.empty() && distance > bestDistance) return;
        if (nearest.empty() || distance < bestDistance) nearest.clear();
        nearest.push_back(&object);
        bestDistance = distance;
    });
    if (nearest.empty()) return;
    Object const* const chosen = nearest[context_.uniformBelow(nearest.size())];
    // Noted at once, because the standing orders were read only when the run began; the next ship
    // in this run would otherwise be able to draw the same field.
    targets_.insert(chosen->id.value);
    manipulate(ship, chosen, ManipulationKind::CreatePlanet);
}

// The size record's place in the data set, counting from 1; 0 when the size
// text names none. Looked up as a planet's whatever the object's kind.
std::int32_t StellarRun::sizeNumber(Object const& planet) const {
    Rules const& rules = *context_.rules;
    PlanetSize const* const size = rules.planetSizeByName(kObjectPlanet, planet.size);
    if (size == nullptr) return 0;
    // The pointer difference gives the place, so planetSizeByName must return an element of
    // rules.planetSizes itself: the third record yields 2 + 1 = 3.
    return static_cast<std::int32_t>(size - rules.planetSizes.data()) + 1;
}

// A hostile armed vehicle stands on the planet, or something there stops
// planet destroyers.
bool StellarRun::guarded(Object const& planet) {
    Rules const& rules = *context_.rules;
    Location const at = planet.location();
    // Each planet at the location is asked, not just the target, since a neighbour in the same
    // sector can shield it.
    for (ObjectId const id : state_.planetsAt(at)) {
        Colony const* const colony = state_.findColony(id);
        if (colony != nullptr && hasAbility(rules.planetAbilities(state_, *colony), AbilityType::StopPlanetDestroyer))
            return true;
    }
    for (Vehicle const& vehicle : state_.vehicles) {
        if (vehicle.location != at || vehicle.count <= 0) continue;
        if (regardsAsHostile(context_, vehicle.owner) &&
            plannerSeams().vehicleStrength(rules, state_, vehicle) > 0)
            return true;
        // Asked whoever owns the vehicle, unlike the strength test above, which concerns hostile
        // ones.
        if (rules.vehicleAbilitiesHold(state_, vehicle, AbilityType::StopPlanetDestroyer)) return true;
    }
    return false;
}

void StellarRun::enemyPlanet(Vehicle const& ship) {
    // The largest planet size the ship can destroy, on the same scale as sizeNumber.
    std::int64_t const reach =
        maxAbility(context_.rules->vehicleAbilities(state_, ship), AbilityType::DestroyPlanetSize);
    Object const* const planet = nearestObject([&](Object const& object) {
        if (object.kind != kObjectPlanet) return false;
        Colony const* const colony = state_.findColony(object.id);
        if (colony == nullptr || colony->owner == context_.empire || colony->cloaked != 0 ||
            !regardsAsHostile(context_, colony->owner))
            return false;
        // With a reach of 3, size number 3 passes and 4 fails. A size text without a record gives
        // 0 and passes for any reach of 0 or more. guarded comes last because it goes through the
        // vehicles of the whole game.
        return sizeNumber(object) <= reach && !guarded(object);
    });
    manipulate(ship, planet, ManipulationKind::DestroyPlanet);
}

std::optional<ObjectId> StellarRun::nearestStorm() {
    Object const* const storm = nearestObject([&](Object const& object) {
        return object.kind == kObjectStorm && !context_.armedHostileAt(object.location());
    });
    if (storm == nullptr) return std::nullopt;
    return storm->id;
}

void StellarRun::systemOfType(Vehicle const& ship, std::string_view type, ManipulationKind kind) {
    std::optional<SystemId> best;
    std::int32_t bestDistance = 0;
    for (std::size_t system = 0; system < state_.galaxy.systems.size(); ++system) {
        SystemId const id{static_cast<std::int32_t>(system)};
        if (!seen(system) || !datafile::sameName(state_.galaxy.systems[system].physical_type, type)) continue;
        std::int32_t const distance = homeDistance(id);
        if (best && distance >= bestDistance) continue;
        best = id;
        bestDistance = distance;
    }
    if (!best) return;
    OrderList orders;
    // Done in two stages, unlike the trips made by orderManipulation: from another system the ship
    // gets only a Seek to a fixed sector, and a run that finds it idle inside the system orders
    // the manipulation where it stands.
    if (ship.location.system != *best) {
        orders.push_back(seekOrder(Location{*best, Sector{kSeekX, kSeekY}}));
    } else {
        orders.push_back(manipulationOrder(ship.location, -1, kind));
    }
    context_.orderVehicle(ship.id, std::move(orders), false);
}

void StellarRun::enemyApproach(Vehicle const& ship) {
    Rules const& rules = *context_.rules;
    EmpireId const us = context_.empire;
    std::vector<Object const*> candidates;
    for (std::size_t system = 0; system < state_.galaxy.systems.size(); ++system) {
        if (!seen(system) || own_[system] == 0) continue;
        for (ObjectId const id : state_.galaxy.warpPointsIn(SystemId{static_cast<std::int32_t>(system)})) {
            Object const* const point = state_.findObject(id);
            Object const* const far = point != nullptr ? state_.findObject(point->destination) : nullptr;
            if (far == nullptr) continue;
            SystemId const beyond = far->system;
            // A link between two systems that both hold our colonies is left open.
            if (beyond.value >= 0 && static_cast<std::size_t>(beyond.value) < own_.size() &&
                own_[static_cast<std::size_t>(beyond.value)] != 0)
                continue;
            bool ownThere = false;
            bool enemyThere = false;
            for (Vehicle const& vehicle : state_.vehicles) {
                if (vehicle.location.system != beyond || vehicle.count <= 0) continue;
                if (vehicle.owner == us) {
                    // Mines of ours beyond the point do not count as presence; another vehicle of
                    // ours there keeps the point open, so that it is not cut off.
                    if (rules.vehicleType(state_, vehicle) != VehicleType::Mine) ownThere = true;
                } else if (!enemyThere && regardsAsHostile(context_, vehicle.owner) &&
                           rules.detectsVehicle(state_, us, vehicle.id)) {
                    enemyThere = true;
                }
            }
            if (ownThere) continue;
            // Colonies are searched only when no enemy vehicle was detected. Either way the enemy
            // must be visible to us, so hidden ones do not influence the choice.
            if (!enemyThere) {
                for (Colony const& colony : context_.colonies()) {
                    if (!regardsAsHostile(context_, colony.owner)) continue;
                    Object const* const planet = state_.findObject(colony.planet);
                    if (planet != nullptr && planet->system == beyond && rules.seesPlanet(state_, us, planet->id)) {
                        enemyThere = true;
                        break;
                    }
                }
            }
            if (enemyThere) candidates.push_back(point);
        }
    }
    if (candidates.empty()) return;
    // Distance plays no part here: each candidate point has the same chance.
    manipulate(ship, candidates[context_.uniformBelow(candidates.size())], ManipulationKind::CloseWarpPoint);
}

void StellarRun::newLink(Vehicle const& ship) {
    // While known warp points remain unvisited no new one is opened, and the ship gets withdrawal
    // orders instead.
    if (!context_.situation.unvisitedWarpPoints.empty()) {
        context_.orderVehicle(ship.id, withdrawal_.ordersFrom(ship.location), false);
        return;
    }
    Galaxy const& galaxy = state_.galaxy;
    std::int64_t const reach =
        maxAbility(context_.rules->vehicleAbilities(state_, ship), AbilityType::OpenWarpPointDistance);
    // Counts are needed here because own_ tells only whether we have a colony in a system, not how
    // many.
    std::vector<std::int32_t> colonies(galaxy.systems.size(), 0);
    for (Colony const& colony : context_.ourColonies()) {
        Object const* const planet = state_.findObject(colony.planet);
        if (planet != nullptr && planet->system.value >= 0 &&
            static_cast<std::size_t>(planet->system.value) < colonies.size())
            ++colonies[static_cast<std::size_t>(planet->system.value)];
    }
    // Counted once in advance, since the loops below ask for the far system's number again for
    // each source.
    std::vector<std::size_t> warpPoints(galaxy.systems.size());
    for (std::size_t system = 0; system < galaxy.systems.size(); ++system)
        warpPoints[system] = galaxy.warpPointsIn(SystemId{static_cast<std::int32_t>(system)}).size();

    std::optional<std::pair<SystemId, SystemId>> best;
    for (std::size_t a = 0; a < galaxy.systems.size(); ++a) {
        if (!seen(a) || warpPoints[a] > kMostWarpPoints) continue;
        SystemId const source{static_cast<std::int32_t>(a)};
        std::vector<SystemId> const reached = galaxy.linkedSystems(source);
        std::vector<SystemId> candidates;
        for (std::size_t b = 0; b < galaxy.systems.size(); ++b) {
            SystemId const far{static_cast<std::int32_t>(b)};
            // The far end must be unexplored and not yet linked to the source, so a new link opens
            // new ground.
            if (b == a || seen(b) || warpPoints[b] > kMostWarpPoints ||
                std::find(reached.begin(), reached.end(), far) != reached.end())
                continue;
            if (distance(positionOf(galaxy.systems[a]), positionOf(galaxy.systems[b])) > reach) continue;
            candidates.push_back(far);
        }
        if (candidates.empty()) continue;
        // Drawn before the source is compared with the best, so a source that loses still uses up
        // a draw. Moving this below the comparison would change the random results that follow.
        SystemId const chosen = candidates[context_.uniformBelow(candidates.size())];
        if (best) {
            std::int32_t const have = colonies[static_cast<std::size_t>(best->first.value)];
            // More colonies win, then fewer jumps from home: a source with 2 colonies 3 jumps out
            // beats one with 1 colony at home. On a full tie the earlier system stays.
            bool const better = colonies[a] < have ||
                                (colonies[a] == have && homeDistance(source) < homeDistance(best->first));
            if (!better) continue;
        }
        best = std::pair{source, chosen};
    }
    if (!best) {
        context_.orderVehicle(ship.id, withdrawal_.ordersFrom(ship.location), false);
        return;
    }
    System const& source = galaxy.systems[static_cast<std::size_t>(best->first.value)];
    std::optional<Sector> stand;
    for (int attempt = 1; attempt <= kBorderAttempts && !stand; ++attempt) {
        // A uniform draw among 13 whose first raw value also picks the side.
        constexpr std::uint64_t kSpan = 13;
        std::uint64_t const first = context_.random.next();
        // Values below (0 - 13) % 13, which is 3 in 64 bits, are drawn again: without 0, 1 and 2
        // the number of values left divides evenly by 13, so each remainder is equally likely.
        // first is kept apart because the side is taken from it even after a redraw.
        std::uint64_t value = first;
        while (value < (0 - kSpan) % kSpan) value = context_.random.next();
        auto const p = static_cast<std::uint8_t>(value % kSpan);
        Sector sector;
        // A first value of 30 gives p = 30 % 13 = 4 and side 30 % 4 = 2, hence sector (4,
        // kSectorMax). Each case fixes one coordinate at an edge.
        switch (first % 4) {
            case 0: sector = Sector{p, 0}; break;
            case 1: sector = Sector{kSectorMax, p}; break;
            case 2: sector = Sector{p, kSectorMax}; break;
            default: sector = Sector{0, p}; break;
        }
        Location const place{source.id, sector};
        // An object or a living vehicle of any owner makes the sector unfit, and the loop draws
        // another.
        bool const taken =
            std::any_of(source.objects.begin(), source.objects.end(),
                        [&](ObjectId id) {
                            Object const* const object = state_.findObject(id);
                            return object != nullptr && object->sector == sector;
                        }) ||
            std::any_of(state_.vehicles.begin(), state_.vehicles.end(),
                        [&](Vehicle const& vehicle) { return vehicle.count > 0 && vehicle.location == place; });
        if (!taken) stand = sector;
    }
    // After 99 taken sectors the ship withdraws; the chosen link is not remembered.
    if (!stand) {
        context_.orderVehicle(ship.id, withdrawal_.ordersFrom(ship.location), false);
        return;
    }
    // Two places are involved: the ship travels to the free border sector in the source system,
    // while the order's own location names the system to be linked.
    context_.orderManipulation(ship.id, ship.location, Location{source.id, *stand},
                               manipulationOrder(Location{best->second, Sector{}}, -1, ManipulationKind::OpenWarpPoint));
}

}  // namespace

void AiContext::orderManipulation(VehicleId vehicle, Location const& at, Location const& place, Order const& order) {
    OrderList orders;
    // The move must come first in the list; a ship already on the spot gets the manipulation
    // alone.
    if (at != place) orders.push_back(moveToOrder(place));
    orders.push_back(order);
    orderVehicle(vehicle, std::move(orders), false);
}

// Builds a whole StellarRun, with its pass over colonies and orders, for this single answer, so
// repeated calls are costly.
std::optional<ObjectId> AiContext::nearestStorm() { return StellarRun(*this).nearestStorm(); }

// Goes by abilities on the hull or on a fitted component, not by the type name plan uses. The
// three abilities match the three deeds enemyStar is used for.
bool AiContext::isStarKillerDesign(std::int32_t design) const {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return false;
    Design const& record = state.designs[static_cast<std::size_t>(design)];
    auto const killer = [](std::span<ParsedAbility const> abilities) {
        return hasAbility(abilities, AbilityType::DestroyStar) || hasAbility(abilities, AbilityType::CreateNebulae) ||
               hasAbility(abilities, AbilityType::CreateBlackHole);
    };
    auto const hull = static_cast<std::size_t>(record.hull);
    if (record.hull >= 0 && hull < rules->vehicleSizeAbilities.size() && killer(rules->vehicleSizeAbilities[hull]))
        return true;
    return std::any_of(record.entries.begin(), record.entries.end(), [&](DesignEntry const& entry) {
        auto const component = static_cast<std::size_t>(entry.component);
        // The sign is tested before the cast index is used, as a negative component would become a
        // huge number.
        return entry.component >= 0 && component < rules->componentAbilities.size() &&
               killer(rules->componentAbilities[component]);
    });
}

void AiContext::planStellarManipulation() {
    if (!ministerOn(MinisterArea::StellarManipulation)) return;
    // One run serves all the ships, so that a field chosen for one is known to be taken when the
    // next is planned.
    StellarRun run(*this);
    for (VehicleId const id : ministerVehicles(MinisterArea::StellarManipulation)) {
        Vehicle const* const ship = state.findVehicle(id);
        // Ships in fleets, with another role or with something to do are left alone.
        if (ship == nullptr || !ship->fleet.isNone() || designInfo(ship->design).role != kOtherRole ||
            !isVehicleIdle(*ship))
            continue;
        // A copy: the orders given change the vehicle record.
        Vehicle const copy = *ship;
        run.plan(copy, designInfo(copy.design).typeName);
    }
}

}  // namespace vastrel::game::ai
