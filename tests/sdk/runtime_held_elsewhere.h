#pragma once
// The script runtime held by other script work, for tests of what waits
// for it and what must not.

#include "sdk/runtime/script_thread.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vastrel::sdk::testing {

// Holds the script runtime's mutex on another thread for its life.
class RuntimeHeldElsewhere {
public:
    RuntimeHeldElsewhere()
        : holder_([this] {
              std::unique_lock<std::timed_mutex> runtime(scriptRuntimeMutex());
              std::unique_lock<std::mutex> lock(mutex_);
              held_ = true;
              changed_.notify_all();
              changed_.wait(lock, [this] { return done_; });
          }) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return held_; });
    }
    ~RuntimeHeldElsewhere() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        holder_.join();
    }
    RuntimeHeldElsewhere(RuntimeHeldElsewhere const&) = delete;
    RuntimeHeldElsewhere& operator=(RuntimeHeldElsewhere const&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool done_ = false;
    std::thread holder_;
};

}  // namespace vastrel::sdk::testing
