// The client's two producers of drawing on one OpenGL frame: the 2D draw
// batch's shapes (rectangles, outlines, lines, dashes, a picture upright and
// turned, discs, rings, glows, a triangle and a polygon) and over them the
// Dear ImGui demo window through the renderer backend, captured and held
// against the stored picture.
#include "window_fixture.h"

#include "client/gfx/draw_batch.h"
#include "client/gfx/imgui_renderer.h"
#include "client/gfx/transform.h"
#include "stored_picture.h"
#include "stored_texts.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <array>
#include <cmath>
#include <optional>

namespace vastrel::gfx::test {
namespace {

// Draws one fixed scene for three frames through a real device and compares the last one with a
// stored picture. In each frame the batch is begun with the frame's extent, filled by the shape
// helper and submitted, and only then does ImGui build and render its window, so the window lies
// over the shapes. The device, batch, renderer and ImGui context live across all three frames,
// because ImGui needs earlier frames before its window sits where the scene wants it.
constexpr int kSceneWidth = 480;
constexpr int kSceneHeight = 320;

using BatchAndImGuiScene = SizedDeviceTest<kSceneWidth, kSceneHeight>;

// Later shapes lie over earlier ones, so the order of calls is part of the picture. The
// translucent second rectangle blends with the first where they overlap, from 50 to 90 across and
// 30 to 50 down.
void drawShapes(DrawBatch& batch, TextureHandle picture) {
    batch.fillRect({10, 10, 90, 50}, {0.85f, 0.2f, 0.2f, 1});
    batch.fillRect({50, 30, 130, 70}, {0.2f, 0.85f, 0.35f, 0.6f});
    batch.strokeRect({140, 10, 196, 60}, 2, {1, 1, 1, 1});

    batch.image(picture, {10, 80, 74, 144}, {0, 0, 1, 1}, {1, 1, 1, 1});
    // The corners of a square with half side 24 turned by 0.5 radians, clockwise on screen as y
    // grows downward. Here c is about 21.06 and s about 11.51, so the first corner lands near
    // (120.4, 79.4).
    float const turn = 0.5f;
    float const c = std::cos(turn) * 24;
    float const s = std::sin(turn) * 24;
    Point const centre{130, 112};
    batch.imageQuad(picture,
                    {{{centre.x - c + s, centre.y - s - c},
                      {centre.x + c + s, centre.y + s - c},
                      {centre.x + c - s, centre.y + s + c},
                      {centre.x - c - s, centre.y - s + c}}},
                    {0, 0, 1, 1}, {0.6f, 0.8f, 1, 1});

    batch.line({10, 160}, {190, 170}, 1, {1, 1, 1, 1});
    batch.line({10, 178}, {190, 196}, 4, {1, 0.85f, 0.2f, 1});
    batch.dashedLine({10, 210}, {190, 210}, 2, 6, 4, {0.5f, 0.8f, 1, 1});

    batch.fillDisc({30, 250}, 18, {0.95f, 0.85f, 0.25f, 1});
    batch.ring({80, 250}, 18, 3, {0.3f, 0.85f, 0.9f, 1});
    batch.ring({130, 250}, 16, 10, {0.85f, 0.4f, 0.9f, 1});
    batch.fillRect({160, 240, 200, 260}, {0.2f, 0.3f, 0.7f, 1});
    // The glow reaches from 154 to 206 across, past the rectangle's 160 to 200, so it is seen over
    // both the blue and the clear colour.
    batch.glow({180, 250}, 26, {1, 0.55f, 0.15f, 1}, 2);

    batch.fillTriangle({10, 310}, {40, 280}, {64, 312}, {0.4f, 0.9f, 0.4f, 1});
    std::array<Point, 6> hexagon;
    for (std::size_t corner = 0; corner < hexagon.size(); ++corner) {
        // Steps of 60 degrees: corner 0 is (140, 295), corner 1 about (130, 312.3).
        float const angle = static_cast<float>(corner) * 3.14159265f / 3;
        hexagon[corner] = {120 + 20 * std::cos(angle), 295 + 20 * std::sin(angle)};
    }
    batch.fillConvex(hexagon, {0.9f, 0.6f, 0.3f, 0.8f});
}

TEST_F(BatchAndImGuiScene, MatchesTheStoredPicture) {
    TextureHandle const picture = checkerTexture(*device, TextureFilter::Nearest);
    DrawBatch batch(*device);
    ImGuiContext* const context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without a file name ImGui neither loads nor saves window settings, so an earlier run cannot
    // move the window.
    io.IniFilename = nullptr;
    // A fixed time step keeps anything ImGui times the same on each run.
    io.DeltaTime = 1.0f / 60;
    ImGuiRenderer renderer;
    renderer.init(*device);

    std::optional<Capture> capture;
    for (int frame = 0; frame < 3; ++frame) {
        std::optional<Extent> const extent = device->beginFrame({0.08f, 0.09f, 0.14f, 1});
        ASSERT_TRUE(extent);
        ASSERT_EQ(extent->width, static_cast<std::uint32_t>(kSceneWidth));
        ASSERT_EQ(extent->height, static_cast<std::uint32_t>(kSceneHeight));
        auto const width = static_cast<float>(extent->width);
        auto const height = static_cast<float>(extent->height);
        batch.begin(orthographicTransform(0, 0, width, height), *extent, 1);
        drawShapes(batch, picture);
        batch.submit();

        io.DisplaySize = ImVec2(width, height);
        ImGui::NewFrame();
        // The demo places itself at its first use; from the second frame on
        // it is moved into the scene.
        ImGui::SetWindowPos("Dear ImGui Demo", ImVec2(210, 12));
        ImGui::SetWindowSize("Dear ImGui Demo", ImVec2(260, 296));
        ImGui::ShowDemoWindow();
        ImGui::Render();
        renderer.render(ImGui::GetDrawData());
        // The request has to come before endFrame of the frame it is meant for.
        if (frame == 2) {
            device->requestCapture();
            gfx::test::noteCapturedTexts();
        }
        device->endFrame();
    }
    capture = device->takeCapture();
    renderer.shutdown();
    ImGui::DestroyContext(context);
    // Checked only after the teardown above, so a missing capture still leaves the renderer and
    // context released.
    ASSERT_TRUE(capture);
    expectStoredPicture(*capture, "batch_imgui_scene.png", "client/gfx/batch_imgui_scene.png");
}

}  // namespace
}  // namespace vastrel::gfx::test
