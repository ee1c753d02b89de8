/*
 * Picks level and prefix for a script line from its first characters alone.
 */
#include "client/app/script_log.h"

#include "core/log.h"

namespace vastrel::client {

void logScriptLine(std::string_view line) {
    if (line.starts_with("FAILED")) {
        core::logError("{}", line);
    } else if (line.starts_with("  ")) {
        // Dropping one of the two blanks leaves the other as separator, so "  x" is logged as
        // "script x".
        core::logInfo("script{}", line.substr(1));
    } else {
        core::logInfo("script: {}", line);
    }
}

}  // namespace vastrel::client
