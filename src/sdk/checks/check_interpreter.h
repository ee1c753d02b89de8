#pragma once
// The limits of the interpreters the modding tool's checks make: ample for
// any mod's import or compile, and still an end to a script that loops.

#include "script/interpreter.h"

#include <cstdint>

namespace vastrel::sdk::detail {

inline script::Interpreter::Options checkInterpreterOptions(std::uint64_t heapBytes) {
    script::Interpreter::Options options;
    options.heapBytes = heapBytes;
    options.budget = 200'000'000;
    options.maxCallDepth = 200;
    options.cStackBytes = std::uint64_t{1} << 20;
    options.maxOutputBytes = std::uint64_t{64} << 10;
    return options;
}

}  // namespace vastrel::sdk::detail
