#include "game/movement/route_planning.h"

#include "game/abilities/ability.h"
#include "game/movement/centre_field.h"
#include "game/movement/movement_queries.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <queue>
#include <tuple>
#include <utility>

namespace vastrel::game::movement {

namespace {

constexpr std::int64_t kNoPath = std::numeric_limits<std::int64_t>::max();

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

using Cells = std::bitset<kGridCells>;

// What a grid search must settle: the cells it is asked about, among them
// those it must find wherever they lie; the others only within `horizon`
// steps.
struct GridTargets {
    Cells wanted;
    Cells mustFind;
    std::int64_t horizon = 0;
};

// A warp point of a system that the planner may use: among the system's
// first ten, listed in its system with its far end, known to the empire and
// inside the grid.
struct UsableWarpPoint {
    ObjectId id;
    Sector sector;
    ObjectId destination;
};

// Per system, what the planner may use of it; filled on first need.
struct SystemFacts {
    bool destructive = false;
    std::int64_t radius = 0;
    bool anyDamaging = false;
    std::array<bool, kGridCells> damaging{};
    bool tagged = false;  // a tagged minefield of the system other than the start
    std::array<bool, kGridCells> taggedCells{};  // the same, by cell
    std::vector<UsableWarpPoint> warpPoints;     // in the system's object order
    // The cells the planner ever asks a grid search of this system about:
    // its usable warp points and its valid goals.
    Cells wanted;
};

// A grid search from one cell: cost of every cell and its predecessor.
struct GridSearch {
    std::array<std::int64_t, kGridCells> cost{};
    std::array<std::int32_t, kGridCells> previous{};
};

struct Node {
    Location at;
    std::int64_t cost = kNoPath;
    std::int32_t previous = -1;
    ObjectId warpPoint;  // none unless reached by a jump
    bool settled = false;  // taken from the open list: its cost is final
};

class Planner {
public:
    Planner(GameState const& state, EmpireId empire, Location start, std::span<Location const> goals,
            std::uint16_t flags)
        : state_(state), galaxy_(state.galaxy), start_(start), goals_(goals),
          warpAllowed_((flags & 0xffu) == 1), sweeper_((flags >> 8) == 1),
          empire_(state.findEmpire(empire)), nodesBySystem_(galaxy_.systems.size()), facts_(galaxy_.systems.size()),
          gridsBySystem_(galaxy_.systems.size()) {
        for (std::size_t i = 0; i < goals.size(); ++i) {
            goalIndex_.emplace(goals[i], static_cast<std::int64_t>(i));
            if (validLocation(galaxy_, goals[i])) goalSystems_.push_back(goals[i].system);
        }
        GridSearch& nothing = grids_.emplace_back();
        nothing.cost.fill(kNoPath);
        nothing.previous.fill(-1);
        std::sort(goalSystems_.begin(), goalSystems_.end());
        goalSystems_.erase(std::unique(goalSystems_.begin(), goalSystems_.end()), goalSystems_.end());
        if (empire_ != nullptr && empire_->avoid_tagged_minefields != 0) {
            tagged_ = empire_->tagged_minefields;
            std::sort(tagged_.begin(), tagged_.end(), LocationLess{});
        }
        if (empire_ != nullptr && empire_->avoid_restricted_systems != 0) {
            avoid_ = empire_->systems_to_avoid;
            std::sort(avoid_.begin(), avoid_.end());
        }
    }

    std::optional<Route> run() {
        nodeOf(start_);
        nodes_[0].cost = 0;
        push(0);
        while (!open_.empty()) {
            auto const [cost, rank, index] = open_.top();
            open_.pop();
            if (cost != nodes_[static_cast<std::size_t>(index)].cost) continue;
            Location const here = nodes_[static_cast<std::size_t>(index)].at;
            if (auto const goal = goalIndex_.find(here); goal != goalIndex_.end()) {
                return build(index, goal->second);
            }
            nodes_[static_cast<std::size_t>(index)].settled = true;
            relaxFrom(index);
        }
        return std::nullopt;
    }

private:
    using Entry = std::tuple<std::int64_t, std::int64_t, std::int32_t>;  // (cost, rank, node)

    std::int64_t rankOf(Location const& at) const {
        auto const goal = goalIndex_.find(at);
        return goal != goalIndex_.end() ? goal->second : static_cast<std::int64_t>(goals_.size());
    }

    void push(std::int32_t index) {
        Node const& node = nodes_[static_cast<std::size_t>(index)];
        open_.emplace(node.cost, rankOf(node.at), index);
    }

