/*
 * Copies the embedded files under the built-in prefix into a new memory source owned by the
 * caller.
 */
#include "learn/builtin_source.h"

namespace vastrel::learn {

std::unique_ptr<MemorySource> builtInSource(std::span<core::EmbeddedFile const> files) {
    auto source = std::make_unique<MemorySource>(std::string(kBuiltInPrefix));
    for (core::EmbeddedFile const& file : files) {
        // A path equal to the prefix is skipped too: no name would remain.
        if (file.path.size() <= kBuiltInPrefix.size() || !file.path.starts_with(kBuiltInPrefix)) continue;
        source->add(std::string(file.path.substr(kBuiltInPrefix.size())), std::string(file.bytes));
    }
    return source;
}

}  // namespace vastrel::learn
