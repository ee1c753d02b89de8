// The steps of an empire's end of turn that move its resources: income in,
// upkeep out (abandoning vehicles when the treasury cannot pay), and the
// storage cap.

#include "game/economy/empire_income.h"
#include "game/economy/trade_income.h"
#include "game/numbers/saturating.h"
#include "game/queries/system_vehicles.h"
#include "game/queries/unit_stacks.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "game/turn/turn_vehicles.h"

#include <algorithm>
#include <optional>
#include <fmt/format.h>

namespace vastrel::game {
namespace {

// Settles an empire's resources in separate phases, each of which does nothing for an empire that
// is missing or dead. incomePhase wears down the planets, credits the income and starts a fresh
// EconomyReport; the trade, maintenance and storage phases then write their own figures into that
// same report. So incomePhase has to come first, or it would wipe what the others wrote.
// storagePhase cuts the stock as it finds it, so it belongs after the phases that add and pay.
constexpr std::int32_t kCategoryMisc = 6;

Empire* livingEmpire(GameState& state, EmpireId id) noexcept {
    Empire* const empire = state.findEmpire(id);
    return empire != nullptr && empire->isAlive() ? empire : nullptr;
}

// Returns a reference so that the caller can change the planet's value in place. A number other
// than 1 or 2 means minerals.
std::int32_t& valueOf(Object& object, std::int64_t resource) noexcept {
    if (resource == 1) return object.organics;
    if (resource == 2) return object.radioactives;
    return object.minerals;
}

// Stops at zero: taking 50 from a value of 30 leaves 0.
void deplete(std::int32_t& value, std::int64_t amount) noexcept {
    value = clampTo32(std::max<std::int64_t>(saturatingSubtract(value, amount), 0));
}

std::int64_t positive(std::int64_t value) noexcept { return std::max<std::int64_t>(value, 0); }

// Percent games lose one point per entry and turn whatever was mined;
// finite games lose what was taken.
void wearRemoteMining(Rules const& rules, GameState& state, std::vector<RemoteMining> const& mining) {
    bool const finite = state.options.finite_resources;
    if (!finite && !rules.settings.flag("Remote Mining Decreases Asteroid Value", true)) return;
    for (RemoteMining const& entry : mining) {
        if (entry.object >= state.galaxy.objects.size()) continue;
        std::int32_t& value = valueOf(state.galaxy.objects.edit()[entry.object], entry.resource);
        // Widened to 64 bits before subtracting, so that even the lowest 32-bit value cannot
        // overflow. The planet's limits are applied afterwards.
        std::int64_t const next = finite ? saturatingSubtract(value, entry.amount) : std::int64_t{value} - 1;
        value = clampTo32(rules.clampPlanetValue(state, next));
    }
}

// Vehicles that are out of supply and cost upkeep go first. Only when there are none does the
// whole list of the empire's vehicles come into play, so a supplied vehicle is not at risk while
// an unsupplied one with upkeep exists.
std::vector<VehicleId> abandonmentCandidates(Rules const& rules, GameState const& state, EmpireId empire) {
    std::vector<VehicleId> outOfSupply;
    std::vector<VehicleId> any;
    // Each upkeep asks for the best reduction in the vehicle's system: one
    // index serves them all, made at the first vehicle out of supply.
    std::optional<SystemVehicles> index;
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner != empire || vehicle.count <= 0) continue;
        // Added before the supply test, so that the fallback list is complete.
        any.push_back(vehicle.id);
        if (vehicle.supply > 0) continue;
        if (!index) index.emplace(state, SystemVehicles::PlacesOnly{});
        Resources const upkeep = rules.vehicleMaintenance(state, vehicle, &*index);
        if (upkeep.minerals > 0 || upkeep.organics > 0 || upkeep.radioactives > 0) outOfSupply.push_back(vehicle.id);
    }
    return outOfSupply.empty() ? any : outOfSupply;
}

}  // namespace

