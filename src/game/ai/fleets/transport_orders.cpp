// Medical ships to the plague, and population transports between crowded
// colonies and colonies with room.

#include "game/ai/planning/ai_context.h"
#include "game/ai/planning/ai_orders.h"
#include "game/ai/fleets/go_then_do.h"
#include "game/ai/fleets/withdrawal.h"
#include "datafile/names.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <string_view>

namespace vastrel::game::ai {
namespace {

// Plans one pass over the idle ships of the transports minister. While a plague is known, ships
// with a medical bay are sent to it; the remaining lone population transports either load people
// at a crowded colony or carry them to one with room, and withdraw when neither yields an order.
// Atmosphere names decide which colonies fit. A set of colonies already promised a delivery is
// filled from standing orders before the loop and grows as ships get destinations, so it must be
// shared by the whole pass.
constexpr std::int64_t kSourcePopulation = 1000;

// What people of the empire's race breathe; nothing for an empire the state
// lacks.
std::string_view atmosphereOf(GameState const& state, EmpireId race) {
    Empire const* const empire = state.findEmpire(race);
    // The view points into the empire's record, so anything kept longer has to be copied, as
    // atmospheresWithRoom does by storing strings.
    return empire != nullptr ? std::string_view(empire->race.atmosphere) : std::string_view{};
}

// The one atmosphere every group with people breathes; nothing when they
// differ or nobody lives there.
std::optional<std::string_view> sharedAtmosphere(GameState const& state, Colony const& colony) {
    std::optional<std::string_view> shared;
    for (PopulationGroup const& group : colony.population) {
        // Emptied groups don't count: 800 people of one race beside a group of 0 of another still
        // share one atmosphere.
        if (group.amount <= 0) continue;
        std::string_view const breathes = atmosphereOf(state, group.race);
        if (!shared) {
            shared = breathes;
        } else if (!datafile::sameName(*shared, breathes)) {
            return std::nullopt;
        }
    }
    return shared;
}

bool freeOfHostiles(AiContext const& context, SystemId system) {
    std::vector<std::int64_t> const& strength = context.situation.hostileStrength;
    // A system outside the table has no recorded strength and counts as free; the sign is tested
    // first because the cast would turn a negative id into a huge index.
    if (system.value < 0 || static_cast<std::size_t>(system.value) >= strength.size()) return true;
    return strength[static_cast<std::size_t>(system.value)] == 0;
}

std::optional<Location> plagueLocation(AiContext const& context) {
    std::optional<Location> found;
    for (Colony const& colony : context.ourColonies()) {
        if (colony.plague_level <= 0) continue;
        // Each later plagued colony replaces the earlier one, so the last in colony order wins and
        // every medical ship of the pass goes to that one place.
        if (Object const* const planet = context.state.findObject(colony.planet)) found = planet->location();
    }
    return found;
}

// Looks at the orders of all the empire's vehicles, not just idle transports, so a delivery
// already under way keeps its colony from being picked again.
std::set<std::int32_t> existingDropTargets(AiContext const& context) {
    std::set<std::int32_t> targets;
    for (Vehicle const& vehicle : context.ourVehicles()) {
        for (Order const& order : vehicle.orders) {
            if (order.kind == kOrderDropCargo && order.object != -1) targets.insert(order.object);
        }
    }
    return targets;
}

struct TransportRun {
    AiContext& context;
    Withdrawal& withdrawal;
    std::set<std::int32_t>& dropTargets;
    // Unset until first asked for, then kept for the pass. An empty list is a valid answer too and
    // isn't worked out again.
    std::optional<std::vector<std::string>> roomAtmospheres;

    std::vector<std::string> const& atmospheresWithRoom() {
        if (roomAtmospheres) return *roomAtmospheres;
        roomAtmospheres.emplace();
        GameState const& state = context.state;
        for (Colony const& colony : context.ourColonies()) {
            Object const* const planet = state.findObject(colony.planet);
            if (planet == nullptr || !freeOfHostiles(context, planet->system)) continue;
            if (colony.totalPopulation() >= context.rules->maxPopulation(state, colony)) continue;
            // The two cases mirror chooseDropColony: a breathable colony takes those who breathe
            // the planet's air, any other one takes its residents' kin, so there the residents'
            // atmosphere is listed instead.
            if (state.breathable(colony)) {
                roomAtmospheres->push_back(planet->atmosphere);
            } else if (std::optional<std::string_view> const shared = sharedAtmosphere(state, colony)) {
                roomAtmospheres->emplace_back(*shared);
            }
        }
        return *roomAtmospheres;
    }

