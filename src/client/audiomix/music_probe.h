#pragma once
// What a music file holds, probed before the music stream decodes it piece
// by piece: OGG Vorbis by its mark, MP3 otherwise.

#include "core/result.h"

#include <cstdint>
#include <span>
#include <string>

namespace vastrel::client::audiomix {

enum class MusicKind : std::int32_t {
    OggVorbis = 2,
    Mp3 = 3,
};

struct MusicInfo {
    std::int32_t sampleRate = 0;  // Hz
    std::int32_t channels = 0;
    double seconds = 0.0;
    MusicKind kind = MusicKind::Mp3;
};

// The bytes' rate, channels and length, or why not: readOggInfo's reasons
// for OGG data that is no WAV file, else "no MP3 or OGG Vorbis audio found
// in it" unless MP3 frames give a rate, channels and at least one frame.
[[nodiscard]] core::Result<MusicInfo, std::string> probeMusic(std::span<std::uint8_t const> bytes);

}  // namespace vastrel::client::audiomix
