#pragma once
// An empire's income of one turn: what its colonies deliver, what its
// remote miners take from uncolonised planets and asteroid fields, points
// that abilities generate outright, and a small floor for each resource its
// colonies deliver none of; less the tariffs a subject pays its master, plus
// the computer bonus. Rules::empireIncome (rules.h) works it out without
// changing the state; the income phase applies it, and the economy summary,
// the computer players' forecast and the tribute rules read it. Fields stay
// in this order.

#include "game/abilities/ability.h"
#include "game/economy/colony_output.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/resources.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace vastrel::game {

class Rules;
class SystemVehicles;

// The abilities of a remote miner, by the resource it takes: minerals,
// organics, radioactives: the one list, for every reader that asks whether
// a vehicle mines from afar.
inline constexpr std::array<AbilityType, 3> kRemoteMiningKinds = {
    AbilityType::RemoteResourceGenerationMinerals,
    AbilityType::RemoteResourceGenerationOrganics,
    AbilityType::RemoteResourceGenerationRadioactives,
};

// One resource a remote miner takes from one object this turn.
struct RemoteMining {
    std::uint32_t object = 0;
    std::int64_t resource = 0;  // a Resource: 0 minerals, 1 organics, 2 radioactives
    std::int64_t amount = 0;

    friend bool operator==(RemoteMining const&, RemoteMining const&) = default;
};

struct EmpireIncome {
    EmpireProduction production;  // Rules::empireProduction of the empire
    std::vector<Depletion> depletions;  // what colonies take from their planets
    std::vector<RemoteMining> mining;   // by miner in slot order, then object, then resource
    Resources remote_mining;            // the mining entries summed
    Resources generated;                // points generated outright
    Resources floor;                    // for resources the colonies deliver none of
    Resources tariffs_out;              // paid to the master
    Resources computer_bonus;
    std::int64_t research = 0;      // after tariffs, times the computer multiplier
    std::int64_t intelligence = 0;  // likewise
    // The gross income: delivered, research and intelligence hold the
    // totals before tariffs; the other fields are 0.
    EmpireProduction totals;

    friend bool operator==(EmpireIncome const&, EmpireIncome const&) = default;
};

class ProductionPass;  // game/economy/production_sheet.h

// What a subject owes its master of five totals (Rules::tributeShare).
using TributeRule =
    std::function<IncomeFigures(Rules const&, GameState const&, EmpireId subject, IncomeFigures const& totals)>;

// Rules::empireIncome with the tribute owed asked of `tribute`, which is
// asked only for the subject of a living master. `vehicles`, when given,
// indexes this state's vehicles by system.
[[nodiscard]] EmpireIncome incomeWithTribute(Rules const& rules, GameState const& state, EmpireId empire,
                                             TributeRule const& tribute, SystemVehicles const* vehicles = nullptr);
// The same with the colonies' production asked of a pass over this state.
[[nodiscard]] EmpireIncome incomeWithTribute(Rules const& rules, GameState const& state, EmpireId empire,
                                             TributeRule const& tribute, ProductionPass& pass);

}  // namespace vastrel::game
