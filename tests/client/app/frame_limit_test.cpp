// The limit the frame limiter keeps to, and the watch that tells from the
// frames whether the vertical sync asked for is there.
#include "client/app/frame_clock.h"
#include "client/app/vsync_watch.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vastrel::client {
namespace {

// Feeds made-up facts and frame times to the two units, so no window, device or real clock is
// needed. A table goes through frameLimit, where a result of 0 means unlimited. The watch tests
// build evenly spaced runs with one helper and then read decided() and missing(), which must both
// stay false until a run is long enough.
TEST(FrameLimit, ThePlayersLimitTheDisplaysRateOrNone) {
    struct Case {
        char const* what;
        FrameLimitFacts facts;
        std::int32_t limit;
    };
    // The facts are, in order, the player's limit, vsync asked for, vsync found missing and the
    // display's rate. A fractional rate is rounded, 59.94 to 60, and 5000 is cut to 1000.
    Case const cases[] = {
        {"vsync off, no limit: as fast as it can", {0, false, false, 144}, 0},
        {"vsync off, a limit", {30, false, false, 144}, 30},
        {"vsync there: it paces the frames", {30, true, false, 144}, 0},
        {"vsync missing: the display's rate", {0, true, true, 144}, 144},
        {"vsync missing, a rate of 59.94", {0, true, true, 59.94f}, 60},
        {"vsync missing, the rate unknown", {0, true, true, 0}, 60},
        {"vsync missing, the player's limit wins", {30, true, true, 144}, 30},
        {"vsync missing, a rate beyond any limit", {0, true, true, 5000}, 1000},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(frameLimit(c.facts), c.limit);
    }
}

constexpr std::uint64_t kRefresh = 16'666'667;  // 60 Hz

// A watch fed `frames` frames `gap` nanoseconds apart.
VsyncWatch watched(int frames, std::uint64_t gap) {
    VsyncWatch watch;
    // The first frame is at 0, so n frames make n - 1 gaps.
    for (int at = 0; at < frames; ++at) watch.frameEnded(static_cast<std::uint64_t>(at) * gap, kRefresh);
    return watch;
}

TEST(VsyncWatch, DecidesOnceFromARunOfFrames) {
    struct Case {
        char const* what;
        int frames;
        std::uint64_t gap;
        bool decided;
        bool missing;
    };
    // kFrames gaps take one frame more to close the last.
    int const enough = VsyncWatch::kFrames + 1;
    // The last case has gaps of 12,499,000 ns, 1000 below three quarters of the refresh.
    Case const cases[] = {
        {"too few frames", enough - 1, 1'000'000, false, false},
        {"back to back", enough, 1'000'000, true, true},
        {"at the refresh", enough, kRefresh, true, false},
        {"slower than the refresh", enough, 3 * kRefresh, true, false},
        {"just under three quarters", enough, kRefresh * 3 / 4 - 1000, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        VsyncWatch const watch = watched(c.frames, c.gap);
        EXPECT_EQ(watch.decided(), c.decided);
        EXPECT_EQ(watch.missing(), c.missing);
    }
}

TEST(VsyncWatch, ABrokenRunStartsAgainAndARestartForgetsTheDecision) {
    // One frame short of a decision.
    VsyncWatch watch = watched(VsyncWatch::kFrames, 1'000'000);
    // A long rest between two frames is no refresh period.
    watch.interrupt();
    // A full run again, since frames before the interruption don't count.
    for (int at = 0; at <= VsyncWatch::kFrames; ++at) {
        watch.frameEnded(10'000'000'000ULL + static_cast<std::uint64_t>(at) * 1'000'000, kRefresh);
    }
    EXPECT_TRUE(watch.missing());
    // Once decided, an interruption leaves the verdict alone.
    watch.interrupt();
    EXPECT_TRUE(watch.missing());
    watch.restart();
    EXPECT_FALSE(watch.decided());
    EXPECT_FALSE(watch.missing());
}

}  // namespace
}  // namespace vastrel::client
