#pragma once
// The pieces of the route planner that its files share: what a plan cache
// knows of each system, the places and edges it lists once for all its
// plans, the costs inside a system, and the searches from a goal that later
// plans toward the same goal share. Only the route files include it.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/movement/centre_field.h"
#include "game/movement/movement_queries.h"
#include "game/movement/place_costs.h"
#include "game/movement/route_planning.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace vastrel::game::movement::routing {

inline constexpr std::int64_t kNoPath = std::numeric_limits<std::int64_t>::max();
static_assert(PlaceCosts::kNone == kNoPath);
inline constexpr std::int64_t kNotYet = -1;  // a cost not worked out yet
// The same for a run between two places of the galaxy graph: no run between
// two cells costs nothing, and a list of zeros is quickly made.
inline constexpr std::int64_t kRunNotYet = 0;

// GameState::findObject, inline for the loops over every system's objects.
[[nodiscard]] inline Object const* objectAt(Galaxy const& galaxy, ObjectId id) noexcept {
    return id.value >= 0 && static_cast<std::size_t>(id.value) < galaxy.objects.size()
               ? &galaxy.objects[static_cast<std::size_t>(id.value)]
               : nullptr;
}

[[nodiscard]] inline bool validLocation(Galaxy const& galaxy, Location const& at) noexcept {
    return at.system.value >= 0 && static_cast<std::size_t>(at.system.value) < galaxy.systems.size() &&
           at.sector.x <= kSectorMax && at.sector.y <= kSectorMax;
}

// A warp point of a system that the planner may use: among the system's
// first ten, listed in its system with its far end, known to the empire and
// inside the grid.
struct UsableWarpPoint {
    ObjectId id;
    Sector sector;
    Location arrival;           // the far end's place
    bool arrivalValid = false;  // inside the galaxy and the grid
    bool taggedEnd = false;     // either end a tagged minefield the empire avoids
};

// A sector search from one cell: cost of every cell and its predecessor.
struct GridSearch {
    std::array<std::int64_t, kGridCells> cost{};
    std::array<std::int32_t, kGridCells> previous{};
};

class TerrainPool;

// What the planner may use of a system, and what it worked out inside it;
// filled on first need and kept while the empire's view of the system holds.
// Its lists are held in place: a plan makes the facts of every system it
// reaches, so each one costs no allocation.
struct SystemFacts {
    // The lists below are read only as far as their counts reach, so their
    // tails are left as they come rather than cleared.
    SystemFacts() noexcept {}

    bool destructive = false;
    std::int64_t radius = 0;
    bool anyDamaging = false;
    std::array<bool, kGridCells> damaging{};
    bool tagged = false;  // a tagged minefield of the system, the start excepted
    std::array<bool, kGridCells> taggedCells{};  // the same, by cell
    // Per cell the first usable warp point there (-1 for none); made whole
    // with the facts, so left uncleared until then.
    std::array<std::int8_t, kGridCells> warpAt;
    TerrainPool* pool = nullptr;              // where the terrain comes from
    struct SystemTerrain* terrain = nullptr;  // what is worked out over the ground below; made on first need

