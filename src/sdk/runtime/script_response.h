#pragma once
// The form of what a script computer player or a bot answers a request
// with, checked before anything in it is acted on.

#include "script/value.h"

#include <string>

namespace vastrel::sdk {

// Empty when the response is well formed; else its first problem, in the
// order of the response's own entries. `planningCall`: the request may give
// commands (politics, orders, economy). The commands themselves are decoded
// later, element by element. Looks no deeper than the response's entries
// and their elements, and copies nothing.
[[nodiscard]] std::string validateResponse(script::Value const& response, bool planningCall);

}  // namespace vastrel::sdk
