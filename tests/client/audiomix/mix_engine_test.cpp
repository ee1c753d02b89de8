// The mix engine's sound effects, gains, mute and soft clip: the lengths
// it takes from the mix rate, the edge ramps, how a new sound retires the
// one before, and what the output is frame by frame.
#include "client/audiomix/mix_engine.h"

#include "support/mix_inputs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vastrel::client::audiomix {
namespace {

namespace audio = test::audio;

// Drives a MixEngine by hand: sounds and gain targets are set, audio::mixed() runs a chosen number
// of frames, and the samples it returns are compared with levels worked out beforehand. The clips
// hold a constant level, so whatever changes in the output is an envelope or a gain. Adding a
// sound changes the current and retired voices at once, while fades and glides advance only as
// frames are mixed. Outside the soft clip case the levels stay below 0.9, so the curve leaves them
// alone.
constexpr std::int32_t kRate = 48000;

// Samples are interleaved, so frame n sits at 2n and 2n + 1. Nothing checks the index: the caller
// must stay within the frames it mixed.
float left(std::vector<float> const& out, std::size_t frame) { return out[2 * frame]; }
float right(std::vector<float> const& out, std::size_t frame) { return out[2 * frame + 1]; }

TEST(MixEngine, LengthsFromTheMixRate) {
    struct Case {
        std::int32_t rate;
        std::uint64_t edge, retireFade, prefill, margin;
        float switchFrames, fadeInFrames, slewFrames;
    };
    // Times turn into whole frames rounded down: at 44,100 Hz, 2 ms is 88.2 frames and gives 88, 6
    // ms is 264.6 and gives 264.
    Case const cases[] = {
        {48000, 96, 288, 4800, 480, 12000, 960, 1440},
        {44100, 88, 264, 4410, 441, 11025, 882, 1323},
        {8000, 16, 48, 800, 80, 2000, 160, 240},
        // Never less than a frame.
        {100, 1, 1, 10, 1, 25, 2, 3},
    };
    for (Case const& c : cases) {
        MixLengths const lengths = MixEngine(c.rate).lengths();
        EXPECT_EQ(lengths.edge, c.edge) << c.rate;
        EXPECT_EQ(lengths.retireFade, c.retireFade) << c.rate;
        EXPECT_EQ(lengths.prefill, c.prefill) << c.rate;
        EXPECT_EQ(lengths.margin, c.margin) << c.rate;
        // A step is the gain change per frame, one over the length in frames: 1/12000 at 48 kHz
        // crosses the whole range in 250 ms.
        EXPECT_EQ(lengths.switchStep, 1.0f / c.switchFrames) << c.rate;
        EXPECT_EQ(lengths.muteStep, 1.0f / c.switchFrames) << c.rate;
        EXPECT_EQ(lengths.fadeInStep, 1.0f / c.fadeInFrames) << c.rate;
        EXPECT_EQ(lengths.gainSlew, 1.0f / c.slewFrames) << c.rate;
    }
}

TEST(MixEngine, SoftClipBendsOnlyWhatIsAbove0_9) {
    // 1.5 lies 0.6 above the bend, and 0.6 / 0.1 is the 6 given to tanh: 0.9 + 0.1 * 0.9999877 =
    // 0.9999988.
    EXPECT_NEAR(softClip(1.5f), 0.9 + 0.1 * std::tanh(6.0), 1e-6);
    EXPECT_NEAR(softClip(1.5f), 0.9999988f, 1e-7);
    EXPECT_EQ(softClip(-1.5f), -softClip(1.5f));
    for (float const passes : {0.9f, -0.9f, 0.5f, 0.0f, -0.25f}) EXPECT_EQ(softClip(passes), passes) << passes;
    EXPECT_GT(softClip(0.9000001f), 0.9f);
    // The curve closes in on 1, and a very large input may round to exactly 1, so the bound
    // includes it.
    EXPECT_LE(softClip(1000.0f), 1.0f);
    EXPECT_GT(softClip(1000.0f), 0.99999f);
    // Through the mix: two loud sounds at once stay within full scale.
    MixEngine engine(kRate);
    engine.addSound(audio::constantClip(1000, 1.5f, -1.5f));
    std::vector<float> const out = audio::mixed(engine, 1000);
    // Frame 500 is past the 96-frame ramp and far from the clip's end, so the full 1.5 and -1.5
    // reach the curve.
    EXPECT_NEAR(left(out, 500), 0.9999988f, 1e-7);
    EXPECT_NEAR(right(out, 500), -0.9999988f, 1e-7);
}

TEST(MixEngine, SoundsRampUpAndDownOver2Milliseconds) {
    MixEngine engine(kRate);
    engine.addSound(audio::constantClip(300, 0.5f, 0.25f));
    // One frame more than the clip holds, so its end is passed within the run.
    std::vector<float> const out = audio::mixed(engine, 301);
    struct Case {
        std::size_t frame;
        float envelope;
    };
    // The envelope follows the nearer end of the clip: min(frame, 299 - frame, 96) / 96. Frame 204
    // has 95 frames after it and gives 95/96; frame 299, the clip's last, is already zero.
    Case const cases[] = {
        {0, 0.0f},
        {1, 1.0f / 96},
        {48, 0.5f},
        {95, 95.0f / 96},
        {96, 1.0f},
        {150, 1.0f},
        // 96 frames after it, then fewer.
        {203, 1.0f},
        {204, 95.0f / 96},
        {298, 1.0f / 96},
        {299, 0.0f},
        {300, 0.0f},
    };
    for (Case const& c : cases) {
        EXPECT_FLOAT_EQ(left(out, c.frame), 0.5f * c.envelope) << c.frame;
        EXPECT_FLOAT_EQ(right(out, c.frame), 0.25f * c.envelope) << c.frame;
    }
    EXPECT_EQ(engine.currentSound().clip, nullptr);
}

TEST(MixEngine, TooShortClipsAreSilentOrIgnored) {
    MixEngine engine(kRate);
    // One frame: both ramps meet, and it is over.
    engine.addSound(audio::constantClip(1, 0.5f, 0.5f));
    ASSERT_NE(engine.currentSound().clip, nullptr);
    std::vector<float> const out = audio::mixed(engine, 2);
    EXPECT_EQ(left(out, 0), 0.0f);
    EXPECT_EQ(right(out, 0), 0.0f);
    EXPECT_EQ(engine.currentSound().clip, nullptr);

    // One float is half a stereo frame and counts as none. This clip, an empty one and a null
    // pointer are all turned away by addSound(), so no voice starts.
    auto halfFrame = std::make_shared<Clip>();
    halfFrame->samples = {0.5f};
    for (std::shared_ptr<Clip const> const& clip :
         {std::shared_ptr<Clip const>(halfFrame), std::shared_ptr<Clip const>(std::make_shared<Clip>()),
          std::shared_ptr<Clip const>()}) {
        engine.addSound(clip);
        EXPECT_EQ(engine.currentSound().clip, nullptr);
    }
}

TEST(MixEngine, ANewSoundRetiresTheOneBefore) {
    MixEngine engine(kRate);
    // The first on the left, the second on the right, a frame later.
    auto const first = audio::constantClip(2000, 0.5f, 0.0f);
    auto const second = audio::constantClip(2000, 0.0f, 0.5f);
    engine.addSound(first);
    (void)audio::mixed(engine, 1);
    engine.addSound(second);
    // The old voice is retired inside addSound(), before anything is mixed. It keeps its position,
    // 1 after the single frame mixed, so it fades from where it was.
    ASSERT_EQ(engine.retiredSounds().size(), 1u);
    EXPECT_EQ(engine.retiredSounds()[0].clip, first);
    EXPECT_EQ(engine.retiredSounds()[0].position, 1u);

    // 288 frames are exactly the 6 ms retire fade, after which the voice leaves the list.
    std::vector<float> const out = audio::mixed(engine, 288);
    EXPECT_TRUE(engine.retiredSounds().empty());
    auto const ramp = [](std::size_t frame) { return frame < 96 ? float(frame) / 96 : 1.0f; };
    // The old voice is one frame ahead, hence ramp(i + 1) for it. At i = 0 the left is 0.5 *
    // 287/288 * 1/96, about 0.0052; at i = 287 the fade factor reaches zero.
    for (std::size_t i = 0; i < 288; ++i) {
        // The second at its full level, on its ramp only ...
        ASSERT_FLOAT_EQ(right(out, i), 0.5f * ramp(i)) << i;
        // ... the first losing 1/288 a frame, on its own ramp.
        ASSERT_NEAR(left(out, i), 0.5f * (1.0f - float(i + 1) / 288) * ramp(i + 1), 1e-5) << i;
    }
    EXPECT_EQ(left(out, 287), 0.0f);
}

TEST(MixEngine, AFifthRetiredSoundPushesOutTheQuietest) {
    std::vector<std::shared_ptr<Clip const>> clips;
    for (int i = 0; i < 7; ++i) clips.push_back(audio::constantClip(5000, 0.1f, 0.1f));
    // The clips all sound alike, so their addresses tell them apart. The list keeps the order in
    // which they were retired.
    auto const retired = [](MixEngine const& engine) {
        std::vector<Clip const*> held;
        for (Voice const& voice : engine.retiredSounds()) held.push_back(voice.clip.get());
        return held;
    };

    MixEngine engine(kRate);
    engine.addSound(clips[0]);
    engine.addSound(clips[1]);  // 0 retired
    (void)audio::mixed(engine, 20);
    engine.addSound(clips[2]);  // 1 retired
    (void)audio::mixed(engine, 10);
    engine.addSound(clips[3]);  // 2 retired
    engine.addSound(clips[4]);  // 3 retired: 0, 1, 2 and 3 fade, 0 the quietest
    EXPECT_EQ(retired(engine), (std::vector{clips[0].get(), clips[1].get(), clips[2].get(), clips[3].get()}));
    // By now 0 has faded for 30 frames, to 1 - 30/288 or about 0.896, and 1 for 10 frames, to
    // about 0.965; 2 and 3 are still at 1. The fade gain decides, not what is heard: 3 was retired
    // at position 0, where its edge ramp is silent, yet 0 is the one to go.
    engine.addSound(clips[5]);
    EXPECT_EQ(retired(engine), (std::vector{clips[1].get(), clips[2].get(), clips[3].get(), clips[4].get()}));
    // 2, 3 and 4 still at full gain, 1 below: 1 goes, and then of the
    // equals the earliest.
    engine.addSound(clips[6]);
    EXPECT_EQ(retired(engine), (std::vector{clips[2].get(), clips[3].get(), clips[4].get(), clips[5].get()}));
    // Retiring without a successor follows the same limit of four: 6 joins the list and 2 leaves
    // it.
    engine.retireSound();
    EXPECT_EQ(retired(engine), (std::vector{clips[3].get(), clips[4].get(), clips[5].get(), clips[6].get()}));
    EXPECT_EQ(engine.currentSound().clip, nullptr);
    // Nothing playing: nothing to retire.
    engine.retireSound();
    EXPECT_EQ(engine.retiredSounds().size(), 4u);
}

TEST(MixEngine, EffectsGainGlidesOver30Milliseconds) {
    MixEngine engine(kRate);
    engine.addSound(audio::constantClip(10000, 0.5f, 0.5f));
    (void)audio::mixed(engine, 200);
    engine.setEffectsGain(0.0f);
    std::vector<float> const down = audio::mixed(engine, 1500);
    // The first frame already carries one step, so frame 719 has made 720 of the 1440 and stands
    // at half.
    for (std::size_t i : {0u, 719u, 1000u, 1438u})
        EXPECT_NEAR(left(down, i), 0.5f * (1.0f - float(i + 1) / 1440), 1e-4) << i;
    for (std::size_t i = 1440; i < 1500; ++i) ASSERT_EQ(left(down, i), 0.0f) << i;
    // Targets stay within 0..1.
    engine.setEffectsGain(7.0f);
    std::vector<float> const up = audio::mixed(engine, 1500);
    EXPECT_NEAR(left(up, 719), 0.5f * 0.5f, 1e-4);
    // With a target of 7 taken as it is, the gain would go on climbing past 1 and this frame would
    // be above 0.5.
    EXPECT_FLOAT_EQ(left(up, 1499), 0.5f);
    engine.setEffectsGain(-1.0f);
    EXPECT_NEAR(left(audio::mixed(engine, 720), 719), 0.25f, 1e-4);

    // With nothing playing the gain is at its target at once.
    MixEngine quiet(kRate);
    // The single frame mixed next is enough for the gain to jump. If it glided instead, frame 150
    // of the sound would still be near 0.45, not 0.5 * 0.25 = 0.125.
    quiet.setEffectsGain(0.25f);
    (void)audio::mixed(quiet, 1);
    quiet.addSound(audio::constantClip(1000, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(left(audio::mixed(quiet, 200), 150), 0.125f);
}

TEST(MixEngine, MutedSoundsAreDropped) {
    MixEngine engine(kRate);
    auto const playing = audio::constantClip(100000, 0.5f, 0.5f);
    engine.addSound(playing);
    engine.setMuted(true);
    // No frame has been mixed since muting, so the fade has not begun: the sound is refused
    // because mute was asked for, not because silence was reached.
    engine.addSound(audio::constantClip(1000, 0.5f, 0.5f));
    // Not even the one playing is retired for it.
    EXPECT_EQ(engine.currentSound().clip, playing);
    EXPECT_TRUE(engine.retiredSounds().empty());
}

TEST(MixEngine, MutingFadesToSilenceIn250MillisecondsAndBack) {
    MixEngine engine(kRate);
    auto const ring = audio::constantRing(100000, 100000, 0.25f, 0.25f);
    engine.setMusicRing(ring);
    // The sound is on the left only, so the right channel carries the music alone and shows the
    // mute gain directly. At 100,000 frames it cannot end by itself during the test.
    engine.addSound(audio::constantClip(100000, 0.25f, 0.0f));
    (void)audio::mixed(engine, 2000);  // the music flowing, the ramps done
    engine.setMuted(true);
    std::uint64_t const before = ring->available();
    std::vector<float> const fade = audio::mixed(engine, 13000);
    EXPECT_NEAR(right(fade, 0), 0.25f * (1.0f - 1.0f / 12000), 1e-5);
    EXPECT_NEAR(right(fade, 5999), 0.25f * 0.5f, 1e-4);
    // Becomes the index of the first frame where both channels are exactly zero, or 13000 if there
    // is none.
    std::size_t silent = 0;
    while (silent < 13000 && (left(fade, silent) != 0.0f || right(fade, silent) != 0.0f)) ++silent;
    EXPECT_LE(silent, 12000u);
    for (std::size_t i = silent; i < 13000; ++i) ASSERT_TRUE(left(fade, i) == 0.0f && right(fade, i) == 0.0f) << i;
    EXPECT_EQ(engine.muteGain(), 0.0f);
    // The music was read while it faded, and not once it was silent; the
    // sound was dropped.
    std::uint64_t const stopped = ring->available();
    EXPECT_LT(stopped, before);
    // Where reading stops is left open between two bounds: at least the audible frames were taken,
    // at most all 13,000 mixed.
    EXPECT_GE(before - stopped, silent);
    EXPECT_LE(before - stopped, 13000u);
    EXPECT_EQ(engine.currentSound().clip, nullptr);
    (void)audio::mixed(engine, 5000);
    EXPECT_EQ(ring->available(), stopped);

    engine.setMuted(false);
    std::vector<float> const back = audio::mixed(engine, 13000);
    // One ring frame for each frame mixed: the music resumes from the first frame without waiting
    // for a prefill.
    EXPECT_EQ(ring->available(), stopped - 13000);
    // Only the mute gain rises here, by 1/12000 a frame. If the music's own 960-frame fade-in ran
    // again as well, this frame would be far lower.
    EXPECT_NEAR(left(back, 0), 0.25f / 12000, 1e-6);
    EXPECT_NEAR(left(back, 5999), 0.25f * 0.5f, 1e-4);
    // The music alone gives 0.25; with the sound still playing the left would be at 0.5.
    EXPECT_FLOAT_EQ(left(back, 12999), 0.25f);
    EXPECT_FLOAT_EQ(right(back, 12999), 0.25f);
    EXPECT_EQ(engine.muteGain(), 1.0f);
}

}  // namespace
}  // namespace vastrel::client::audiomix