    // In the system's object order.
    [[nodiscard]] std::span<UsableWarpPoint const> warpPoints() const noexcept {
        return {warpPointList.data(), warpPointCount};
    }
    // Field by field in place: a whole record made aside and copied in is
    // read back in wider words than its flags were written in, which
    // stalls the copy.
    void addWarpPoint(ObjectId id, Sector sector, Location arrival, bool arrivalValid, bool taggedEnd) noexcept {
        UsableWarpPoint& point = warpPointList[warpPointCount++];
        point.id = id;
        point.sector = sector;
        point.arrival = arrival;
        point.arrivalValid = arrivalValid;
        point.taggedEnd = taggedEnd;
    }
    // The damaging and tagged cells, each once and in cell order: the only
    // cells that turn a path aside.
    [[nodiscard]] std::span<std::uint8_t const> obstacles() const noexcept {
        return {obstacleList.data(), obstacleCount};
    }
    // Lists the cell unless it is listed already.
    void addObstacle(std::int32_t cell) noexcept {
        auto const c = static_cast<std::size_t>(cell);
        if (!damaging[c] && !taggedCells[c]) obstacleList[obstacleCount++] = static_cast<std::uint8_t>(cell);
        Sector const at = sectorOf(cell);
        obstacleRows[at.y] = static_cast<std::uint16_t>(obstacleRows[at.y] | (1u << at.x));
        obstacleColumns[at.x] = static_cast<std::uint16_t>(obstacleColumns[at.x] | (1u << at.y));
    }
    // The same cells as bits: by row y the bit of each x, by column x the
    // bit of each y.
    std::array<std::uint16_t, kGridSide> obstacleRows{};
    std::array<std::uint16_t, kGridSide> obstacleColumns{};
    // The in-system cost from the i-th to the j-th warp point's cell, kNotYet
    // until asked for.
    [[nodiscard]] std::int64_t& warpCost(std::size_t i, std::size_t j) noexcept {
        return warpCosts[i * warpPointCount + j];
    }

    std::size_t warpPointCount = 0;
    std::size_t obstacleCount = 0;
    std::array<UsableWarpPoint, kRouteWarpPointLimit> warpPointList;
    // By warp point, the number of its sector's place in the cache once one
    // is given (-1 before): a plan's relaxations find it beside the point
    // rather than in the cache's table of places.
    std::array<std::int32_t, kRouteWarpPointLimit> warpPlaces;
    std::array<std::uint8_t, kGridCells> obstacleList;
    std::array<std::int64_t, kRouteWarpPointLimit * kRouteWarpPointLimit> warpCosts;
};

// What the in-system costs and paths of a system's ground (its destructive
// centre, damaging and tagged cells) work out, kept for every plan that sees
// the same ground, whatever the empire or the system.
struct SystemTerrain {
    bool destructive = false;
    std::int64_t radius = 0;
    bool tagged = false;
    std::array<bool, kGridCells> damaging{};
    std::array<bool, kGridCells> taggedCells{};
    // Sector searches by from cell (room for all made on the first), made on
    // first need.
    std::vector<std::unique_ptr<GridSearch>> grids;
    std::map<std::int32_t, CentreField> fields;  // by target cell
    std::map<std::pair<std::int32_t, std::int32_t>, std::vector<std::int32_t>> centrePaths;
    // By from cell, the cost to each cell once asked for (kNotYet before);
    // kept only by terrains of a pool that several caches share.
    std::vector<std::unique_ptr<std::array<std::int64_t, kGridCells>>> runs;

    [[nodiscard]] bool sameGround(SystemFacts const& facts) const noexcept {
        return destructive == facts.destructive && radius == facts.radius && tagged == facts.tagged &&
               damaging == facts.damaging && taggedCells == facts.taggedCells;
    }
};

// The terrains of a run of plans, shared by the caches that are handed it.
// A cache's own pool makes a terrain per facts: only a pool that several
// caches share finds the ground it has seen before.
class TerrainPool {
public:
    explicit TerrainPool(bool shared) : shared_(shared) {}

    // Whether the pool serves several caches, which then keep every run
    // they work out.
    [[nodiscard]] bool shared() const noexcept { return shared_; }

    // The terrain of the facts' ground, made on first need.
    SystemTerrain& terrainOf(SystemFacts const& facts);

private:
    bool shared_;
    std::vector<std::unique_ptr<SystemTerrain>> own_;
    std::multimap<std::uint64_t, std::unique_ptr<SystemTerrain>> byGround_;
};

