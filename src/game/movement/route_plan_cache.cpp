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

// Reads the empire's avoidance settings once into sorted lists. An empire that is not found, or
// one with a setting switched off, leaves the matching list empty, which the rest of the code
// takes as nothing to avoid. The initialiser of terrains reads ownTerrains, so ownTerrains has to
// be declared before it.
RoutePlanCache::Shared::Shared(GameState const& s, EmpireId e, routing::TerrainPool* pool)
    : state(s), galaxy(s.galaxy), empire(s.findEmpire(e)), facts(s.galaxy.systems.size()),
      ownTerrains(pool == nullptr ? std::make_unique<routing::TerrainPool>(false) : nullptr),
      terrains(pool == nullptr ? ownTerrains.get() : pool), placeBlock(s.galaxy.systems.size(), -1) {
    placeNumbers.reserve(s.galaxy.systems.size());
    if (empire != nullptr && empire->avoid_tagged_minefields != 0) {
        tagged.reserve(empire->tagged_minefields.size());
        for (Location const& at : empire->tagged_minefields) tagged.push_back(placeKey(at));
        std::sort(tagged.begin(), tagged.end());
        if (!tagged.empty()) {
            // Marks where each system's run of tagged keys starts, with one extra entry so that
            // the last system's run has an end too. With three systems and tagged places in
            // systems 0, 2 and 2 the table is 0, 1, 1, 3: system 1 gets the empty run 1 to 1,
            // system 2 the run 1 to 3.
            taggedFrom.resize(s.galaxy.systems.size() + 1);
            std::size_t i = 0;
            // The position in tagged carries on from one system to the next, which works only
            // because the keys are sorted and hold the system above bit 16.
            for (std::size_t system = 0; system < taggedFrom.size(); ++system) {
                while (i < tagged.size() && (tagged[i] >> 16) < system) ++i;
                taggedFrom[system] = static_cast<std::uint32_t>(i);
            }
        }
    }
    if (empire != nullptr && empire->avoid_restricted_systems != 0) {
        avoid = empire->systems_to_avoid;
        std::sort(avoid.begin(), avoid.end());
    }
}

// Decides whether a warp point found in a system's list may be used. A point whose own system
// field disagrees with that list still passes if its own system lists it as well.
bool RoutePlanCache::Shared::usableWarpPoint(ObjectId id, Object const& point, SystemId listedIn,
                                             LinkKnower const& knower) const {
    if (!(point.system == listedIn) && !listedAtHome(id)) return false;
    // makeFacts dereferences the destination without a null check once this function has returned
    // true, so this test must stay ahead of that use.
    if (!listedAtHome(point.destination)) return false;
    if (!knower.knows(id)) return false;
    // Callers turn the sector into a cell number with cellOf and index fixed tables by it, so a
    // sector off the grid has to be refused here.
    return point.sector.x <= kSectorMax && point.sector.y <= kSectorMax;
}

