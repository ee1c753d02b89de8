// The score, the statistics record and the rankings built on them.

#include "game/score/score.h"

#include "game/economy/colony_output.h"
#include "game/numbers/saturating.h"
#include "game/queries/system_vehicles.h"
#include "game/rules/rules.h"
#include "game/score/statistics_sheet.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

// Works out an empire's score and statistics from the state and ranks the living empires.
// scoreParts and empireStatistics each run empireProduction once and hand the result to partsOf,
// so both reach the score the same way. serviceType decides which vehicles count, for the fleet's
// hull sizes as well as for the numbers of ships and bases. Sums saturate, and counts are kept in
// 64 bits and clamped when stored. A caller asking about several empires can share one
// SystemVehicles between the calls, as scoreRanking does.
Design const* designOf(GameState const& state, Vehicle const& vehicle) noexcept {
    if (vehicle.design < 0 || static_cast<std::size_t>(vehicle.design) >= state.designs.size()) return nullptr;
    return &state.designs[static_cast<std::size_t>(vehicle.design)];
}

// Ships and bases in service: alive and not mothballed. Unit groups never
// count here, only in the units figure.
std::optional<VehicleType> serviceType(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                                       EmpireId empire) noexcept {
    if (vehicle.owner != empire || vehicle.count <= 0 || vehicle.status == kVehicleMothballed) return std::nullopt;
    VehicleType const type = rules.vehicleType(state, vehicle);
    if (type != VehicleType::Ship && type != VehicleType::Base) return std::nullopt;
    return type;
}

std::int64_t productionSum(EmpireProduction const& production) noexcept {
    std::int64_t total = saturatingAdd(production.delivered.minerals, production.delivered.organics);
    total = saturatingAdd(total, production.delivered.radioactives);
    total = saturatingAdd(total, production.research);
    return saturatingAdd(total, production.intelligence);
}

ScoreParts partsOf(Rules const& rules, GameState const& state, EmpireId id, Empire const& empire,
                   EmpireProduction const& production) {
    // The parts stay unweighted; ScoreParts::score applies the weights. Hull sizes of 1000,
    // production of 300 and 20 tech levels give 10000 + 300 + 4000 = 14300, and complete research
    // adds 50000.
    ScoreParts parts;
    for (Vehicle const& vehicle : state.vehicles) {
        if (!serviceType(rules, state, vehicle, id)) continue;
        // A vehicle whose design number is outside the list adds no hull size, yet
        // empireStatistics still counts it as a ship or base if its type says so.
        if (Design const* const design = designOf(state, vehicle)) {
            parts.fleet = saturatingAdd(parts.fleet, rules.hullSize(*design));
        }
    }
    parts.production = productionSum(production);
    parts.tech_levels = rules.totalTechLevels(empire);
    parts.research_complete = rules.researchComplete(state, empire);
    return parts;
}

}  // namespace

ScoreParts Rules::scoreParts(GameState const& state, EmpireId empire, SystemVehicles const* vehicles) const {
    Empire const* const record = state.findEmpire(empire);
    // Only an unknown id gives empty parts. Whether the empire is alive is not asked here;
    // livingEmpireScore does that.
    if (record == nullptr) return ScoreParts{};
    return partsOf(*this, state, empire, *record, empireProduction(state, empire, nullptr, vehicles));
}

std::int64_t Rules::empireScore(GameState const& state, EmpireId empire, SystemVehicles const* vehicles) const {
    return scoreParts(state, empire, vehicles).score();
}

EmpireStats Rules::empireStatistics(GameState const& state, EmpireId empire, SystemVehicles const* vehicles) const {
    EmpireStats stats;
    // Set before the lookup, so the record of an unknown empire still carries the turn.
    stats.turn = state.turn;
    Empire const* const record = state.findEmpire(empire);
    if (record == nullptr) return stats;

    // Worked out once, for the figures below and for the score alike.
    EmpireProduction const production = empireProduction(state, empire, nullptr, vehicles);
    stats.production = production.delivered;
    stats.research = production.research;
    stats.intelligence = production.intelligence;
    stats.tech_levels = totalTechLevels(*record);
    stats.score = partsOf(*this, state, empire, *record, production).score();

    std::vector<SystemId> systems;
    std::int64_t planets = 0;
    for (std::optional<Colony> const& colony : state.colonies) {
        if (!colony || colony->owner != empire) continue;
        ++planets;
        stats.population = saturatingAdd(stats.population, colony->totalPopulation());
        // A colony whose planet is not found still counts as a planet and adds its population, but
        // names no system.
        if (Object const* const object = state.findObject(colony->planet)) systems.push_back(object->system);
    }
    // unique drops only neighbouring duplicates, so the list must be sorted first. Colonies in
    // systems 7, 3 and 7 become 3 and 7: three planets, two systems.
    std::sort(systems.begin(), systems.end());
    systems.erase(std::unique(systems.begin(), systems.end()), systems.end());
    stats.systems = clampTo32(static_cast<std::int64_t>(systems.size()));
    stats.planets = clampTo32(planets);

    std::int64_t ships = 0;
    std::int64_t bases = 0;
    for (Vehicle const& vehicle : state.vehicles) {
        std::optional<VehicleType> const type = serviceType(*this, state, vehicle, empire);
        // An empty type equals neither value, so a vehicle out of service is counted in neither.
        if (type == VehicleType::Ship) ++ships;
        if (type == VehicleType::Base) ++bases;
    }
    stats.ships = clampTo32(ships);
    stats.bases = clampTo32(bases);
    stats.units = unitCount(state, empire);
    return stats;
}

std::vector<EmpireId> Rules::scoreRanking(GameState const& state) const {
    // One index serves every empire in the loop; the state does not change while it is in use.
    SystemVehicles const vehicles(state);
    std::vector<std::pair<EmpireId, std::int64_t>> scored;
    for (std::size_t i = 0; i < state.empires.size(); ++i) {
        EmpireId const id{static_cast<std::int32_t>(i)};
        if (state.empires[i].isAlive()) scored.emplace_back(id, empireScore(state, id, &vehicles));
    }
    // Stable, so equal scores keep id order: scores 50, 80 and 80 for empires 0, 1 and 2 rank as
    // 1, 2, 0.
    std::stable_sort(scored.begin(), scored.end(),
                     [](auto const& a, auto const& b) { return a.second > b.second; });
    std::vector<EmpireId> ranking;
    ranking.reserve(scored.size());
    for (auto const& [id, score] : scored) ranking.push_back(id);
    return ranking;
}

std::vector<std::int64_t> Rules::allScores(GameState const& state) const {
    std::vector<EmpireId> living;
    for (std::size_t i = 0; i < state.empires.size(); ++i) {
        if (state.empires[i].isAlive()) living.push_back(EmpireId{static_cast<std::int32_t>(i)});
    }
    // All living empires go into one call, rather than one empireScore for each.
    return scoresByEmpire(*this, state, living);
}

std::int64_t Rules::livingEmpireScore(GameState const& state, EmpireId empire,
                                      SystemVehicles const* vehicles) const {
    Empire const* const record = state.findEmpire(empire);
    // Gives 0 for an unknown or dead empire, so no production is worked out for either.
    return record != nullptr && record->isAlive() ? empireScore(state, empire, vehicles) : 0;
}

}  // namespace vastrel::game
