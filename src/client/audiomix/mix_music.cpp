// The music of the mix: one ring at a time, switched after a fade-out,
// started once it holds its prefill, faded out when it runs dry.
#include "client/audiomix/glide.h"
#include "client/audiomix/mix_engine.h"

#include <algorithm>

namespace vastrel::client::audiomix {

namespace {

// Flowing music stepping down so that it reaches 0 with the last frame
// there is; never a step of 0, so that it does get there.
constexpr float kSmallestRunDryStep = 0.000001f;

}  // namespace

void MixEngine::setMusicRing(std::shared_ptr<FrameRing> ring) {
    if (switchPending_) {
        if (pending_ != nullptr) retiredRings_.push_back(std::move(pending_));
        pending_.reset();
        switchPending_ = false;
    }
    if (ring == playing_) return;
    pending_ = std::move(ring);
    switchPending_ = true;
}

std::vector<std::shared_ptr<FrameRing>> MixEngine::takeRetiredRings() {
    std::vector<std::shared_ptr<FrameRing>> fresh;
    fresh.reserve(kReservedRetiredRings);
    fresh.swap(retiredRings_);
    return fresh;
}

void MixEngine::switchRings() noexcept {
    if (playing_ != nullptr) retiredRings_.push_back(std::move(playing_));
    playing_ = std::move(pending_);
    pending_.reset();
    switchPending_ = false;
    primed_ = false;
    ringFade_ = 0.0f;
}

bool MixEngine::chooseRing() noexcept {
    // Switched at once when nothing is heard of the old ring.
    if (switchPending_ && (playing_ == nullptr || ringFade_ <= 0.0f || !primed_)) switchRings();
    if (playing_ == nullptr) return false;
    if (!primed_) {
        if (playing_->available() < lengths_.prefill) return false;
        primed_ = true;
    }
    return true;
}

void MixEngine::mixMusic(float* chunk, std::size_t frames) noexcept {
    float* const scratch = scratch_.data();
    for (std::size_t done = 0; done < frames;) {
        if (!chooseRing()) return;
        std::size_t const wanted = std::min(frames - done, kChunkFrames);
        std::uint64_t const available = playing_->available();
        bool const flows = available >= wanted + lengths_.margin;
        std::size_t const asked = flows ? wanted : static_cast<std::size_t>(std::min<std::uint64_t>(wanted, available));
        auto const got = static_cast<std::size_t>(playing_->read(std::span<float>(scratch, asked * 2)));

        float const target = flows && !switchPending_ ? 1.0f : 0.0f;
        float step = 0.0f;
        if (flows) {
            step = switchPending_ ? lengths_.switchStep : lengths_.fadeInStep;
        } else {
            step = std::max(kSmallestRunDryStep, ringFade_ / static_cast<float>(std::max<std::uint64_t>(available, 1)));
        }
        float* const out = chunk + done * 2;
        for (std::size_t i = 0; i < got; ++i) {
            glide(ringFade_, target, step);
            glide(musicGain_, musicTarget_, lengths_.gainSlew);
            float const level = ringFade_ * musicGain_;
            out[2 * i] += level * scratch[2 * i];
            out[2 * i + 1] += level * scratch[2 * i + 1];
        }

        if (!flows && playing_->available() == 0) {
            // Dry: wait for the prefill again, or, with a ring waiting, take
            // it (the next pass switches) after the frames just played.
            primed_ = false;
            ringFade_ = 0.0f;
            if (!switchPending_) {
                ++underruns_;
                return;
            }
        }
        done += got;
    }
}

}  // namespace vastrel::client::audiomix
