#pragma once
// The time the frame loop runs on: a tick count and two ways to sleep,
// behind one small interface so that tests run the loop on a clock of their
// own and never wait. Main thread only.

#include <cstdint>

namespace vastrel::client {

class FrameClock {
public:
    virtual ~FrameClock() = default;

    // Nanoseconds from a fixed moment; never goes back.
    [[nodiscard]] virtual std::uint64_t ticks() = 0;
    // About that long: the pause of a minimised window.
    virtual void sleep(std::uint32_t milliseconds) = 0;
    // As close to that long as the system can: the frame limiter's wait.
    virtual void sleepPrecisely(std::uint64_t nanoseconds) = 0;

protected:
    FrameClock() = default;
    FrameClock(FrameClock const&) = default;
    FrameClock& operator=(FrameClock const&) = default;
};

// The windowing library's tick count and delays.
[[nodiscard]] FrameClock& systemClock();

// The frame limiter: with `limit` frames a second and vertical sync off,
// waits until `deadline` when the clock is before it, and gives the next
// deadline, one period on; a frame that comes late starts the count again
// from now rather than running the missed frames back to back. Otherwise
// gives `deadline` unchanged without waiting.
[[nodiscard]] std::uint64_t paceFrame(FrameClock& clock, std::uint64_t deadline, std::int32_t limit, bool vsync);

}  // namespace vastrel::client
