/*
 * Asks for a save and tells its outcome in one console line: nothing without an outcome, the
 * escaped cause after a failure, otherwise the turn, the escaped path and the caller's reason.
 */
#include "tools/server/autosaver.h"

#include "core/control_characters.h"
#include "core/text_encoding.h"
#include "tools/server/console.h"

#include <fmt/format.h>

namespace vastrel::server {

void Autosaver::save(std::string_view reason) {
    std::optional<net::HostAutosave::Outcome> const outcome = saves_.save();
    if (!outcome) return;
    if (outcome->failure) {
        consoleLog("Could not save: " + core::escapeControlCharacters(*outcome->failure));
        return;
    }
    consoleLog(fmt::format("Saved turn {} to {} ({})", outcome->turn,
                           core::escapeControlCharacters(core::pathToUtf8(path())), reason));
}

}  // namespace vastrel::server