    // Picks the nearest reachable colony that may give people and orders loading there. With no
    // such colony the order list stays empty, which makes the caller withdraw the ship.
    void load(Vehicle const& vehicle, std::vector<EmpireId> const& aboard, OrderList& orders) {
        GameState const& state = context.state;
        std::vector<std::string> const& room = atmospheresWithRoom();
        std::vector<std::uint32_t> const& jumps = context.jumpDistances(vehicle.location.system);
        Object const* source = nullptr;
        std::uint32_t best = kUnreachable;
        for (Colony const& colony : context.ourColonies()) {
            // A colony of exactly 1000 may give people, one of 999 may not.
            if (colony.totalPopulation() < kSourcePopulation) continue;
            Object const* const planet = state.findObject(colony.planet);
            if (planet == nullptr || !freeOfHostiles(context, planet->system)) continue;
            std::optional<std::string_view> const shared = sharedAtmosphere(state, colony);
            if (!shared) continue;
            bool const wanted = std::any_of(room.begin(), room.end(), [&](std::string const& atmosphere) {
                return datafile::sameName(planet->atmosphere, atmosphere);
            });
            if (!wanted) continue;
            auto const system = static_cast<std::size_t>(planet->system.value);
            std::uint32_t const distance = system < jumps.size() ? jumps[system] : kUnreachable;
            // Only a strictly shorter way replaces the choice, so among distances 4, 2 and 2 the
            // second colony is taken and the third is not.
            if (distance == kUnreachable || (source != nullptr && distance >= best)) continue;
            source = planet;
            best = distance;
        }
        if (source == nullptr) return;
        Order loading = plainOrder(kOrderLoadCargo);
        loading.location = source->location();
        loading.amount = -1;
        goThenDo(vehicle.location, orders, loading.location, loading);
        // When loading happens on the spot, a destination can follow in the same list. It is
        // chosen by the races aboard before loading, so a ship that arrived empty gets no drop
        // order here.
        if (loading.location == vehicle.location) context.chooseDropColony(vehicle.location, aboard, dropTargets, orders);
    }
};

}  // namespace

// Appends a drop at the least populated colony that suits everyone aboard or already houses some
// of their kin. Without passengers or a fitting colony it leaves the orders and the target set
// untouched.
void AiContext::chooseDropColony(Location const& from, std::vector<EmpireId> const& aboard,
                                 std::set<std::int32_t>& dropTargets, OrderList& orders) {
    if (aboard.empty()) return;
    Object const* winner = nullptr;
    std::int64_t fewest = 0;
    for (Colony const& colony : ourColonies()) {
        Object const* const planet = state.findObject(colony.planet);
        if (planet == nullptr || !freeOfHostiles(*this, planet->system) || dropTargets.contains(planet->id.value))
            continue;
        std::int64_t const total = colony.totalPopulation();
        if (total >= rules->maxPopulation(state, colony)) continue;
        bool const everyoneBreathes = std::all_of(aboard.begin(), aboard.end(), [&](EmpireId race) {
            return datafile::sameName(atmosphereOf(state, race), planet->atmosphere);
        });
        // Where the colony isn't breathable, one living group of a race aboard is enough, even if
        // other passengers have no kin there.
        bool const kinLiveThere =
            !state.breathable(colony) &&
            std::any_of(colony.population.begin(), colony.population.end(), [&](PopulationGroup const& group) {
                return group.amount > 0 && std::find(aboard.begin(), aboard.end(), group.race) != aboard.end();
            });
        if (!everyoneBreathes && !kinLiveThere) continue;
        // On equal totals the earlier colony stays: of 300, 120 and 120 the second wins. The
        // starting value of fewest is never compared, since winner is tested first.
        if (winner != nullptr && total >= fewest) continue;
        winner = planet;
        fewest = total;
    }
    if (winner == nullptr) return;
    Order drop = plainOrder(kOrderDropCargo);
    drop.location = winner->location();
    drop.object = winner->id.value;
    drop.amount = -1;
    // Claiming the colony at once sends the next transport of this pass elsewhere.
    if (goThenDo(from, orders, drop.location, drop)) dropTargets.insert(winner->id.value);
}

void AiContext::planPopulationTransports() {
    if (!ministerOn(MinisterArea::Transports) || neutral) return;
    std::set<std::int32_t> dropTargets = existingDropTargets(*this);
    std::optional<Location> const plague = plagueLocation(*this);
    // One object serves all ships, because it lists the places to withdraw to on first use and
    // reuses them afterwards.
    Withdrawal withdrawal(*this);
    TransportRun run{*this, withdrawal, dropTargets, std::nullopt};
    for (VehicleId const id : ministerVehicles(MinisterArea::Transports)) {
        Vehicle const* vehicle = state.findVehicle(id);
        if (vehicle == nullptr || !isVehicleIdle(*vehicle)) continue;
        // Tested before the fleet check below, since a medical ship is taken out of its fleet
        // while other fleet members are passed over.
        if (plague && rules->vehicleAbilitiesHold(state, *vehicle, AbilityType::MedicalBay)) {
            if (!vehicle->fleet.isNone()) {
                submitCommand(cmd::LeaveFleet{id});
                // The command may change the state, so the earlier pointer is not relied on and
                // the ship is looked up again.
                vehicle = state.findVehicle(id);
                if (vehicle == nullptr) continue;
            }
            OrderList orders;
            if (vehicle->location != *plague) orders.push_back(moveToOrder(*plague));
            orderVehicle(id, std::move(orders), false);
            continue;
        }
        if (!vehicle->fleet.isNone()) continue;
        if (designInfo(vehicle->design).typeName != "Population Transport") continue;
        std::int32_t const capacity = rules->cargoCapacity(state, *vehicle);
        if (capacity <= 0) continue;
        std::vector<EmpireId> aboard;
        // A race may be listed twice if it has two groups; the tests in chooseDropColony give the
        // same answer either way.
        for (PopulationGroup const& group : vehicle->cargo.population) {
            if (group.amount > 0) aboard.push_back(group.race);
        }
        OrderList orders;
        // The halving is in whole numbers: with a capacity of 75 the limit is 37, so 37 used still
        // loads and 38 goes to a drop colony. A ship without people loads however full it is.
        std::int64_t const used = rules->cargoUsed(state, vehicle->cargo);
        // Half full or less: take on more before going anywhere.
        if (aboard.empty() || used <= capacity / 2) {
            run.load(*vehicle, aboard, orders);
        } else {
            chooseDropColony(vehicle->location, aboard, dropTargets, orders);
        }
        if (orders.empty()) orders = withdrawal.ordersFrom(vehicle->location);
        orderVehicle(id, std::move(orders), false);
    }
}

}  // namespace vastrel::game::ai
