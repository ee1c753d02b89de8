#include "game/ai/fleets/withdrawal.h"

#include "game/ai/planning/ai_orders.h"
#include "game/ai/situation/analysis_tables.h"
#include "game/ai/situation/measures.h"
#include "game/ai/situation/seen_vehicles.h"
#include "game/movement/movement_rules.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace vastrel::game::ai {
namespace {

// What a list of vehicle kinds makes room for at once.
constexpr std::size_t kKindRoom = 64;

}  // namespace

bool regardsAsHostile(AiContext const& context, EmpireId other) noexcept {
    Empire const* const own = context.self();
    return own != nullptr && own->regardsAsHostile(other);
}

PlannedRoutes::PlannedRoutes(AiContext const& context) noexcept : state_(context.state), empire_(context.empire) {}

std::optional<movement::Route> const& PlannedRoutes::plan(Location const& start, std::span<Location const> goals) {
    if (!cache_ || !view_.matches(state_, empire_)) {
        planned_.clear();
        cache_.reset();
        cache_.emplace(state_, empire_);
        view_.take(state_, empire_);
    }
    auto toGoals = std::find_if(planned_.begin(), planned_.end(), [&](ToGoals const& planned) {
        return std::equal(planned.goals.begin(), planned.goals.end(), goals.begin(), goals.end());
    });
    if (toGoals == planned_.end()) {
        planned_.push_back(ToGoals{{goals.begin(), goals.end()}, {}});
        toGoals = planned_.end() - 1;
    }
    auto known = toGoals->byStart.find(start);
    if (known != toGoals->byStart.end()) return known->second;
    // A start that is one of the goals is reached at once: the plan's first
    // place settled is the start, the goal of the first index listing it.
    bool const valid = start.system.value >= 0 &&
                       static_cast<std::size_t>(start.system.value) < state_.galaxy.systems.size() &&
                       start.sector.x <= kSectorMax && start.sector.y <= kSectorMax;
    auto const at = std::find(goals.begin(), goals.end(), start);
    std::optional<movement::Route> route;
    if (valid && at != goals.end()) {
        route.emplace();
        route->goalIndex = at - goals.begin();
    } else {
        route = movement::planRoute(*cache_, start, goals, movement::kRouteWarpPoints);
    }
    return toGoals->byStart.emplace(start, std::move(route)).first->second;
}

PlannedRoutes& PlannedRoutes::of(AiContext& context, std::optional<PlannedRoutes>& own) {
    // A copy of the context carries the scope's address but not its state.
    SharedRoutesScope* const scope = context.sharedRoutes;
    std::optional<PlannedRoutes>& routes = scope != nullptr && &scope->context_ == &context ? scope->routes_ : own;
    if (!routes) routes.emplace(context);
    return *routes;
}

SharedRoutesScope::SharedRoutesScope(AiContext& context) noexcept
    : context_(context), outer_(context.sharedRoutes) {
    context.sharedRoutes = this;
}

SharedRoutesScope::~SharedRoutesScope() { context_.sharedRoutes = outer_; }

Withdrawal::Withdrawal(AiContext& context) : context_(context) {}

std::optional<Location> Withdrawal::nearest(Location const& start, std::span<Location const> goals) {
    if (goals.empty()) return std::nullopt;
    std::optional<movement::Route> const& route = PlannedRoutes::of(context_, routes_).plan(start, goals);
    if (!route || route->goalIndex < 0 || static_cast<std::size_t>(route->goalIndex) >= goals.size())
        return std::nullopt;
    return goals[static_cast<std::size_t>(route->goalIndex)];
}

OrderList Withdrawal::ordersFrom(Location const& start) {
    GameState const& state = context_.state;
    if (!own_) {
        own_.emplace();
        supply_.emplace();
        Empire const* const self = context_.self();
        bool const everySystem = state.options.all_systems_seen;
        SupplyPlaces const supplied(context_);
        for (Colony const& colony : context_.colonies()) {
            Object const* const planet = objectAt(state, colony.planet);
            if (planet == nullptr) continue;
            Location const place = planet->location();
            if (colony.owner == context_.empire) own_->push_back(place);
            bool const known = everySystem || (self != nullptr && self->knowledge.hasExplored(place.system));
            if (known && supplied.holds(place)) supply_->push_back(place);
        }
        // Nothing is ordered while the places are listed, so the hostiles
        // stand where they are for the whole list; they are asked about at
        // the supply points only.
        ArmedHostilePlaces const hostiles(context_, *supply_);
        std::erase_if(*supply_, [&](Location const& place) { return hostiles.holds(place); });
    }
    auto const toward = [&](Location const& goal) {
        OrderList orders;
        if (goal != start) orders.push_back(moveToOrder(goal));
        return orders;
    };
    if (std::optional<Location> const goal = nearest(start, *supply_)) return toward(*goal);
    if (std::optional<Location> const goal = nearest(start, *own_)) return toward(*goal);
    if (!context_.home.system.isNone() && context_.home != start) return {moveToOrder(context_.home)};
    return {};
}

