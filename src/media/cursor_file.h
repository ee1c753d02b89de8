#pragma once
// Mouse pointers from cursor files (.cur) and icon files (.ico), which share
// one container: the first image, an uncompressed bitmap with its palette,
// colour bits and transparency mask, decoded here into RGBA with its
// hotspot, ready to become a system cursor. PNG-compressed images are
// refused.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vastrel::client {

struct CursorImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Inside the picture; (0, 0) for an icon.
    std::int32_t hotspotX = 0;
    std::int32_t hotspotY = 0;
    // width x height x 4 bytes, R, G, B, A, rows from the top.
    std::vector<std::uint8_t> pixels;
};

// The file read whole (at most kMaxCursorOrFontFileBytes) and decoded;
// "cannot open {path}" or "cannot read {path}" when it cannot be read.
[[nodiscard]] std::optional<CursorImage> loadCursorFile(std::filesystem::path const& path,
                                                        std::string* error = nullptr);

// The first image of the bytes. A failure gives nothing and keeps its
// reason in `error` (keepFirstError), one of "not a cursor or icon file",
// "the file holds no image", "the image lies outside the file",
// "PNG-compressed cursors are not supported", "bad image header",
// "unsupported image ({bits} bits per pixel, compression {value})" and
// "the image is truncated".
[[nodiscard]] std::optional<CursorImage> readCursor(std::span<std::uint8_t const> bytes, std::string* error = nullptr);

}  // namespace vastrel::client
