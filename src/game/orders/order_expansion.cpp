// Expanding goal orders: each order given to a vehicle or fleet becomes the
// orders that carry it out, walked with the group's cursor.

#include "game/orders/order_expansion.h"

#include "game/actions/order_kind.h"
#include "game/movement/route_planning.h"
#include "game/orders/goal_places.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <unordered_set>

namespace vastrel::game {
namespace {

// "all": the Load Cargo that Colonize adds takes every colonist there is.
inline constexpr std::int32_t kLoadEverything = -1;

// The upper bound matters too: an owner beyond the empire list makes expand copy its orders
// through unchanged.
bool ownerIsEmpire(GameState const& state, EmpireId owner) noexcept {
    return owner.value >= 0 && static_cast<std::size_t>(owner.value) < state.empires.size();
}

// Where route searches for the group start.
Location routeStart(GameState const& state, OrderCursor const& cursor) {
    // The origin does not move during a walk, so while it is valid every search of the walk starts
    // from the same place, whatever orders came before. Only without a valid origin does the start
    // follow the cursor.
    return orders::validLocation(state.galaxy, cursor.origin) ? cursor.origin : cursor.location;
}

// Where an order that names an object applies; nowhere (so no move) when
// the object does not exist.
Location objectPlace(GameState const& state, std::int32_t object) {
    Object const* const found = orders::existingObject(state, object);
    return found != nullptr ? found->location() : Location{};
}

// One walk over a list. The walk changes neither the state nor the group,
// so what a Resupply or Repair chooses from one start is worked out once
// however often the list repeats the order, and the unexplored warp points
// and the other vehicles' claims on them are listed once; a list of tens of
// thousands of goal orders then costs little more than its length.
class Expander {
public:
    Expander(Rules const& rules, GameState const& state, OrderCursor& cursor, OrderList& output)
        : rules_(rules), state_(state), cursor_(cursor), output_(output) {}

    void expand(Order const& order) {
        // The order is copied without advancing the cursor.
        if (!ownerIsEmpire(state_, cursor_.owner)) {
            output_.push_back(order);
            return;
        }
        switch (static_cast<OrderKind>(order.kind)) {
        case OrderKind::WarpThrough:
            state_.appendWithMove(cursor_, objectPlace(state_, order.object), order, output_);
            return;
        case OrderKind::Attack:
            // Attacking a warp point means going through it, so the order is replaced by Warp
            // Through. An attack on anything else leaves the switch and is appended as given.
            if (Object const* const point = orders::existingObject(state_, order.object);
                point != nullptr && point->kind == kObjectWarpPoint) {
                Order warp = orders::newOrder(orderKindValue(OrderKind::WarpThrough));
                warp.location = point->location();
                warp.object = order.object;
                state_.appendWithMove(cursor_, point->location(), warp, output_);
                return;
            }
            break;
        case OrderKind::Resupply:
            // When no place is found, moveTo appends nothing, so the Resupply order disappears
            // from the output.
            moveTo(choose(resupply_, [&] {
                return std::vector<std::vector<Location>>{orders::resupplyPlaces(rules_, state_, cursor_)};
            }));
            return;
        case OrderKind::Repair:
            // The facilities form the first list and the ships the second, so a repair ship is
            // chosen only when no facility can be reached, even if the ship is nearer.
            moveTo(choose(repair_, [&] {
                orders::RepairPlaces places = orders::repairPlaces(rules_, state_, cursor_);
                return std::vector<std::vector<Location>>{std::move(places.facilities), std::move(places.ships)};
            }));
            return;
        case OrderKind::Explore:
            explore();
            return;
        case OrderKind::Colonize: {
            // The test looks at what the origin vehicle carried at the start, not at the cursor's
            // running flag. An amount of 1 marks a Colonize that has been expanded already, which
            // gets no second load order.
            if (!cursor_.originCarriesColonists && order.amount != 1) {
                Order load = orders::newOrder(orderKindValue(OrderKind::LoadCargo));
                load.location = cursor_.location;
                load.amount = kLoadEverything;
                append(load);
            }
            // The copy is marked with amount 1, so expanding the result again does not put another
            // Load Cargo before it.
            Order colonize = order;
            colonize.amount = 1;
            state_.appendWithMove(cursor_, objectPlace(state_, order.object), colonize, output_);
            return;
        }
        case OrderKind::LoadCargo:
        case OrderKind::DropCargo:
        case OrderKind::LaunchUnits:
        case OrderKind::RecoverUnits:
            state_.appendWithMove(cursor_, order.location, order, output_);
            return;
        default:
            break;
        }
        // Reached by kinds without a case above and by attacks on something other than a warp
        // point: the order stays as it is and only the cursor follows it.
        append(order);
    }

private:
    // The place chosen from one start, kept for the rest of the walk.
    struct Choice {
        // An empty place means the search ran and found nothing. That differs from an empty
        // std::optional<Choice>, which means no search has run yet.
        Location start;
        std::optional<Location> place;
    };

