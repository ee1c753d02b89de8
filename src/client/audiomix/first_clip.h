#pragma once
// A sound effect from the files that may stand for its name: a mod's or a
// damaged ".ogg" twin that cannot be decoded gives way to the installed
// ".wav" beside it.

#include "client/audiomix/decode_clip.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace vastrel::client::audiomix {

// The first of `files` that reads and decodes at `mixRate`. Each that does
// not is logged as "Sound: cannot play {path}: {reason}" and the next is
// tried; nothing when none is left.
[[nodiscard]] std::optional<Clip> decodeFirstClip(std::span<std::filesystem::path const> files, std::int32_t mixRate);

}  // namespace vastrel::client::audiomix
