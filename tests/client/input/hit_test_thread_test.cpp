// The hit-test callback's reads against the main thread's installs: a
// thread asks in a loop while records come and go (ThreadSanitizer sees the
// two share nothing unguarded), and every answer is one a record gives.
#include "client/input/hit_test.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vastrel::client {
namespace {

TEST(HitTestThreads, AnswersComeFromWholeRecordsWhileTheyAreReplaced) {
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};  // answers no record gives
    std::atomic<int> asked{0};
    std::thread callback([&] {
        while (!stop.load()) {
            // Records with and without the row, the border and the
            // regions at all: each answers one of these.
            HitTestResult const row = hitTest(50, 10);
            HitTestResult const edge = hitTest(2, 30);
            if (row != HitTestResult::Drag && row != HitTestResult::Normal) torn.fetch_add(1);
            if (edge != HitTestResult::ResizeLeft && edge != HitTestResult::Normal) torn.fetch_add(1);
            asked.fetch_add(1);
        }
    });
    for (int frame = 0; frame < 20000 || asked.load() < 100; ++frame) {
        if (frame % 2 == 0) addDragRegion({0, 0}, {100, 20});
        installHitTestRegions(buildHitTestRegions(100, 60, frame % 3 == 0 ? 0.0f : 5.0f, 16, frame % 5 != 0));
    }
    stop.store(true);
    callback.join();
    EXPECT_EQ(torn.load(), 0);
    installHitTestRegions(HitTestRegions{});
}

}  // namespace
}  // namespace vastrel::client
