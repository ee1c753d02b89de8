#pragma once
// Whether anybody watches the run: an input script, a lesson check, a
// screenshot or a run without a screen is played for a program or a test,
// and a native box there would wait for a click that never comes.

#include "client/app/app_options.h"

#include <optional>
#include <string>

namespace vastrel::client {

// `videoDriver` is the value of SDL_VIDEO_DRIVER, when it is set.
[[nodiscard]] bool unattendedRun(AppOptions const& options, std::optional<std::string> const& videoDriver);

}  // namespace vastrel::client