    std::int32_t nodeOf(Location const& at) {
        // A system holds a handful of nodes: its warp points, arrivals and goals.
        auto& inSystem = nodesBySystem_[static_cast<std::size_t>(at.system.value)];
        auto const cell = static_cast<std::int16_t>(cellOf(at.sector));
        for (auto const& [held, node] : inSystem) {
            if (held == cell) return node;
        }
        auto const node = static_cast<std::int32_t>(nodes_.size());
        nodes_.push_back(Node{at, kNoPath, -1, ObjectId{}});
        inSystem.emplace_back(cell, node);
        return node;
    }

    void relax(std::int32_t from, Location const& to, std::int64_t edge, ObjectId warpPoint) {
        if (edge == kNoPath) return;
        std::int32_t const target = nodeOf(to);
        std::int64_t const cost = nodes_[static_cast<std::size_t>(from)].cost + edge;
        Node& node = nodes_[static_cast<std::size_t>(target)];
        if (cost < node.cost) {
            node.cost = cost;
            node.previous = from;
            node.warpPoint = warpPoint;
            push(target);
        }
    }

    bool isTagged(Location const& at) const {
        return std::binary_search(tagged_.begin(), tagged_.end(), at, LocationLess{});
    }

    bool isGoalSystem(SystemId system) const {
        return std::binary_search(goalSystems_.begin(), goalSystems_.end(), system);
    }

    bool isAvoided(SystemId system) const { return std::binary_search(avoid_.begin(), avoid_.end(), system); }

    // The empire may use what it knows of the system: its damaging sectors
    // and its warp points.
    bool mayKnow(SystemId system) const {
        return empire_ == nullptr || state_.options.omnipresent || system == start_.system ||
               empire_->knowledge.hasExplored(system);
    }

    SystemFacts const& facts(SystemId system) {
        auto& slot = facts_[static_cast<std::size_t>(system.value)];
        if (slot) return *slot;
        SystemFacts made;
        made.destructive = state_.destructiveCenter(system) > 0;
        made.radius = state_.movementTowardsCenter(system);
        System const& sys = galaxy_.systems[static_cast<std::size_t>(system.value)];
        if (mayKnow(system)) {
            std::int32_t counted = 0;
            for (ObjectId const id : sys.objects) {
                Object const* const object = state_.findObject(id);
                if (object == nullptr) continue;
                if (object->kind == kObjectWarpPoint && counted < kRouteWarpPointLimit) {
                    ++counted;
                    if (usableWarpPoint(id, *object)) {
                        made.warpPoints.push_back(UsableWarpPoint{id, object->sector, object->destination});
                    }
                }
                if (object->sector.x > kSectorMax || object->sector.y > kSectorMax) continue;
                std::int64_t largest = 0;
                bool any = false;
                for (Ability const& ability : object->abilities) {
                    if (abilityTypeFromName(ability.name) != AbilityType::SectorDamage) continue;
                    largest = any ? std::max(largest, ability.value1Number()) : ability.value1Number();
                    any = true;
                }
                if (any && largest > 0) {
                    made.damaging[static_cast<std::size_t>(cellOf(object->sector))] = true;
                    made.anyDamaging = true;
                }
            }
        }
        auto want = [&made](Sector sector) { made.wanted.set(static_cast<std::size_t>(cellOf(sector))); };
        for (UsableWarpPoint const& point : made.warpPoints) want(point.sector);
        for (auto goal = goalIndex_.lower_bound(Location{system, Sector{0, 0}});
             goal != goalIndex_.end() && goal->first.system == system; ++goal) {
            if (validLocation(galaxy_, goal->first)) want(goal->first.sector);
        }
        auto const first = std::lower_bound(tagged_.begin(), tagged_.end(), Location{system, Sector{0, 0}},
                                            LocationLess{});
        for (auto it = first; it != tagged_.end() && it->system == system; ++it) {
            if (*it == start_) continue;
            made.tagged = true;
            if (it->sector.x <= kSectorMax && it->sector.y <= kSectorMax) {
                made.taggedCells[static_cast<std::size_t>(cellOf(it->sector))] = true;
            }
        }
        slot = std::move(made);
        return *slot;
    }

    bool usableWarpPoint(ObjectId id, Object const& point) const {
        if (!objectInSystem(galaxy_, id) || !objectInSystem(galaxy_, point.destination)) return false;
        if (empire_ != nullptr && !state_.knowsWarpLink(empire_->id, id)) return false;
        return point.sector.x <= kSectorMax && point.sector.y <= kSectorMax;
    }

    CentreField const& field(SystemId system, std::int32_t to) {
        auto const key = std::pair{system.value, to};
        auto found = fields_.find(key);
        if (found == fields_.end()) {
            found = fields_.emplace(key, centreAvoidingField(to, facts(system).radius)).first;
        }
        return found->second;
    }

