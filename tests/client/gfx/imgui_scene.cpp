/*
 * Draws a number of ImGui frames through a renderer that lives for one call and returns a picture
 * of the last, or stops early if a frame cannot begin.
 */
#include "imgui_scene.h"

#include "client/gfx/imgui_renderer.h"
#include "stored_texts.h"

#include <imgui.h>

namespace vastrel::gfx::test {

std::optional<Capture> captureImGuiFrames(Device& device, int width, int height, std::array<float, 4> const& clear,
                                          int frames, std::function<void(int frame)> const& build) {
    ImGuiRenderer renderer;
    renderer.init(device);
    ImGuiIO& io = ImGui::GetIO();
    for (int frame = 0; frame < frames; ++frame) {
        std::optional<Extent> const extent = device.beginFrame(clear);
        EXPECT_TRUE(extent);
        if (!extent) break;
        EXPECT_EQ(extent->width, static_cast<std::uint32_t>(width));
        EXPECT_EQ(extent->height, static_cast<std::uint32_t>(height));
        io.DisplaySize = ImVec2(static_cast<float>(extent->width), static_cast<float>(extent->height));
        ImGui::NewFrame();
        build(frame);
        ImGui::Render();
        renderer.render(ImGui::GetDrawData());
        if (frame + 1 == frames) {
            // The capture is requested while the last frame is still open, after its drawing and
            // before endFrame, and collected once the loop is over.
            device.requestCapture();
            // Tests often end their context before they hold the picture.
            noteCapturedTexts();
        }
        device.endFrame();
    }
    std::optional<Capture> capture = device.takeCapture();
    // Shut down here, while the caller's ImGui context is still current.
    renderer.shutdown();
    return capture;
}

}  // namespace vastrel::gfx::test
