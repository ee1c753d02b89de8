// mix() on the thread that runs it allocates nothing, whatever it does:
// music flowing, running dry and switched, sounds fading, gains gliding,
// muting and everything dropped in the silence. The program's operator new
// counts each thread's allocations (support/counting_allocator.cpp).
#include "client/audiomix/mix_engine.h"

#include "support/counting_allocator.h"
#include "support/mix_inputs.h"

#include <gtest/gtest.h>

namespace vastrel::client::audiomix {
namespace {

namespace audio = test::audio;

TEST(MixAllocation, MixAllocatesNothing) {
    MixEngine engine(48000);
    std::vector<std::shared_ptr<FrameRing>> rings;
    for (int i = 0; i < 3; ++i) rings.push_back(audio::constantRing(200000, 200000, 0.25f, 0.25f));
    auto const dry = audio::constantRing(10000, 6000, 0.25f, 0.25f);
    std::vector<std::shared_ptr<Clip const>> clips;
    for (int i = 0; i < 6; ++i) clips.push_back(audio::constantClip(30000, 0.1f, 0.1f));
    std::vector<float> out(1024 * 2);
    std::uint64_t allocated = 0;
    auto const mixFor = [&](int blocks) {
        for (int i = 0; i < blocks; ++i) {
            std::uint64_t const before = test::threadAllocationCount();
            engine.mix(out);
            allocated += test::threadAllocationCount() - before;
        }
    };

    engine.setMusicRing(rings[0]);
    mixFor(10);
    for (auto const& clip : clips) {
        engine.addSound(clip);
        mixFor(1);
    }
    engine.setEffectsGain(0.5f);
    engine.setMusicGain(0.25f);
    engine.setMusicRing(rings[1]);
    mixFor(20);  // faded out and switched
    engine.setMusicRing(dry);
    mixFor(30);  // switched, run dry, waiting
    EXPECT_GE(engine.underrunCount(), 1u);
    engine.setMusicRing(rings[2]);
    engine.addSound(clips[0]);
    engine.setMuted(true);
    mixFor(20);  // faded to silence, then everything dropped
    engine.setMusicRing(rings[0]);
    mixFor(5);  // switched in the silence
    engine.setMuted(false);
    engine.addSound(clips[1]);
    mixFor(20);
    EXPECT_EQ(allocated, 0u);
    EXPECT_FALSE(engine.takeRetiredRings().empty());
}

}  // namespace
}  // namespace vastrel::client::audiomix