// Fills in one system's facts. When known is false the system's objects are not read, so it gets
// no warp points and no damaging cells, but the empire's own tags still count. The place in
// exempt, if given, is not treated as a tagged obstacle. The system's value must be a valid index.
void RoutePlanCache::Shared::makeFacts(SystemFacts& made, SystemId system, bool known, Location const* exempt) const {
    // A data set names few abilities, so each name is looked up once.
    auto const isDamage = [this](std::string const& name) {
        for (auto const& [seen, damage] : damageNames) {
            if (seen == name) return damage;
        }
        bool const damage = abilityTypeFromName(name) == AbilityType::SectorDamage;
        damageNames.emplace_back(name, damage);
        return damage;
    };
    made.destructive = state.destructiveCenter(system) > 0;
    made.radius = state.movementTowardsCenter(system);
    System const& sys = galaxy.systems[static_cast<std::size_t>(system.value)];
    if (known) {
        LinkKnower const knower(state, empire);
        std::int32_t counted = 0;
        for (ObjectId const id : sys.objects) {
            Object const* const object = routing::objectAt(galaxy, id);
            if (object == nullptr) continue;
            if (object->kind == kObjectWarpPoint && counted < kRouteWarpPointLimit) {
                // Counts every warp point listed, usable or not. An unusable one therefore takes
                // up a slot, and a usable one past the limit is ignored even if all those before
                // it were refused.
                ++counted;
                if (usableWarpPoint(id, *object, system, knower)) {
                    Location const arrival = routing::objectAt(galaxy, object->destination)->location();
                    // A point with an invalid arrival is still added, because its sector stays a
                    // place in the system; listEdges and listSystem skip the jump itself. A tag at
                    // either end marks the point.
                    made.addWarpPoint(id, object->sector, arrival, routing::validLocation(galaxy, arrival),
                                      isTagged(Location{system, object->sector}) || isTagged(arrival));
                }
            }
            // Warp points reach this check too, so one that carries a damage ability also makes
            // its own sector an obstacle.
            if (object->abilities.empty() || object->sector.x > kSectorMax || object->sector.y > kSectorMax) {
                continue;
            }
            std::int64_t largest = 0;
            bool any = false;
            for (Ability const& ability : object->abilities) {
                if (!isDamage(ability.name)) continue;
                // One positive value is enough to block the sector: abilities worth -5 and 3 give
                // 3 and block it, while a lone 0 does not.
                largest = any ? std::max(largest, ability.value1Number()) : ability.value1Number();
                any = true;
            }
            if (any && largest > 0) {
                made.addObstacle(cellOf(object->sector));
                made.damaging[static_cast<std::size_t>(cellOf(object->sector))] = true;
                made.anyDamaging = true;
            }
        }
    }
    // All ones serves as no exemption. Keys in this system's run have the system's index above bit
    // 16, so none of them can equal it.
    std::uint64_t const exemptKey = exempt != nullptr ? placeKey(*exempt) : ~std::uint64_t{0};
    auto const index = static_cast<std::size_t>(system.value);
    // taggedFrom is filled only when there are tags, so it must not be indexed while tagged is
    // empty.
    std::uint32_t const first = tagged.empty() ? 0 : taggedFrom[index];
    std::uint32_t const last = tagged.empty() ? 0 : taggedFrom[index + 1];
    for (std::uint32_t i = first; i < last; ++i) {
        std::uint64_t const key = tagged[i];
        // Skipping comes before the tagged flag is set, so a system whose only tagged place is the
        // exempt one counts as untagged.
        if (key == exemptKey) continue;
        made.tagged = true;
        // Unpacks the sector from the low two bytes: key 0x00020503 is system 2, x 5, y 3. A tag
        // off the grid still marks the system as tagged but blocks no cell.
        Sector const sector{static_cast<std::uint8_t>((key >> 8) & 0xff), static_cast<std::uint8_t>(key & 0xff)};
        if (sector.x <= kSectorMax && sector.y <= kSectorMax) {
            made.addObstacle(cellOf(sector));
            made.taggedCells[static_cast<std::size_t>(cellOf(sector))] = true;
        }
    }
    made.warpAt.fill(-1);
    made.warpPlaces.fill(-1);
    auto const points = made.warpPoints();
    for (std::size_t i = 0; i < points.size(); ++i) {
        auto& at = made.warpAt[static_cast<std::size_t>(cellOf(points[i].sector))];
        // Where several warp points share a sector, the first one keeps the cell; -1 means there
        // is none.
        if (at < 0) at = static_cast<std::int8_t>(i);
    }
    // One cost for each ordered pair of warp points, so three points clear nine entries.
    std::fill_n(made.warpCosts.begin(), points.size() * points.size(), kNotYet);
    // TerrainPool::terrainOf folds the obstacles into its key in order. Without sorting, equal
    // ground met in a different object order would get a different key and not be shared.
    std::sort(made.obstacleList.begin(), made.obstacleList.begin() + static_cast<std::ptrdiff_t>(made.obstacleCount));
    made.pool = terrains;
}

// Marks the objects that a system lists and that also name it as their own system. The tables are
// sized at the first read, here or in indexGraph, whichever comes first.
void RoutePlanCache::Shared::readHome(std::size_t system) const {
    if (homesRead.empty()) {
        homesRead.assign(galaxy.systems.size(), 0);
        listedHome.assign(galaxy.objects.size(), 0);
    }
    homesRead[system] = 1;
    for (ObjectId const id : galaxy.systems[system].objects) {
        Object const* const object = routing::objectAt(galaxy, id);
        if (object != nullptr && object->system.value == static_cast<std::int32_t>(system)) {
            listedHome[static_cast<std::size_t>(id.value)] = 1;
        }
    }
}

