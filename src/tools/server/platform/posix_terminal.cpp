/*
 * Asks isatty about standard output; an error counts as not a terminal.
 */
#include "tools/server/platform/terminal.h"

#include <unistd.h>

namespace vastrel::server {

bool standardOutputIsTerminal() noexcept { return ::isatty(STDOUT_FILENO) == 1; }

}  // namespace vastrel::server
