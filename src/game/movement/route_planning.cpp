#include "game/movement/route_planning.h"

#include "game/abilities/ability.h"
#include "game/movement/centre_field.h"
#include "game/movement/movement_queries.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <utility>

namespace vastrel::game::movement {

namespace {

constexpr std::int64_t kNoPath = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kNotYet = -1;  // a cost not worked out yet

bool validLocation(Galaxy const& galaxy, Location const& at) noexcept {
    return at.system.value >= 0 && static_cast<std::size_t>(at.system.value) < galaxy.systems.size() &&
           at.sector.x <= kSectorMax && at.sector.y <= kSectorMax;
}

Location locationOf(SystemId system, std::int32_t cell) { return Location{system, sectorOf(cell)}; }

// Each cell's neighbours in the order dy = -1, 0, +1, then dx = -1, 0, +1,
// with the tie-break of the step.
struct Neighbours {
    std::array<std::int32_t, 8> cell{};
    std::array<std::int64_t, 8> cost{};
    std::int32_t count = 0;
};

std::array<Neighbours, kGridCells> const& neighbourTable() {
    static std::array<Neighbours, kGridCells> const table = [] {
        std::array<Neighbours, kGridCells> made{};
        for (std::int32_t cell = 0; cell < kGridCells; ++cell) {
            std::int32_t const x = cell % kGridSide;
            std::int32_t const y = cell / kGridSide;
            Neighbours& list = made[static_cast<std::size_t>(cell)];
            for (std::int32_t dy = -1; dy <= 1; ++dy) {
                for (std::int32_t dx = -1; dx <= 1; ++dx) {
                    std::int32_t const nx = x + dx;
                    std::int32_t const ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= kGridSide || ny >= kGridSide) continue;
                    auto const i = static_cast<std::size_t>(list.count++);
                    list.cell[i] = ny * kGridSide + nx;
                    list.cost[i] = kRouteStepCost + (dx != 0 && dy != 0 ? kRouteDiagonalCost : kRouteStraightCost);
                }
            }
        }
        return made;
    }();
    return table;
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

// What the planner may use of a system, and what it worked out inside it;
// filled on first need and kept while the empire's view of the system holds.
struct SystemFacts {
    bool destructive = false;
    std::int64_t radius = 0;
    bool anyDamaging = false;
    std::array<bool, kGridCells> damaging{};
    bool tagged = false;  // a tagged minefield of the system, the start excepted
    std::array<bool, kGridCells> taggedCells{};  // the same, by cell
    std::vector<UsableWarpPoint> warpPoints;     // in the system's object order
    // Per cell the first usable warp point there (-1 for none), and the
    // in-system costs between the warp points' cells once asked for.
    std::array<std::int8_t, kGridCells> warpAt{};
    std::vector<std::int64_t> warpCosts;
    // The damaging and tagged cells: the only cells that turn a path aside.
    std::vector<std::int32_t> obstacles;
    // Searches by from cell; a system holds a handful, one per node cell.
    std::vector<std::pair<std::int32_t, std::unique_ptr<GridSearch>>> grids;
    std::map<std::int32_t, CentreField> fields;  // by target cell
    std::map<std::pair<std::int32_t, std::int32_t>, std::vector<std::int32_t>> centrePaths;
};

// Each cell's x and y, without a division.
struct CellPlaces {
    std::array<std::int8_t, kGridCells> x{};
    std::array<std::int8_t, kGridCells> y{};
};
constexpr CellPlaces kCellPlaces = [] {
    CellPlaces made;
    for (std::int32_t cell = 0; cell < kGridCells; ++cell) {
        made.x[static_cast<std::size_t>(cell)] = static_cast<std::int8_t>(cell % kGridSide);
        made.y[static_cast<std::size_t>(cell)] = static_cast<std::int8_t>(cell / kGridSide);
    }
    return made;
}();

// The cost of a path from a to b on an open grid: the fewest steps, then the
// fewest diagonals.
inline std::int64_t straightCost(std::int32_t a, std::int32_t b) noexcept {
    std::int64_t const dx =
        std::abs(kCellPlaces.x[static_cast<std::size_t>(a)] - kCellPlaces.x[static_cast<std::size_t>(b)]);
    std::int64_t const dy =
        std::abs(kCellPlaces.y[static_cast<std::size_t>(a)] - kCellPlaces.y[static_cast<std::size_t>(b)]);
    std::int64_t const low = std::min(dx, dy);
    std::int64_t const high = std::max(dx, dy);
    return high * kRouteStepCost + low * kRouteDiagonalCost + (high - low) * kRouteStraightCost;
}

struct Node {
    Location at;
    std::int64_t cost = kNoPath;
    std::int64_t rank = 0;  // the goal index at a goal, else the number of goals
    std::int32_t previous = -1;
    ObjectId warpPoint;  // none unless reached by a jump
    bool settled = false;  // taken from the open list: its cost is final
    std::int32_t place = -1;  // its number in the cache
};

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

// Where a place's edges stand in the cache's edge list; made on the first
// plan that takes the place from the open list.
struct EdgeRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    bool made = false;
};

// An open-list entry: (cost, rank and node), the rank in the high half of
// the second word and the node number in the low half, so that one
// comparison orders by rank, then node.
using OpenEntry = std::pair<std::int64_t, std::uint64_t>;

// The open list is kept in buckets of whole steps (cost / kRouteStepCost).
// Every edge costs at least one step and at most a centre path's limit and a
// step, so what a bucket's entries relax lands in a later bucket less than
// the ring's size ahead: a bucket is complete when its turn comes, and taking
// its entries in sorted order takes them in the order of one heap over all.
constexpr std::size_t kOpenBuckets = 256;
static_assert(kCentrePathLimit + 2 < kOpenBuckets && kGridCells + 2 < kOpenBuckets);

}  // namespace

