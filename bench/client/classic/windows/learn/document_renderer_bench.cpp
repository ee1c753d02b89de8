// The document renderer as a manual view draws it every frame, headless, in
// Dear ImGui's own font at scale 1 in a 700-point-wide window: a long manual
// page of every block kind (about 10 KB) and a generated 50 KB page. Goal:
// under 1 ms of CPU a frame for the first and 3 ms for the second, and no
// more allocations in one frame than in the one before (Dear ImGui's own
// buffers are not counted).
#include "client/classic/windows/learn/document_renderer.h"
#include "client/script/headless_imgui.h"
#include "learn/document.h"
#include "support/counting_allocator.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace vastrel::client::classic {
namespace {

// One chapter of every block kind, about 1.2 KB.
std::string chapter(int number) {
    std::string const n = std::to_string(number);
    return "## Chapter " + n + "\n\n"
           "Colonies grow on **fertile** worlds, while *barren* ones need `terraform " + n + "` first; see "
           "[the planets page](planets#growth) and [the colony window](window:colonies) for the details of "
           "every step along the way, and mind the cost of each.\n\n"
           "### Steps\n\n"
           "1. Pick a world with a **good** climate.\n"
           "2. Send a colony ship there, escorted by [warships](ships#escorts).\n"
           "   - Keep the escort close.\n"
           "   - Watch the *fuel*.\n"
           "3. Build the first factories.\n\n"
           "| Climate | Growth | Cost |\n"
           "|:--|:-:|--:|\n"
           "| Terran | fast | 10 |\n"
           "| Ocean | fast | 12 |\n"
           "| Desert | slow | 25 |\n"
           "| Tundra | slow | 30 |\n\n"
           "> A colony far from the others grows **slowly** until a freighter line reaches it; plan the "
           "lines before the ships.\n"
           "> - Freighters cost upkeep.\n\n"
           "Words keep coming so that the paragraph wraps over several lines in the window, as real manual "
           "text does when it explains the rules of the game at length and with care.\n\n";
}

std::string page(std::size_t bytes) {
    std::string text = "# A long page\n\nThe introduction of the page.\n\n";
    for (int i = 1; text.size() < bytes; ++i) text += chapter(i);
    return text;
}

void documentFrame(benchmark::State& run, std::size_t bytes) {
    script::test::HeadlessImGui const imgui;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(800, 900);
    std::string const text = page(bytes);
    learn::Document const document = learn::parseDocument(text, "bench.md", false);
    Painter const painter;
    DocumentLinks links;

    std::uint64_t previous = 0;
    std::uint64_t allocations = 0;
    bool grew = false;
    auto const frame = [&] {
        io.AddMousePosEvent(200, 300);
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(700, 900));
        ImGui::Begin("page", nullptr, ImGuiWindowFlags_NoSavedSettings);
        std::uint64_t const before = test::allocationCount();
        auto clicked = drawDocument(painter, document.blocks, links);
        allocations = test::allocationCount() - before;
        benchmark::DoNotOptimize(clicked);
        ImGui::End();
        ImGui::EndFrame();
    };
    frame();
    frame();
    previous = allocations;
    for (auto _ : run) {
        frame();
        if (allocations > previous) grew = true;
        previous = allocations;
    }
    run.counters["bytes"] = static_cast<double>(text.size());
    run.counters["allocations"] = static_cast<double>(allocations);
    if (grew) run.SkipWithError("a frame allocated more than the one before");
}

void longManualPage(benchmark::State& run) { documentFrame(run, 10 * 1024); }
void generatedPage50k(benchmark::State& run) { documentFrame(run, 50 * 1024); }
BENCHMARK(longManualPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(generatedPage50k)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vastrel::client::classic
