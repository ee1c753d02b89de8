// The Computer Player Errors window copies the process-wide failure list in
// every frame on the main thread while the computer players' threads add
// to it.
#include "client/app/player_failures.h"
#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/game/game_windows.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vastrel::client::classic {
namespace {

TEST(PlayerErrorsThreads, FailuresArriveFromOtherThreadsWhileTheWindowDraws) {
    script::test::HeadlessImGui imgui;
    ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
    script::setItemRecording(true);
    clearPlayerFailures();
    UiContext ui;
    std::unique_ptr<Screen> const window = makePlayerErrorsScreen(ScreenId::PlayerErrors, ScreenArgs{});
    constexpr int kThreads = 2;
    // Two threads with 40 failures each make the 80 entries counted after the join.
    constexpr int kEach = 40;
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        // The thread number is copied because the loop variable changes while the thread runs. The
        // counter is shared by reference and lives until after the join.
        threads.emplace_back([thread, &running] {
            for (int n = 0; n < kEach; ++n) {
                sdk::PlayerFailure failure;
                failure.empire = static_cast<std::uint32_t>(thread);
                failure.empireName = "Empire " + std::to_string(thread);
                failure.player = "stumbler:Stumbler";
                failure.turn = n;
                failure.call = "orders";
                failure.error = "failed " + std::to_string(n);
                failure.traceback = "line " + std::to_string(n);
                recordPlayerFailure(failure);
            }
            // Counted down after the thread's last record, so a zero means that both threads have
            // recorded everything.
            --running;
        });
    }
    // Each frame draws the newest failure of its copy first.
    auto newestShown = [&] {
        // Draws one frame and returns the first failure recorded in it, or an empty string while
        // the list is still empty.
        ImGui::NewFrame();
        EXPECT_TRUE(window->draw(ui));
        ImGui::Render();
        // The items of the frame just drawn.
        script::beginItemFrame();
        std::string first;
        for (script::UiItem const& each : script::recordedItems()) {
            if (each.text.starts_with("player-error:")) {
                first = each.text;
                break;
            }
        }
        return first;
    };
    while (running > 0) (void)newestShown();
    // A thread object that is still joinable ends the program when destroyed, so both are joined
    // before an ASSERT can leave the test.
    for (std::thread& thread : threads) thread.join();
    std::vector<sdk::PlayerFailure> const all = playerFailures();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
    // A new frame is drawn because the last one in the loop may have copied the list before the
    // final failures came. Which thread was last varies, so the expected text is taken from the
    // list itself.
    EXPECT_EQ(newestShown(), "player-error:" + all.back().error);
    clearPlayerFailures();
    script::setItemRecording(false);
}

}  // namespace
}  // namespace vastrel::client::classic
