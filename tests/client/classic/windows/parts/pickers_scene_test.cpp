// The weapon mount picker in a real window, over the sample data set's
// mounts with the test installation's classic fonts: a window that opens
// the picker on its first frame, the way the designer does, with the first
// mount as the current one; captured and held against the stored picture.
#include "client/classic/kit_scene.h"
#include "client/sample_game.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/parts/pickers.h"
#include "client/gfx/imgui_scene.h"
#include "client/gfx/stored_picture.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 576;
constexpr char const* kMounts = "Select Weapon Mount###weaponmount";

using PickersScene = gfx::test::SizedDeviceTest<kWidth, kHeight>;

TEST_F(PickersScene, TheMountPickerWithTheCurrentMountSelected) {
    std::unique_ptr<ClassicSession> session =
        testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, false), game::EmpireId{0});
    std::vector<std::uint32_t> mounts;
    for (std::uint32_t m = 0; m < session->rules->mounts.size() && m < 4; ++m) mounts.push_back(m);
    ASSERT_FALSE(mounts.empty());
    test::KitScene scene(*device);
    scene.placement = screenPlacement(kWidth, kHeight, classicLayout(false), Widescreen::Classic, false);
    scene.ui.session = session.get();
    std::optional<gfx::Capture> const capture =
        gfx::test::captureImGuiFrames(*device, kWidth, kHeight, {0.05f, 0.05f, 0.08f, 1}, 3, [&](int frame) {
            scene.ui.beginFrame(scene.placement, 1, 0.1, 1.0f / 60, 1);
            ImGui::PushFont(scene.fonts.body, 13 * scene.ui.uiScale());
            ImGui::SetNextWindowPos(scene.ui.painter().toScreen(20, 20));
            ImGui::SetNextWindowSize(ImVec2(200 * scene.ui.uiScale(), 100 * scene.ui.uiScale()));
            ImGui::Begin("Ship Design", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
            if (frame == 0) ImGui::OpenPopup(kMounts);
            EXPECT_EQ(mountPicker(scene.ui, kMounts, mounts, static_cast<std::int32_t>(mounts.front())), PickResult{});
            ImGui::End();
            ImGui::PopFont();
        });
    scene.ui.session = nullptr;
    ASSERT_TRUE(capture);
    gfx::test::expectStoredPicture(*capture, "ships_mount_picker.png", "client/ships/ships_mount_picker.png");
}

}  // namespace
}  // namespace vastrel::client::classic
