/*
 * Joins the platform's message lookup to the shared trimming of system texts.
 */
#include "core/last_error.h"
#include "net/platform/socket_support.h"
#include "net/socket.h"

namespace vastrel::net {

std::string socketErrorText(int code) { return core::sentenceFragment(platform::socketErrorMessage(code), code); }

}  // namespace vastrel::net
