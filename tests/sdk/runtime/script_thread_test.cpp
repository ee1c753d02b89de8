/*
 * Runs jobs on ScriptThread workers and checks what the caller of run() can rely on: the job is
 * done when run() returns, its exception is thrown again in the caller, and the worker stays
 * usable afterwards. Results are mostly plain locals captured by reference, which works because
 * run() blocks until the job has ended. Further tests use two workers at once, fill a deep stack,
 * and check the process-wide runtime mutex and its adjustable wait.
 */
#include "sdk/runtime/script_thread.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace vastrel::sdk {
namespace {

TEST(ScriptThread, AJobRunsOnTheWorkerAndItsExceptionReachesTheCaller) {
    ScriptThread worker(kScriptStackBytes);
    pthread_t ranOn{};
    worker.run([&] { ranOn = pthread_self(); });
    EXPECT_EQ(pthread_equal(ranOn, pthread_self()), 0);

    try {
        worker.run([] { throw std::runtime_error("the player fell over"); });
        // Reached only if run() returned normally. Catching std::runtime_error also shows that the
        // exception kept its type on its way between the threads.
        FAIL() << "the job's exception was lost";
    } catch (std::runtime_error const& error) {
        EXPECT_STREQ(error.what(), "the player fell over");
    }
    int ran = 0;
    EXPECT_NO_THROW(worker.run([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
}

TEST(ScriptThread, AnEmptyJobIsABadFunctionCall) {
    ScriptThread worker(kScriptStackBytes);
    std::function<void()> const empty;
    // The error comes out of run() like one thrown by a job, and the worker must still take the
    // next job.
    EXPECT_THROW(worker.run(empty), std::bad_function_call);
    int ran = 0;
    worker.run([&] { ++ran; });
    EXPECT_EQ(ran, 1);
}

TEST(ScriptThread, ManyJobsInARowRunEachOnceAndAnIdleWorkerEnds) {
    for (int round = 0; round < 20; ++round) {
        auto worker = std::make_unique<ScriptThread>(kScriptStackBytes);
        int ran = 0;
        for (int job = 0; job < 10; ++job) {
            worker->run([&] { ++ran; });
        }
        // Destroys the worker before the count is read, so a job repeated during shutdown would
        // show as more than 10.
        worker.reset();  // right after a run returned: nothing repeated
        EXPECT_EQ(ran, 10);
    }
}

TEST(ScriptThread, TwoWorkersRunAtTheSameTime) {
    ScriptThread first(kScriptStackBytes);
    ScriptThread second(kScriptStackBytes);
    std::atomic<int> inside{0};
    std::atomic<bool> metTheOther{false};
    auto job = [&] {
        inside.fetch_add(1);
        // The limit ends the loop when the other job never arrives, so a failure cannot hang the
        // test.
        auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            if (inside.load() == 2) {
                metTheOther.store(true);
                return;
            }
            std::this_thread::yield();
        }
    };
    // run() blocks its caller, so the second worker needs a calling thread of its own.
    std::thread other([&] { second.run(job); });
    first.run(job);
    other.join();
    EXPECT_TRUE(metTheOther.load());
}

// Touches each page of a frame, so the recursion really uses its stack.
std::size_t recurse(std::size_t depth) {
    volatile char frame[64 * 1024];
    std::memset(const_cast<char*>(frame), static_cast<int>(depth & 0xFF), sizeof frame);
    if (depth == 0) {
        return frame[0];
    }
    // Reading the frame after the inner call keeps it in use until that call returns, so the
    // recursion cannot be turned into a loop that reuses one frame.
    return recurse(depth - 1) + frame[depth % sizeof frame];
}

TEST(ScriptThread, AJobMayUseSevenMebibytesOfStack) {
    ScriptThread worker(kScriptStackBytes);
    std::size_t result = 0;
    worker.run([&] { result = recurse(7U * 1024U / 64U); });  // 112 frames of 64 KiB
    // Each frame adds its own depth, so 112 + 111 + ... + 1 gives 6328.
    EXPECT_GT(result, 0U);
}

TEST(ScriptRuntimeMutex, TriesFailWhileAnotherOwnerHoldsIt) {
    std::timed_mutex& runtime = scriptRuntimeMutex();
    EXPECT_EQ(&runtime, &scriptRuntimeMutex());
    std::unique_lock const held(runtime);
    std::atomic<bool> plain{true};
    std::atomic<bool> timed{true};
    std::chrono::steady_clock::duration waited{};
    // The tries need another thread, because calling try_lock on a std::timed_mutex that the same
    // thread already owns is undefined behaviour. join() makes the plain variable waited readable
    // afterwards.
    std::thread other([&] {
        plain = runtime.try_lock();
        auto const start = std::chrono::steady_clock::now();
        timed = runtime.try_lock_for(std::chrono::milliseconds(50));
        waited = std::chrono::steady_clock::now() - start;
    });
    other.join();
    EXPECT_FALSE(plain.load());
    EXPECT_FALSE(timed.load());
    EXPECT_GE(waited, std::chrono::milliseconds(50));
}

TEST(ScriptRuntimeMutex, TheWaitIsAMinuteUnlessATestShortensIt) {
    EXPECT_EQ(scriptRuntimeWait(), std::chrono::seconds(60));
    setScriptRuntimeWait(std::chrono::milliseconds(20));
    EXPECT_EQ(scriptRuntimeWait(), std::chrono::milliseconds(20));
    // The wait is shared by the whole process, so it is put back for the tests that run later.
    setScriptRuntimeWait(std::chrono::seconds(60));
}

}  // namespace
}  // namespace vastrel::sdk
