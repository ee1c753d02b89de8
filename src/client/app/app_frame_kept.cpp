// The frame's picture on the device. Most frames draw the mode's 2D pass
// and every Dear ImGui list. A frame whose picture behind Dear ImGui's
// foreground list stands still (a resting screen with one small moving
// part in front) has that part kept on the device as it is drawn; while Dear ImGui's other lists draw just what they drew,
// later frames put the kept copy back and draw the foreground list alone.
#include "client/app/app.h"

#include "client/gfx/draw_batch.h"
#include "client/gfx/imgui_renderer.h"

#include <imgui.h>

namespace vastrel::client {

void App::drawPicture(gfx::Extent const& extent, bool stillBehindForeground) {
    ImDrawData const* const drawData = ImGui::GetDrawData();
    ImDrawList const* const front = ImGui::GetForegroundDrawList();
    if (!stillBehindForeground) {
        pictureKept_ = false;
        imguiRenderer_->forgetKept();
        mode_->draw(*drawBatch_, static_cast<std::int32_t>(extent.width), static_cast<std::int32_t>(extent.height));
        imguiRenderer_->render(drawData);
        return;
    }
    if (pictureKept_ && imguiRenderer_->sameAsKept(drawData, front) && device_->restoreKeptFrame()) {
        imguiRenderer_->render(drawData, gfx::DrawnLists::Only, front);
        return;
    }
    mode_->draw(*drawBatch_, static_cast<std::int32_t>(extent.width), static_cast<std::int32_t>(extent.height));
    imguiRenderer_->render(drawData, gfx::DrawnLists::AllBut, front);
    pictureKept_ = device_->keepFrame();
    if (pictureKept_) {
        imguiRenderer_->keepDrawn(drawData);
    } else {
        imguiRenderer_->forgetKept();
    }
    imguiRenderer_->render(drawData, gfx::DrawnLists::Only, front);
}

}  // namespace vastrel::client
