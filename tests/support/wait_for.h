#pragma once
// Waiting for another thread without trusting it to get there: a condition
// looked at every millisecond until a deadline.

#include <chrono>
#include <thread>

namespace vastrel::test {

// True once `done()` holds; false when it still does not at the deadline,
// generous so that only a fault, never a busy machine, reaches it.
template <typename Done>
bool waitFor(Done done, std::chrono::milliseconds deadline = std::chrono::seconds(20)) {
    auto const end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace vastrel::test
