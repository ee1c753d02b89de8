#pragma once
// MP3 audio decoded from bytes in memory through libmpg123: its format, its
// length by the encoder's information frame or by a scan of every frame,
// and its frames as 16-bit samples.

#include "core/result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace vastrel::client::audiomix {

// The length of a stream whose information frame counts `counted` frames:
// less the encoder's delay when there are that many, then less its padding
// when what remains holds it.
[[nodiscard]] constexpr std::uint64_t framesAfterEncoderGaps(std::uint64_t counted, std::uint64_t delay,
                                                             std::uint64_t padding) noexcept {
    if (counted >= delay) counted -= delay;
    if (counted >= padding) counted -= padding;
    return counted;
}

// An open decoder over the caller's bytes, which must outlive it. Moved,
// never copied; one thread at a time.
class Mp3Reader {
public:
    Mp3Reader(Mp3Reader&&) noexcept;
    Mp3Reader& operator=(Mp3Reader&&) noexcept;
    ~Mp3Reader();

    [[nodiscard]] std::int32_t sampleRate() const noexcept { return sampleRate_; }
    [[nodiscard]] std::int32_t channels() const noexcept { return channels_; }

    // Frames a channel: the information frame's count with the encoder's
    // delay and padding taken off, or without such a frame the count found
    // by going through every frame of the stream; 0 when neither tells.
    [[nodiscard]] std::uint64_t frames();

    // Decodes up to buffer.size() / channels frames into the buffer,
    // interleaved, and gives the frames decoded: 0 at the end and on an
    // error.
    [[nodiscard]] std::size_t read(std::span<std::int16_t> buffer);

    // Back to the start of the audio; false when that failed.
    [[nodiscard]] bool rewind();

private:
    struct State;
    friend core::Result<Mp3Reader, std::string> openMp3(std::span<std::uint8_t const> bytes);
    explicit Mp3Reader(std::unique_ptr<State> state) noexcept;

    std::unique_ptr<State> state_;
    std::int32_t sampleRate_ = 0;
    std::int32_t channels_ = 0;
};

// A decoder positioned at the first frame, or "no MP3 audio found in it".
[[nodiscard]] core::Result<Mp3Reader, std::string> openMp3(std::span<std::uint8_t const> bytes);

}  // namespace vastrel::client::audiomix