    std::vector<std::int32_t> const& centre(SystemId system, std::int32_t from, std::int32_t to) {
        auto const key = std::tuple{system.value, from, to};
        auto found = centrePaths_.find(key);
        if (found == centrePaths_.end()) {
            found = centrePaths_.emplace(key, centrePath(field(system, to), from, to)).first;
        }
        return found->second;
    }

    // Every step costs a whole unit and the tie-breaks of a path stay far
    // below one, so the cells are settled one step count at a time: the
    // cells first reached from one layer form the next, and their costs are
    // final once the layer is done. A heap over (cost, cell) takes a layer's
    // cells in that order and keeps the first that gives a neighbour its
    // lowest cost, so at equal cost the predecessor with the lower (cost,
    // cell) wins here, whatever the order the layer is walked in. The search
    // ends once every cell the planner asks about is settled; the cells
    // beyond are left unsettled, and no question ever reaches them.
    //
    // `targets` (when not given, every cell the planner may ask about, each
    // to be found) names the cells the search settles.
    GridSearch const& grid(SystemId system, std::int32_t from, GridTargets const* targets = nullptr) {
        // A system holds a handful of searches, one per node cell.
        auto& held = gridsBySystem_[static_cast<std::size_t>(system.value)];
        for (auto const& [cell, index] : held) {
            if (cell == from) return grids_[index];
        }
        SystemFacts const& known = facts(system);
        GridTargets const all{known.wanted, known.wanted, 0};
        if (targets == nullptr) targets = &all;
        Cells const& wanted = targets->wanted;
        Cells const& mustFind = targets->mustFind;
        auto const from64 = static_cast<std::size_t>(from);
        auto wantedLeft = static_cast<std::int32_t>(wanted.count()) - (wanted[from64] ? 1 : 0);
        auto mustLeft = static_cast<std::int32_t>(mustFind.count()) - (mustFind[from64] ? 1 : 0);
        if (wantedLeft == 0) {
            // Nothing to settle: every question from here is about a settled
            // node, which no edge improves.
            held.emplace_back(static_cast<std::int16_t>(from), kNothingSettled);
            return grids_[kNothingSettled];
        }
        held.emplace_back(static_cast<std::int16_t>(from), grids_.size());
        GridSearch& search = grids_.emplace_back();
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
        std::int64_t step = 0;  // of the cells in the layer
        while (layerSize > 0 && wantedLeft > 0 && (mustLeft > 0 || step < targets->horizon)) {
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
                        if (held == kNoPath) {
                            next[nextSize++] = static_cast<std::int32_t>(n);
                            if (wanted[n]) --wantedLeft;
                            if (mustFind[n]) --mustLeft;
                        }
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
            ++step;
        }
        return search;
    }

    bool straightAllowed(SystemId system) {
        SystemFacts const& known = facts(system);
        return !known.anyDamaging && !known.tagged;
    }

    std::int64_t inSystemCost(SystemId system, Sector a, Sector b) {
        if (a == b) return 0;
        if (facts(system).destructive) {
            return kRouteStepCost * static_cast<std::int64_t>(centre(system, cellOf(a), cellOf(b)).size());
        }
        if (straightAllowed(system)) {
            std::int64_t const dx = std::abs(static_cast<std::int32_t>(b.x) - a.x);
            std::int64_t const dy = std::abs(static_cast<std::int32_t>(b.y) - a.y);
            return std::max(dx, dy) * kRouteStepCost + std::min(dx, dy) * kRouteDiagonalCost +
                   std::abs(dx - dy) * kRouteStraightCost;
        }
        return grid(system, cellOf(a)).cost[static_cast<std::size_t>(cellOf(b))];
    }

    // The node of the Location, or -1 when the search has not reached it.
    std::int32_t nodeAt(Location const& at) const {
        for (auto const& [cell, node] : nodesBySystem_[static_cast<std::size_t>(at.system.value)]) {
            if (cell == cellOf(at.sector)) return node;
        }
        return -1;
    }