// The cost of the cheapest sector path from a to b inside the system (0 when
// a is b, kNoPath when none leads), and the sectors it enters, b last.
[[nodiscard]] std::int64_t inSystemCost(SystemFacts& known, Sector a, Sector b);
void appendInSystem(SystemFacts& known, std::vector<Location>& steps, SystemId system, Sector from, Sector to);
// The cost of a path from a to b on an open grid: the fewest steps, then the
// fewest diagonals.
// The differences are taken as whole numbers, so that their sizes come
// without a branch: the planner asks this for sectors in no order.
[[nodiscard]] inline std::int64_t straightCost(Sector a, Sector b) noexcept {
    std::int32_t const dx = std::abs(std::int32_t{a.x} - std::int32_t{b.x});
    std::int32_t const dy = std::abs(std::int32_t{a.y} - std::int32_t{b.y});
    // The larger by a mask, since the compiler's max is a branch here.
    std::int32_t const high = dx ^ ((dx ^ dy) & -static_cast<std::int32_t>(dx < dy));
    std::int64_t const low = dx + dy - high;
    // high steps, low of them diagonal and the rest straight.
    return high * (kRouteStepCost + kRouteStraightCost) + low * (kRouteDiagonalCost - kRouteStraightCost);
}

// The steps a path from a to b inside a system takes at least: room for a
// route's steps is made from these before they are laid.
[[nodiscard]] inline std::size_t fewestSteps(Sector a, Sector b) noexcept {
    return static_cast<std::size_t>(std::max(a.x > b.x ? a.x - b.x : b.x - a.x, a.y > b.y ? a.y - b.y : b.y - a.y));
}

// No path from a to b outside a destructive-centre system costs less: the
// open-grid cost and b's damage.
[[nodiscard]] inline std::int64_t cheapestBound(SystemFacts const& known, Sector a, Sector b) noexcept {
    return straightCost(a, b) + kRouteDamageCost * known.damaging[static_cast<std::size_t>(cellOf(b))];
}

// One edge out of a place as every plan of the cache sees it: an in-system
// run to a warp point's sector, or a jump. An in-system run's cost is worked
// out when a plan first needs it; until then the open-grid bound tells when
// it cannot lower the target. A jump's cost holds the arrival's damage as
// the shared facts see it.
struct PlanEdge {
    std::int64_t cost = 0;    // kNotYet until worked out; kNoPath when no path leads
    std::int64_t bound = 0;   // no lower than the cost
    std::int32_t target = 0;  // the place's number in the cache
    std::int32_t jump = -1;   // the jump's entry, -1 for an in-system run
};

// What each plan checks of a jump by its own rules: the arrival system
// against the systems to avoid, the tagged ends against the sweeper flag.
struct PlanJump {
    ObjectId warpPoint;
    SystemId arrivalSystem;
    bool taggedEnd = false;
};

// Where a place's edges stand in the cache's edge list; listed on the first
// plan that takes the place from its open list.
struct EdgeRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    bool made = false;
};

// A node of a plan's search. Its cost is kept apart, in a list of costs by
// node: the tests of a plan's edges read the costs of nodes met in no order,
// and a list of costs alone stays in the nearest cache where the nodes would
// not.
struct Node {
    Location at;
    std::int64_t rank = 0;  // the goal index at a goal, else the number of goals
    std::int32_t previous = -1;
    ObjectId warpPoint;  // none unless reached by a jump
    bool settled = false;  // taken from the open list: its cost is final
    std::int32_t place = -1;  // its number in the cache
};

// An open-list entry of a plan: (cost, rank and node), the rank in the high
// half of the second word and the node number in the low half, so that one
// comparison orders by rank, then node.
using OpenEntry = std::pair<std::int64_t, std::uint64_t>;

// The open lists are kept in buckets of whole steps (cost / kRouteStepCost).
// Every edge costs at least one step and at most a centre path's limit and a
// step, so what a bucket's entries relax lands in a later bucket less than
// the ring's size ahead: a bucket is complete when its turn comes.
inline constexpr std::size_t kOpenBuckets = 256;
static_assert(kCentrePathLimit + 2 < kOpenBuckets && kGridCells + 2 < kOpenBuckets);

