// The empire's own lists and switches: repair priorities, design and colony
// types, the Ministers settings and what ships do on meeting others.

#include "game/commands/dispatch/command_handlers.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::game::detail {
namespace {

constexpr std::size_t kLongestMinisterStyle = 64;

// The style names a folder of computer-player files, so it must stay one
// plain folder name: no separators, no "..", nothing a file system treats
// specially.
bool isStyleCharacter(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '_';
}

std::optional<std::string> checkMinisterStyle(std::string_view style) {
    if (style.size() > kLongestMinisterStyle) return std::string{"Minister style name too long"};
    for (char const c : style) {
        if (!isStyleCharacter(c)) return std::string{"Invalid minister style"};
    }
    return std::nullopt;
}

// Every vehicle, fleet and colony of the empire, whether or not also its
// fleets' members.
void setEveryMinisterFlag(GameState& state, EmpireId empire, bool on) {
    std::uint8_t const flag = on ? 1 : 0;
    for (Vehicle& vehicle : state.vehicles) {
        if (vehicle.owner == empire) vehicle.minister = flag;
    }
    for (Fleet& fleet : state.fleets) {
        if (fleet.owner == empire) fleet.minister = flag;
    }
    for (std::optional<Colony>& colony : state.colonies) {
        if (colony && colony->owner == empire) colony->minister = flag;
    }
}

void setFleetMinisterFlags(GameState& state, EmpireId empire, bool on) {
    for (Fleet& fleet : state.fleets) {
        if (fleet.owner == empire) fleet.minister = on ? 1 : 0;
    }
}

}  // namespace

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire,
                            cmd::SetRepairPriorities const& command) {
    Empire* const owner = state.findEmpire(empire);
    if (owner == nullptr) return CommandResult::refused("Unknown empire");
    owner->repair_priorities = command.priorities;
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::SetDesignTypes const& command) {
    Empire* const owner = state.findEmpire(empire);
    if (owner == nullptr) return CommandResult::refused("Unknown empire");
    owner->design_types = command.design_types;
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::SetColonyTypes const& command) {
    Empire* const owner = state.findEmpire(empire);
    if (owner == nullptr) return CommandResult::refused("Unknown empire");
    owner->colony_types = command.colony_types;
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::SetMinisters const& command) {
    Empire* const owner = state.findEmpire(empire);
    if (owner == nullptr) return CommandResult::refused("Unknown empire");
    if (command.areas && *command.areas > kAllMinisterAreas) return CommandResult::refused("Unknown minister");
    if (command.style) {
        if (auto problem = checkMinisterStyle(*command.style)) return CommandResult::refused(std::move(*problem));
    }

    // In this order, so that areas and new_vehicles given beside complete_ai
    // win over what complete_ai sets.
    if (command.complete_ai) {
        bool const on = *command.complete_ai;
        owner->minister_areas = on ? kAllMinisterAreas : 0;
        owner->new_vehicles_under_minister = on ? 1 : 0;
        if (!on) owner->ministers_on = 0;
        setEveryMinisterFlag(state, empire, on);
    }
    if (command.areas) owner->minister_areas = *command.areas;
    if (command.style) owner->minister_style = *command.style;
    if (command.use_race_style) owner->use_race_style = *command.use_race_style ? 1 : 0;
    if (command.new_vehicles) owner->new_vehicles_under_minister = *command.new_vehicles ? 1 : 0;
    if (command.individual) setEveryMinisterFlag(state, empire, *command.individual);
    if (command.fleets) setFleetMinisterFlags(state, empire, *command.fleets);
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire,
                            cmd::SetEncounterOptions const& command) {
    Empire* const owner = state.findEmpire(empire);
    if (owner == nullptr) return CommandResult::refused("Unknown empire");
    if (command.clear_orders_on_encounter && *command.clear_orders_on_encounter > cmd::kEncounterClearAny) {
        return CommandResult::refused("Unknown option");
    }
    if (command.clear_orders_on_encounter) owner->clear_orders_on_encounter = *command.clear_orders_on_encounter;
    if (command.avoid_tagged_minefields) owner->avoid_tagged_minefields = *command.avoid_tagged_minefields ? 1 : 0;
    if (command.avoid_restricted_systems) {
        owner->avoid_restricted_systems = *command.avoid_restricted_systems ? 1 : 0;
    }
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