struct RoutePlanCache::Shared {
    GameState const& state;
    Galaxy const& galaxy;
    Empire const* empire;
    std::vector<Location> tagged;  // sorted; empty unless the empire avoids them
    std::vector<SystemId> avoid;   // sorted; empty unless the empire avoids them
    std::vector<std::unique_ptr<SystemFacts>> facts;  // by system, as seen from outside it
    // Every place (system, cell) a plan of the cache has reached gets a
    // number, so that what plans keep per place stays in a few flat lists.
    // A system's block of numbers is made when a plan first reaches it.
    using PlaceNumbers = std::array<std::int32_t, kGridCells>;
    std::vector<std::unique_ptr<PlaceNumbers>> placeNumbers;
    std::vector<Location> places;  // by number
    // The node of each place in the plan under way: the plan's number in the
    // high half, the node in the low half, so that no plan needs to clear
    // what the one before left.
    std::vector<std::uint64_t> nodeSlots;  // by place number
    // Each place's edges under the shared facts of its system, by place
    // number, in the order the planner relaxes them.
    std::vector<EdgeRange> edgeRanges;
    std::vector<PlanEdge> edges;
    std::vector<PlanJump> jumps;
    std::uint32_t plans = 0;
    // The nodes and the open list (its ring of buckets) of the plan under
    // way, kept to spare the next plan their growing.
    std::vector<Node> nodes;
    std::array<std::vector<OpenEntry>, kOpenBuckets> open;

    Shared(GameState const& s, EmpireId e)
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

    std::uint32_t nextPlan() {
        if (++plans == 0) {
            std::fill(nodeSlots.begin(), nodeSlots.end(), 0);
            plans = 1;
        }
        return plans;
    }

    // The place's number, or -1 when no plan has reached it.
    std::int32_t placeAt(Location const& at) const {
        auto const& block = placeNumbers[static_cast<std::size_t>(at.system.value)];
        return block ? (*block)[static_cast<std::size_t>(cellOf(at.sector))] : -1;
    }

    std::int32_t placeOf(Location const& at) {
        auto& block = placeNumbers[static_cast<std::size_t>(at.system.value)];
        if (!block) {
            block = std::make_unique<PlaceNumbers>();
            block->fill(-1);
        }
        std::int32_t& number = (*block)[static_cast<std::size_t>(cellOf(at.sector))];
        if (number < 0) {
            number = static_cast<std::int32_t>(places.size());
            places.push_back(at);
            nodeSlots.push_back(0);
            edgeRanges.emplace_back();
        }
        return number;
    }

    bool isTagged(Location const& at) const { return std::binary_search(tagged.begin(), tagged.end(), at, LocationLess{}); }

    // The empire may use what it knows of the system, its damaging sectors
    // and its warp points; the start system of a plan is always known.
    bool mayKnow(SystemId system) const {
        return empire == nullptr || state.options.omnipresent || empire->knowledge.hasExplored(system);
    }

