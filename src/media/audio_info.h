#pragma once
// What a sound file holds, from its bytes, without a sound device.

#include "core/result.h"

#include <cstdint>
#include <span>
#include <string>

namespace vastrel::client::audiomix {

struct OggInfo {
    std::int32_t channels = 0;
    std::int32_t sampleRate = 0;
    std::uint64_t samples = 0;  // per channel
};

// The decoder works in a fixed arena of this size: a stream whose headers
// want more is "out of memory", however much it claims.
inline constexpr std::size_t kOggArenaBytes = std::size_t{8} << 20;

// At least 12 bytes, "RIFF" at 0 and "WAVE" at 8.
[[nodiscard]] bool isWav(std::span<std::uint8_t const> bytes) noexcept;

// Channels, rate and length of OGG Vorbis bytes, or why not ("it is not an
// OGG file", "the file is too large", "out of memory", "it uses a feature of
// Vorbis that cannot be decoded", "the file ends too soon", "it is not an
// OGG Vorbis stream (another codec, or damaged)", "it cannot be decoded
// (error n)", "it holds no sound").
[[nodiscard]] core::Result<OggInfo, std::string> readOggInfo(std::span<std::uint8_t const> bytes);

}  // namespace vastrel::client::audiomix
