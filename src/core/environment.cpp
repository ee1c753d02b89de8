/*
 * Hands a mutable argument array to the const overload.
 */
#include "core/environment.h"

namespace vastrel::core {

std::vector<std::string> utf8Arguments(int argc, char** argv) {
    // Without the cast this overload would call itself forever.
    return utf8Arguments(argc, const_cast<char const* const*>(argv));
}

}  // namespace vastrel::core
