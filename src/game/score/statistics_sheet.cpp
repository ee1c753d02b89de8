// Several empires' statistics from one pass over the vehicles and one over
// the colonies, each figure summed in the order Rules::empireStatistics
// sums it.

#include "game/score/statistics_sheet.h"

#include "game/economy/colony_output.h"
#include "game/economy/production_sheet.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/score/score.h"
#include "game/score/score_memo.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vastrel::game {
namespace {

// What the vehicles and colonies of one empire add up to.
struct Tally {
    std::int64_t fleet = 0;  // hull sizes of the ships and bases in service
    std::int64_t ships = 0;
    std::int64_t bases = 0;
    std::int64_t units = 0;
    std::int64_t planets = 0;
    std::int64_t population = 0;
    std::vector<SystemId> farSystems;  // those outside the galaxy's list, which the marks do not hold
    std::int64_t distinctSystems = 0;
};

// What Rules::vehicleType and Rules::hullSize give for the vehicles of one
// design.
struct DesignFigures {
    bool known = false;
    VehicleType type = VehicleType::Ship;
    std::int64_t hullSize = 0;
};

void addCarried(std::int64_t& units, Cargo const& cargo) noexcept {
    for (UnitStack const& stack : cargo.units) units = saturatingAdd(units, stack.count);
}

std::int64_t productionSum(EmpireProduction const& production) noexcept {
    std::int64_t total = saturatingAdd(production.delivered.minerals, production.delivered.organics);
    total = saturatingAdd(total, production.delivered.radioactives);
    total = saturatingAdd(total, production.research);
    return saturatingAdd(total, production.intelligence);
}

// The sheet of the empires asked; with `scoresOnly`, each record's score
// alone, which takes nothing of the colonies' tallies or the units.
std::vector<EmpireStats> sheetOf(Rules const& rules, GameState const& state, std::span<EmpireId const> empires,
                                 SystemVehicles const* vehicles, bool scoresOnly) {
    std::vector<std::optional<Tally>> tallies(state.empires.size());
    for (EmpireId const id : empires)
        if (state.findEmpire(id) != nullptr) tallies[static_cast<std::size_t>(id.value)].emplace();
    // Empires are found by their place in the list, so an owner in range
    // names the empire whose tally sits there.
    auto const tallyOf = [&](EmpireId owner) -> Tally* {
        if (owner.value < 0 || static_cast<std::size_t>(owner.value) >= tallies.size()) return nullptr;
        std::optional<Tally>& slot = tallies[static_cast<std::size_t>(owner.value)];
        return slot ? &*slot : nullptr;
    };

    // A vehicle's type and hull size are its design's: each design of the
    // state is looked up once, at its first vehicle counted.
    std::vector<DesignFigures> designs;
    for (Vehicle const& vehicle : state.vehicles) {
        Tally* const tally = tallyOf(vehicle.owner);
        if (tally == nullptr) continue;
        auto const design = static_cast<std::size_t>(vehicle.design);
        bool const listed = vehicle.design >= 0 && design < state.designs.size();
        DesignFigures figures;
        if (listed) {
            if (designs.empty()) designs.resize(state.designs.size());
            DesignFigures& known = designs[design];
            if (!known.known) known = DesignFigures{true, rules.vehicleType(state, vehicle),
                                                    rules.hullSize(state.designs[design])};
            figures = known;
        } else {
            figures.type = rules.vehicleType(state, vehicle);
        }
        VehicleType const type = figures.type;
        bool const inService = vehicle.count > 0 && vehicle.status != kVehicleMothballed &&
                               (type == VehicleType::Ship || type == VehicleType::Base);
        if (inService) {
            if (listed) tally->fleet = saturatingAdd(tally->fleet, figures.hullSize);
            ++(type == VehicleType::Ship ? tally->ships : tally->bases);
        }
        if (scoresOnly) continue;
        if (type >= VehicleType::Fighter) tally->units = saturatingAdd(tally->units, vehicle.count);
        addCarried(tally->units, vehicle.cargo);
    }
    // The colonies' tallies and the distinct systems: no part of a score.
    if (!scoresOnly) {
        // Each tally's systems of the galaxy as a row of marks, counted as
        // each is first marked; any other system id is kept apart.
        std::size_t const systemCount = state.galaxy.systems.size();
        std::size_t const words = (systemCount + 63) / 64;
        std::vector<std::uint64_t> marks(tallies.size() * words, 0);
        for (std::optional<Colony> const& colony : state.colonies) {
            if (!colony) continue;
            Tally* const tally = tallyOf(colony->owner);
            if (tally == nullptr) continue;
            addCarried(tally->units, colony->cargo);
            ++tally->planets;
            tally->population = saturatingAdd(tally->population, colony->totalPopulation());
            Object const* const object = state.findObject(colony->planet);
            if (object == nullptr) continue;
            std::int32_t const system = object->system.value;
            if (system < 0 || static_cast<std::size_t>(system) >= systemCount) {
                tally->farSystems.push_back(object->system);
                continue;
            }
            // A tally stands at its owner's place in the list.
            std::uint64_t& word = marks[static_cast<std::size_t>(colony->owner.value) * words +
                                        static_cast<std::size_t>(system) / 64];
            std::uint64_t const bit = std::uint64_t{1} << (static_cast<std::size_t>(system) % 64);
            if ((word & bit) == 0) ++tally->distinctSystems;
            word |= bit;
        }

        for (std::optional<Tally>& tally : tallies) {
            if (!tally || tally->farSystems.empty()) continue;
            std::vector<SystemId>& far = tally->farSystems;
            std::sort(far.begin(), far.end());
            tally->distinctSystems += std::unique(far.begin(), far.end()) - far.begin();
        }
    }

    std::vector<EmpireProduction> const production = productionOfEmpires(rules, state, empires, vehicles);
    std::vector<EmpireStats> sheet;
    sheet.reserve(empires.size());
    for (std::size_t i = 0; i < empires.size(); ++i) {
        EmpireStats stats;
        stats.turn = state.turn;
        Empire const* const record = state.findEmpire(empires[i]);
        Tally* const tally = tallyOf(empires[i]);
        if (record == nullptr || tally == nullptr) {
            sheet.push_back(stats);
            continue;
        }
        stats.production = production[i].delivered;
        stats.research = production[i].research;
        stats.intelligence = production[i].intelligence;
        stats.tech_levels = rules.totalTechLevels(*record);
        ScoreParts parts;
        parts.fleet = tally->fleet;
        parts.production = productionSum(production[i]);
        parts.tech_levels = stats.tech_levels;
        parts.research_complete = rules.researchComplete(state, *record);
        stats.score = parts.score();
        if (scoresOnly) {
            sheet.push_back(stats);
            continue;
        }

        stats.systems = clampTo32(tally->distinctSystems);
        stats.planets = clampTo32(tally->planets);
        stats.population = tally->population;
        stats.ships = clampTo32(tally->ships);
        stats.bases = clampTo32(tally->bases);
        stats.units = clampTo32(tally->units);
        sheet.push_back(stats);
    }
    return sheet;
}

}  // namespace

std::vector<EmpireStats> statisticsOfEmpires(Rules const& rules, GameState const& state,
                                             std::span<EmpireId const> empires, SystemVehicles const* vehicles) {
    return sheetOf(rules, state, empires, vehicles, false);
}

std::vector<std::int64_t> scoresByEmpire(Rules const& rules, GameState const& state, std::span<EmpireId const> empires,
                                         SystemVehicles const* vehicles) {
    auto const work = [&] {
        std::vector<std::int64_t> scores(state.empires.size(), 0);
        std::vector<EmpireStats> const sheet = sheetOf(rules, state, empires, vehicles, true);
        for (std::size_t i = 0; i < empires.size(); ++i) {
            EmpireId const id = empires[i];
            if (id.value >= 0 && static_cast<std::size_t>(id.value) < scores.size())
                scores[static_cast<std::size_t>(id.value)] = sheet[i].score;
        }
        return scores;
    };
    // An index handed in is the caller's to keep true; the memo answers only
    // for the sheet that makes its own.
    if (vehicles != nullptr) return work();
    return detail::throughScoreMemo(rules, state, empires, work);
}

}  // namespace vastrel::game
