#include "core/environment.h"

#include <cstdlib>

namespace vastrel::core {

std::optional<std::string> environmentVariable(char const* name) {
    if (name == nullptr) return std::nullopt;
    // Values are bytes here and, like paths, are handed on unchanged: a HOME
    // that is not UTF-8 must still name the same folder.
    char const* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::vector<std::string> utf8Arguments(int argc, char const* const* argv) {
    std::vector<std::string> args;
    if (argc <= 0 || argv == nullptr) return args;
    args.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
    return args;
}

}  // namespace vastrel::core
