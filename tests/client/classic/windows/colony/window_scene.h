#pragma once
// A colony or vehicle window in a real window, over a session of a small
// game with the test installation's pictures and classic fonts, played by
// the pointer as a person plays it: a click each three frames on the named
// items in turn, then still frames; the last one is captured and held
// against the stored picture of that name under client/colony/.
#include "client/classic/kit_scene.h"

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/gfx/imgui_scene.h"
#include "client/gfx/stored_picture.h"
#include "client/script/ui_items.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {

inline constexpr int kWidth = 768;
inline constexpr int kHeight = 576;

using WindowScene = gfx::test::SizedDeviceTest<kWidth, kHeight>;

// A click each three frames on the named items in turn: pointer there,
// button down, button up.
struct Clicks {
    std::vector<std::string> items;

    void step(int frame) const {
        std::size_t const which = static_cast<std::size_t>(frame / 3);
        if (which >= items.size()) return;
        ImGuiIO& io = ImGui::GetIO();
        switch (frame % 3) {
        case 0:
            for (script::UiItem const& each : script::recordedItems()) {
                if (!script::itemCalled(each, items[which])) continue;
                io.AddMousePosEvent((each.rect.left + each.rect.right) / 2, (each.rect.top + each.rect.bottom) / 2);
                return;
            }
            ADD_FAILURE() << "no item " << items[which];
            return;
        case 1: io.AddMouseButtonEvent(ImGuiMouseButton_Left, true); return;
        default: io.AddMouseButtonEvent(ImGuiMouseButton_Left, false); return;
        }
    }
    [[nodiscard]] int frames() const { return static_cast<int>(items.size()) * 3 + 3; }
};

inline void playWindow(gfx::Device& device, std::string const& picture, ClassicSession& session, Screen& window,
                Clicks const& clicks) {
    test::KitScene scene(device);
    scene.placement = screenPlacement(kWidth, kHeight, classicLayout(false), Widescreen::Classic, false);
    scene.ui.session = &session;
    script::setItemRecording(true);
    std::optional<gfx::Capture> const capture = gfx::test::captureImGuiFrames(
        device, kWidth, kHeight, {0.05f, 0.05f, 0.08f, 1}, clicks.frames(), [&](int frame) {
            scene.beginFrame(frame);
            ImGui::PushFont(scene.fonts.body, 13 * scene.ui.uiScale());
            EXPECT_TRUE(window.draw(scene.ui)) << frame;
            ImGui::PopFont();
            script::beginItemFrame();
            clicks.step(frame);
        });
    script::setItemRecording(false);
    scene.ui.session = nullptr;
    ASSERT_TRUE(capture);
    gfx::test::expectStoredPicture(*capture, picture, "client/colony/" + picture);
}

}  // namespace vastrel::client::classic::testing
