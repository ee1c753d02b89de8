#pragma once
// Picture files decoded into RGBA images, with the game's colour key: in a
// keyed picture pure black is transparent unless the data is PNG, which
// brings its own alpha.

#include "media/image.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace vastrel::client {

// The picture the bytes hold. Its header goes through readPictureInfo
// first, so only BMP, PNG and JPEG data within kMaxPicturePixels reaches the
// decoder, whatever size a mod's file declares; refusals give that check's
// reasons, a failed decode the decoder's own. `error`, when given, receives
// the reason.
[[nodiscard]] std::optional<Image> decodePicture(std::span<std::uint8_t const> bytes, bool keyed,
                                                 std::string* error = nullptr);

// The picture file read whole and decoded; every failure is logged as
// "Cannot load image {path}: {reason}".
[[nodiscard]] std::optional<Image> loadPicture(std::filesystem::path const& path, bool keyed);

}  // namespace vastrel::client
