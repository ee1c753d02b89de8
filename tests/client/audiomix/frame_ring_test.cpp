// The ring of decoded music between a music stream's thread and the audio
// thread: its capacity, copies that wrap, and one writer with one reader at
// once, frame for frame.
#include "client/audiomix/frame_ring.h"
#include "client/audiomix/music_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace vastrel::client::audiomix {
namespace {

// Frames numbered from `first`: left n, right -n.
std::vector<float> numbered(std::uint64_t first, std::uint64_t count) {
    std::vector<float> frames;
    for (std::uint64_t n = first; n < first + count; ++n) {
        frames.push_back(float(n));
        frames.push_back(-float(n));
    }
    return frames;
}

TEST(FrameRing, Capacity) {
    EXPECT_EQ(FrameRing(0).capacity(), 1u);
    EXPECT_EQ(FrameRing(5).capacity(), 5u);
    FrameRing const ring(5);
    EXPECT_EQ(ring.available(), 0u);
    EXPECT_EQ(ring.freeFrames(), 5u);

    struct Case {
        std::int32_t rate;
        double seconds;
        std::uint64_t frames;
    };
    Case const cases[] = {
        {48000, 1.0, 48000},  {48000, 0.1, 9600},  // at least 0.2 seconds
        {48000, 0.0, 9600},   {48000, -3.0, 9600}, {48000, std::numeric_limits<double>::quiet_NaN(), 9600},
        {44100, 0.25, 11025}, {44100, 0.3, 13230}, {0, 1.0, 1},  // at least a frame
    };
    for (Case const& c : cases) EXPECT_EQ(musicRingFrames(c.rate, c.seconds), c.frames) << c.rate << " " << c.seconds;
}

TEST(FrameRing, WritesWhatFitsAndReadsWhatThereIs) {
    FrameRing ring(8);
    EXPECT_EQ(ring.write(numbered(0, 4)), 4u);
    EXPECT_EQ(ring.freeFrames(), 4u);
    EXPECT_EQ(ring.write(numbered(4, 10)), 4u);
    EXPECT_EQ(ring.available(), 8u);
    EXPECT_EQ(ring.freeFrames(), 0u);
    EXPECT_EQ(ring.write(numbered(8, 1)), 0u);

    std::vector<float> out(2 * 20, 7.0f);
    EXPECT_EQ(ring.read(out), 8u);
    EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 16), numbered(0, 8));
    EXPECT_EQ(out[16], 7.0f);  // the rest untouched
    EXPECT_EQ(ring.read(out), 0u);
    // Half a frame is no frame.
    std::vector<float> const half = {1.0f};
    EXPECT_EQ(ring.write(half), 0u);
}

TEST(FrameRing, CopiesWrapAtTheEnd) {
    FrameRing ring(5);
    std::vector<float> out(2 * 5);
    ASSERT_EQ(ring.write(numbered(0, 3)), 3u);
    ASSERT_EQ(ring.read(std::span(out).first(6)), 3u);
    // Frames 3 and 4 at the end of the buffer, 5 and 6 at its start.
    ASSERT_EQ(ring.write(numbered(3, 4)), 4u);
    EXPECT_EQ(ring.available(), 4u);
    ASSERT_EQ(ring.read(std::span(out).first(8)), 4u);
    EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 8), numbered(3, 4));
    ASSERT_EQ(ring.write(numbered(7, 5)), 5u);
    ASSERT_EQ(ring.read(out), 5u);
    EXPECT_EQ(out, numbered(7, 5));
}

TEST(FrameRing, OneWriterAndOneReaderAtOnce) {
    constexpr std::uint64_t kFrames = 300000;
    FrameRing ring(1000);
    std::thread writer([&] {
        std::uint64_t next = 0;
        std::uint64_t size = 1;
        while (next < kFrames) {
            size = size * 7 % 701 + 1;  // 1 to 701 frames, in no simple order
            std::uint64_t const count = std::min(size, kFrames - next);
            next += ring.write(numbered(next, count));
            std::this_thread::yield();
        }
    });
    std::uint64_t expected = 0;
    std::uint64_t size = 3;
    std::vector<float> out(2 * 800);
    std::uint64_t wrong = 0;
    std::uint64_t firstWrong = 0;
    // Read to the end whatever comes, or the writer would wait for room.
    while (expected < kFrames) {
        size = size * 5 % 797 + 1;
        std::uint64_t const got = ring.read(std::span(out).first(size * 2));
        for (std::uint64_t i = 0; i < got; ++i, ++expected) {
            if (out[2 * i] == float(expected) && out[2 * i + 1] == -float(expected)) continue;
            if (wrong++ == 0) firstWrong = expected;
        }
        if (got == 0) std::this_thread::yield();
    }
    writer.join();
    EXPECT_EQ(wrong, 0u) << "first at frame " << firstWrong;
    EXPECT_EQ(expected, kFrames);
    EXPECT_EQ(ring.available(), 0u);
}

}  // namespace
}  // namespace vastrel::client::audiomix