// Of a cost no search gives below zero: divided unsigned, the quotient
// needs no correction for a negative sign.
[[nodiscard]] inline std::uint64_t stepOf(std::int64_t cost) noexcept {
    return static_cast<std::uint64_t>(cost) / static_cast<std::uint64_t>(kRouteStepCost);
}

// The places of one system that a plan can reach through an edge (its warp
// points' sectors and the far ends of warp points that lead into it), with
// the jumps into each: what the searches from a goal walk backwards. Listed
// when a search first settles a place of the system, in the lists of the
// galaxy graph, where its parts start at the offsets below.
struct SystemGraph {
    bool opened = false;
    std::uint32_t placeCount = 0;
    std::uint32_t firstPlace = 0;  // in `places`
    // The in-system cost from each listed place to each, kRunNotYet until
    // asked for: placeCount squared entries of `runCosts` from `firstRun`,
    // stored by the place run to (column, then row, in list order): a search
    // settles one place and reads all the runs into it, so those lie side by
    // side.
    std::uint32_t firstRun = 0;
    // The jumps into the system's places are grouped by the list index of
    // the place they lead into, in the order they were listed; the group of
    // place i runs from jumpStarts[firstJumpStart + i] to the next start.
    std::uint32_t firstJumpStart = 0;
    struct JumpInto {
        std::int32_t from = 0;  // the source place
        std::int64_t cost = 0;
    };
};

// The galaxy graph the searches from a goal walk: the union of every plan's
// edges, opened a system at a time.
struct GalaxyGraph {
    bool indexed = false;
    // By system, the systems listing a warp point whose far end lies in it:
    // those of system s from feederStarts[s] to feederStarts[s + 1].
    std::vector<SystemId> feeders;
    std::vector<std::uint32_t> feederStarts;
    std::vector<SystemGraph> systems;
    std::vector<std::int32_t> localIndex;  // by place: its index in its system's list, -1 for none
    std::vector<std::uint8_t> warpCell;    // by place: a usable warp point stands there
    // The systems' parts, one after another in the order they were opened.
    std::vector<std::int32_t> places;
    std::vector<std::int64_t> runCosts;
    std::vector<SystemGraph::JumpInto> jumpsInto;
    std::vector<std::uint32_t> jumpStarts;  // into jumpsInto
    // The jumps of the system being listed, by the list index they lead into.
    std::vector<std::pair<std::uint32_t, SystemGraph::JumpInto>> listing;
    std::vector<std::uint32_t> nextJump;  // per place of it, where its next jump goes
};

// A search backwards from one goal over the galaxy graph: the cost from each
// place to the goal, taken one bucket at a time and resumed where it stopped
// when a later plan needs more of it. Below `settledBelow` every cost is
// final; every place not settled costs at least that much.
struct GoalSearch {
    Location goal;
    std::int32_t goalPlace = -1;
    PlaceCosts places;  // by place: the cost to the goal, and whether settled
    // By system, the same for the first 64 places of its list in the
    // galaxy graph, by their index there.
    std::vector<std::uint64_t> settledRows;
    // The open list: per bucket a chain through `entries`, newest first.
    // Left unset until pushed: room for them is made ahead, unwritten.
    struct Entry {
        std::int64_t cost;
        std::int32_t place;
        std::int32_t next;
    };
    // Of the room, the first `used` are entries, so that a push costs no
    // test of a list's own room.
    std::unique_ptr<Entry[]> entries;
    std::size_t room = 0;
    std::size_t used = 0;
    std::array<std::int32_t, kOpenBuckets> heads{};
    std::size_t waiting = 0;
    std::uint64_t step = 0;  // the next bucket to take
    std::uint64_t lastUse = 0;
    std::size_t settledCount = 0;  // places settled so far