    // `listedIn` is the system whose object list holds the warp point.
    bool usableWarpPoint(ObjectId id, Object const& point, SystemId listedIn) const {
        if (!(point.system == listedIn) && !objectInSystem(galaxy, id)) return false;
        if (!objectInSystem(galaxy, point.destination)) return false;
        if (empire != nullptr && !state.knowsWarpLink(empire->id, id)) return false;
        return point.sector.x <= kSectorMax && point.sector.y <= kSectorMax;
    }

    // The facts of the system, known or not, with the tagged minefields
    // other than `exempt`.
    std::unique_ptr<SystemFacts> makeFacts(SystemId system, bool known, Location const* exempt) const {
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
                            UsableWarpPoint{id, object->sector, arrival, validLocation(galaxy, arrival),
                                            isTagged(Location{system, object->sector}) || isTagged(arrival)});
                    }
                }
                if (object->abilities.empty() || object->sector.x > kSectorMax || object->sector.y > kSectorMax) {
                    continue;
                }
                std::int64_t largest = 0;
                bool any = false;
                for (Ability const& ability : object->abilities) {
                    if (abilityTypeFromName(ability.name) != AbilityType::SectorDamage) continue;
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

    SystemFacts& factsOf(SystemId system) {
        auto& slot = facts[static_cast<std::size_t>(system.value)];
        if (!slot) slot = makeFacts(system, mayKnow(system), nullptr);
        return *slot;
    }
};

RoutePlanCache::RoutePlanCache(GameState const& state, EmpireId empire)
    : shared_(std::make_unique<Shared>(state, empire)) {}

RoutePlanCache::~RoutePlanCache() = default;

namespace {


class Planner {
public:
    Planner(RoutePlanCache::Shared& shared, Location start, std::span<Location const> goals, std::uint16_t flags)
        : shared_(shared), galaxy_(shared.galaxy), start_(start), goals_(goals),
          warpAllowed_((flags & 0xffu) == 1), sweeper_((flags >> 8) == 1), nodes_(shared.nodes), open_(shared.open),
          plan_(shared.nextPlan()) {
        nodes_.clear();
        for (auto& bucket : open_) bucket.clear();
        for (std::size_t i = 0; i < goals.size(); ++i) {
            goalIndex_.emplace(goals[i], static_cast<std::int64_t>(i));
            if (validLocation(galaxy_, goals[i])) goalSystems_.push_back(goals[i].system);
        }
        std::sort(goalSystems_.begin(), goalSystems_.end());
        goalSystems_.erase(std::unique(goalSystems_.begin(), goalSystems_.end()), goalSystems_.end());
        // Seen from inside, the start system is known and its start sector
        // is no tagged minefield; otherwise it is as every plan sees it.
        if (shared_.mayKnow(start_.system) && !shared_.isTagged(start_)) {
            startFacts_ = &shared_.factsOf(start_.system);
        } else {
            ownStartFacts_ = shared_.makeFacts(start_.system, true, &start_);
            startFacts_ = ownStartFacts_.get();
        }
    }

    std::optional<Route> run() {
        nodeOf(start_);
        nodes_[0].cost = 0;
        push(0);
        auto const goalCount = static_cast<std::int64_t>(goals_.size());
        for (; waiting_ > 0; ++step_) {
            std::vector<OpenEntry>& bucket = open_[step_ % kOpenBuckets];
            if (bucket.empty()) continue;
            waiting_ -= bucket.size();
            std::sort(bucket.begin(), bucket.end());
            for (auto const& [cost, order] : bucket) {
                auto const index = static_cast<std::int32_t>(order & 0xffffffffu);
                Node const& node = nodes_[static_cast<std::size_t>(index)];
                if (cost != node.cost) continue;
                if (node.rank < goalCount) return build(index, node.rank);
                nodes_[static_cast<std::size_t>(index)].settled = true;
                expand(index);
            }
            bucket.clear();
        }
        return std::nullopt;
    }

private:

    void push(std::int32_t index) {
        Node const& node = nodes_[static_cast<std::size_t>(index)];
        auto const step = static_cast<std::uint64_t>(node.cost / kRouteStepCost);
        open_[step % kOpenBuckets].emplace_back(
            node.cost, (static_cast<std::uint64_t>(node.rank) << 32) | static_cast<std::uint32_t>(index));
        ++waiting_;
    }

