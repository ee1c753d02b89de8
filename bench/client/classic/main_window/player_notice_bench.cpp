// What the notice of failed computer players costs a frame: it reads the
// process-wide failure list every frame, here with 10,000 failures
// recorded (goal: under 0.1 ms a frame). The count is read first and the
// list copied only when it changed; the first frame after a new failure,
// which copies the list, is measured apart.

#include "client/app/player_failures.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/script/headless_imgui.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <string>

namespace vastrel::client::classic {
namespace {

constexpr int kFailures = 10000;

sdk::PlayerFailure failure(int n) {
    sdk::PlayerFailure made;
    made.empire = static_cast<std::uint32_t>(n % 8);
    made.empireName = "Empire " + std::to_string(n % 8);
    made.player = "raiders:Reaver";
    made.turn = n / 24;
    made.call = "orders";
    made.error = "ValueError: no fleet named Spear " + std::to_string(n);
    made.traceback = "Traceback (most recent call last):\n  File \"reaver.py\", line 12, in orders\n";
    made.restOfTurn = n % 3 == 2;
    return made;
}

void record(int count) {
    clearPlayerFailures();
    for (int n = 0; n < count; ++n) recordPlayerFailure(failure(n));
}

// A main window whose notice has seen the 10,000 failures once.
struct NoticeRun {
    NoticeRun() {
        record(kFailures);
        frame();
    }
    ~NoticeRun() { clearPlayerFailures(); }
    NoticeRun(NoticeRun const&) = delete;
    NoticeRun& operator=(NoticeRun const&) = delete;

    void frame() {
        ImGui::NewFrame();
        window.drawPlayerNotice(ui);
        ImGui::Render();
    }

    script::test::HeadlessImGui imgui;
    UiContext ui;
    MainWindow window;
};

void noticeWithManyFailures(benchmark::State& run) {
    NoticeRun notice;
    for (auto _ : run) notice.frame();
}
BENCHMARK(noticeWithManyFailures)->Unit(benchmark::kMicrosecond);

// Each frame follows a new failure: the list is copied every time.
void noticeAfterEachNewFailure(benchmark::State& run) {
    NoticeRun notice;
    for (auto _ : run) {
        run.PauseTiming();
        recordPlayerFailure(failure(kFailures));
        run.ResumeTiming();
        notice.frame();
    }
}
BENCHMARK(noticeAfterEachNewFailure)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
}  // namespace vastrel::client::classic
