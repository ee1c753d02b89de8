/*
 * Hands a run of commands to the session in order and folds their outcomes into one status text.
 */
#include "client/classic/windows/empire/command_batch.h"

#include "client/classic/session/classic_session.h"
#include "core/format.h"

#include <cstddef>
#include <utility>

namespace vastrel::client::classic {

void submitCommands(std::string& status, ClassicSession& session, std::span<game::cmd::Command const> commands) {
    if (commands.empty()) return;
    std::string first;
    std::size_t refused = 0;
    for (game::cmd::Command const& command : commands) {
        game::CommandResult result = session.submit(command);
        if (result.ok) continue;
        // The post-increment keeps the first refusal's text: if the second and fourth of five
        // fail, the second's is shown with "(2 of 5 refused)".
        if (refused++ == 0) first = std::move(result.text);
    }
    status = refused == 0 ? std::string() : core::format("{} ({} of {} refused)", first, refused, commands.size());
}

}  // namespace vastrel::client::classic