    // The node of the Location, or -1 when the search has not reached it.
    std::int32_t nodeAt(Location const& at) const {
        std::int32_t const place = shared_.placeAt(at);
        if (place < 0) return -1;
        std::uint64_t const slot = shared_.nodeSlots[static_cast<std::size_t>(place)];
        return (slot >> 32) == plan_ ? static_cast<std::int32_t>(slot & 0xffffffffu) : -1;
    }

    std::int32_t nodeOf(Location const& at) { return nodeOfPlace(shared_.placeOf(at)); }

    std::int32_t nodeOfPlace(std::int32_t place) {
        std::uint64_t& slot = shared_.nodeSlots[static_cast<std::size_t>(place)];
        if ((slot >> 32) == plan_) return static_cast<std::int32_t>(slot & 0xffffffffu);
        return newNode(place, slot);
    }

    std::int32_t newNode(std::int32_t place, std::uint64_t& slot) {
        auto const node = static_cast<std::int32_t>(nodes_.size());
        slot = (static_cast<std::uint64_t>(plan_) << 32) | static_cast<std::uint32_t>(node);
        Location const at = shared_.places[static_cast<std::size_t>(place)];
        std::int64_t rank = static_cast<std::int64_t>(goals_.size());
        if (isGoalSystem(at.system)) {
            if (auto const goal = goalIndex_.find(at); goal != goalIndex_.end()) rank = goal->second;
        }
        nodes_.push_back(Node{at, kNoPath, rank, -1, ObjectId{}, false, place});
        return node;
    }

    void relax(std::int32_t from, Location const& to, std::int64_t edge, ObjectId warpPoint, std::int32_t held = -1) {
        if (edge == kNoPath) return;
        std::int32_t const target = held >= 0 ? held : nodeOf(to);
        std::int64_t const cost = nodes_[static_cast<std::size_t>(from)].cost + edge;
        Node& node = nodes_[static_cast<std::size_t>(target)];
        if (cost < node.cost) {
            node.cost = cost;
            node.previous = from;
            node.warpPoint = warpPoint;
            push(target);
        }
    }

    bool isGoalSystem(SystemId system) const {
        return std::binary_search(goalSystems_.begin(), goalSystems_.end(), system);
    }

    bool isAvoided(SystemId system) const {
        return std::binary_search(shared_.avoid.begin(), shared_.avoid.end(), system);
    }

    SystemFacts& facts(SystemId system) {
        return system == start_.system ? *startFacts_ : shared_.factsOf(system);
    }

    static CentreField const& field(SystemFacts& known, std::int32_t to) {
        auto found = known.fields.find(to);
        if (found == known.fields.end()) found = known.fields.emplace(to, centreAvoidingField(to, known.radius)).first;
        return found->second;
    }

    static std::vector<std::int32_t> const& centre(SystemFacts& known, std::int32_t from, std::int32_t to) {
        auto const key = std::pair{from, to};
        auto found = known.centrePaths.find(key);
        if (found == known.centrePaths.end()) {
            found = known.centrePaths.emplace(key, centrePath(field(known, to), from, to)).first;
        }
        return found->second;
    }

    static GridSearch const* heldGrid(SystemFacts const& known, std::int32_t from) {
        for (auto const& [cell, search] : known.grids) {
            if (cell == from) return search.get();
        }
        return nullptr;
    }

