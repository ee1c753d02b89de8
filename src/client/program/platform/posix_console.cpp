#include "client/program/platform/console.h"

namespace vastrel::client::platform {

// The terminal's streams are the process's own from the start.
void attachParentConsole() noexcept {}

}  // namespace vastrel::client::platform
