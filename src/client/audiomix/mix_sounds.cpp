// The sound effects of the mix: one playing at full level, up to four
// fading out after it.
#include "client/audiomix/glide.h"
#include "client/audiomix/mix_engine.h"

#include <algorithm>

namespace vastrel::client::audiomix {

namespace {

// The 2 ms ramps at both ends: the first and the last frame are silent.
float edgeEnvelope(std::uint64_t frame, std::uint64_t frames, std::uint64_t edge) noexcept {
    float const attack = frame < edge ? static_cast<float>(frame) / static_cast<float>(edge) : 1.0f;
    std::uint64_t const after = frames - frame - 1;
    return after < edge ? std::min(attack, static_cast<float>(after) / static_cast<float>(edge)) : attack;
}

// Adds up to `frames` frames of the voice into `scratch`; a voice with a
// fade loses that much gain each frame.
void playVoice(Voice& voice, float* scratch, std::size_t frames, float fade, std::uint64_t edge) noexcept {
    Clip const& clip = *voice.clip;
    std::uint64_t const length = clip.frames();
    std::uint64_t const count = std::min<std::uint64_t>(frames, length - voice.position);
    for (std::uint64_t i = 0; i < count; ++i, ++voice.position) {
        if (fade > 0.0f) glide(voice.gain, 0.0f, fade);
        float const level = voice.gain * edgeEnvelope(voice.position, length, edge);
        scratch[2 * i] += clip.samples[2 * voice.position] * level;
        scratch[2 * i + 1] += clip.samples[2 * voice.position + 1] * level;
    }
}

bool ended(Voice const& voice) noexcept { return voice.position >= voice.clip->frames(); }

}  // namespace

void MixEngine::addSound(std::shared_ptr<Clip const> clip) {
    if (muted_) return;
    retireSound();
    if (clip != nullptr && clip->frames() >= 1) current_ = Voice{std::move(clip), 0, 1.0f};
}

void MixEngine::retireSound() {
    if (current_.clip == nullptr) return;
    if (retired_.size() >= kMaxRetiredSounds) {
        // min_element gives the earliest of equals.
        retired_.erase(std::min_element(retired_.begin(), retired_.end(),
                                        [](Voice const& a, Voice const& b) { return a.gain < b.gain; }));
    }
    retired_.push_back(std::move(current_));
    current_ = Voice{};
}

void MixEngine::mixSounds(float* chunk, std::size_t frames) noexcept {
    if (current_.clip == nullptr && retired_.empty()) {
        effectsGain_ = effectsTarget_;
        return;
    }
    float* const scratch = scratch_.data();
    std::fill_n(scratch, frames * 2, 0.0f);
    float const fade = 1.0f / static_cast<float>(lengths_.retireFade);
    for (Voice& voice : retired_) playVoice(voice, scratch, frames, fade, lengths_.edge);
    std::erase_if(retired_, [](Voice const& voice) { return ended(voice) || voice.gain <= 0.0f; });
    if (current_.clip != nullptr) {
        playVoice(current_, scratch, frames, 0.0f, lengths_.edge);
        if (ended(current_)) current_ = Voice{};
    }
    for (std::size_t i = 0; i < frames; ++i) {
        glide(effectsGain_, effectsTarget_, lengths_.gainSlew);
        chunk[2 * i] += effectsGain_ * scratch[2 * i];
        chunk[2 * i + 1] += effectsGain_ * scratch[2 * i + 1];
    }
}

}  // namespace vastrel::client::audiomix