    // Every step costs a whole unit and the tie-breaks of a path stay far
    // below one, so the cells are settled one step count at a time: the
    // cells first reached from one layer form the next, and their costs are
    // final once the layer is done. A heap over (cost, cell) takes a layer's
    // cells in that order and keeps the first that gives a neighbour its
    // lowest cost, so at equal cost the predecessor with the lower (cost,
    // cell) wins here, whatever the order the layer is walked in.
    static GridSearch const& grid(SystemFacts& known, std::int32_t from) {
        if (GridSearch const* const held = heldGrid(known, from)) return *held;
        auto made = std::make_unique<GridSearch>();
        GridSearch& search = *made;
        known.grids.emplace_back(from, std::move(made));
        search.cost.fill(kNoPath);
        search.previous.fill(-1);
        search.cost[static_cast<std::size_t>(from)] = 0;
        auto const& table = neighbourTable();
        std::array<std::int32_t, kGridCells> first{};
        std::array<std::int32_t, kGridCells> second{};
        std::int32_t* layer = first.data();
        std::int32_t* next = second.data();
        std::size_t layerSize = 1;
        layer[0] = from;
        while (layerSize > 0) {
            std::size_t nextSize = 0;
            for (std::size_t i = 0; i < layerSize; ++i) {
                std::int32_t const cell = layer[i];
                // A tagged minefield may end a path but no path crosses it.
                if (cell != from && known.taggedCells[static_cast<std::size_t>(cell)]) continue;
                std::int64_t const c = search.cost[static_cast<std::size_t>(cell)];
                Neighbours const& around = table[static_cast<std::size_t>(cell)];
                for (std::int32_t k = 0; k < around.count; ++k) {
                    auto const n = static_cast<std::size_t>(around.cell[static_cast<std::size_t>(k)]);
                    std::int64_t const cost = c + around.cost[static_cast<std::size_t>(k)] +
                                              (known.damaging[n] ? kRouteDamageCost : 0);
                    std::int64_t& held = search.cost[n];
                    if (cost < held) {
                        if (held == kNoPath) next[nextSize++] = static_cast<std::int32_t>(n);
                        held = cost;
                        search.previous[n] = cell;
                    } else if (cost == held) {
                        std::int32_t const other = search.previous[n];
                        std::int64_t const otherCost = search.cost[static_cast<std::size_t>(other)];
                        if (c < otherCost || (c == otherCost && cell < other)) search.previous[n] = cell;
                    }
                }
            }
            std::swap(layer, next);
            layerSize = nextSize;
        }
        return search;
    }

    // Nothing that turns a path aside lies on any of the cheapest open-grid
    // paths from a to b (a cell is on one exactly when the costs through it
    // add up): then one of them is the cheapest path, and its cost is the
    // open-grid cost with b's damage.
    static std::optional<std::int64_t> clearCost(SystemFacts const& known, std::int32_t a, std::int32_t b) {
        std::int64_t const direct = straightCost(a, b);
        for (std::int32_t const cell : known.obstacles) {
            if (cell == a || cell == b) continue;
            if (straightCost(a, cell) + straightCost(cell, b) == direct) return std::nullopt;
        }
        return direct + (known.damaging[static_cast<std::size_t>(b)] ? kRouteDamageCost : 0);
    }

    // The cheapest path that takes no more steps than the open grid needs:
    // the major axis moves one cell every step and the other by at most one,
    // no tagged minefield before b. Nothing when every such path is barred.
    static std::optional<std::int64_t> fewestStepsCost(SystemFacts const& known, std::int32_t a, std::int32_t b) {
        std::int32_t const ax = kCellPlaces.x[static_cast<std::size_t>(a)];
        std::int32_t const ay = kCellPlaces.y[static_cast<std::size_t>(a)];
        std::int32_t const bx = kCellPlaces.x[static_cast<std::size_t>(b)];
        std::int32_t const by = kCellPlaces.y[static_cast<std::size_t>(b)];
        bool const xMajor = std::abs(bx - ax) >= std::abs(by - ay);
        std::int32_t const steps = std::max(std::abs(bx - ax), std::abs(by - ay));
        // Cells along the major axis are `majorStride` apart, along the
        // minor one `minorStride`.
        std::int32_t const majorStride = xMajor ? (bx > ax ? 1 : -1) : (by > ay ? kGridSide : -kGridSide);
        std::int32_t const minorStride = xMajor ? kGridSide : 1;
        std::int32_t const minorFrom = xMajor ? ay : ax;
        std::int32_t const minorTo = xMajor ? by : bx;
        // Indexed by minor coordinate + 1, with a barred border on each side.
        std::array<std::int64_t, kGridSide + 2> first{};
        std::array<std::int64_t, kGridSide + 2> second{};
        first.fill(kNoPath);
        second.fill(kNoPath);
        std::int64_t* cost = first.data() + 1;
        std::int64_t* next = second.data() + 1;
        cost[minorFrom] = 0;
        std::int32_t lowBefore = minorFrom;  // what `next` holds from two steps back
        std::int32_t highBefore = minorFrom - 1;
        std::int32_t lowNow = minorFrom;
        std::int32_t highNow = minorFrom;
        std::int32_t lineStart = a - minorFrom * minorStride;  // the minor coordinate 0 of the current line
        for (std::int32_t i = 1; i <= steps; ++i) {
            lineStart += majorStride;
            for (std::int32_t m = lowBefore; m <= highBefore; ++m) next[m] = kNoPath;
            std::int32_t const low = std::max(std::max(0, minorFrom - i), minorTo - (steps - i));
            std::int32_t const high = std::min(std::min(kGridSide - 1, minorFrom + i), minorTo + (steps - i));
            for (std::int32_t m = low; m <= high; ++m) {
                auto const cell = static_cast<std::size_t>(lineStart + m * minorStride);
                if (i < steps && known.taggedCells[cell]) continue;
                std::int64_t best = cost[m] == kNoPath ? kNoPath : cost[m] + kRouteStraightCost;
                std::int64_t const side = std::min(cost[m - 1], cost[m + 1]);
                if (side != kNoPath) best = std::min(best, side + kRouteDiagonalCost);
                if (best == kNoPath) continue;
                next[m] = best + kRouteStepCost + (known.damaging[cell] ? kRouteDamageCost : 0);
            }
            lowBefore = lowNow;
            highBefore = highNow;
            lowNow = low;
            highNow = high;
            std::swap(cost, next);
        }
        std::int64_t const found = cost[minorTo];
        if (found == kNoPath) return std::nullopt;
        return found;
    }

