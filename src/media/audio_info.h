#pragma once
// What a sound file holds, from its bytes, without a sound device: the WAV
// and OGG marks, an OGG Vorbis stream's figures, the whole of a short sound
// decoded, and a stream decoded piece by piece.

#include "core/result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct stb_vorbis;

namespace vastrel::client::audiomix {

struct OggInfo {
    std::int32_t channels = 0;
    std::int32_t sampleRate = 0;
    std::uint64_t samples = 0;  // per channel
};

// Each decoder works in a fixed arena of this size: a stream whose headers
// want more is "out of memory", however much it claims.
inline constexpr std::size_t kOggArenaBytes = std::size_t{8} << 20;

// A sound decoded whole holds at most this many samples (all channels
// counted): about six minutes of 48 kHz stereo. Longer is "it is too long
// for a sound effect"; music is streamed instead.
inline constexpr std::size_t kMaxDecodedSamples = std::size_t{1} << 25;

// At least 12 bytes, "RIFF" at 0 and "WAVE" at 8.
[[nodiscard]] bool isWav(std::span<std::uint8_t const> bytes) noexcept;

// At least 4 bytes, "OggS" first.
[[nodiscard]] bool isOggData(std::span<std::uint8_t const> bytes) noexcept;

// An open OGG Vorbis decoder with the arena it lives in. It reads the
// caller's bytes in place: they must outlive it. Moved, never copied.
class VorbisDecoder {
public:
    VorbisDecoder(VorbisDecoder&& other) noexcept;
    VorbisDecoder& operator=(VorbisDecoder&& other) noexcept;
    VorbisDecoder(VorbisDecoder const&) = delete;
    VorbisDecoder& operator=(VorbisDecoder const&) = delete;
    ~VorbisDecoder();

    [[nodiscard]] stb_vorbis* get() const noexcept { return vorbis_; }

private:
    friend core::Result<VorbisDecoder, std::string> openVorbis(std::span<std::uint8_t const> bytes);
    VorbisDecoder(std::unique_ptr<char[]> arena, stb_vorbis* vorbis) noexcept;

    std::unique_ptr<char[]> arena_;
    stb_vorbis* vorbis_ = nullptr;
};

// A decoder over OGG Vorbis bytes, or why not: "it is not an OGG file",
// "the file is too large", "out of memory", "it uses a feature of Vorbis
// that cannot be decoded", "the file ends too soon", "it is not an OGG
// Vorbis stream (another codec, or damaged)", "it cannot be decoded (error
// n)".
[[nodiscard]] core::Result<VorbisDecoder, std::string> openVorbis(std::span<std::uint8_t const> bytes);

// Channels, rate and length of OGG Vorbis bytes, or why not (openVorbis's
// reasons, and "it holds no sound" for a rate or channel count of 0).
[[nodiscard]] core::Result<OggInfo, std::string> readOggInfo(std::span<std::uint8_t const> bytes);
[[nodiscard]] core::Result<OggInfo, std::string> readOggInfo(VorbisDecoder const& decoder);

struct DecodedSound {
    std::int32_t sampleRate = 0;
    std::int32_t channels = 0;
    std::vector<std::int16_t> samples;  // interleaved, frames x channels
};

// The whole stream as 16-bit samples, decoded in blocks of 4,096 frames, or
// why not (readOggInfo's reasons, "it holds no sound" also for a stream
// without a sample, and "it is too long for a sound effect").
[[nodiscard]] core::Result<DecodedSound, std::string> decodeVorbis(std::span<std::uint8_t const> bytes);

// A stream read piece by piece, for music: one thread at a time.
class VorbisStream {
public:
    [[nodiscard]] OggInfo const& info() const noexcept { return info_; }

    // Decodes up to buffer.size() / channels frames into the buffer,
    // interleaved, and gives the frames decoded: 0 at the end of the stream
    // and on a decoding error.
    [[nodiscard]] std::size_t read(std::span<std::int16_t> buffer);

    // Back to the first sample; false when the decoder cannot go there.
    [[nodiscard]] bool rewind();

private:
    friend core::Result<VorbisStream, std::string> openVorbisStream(std::span<std::uint8_t const> bytes);
    VorbisStream(VorbisDecoder decoder, OggInfo info) noexcept;

    VorbisDecoder decoder_;
    OggInfo info_;
};

// A stream over the bytes, which must outlive it, or why not (readOggInfo's
// reasons).
[[nodiscard]] core::Result<VorbisStream, std::string> openVorbisStream(std::span<std::uint8_t const> bytes);

}  // namespace vastrel::client::audiomix