    void push(std::int64_t entryCost, std::int32_t place) {
        // The list rarely grows, so its growing stays out of the searches'
        // loops.
        if (used == room) makeRoom(2 * room + 64);
        std::int32_t& head = heads[stepOf(entryCost) % kOpenBuckets];
        entries[used] = Entry{entryCost, place, head};
        head = static_cast<std::int32_t>(used++);
        ++waiting;
    }
    [[gnu::noinline]] void makeRoom(std::size_t wanted) {
        if (wanted <= room) return;
        auto made = std::make_unique_for_overwrite<Entry[]>(wanted);
        std::copy_n(entries.get(), used, made.get());
        entries = std::move(made);
        room = wanted;
    }
    // Makes room for every place the cache has numbered so far.
    void cover(std::size_t count) { places.cover(count); }
    [[nodiscard]] bool exhausted() const noexcept { return waiting == 0; }
    [[nodiscard]] std::int64_t settledBelow() const noexcept {
        return static_cast<std::int64_t>(step) * kRouteStepCost;
    }
};

// The places a search backwards settles at most before a walk's plans search
// forward to meet it. A walk plans toward each goal a few times only, and
// where its route leads past this many places the two searches together
// settle far fewer than the search backwards alone: in a galaxy of many
// links the places within a given cost grow fast with the cost.
inline constexpr std::size_t kGoalSearchShare = 64;
inline constexpr std::size_t kWholeGoalSearch = std::numeric_limits<std::size_t>::max();
// The same for the plans of one goal through a cache, a movement run's and
// the computer players': the plans toward one goal share its search
// backwards, so it goes further than a walk's, but most goals are planned
// toward by one mover, a few times along its way, and a search that went on
// to each start would settle much of a large galaxy that no plan walks.
inline constexpr std::size_t kCacheGoalSearchShare = 256;

// A node of the forward search of a plan by a goal search.
struct GoalNode {
    std::int32_t place = -1;
    std::int64_t cost = kNoPath;
    std::int64_t estimate = kNoPath;  // cost and the bound to the goal
    std::int32_t previous = -1;
    std::int64_t previousCost = kNoPath;
    ObjectId warpPoint;  // none unless reached by a jump
    bool tie = false;     // two predecessors of the previous's cost
    bool closed = false;
};

// The goal searches a cache keeps at most for each empire that plans through
// it; the least recently used goes.
inline constexpr std::size_t kKeptGoalSearches = 48;

// A plan's own rules for the jumps every plan of the cache shares.
struct JumpRules {
    bool warpAllowed = true;
    bool sweeper = false;
    SystemId startSystem;
    std::vector<SystemId> goalSystems;  // sorted
    std::vector<SystemId> const* avoid = nullptr;  // sorted

    [[nodiscard]] bool isGoalSystem(SystemId system) const {
        return std::binary_search(goalSystems.begin(), goalSystems.end(), system);
    }
    [[nodiscard]] bool mayTake(PlanJump const& jump) const {
        if (!warpAllowed) return false;
        SystemId const arrival = jump.arrivalSystem;
        if (!(arrival == startSystem) && !isGoalSystem(arrival) &&
            std::binary_search(avoid->begin(), avoid->end(), arrival)) {
            return false;
        }
        return sweeper || !jump.taggedEnd;
    }
};

}  // namespace vastrel::game::movement::routing