    // What the sector search from a gives for b, worked out the cheap way
    // where the shortest paths are not barred.
    static std::int64_t pathCost(SystemFacts& known, std::int32_t a, std::int32_t b) {
        if (GridSearch const* const held = heldGrid(known, a)) return held->cost[static_cast<std::size_t>(b)];
        if (auto const clear = clearCost(known, a, b)) return *clear;
        if (auto const fewest = fewestStepsCost(known, a, b)) return *fewest;
        return grid(known, a).cost[static_cast<std::size_t>(b)];
    }

    // No path from a to b outside a destructive-centre system costs less:
    // the open-grid cost and b's damage.
    static std::int64_t cheapestBound(SystemFacts const& known, Sector a, Sector b) {
        std::int32_t const to = cellOf(b);
        return straightCost(cellOf(a), to) + (known.damaging[static_cast<std::size_t>(to)] ? kRouteDamageCost : 0);
    }

    static std::int64_t inSystemCost(SystemFacts& known, Sector a, Sector b) {
        if (a == b) return 0;
        std::int32_t const from = cellOf(a);
        std::int32_t const to = cellOf(b);
        if (known.destructive) return kRouteStepCost * static_cast<std::int64_t>(centre(known, from, to).size());
        if (known.obstacles.empty() && !known.tagged) return straightCost(from, to);
        std::int8_t const i = known.warpAt[static_cast<std::size_t>(from)];
        std::int8_t const j = known.warpAt[static_cast<std::size_t>(to)];
        if (i < 0 || j < 0) return pathCost(known, from, to);
        std::int64_t& held = known.warpCosts[static_cast<std::size_t>(i) * known.warpPoints.size() +
                                             static_cast<std::size_t>(j)];
        if (held == kNotYet) held = pathCost(known, from, to);
        return held;
    }

    // The start system seen from inside differs from the shared facts when
    // it is unexplored or the start is a tagged minefield; its places then
    // take the plain way. Every other place relaxes its goals, then its
    // edges as every plan of the cache sees them, with this plan's rules
    // for jumps: exactly what the plain way relaxes, in the same order.
    void expand(std::int32_t index) {
        Location const here = nodes_[static_cast<std::size_t>(index)].at;
        if (ownStartFacts_ && here.system == start_.system) {
            relaxFrom(index);
            return;
        }
        SystemId const system = here.system;
        SystemFacts& known = facts(system);
        if (isGoalSystem(system)) {
            for (auto goal = goalIndex_.lower_bound(Location{system, Sector{0, 0}});
                 goal != goalIndex_.end() && goal->first.system == system; ++goal) {
                if (!validLocation(galaxy_, goal->first)) continue;
                relax(index, goal->first, inSystemCost(known, here.sector, goal->first.sector), ObjectId{});
            }
        }
        EdgeRange const range = edgesOf(nodes_[static_cast<std::size_t>(index)].place, here, known);
        std::int64_t const reached = nodes_[static_cast<std::size_t>(index)].cost;
        for (std::uint32_t e = range.first; e < range.first + range.count; ++e) {
            PlanEdge& edge = shared_.edges[e];
            std::uint64_t& slot = shared_.nodeSlots[static_cast<std::size_t>(edge.target)];
            bool const held = (slot >> 32) == plan_;
            std::int64_t const heldCost =
                held ? nodes_[static_cast<std::size_t>(slot & 0xffffffffu)].cost : kNoPath;
            std::int64_t cost = edge.cost;
            ObjectId warpPoint;
            if (edge.jump < 0) {
                // A settled node, or one no dearer than the cheapest open-grid
                // path could bring it, is never lowered.
                if (reached + edge.bound >= heldCost) continue;
                if (cost == kNotYet) {
                    cost = inSystemCost(known, here.sector,
                                        shared_.places[static_cast<std::size_t>(edge.target)].sector);
                    edge.cost = cost;
                }
                if (cost == kNoPath) continue;
            } else {
                if (!warpAllowed_) continue;
                PlanJump const& jump = shared_.jumps[static_cast<std::size_t>(edge.jump)];
                SystemId const arrival = jump.arrivalSystem;
                if (!(arrival == start_.system) && !isGoalSystem(arrival) && isAvoided(arrival)) continue;
                if (!sweeper_ && jump.taggedEnd) continue;
                if (ownStartFacts_ && arrival == start_.system) {
                    Location const& at = shared_.places[static_cast<std::size_t>(edge.target)];
                    cost = kRouteStepCost +
                           (startFacts_->damaging[static_cast<std::size_t>(cellOf(at.sector))] ? kRouteDamageCost
                                                                                               : 0);
                }
                warpPoint = jump.warpPoint;
            }
            std::int64_t const total = reached + cost;
            if (total >= heldCost) continue;
            std::int32_t const target =
                held ? static_cast<std::int32_t>(slot & 0xffffffffu) : newNode(edge.target, slot);
            Node& node = nodes_[static_cast<std::size_t>(target)];
            node.cost = total;
            node.previous = index;
            node.warpPoint = warpPoint;
            push(target);
        }
    }

