/*
 * Provides the SDL clock and the limiter's two steps: frameLimit chooses a rate, and paceFrame
 * turns a rate into waits. The deadline is kept by the caller, who passes the result of one
 * paceFrame call to the next.
 */
#include "client/app/frame_clock.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_timer.h>

#include <algorithm>
#include <cmath>

namespace vastrel::client {
namespace {

class SystemClock final : public FrameClock {
public:
    std::uint64_t ticks() override { return SDL_GetTicksNS(); }
    void sleep(std::uint32_t milliseconds) override { SDL_Delay(milliseconds); }
    void sleepPrecisely(std::uint64_t nanoseconds) override { SDL_DelayPrecise(nanoseconds); }
    bool waitForEvent(std::uint64_t nanoseconds) override {
        // Whole milliseconds, rounded up: a wait of 0 would only poll.
        std::uint64_t const milliseconds = std::clamp<std::uint64_t>((nanoseconds + 999'999) / 1'000'000, 1, 1000);
        // The null pointer leaves the event in the queue for the loop to fetch. 1,500,000 ns
        // becomes 2 ms here, and no single wait is longer than a second.
        return SDL_WaitEventTimeout(nullptr, static_cast<Sint32>(milliseconds));
    }
};

}  // namespace

FrameClock& systemClock() {
    static SystemClock clock;
    return clock;
}

std::int32_t frameLimit(FrameLimitFacts const& facts) noexcept {
    constexpr std::int32_t kUnknownDisplayHz = 60;
    if (!facts.vsyncAsked) return std::max(facts.playerLimit, 0);
    if (!facts.vsyncMissing) return 0;
    if (facts.playerLimit > 0) return facts.playerLimit;
    // Written as a negation so that a NaN rate takes the fallback too.
    if (!(facts.displayHz >= 1)) return kUnknownDisplayHz;
    // 59.94 Hz rounds to 60; the cap keeps the rounding within range even for an infinite rate.
    return static_cast<std::int32_t>(std::lround(std::min(facts.displayHz, 1000.0f)));
}

std::uint64_t paceFrame(FrameClock& clock, std::uint64_t deadline, std::int32_t limit, bool vsync) {
    if (limit <= 0 || vsync) return deadline;
    std::uint64_t const period = 1'000'000'000ULL / static_cast<std::uint64_t>(limit);
    std::uint64_t now = clock.ticks();
    if (now < deadline) {
        clock.sleepPrecisely(deadline - now);
        now = clock.ticks();
    }
    // With a limit of 100 the period is 10 ms: for a deadline at 50 ms, a clock at 53 gives 60,
    // while a clock at 75 gives 75.
    std::uint64_t const next = deadline + period;
    return next > now ? next : now;
}

}  // namespace vastrel::client
