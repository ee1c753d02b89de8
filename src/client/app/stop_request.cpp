#include "client/app/stop_request.h"

#include <atomic>

namespace vastrel::client {
namespace {

// Lock-free, so that a signal handler may store it.
std::atomic<char const*> gRequest{nullptr};
static_assert(std::atomic<char const*>::is_always_lock_free);

}  // namespace

void requestStop(char const* why) noexcept {
    char const* expected = nullptr;
    gRequest.compare_exchange_strong(expected, why);
}

char const* stopRequested() noexcept { return gRequest.load(); }

void clearStopRequest() noexcept { gRequest.store(nullptr); }

}  // namespace vastrel::client
