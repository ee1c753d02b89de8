#pragma once
// The test mods "gauges" and "dials" (tests/data/client/gauges_mod,
// dials_mod) with the signals mod before them: panels of the ship and
// colony reports with rows, failing rows and buttons of their own and the
// signals mod's orders, list columns of two mods, an empire page, and the
// interface script behind their values; enabled over the sample data set.

#include "sample_game.h"
#include "signals_mod.h"

#include "script/interpreter.h"
#include "sdk/script_thread.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vastrel::client::classic::testing {

inline std::filesystem::path const kGaugesMod = std::filesystem::path(VASTREL_TEST_DATA) / "client" / "gauges_mod";
inline std::filesystem::path const kDialsMod = std::filesystem::path(VASTREL_TEST_DATA) / "client" / "dials_mod";

inline std::shared_ptr<game::Rules const> rulesWithGauges() {
    return rulesWithModFolders({kSignalsMod, kGaugesMod, kDialsMod}, "gauges-cache");
}

// Holds the script runtime's mutex on a thread of its own until release()
// or the end of its life, as other script work would.
class RuntimeHeld {
public:
    RuntimeHeld()
        : holder_([this] {
              std::unique_lock<std::timed_mutex> runtime(sdk::scriptRuntimeMutex());
              std::unique_lock<std::mutex> lock(mutex_);
              held_ = true;
              changed_.notify_all();
              changed_.wait(lock, [this] { return done_; });
          }) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return held_; });
    }
    ~RuntimeHeld() { release(); }
    RuntimeHeld(RuntimeHeld const&) = delete;
    RuntimeHeld& operator=(RuntimeHeld const&) = delete;

    void release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        if (holder_.joinable()) holder_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool done_ = false;
    std::thread holder_;
};

}  // namespace vastrel::client::classic::testing
