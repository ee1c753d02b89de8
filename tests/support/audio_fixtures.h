#pragma once
// The sound files the build makes for the tests and as fuzz seeds
// (tests/support/make_audio_fixtures.cpp, run into the build tree): tones of
// a known rate, length and level in each channel, so that tests check what
// a file decodes to, never the bytes an encoder chose.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#ifdef VASTREL_AUDIO_FIXTURES
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#endif

namespace vastrel::test::audio {

struct Tone {
    std::int32_t sampleRate;
    std::int32_t channels;
    std::int32_t frames;
    // A sine per channel: its frequency in Hz and its peak (1 = full scale).
    std::array<double, 2> hertz;
    std::array<double, 2> peak;
};

// Left and right differ in pitch and in level (by a factor of four), so a
// decoder that swaps or mixes them shows it.
inline constexpr Tone kStereoTone{44100, 2, 44100, {440.0, 660.0}, {0.5, 0.125}};
inline constexpr Tone kMonoTone{22050, 1, 11025, {440.0, 0.0}, {0.5, 0.0}};

// kMonoTone as unsigned 8-bit PCM, by our own writer.
inline constexpr char kMonoWav[] = "tone-mono-u8-22050.wav";
inline constexpr char kStereoOgg[] = "tone-stereo-44100.ogg";
inline constexpr char kMonoOgg[] = "tone-mono-22050.ogg";
// kStereoTone with the encoder's information frame (frame count, delay and
// padding) first, and without it.
inline constexpr char kStereoMp3[] = "tone-stereo-44100.mp3";
inline constexpr char kStereoMp3NoInfo[] = "tone-stereo-44100-no-info.mp3";
// kStereoOgg cut inside its identification header, and half-way through its
// audio pages.
inline constexpr char kOggCutInHeaders[] = "cut-in-headers.ogg";
inline constexpr char kOggCutInAudio[] = "cut-in-audio.ogg";

// The root mean square of one channel of interleaved samples (16-bit ones
// scaled to -1..1), from frame `from` on: a sine of peak p gives p / sqrt(2).
template <typename Sample>
double channelLevel(std::span<Sample const> samples, int channels, int channel, std::size_t from = 0) {
    double const scale = std::is_integral_v<Sample> ? 1.0 / 32768.0 : 1.0;
    double sum = 0.0;
    std::size_t count = 0;
    auto const stride = static_cast<std::size_t>(channels);
    for (std::size_t i = from * stride + static_cast<std::size_t>(channel); i < samples.size(); i += stride) {
        double const value = samples[i] * scale;
        sum += value * value;
        ++count;
    }
    return count == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(count));
}

// What channelLevel should give for a channel of the tone.
inline double toneLevel(Tone const& tone, int channel) {
    return tone.peak[static_cast<std::size_t>(channel)] / std::sqrt(2.0);
}

#ifdef VASTREL_AUDIO_FIXTURES
// A fixture's bytes, for the test programs that vastrel_audio_fixtures
// names; a fixture the build did not make fails the test.
inline std::vector<std::uint8_t> readFixture(char const* name) {
    std::ifstream in(std::filesystem::path(VASTREL_AUDIO_FIXTURES) / name, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) ADD_FAILURE() << name << " was not made by the build";
    return bytes;
}
#endif

}  // namespace vastrel::test::audio
