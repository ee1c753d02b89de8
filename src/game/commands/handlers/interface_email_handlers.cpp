// SetInterfaceOptions and SetEmail: what an empire keeps for its player's
// client. Only auto_claim_colonized of the interface options changes play;
// the tab and filter numbers are checked because the windows index lists
// with them when the game is opened again.

#include "game/commands/dispatch/command_handlers.h"
#include "game/commands/checks/clean_name.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace vastrel::game::detail {
namespace {

// Checks what a client sends before it is kept on the empire, and refuses the whole command at the
// first bad value, so settings are replaced entirely or not at all. Interface options are checked
// before the empire is looked up, while an e-mail address is measured after the lookup and cleaned
// as it is stored.
constexpr std::uint8_t kLastLogFilter = 7;
constexpr std::int32_t kFacilityMarkerGroups = 12;

std::optional<std::string> checkOptions(InterfaceOptions const& options) {
    if (options.log_filter > kLastLogFilter) return std::string{"Unknown log filter"};
    struct Choice {
        std::uint8_t value;
        std::uint8_t last;
    };
    // Each pair holds a value and the highest number accepted for it, so queues_shown may be 15
    // but not 16. The values are unsigned and need no lower bound. A window that gains a tab needs
    // its number raised here.
    Choice const choices[] = {
        {options.queues_tab, 4},  {options.queues_shown, 15}, {options.designs_tab, 3},  {options.empires_tab, 2},
        {options.planets_tab, 9}, {options.set_queue_tab, 3}, {options.colonies_tab, 8},
    };
    for (Choice const& choice : choices) {
        if (choice.value > choice.last) return std::string{"Unknown window choice"};
    }
    // One bit per group: 1 << 12 is 4096, so 0 to 4095 pass and a thirteenth bit is refused.
    if (options.facility_markers < 0 || options.facility_markers >= (1 << kFacilityMarkerGroups))
        return std::string{"Unknown facility markers"};
    if (options.log_position < 0 || options.log_scroll < 0) return std::string{"Invalid log position"};
    return std::nullopt;
}

}  // namespace

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::SetInterfaceOptions const& command) {
    if (auto problem = checkOptions(command.options)) return CommandResult::refused(std::move(*problem));
    Empire* const owner = state.findEmpire(empire);
    if (owner == nullptr) return CommandResult::refused("Unknown empire");
    // The whole set is replaced, so a command must carry the unchanged options too.
    owner->interface_settings = command.options;
    return CommandResult::success();
}

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::SetEmail const& command) {
    Empire* const owner = state.findEmpire(empire);
    if (owner == nullptr) return CommandResult::refused("Unknown empire");
    if (auto problem = nameTooLong(command.email, "E-mail address")) return CommandResult::refused(std::move(*problem));
    owner->email = cleanName(command.email);
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
