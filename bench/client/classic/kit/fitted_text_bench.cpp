// Fitting a name into its room costs what the room holds, not what the name
// holds: a megabyte-long empire name (from an empire file or a saved game
// from outside) fitted into a 200-point label (goal: under 1 ms), shrunk to
// the minimum and cut; and the same name ellipsized.

#include "client/app/bitmap_fonts.h"
#include "client/classic/kit/fitted_text.h"

#include "client/script/headless_imgui.h"
#include "client/test_faces.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdint>
#include <string>

namespace vastrel::client::classic {
namespace {

std::string megabyteName() {
    std::string name;
    while (name.size() < (1U << 20)) name += "Grand Empire of the \xC3\x89toiles ";
    return name;
}

struct FontFrame {
    script::test::HeadlessImGui imgui;
    ImFont* font = nullptr;

    FontFrame() {
        client::test::FaceShape shape;
        shape.lastChar = 133;
        shape.width = [](std::uint8_t c) { return 2 + c % 8; };
        font = addBitmapFont(*ImGui::GetIO().Fonts, client::test::testFace(shape));
        ImGui::NewFrame();
    }
    ~FontFrame() { ImGui::EndFrame(); }
};

void BM_FitMegabyteName(benchmark::State& state) {
    FontFrame frame;
    std::string const name = megabyteName();
    for (auto _ : state) {
        FitResult fit = fitText(frame.font, 12, 8, 0.5f, name, 200);
        benchmark::DoNotOptimize(fit);
    }
}
BENCHMARK(BM_FitMegabyteName)->Unit(benchmark::kMicrosecond);

void BM_EllipsizeMegabyteName(benchmark::State& state) {
    FontFrame frame;
    std::string const name = megabyteName();
    for (auto _ : state) {
        std::string cut = ellipsize(1, frame.font, 12, name, 200);
        benchmark::DoNotOptimize(cut);
    }
}
BENCHMARK(BM_EllipsizeMegabyteName)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vastrel::client::classic
