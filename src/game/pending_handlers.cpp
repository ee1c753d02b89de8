// The handlers whose rules are not built yet. Each refuses with a text that
// names the command, so a player, a script or a test sees at once which
// command the engine does not carry out yet instead of a silent success.

#include "game/command_handlers.h"

#include "core/format.h"

namespace vastrel::game::detail {
namespace {

template <typename Alternative>
CommandResult notAvailableYet() {
    return CommandResult::refused(
        core::format("{} is not available yet", cmd::commandNameAt(cmd::kCommandIndex<Alternative>)));
}

}  // namespace

#define VASTREL_PENDING_HANDLER(Alternative)                                                     \
    CommandResult handleCommand(Rules const&, GameState&, EmpireId, cmd::Alternative const&) { \
        return notAvailableYet<cmd::Alternative>();                                             \
    }


#undef VASTREL_PENDING_HANDLER

}  // namespace vastrel::game::detail