void TurnContext::incomePhase(EmpireId empireId) {
    if (livingEmpire(*state, empireId) == nullptr) return;
    // The whole income is worked out before a planet is depleted, so this turn's figures rest on
    // the values from before the mining.
    EmpireIncome const income = rules->empireIncome(*state, empireId, keptVehiclePlaces(*state).get());
    for (Depletion const& depletion : income.depletions) {
        if (depletion.planet.value < 0 ||
            static_cast<std::size_t>(depletion.planet.value) >= state->galaxy.objects.size())
            continue;
        Object* const planet = &state->galaxy.objects.edit()[static_cast<std::size_t>(depletion.planet.value)];
        deplete(planet->minerals, depletion.amount.minerals);
        deplete(planet->organics, depletion.amount.organics);
        deplete(planet->radioactives, depletion.amount.radioactives);
    }
    wearRemoteMining(*rules, *state, income.mining);

    EmpireId const master = state->overlordOf(empireId);
    // The overlord is credited here, in the subject's own phase, and only if it is alive. The
    // subject's side is taken off in the gain below.
    if (master != empireId) {
        if (Empire* const overlord = livingEmpire(*state, master))
            overlord->stored = cappedAdd(overlord->stored, income.tariffs_out);
    }
    Empire& empire = *state->findEmpire(empireId);
    Resources const delivered = income.production.delivered;
    Resources const other = saturatingAdd(saturatingAdd(income.generated, income.floor), income.computer_bonus);
    // With 500 delivered, 100 mined, 50 of other income and 65 in tariffs the gain is 585. It can
    // be negative when tariffs exceed the rest.
    Resources const gain =
        saturatingSubtract(saturatingAdd(saturatingAdd(delivered, income.remote_mining), other), income.tariffs_out);
    empire.stored = cappedAdd(empire.stored, gain);
    empire.addResearchAndIntel(positive(income.research), positive(income.intelligence));

    EconomyReport& report = empire.economy;
    // Clears last turn's figures, so that the fields left for later phases start empty.
    report = EconomyReport{};
    report.colonies = delivered;
    report.remote_mining = income.remote_mining;
    report.other_income = other;
    report.tariffs_out = income.tariffs_out;
    report.undelivered = income.production.undelivered;
    report.research = std::min(income.research, kAmountCap);
    report.intelligence = std::min(income.intelligence, kAmountCap);
}

void TurnContext::tradePhase(EmpireId empireId) {
    if (livingEmpire(*state, empireId) == nullptr) return;
    TradeIncome const trade = tradeIncome(*rules, *state, empireId);
    Empire& empire = *state->findEmpire(empireId);
    Resources const pure = pureTrade(trade);
    empire.stored = cappedAdd(empire.stored, pure);
    std::int64_t const research = positive(trade.research);
    std::int64_t const intelligence = positive(trade.intelligence);
    empire.addResearchAndIntel(research, intelligence);
    empire.economy.trade = pure;
    // Added to what incomePhase reported, not put in its place.
    empire.economy.research = cappedAdd(empire.economy.research, research);
    empire.economy.intelligence = cappedAdd(empire.economy.intelligence, intelligence);
}