    // The place's edges under the shared facts of its system, listed once
    // per cache: for each usable warp point in order, the run to its sector
    // or, from its own sector, the jump.
    EdgeRange edgesOf(std::int32_t place, Location const& here, SystemFacts& known) {
        if (EdgeRange const& held = shared_.edgeRanges[static_cast<std::size_t>(place)]; held.made) return held;
        auto const first = static_cast<std::uint32_t>(shared_.edges.size());
        for (UsableWarpPoint const& point : known.warpPoints) {
            if (!(here.sector == point.sector)) {
                std::int32_t const target = shared_.placeOf(Location{here.system, point.sector});
                // The bound only spares work outside destructive-centre
                // systems; there every run is worked out.
                std::int64_t const bound = known.destructive ? 0 : cheapestBound(known, here.sector, point.sector);
                shared_.edges.push_back(PlanEdge{kNotYet, bound, target, -1});
                continue;
            }
            if (!point.arrivalValid) continue;
            Location const arrival = point.arrival;
            std::int64_t const damage =
                shared_.factsOf(arrival.system).damaging[static_cast<std::size_t>(cellOf(arrival.sector))]
                    ? kRouteDamageCost
                    : 0;
            std::int32_t const target = shared_.placeOf(arrival);
            auto const jump = static_cast<std::int32_t>(shared_.jumps.size());
            shared_.jumps.push_back(PlanJump{point.id, arrival.system, point.taggedEnd});
            shared_.edges.push_back(PlanEdge{kRouteStepCost + damage, kRouteStepCost + damage, target, jump});
        }
        EdgeRange& range = shared_.edgeRanges[static_cast<std::size_t>(place)];
        range = EdgeRange{first, static_cast<std::uint32_t>(shared_.edges.size()) - first, true};
        return range;
    }

    void relaxFrom(std::int32_t index) {
        Location const here = nodes_[static_cast<std::size_t>(index)].at;
        SystemId const system = here.system;
        SystemFacts& known = facts(system);
        if (isGoalSystem(system)) {
            for (auto goal = goalIndex_.lower_bound(Location{system, Sector{0, 0}});
                 goal != goalIndex_.end() && goal->first.system == system; ++goal) {
                if (!validLocation(galaxy_, goal->first)) continue;
                relax(index, goal->first, inSystemCost(known, here.sector, goal->first.sector), ObjectId{});
            }
        }
        std::int64_t const reached = nodes_[static_cast<std::size_t>(index)].cost;
        // An unknown system lists no warp points.
        for (UsableWarpPoint const& point : known.warpPoints) {
            if (!(here.sector == point.sector)) {
                Location const to{system, point.sector};
                // Only an edge that lowers a node's cost changes anything: a
                // settled node is never lowered, nor one already reached no
                // dearer than the cheapest path from here could bring it.
                std::int32_t const held = nodeAt(to);
                if (held >= 0) {
                    Node const& node = nodes_[static_cast<std::size_t>(held)];
                    if (node.settled) continue;
                    if (!known.destructive && reached + cheapestBound(known, here.sector, to.sector) >= node.cost) {
                        continue;
                    }
                }
                relax(index, to, inSystemCost(known, here.sector, point.sector), ObjectId{}, held);
                continue;
            }
            if (!warpAllowed_ || !point.arrivalValid) continue;
            Location const& arrival = point.arrival;
            if (!(arrival.system == start_.system) && !isGoalSystem(arrival.system) && isAvoided(arrival.system)) {
                continue;
            }
            if (!sweeper_ && point.taggedEnd) continue;
            std::int64_t const damage =
                facts(arrival.system).damaging[static_cast<std::size_t>(cellOf(arrival.sector))] ? kRouteDamageCost
                                                                                                 : 0;
            relax(index, arrival, kRouteStepCost + damage, point.id);
        }
    }

