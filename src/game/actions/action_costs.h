#pragma once
// What the Scrap window's actions pay and return: scrap refunds, the cost of
// bringing a vehicle out of mothballs and of a retrofit. Every percentage
// goes through the exact Extended arithmetic, so results round as in the
// classic game on every computer; every percentage is a data-set setting.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/resources.h"

#include <cstdint>
#include <vector>

namespace vastrel::game {

class Rules;

struct RetrofitCost {
    Resources cost;
    // The new design has an entry that no entry of the old design matches.
    bool addsComponents = false;
    // Per entry of the new design: the old entry it keeps, or -1 for an
    // entry the retrofit adds.
    std::vector<std::int32_t> entryMap;

    friend bool operator==(RetrofitCost const&, RetrofitCost const&) = default;
};

// The hull's and every mounted component's cost, worked out without an
// empire; nothing for a design index the state lacks.
[[nodiscard]] Resources designCost(Rules const& rules, GameState const& state, std::int32_t design);

// Entries are matched in order, each new entry with the first unused old
// entry of the same component and mount. Added entries cost "Retrofit Cost
// Percent For Comps" (120) of their mounted cost, removed ones "Retrofit
// Cost Percent For Comp Removal" (30), each truncated per entry and resource.
[[nodiscard]] RetrofitCost retrofitCost(Rules const& rules, Design const& oldDesign, Design const& newDesign);

// A ship or base returns "Scrap Ship Percent Returned" (30) of its design's
// cost, or the Resource Reclamation percent at its place when that is
// higher. A unit group returns "Scrap Unit Percent Returned" (30) of each
// unit, rounded per unit before the units are counted.
[[nodiscard]] Resources scrapRefund(Rules const& rules, GameState const& state, Vehicle const& vehicle);

// "UnMothball Ship Percent Cost" (20) of the vehicle's design's cost.
[[nodiscard]] Resources unmothballCost(Rules const& rules, GameState const& state, Vehicle const& vehicle);

// "Scrap Facility Percent Returned" (30), raised to the Resource
// Reclamation percent the empire has at the planet unless told to ignore it.
[[nodiscard]] std::int64_t scrapFacilityPercent(Rules const& rules, GameState const& state, EmpireId empire,
                                                ObjectId planet, bool ignoreReclamation);

}  // namespace vastrel::game
