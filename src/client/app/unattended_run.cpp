/*
 * Any one sign is enough; an unset driver counts as a screen, and the two driver names must match
 * exactly.
 */
#include "client/app/unattended_run.h"

namespace vastrel::client {

bool unattendedRun(AppOptions const& options, std::optional<std::string> const& videoDriver) {
    if (options.inputScript || options.lessonCheck || !options.screenshot.empty()) return true;
    return videoDriver && (*videoDriver == "dummy" || *videoDriver == "offscreen");
}

}  // namespace vastrel::client
