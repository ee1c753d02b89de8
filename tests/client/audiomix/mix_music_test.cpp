// The music of the mix engine from rings the test fills itself: the
// prefill before it starts, the fades, the underruns, ring switches and the
// rings handed back.
#include "client/audiomix/mix_engine.h"

#include "support/mix_inputs.h"

#include <gtest/gtest.h>

namespace vastrel::client::audiomix {
namespace {

namespace audio = test::audio;

// Hands rings of a constant level to a MixEngine and mixes a chosen number of frames, so a sample
// divided by that level is the gain, and the fall in available() is the number of frames read.
// setMusicRing() only asks for a ring: mixing starts it once it is primed, and first fades out
// music that is already playing. Rings the engine is done with come back through
// takeRetiredRings(). The frame numbers belong to 48 kHz: 4,800 to prefill, 960 to fade in, 12,000
// to switch, 1,440 for a full glide of the music gain.
constexpr std::int32_t kRate = 48000;
constexpr float kLevel = 0.5f;
using Rings = std::vector<std::shared_ptr<FrameRing>>;

float left(std::vector<float> const& out, std::size_t frame) { return out[2 * frame]; }

// Compares with exact zero, so even the faintest remainder of a fade counts as sound.
bool silent(std::vector<float> const& out) {
    for (float const sample : out)
        if (sample != 0.0f) return false;
    return true;
}

// An engine whose music plays at its full level from a ring of 100,000
// frames.
class MixMusicPlaying : public ::testing::Test {
protected:
    // 1,000 frames carry the music past its 960-frame fade-in, and one more confirms the level; if
    // that fails, the test body does not run. Each test thus begins with 1,001 frames already
    // read.
    void SetUp() override {
        engine.setMusicRing(ring);
        (void)audio::mixed(engine, 1000);
        ASSERT_FLOAT_EQ(left(audio::mixed(engine, 1), 0), kLevel);
    }