OrderList AiContext::withdrawalOrders(Location const& from) {
    Withdrawal withdrawal(*this);
    return withdrawal.ordersFrom(from);
}

VehicleKinds::Kind* VehicleKinds::kindOf(Vehicle const& vehicle) {
    if (!vehicle.stacks.empty()) return nullptr;
    for (auto kind = kinds_.rbegin(); kind != kinds_.rend(); ++kind) {
        if (kind->design == vehicle.design && kind->status == vehicle.status && kind->owner == vehicle.owner &&
            kind->count == vehicle.count && kind->damage == vehicle.component_damage)
            return &*kind;
    }
    // An empire has some dozens of kinds: room for them spares the list
    // its growing, which copies every damage list each time.
    if (kinds_.capacity() == 0) kinds_.reserve(kKindRoom);
    return &kinds_.emplace_back(
        Kind{vehicle.design, vehicle.status, vehicle.owner, vehicle.count, vehicle.component_damage, {}, {}, {}});
}

VehicleKinds::Supply VehicleKinds::workedSupply(Vehicle const& vehicle) const {
    if (rules_.unlimitedSupply(state_, vehicle)) return Supply{true, 0};
    // Rules::supplyPerMove, its unlimited-supply check just made.
    return Supply{false, movement::limitedSupplyPerMove(rules_, state_, vehicle)};
}

VehicleKinds::Supply VehicleKinds::supply(Vehicle const& vehicle) {
    Kind* const kind = kindOf(vehicle);
    if (kind == nullptr) return workedSupply(vehicle);
    if (!kind->supply) kind->supply = workedSupply(vehicle);
    return *kind->supply;
}

std::int64_t VehicleKinds::broken(Vehicle const& vehicle) {
    Kind* const kind = kindOf(vehicle);
    if (kind == nullptr) return brokenComponents(rules_, state_, vehicle);
    if (!kind->broken) kind->broken = brokenComponents(rules_, state_, vehicle);
    return *kind->broken;
}

bool VehicleKinds::hasSpaceYard(Vehicle const& vehicle) {
    Kind* const kind = kindOf(vehicle);
    if (kind == nullptr) return rules_.hasSpaceYard(state_, vehicle);
    if (!kind->spaceYard) kind->spaceYard = rules_.hasSpaceYard(state_, vehicle);
    return *kind->spaceYard;
}

namespace {

// A seen vehicle that would fight us where it stands if its design mounts a
// weapon.
bool mayFight(AiContext const& context, Vehicle const& vehicle) noexcept {
    return vehicle.count > 0 && vehicle.status != kVehicleMothballed && regardsAsHostile(context, vehicle.owner) &&
           vehicle.design >= 0 && static_cast<std::size_t>(vehicle.design) < context.state.designs.size();
}

// A seen vehicle that would fight us where it stands. Most hostile designs
// are asked nothing else, so only their weapons are counted, not their
// whole figures, type and role.
bool isArmedHostile(AiContext& context, Vehicle const& vehicle) {
    return mayFight(context, vehicle) &&
           mountsWeapon(*context.rules, context.state.designs[static_cast<std::size_t>(vehicle.design)]);
}

bool placeBefore(Location const& a, Location const& b) noexcept {
    return std::tie(a.system, a.sector.x, a.sector.y) < std::tie(b.system, b.sector.x, b.sector.y);
}

}  // namespace

bool mountsWeapon(Rules const& rules, Design const& design) noexcept {
    if (rules.vehicleSize(static_cast<std::uint32_t>(design.hull)) == nullptr) return false;
    return std::any_of(design.entries.begin(), design.entries.end(), [&](DesignEntry const& entry) {
        Component const* const component = rules.component(static_cast<std::uint32_t>(entry.component));
        return component != nullptr && component->weapon.type != WeaponType::None;
    });
}

