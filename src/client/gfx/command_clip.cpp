/*
 * Checks a command's index range, then cuts its clip rectangle to the frame.
 */
#include "client/gfx/command_clip.h"

#include <algorithm>

namespace vastrel::gfx {

std::optional<ClipRect> commandClip(DrawCommand const& command, std::size_t listIndices, Extent frame) {
    if (command.indexCount == 0) return std::nullopt;
    // Added in 64 bits: in 32, a firstIndex of 4294967295 plus 6 would wrap to 5 and pass the
    // check.
    if (std::uint64_t{command.firstIndex} + command.indexCount > listIndices) return std::nullopt;
    auto const cut = [](std::int64_t value, std::int64_t high) { return std::clamp<std::int64_t>(value, 0, high); };
    // Both edges are cut, not the width: clipX -10 with clipWidth 50 in a frame 800 wide gives 0
    // and 40, so 40 pixels remain.
    std::int64_t const x0 = cut(command.clipX, frame.width);
    std::int64_t const x1 = cut(std::int64_t{command.clipX} + command.clipWidth, frame.width);
    std::int64_t const y0 = cut(command.clipY, frame.height);
    std::int64_t const y1 = cut(std::int64_t{command.clipY} + command.clipHeight, frame.height);
    if (x0 >= x1 || y0 >= y1) return std::nullopt;
    return ClipRect{static_cast<std::uint32_t>(x0), static_cast<std::uint32_t>(y0), static_cast<std::uint32_t>(x1 - x0),
                    static_cast<std::uint32_t>(y1 - y0)};
}

}  // namespace vastrel::gfx
