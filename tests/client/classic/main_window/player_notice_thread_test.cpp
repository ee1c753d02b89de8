// The notice of failed computer players reads the process-wide failure list
// every frame on the main thread while the computer players' threads add to
// it: recorded from several threads while the main window's frames copy it.
#include "client/app/player_failures.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/script/headless_imgui.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Three threads record 300 failures apiece while the loop draws headless frames and checks that
// the window's cached copy does not shrink and ends at 900 entries. The process-wide list is
// cleared at both ends, so failures from other tests stay out of the count and these do not reach
// later tests.
TEST(PlayerNoticeThreads, FailuresArriveFromOtherThreadsWhileTheNoticeCopiesTheList) {
    script::test::HeadlessImGui imgui;
    clearPlayerFailures();
    UiContext ui;
    MainWindow window;
    constexpr int kThreads = 3;
    constexpr int kEach = 300;
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([thread, &running] {
            for (int n = 0; n < kEach; ++n) {
                sdk::PlayerFailure failure;
                failure.empire = static_cast<std::uint32_t>(thread);
                failure.empireName = "Empire " + std::to_string(thread);
                failure.player = "raiders:Reaver";
                failure.turn = n;
                failure.call = "orders";
                failure.error = "failed " + std::to_string(n);
                recordPlayerFailure(failure);
            }
            // Comes after the thread's last record, so running at 0 means the list is complete.
            --running;
        });
    }
    std::size_t copies = 0;
    std::size_t last = 0;
    // Both conditions are needed: failures recorded after a frame's copy must still get a further
    // frame, until the cache holds 3 * 300 = 900.
    while (running > 0 || window.noticeCache.failures.size() < kThreads * kEach) {
        ImGui::NewFrame();
        window.drawPlayerNotice(ui);
        ImGui::Render();
        std::size_t const copied = window.noticeCache.failures.size();
        EXPECT_GE(copied, last);
        // One frame can take in many failures at once, so the number of growing copies depends on
        // timing and is held to at least one.
        if (copied != last) ++copies;
        last = copied;
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_GE(copies, 1U);
    EXPECT_EQ(window.noticeCache.failures.size(), static_cast<std::size_t>(kThreads * kEach));
    EXPECT_TRUE(window.noticeCache.text.starts_with(std::to_string(kThreads * kEach) + " failures of computer players."))
        << window.noticeCache.text;
    clearPlayerFailures();
}

}  // namespace
}  // namespace vastrel::client::classic