void TurnContext::maintenancePhase(EmpireId empireId) {
    Empire* const empire = livingEmpire(*state, empireId);
    if (empire == nullptr) return;
    Resources const upkeep = rules->empireMaintenance(*state, empireId, keptVehiclePlaces(*state).get());
    std::int64_t shortfall = 0;
    // Each resource pays for itself, and a surplus of one does not cover another. Stores of 100,
    // 500 and 0 against dues of 300, 200 and 50 fall short by 200 + 0 + 50 = 250. A store already
    // below zero counts as empty, so old debt does not raise the shortfall.
    auto const pay = [&shortfall](std::int64_t& stored, std::int64_t due) {
        if (stored < due) {
            // What the store lacked before it paid.
            shortfall = saturatingAdd(shortfall, saturatingSubtract(due, positive(stored)));
            stored = 0;
        } else {
            stored -= due;
        }
    };
    pay(empire->stored.minerals, upkeep.minerals);
    pay(empire->stored.organics, upkeep.organics);
    pay(empire->stored.radioactives, upkeep.radioactives);
    // The full upkeep due is reported, even when the stock could not cover it.
    empire->economy.maintenance = upkeep;
    if (shortfall <= 0) return;

    std::int64_t per = rules->settings.integer("Maintenance Cost Amt Per Dead", 20'000);
    // Keeps the division below from meeting zero or a negative setting.
    if (per < 2) per = 1;
    // The added one makes even a small shortfall cost a vehicle. At 20,000 per vehicle a shortfall
    // of 500 abandons one, 20,000 two and 45,000 three.
    std::int64_t toAbandon = shortfall / per + 1;
    std::vector<VehicleId> candidates = abandonmentCandidates(*rules, *state, empireId);
    while (toAbandon > 0 && !candidates.empty()) {
        --toAbandon;
        // Drawn from the game's own random state, so the order of the candidates and the number of
        // draws decide who is picked. Changing either changes the outcome of the same turn.
        auto const picked = static_cast<std::ptrdiff_t>(state->random_state.below(candidates.size()));
        VehicleId const id = candidates[static_cast<std::size_t>(picked)];
        candidates.erase(candidates.begin() + picked);
        Vehicle* vehicle = state->findVehicle(id);
        // The hook for an earlier pick may have removed this one. It still uses up one of the
        // number to abandon, which was lowered above.
        if (vehicle == nullptr) continue;
        bool const ship = isShipOrBase(rules->vehicleType(*state, *vehicle));
        postMessage(empireId, kCategoryMisc, ship ? "Ship Abandoned" : "Unit Group Abandoned",
                    fmt::format("The Maintenance Minister reports that the {} was abandoned for lack of maintenance funds.",
                                vehicle->name),
                    vehicle->location, "ShipDamaged");
        // The losses are booked per design before the hook runs, while the vehicle and its stacks
        // are still there to read.
        for (UnitStack const& stack : unitStacks(*vehicle)) {
            if (stack.design >= 0 && static_cast<std::size_t>(stack.design) < state->designs.size())
                state->designs.edit()[static_cast<std::size_t>(stack.design)].lost =
                    clampTo32(saturatingAdd(state->designs[static_cast<std::size_t>(stack.design)].lost, stack.count));
        }
        vehicleDestroyedHook(*vehicle, "maintenance");
        // The hook may change the vehicles: find it again.
        vehicle = state->findVehicle(id);
        // Only marked here; the removal waits until the loop is done.
        if (vehicle != nullptr) vehicle->count = 0;
    }
    state->removeDestroyedVehicles();
}

void TurnContext::storagePhase(EmpireId empireId) {
    Empire* const empire = livingEmpire(*state, empireId);
    if (empire == nullptr) return;
    Resources const capacity = rules->storageCapacity(*state, empireId);
    // Trims one store to its cap and returns what was thrown away: 1200 against a cap of 1000
    // leaves 1000 and returns 200. A store below the cap is untouched and loses 0.
    auto const cut = [](std::int64_t& stored, std::int64_t cap) {
        std::int64_t const lost = stored > cap ? stored - cap : 0;
        stored = std::min(stored, cap);
        return lost;
    };
    Resources lost;
    lost.minerals = cut(empire->stored.minerals, capacity.minerals);
    lost.organics = cut(empire->stored.organics, capacity.organics);
    lost.radioactives = cut(empire->stored.radioactives, capacity.radioactives);
    empire->economy.storage_capacity = capacity;
    empire->economy.lost_to_storage = lost;
}

}  // namespace vastrel::game