    MixEngine engine{kRate};
    // The test holds its own share of the ring, so it can still ask for available() after the
    // engine has handed the ring back.
    std::shared_ptr<FrameRing> const ring = audio::constantRing(100000, 100000, kLevel, kLevel);
};

TEST(MixMusic, StartsOnceTheRingHoldsItsPrefill) {
    MixEngine engine(kRate);
    // One frame short of the prefill. The engine reads nothing while it waits, so a single frame
    // more is enough to start.
    auto const ring = audio::constantRing(20000, 4799, kLevel, kLevel);
    engine.setMusicRing(ring);
    EXPECT_TRUE(silent(audio::mixed(engine, 2048)));
    EXPECT_EQ(ring->available(), 4799u);

    audio::fillRing(*ring, 1, kLevel, kLevel);
    std::vector<float> const out = audio::mixed(engine, 2048);
    EXPECT_EQ(ring->available(), 4800u - 2048u);
    // Rising from silence over 20 ms.
    for (std::size_t i : {0u, 1u, 479u, 958u}) EXPECT_NEAR(left(out, i), kLevel * float(i + 1) / 960, 1e-5) << i;
    EXPECT_FLOAT_EQ(left(out, 959), kLevel);
    EXPECT_FLOAT_EQ(left(out, 2047), kLevel);
    // Waiting for the first prefill is no underrun.
    EXPECT_EQ(engine.underrunCount(), 0u);
}

TEST(MixMusic, OneUnderrunEachTimeTheRingRunsDry) {
    MixEngine engine(kRate);
    auto const ring = audio::constantRing(20000, 4800, kLevel, kLevel);
    engine.setMusicRing(ring);
    // The ring holds just enough to start and is not refilled: 4,800 frames play and the last
    // 1,200 are silent.
    std::vector<float> const out = audio::mixed(engine, 6000);
    EXPECT_EQ(ring->available(), 0u);
    EXPECT_EQ(engine.underrunCount(), 1u);
    // The last frames fade out as they run short: nothing is cut off at
    // full level.
    EXPECT_FLOAT_EQ(left(out, 3000), kLevel);
    EXPECT_LT(left(out, 4799), kLevel / 100);
    for (std::size_t i = 4800; i < 6000; ++i) ASSERT_EQ(left(out, i), 0.0f) << i;

    // Waiting for the prefill counts nothing more.
    (void)audio::mixed(engine, 20000);
    // After running dry the music needs the whole prefill again. 4,000 frames do not start it, and
    // as none of them is read while waiting, the 800 added later make it 4,800.
    audio::fillRing(*ring, 4000, kLevel, kLevel);
    EXPECT_TRUE(silent(audio::mixed(engine, 5000)));
    EXPECT_EQ(engine.underrunCount(), 1u);

    audio::fillRing(*ring, 800, kLevel, kLevel);
    std::vector<float> const again = audio::mixed(engine, 6000);
    EXPECT_NEAR(left(again, 0), kLevel / 960, 1e-6);  // faded in again
    EXPECT_EQ(engine.underrunCount(), 2u);
}

TEST_F(MixMusicPlaying, ThePlayingRingInstalledAgainChangesNothing) {
    engine.setMusicRing(ring);
    std::vector<float> const out = audio::mixed(engine, 2048);
    EXPECT_FLOAT_EQ(left(out, 0), kLevel);
    EXPECT_FLOAT_EQ(left(out, 2047), kLevel);
    EXPECT_TRUE(engine.takeRetiredRings().empty());

    // A switch asked for and then called off: the waiting ring goes back
    // unplayed, and the music comes back up where it is.
    auto const other = audio::constantRing(100000, 100000, kLevel, kLevel);
    engine.setMusicRing(other);
    std::vector<float> const dipping = audio::mixed(engine, 1200);
    // 1,200 of the 12,000 steps down leave 0.9 of the level, which is 0.45.
    EXPECT_NEAR(left(dipping, 1199), kLevel * (1.0f - 1200.0f / 12000), 1e-4);
    engine.setMusicRing(ring);
    // The waiting ring comes back from setMusicRing() itself, with no mixing in between.
    EXPECT_EQ(engine.takeRetiredRings(), Rings{other});
    EXPECT_EQ(other->available(), 100000u);
    std::vector<float> const rising = audio::mixed(engine, 2048);
    // The gain turns round at 0.9; a restart from silence would put this frame far below the last
    // one of the dip.
    EXPECT_GT(left(rising, 0), left(dipping, 1199));
    EXPECT_FLOAT_EQ(left(rising, 2047), kLevel);
}

TEST_F(MixMusicPlaying, ASecondWaitingRingSendsTheFirstBackUnplayed) {
    auto const first = audio::constantRing(100000, 100000, 0.25f, 0.25f);
    auto const second = audio::constantRing(100000, 100000, 0.125f, 0.125f);
    engine.setMusicRing(first);
    engine.setMusicRing(second);
    EXPECT_EQ(engine.takeRetiredRings(), Rings{first});
    EXPECT_EQ(first->available(), 100000u);

    // The old music fades out over 250 ms; the second starts from silence
    // with the next run of 2,048 frames.
    constexpr std::size_t kSwitched = 6 * 2048;
    // The fade ends at frame 12000, inside the sixth run, which lasts until 6 * 2048 = 12288. The
    // new ring starts with a run, so 288 silent frames lie between the two.
    std::vector<float> const out = audio::mixed(engine, kSwitched + 960 + 100);
    EXPECT_NEAR(left(out, 5999), kLevel * 0.5f, 1e-4);
    EXPECT_LT(left(out, 11998), kLevel / 1000);
    for (std::size_t i = 12000; i < kSwitched; ++i) ASSERT_EQ(left(out, i), 0.0f) << i;
    EXPECT_NEAR(left(out, kSwitched), 0.125f / 960, 1e-6);
    EXPECT_FLOAT_EQ(left(out, kSwitched + 960 + 50), 0.125f);
    // The old ring is handed back only once the switch is made. Taking the rings empties the list,
    // so a second call finds nothing.
    EXPECT_EQ(engine.takeRetiredRings(), Rings{ring});
    EXPECT_TRUE(engine.takeRetiredRings().empty());
}

TEST_F(MixMusicPlaying, AnEmptyRingStopsTheMusicAfterItsFade) {
    engine.setMusicRing(nullptr);
    std::vector<float> const out = audio::mixed(engine, 14000);
    EXPECT_NEAR(left(out, 2999), kLevel * 0.75f, 1e-4);
    for (std::size_t i = 12000; i < 14000; ++i) ASSERT_EQ(left(out, i), 0.0f) << i;
    // Noted after the fade, which still uses up frames of the ring; from here on none may be read.
    std::uint64_t const remaining = ring->available();
    EXPECT_TRUE(silent(audio::mixed(engine, 4000)));
    EXPECT_EQ(ring->available(), remaining);
    EXPECT_EQ(engine.takeRetiredRings(), Rings{ring});
}

TEST(MixMusic, ARingThatIsNotPrimedIsSwitchedAtOnce) {
    MixEngine engine(kRate);
    // With 100 frames this ring cannot start, so there is nothing to fade out. The next one holds
    // its prefill and sounds from the first frame mixed, not 12,000 frames later.
    auto const waiting = audio::constantRing(20000, 100, kLevel, kLevel);
    engine.setMusicRing(waiting);
    (void)audio::mixed(engine, 100);
    auto const next = audio::constantRing(20000, 20000, 0.25f, 0.25f);
    engine.setMusicRing(next);
    std::vector<float> const out = audio::mixed(engine, 1000);
    EXPECT_NEAR(left(out, 0), 0.25f / 960, 1e-6);
    EXPECT_EQ(waiting->available(), 100u);
    EXPECT_EQ(engine.takeRetiredRings(), Rings{waiting});
}

TEST_F(MixMusicPlaying, MusicGainGlidesAndMixesWithTheSounds) {
    engine.setMusicGain(0.5f);
    std::vector<float> const out = audio::mixed(engine, 1000);
    // Half the range takes half the glide, 720 frames. Frame 359 has made 360 steps of 1/1440 and
    // stands at 0.75.
    EXPECT_NEAR(left(out, 359), kLevel * 0.75f, 1e-4);
    EXPECT_FLOAT_EQ(left(out, 719), kLevel * 0.5f);
    EXPECT_FLOAT_EQ(left(out, 999), kLevel * 0.5f);
    engine.addSound(audio::constantClip(1000, 0.125f, 0.0f));
    std::vector<float> const both = audio::mixed(engine, 500);
    // Frame 300 is past the sound's 96-frame ramp: 0.25 of music and 0.125 of sound make 0.375.
    // The music gain does not touch the sound.
    EXPECT_FLOAT_EQ(left(both, 300), kLevel * 0.5f + 0.125f);
    EXPECT_FLOAT_EQ(both[2 * 300 + 1], kLevel * 0.5f);
}

TEST_F(MixMusicPlaying, ASwitchWaitingWhileMutedHappensInTheSilence) {
    engine.setMuted(true);
    (void)audio::mixed(engine, 13000);
    auto const next = audio::constantRing(100000, 100000, 0.25f, 0.25f);
    engine.setMusicRing(next);
    (void)audio::mixed(engine, 100);
    // With the mute gain at zero the switch needs no fade and is done within these 100 frames. The
    // new ring is not read until the mute is lifted, so its music starts at its first frame.
    EXPECT_EQ(engine.takeRetiredRings(), Rings{ring});
    EXPECT_EQ(next->available(), 100000u);
    engine.setMuted(false);
    // 13,000 frames cover the 12,000 over which the mute gain comes back up.
    std::vector<float> const out = audio::mixed(engine, 13000);
    EXPECT_FLOAT_EQ(left(out, 12999), 0.25f);
}

}  // namespace
}  // namespace vastrel::client::audiomix
