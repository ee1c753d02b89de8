#include "tools/server/autosaver.h"

#include "core/control_characters.h"
#include "core/text_encoding.h"
#include "tools/server/console.h"

#include <fmt/format.h>

namespace vastrel::server {

void Autosaver::save(std::string_view reason) {
    std::optional<game::GameState> const& game = session_.game();
    if (!game) return;
    // Recorded first, so a failed save is not tried again for the same turn.
    saved_ = true;
    turn_ = game->turn;
    empire_ = session_.currentEmpire();
    if (std::optional<std::string> const failed = session_.save(path_)) {
        consoleLog("Could not save: " + core::escapeControlCharacters(*failed));
        return;
    }
    consoleLog(fmt::format("Saved turn {} to {} ({})", turn_, core::escapeControlCharacters(core::pathToUtf8(path_)),
                           reason));
}

}  // namespace vastrel::server