namespace vastrel::game::movement {

struct RoutePlanCache::Shared {
    GameState const& state;
    Galaxy const& galaxy;
    // The empire planning now. Empires whose views of the galaxy are the same
    // share a cache, and each points it at itself before it plans.
    Empire const* empire;
    std::size_t planners = 1;  // the empires that share the cache
    // The tagged minefields by placeKey, sorted; empty unless the empire
    // avoids them.
    std::vector<std::uint64_t> tagged;
    // Where each system's tagged minefields start in that list, by system,
    // and its end last; empty with the list.
    std::vector<std::uint32_t> taggedFrom;
    std::vector<SystemId> avoid;   // sorted; empty unless the empire avoids them
    // By system, as seen from outside it; never moved once made.
    std::vector<std::optional<routing::SystemFacts>> facts;
    std::unique_ptr<routing::TerrainPool> ownTerrains;
    routing::TerrainPool* terrains;  // the run's, or the cache's own
    // Names of abilities met so far and whether they are Sector - Damage.
    mutable std::vector<std::pair<std::string, bool>> damageNames;
    // Every place (system, cell) a plan of the cache has reached gets a
    // number, so that what plans keep per place stays in a few flat lists.
    // A system's block of numbers is made when a plan first reaches it.
    using PlaceNumbers = std::array<std::int32_t, kGridCells>;
    // A block before any of its places is numbered, copied in whole: a block
    // made empty and then filled is written twice.
    static constexpr PlaceNumbers kUnnumbered = [] {
        PlaceNumbers made{};
        made.fill(-1);
        return made;
    }();
    std::vector<std::int32_t> placeBlock;   // by system, its block's index, -1 for none
    std::vector<PlaceNumbers> placeNumbers;  // room for every system's block from the start
    std::vector<Location> places;  // by number
    // The node of each place in the plan under way: the plan's number in the
    // high half, the node in the low half, so that no plan needs to clear
    // what the one before left.
    std::vector<std::uint64_t> nodeSlots;  // by place number
    // Each place's edges under the shared facts of its system, by place
    // number, in the order the planner relaxes them.
    std::vector<routing::EdgeRange> edgeRanges;
    std::vector<routing::PlanEdge> edges;
    std::vector<routing::PlanJump> jumps;
    std::uint32_t plans = 0;
    // The nodes and the open list (its ring of buckets) of the plan under
    // way, kept to spare the next plan their growing.
    std::vector<routing::Node> nodes;
    std::vector<std::int64_t> nodeCosts;  // by node
    std::array<std::vector<routing::OpenEntry>, routing::kOpenBuckets> open;
    routing::GalaxyGraph graph;
    std::vector<std::unique_ptr<routing::GoalSearch>> goalSearches;
    // The goal of each of them, side by side: a plan looks its goal up among
    // them, and most goals are new ones.
    std::vector<Location> goalSearchGoals;
    // The forward search of the plan under way by a goal search, kept to
    // spare the next its growing.
    std::vector<routing::GoalNode> goalNodes;
    std::vector<std::pair<std::int64_t, std::int32_t>> goalOpen;
    std::uint64_t goalSearchUses = 0;

    Shared(GameState const& s, EmpireId e, routing::TerrainPool* pool);

    std::uint32_t nextPlan() {
        if (++plans == 0) {
            std::fill(nodeSlots.begin(), nodeSlots.end(), 0);
            plans = 1;
        }
        return plans;
    }

    // The place's number, or -1 when no plan has reached it.
    [[nodiscard]] std::int32_t placeAt(Location const& at) const {
        std::int32_t const block = placeBlock[static_cast<std::size_t>(at.system.value)];
        return block < 0 ? -1
                         : placeNumbers[static_cast<std::size_t>(block)][static_cast<std::size_t>(cellOf(at.sector))];
    }

    // placeOf where most places asked for are numbered already, as the
    // galaxy graph's listings and the places' edges ask: the look-up inline,
    // the numbering out of line.
    std::int32_t placeOfSeen(Location const& at) {
        std::int32_t const block = placeBlock[static_cast<std::size_t>(at.system.value)];
        if (block >= 0) {
            std::int32_t const number =
                placeNumbers[static_cast<std::size_t>(block)][static_cast<std::size_t>(cellOf(at.sector))];
            if (number >= 0) return number;
        }
        return placeOf(at);
    }

    std::int32_t placeOf(Location const& at) {
        std::int32_t& block = placeBlock[static_cast<std::size_t>(at.system.value)];
        if (block < 0) {
            block = static_cast<std::int32_t>(placeNumbers.size());
            placeNumbers.push_back(kUnnumbered);
        }
        std::int32_t& number = placeNumbers[static_cast<std::size_t>(block)][static_cast<std::size_t>(cellOf(at.sector))];
        if (number < 0) {
            number = static_cast<std::int32_t>(places.size());
            places.push_back(at);
            nodeSlots.push_back(0);
            edgeRanges.emplace_back();
        }
        return number;
    }

