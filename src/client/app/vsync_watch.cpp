#include "client/app/vsync_watch.h"

namespace vastrel::client {

void VsyncWatch::frameEnded(std::uint64_t ticks, std::uint64_t refreshNs) noexcept {
    if (decided_) return;
    if (runFrames_ == 0) {
        runStart_ = ticks;
        runFrames_ = 1;
        return;
    }
    if (++runFrames_ <= kFrames) return;
    std::uint64_t const spent = ticks > runStart_ ? ticks - runStart_ : 0;
    // kFrames periods between the run's first frame and this one.
    missing_ = spent * 4 < refreshNs * 3 * static_cast<std::uint64_t>(kFrames);
    decided_ = true;
}

}  // namespace vastrel::client
