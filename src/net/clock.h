#pragma once
// The steady clock of the network sessions, which tests replace with one of
// their own so that time-outs and renewals pass without sleeping.

#include <chrono>
#include <functional>

namespace vastrel::net {

using SteadyTime = std::chrono::steady_clock::time_point;

// Empty means the system's steady clock.
using Clock = std::function<SteadyTime()>;

[[nodiscard]] inline SteadyTime clockNow(Clock const& clock) {
    return clock ? clock() : std::chrono::steady_clock::now();
}

}  // namespace vastrel::net
