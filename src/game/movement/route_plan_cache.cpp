// What a route plan cache works out once for all its plans: each system's
// facts as the empire may use them, each place's edges, and the galaxy graph
// the searches from a goal walk backwards.

#include "game/abilities/ability.h"
#include "game/movement/route_plan_parts.h"

#include <algorithm>

namespace vastrel::game::movement {

using routing::EdgeRange;
using routing::kNotYet;
using routing::PlanEdge;
using routing::PlanJump;
using routing::SystemFacts;
using routing::UsableWarpPoint;

RoutePlanCache::Shared::Shared(GameState const& s, EmpireId e)
    : state(s), galaxy(s.galaxy), empire(s.findEmpire(e)), facts(s.galaxy.systems.size()),
      placeNumbers(s.galaxy.systems.size()) {
    if (empire != nullptr && empire->avoid_tagged_minefields != 0) {
        tagged = empire->tagged_minefields;
        std::sort(tagged.begin(), tagged.end(), LocationLess{});
    }
    if (empire != nullptr && empire->avoid_restricted_systems != 0) {
        avoid = empire->systems_to_avoid;
        std::sort(avoid.begin(), avoid.end());
    }
}

bool RoutePlanCache::Shared::usableWarpPoint(ObjectId id, Object const& point, SystemId listedIn) const {
    if (!(point.system == listedIn) && !objectInSystem(galaxy, id)) return false;
    if (!objectInSystem(galaxy, point.destination)) return false;
    if (empire != nullptr && !state.knowsWarpLink(empire->id, id)) return false;
    return point.sector.x <= kSectorMax && point.sector.y <= kSectorMax;
}

std::unique_ptr<SystemFacts> RoutePlanCache::Shared::makeFacts(SystemId system, bool known,
                                                                Location const* exempt) const {
    // A data set names few abilities, so each name is looked up once.
    auto const isDamage = [this](std::string const& name) {
        for (auto const& [seen, damage] : damageNames) {
            if (seen == name) return damage;
        }
        bool const damage = abilityTypeFromName(name) == AbilityType::SectorDamage;
        damageNames.emplace_back(name, damage);
        return damage;
    };
    auto made = std::make_unique<SystemFacts>();
    made->destructive = state.destructiveCenter(system) > 0;
    made->radius = state.movementTowardsCenter(system);
    System const& sys = galaxy.systems[static_cast<std::size_t>(system.value)];
    if (known) {
        std::int32_t counted = 0;
        for (ObjectId const id : sys.objects) {
            Object const* const object = state.findObject(id);
            if (object == nullptr) continue;
            if (object->kind == kObjectWarpPoint && counted < kRouteWarpPointLimit) {
                ++counted;
                if (usableWarpPoint(id, *object, system)) {
                    Location const arrival = state.findObject(object->destination)->location();
                    made->warpPoints.push_back(
                        UsableWarpPoint{id, object->sector, arrival, routing::validLocation(galaxy, arrival),
                                        isTagged(Location{system, object->sector}) || isTagged(arrival)});
                }
            }
            if (object->abilities.empty() || object->sector.x > kSectorMax || object->sector.y > kSectorMax) {
                continue;
            }
            std::int64_t largest = 0;
            bool any = false;
            for (Ability const& ability : object->abilities) {
                if (!isDamage(ability.name)) continue;
                largest = any ? std::max(largest, ability.value1Number()) : ability.value1Number();
                any = true;
            }
            if (any && largest > 0) {
                made->damaging[static_cast<std::size_t>(cellOf(object->sector))] = true;
                made->anyDamaging = true;
            }
        }
    }
    auto const first = std::lower_bound(tagged.begin(), tagged.end(), Location{system, Sector{0, 0}}, LocationLess{});
    for (auto it = first; it != tagged.end() && it->system == system; ++it) {
        if (exempt != nullptr && *it == *exempt) continue;
        made->tagged = true;
        if (it->sector.x <= kSectorMax && it->sector.y <= kSectorMax) {
            made->taggedCells[static_cast<std::size_t>(cellOf(it->sector))] = true;
        }
    }
    made->warpAt.fill(-1);
    for (std::size_t i = 0; i < made->warpPoints.size(); ++i) {
        auto& at = made->warpAt[static_cast<std::size_t>(cellOf(made->warpPoints[i].sector))];
        if (at < 0) at = static_cast<std::int8_t>(i);
    }
    made->warpCosts.assign(made->warpPoints.size() * made->warpPoints.size(), kNotYet);
    for (std::int32_t cell = 0; cell < kGridCells; ++cell) {
        if (made->damaging[static_cast<std::size_t>(cell)] || made->taggedCells[static_cast<std::size_t>(cell)]) {
            made->obstacles.push_back(cell);
        }
    }
    return made;
}

EdgeRange RoutePlanCache::Shared::edgesOf(std::int32_t place, SystemFacts& known) {
    if (EdgeRange const& held = edgeRanges[static_cast<std::size_t>(place)]; held.made) return held;
    Location const here = places[static_cast<std::size_t>(place)];
    auto const first = static_cast<std::uint32_t>(edges.size());
    for (UsableWarpPoint const& point : known.warpPoints) {
        if (!(here.sector == point.sector)) {
            std::int32_t const target = placeOf(Location{here.system, point.sector});
            // The bound only spares work outside destructive-centre systems;
            // there every run is worked out.
            std::int64_t const bound = known.destructive ? 0 : routing::cheapestBound(known, here.sector, point.sector);
            edges.push_back(PlanEdge{kNotYet, bound, target, -1});
            continue;
        }
        if (!point.arrivalValid) continue;
        Location const arrival = point.arrival;
        std::int64_t const damage =
            factsOf(arrival.system).damaging[static_cast<std::size_t>(cellOf(arrival.sector))] ? kRouteDamageCost : 0;
        std::int32_t const target = placeOf(arrival);
        auto const jump = static_cast<std::int32_t>(jumps.size());
        jumps.push_back(PlanJump{point.id, arrival.system, point.taggedEnd});
        edges.push_back(PlanEdge{kRouteStepCost + damage, kRouteStepCost + damage, target, jump});
    }
    EdgeRange& range = edgeRanges[static_cast<std::size_t>(place)];
    range = EdgeRange{first, static_cast<std::uint32_t>(edges.size()) - first, true};
    return range;
}

routing::SystemGraph& RoutePlanCache::Shared::openSystem(SystemId system) {
    if (!graph.indexed) {
        // Which systems may lead into which: every warp point a system lists,
        // usable or not; each system's facts then say which are usable.
        graph.indexed = true;
        graph.feeders.assign(galaxy.systems.size(), {});
        graph.systems.assign(galaxy.systems.size(), {});
        for (std::size_t s = 0; s < galaxy.systems.size(); ++s) {
            SystemId const from{static_cast<std::int32_t>(s)};
            for (ObjectId const id : galaxy.systems[s].objects) {
                Object const* const point = state.findObject(id);
                if (point == nullptr || point->kind != kObjectWarpPoint) continue;
                Object const* const far = state.findObject(point->destination);
                if (far == nullptr || far->system.value < 0 ||
                    static_cast<std::size_t>(far->system.value) >= galaxy.systems.size()) {
                    continue;
                }
                auto& into = graph.feeders[static_cast<std::size_t>(far->system.value)];
                if (into.empty() || !(into.back() == from)) into.push_back(from);
            }
        }
    }
    routing::SystemGraph& part = graph.systems[static_cast<std::size_t>(system.value)];
    if (part.opened) return part;
    part.opened = true;
    auto const list = [&](Location const& at, bool isWarpCell) {
        std::int32_t const place = placeOf(at);
        auto const p = static_cast<std::size_t>(place);
        if (graph.localIndex.size() <= p) {
            graph.localIndex.resize(places.size(), -1);
            graph.warpCell.resize(places.size(), 0);
        }
        if (graph.localIndex[p] < 0) {
            graph.localIndex[p] = static_cast<std::int32_t>(part.places.size());
            part.places.push_back(place);
            part.jumpsInto.emplace_back();
        }
        if (isWarpCell) graph.warpCell[p] = 1;
        return place;
    };
    SystemFacts& known = factsOf(system);
    for (UsableWarpPoint const& point : known.warpPoints) list(Location{system, point.sector}, true);
    for (SystemId const feeder : graph.feeders[static_cast<std::size_t>(system.value)]) {
        for (UsableWarpPoint const& point : factsOf(feeder).warpPoints) {
            if (!point.arrivalValid || !(point.arrival.system == system)) continue;
            std::int32_t const from = placeOf(Location{feeder, point.sector});
            std::int32_t const into = list(point.arrival, false);
            std::int64_t const damage =
                known.damaging[static_cast<std::size_t>(cellOf(point.arrival.sector))] ? kRouteDamageCost : 0;
            part.jumpsInto[static_cast<std::size_t>(graph.localIndex[static_cast<std::size_t>(into)])].emplace_back(
                from, kRouteStepCost + damage);
        }
    }
    part.runCosts.assign(part.places.size() * part.places.size(), kNotYet);
    return part;
}

RoutePlanCache::RoutePlanCache(GameState const& state, EmpireId empire)
    : shared_(std::make_unique<Shared>(state, empire)) {}

RoutePlanCache::~RoutePlanCache() = default;

}  // namespace vastrel::game::movement
