#pragma once
// Two empires whose ships meet in a turn of the proving ground, for the
// tests of battles fought through whole turns: the computer players' raiders
// ordered to where the other empire's cruisers wait.

#include "game/ai/planning/planner_seams.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "game/support/proving_ground.h"

#include <cstdint>

namespace vastrel::game::battletest {

inline Location const kWaiting{SystemId{0}, Sector{4, 3}};

// The proving ground has no supply point, so the computer players' Resupply
// step would call every ship home and its orders would be lost; supply is
// not what these tests are about, so that step stays out of their turns.
class NoResupply : public ai::PlannerSeams {
public:
    void planResupplyOrRepair(ai::AiContext& context, bool repair) override {
        if (repair) PlannerSeams::planResupplyOrRepair(context, repair);
    }
};

// A frigate fast enough to reach the next sector in a turn.
inline std::int32_t raiderDesign(GameState& state, Rules const& rules, EmpireId owner) {
    return testing::addProvingDesign(state, rules, owner, "Frigate",
                                     {{"Command Deck", 1}, {"Crew Berths", 2}, {"Life Support Pod", 1},
                                      {"Ion Drive II", 6}, {"Ceramite Plating II", 2}, {"Pulse Lance I", 2}});
}

// Empire 0's raiders at the proving field, ordered to where empire 1's
// cruisers wait in the next sector east; both empires with stores enough
// to keep their ships.
inline GameState meetingState(Rules const& rules) {
    GameState state = testing::provingGroundState(rules, {{2, 2}, 0, 0});
    state.options.simultaneous = true;
    std::int32_t const raider = raiderDesign(state, rules, EmpireId{0});
    for (Vehicle& vehicle : state.vehicles) {
        if (vehicle.owner == EmpireId{1}) {
            vehicle.location = kWaiting;
            continue;
        }
        vehicle.design = raider;
        Order moveTo;
        moveTo.kind = 0;  // Move To
        moveTo.location = kWaiting;
        vehicle.orders = {moveTo};
    }
    for (Empire& empire : state.empires) empire.stored = Resources{100000, 100000, 100000};
    return state;
}

// A turn-based game: the human empire 0's ships wait where the raiders of
// the computer empire 1 are ordered to go, with raiders of its own, which
// can move in battle as its orders say.
inline GameState humanWaitingState(Rules const& rules) {
    GameState state = meetingState(rules);
    state.options.simultaneous = false;
    state.empires[0].kind = kEmpireHuman;
    for (Design& design : state.designs.edit()) design.owner = design.owner == EmpireId{0} ? EmpireId{1} : EmpireId{0};
    std::int32_t const raider = raiderDesign(state, rules, EmpireId{0});
    for (Vehicle& vehicle : state.vehicles) {
        bool const waits = vehicle.owner == EmpireId{1};
        vehicle.owner = waits ? EmpireId{0} : EmpireId{1};
        if (waits) vehicle.design = raider;
    }
    return state;
}

}  // namespace vastrel::game::battletest
