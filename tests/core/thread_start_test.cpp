// The thread-start hook: run on the thread that calls threadStarted, once a
// call, and nothing without one.
#include "core/thread_start.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vastrel::core {
namespace {

std::atomic<int> gCalls{0};
thread_local bool tCalledHere = false;

void countCall() noexcept {
    ++gCalls;
    tCalledHere = true;
}

TEST(ThreadStart, TheHookRunsOnTheStartedThreadOnly) {
    gCalls = 0;
    threadStarted();
    EXPECT_EQ(gCalls, 0) << "no hook yet";
    setThreadStartHook(&countCall);
    bool ranThere = false;
    std::thread([&ranThere] {
        threadStarted();
        ranThere = tCalledHere;
    }).join();
    EXPECT_TRUE(ranThere);
    EXPECT_FALSE(tCalledHere);
    EXPECT_EQ(gCalls, 1);
    setThreadStartHook(nullptr);
    threadStarted();
    EXPECT_EQ(gCalls, 1);
}

}  // namespace
}  // namespace vastrel::core