    // Only an edge that lowers a node's cost changes anything. A settled
    // node is never lowered; a node already reached at cost c is lowered
    // from here, reached at r, only by a path of fewer than (c - r) / 10^12
    // steps, so the search need go no further for it. Cells not yet reached
    // must be found wherever they are: reaching them numbers their nodes.
    void searchForOpenTargets(SystemId system, Sector here, std::int64_t reached) {
        SystemFacts const& known = facts(system);
        if (known.destructive || straightAllowed(system)) return;
        GridTargets targets;
        auto consider = [&](Location const& at) {
            auto const cell = static_cast<std::size_t>(cellOf(at.sector));
            std::int32_t const node = nodeAt(at);
            if (node < 0) {
                targets.wanted.set(cell);
                targets.mustFind.set(cell);
                return;
            }
            Node const& held = nodes_[static_cast<std::size_t>(node)];
            if (held.settled) return;
            std::int64_t const room = held.cost - reached;
            if (room <= kRouteStepCost) return;
            targets.wanted.set(cell);
            targets.horizon = std::max(targets.horizon, (room - 1) / kRouteStepCost);
        };
        for (auto goal = goalIndex_.lower_bound(Location{system, Sector{0, 0}});
             goal != goalIndex_.end() && goal->first.system == system; ++goal) {
            if (validLocation(galaxy_, goal->first)) consider(goal->first);
        }
        if (mayKnow(system)) {
            for (UsableWarpPoint const& point : known.warpPoints) consider(Location{system, point.sector});
        }
        static_cast<void>(grid(system, cellOf(here), &targets));
    }

    void relaxFrom(std::int32_t index) {
        Location const here = nodes_[static_cast<std::size_t>(index)].at;
        SystemId const system = here.system;
        searchForOpenTargets(system, here.sector, nodes_[static_cast<std::size_t>(index)].cost);
        for (auto goal = goalIndex_.lower_bound(Location{system, Sector{0, 0}});
             goal != goalIndex_.end() && goal->first.system == system; ++goal) {
            if (!validLocation(galaxy_, goal->first)) continue;
            relax(index, goal->first, inSystemCost(system, here.sector, goal->first.sector), ObjectId{});
        }
        if (!mayKnow(system)) return;
        for (UsableWarpPoint const& point : facts(system).warpPoints) {
            if (!(here.sector == point.sector)) {
                relax(index, Location{system, point.sector}, inSystemCost(system, here.sector, point.sector),
                      ObjectId{});
                continue;
            }
            if (!warpAllowed_) continue;
            Object const& far = *state_.findObject(point.destination);
            Location const arrival = far.location();
            if (!validLocation(galaxy_, arrival)) continue;
            if (!(arrival.system == start_.system) && !isGoalSystem(arrival.system) && isAvoided(arrival.system)) {
                continue;
            }
            if (!tagged_.empty() && !sweeper_ && (isTagged(here) || isTagged(arrival))) continue;
            std::int64_t const damage =
                facts(arrival.system).damaging[static_cast<std::size_t>(cellOf(arrival.sector))] ? kRouteDamageCost
                                                                                                 : 0;
            relax(index, arrival, kRouteStepCost + damage, point.id);
        }
    }

    void appendInSystem(std::vector<Location>& steps, SystemId system, Sector from, Sector to) {
        if (from == to) return;
        if (facts(system).destructive) {
            for (std::int32_t const cell : centre(system, cellOf(from), cellOf(to))) {
                steps.push_back(locationOf(system, cell));
            }
            return;
        }
        if (straightAllowed(system)) {
            Sector at = from;
            while (!(at == to)) {
                at.x = static_cast<std::uint8_t>(at.x + (to.x > at.x) - (to.x < at.x));
                at.y = static_cast<std::uint8_t>(at.y + (to.y > at.y) - (to.y < at.y));
                steps.push_back(Location{system, at});
            }
            return;
        }
        GridSearch const& search = grid(system, cellOf(from));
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

    GameState const& state_;
    Galaxy const& galaxy_;
    Location start_;
    std::span<Location const> goals_;
    bool warpAllowed_;
    bool sweeper_;
    Empire const* empire_;
    std::map<Location, std::int64_t, LocationLess> goalIndex_;
    std::vector<SystemId> goalSystems_;
    std::vector<Location> tagged_;
    std::vector<SystemId> avoid_;
    std::vector<Node> nodes_;
    std::vector<std::vector<std::pair<std::int16_t, std::int32_t>>> nodesBySystem_;  // (cell, node)
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open_;
    std::vector<std::optional<SystemFacts>> facts_;
    std::vector<std::vector<std::pair<std::int16_t, std::size_t>>> gridsBySystem_;  // (from cell, search)
    // Searches by index; the first, which settles nothing, stands for every
    // search from a cell with nothing left to ask about. A deque, so that
    // a search stays where it is as others join.
    static constexpr std::size_t kNothingSettled = 0;
    std::deque<GridSearch> grids_;
    std::map<std::pair<std::int32_t, std::int32_t>, CentreField> fields_;
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::vector<std::int32_t>> centrePaths_;
};

}  // namespace

std::optional<Route> planRoute(GameState const& state, EmpireId empire, Location start,
                               std::span<Location const> goals, std::uint16_t flags) {
    if (goals.empty() || !validLocation(state.galaxy, start)) return std::nullopt;
    return Planner(state, empire, start, goals, flags).run();
}

}  // namespace vastrel::game::movement
