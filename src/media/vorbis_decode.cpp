/*
 * Decodes OGG Vorbis data to interleaved 16-bit samples, either whole through decodeVorbis or
 * piece by piece through VorbisStream. Both ways open the decoder with openVorbis and then take
 * rate and channels from readOggInfo, passing on the reason if either fails. The decoder keeps the
 * position in the stream, so each read goes on where the last one ended until rewind.
 */
#include "media/audio_info.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <climits>
#include <utility>

namespace vastrel::client::audiomix {

namespace {

// Frames per decoding step; a stereo block is therefore 8192 samples.
constexpr int kBlockFrames = 4096;

// Real streams hold far fewer decoded samples a byte than this; a stream
// whose own count claims more is not trusted to size the buffer up front.
constexpr std::uint64_t kMaxSamplesPerByte = 64;

}  // namespace

core::Result<DecodedSound, std::string> decodeVorbis(std::span<std::uint8_t const> bytes) {
    using Result = core::Result<DecodedSound, std::string>;
    auto const decoder = openVorbis(bytes);
    if (!decoder) return Result::failure(decoder.error());
    auto const info = readOggInfo(decoder.value());
    if (!info) return Result::failure(info.error());
    DecodedSound sound;
    sound.sampleRate = info.value().sampleRate;
    sound.channels = info.value().channels;
    auto const channels = static_cast<std::size_t>(sound.channels);
    std::uint64_t const claimed = info.value().samples * channels;
    // The claim only decides whether to reserve. A 10,000-byte stream may reserve up to 640,000
    // samples; with a larger claim it is still decoded, and the vector grows as needed.
    if (claimed <= kMaxDecodedSamples && claimed <= bytes.size() * kMaxSamplesPerByte)
        sound.samples.reserve(static_cast<std::size_t>(claimed));
    std::vector<std::int16_t> block(channels * kBlockFrames);
    for (;;) {
        // The length passed counts samples over all channels, while the result counts frames,
        // hence the multiplication below.
        int const frames = stb_vorbis_get_samples_short_interleaved(decoder.value().get(), sound.channels, block.data(),
                                                                    static_cast<int>(block.size()));
        if (frames <= 0) break;
        std::size_t const count = static_cast<std::size_t>(frames) * channels;
        // Tested before the insert, so the real length is bounded whatever the stream claimed.
        if (sound.samples.size() + count > kMaxDecodedSamples)
            return Result::failure("it is too long for a sound effect");
        sound.samples.insert(sound.samples.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(count));
    }
    if (sound.samples.empty()) return Result::failure("it holds no sound");
    return Result::success(std::move(sound));
}

VorbisStream::VorbisStream(VorbisDecoder decoder, OggInfo info) noexcept
    : decoder_(std::move(decoder)), info_(info) {}

std::size_t VorbisStream::read(std::span<std::int16_t> buffer) {
    auto const channels = static_cast<std::size_t>(info_.channels);
    // Rounds down to whole frames, within the int the decoder takes: a stereo buffer of 4097
    // samples asks for 2048 frames. The result is in frames too, and 0 can mean the end or a
    // buffer too small for one frame.
    std::size_t const frames = std::min(buffer.size(), std::size_t{INT_MAX}) / channels;
    if (frames == 0) return 0;
    int const got = stb_vorbis_get_samples_short_interleaved(decoder_.get(), info_.channels, buffer.data(),
                                                             static_cast<int>(frames * channels));
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

bool VorbisStream::rewind() { return stb_vorbis_seek_start(decoder_.get()) != 0; }

core::Result<VorbisStream, std::string> openVorbisStream(std::span<std::uint8_t const> bytes) {
    using Result = core::Result<VorbisStream, std::string>;
    // Not const, unlike in decodeVorbis, because the decoder is moved into the stream below once
    // its info has been read.
    auto decoder = openVorbis(bytes);
    if (!decoder) return Result::failure(decoder.error());
    auto const info = readOggInfo(decoder.value());
    if (!info) return Result::failure(info.error());
    return Result::success(VorbisStream(std::move(decoder).value(), info.value()));
}

}  // namespace vastrel::client::audiomix
