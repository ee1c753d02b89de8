// Any bytes probed as music give a rate, channels and a length, or a
// reason; what an MP3 decoder opens on them reads whole frames that end and
// starts again after a rewind.
#include "client/audiomix/mp3_reader.h"
#include "client/audiomix/music_probe.h"
#include "stream_passes.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::client::audiomix;
    std::span<std::uint8_t const> const bytes(data, size);
    auto const info = probeMusic(bytes);
    if (info) {
        MusicInfo const& music = info.value();
        if (music.sampleRate <= 0 || music.channels <= 0) std::abort();
        if (!std::isfinite(music.seconds) || music.seconds < 0.0) std::abort();
        if (music.kind == MusicKind::Mp3 && music.seconds <= 0.0) std::abort();
    } else if (info.error().empty()) {
        std::abort();
    }

    auto mp3 = openMp3(bytes);
    if (!mp3) return 0;
    Mp3Reader& reader = mp3.value();
    if (reader.sampleRate() <= 0 || reader.channels() <= 0) std::abort();
    auto const channels = static_cast<std::size_t>(reader.channels());
    readTwoPasses(reader, channels);
    return 0;
}
