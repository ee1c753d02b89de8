// SetEmpireOptions: the computer player's minimal-changes switch, the stored
// password check and whether the player picks a new colony's type.

#include "game/commands/dispatch/command_handlers.h"
#include "game/commands/checks/password_form.h"

namespace vastrel::game::detail {

CommandResult handleCommand(Rules const&, GameState& state, EmpireId empire, cmd::SetEmpireOptions const& command) {
    Empire* const target = state.findEmpire(empire);
    if (target == nullptr) {
        return CommandResult::refused("Unknown empire");
    }
    if (command.password_hash) {
        // Computer empires have no password; a check set on one could lock
        // its later human player out of the game.
        if (!target->isHuman()) {
            return CommandResult::refused("Only a human player's empire has a password");
        }
        // Stored as given, so a text that is no password check would lock
        // the player out for good.
        if (!isStorablePasswordCheck(*command.password_hash)) {
            return CommandResult::refused("That is not a password check the game can store");
        }
    }
    if (command.ai_minimal_changes) {
        target->ai_minimal_changes = *command.ai_minimal_changes ? 1 : 0;
    }
    if (command.password_hash) {
        target->password_check = *command.password_hash;
    }
    if (command.choose_colony_type) {
        target->choose_colony_type = *command.choose_colony_type ? 1 : 0;
    }
    return CommandResult::success();
}

}  // namespace vastrel::game::detail
