#pragma once
// The time the frame loop runs on: a tick count, two ways to sleep and the
// rest between inputs, behind one small interface so that tests run the
// loop on a clock of their own and never wait; and the frame limiter with
// the limit it keeps to. Main thread only.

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
    // The rest of a loop with nothing to draw: until an event of the
    // windowing library is pending (true) or about that long has passed
    // (false). A clock of the tests' own only lets the time pass.
    virtual bool waitForEvent(std::uint64_t nanoseconds) {
        sleepPrecisely(nanoseconds);
        return false;
    }

protected:
    FrameClock() = default;
    FrameClock(FrameClock const&) = default;
    FrameClock& operator=(FrameClock const&) = default;
};

// The windowing library's tick count and delays.
[[nodiscard]] FrameClock& systemClock();

// What the frame limit follows.
struct FrameLimitFacts {
    std::int32_t playerLimit = 0;  // the settings' frame_limit
    bool vsyncAsked = true;        // the settings' vsync
    bool vsyncMissing = false;     // the device refused it, or the frames show none
    float displayHz = 0;           // the display's refresh rate; 0 when unknown
};

// The frames a second the limiter keeps to, 0 for no limit. Without
// vertical sync the player's limit holds, 0 meaning none; where vertical
// sync was asked for and the device gives none, a loop left alone would
// draw as fast as it can: the player's own limit holds when there is one,
// else the display's refresh rate (60 when unknown).
[[nodiscard]] std::int32_t frameLimit(FrameLimitFacts const& facts) noexcept;

// The frame limiter: with `limit` frames a second and vertical sync off,
// waits until `deadline` when the clock is before it, and gives the next
// deadline, one period on; a frame that comes late starts the count again
// from now rather than running the missed frames back to back. Otherwise
// gives `deadline` unchanged without waiting.
[[nodiscard]] std::uint64_t paceFrame(FrameClock& clock, std::uint64_t deadline, std::int32_t limit, bool vsync);

}  // namespace vastrel::client