    void appendInSystem(std::vector<Location>& steps, SystemId system, Sector from, Sector to) {
        if (from == to) return;
        SystemFacts& known = facts(system);
        if (known.destructive) {
            for (std::int32_t const cell : centre(known, cellOf(from), cellOf(to))) {
                steps.push_back(locationOf(system, cell));
            }
            return;
        }
        if (known.obstacles.empty() && !known.tagged) {
            Sector at = from;
            while (!(at == to)) {
                at.x = static_cast<std::uint8_t>(at.x + (to.x > at.x) - (to.x < at.x));
                at.y = static_cast<std::uint8_t>(at.y + (to.y > at.y) - (to.y < at.y));
                steps.push_back(Location{system, at});
            }
            return;
        }
        GridSearch const& search = grid(known, cellOf(from));
        std::vector<Location> backwards;
        for (std::int32_t cell = cellOf(to); cell != cellOf(from) && cell >= 0;
             cell = search.previous[static_cast<std::size_t>(cell)]) {
            backwards.push_back(locationOf(system, cell));
        }
        steps.insert(steps.end(), backwards.rbegin(), backwards.rend());
    }

    Route build(std::int32_t goal, std::int64_t index) {
        std::vector<std::int32_t> chain;
        for (std::int32_t n = goal; n != -1; n = nodes_[static_cast<std::size_t>(n)].previous) chain.push_back(n);
        std::reverse(chain.begin(), chain.end());
        Route route;
        for (std::size_t i = 1; i < chain.size(); ++i) {
            Node const& previous = nodes_[static_cast<std::size_t>(chain[i - 1])];
            Node const& current = nodes_[static_cast<std::size_t>(chain[i])];
            if (current.warpPoint.isSome()) {
                route.steps.push_back(current.at);
            } else {
                appendInSystem(route.steps, current.at.system, previous.at.sector, current.at.sector);
            }
        }
        route.length = static_cast<std::int64_t>(route.steps.size());
        route.goalIndex = index;
        return route;
    }

    RoutePlanCache::Shared& shared_;
    Galaxy const& galaxy_;
    Location start_;
    std::span<Location const> goals_;
    bool warpAllowed_;
    bool sweeper_;
    std::map<Location, std::int64_t, LocationLess> goalIndex_;
    std::vector<SystemId> goalSystems_;
    SystemFacts* startFacts_ = nullptr;
    std::unique_ptr<SystemFacts> ownStartFacts_;
    std::vector<Node>& nodes_;
    std::array<std::vector<OpenEntry>, kOpenBuckets>& open_;
    std::size_t waiting_ = 0;  // entries in the open list
    std::uint64_t step_ = 0;   // the bucket taken now
    std::uint32_t plan_;  // this plan's number in the cache, from 1
};

}  // namespace

std::optional<Route> planRoute(GameState const& state, EmpireId empire, Location start,
                               std::span<Location const> goals, std::uint16_t flags) {
    if (goals.empty() || !validLocation(state.galaxy, start)) return std::nullopt;
    RoutePlanCache cache(state, empire);
    return Planner(cache.shared(), start, goals, flags).run();
}

std::optional<Route> planRoute(RoutePlanCache& cache, Location start, std::span<Location const> goals,
                               std::uint16_t flags) {
    if (goals.empty() || !validLocation(cache.shared().galaxy, start)) return std::nullopt;
    return Planner(cache.shared(), start, goals, flags).run();
}

}  // namespace vastrel::game::movement
