#include "core/format.h"
#include "game/queries/design_stats.h"

#include <string_view>

namespace vastrel::game {
namespace {

constexpr std::size_t kLongestPictureName = 64;

// The picture name becomes part of a file name inside the picture folders,
// so it may neither leave that folder nor name a file the system refuses.
bool forbiddenInPictureName(char c) noexcept {
    auto const byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) return true;
    return std::string_view{"/\\:*?\"<>|"}.find(c) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> checkDesignPictureName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    if (name.size() > kLongestPictureName)
        return core::format("A design's picture name has at most {} characters", kLongestPictureName);
    if (name == "." || name == ".." || name.front() == ' ' || name.back() == ' ')
        return std::string{"A design's picture is named by a picture's base name"};
    for (char const c : name) {
        if (forbiddenInPictureName(c))
            return std::string{"A design's picture is named by a picture's base name, without folders"};
    }
    return std::nullopt;
}

}  // namespace vastrel::game
