#pragma once
// Whether the frames show the vertical sync that was asked for. Some
// drivers take the request and never wait (software rendering, virtual
// machines, remote desktops, a virtual screen): frames drawn back to back
// then come faster than the display refreshes. The watch looks at the
// first run of frames drawn one after the other and decides once.

#include <cstdint>

namespace vastrel::client {

class VsyncWatch {
public:
    // The frames it takes for a decision.
    static constexpr std::int32_t kFrames = 30;

    // A drawn frame ended at `ticks` (nanoseconds); `refreshNs` is the
    // display's refresh period.
    void frameEnded(std::uint64_t ticks, std::uint64_t refreshNs) noexcept;
    // The run of frames is broken (the loop rested, or the window was
    // away): the next frame starts a new run; a decision stays.
    void interrupt() noexcept { runFrames_ = 0; }
    // Forgets the decision too (the vertical sync switch changed).
    void restart() noexcept {
        runFrames_ = 0;
        decided_ = false;
        missing_ = false;
    }
    [[nodiscard]] bool decided() const noexcept { return decided_; }
    // True once a run of frames came faster than three quarters of the
    // display's refresh period, on average.
    [[nodiscard]] bool missing() const noexcept { return missing_; }

private:
    std::int32_t runFrames_ = 0;
    std::uint64_t runStart_ = 0;
    bool decided_ = false;
    bool missing_ = false;
};

}  // namespace vastrel::client