    void append(Order const& order) {
        output_.push_back(order);
        state_.advanceCursor(cursor_, order);
    }

    // Unlike appendWithMove, this adds the move even when the cursor already stands at the place.
    void moveTo(std::optional<Location> const& place) {
        if (!place) return;
        Order move = orders::newOrder(orderKindValue(OrderKind::MoveTo));
        move.location = *place;
        append(move);
    }

    // The nearest reachable place of the first list that has one.
    template <typename Lists>
    std::optional<Location> choose(std::optional<Choice>& kept, Lists lists) {
        Location const start = routeStart(state_, cursor_);
        // A remembered failure is returned as well, so an unreachable goal is not searched for
        // again from the same start. The lists are passed as a callable and are built only past
        // this point.
        if (kept && kept->start == start) return kept->place;
        // The start is stored with no place before the search, which is how a search without a
        // result is remembered.
        kept = Choice{start, std::nullopt};
        for (std::vector<Location> const& places : lists()) {
            if (std::optional<std::size_t> const chosen = rules_.nearestReachable(state_, cursor_, places)) {
                kept->place = places[*chosen];
                break;
            }
        }
        return kept->place;
    }

    // Turns an Explore into a move to the nearest unclaimed warp point and a Warp Through. It adds
    // nothing when the group may not use warp points, no point is left or none can be reached.
    void explore() {
        if ((rules_.routeOptions(state_, cursor_) & movement::kRouteWarpPoints) == 0) return;
        if (!exploreReady_) {
            unexplored_ = orders::unexploredWarpPoints(state_, cursor_.owner);
            std::vector<std::int32_t> const others = orders::claimedByOthers(state_, cursor_);
            claimed_.insert(others.begin(), others.end());
            exploreReady_ = true;
        }
        // Points that this list already warps through are claimed too, so two Explore orders in a
        // row choose different points. Only orders added since the last look are read: with
        // claimedUpTo_ at 5, reading resumes at index 5.
        std::vector<std::int32_t> fresh;
        orders::addWarpClaims(output_, claimedUpTo_, fresh);
        claimed_.insert(fresh.begin(), fresh.end());
        claimedUpTo_ = output_.size();

        // Both lists grow together, so the index the search returns for a place also names its
        // warp point.
        std::vector<ObjectId> points;
        std::vector<Location> places;
        for (ObjectId const id : unexplored_) {
            if (claimed_.contains(id.value)) continue;
            points.push_back(id);
            places.push_back(state_.galaxy.objects[static_cast<std::size_t>(id.value)].location());
        }
        Location const start = routeStart(state_, cursor_);
        // The search is skipped when the same candidates already failed from the same start.
        // Before the first failure unreachable_ is empty, and places is not, so the two cannot
        // match by accident.
        if (places.empty() || (unreachableFrom_ == start && unreachable_ == places)) return;
        std::optional<std::size_t> const chosen = rules_.nearestReachable(state_, cursor_, places);
        if (!chosen) {
            unreachableFrom_ = start;
            unreachable_ = std::move(places);
            return;
        }
        Location const place = places[*chosen];
        // The move comes first, since the warp has to be made from the point's own sector;
        // appending the warp then carries the cursor to the far side.
        if (orders::validLocation(state_.galaxy, place)) moveTo(place);
        Order warp = orders::newOrder(orderKindValue(OrderKind::WarpThrough));
        warp.location = place;
        warp.object = points[*chosen].value;
        append(warp);
    }

