#pragma once
// A music file opened for the music stream's thread: what the probe found
// and a decoder of 16-bit frames that can go back to the start.

#include "client/audiomix/music_probe.h"
#include "core/result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace vastrel::client::audiomix {

// Used by one thread at a time. Tests stand in for the file decoders with
// their own.
class MusicDecoder {
public:
    virtual ~MusicDecoder() = default;

    // Decodes up to buffer.size() / channels frames into the buffer,
    // interleaved, and gives the frames decoded: 0 at the end and on an
    // error.
    [[nodiscard]] virtual std::size_t read(std::span<std::int16_t> buffer) = 0;

    // Back to the start of the audio, dropping what the decoder holds;
    // false when that failed.
    [[nodiscard]] virtual bool rewind() = 0;
};

struct OpenedMusic {
    MusicInfo info;  // the decoder gives info.channels a frame at info.sampleRate
    std::unique_ptr<MusicDecoder> decoder;
};

// The bytes probed (probeMusic's reasons), then opened as OGG Vorbis
// (openVorbisStream's reasons) or MP3 ("no MP3 audio found in it"). The
// decoder reads the bytes in place: they must outlive it.
[[nodiscard]] core::Result<OpenedMusic, std::string> openMusic(std::span<std::uint8_t const> bytes);

}  // namespace vastrel::client::audiomix
