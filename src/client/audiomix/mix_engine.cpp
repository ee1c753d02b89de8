/*
 * Drives the mix: mix() cuts the output into chunks, zeroes each, and lets the music and then the
 * sound effects add themselves to it before the mute fade and the soft clip run over the sum. The
 * setters only record targets, and the gains move toward them frame by frame while mixing. Once a
 * mute has faded out completely, chunks stay silent and what was playing is dropped instead of
 * mixed.
 */
#include "client/audiomix/mix_engine.h"

#include "client/audiomix/glide.h"

#include <algorithm>
#include <cmath>

namespace vastrel::client::audiomix {

namespace {

// The float product, fraction dropped, at least one frame.
std::uint64_t framesOf(float seconds, std::int32_t rate) noexcept {
    float const frames = seconds * static_cast<float>(rate);
    // At least 1 because stepOver divides by it. At 48000 Hz, 0.25 s is 12000 frames, so the mute
    // step is 1/12000 a frame.
    return frames >= 1.0f ? static_cast<std::uint64_t>(frames) : 1;
}

float stepOver(float seconds, std::int32_t rate) noexcept { return 1.0f / static_cast<float>(framesOf(seconds, rate)); }

// The comparison is false for NaN, so that becomes 0 as well.
float withinZeroToOne(float gain) noexcept { return gain > 0.0f ? std::min(gain, 1.0f) : 0.0f; }

}  // namespace

MixLengths mixLengths(std::int32_t rate) noexcept {
    MixLengths lengths;
    lengths.edge = framesOf(0.002f, rate);
    lengths.retireFade = framesOf(0.006f, rate);
    lengths.prefill = framesOf(0.1f, rate);
    lengths.margin = framesOf(0.01f, rate);
    lengths.switchStep = stepOver(0.25f, rate);
    lengths.fadeInStep = stepOver(0.02f, rate);
    lengths.gainSlew = stepOver(0.03f, rate);
    lengths.muteStep = stepOver(0.25f, rate);
    return lengths;
}

float softClip(float sample) noexcept {
    constexpr float kKnee = 0.9f;
    constexpr float kRoom = 1.0f - kKnee;
    float const size = std::fabs(sample);
    // Written as a negation so that NaN also takes this way out. Above the knee the curve starts
    // with slope 1, so there is no corner: 1.0 becomes 0.9 + 0.1 * tanh(1), about 0.976.
    if (!(size > kKnee)) return sample;
    double const bent = kKnee + kRoom * std::tanh((static_cast<double>(size) - kKnee) / kRoom);
    return std::copysign(static_cast<float>(bent), sample);
}

// The scratch buffer holds one full chunk in stereo; music and effects use it one after the other.
// Both lists are reserved here because the audio thread may add to or erase from them and must not
// allocate.
MixEngine::MixEngine(std::int32_t rate) : rate_(rate), lengths_(mixLengths(rate)), scratch_(kChunkFrames * 2, 0.0f) {
    retired_.reserve(kMaxRetiredSounds);
    retiredRings_.reserve(kReservedRetiredRings);
}

void MixEngine::setEffectsGain(float gain) noexcept { effectsTarget_ = withinZeroToOne(gain); }

void MixEngine::setMusicGain(float gain) noexcept { musicTarget_ = withinZeroToOne(gain); }

void MixEngine::setMuted(bool muted) noexcept { muted_ = muted; }

void MixEngine::mix(std::span<float> out) noexcept {
    float* chunk = out.data();
    std::size_t left = out.size() / 2;
    while (left > 0) {
        std::size_t frames = std::min(left, kChunkFrames);
        std::fill_n(chunk, frames * 2, 0.0f);
        if (muted_ && muteGain_ <= 0.0f) {
            dropEverything();
        } else {
            // A fade to silence ends at the end of a chunk, so that the next
            // one drops everything.
            if (muted_) {
                // Frames left until the gain reaches 0. From full gain at 48000 Hz that is about
                // 12000, so several whole chunks pass before a shortened one; the minimum of one
                // frame keeps the loop moving.
                float const toSilence = std::ceil(muteGain_ / lengths_.muteStep);
                frames = std::min(frames, std::max<std::size_t>(1, static_cast<std::size_t>(toSilence)));
            }
            mixChunk(chunk, frames);
        }
        chunk += frames * 2;
        left -= frames;
    }
    if (out.size() % 2 != 0) out.back() = 0.0f;
}

void MixEngine::mixChunk(float* chunk, std::size_t frames) noexcept {
    mixMusic(chunk, frames);
    mixSounds(chunk, frames);
    fadeForMute(chunk, frames);
    // Last, so that it bends the finished sum of music and effects, not each part.
    for (std::size_t i = 0; i < frames * 2; ++i) chunk[i] = softClip(chunk[i]);
}

void MixEngine::fadeForMute(float* chunk, std::size_t frames) noexcept {
    float const target = muted_ ? 0.0f : 1.0f;
    if (muteGain_ != target) {
        for (std::size_t i = 0; i < frames; ++i) {
            glide(muteGain_, target, lengths_.muteStep);
            chunk[2 * i] *= muteGain_;
            chunk[2 * i + 1] *= muteGain_;
        }
    } else if (target == 0.0f) {
        std::fill_n(chunk, frames * 2, 0.0f);
    }
}

void MixEngine::dropEverything() noexcept {
    // The clips live on in the mixer's cache: nothing is freed here.
    current_ = Voice{};
    retired_.clear();
    // Nothing is heard now, so the gains can jump to their targets without a click.
    effectsGain_ = effectsTarget_;
    musicGain_ = musicTarget_;
    // The playing ring is left where it is, so that the music goes on from
    // there once the mute lifts.
    if (switchPending_) switchRings();
}

}  // namespace vastrel::client::audiomix
