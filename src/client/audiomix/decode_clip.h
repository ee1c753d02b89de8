#pragma once
// Sound effects decoded whole into what the mixer plays without converting
// anything: 32-bit float stereo at the mix rate.

#include "core/result.h"
#include "media/audio_info.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vastrel::client::audiomix {

// One decoded sound effect: left, right, left, right ... at the mix rate,
// at least one whole frame. Immutable once made (the mixer shares it).
struct Clip {
    std::vector<float> samples;

    [[nodiscard]] std::size_t frames() const noexcept { return samples.size() / 2; }
};

// A clip holds at most this many frames, the same number of samples as a
// sound decoded whole: longer is "it is too long for a sound effect".
inline constexpr std::size_t kMaxClipFrames = kMaxDecodedSamples / 2;

// OGG Vorbis bytes (by their mark, unless they are a WAV file) through
// decodeVorbis, anything else through SDL's WAV loader, then converted in
// one step to float stereo at `mixRate`. The reasons: decodeVorbis's, SDL's
// own error text, "not a WAV file SDL can read (...)", "its format cannot be
// converted (...)", "it is too long for a sound effect" and "it holds no
// sound" (less than one stereo frame after the conversion).
[[nodiscard]] core::Result<Clip, std::string> decodeClip(std::span<std::uint8_t const> bytes, std::int32_t mixRate);

}  // namespace vastrel::client::audiomix