    // In LocationLess order.
    [[nodiscard]] static std::uint64_t placeKey(Location const& at) noexcept {
        return (std::uint64_t{static_cast<std::uint32_t>(at.system.value)} << 16) |
               (std::uint64_t{at.sector.x} << 8) | at.sector.y;
    }

    [[nodiscard]] bool isTagged(Location const& at) const {
        if (tagged.empty()) return false;
        auto const system = static_cast<std::uint32_t>(at.system.value);
        if (system + 1 >= taggedFrom.size()) return std::binary_search(tagged.begin(), tagged.end(), placeKey(at));
        std::uint64_t const key = placeKey(at);
        for (std::uint32_t i = taggedFrom[system]; i < taggedFrom[system + 1]; ++i) {
            if (tagged[i] == key) return true;
        }
        return false;
    }

    // The empire may use what it knows of the system, its damaging sectors
    // and its warp points; the start system of a plan is always known.
    [[nodiscard]] bool mayKnow(SystemId system) const {
        return empire == nullptr || state.options.omnipresent || empire->knowledge.hasExplored(system);
    }

    // Whether the object is listed in its own system (objectInSystem): each
    // system's list is read once, the first time one of its objects is
    // asked about (all of them when the galaxy graph is indexed), since
    // every warp point that leads into a system asks about its far end.
    [[nodiscard]] bool listedAtHome(ObjectId id) const {
        Object const* const object = routing::objectAt(galaxy, id);
        if (object == nullptr) return false;
        auto const system = static_cast<std::size_t>(object->system.value);
        if (object->system.value < 0 || system >= galaxy.systems.size()) return false;
        if (homesRead.empty() || homesRead[system] == 0) readHome(system);
        return listedHome[static_cast<std::size_t>(id.value)] != 0;
    }
    // Marks the objects the system lists that are its own.
    void readHome(std::size_t system) const;
    // By object: listed in its own system, for the objects of the systems
    // read so far; by system, whether it is read.
    mutable std::vector<std::uint8_t> listedHome;
    mutable std::vector<std::uint8_t> homesRead;

    // GameState::knowsWarpLink for the planning empire (every link without
    // one), its empire looked up once for a system's warp points.
    class LinkKnower {
    public:
        LinkKnower(GameState const& state, Empire const* planner) noexcept
            : all_(planner == nullptr || planner->id.isNone() || state.options.omnipresent),
              seer_(all_ ? nullptr : state.findEmpire(planner->id)) {}
        // EmpireKnowledge::knowsLink written out: one look at the flag.
        [[nodiscard]] bool knows(ObjectId warpPoint) const noexcept {
            if (all_) return true;
            if (seer_ == nullptr) return false;
            std::vector<std::uint8_t> const& known = seer_->knowledge.objects_known;
            return warpPoint.value >= 0 && static_cast<std::size_t>(warpPoint.value) < known.size() &&
                   known[static_cast<std::size_t>(warpPoint.value)] != 0;
        }

    private:
        bool all_;
        Empire const* seer_;
    };
    // `listedIn` is the system whose object list holds the warp point.
    [[nodiscard]] bool usableWarpPoint(ObjectId id, Object const& point, SystemId listedIn,
                                       LinkKnower const& knower) const;

    // The facts of the system, known or not, with the tagged minefields
    // other than `exempt`.
    void makeFacts(routing::SystemFacts& made, SystemId system, bool known, Location const* exempt) const;

    routing::SystemFacts& factsOf(SystemId system) {
        auto& slot = facts[static_cast<std::size_t>(system.value)];
        if (!slot) makeFacts(slot.emplace(), system, mayKnow(system), nullptr);
        return *slot;
    }

