// The threat map as each side's turn builds it, on the sample data set:
// 100 and 300 ships of four weapons each (one of them on a heavy mount) and
// engines, half of them the enemy's, spread over the battle map. The goal
// is below 100 µs for 100 pieces; each iteration builds one map.

#include "game/battle/battle.h"
#include "game/battle/threat_map.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "game/support/sample_states.h"
#include "game/turn/turn_context.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace {

using namespace vastrel::game;

// Sets up a battle between two hostile empires and times computeThreatMap on it. The two lookup
// helpers turn names of the sample data set into the indices a design stores. BM_ThreatMap uses
// them to put together one design, gives that design to each ship and places the ships on free
// cells of the grid. All of this happens once, before the timed loop, so the loop measures the map
// alone.
std::int32_t componentNamed(Rules const& rules, std::string const& name) {
    Component const* const component = rules.findComponent(name);
    return component == nullptr ? 0 : static_cast<std::int32_t>(component - rules.components.data());
}

// A linear search that reads names through nameOf, so one helper serves lists whose names sit in
// different fields: hulls match on name, mounts on longName. The first match wins and -1 means
// none. The callers treat a miss differently: the hull is clamped to 0, while the mount index is
// passed on as -1, the value the entries without a mount carry.
std::int32_t indexNamed(auto const& list, std::string const& name, auto nameOf) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (nameOf(list[i]) == name) return static_cast<std::int32_t>(i);
    return -1;
}

void BM_ThreatMap(benchmark::State& bench) {
    auto const rules = testing::sampleStateRules();
    Rules const& r = *rules;
    GameState state;
    for (std::int32_t i = 0; i < 2; ++i) {
        Empire empire;
        empire.id = EmpireId{i};
        empire.relations.resize(2);  // no treaty: hostile
        state.empires.push_back(std::move(empire));
    }
    Design design;
    design.name = "Cruiser";
    design.hull = std::max(0, indexNamed(r.vehicleSizes, "Cruiser", [](Hull const& h) { return h.name; }));
    std::int32_t const heavy = indexNamed(r.mounts, "Heavy Mount", [](Mount const& m) { return m.longName; });
    for (std::string const name : {"Ion Drive II", "Ion Drive II", "Ceramite Plating I"})
        design.entries.push_back(DesignEntry{componentNamed(r, name), -1});
    design.entries.push_back(DesignEntry{componentNamed(r, "Pulse Lance I"), -1});
    design.entries.push_back(DesignEntry{componentNamed(r, "Pulse Lance I"), -1});
    design.entries.push_back(DesignEntry{componentNamed(r, "Pulse Lance II"), heavy});
    design.entries.push_back(DesignEntry{componentNamed(r, "Needle Torpedo"), -1});
    std::int32_t const designIndex = state.addDesign(design);

    auto const count = static_cast<std::int32_t>(bench.range(0));
    TurnContext turn(r, state);
    Random random = Random::fromSeed(11);
    combat::Battle battle(turn, Location{}, random);
    // The positions come from a generator of their own, so the layout is the same in each run and
    // does not depend on how many numbers the battle draws from the other one.
    Random placement = Random::fromSeed(5);
    for (std::int32_t i = 0; i < count; ++i) {
        Vehicle made;
        // Owners alternate: with 100 pieces, the 50 even ones go to empire 0 and the 50 odd ones
        // to empire 1.
        made.owner = EmpireId{i % 2};
        made.design = designIndex;
        made.supply = 1000;
        Vehicle const stored = state.addVehicle(std::move(made));
        combat::Piece piece;
        piece.kind = combat::PieceKind::Vehicle;
        piece.owner = stored.owner;
        piece.startOwner = stored.owner;
        piece.vehicleId = stored.id;
        piece.vehicle = stored;
        piece.vehicleType = r.vehicleType(state, stored);
        // Draws again until the cell is free. The ranges offer 72 x 63 = 4536 cells for at most
        // 300 ships, so few draws are repeated.
        do {
            piece.x = static_cast<std::int32_t>(placement.below(72));
            piece.y = static_cast<std::int32_t>(placement.below(63));
        } while (battle.cellAt(piece.x, piece.y) != combat::kFreeCell);
        // The piece is moved into the battle here, so the steps after this reach it by its index.
        std::int32_t const index = battle.addPiece(std::move(piece));
        battle.buildWeaponMounts(index);
        battle.refreshTargetingFlags(index);
        battle.startRoundMovement(index);
        battle.markOnGrid(index);
    }
    for (auto _ : bench) {
        combat::computeThreatMap(battle, EmpireId{0});
        benchmark::DoNotOptimize(battle.threat.data());
    }
}
BENCHMARK(BM_ThreatMap)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
