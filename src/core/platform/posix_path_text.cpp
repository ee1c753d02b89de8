#include "core/text_encoding.h"

namespace vastrel::core {

std::filesystem::path pathFromUtf8(std::string_view text) {
    // File names here are byte strings: a name that is not UTF-8 still names
    // its file, so it is kept as it is rather than refused.
    return std::filesystem::path(text);
}

std::string pathToUtf8(std::filesystem::path const& path) { return path.string(); }

}  // namespace vastrel::core
