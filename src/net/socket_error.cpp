#include "core/last_error.h"
#include "net/socket.h"

namespace vastrel::net {

std::string socketErrorText(int code) { return core::errorCodeText(code); }

}  // namespace vastrel::net