    // The place's edges under the shared facts of its system, listed once
    // per cache: for each usable warp point in order, the run to its sector
    // or, from its own sector, the jump. Every expansion asks, and nearly
    // all find them listed: the look inline, the listing out of line.
    routing::EdgeRange edgesOf(std::int32_t place, routing::SystemFacts& known) {
        if (routing::EdgeRange const& held = edgeRanges[static_cast<std::size_t>(place)]; held.made) return held;
        return listEdges(place, known);
    }
    routing::EdgeRange listEdges(std::int32_t place, routing::SystemFacts& known);

    // The in-system run's cost from the place, worked out on first need.
    std::int64_t runCost(routing::PlanEdge& edge, routing::SystemFacts& known, std::int32_t from) {
        if (edge.cost == routing::kNotYet) edge.cost = placeRun(known, from, edge.target);
        return edge.cost;
    }

    // The in-system cost between two places of one system. Where the galaxy
    // graph lists both, the run is the graph's, so that the plans and the
    // searches from a goal work each out once between them.
    std::int64_t placeRun(routing::SystemFacts& known, std::int32_t from, std::int32_t to) {
        auto const f = static_cast<std::size_t>(from);
        auto const t = static_cast<std::size_t>(to);
        Sector const a = places[f].sector;
        Sector const b = places[t].sector;
        if (f < graph.localIndex.size() && t < graph.localIndex.size() && graph.localIndex[f] >= 0 &&
            graph.localIndex[t] >= 0) {
            routing::SystemGraph const& part = graph.systems[static_cast<std::size_t>(places[f].system.value)];
            std::int64_t& run = graph.runCosts[part.firstRun +
                                               static_cast<std::size_t>(graph.localIndex[t]) * part.placeCount +
                                               static_cast<std::size_t>(graph.localIndex[f])];
            if (run == routing::kRunNotYet) run = routing::inSystemCost(known, a, b);
            return run;
        }
        return routing::inSystemCost(known, a, b);
    }

    // The system's part of the galaxy graph, listed on first need.
    routing::SystemGraph& openSystem(SystemId system) {
        if (graph.indexed) {
            routing::SystemGraph& part = graph.systems[static_cast<std::size_t>(system.value)];
            if (part.opened) return part;
        }
        return listSystem(system);
    }
    routing::SystemGraph& listSystem(SystemId system);
    // Indexes the galaxy once per cache: each system's feeders, the objects
    // listed in their own systems, and room for the graph's lists.
    void indexGraph();
};

namespace routing {

// The plain way of a plan through the cache, as planRoute takes it where
// the goal's search gives no answer; the start valid and the goals not empty.
[[nodiscard]] std::optional<Route> planPlainly(RoutePlanCache::Shared& shared, Location start,
                                               std::span<Location const> goals, std::uint16_t flags);

// One leg of a route: the place it ends at, and whether a warp jump takes
// the mover there (else a sector path inside the system from the leg before).
struct RouteLeg {
    Location to;
    bool jump = false;
};

// The route planByGoalSearch gives, as its legs from the start, its steps
// not laid yet; the same answers otherwise, whatever the share of places the
// goal's search backwards settles at most.
[[nodiscard]] std::optional<std::optional<std::vector<RouteLeg>>> planLegsByGoalSearch(
    RoutePlanCache::Shared& shared, Location start, Location goal, std::uint16_t flags,
    std::size_t share = kWholeGoalSearch);
// Appends the steps of the leg that starts at `from`, as the route lays them.
void layLeg(RoutePlanCache::Shared& shared, std::vector<Location>& steps, Location const& from, RouteLeg const& leg);

// A plan of one goal through the cache by the goal's search: the route
// planRoute gives, or nothing when the goal cannot be reached; no answer when
// the plan must take the plain way (the start system seen from inside
// differs, or the cheapest routes tie where the plain way's order of nodes
// decides).
[[nodiscard]] std::optional<std::optional<Route>> planByGoalSearch(RoutePlanCache::Shared& shared, Location start,
                                                                   Location goal, std::uint16_t flags);

}  // namespace routing

}  // namespace vastrel::game::movement
