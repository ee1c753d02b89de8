/*
 * Tells OGG Vorbis from MP3 and works out rate, channels and length. OGG data is described by
 * readOggInfo; everything else, WAV data included, is put to the MP3 decoder, which is opened only
 * for this and dropped on return.
 */
#include "client/audiomix/music_probe.h"

#include "client/audiomix/mp3_reader.h"
#include "media/audio_info.h"

namespace vastrel::client::audiomix {

namespace {

constexpr char kNoMusic[] = "no MP3 or OGG Vorbis audio found in it";

}  // namespace

core::Result<MusicInfo, std::string> probeMusic(std::span<std::uint8_t const> bytes) {
    using Result = core::Result<MusicInfo, std::string>;
    if (!isWav(bytes) && isOggData(bytes)) {
        auto const ogg = readOggInfo(bytes);
        if (!ogg) return Result::failure(ogg.error());
        OggInfo const& info = ogg.value();
        return Result::success(MusicInfo{info.sampleRate, info.channels,
                                         static_cast<double>(info.samples) / info.sampleRate, MusicKind::OggVorbis});
    }
    auto mp3 = openMp3(bytes);
    if (!mp3) return Result::failure(kNoMusic);
    Mp3Reader& reader = mp3.value();
    // May walk the whole stream when its length is not stated. At 44,100 Hz, 441,000 frames give
    // 10.0 seconds.
    std::uint64_t const frames = reader.frames();
    if (frames == 0) return Result::failure(kNoMusic);
    return Result::success(MusicInfo{reader.sampleRate(), reader.channels(),
                                     static_cast<double>(frames) / reader.sampleRate(), MusicKind::Mp3});
}

}  // namespace vastrel::client::audiomix