bool AiContext::armedHostileAt(Location const& location) {
    Empire const* const own = self();
    if (own == nullptr) return false;
    for (Vehicle const* const vehicle : seenVehicles(state, own->knowledge.seen_vehicles)) {
        if (vehicle->location == location && isArmedHostile(*this, *vehicle)) return true;
    }
    return false;
}

ArmedHostilePlaces::ArmedHostilePlaces(AiContext& context, std::span<Location const> asked) {
    Empire const* const own = context.self();
    if (own == nullptr || asked.empty()) return;
    // Of the many vehicles seen, few stand in the systems asked about:
    // those are told apart by system first.
    std::vector<Location> askedPlaces(asked.begin(), asked.end());
    std::sort(askedPlaces.begin(), askedPlaces.end(), placeBefore);
    std::vector<bool> askedSystems(context.state.galaxy.systems.size(), false);
    for (Location const& place : askedPlaces) {
        if (place.system.value >= 0 && static_cast<std::size_t>(place.system.value) < askedSystems.size())
            askedSystems[static_cast<std::size_t>(place.system.value)] = true;
    }
    auto const isAsked = [&](Location const& at) {
        auto const system = static_cast<std::size_t>(at.system.value);
        if (at.system.value >= 0 && system < askedSystems.size() && !askedSystems[system]) return false;
        return std::binary_search(askedPlaces.begin(), askedPlaces.end(), at, placeBefore);
    };
    // The hostiles seen are a few designs many times over: each design's
    // weapons are looked for once, by design id (-1 until then).
    std::vector<std::int8_t> armed;
    for (Vehicle const* const vehicle : seenVehicles(context.state, own->knowledge.seen_vehicles)) {
        if (!isAsked(vehicle->location) || !mayFight(context, *vehicle)) continue;
        auto const design = static_cast<std::size_t>(vehicle->design);
        if (armed.empty()) armed.assign(context.state.designs.size(), -1);
        if (armed[design] < 0) armed[design] = mountsWeapon(*context.rules, context.state.designs[design]) ? 1 : 0;
        if (armed[design] != 0) places_.push_back(vehicle->location);
    }
    std::sort(places_.begin(), places_.end(), placeBefore);
}

bool ArmedHostilePlaces::holds(Location const& location) const noexcept {
    return std::binary_search(places_.begin(), places_.end(), location, placeBefore);
}

// Rules::resupplyAt asks of the planets in the place's sector (those its
// system lists) whether the colony there is the empire's or an ally's and
// generates supply; here each colony is asked once, and its planet's place
// is kept when it would be found so. Every colony asked whether it
// generates supply made that list of abilities of each colony near it.
SupplyPlaces::SupplyPlaces(AiContext const& context) {
    GameState const& state = context.state;
    // Whether each empire is an ally, asked once (-1 until then).
    std::vector<std::int8_t> allies(state.empires.size(), -1);
    auto const partner = [&](EmpireId owner) {
        if (owner == context.empire) return true;
        if (owner.value < 0 || static_cast<std::size_t>(owner.value) >= allies.size())
            return state.allied(context.empire, owner);
        std::int8_t& known = allies[static_cast<std::size_t>(owner.value)];
        if (known < 0) known = state.allied(context.empire, owner) ? 1 : 0;
        return known != 0;
    };
    for (Colony const& colony : context.colonies()) {
        if (!partner(colony.owner)) continue;
        Object const* const planet = objectAt(state, colony.planet);
        if (planet == nullptr || (planet->kind != kObjectPlanet && planet->kind != kObjectAsteroidField)) continue;
        if (state.findColony(colony.planet) != &colony) continue;
        System const* const system = state.findSystem(planet->system);
        if (system == nullptr || std::find(system->objects.begin(), system->objects.end(), colony.planet) ==
                                     system->objects.end())
            continue;
        if (colonyHasAbility(*context.rules, state, colony, AbilityType::SupplyGeneration))
            places_.push_back(planet->location());
    }
    std::sort(places_.begin(), places_.end(), placeBefore);
}

bool SupplyPlaces::holds(Location const& location) const noexcept {
    return std::binary_search(places_.begin(), places_.end(), location, placeBefore);
}

}  // namespace vastrel::game::ai
