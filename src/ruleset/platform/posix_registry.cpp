#include "ruleset/steam_registry.h"

namespace vastrel::ruleset {

// No registry here: the reader never answers.
RegistryReader systemRegistryReader() {
    return [](RegistryHive, std::string_view, std::string_view) -> std::optional<std::string> { return std::nullopt; };
}

}  // namespace vastrel::ruleset
