// CreateDesign, SetDesignObsolete and DeleteDesign: the empire's list of
// designs. A design's index is its id for good: vehicles, queues, knowledge
// and saved games name designs by it, so a deleted design keeps its record.

#include "core/format.h"
#include "game/commands/dispatch/command_handlers.h"
#include "game/commands/checks/clean_name.h"
#include "game/commands/handlers/design_contents.h"
#include "game/commands/handlers/own_holders.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

namespace vastrel::game::detail {
namespace {

std::size_t designsMadeThisTurn(GameState const& state, EmpireId empire) {
    return static_cast<std::size_t>(std::count_if(state.designs.begin(), state.designs.end(), [&](Design const& design) {
        return design.owner == empire && design.created_turn == state.turn;
    }));
}

}  // namespace

CommandResult handleCommand(Rules const& rules, GameState& state, EmpireId empire, cmd::CreateDesign const& command) {
    Empire const* const owner = state.findEmpire(empire);
    if (owner == nullptr) return CommandResult::refused("Unknown empire");
    // Every design is kept in the saved game for good, a deleted one too, and
    // sent to every client with the state; so both the list an empire works
    // with and what one turn may add to the records are bounded.
    if (owner->designs.size() >= cmd::kMaxDesigns)
        return CommandResult::refused(core::format("At most {} designs", cmd::kMaxDesigns));
    if (designsMadeThisTurn(state, empire) >= cmd::kMaxDesignsInATurn)
        return CommandResult::refused(core::format("At most {} new designs in one turn", cmd::kMaxDesignsInATurn));
    if (auto problem = designTextTooLong(command.design)) return CommandResult::refused(std::move(*problem));
    Design design = tidyDesignContents(command.design);
    if (auto problem = checkDesignContents(rules, state, empire, design))
        return CommandResult::refused(std::move(*problem));

    design.name = state.uniqueDesignName(design.name);
    design.template_name = cleanName(design.template_name);
    // Everything a design earns in play starts afresh; a new design is a
    // prototype whatever the sender claims.
    design.owner = empire;
    design.created_turn = state.turn;
    design.obsolete = 0;
    design.retrofitted = 0;
    design.ever_built = 0;
    design.resetCounts();
    design.strategy = state.keptStrategy(empire, design.strategy);
    state.addDesign(std::move(design));
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::SetDesignObsolete const& command) {
    Design* const design = ownDesignAt(state, empire, command.design);
    if (design == nullptr) return CommandResult::refused("Not your design");
    design->obsolete = command.obsolete ? 1 : 0;
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::DeleteDesign const& command) {
    Design* const design = ownDesignAt(state, empire, command.design);
    if (design == nullptr) return CommandResult::refused("Not your design");
    if (design->built > 0) return CommandResult::refused("Built designs can only be made obsolete");
    if (state.designQueued(empire, design->id)) return CommandResult::refused("The design is in a queue");

    design->obsolete = 1;
    if (Empire* const owner = state.findEmpire(empire)) std::erase(owner->designs, design->id);
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
