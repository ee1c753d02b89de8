#pragma once
// The client's audio output, mixed on the audio device's thread: the
// current sound effect, those fading out, and the streamed music, in float
// stereo at the mix rate, with gains that glide, a fade to silence while
// muted and a soft clip of the peaks.
//
// mix() runs on the audio thread; everything else is called by the mixer on
// the main thread while it holds the lock under which the audio thread
// calls mix(), so the engine takes no lock of its own. mix() neither
// allocates nor waits.

#include "client/audiomix/decode_clip.h"
#include "client/audiomix/frame_ring.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace vastrel::client::audiomix {

// The engine's lengths in frames at a mix rate (each at least 1), and the
// steps that go with them.
struct MixLengths {
    std::uint64_t edge = 1;        // 2 ms: the ramp at both ends of a sound
    std::uint64_t retireFade = 1;  // 6 ms: a retired sound fades out in it
    std::uint64_t prefill = 1;     // 100 ms: held in a ring before music starts
    std::uint64_t margin = 1;      // 10 ms: held beyond what is wanted, for music to flow
    float switchStep = 1.0f;       // a 250 ms fade-out before a ring switch
    float fadeInStep = 1.0f;       // a 20 ms fade-in of flowing music
    float gainSlew = 1.0f;         // 30 ms for a gain to go all the way
    float muteStep = 1.0f;         // a 250 ms fade to and from silence
};

[[nodiscard]] MixLengths mixLengths(std::int32_t rate) noexcept;

// Peaks above 0.9 bent toward 1; within +-0.9 a sample passes unchanged.
[[nodiscard]] float softClip(float sample) noexcept;

// A sound effect playing or fading out.
struct Voice {
    std::shared_ptr<Clip const> clip;
    std::uint64_t position = 0;  // frames
    float gain = 1.0f;
};

class MixEngine {
public:
    static constexpr std::size_t kChunkFrames = 2048;
    static constexpr std::size_t kMaxRetiredSounds = 4;
    static constexpr std::size_t kReservedRetiredRings = 8;

    explicit MixEngine(std::int32_t rate);

    MixEngine(MixEngine const&) = delete;
    MixEngine& operator=(MixEngine const&) = delete;

    [[nodiscard]] std::int32_t rate() const noexcept { return rate_; }
    [[nodiscard]] MixLengths const& lengths() const noexcept { return lengths_; }

    // The main thread's side, with the audio thread's lock held.

    // Retires the current sound and plays `clip` from its start; dropped
    // while muted, and a clip of less than one frame plays nothing.
    void addSound(std::shared_ptr<Clip const> clip);

    // The current sound fades out; of four fading already, the quietest
    // (the earliest of equals) goes at once.
    void retireSound();

    // Targets within 0..1, which the gains glide to.
    void setEffectsGain(float gain) noexcept;
    void setMusicGain(float gain) noexcept;

    // Fades everything to silence, and back.
    void setMuted(bool muted) noexcept;

    // The music fades out and `ring` plays once it holds enough; an empty
    // pointer stops the music. A ring still waiting for its turn is retired
    // unplayed; the ring that plays is kept playing.
    void setMusicRing(std::shared_ptr<FrameRing> ring);

    // The rings the engine let go, to be released off the audio thread.
    // Room for kReservedRetiredRings is kept; taken every frame, the list
    // never has to grow on the audio thread.
    [[nodiscard]] std::vector<std::shared_ptr<FrameRing>> takeRetiredRings();

    // The times the playing ring ran empty with no switch waiting.
    [[nodiscard]] std::uint64_t underrunCount() const noexcept { return underruns_; }

    // What the engine holds, for tests.
    [[nodiscard]] Voice const& currentSound() const noexcept { return current_; }
    [[nodiscard]] std::span<Voice const> retiredSounds() const noexcept { return retired_; }
    [[nodiscard]] float muteGain() const noexcept { return muteGain_; }

    // The audio thread's side: writes out.size() / 2 frames, left and right.
    void mix(std::span<float> out) noexcept;

private:
    void mixChunk(float* chunk, std::size_t frames) noexcept;
    void mixMusic(float* chunk, std::size_t frames) noexcept;
    void mixSounds(float* chunk, std::size_t frames) noexcept;
    void fadeForMute(float* chunk, std::size_t frames) noexcept;
    [[nodiscard]] bool chooseRing() noexcept;
    void switchRings() noexcept;
    void dropEverything() noexcept;

    std::int32_t rate_;
    MixLengths lengths_;

    bool muted_ = false;
    float muteGain_ = 1.0f;

    Voice current_;
    std::vector<Voice> retired_;
    float effectsGain_ = 1.0f;
    float effectsTarget_ = 1.0f;

    std::shared_ptr<FrameRing> playing_;
    std::shared_ptr<FrameRing> pending_;
    bool switchPending_ = false;
    bool primed_ = false;  // the playing ring has held its prefill
    float ringFade_ = 0.0f;
    float musicGain_ = 1.0f;
    float musicTarget_ = 1.0f;
    std::uint64_t underruns_ = 0;
    std::vector<std::shared_ptr<FrameRing>> retiredRings_;

    std::vector<float> scratch_;
};

}  // namespace vastrel::client::audiomix
