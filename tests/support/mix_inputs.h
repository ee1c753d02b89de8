#pragma once
// What the mix engine's tests and benchmark feed it: clips and music rings
// of a constant frame, so that every output frame is known from the gains.

#include "client/audiomix/decode_clip.h"
#include "client/audiomix/frame_ring.h"
#include "client/audiomix/mix_engine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vastrel::test::audio {

inline std::shared_ptr<client::audiomix::Clip const> constantClip(std::size_t frames, float left, float right) {
    auto clip = std::make_shared<client::audiomix::Clip>();
    clip->samples.resize(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        clip->samples[2 * i] = left;
        clip->samples[2 * i + 1] = right;
    }
    return clip;
}

// Writes `frames` frames of (left, right) into the ring; gives how many fit.
inline std::uint64_t fillRing(client::audiomix::FrameRing& ring, std::uint64_t frames, float left, float right) {
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    for (std::size_t i = 0; i < samples.size(); i += 2) {
        samples[i] = left;
        samples[i + 1] = right;
    }
    return ring.write(samples);
}

inline std::shared_ptr<client::audiomix::FrameRing> constantRing(std::uint64_t capacity, std::uint64_t frames,
                                                                 float left, float right) {
    auto ring = std::make_shared<client::audiomix::FrameRing>(capacity);
    fillRing(*ring, frames, left, right);
    return ring;
}

// The next `frames` frames of the engine's output, left and right.
inline std::vector<float> mixed(client::audiomix::MixEngine& engine, std::size_t frames) {
    std::vector<float> out(frames * 2);
    engine.mix(out);
    return out;
}

}  // namespace vastrel::test::audio