// Lists the edges leaving one place as a single unbroken stretch of edges, so nothing called in
// the loop may append to that list. known is held while factsOf is asked about other systems, so
// facts must not move once made.
EdgeRange RoutePlanCache::Shared::listEdges(std::int32_t place, SystemFacts& known) {
    // Copied by value, so it stays good if places grows while the edges are being listed.
    Location const here = places[static_cast<std::size_t>(place)];
    auto const first = static_cast<std::uint32_t>(edges.size());
    for (UsableWarpPoint const& point : known.warpPoints()) {
        if (!(here.sector == point.sector)) {
            std::int32_t const target = placeOfSeen(Location{here.system, point.sector});
            // The bound only spares work outside destructive-centre systems;
            // there every run is worked out.
            std::int64_t const bound = known.destructive ? 0 : routing::cheapestBound(known, here.sector, point.sector);
            // A run across the system to another warp point's sector: its cost is left to be
            // worked out later, and -1 says that it uses no jump.
            edges.push_back(PlanEdge{kNotYet, bound, target, -1});
            continue;
        }
        // From here on the place is the warp point's own sector. Several warp points in that
        // sector each add a jump edge.
        if (!point.arrivalValid) continue;
        Location const arrival = point.arrival;
        std::int64_t const damage =
            factsOf(arrival.system).damaging[static_cast<std::size_t>(cellOf(arrival.sector))] ? kRouteDamageCost : 0;
        std::int32_t const target = placeOfSeen(arrival);
        auto const jump = static_cast<std::int32_t>(jumps.size());
        jumps.push_back(PlanJump{point.id, arrival.system, point.taggedEnd});
        // A jump's cost is known at once, so cost and bound are the same. Damage is charged for
        // the sector arrived in, not the one left.
        edges.push_back(PlanEdge{kRouteStepCost + damage, kRouteStepCost + damage, target, jump});
    }
    // Looked up only after the loop, since a reference taken earlier would dangle if edgeRanges
    // grew meanwhile. With 40 edges before and 43 after, the range starts at 40 and holds 3.
    EdgeRange& range = edgeRanges[static_cast<std::size_t>(place)];
    range = EdgeRange{first, static_cast<std::uint32_t>(edges.size()) - first, true};
    return range;
}

