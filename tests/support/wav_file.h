#pragma once
// WAV files written by the tests themselves, in the plainest RIFF form:
// "fmt " then "data", so that what a reader makes of them is known.

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace vastrel::test::audio {

inline constexpr std::uint16_t kWavPcm = 1;
inline constexpr std::uint16_t kWavFloat = 3;

// The file around `data`, samples of `bits` bits of `format`, interleaved;
// an odd data chunk gets its pad byte.
inline std::vector<std::uint8_t> wavFile(std::uint16_t format, int channels, int sampleRate, int bits,
                                         std::span<std::uint8_t const> data) {
    std::vector<std::uint8_t> out;
    auto const put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    auto const text = [&](char const* t) { out.insert(out.end(), t, t + std::strlen(t)); };
    auto const dataBytes = static_cast<std::uint32_t>(data.size());
    std::uint32_t const frameBytes = static_cast<std::uint32_t>(channels) * static_cast<std::uint32_t>(bits) / 8;
    text("RIFF");
    put(4 + 8 + 16 + 8 + dataBytes + (dataBytes & 1), 4);
    text("WAVE");
    text("fmt ");
    put(16, 4);
    put(format, 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(sampleRate), 4);
    put(static_cast<std::uint32_t>(sampleRate) * frameBytes, 4);
    put(frameBytes, 2);
    put(static_cast<std::uint32_t>(bits), 2);
    text("data");
    put(dataBytes, 4);
    out.insert(out.end(), data.begin(), data.end());
    if (dataBytes & 1) out.push_back(0);
    return out;
}

// Float stereo (left, right, left ...) as a 32-bit float WAV file.
inline std::vector<std::uint8_t> floatStereoWav(std::span<float const> samples, int sampleRate) {
    std::vector<std::uint8_t> data(samples.size() * sizeof(float));
    if (!data.empty()) std::memcpy(data.data(), samples.data(), data.size());
    return wavFile(kWavFloat, 2, sampleRate, 32, data);
}

}  // namespace vastrel::test::audio
