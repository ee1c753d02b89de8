#include "client/app/frame_clock.h"

#include <SDL3/SDL_timer.h>

namespace vastrel::client {
namespace {

class SystemClock final : public FrameClock {
public:
    std::uint64_t ticks() override { return SDL_GetTicksNS(); }
    void sleep(std::uint32_t milliseconds) override { SDL_Delay(milliseconds); }
    void sleepPrecisely(std::uint64_t nanoseconds) override { SDL_DelayPrecise(nanoseconds); }
};

}  // namespace

FrameClock& systemClock() {
    static SystemClock clock;
    return clock;
}

std::uint64_t paceFrame(FrameClock& clock, std::uint64_t deadline, std::int32_t limit, bool vsync) {
    if (limit <= 0 || vsync) return deadline;
    std::uint64_t const period = 1'000'000'000ULL / static_cast<std::uint64_t>(limit);
    std::uint64_t now = clock.ticks();
    if (now < deadline) {
        clock.sleepPrecisely(deadline - now);
        now = clock.ticks();
    }
    std::uint64_t const next = deadline + period;
    return next > now ? next : now;
}

}  // namespace vastrel::client