void RoutePlanCache::Shared::indexGraph() {
    // Which systems may lead into which: every warp point a system lists,
    // usable or not; each system's facts then say which are usable. The
    // links are met by feeder in system order, each feeder kept once per
    // system it leads into, then laid out by that system in one list.
    graph.indexed = true;
    std::size_t const systems = galaxy.systems.size();
    graph.systems.assign(systems, {});
    std::vector<std::pair<std::uint32_t, SystemId>> links;  // (the system led into, its feeder)
    std::vector<std::int32_t> last(systems, -1);            // the feeder met last into each system
    std::size_t warpPoints = 0;
    // By system, how many places its list in the graph may hold at most:
    // its first ten warp points' sectors and the far ends that lead in.
    std::vector<std::size_t> mostPlaces(systems, 0);
    if (homesRead.empty()) {
        homesRead.assign(systems, 0);
        listedHome.assign(galaxy.objects.size(), 0);
    }
    for (std::size_t s = 0; s < systems; ++s) {
        // As readHome, for the systems not read yet, in the same pass.
        bool const read = homesRead[s] != 0;
        homesRead[s] = 1;
        std::size_t listed = 0;
        for (ObjectId const id : galaxy.systems[s].objects) {
            Object const* const point = routing::objectAt(galaxy, id);
            // Done before the warp point filter, because objects of every kind need their home
            // mark.
            if (!read && point != nullptr && point->system.value == static_cast<std::int32_t>(s)) {
                listedHome[static_cast<std::size_t>(id.value)] = 1;
            }
            if (point == nullptr || point->kind != kObjectWarpPoint) continue;
            ++warpPoints;
            if (listed < static_cast<std::size_t>(kRouteWarpPointLimit)) ++listed;
            Object const* const far = state.findObject(point->destination);
            if (far == nullptr || far->system.value < 0 || static_cast<std::size_t>(far->system.value) >= systems) {
                continue;
            }
            auto const into = static_cast<std::size_t>(far->system.value);
            // Counted for each warp point, ahead of the duplicate check, since two points from one
            // feeder may arrive in different sectors.
            ++mostPlaces[into];
            // Systems are walked in order, so comparing with the last feeder alone is enough to
            // catch repeats.
            if (last[into] == static_cast<std::int32_t>(s)) continue;
            last[into] = static_cast<std::int32_t>(s);
            links.emplace_back(static_cast<std::uint32_t>(into), SystemId{static_cast<std::int32_t>(s)});
        }
        mostPlaces[s] += listed;
    }
    auto& starts = graph.feederStarts;
    // Counts go one slot late, then are summed into starting positions. Links into systems 1, 0
    // and 1 of two give 0, 1, 2 and then 0, 1, 3; the feeders land in slots 1, 0 and 2.
    starts.assign(systems + 1, 0);
    for (auto const& [into, feeder] : links) ++starts[into + 1];
    for (std::size_t s = 0; s < systems; ++s) starts[s + 1] += starts[s];
    graph.feeders.resize(links.size());
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    for (auto const& [into, feeder] : links) graph.feeders[next[into]++] = feeder;
    // Each warp point lists at most its own sector and its far end's as
    // places of the graph, and one jump: room for them all spares the
    // lists their growing while the searches open the systems.
    graph.places.reserve(2 * warpPoints);
    graph.jumpsInto.reserve(warpPoints);
    graph.jumpStarts.reserve(2 * warpPoints + systems);
    places.reserve(2 * warpPoints);
    nodeSlots.reserve(2 * warpPoints);
    edgeRanges.reserve(2 * warpPoints);
    std::size_t runs = 0;
    // listSystem takes a square table of run costs for each system it opens, so the room needed is
    // the sum of squares: at most three places need nine entries.
    for (std::size_t const most : mostPlaces) runs += most * most;
    graph.runCosts.reserve(runs);
}

// Opens a system for the backward search: its places, the jumps that lead into each, and blank run
// costs. This happens once per system, and later calls return the same part. The system's places
// must be appended without another system being opened in between, as they are found by firstPlace
// and placeCount.
routing::SystemGraph& RoutePlanCache::Shared::listSystem(SystemId system) {
    if (!graph.indexed) indexGraph();
    routing::SystemGraph& part = graph.systems[static_cast<std::size_t>(system.value)];
    if (part.opened) return part;
    part.opened = true;
    part.firstPlace = static_cast<std::uint32_t>(graph.places.size());
    auto const list = [&](Location const& at, bool isWarpCell) {
        std::int32_t const place = placeOfSeen(at);
        auto const p = static_cast<std::size_t>(place);
        if (graph.localIndex.size() <= p) {
            // New entries start at -1, meaning not listed yet. For place 12 with 13 places and a
            // table of 8, the size becomes 16; doubling keeps regrowth rare.
            graph.localIndex.resize(std::max(places.size(), graph.localIndex.size() * 2), -1);
            graph.warpCell.resize(graph.localIndex.size(), 0);
        }
        if (graph.localIndex[p] < 0) {
            graph.localIndex[p] = static_cast<std::int32_t>(part.placeCount++);
            graph.places.push_back(place);
        }
        // Set but never cleared here, so a warp point's sector that is also an arrival keeps its
        // mark.
        if (isWarpCell) graph.warpCell[p] = 1;
        return place;
    };
    SystemFacts& known = factsOf(system);
    for (UsableWarpPoint const& point : known.warpPoints()) list(Location{system, point.sector}, true);
    auto& listing = graph.listing;
    listing.clear();
    auto const s = static_cast<std::size_t>(system.value);
    for (std::uint32_t f = graph.feederStarts[s]; f < graph.feederStarts[s + 1]; ++f) {
        SystemId const feeder = graph.feeders[f];
        for (UsableWarpPoint const& point : factsOf(feeder).warpPoints()) {
            // A feeder is only a candidate: its warp points may be unusable or lead elsewhere, so
            // each arrival is checked against this system.
            if (!point.arrivalValid || !(point.arrival.system == system)) continue;
            // The departure place is numbered but not passed to list, since it belongs to the
            // feeder and not to this system's places.
            std::int32_t const from = placeOfSeen(Location{feeder, point.sector});
            std::int32_t const into = list(point.arrival, false);
            // Charged just as in listEdges, so a jump costs the same whether walked forwards or
            // backwards.
            std::int64_t const damage =
                known.damaging[static_cast<std::size_t>(cellOf(point.arrival.sector))] ? kRouteDamageCost : 0;
            listing.emplace_back(static_cast<std::uint32_t>(graph.localIndex[static_cast<std::size_t>(into)]),
                                 routing::SystemGraph::JumpInto{from, kRouteStepCost + damage});
        }
    }
    // Grouped by the place led into, each group in the order met.
    std::size_t const count = part.placeCount;
    part.firstJumpStart = static_cast<std::uint32_t>(graph.jumpStarts.size());
    auto const base = static_cast<std::uint32_t>(graph.jumpsInto.size());
    graph.jumpStarts.resize(graph.jumpStarts.size() + count + 1, 0);
    // Taken after the resize, which may move the array. Counting uses slots from 1 up, leaving
    // slot 0 for the base: with base 20 and jumps into places 0, 2 and 2 of three, the starts
    // become 20, 21, 21, 23.
    std::uint32_t* const starts = graph.jumpStarts.data() + part.firstJumpStart;
    for (auto const& [into, jump] : listing) ++starts[into + 1];
    starts[0] = base;
    for (std::size_t i = 0; i < count; ++i) starts[i + 1] += starts[i];
    graph.jumpsInto.resize(graph.jumpsInto.size() + listing.size());
    auto& next = graph.nextJump;
    next.assign(starts, starts + count);
    for (auto const& [into, jump] : listing) graph.jumpsInto[next[into]++] = jump;
    part.firstRun = static_cast<std::uint32_t>(graph.runCosts.size());
    static_assert(routing::kRunNotYet == 0, "the runs are made as zeros");
    graph.runCosts.resize(graph.runCosts.size() + count * count);
    return part;
}

