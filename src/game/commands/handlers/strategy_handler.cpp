// SetStrategy: adds, replaces or removes one of the empire's combat
// strategies. Designs and fleets name their strategy by its place in the
// list, so a removal renumbers them.

#include "game/commands/dispatch/command_handlers.h"
#include "game/commands/checks/clean_name.h"

#include "core/format.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::detail {
namespace {

// A holder of the removed strategy falls back to the first; holders of a
// later one follow it up the list.
void renumber(std::int32_t& strategy, std::int32_t removed) noexcept {
    if (strategy == removed) {
        strategy = 0;
    } else if (strategy > removed) {
        --strategy;
    }
}

void renumberHolders(GameState& state, EmpireId empire, std::vector<std::int32_t> const& designs,
                     std::int32_t removed) {
    // A design listed twice is still renumbered once.
    std::vector<bool> done(state.designs.size(), false);
    for (std::int32_t const design : designs) {
        auto const index = static_cast<std::size_t>(static_cast<std::uint32_t>(design));
        if (index >= state.designs.size() || done[index]) continue;
        done[index] = true;
        renumber(state.designs.edit()[index].strategy, removed);
    }
    for (Fleet& fleet : state.fleets) {
        if (fleet.owner == empire) renumber(fleet.strategy, removed);
    }
}

// A strategy's texts are stored as given but for the tidy-up of names.
std::optional<std::string> strategyTextTooLong(Strategy const& strategy) {
    if (auto problem = nameTooLong(strategy.name, "Strategy name")) return problem;
    for (StrategySetting const& setting : strategy.settings) {
        if (auto problem = nameTooLong(setting.name, "Strategy setting name")) return problem;
        if (auto problem = nameTooLong(setting.value, "Strategy setting value")) return problem;
    }
    return std::nullopt;
}

Strategy cleaned(Strategy strategy) {
    strategy.name = cleanName(strategy.name);
    for (StrategySetting& setting : strategy.settings) {
        setting.name = cleanName(setting.name);
        setting.value = cleanName(setting.value);
    }
    return strategy;
}

}  // namespace

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::SetStrategy const& command) {
    Empire* const owner = state.findEmpire(empire);
    if (owner == nullptr) return CommandResult::refused("Unknown empire");
    // A strategy from outside is kept in the saved game with every setting
    // it brings.
    if (!command.remove && command.strategy.settings.size() > cmd::kMaxStrategySettings)
        return CommandResult::refused(core::format("At most {} strategy settings", cmd::kMaxStrategySettings));
    if (!command.remove) {
        if (auto problem = strategyTextTooLong(command.strategy)) return CommandResult::refused(std::move(*problem));
    }
    std::vector<Strategy>& strategies = owner->strategies.edit();
    if (command.index < 0) {
        if (command.remove) return CommandResult::refused("Nothing to remove");
        if (strategies.size() >= cmd::kMaxStrategies)
            return CommandResult::refused(core::format("At most {} strategies", cmd::kMaxStrategies));
        strategies.push_back(cleaned(command.strategy));
        return CommandResult::success();
    }
    auto const index = static_cast<std::size_t>(command.index);
    if (index >= strategies.size()) return CommandResult::refused("No such strategy");
    if (command.remove) {
        if (strategies.size() == 1) return CommandResult::refused("The last strategy cannot be removed");
        strategies.erase(strategies.begin() + command.index);
        renumberHolders(state, empire, owner->designs, command.index);
        return CommandResult::success();
    }
    strategies[index] = cleaned(command.strategy);
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
