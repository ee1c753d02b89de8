/*
 * Turns a race's design templates into stored designs, one by one, until enough are made. A
 * template passes through the design planner, the caller's filter and the create command; failing
 * at one of them skips that template without ending the loop.
 */
#include "game/ai/designs/template_designs.h"

#include "game/ai/planning/ai_economy.h"
#include "game/ai/designs/design_planner.h"
#include "game/ai/data/race_ai_cache.h"
#include "game/ai/data/race_ai_data.h"
#include "game/commands/dispatch/apply_command.h"
#include "game/rules/rules.h"

#include <optional>
#include <utility>

namespace vastrel::game::ai {

std::vector<std::int32_t> createTemplateDesigns(Rules const& rules, GameState& state, EmpireId empire,
                                                std::function<bool(Design const&)> const& keep, std::size_t most) {
    std::vector<std::int32_t> made;
    Empire const* const own = state.findEmpire(empire);
    if (own == nullptr) return made;
    RaceAiData const& data = raceAiDataFor(rules, *own);
    std::uint32_t const planTurn = planTurnNumber(state);
    for (DesignTemplate const& wanted : data.designTemplates) {
        if (made.size() >= most) break;
        // Looked up again each round, because the last command changed the state.
        Empire const* const self = state.findEmpire(empire);
        if (self == nullptr) break;
        std::optional<Design> design = designFromTemplate(rules, *self, wanted, planTurn, data.settings);
        if (!design || !keep(*design)) continue;
        design->name = computerDesignName(rules, state, *self);
        design->template_name = wanted.name;
        // Taken before the command, which is relied on to append: with 5 designs stored, the new
        // one gets id 5.
        auto const id = static_cast<std::int32_t>(state.designs.size());
        if (!applyCommand(rules, state, empire, cmd::CreateDesign{std::move(*design)}).ok) continue;
        made.push_back(id);
    }
    return made;
}

}  // namespace vastrel::game::ai