namespace routing {

// Returns the terrain for a system's ground. A shared pool hands the same terrain to all systems
// with equal ground, while an unshared one makes a new terrain at each call. Terrains sit behind
// unique pointers, so returned references survive the containers' growth.
SystemTerrain& TerrainPool::terrainOf(SystemFacts const& facts) {
    auto const make = [&facts] {
        auto made = std::make_unique<SystemTerrain>();
        made->destructive = facts.destructive;
        made->radius = facts.radius;
        made->tagged = facts.tagged;
        made->damaging = facts.damaging;
        made->taggedCells = facts.taggedCells;
        return made;
    };
    if (!shared_) return *own_.emplace_back(make());
    std::uint64_t key = 0xcbf29ce484222325ULL;
    auto const add = [&key](std::uint64_t value) {
        key ^= value;
        key *= 0x100000001b3ULL;
    };
    add(facts.destructive ? 1 : 0);
    add(static_cast<std::uint64_t>(facts.radius));
    add(facts.tagged ? 1 : 0);
    // The key covers which cells are blocked but not whether by damage or by a tag, so differing
    // ground can share a key.
    for (std::int32_t const cell : facts.obstacles()) add(static_cast<std::uint64_t>(cell));
    auto const [first, last] = byGround_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        // Equal keys prove nothing by themselves; sameGround decides, and ground that differs is
        // stored beside the others under the same key.
        if (it->second->sameGround(facts)) return *it->second;
    }
    return *byGround_.emplace(key, make())->second;
}

}  // namespace routing

// Makes its pool a shared one, so that caches given the same RouteTerrains reuse each other's
// terrains.
RouteTerrains::RouteTerrains() : pool_(std::make_unique<routing::TerrainPool>(true)) {}

RouteTerrains::~RouteTerrains() = default;

// The cache keeps only a plain pointer to a pool passed in, so the RouteTerrains must outlive it.
// With null, Shared makes and owns an unshared pool.
RoutePlanCache::RoutePlanCache(GameState const& state, EmpireId empire, RouteTerrains* terrains)
    : shared_(std::make_unique<Shared>(state, empire, terrains != nullptr ? &terrains->pool() : nullptr)) {}

RoutePlanCache::~RoutePlanCache() = default;

}  // namespace vastrel::game::movement
