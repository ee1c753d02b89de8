#pragma once
// Which of a list's commands a device draws, and where: both devices skip
// a command of no indices, one reaching past the list's indices (it would
// read beyond what was handed over) and one whose clip rectangle, cut to
// the frame, has no area.

#include "client/gfx/device.h"
#include "client/gfx/draw_list.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vastrel::gfx {

// A clip rectangle inside the frame, in pixels from the top left.
struct ClipRect {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The command's clip rectangle cut to the frame; nothing when the command
// draws nothing.
[[nodiscard]] std::optional<ClipRect> commandClip(DrawCommand const& command, std::size_t listIndices, Extent frame);

}  // namespace vastrel::gfx
