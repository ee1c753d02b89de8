#pragma once
// The production of several empires over one unchanged state, worked out
// together. The statistics of each empire's turn and the trade step ask for
// most empires at every point, and one pass shares what their colonies have
// in common: what each kind of facility yields, the ships that may
// blockade, the settings. The figures are Rules::empireProduction's to the
// last unit (without the list of depletions); they describe the state only
// as it stands at the call, so callers work them out again at each point of
// the turn instead of keeping them.

#include "game/economy/colony_output.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace vastrel::game {

class Rules;
class SystemVehicles;

// The shared work of one pass, for callers that ask for empires one at a
// time over a state that stays as it is while the pass lives (the vehicle
// index, when given, must outlive it).
class ProductionPass {
public:
    explicit ProductionPass(Rules const& rules, GameState const& state, SystemVehicles const* vehicles = nullptr);
    ~ProductionPass();
    ProductionPass(ProductionPass const&) = delete;
    ProductionPass& operator=(ProductionPass const&) = delete;

    // Rules::empireProduction of the empire, depletions included.
    [[nodiscard]] EmpireProduction empire(EmpireId empire, std::vector<Depletion>* depletions = nullptr);
    // The vehicle index handed in, or one made at the first ask over the
    // same state.
    [[nodiscard]] SystemVehicles const& vehicles();
    // The places in the vehicle list of the empire's vehicles, in list
    // order: the income and upkeep of each empire walk only its own, and
    // every empire's are found in one walk at the first ask. None for an id
    // that is not the index of one of the state's empires.
    [[nodiscard]] std::optional<std::span<std::uint32_t const>> vehiclesOf(EmpireId empire);
    // The empire's colonies in the order of the state's list, found as its
    // production is: its income's other sums walk only these. None for an id
    // that is not the index of one of the state's empires.
    [[nodiscard]] std::optional<std::span<Colony const* const>> coloniesOf(EmpireId empire);

private:
    class Work;
    std::unique_ptr<Work> work_;
};

// Each empire's production in the order asked; an id the state lacks gets
// what Rules::empireProduction answers for it. Without `vehicles`, the kept
// index of places (keptVehiclePlaces) serves all of them.
[[nodiscard]] std::vector<EmpireProduction> productionOfEmpires(Rules const& rules, GameState const& state,
                                                                std::span<EmpireId const> empires,
                                                                SystemVehicles const* vehicles = nullptr);

}  // namespace vastrel::game
