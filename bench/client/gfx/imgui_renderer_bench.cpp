// The draw data of 100 Dear ImGui windows full of text (about 200,000
// vertices) through the renderer backend: the goal is at most 2 ms of CPU a
// frame, and no allocation once the arrays have grown.
#include "client/gfx/imgui_renderer.h"

#include "support/counting_allocator.h"
#include "null_device.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <string>

namespace vastrel::gfx::bench {
namespace {

constexpr int kWindows = 100;
constexpr int kLines = 11;

void buildFrame() {
    ImGui::NewFrame();
    for (int window = 0; window < kWindows; ++window) {
        ImGui::SetNextWindowPos(ImVec2(static_cast<float>(window % 10 * 150), static_cast<float>(window / 10 * 70)));
        ImGui::SetNextWindowSize(ImVec2(420, 240));
        std::string const title = "Window " + std::to_string(window);
        ImGui::Begin(title.c_str());
        for (int line = 0; line < kLines; ++line) {
            ImGui::Text("Colony %d of window %d: 1234 production, 5678 research", line, window);
        }
        ImGui::End();
    }
    ImGui::Render();
}

void BM_ImGuiRender(benchmark::State& state) {
    ImGuiContext* const context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1920, 1080);
    io.DeltaTime = 1.0f / 60;
    NullDevice device;
    ImGuiRenderer renderer;
    renderer.init(device);
    // New windows show from their second frame on.
    buildFrame();
    renderer.render(ImGui::GetDrawData());
    buildFrame();
    ImDrawData const* const data = ImGui::GetDrawData();
    renderer.render(data);

    std::uint64_t const before = test::allocationCount();
    for (auto _ : state) renderer.render(data);
    std::uint64_t const allocated = test::allocationCount() - before;
    state.counters["vertices"] = data->TotalVtxCount;
    state.counters["lists"] = data->CmdLists.Size;
    state.counters["allocations"] = static_cast<double>(allocated);
    if (allocated != 0) state.SkipWithError("a steady frame allocated");
    renderer.shutdown();
    ImGui::DestroyContext(context);
}
BENCHMARK(BM_ImGuiRender)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vastrel::gfx::bench