    // The walk borrows these four, so they must outlive the Expander; it writes only to the cursor
    // and the output.
    Rules const& rules_;
    GameState const& state_;
    OrderCursor& cursor_;
    OrderList& output_;
    std::optional<Choice> resupply_;
    std::optional<Choice> repair_;
    bool exploreReady_ = false;
    std::vector<ObjectId> unexplored_;
    std::unordered_set<std::int32_t> claimed_;
    // Starts at 0 even if the output already holds orders, so the first Explore also takes in the
    // claims of the orders kept in front.
    std::size_t claimedUpTo_ = 0;
    Location unreachableFrom_;
    std::vector<Location> unreachable_;
};

}  // namespace

std::uint16_t Rules::routeOptions(GameState const& state, OrderCursor const& cursor) const {
    std::uint16_t options = 0;
    Empire const* const owner = state.findEmpire(cursor.owner);
    // A single fighter in the group bars warp points for all of it.
    bool const fighter = std::any_of(cursor.vehicles.begin(), cursor.vehicles.end(), [&](VehicleId id) {
        Vehicle const* const member = state.findVehicle(id);
        return member != nullptr && vehicleType(state, *member) == VehicleType::Fighter;
    });
    // An owner that is not found is treated like an ordinary empire; only a neutral owner loses
    // the warp points.
    if (!fighter && (owner == nullptr || !owner->isNeutral())) options |= movement::kRouteWarpPoints;
    // Without a lead the first vehicle stands in for it. Only this one vehicle decides the mine
    // sweeper option, whatever the others can do.
    VehicleId const lead = cursor.lead.isSome() ? cursor.lead
                           : cursor.vehicles.empty() ? VehicleId::none()
                                                     : cursor.vehicles.front();
    Vehicle const* const leader = lead.isSome() ? state.findVehicle(lead) : nullptr;
    if (leader != nullptr && state.isMineSweeper(*leader)) options |= movement::kRouteMineSweeper;
    return options;
}

// The result is an index into the candidates as passed, so callers must keep that list unchanged
// until they have used it. No candidates, no valid start and no route all give the same empty
// answer.
std::optional<std::size_t> Rules::nearestReachable(GameState const& state, OrderCursor const& cursor,
                                                   std::span<Location const> candidates) const {
    Location const start = routeStart(state, cursor);
    if (candidates.empty() || !orders::validLocation(state.galaxy, start)) return std::nullopt;
    std::optional<movement::Route> const route =
        movement::planRoute(state, cursor.owner, start, candidates, routeOptions(state, cursor));
    if (!route) return std::nullopt;
    return static_cast<std::size_t>(route->goalIndex);
}

// Each call makes its own Expander, so chosen places are not remembered between calls. Claims
// already in the output still count, because a new Expander reads it from the beginning.
void Rules::expandOrder(GameState const& state, OrderCursor& cursor, Order const& order, OrderList& output) const {
    Expander(*this, state, cursor, output).expand(order);
}

// Orders at the front that equal the old list are copied without being expanded again; expansion
// begins at the first difference. With old A, B, C and new A, B, D, E, kept is 2: A and B are
// copied, D and E expanded.
OrderList Rules::expandOrders(GameState const& state, OrderCursor& cursor, OrderList const& oldOrders,
                              OrderList const& newOrders) const {
    OrderList output;
    if (newOrders.empty()) return output;
    // Given both ends, std::mismatch stops at the shorter list, so a new list that only adds
    // orders expands just the added ones.
    auto const differs = std::mismatch(newOrders.begin(), newOrders.end(), oldOrders.begin(), oldOrders.end());
    auto const kept = static_cast<std::size_t>(differs.first - newOrders.begin());
    output.reserve(newOrders.size());
    for (std::size_t i = 0; i < kept; ++i) {
        output.push_back(newOrders[i]);
        // The kept orders must still move the cursor, or the first new order would be expanded
        // from the wrong place.
        state.advanceCursor(cursor, newOrders[i]);
    }
    Expander expander(*this, state, cursor, output);
    // One Expander serves all the new orders, which lets repeated goals share their searches and
    // claims.
    for (std::size_t i = kept; i < newOrders.size(); ++i) expander.expand(newOrders[i]);
    return output;
}

}  // namespace vastrel::game
