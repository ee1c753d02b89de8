// A Help detail page of a component of the sample data set in a real
// window: its header, label lines, cost with the resource icons, its
// requirements, vehicle types and abilities, captured and held against the
// stored picture.
#include "client/classic/kit_scene.h"
#include "client/sample_game.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/help_detail.h"
#include "client/classic/reports/item_texts.h"
#include "client/gfx/imgui_scene.h"
#include "client/gfx/stored_picture.h"
#include "client/textures/texture_cache.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <optional>

namespace vastrel::client::classic {
namespace {

// Draws a component's Help detail page offscreen and compares the capture with a stored picture.
// The data set supplies the component, the texture cache its icons, and a callback builds the page
// anew for each frame before the result is compared. Size, time, filter, scale and font size are
// all fixed, because a change in any of them can alter pixels.
constexpr int kSceneWidth = 400;
constexpr int kSceneHeight = 440;

using HelpDetailScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

TEST_F(HelpDetailScene, AComponentPageMatchesTheStoredPicture) {
    std::shared_ptr<game::Rules const> const rules = testing::sharedSampleRules();
    // The first component with both abilities and requirements is taken, so those two blocks have
    // something to draw. Its choice follows the order of the data set: reordering components there
    // can change the picture.
    auto const part = std::find_if(rules->components.begin(), rules->components.end(), [](game::Component const& c) {
        return !c.abilities.empty() && !c.requirements.empty();
    });
    ASSERT_NE(part, rules->components.end());

    TextureCache textures(*device, MediaFiles(VASTREL_TEST_INSTALLATION));
    // Nearest sampling takes single texels without blending neighbours, which keeps the icons'
    // pixels exact.
    textures.setFilter(gfx::TextureFilter::Nearest);
    ImGuiContext* const context = testing::classicContext();
    UiContext ui;
    ui.textures = &textures;
    ScreenPlacement const placement =
        screenPlacement(kSceneWidth, kSceneHeight, classicLayout(false), Widescreen::Classic, false);

    std::optional<gfx::Capture> const capture = gfx::test::captureImGuiFrames(
        *device, kSceneWidth, kSceneHeight, {0.05F, 0.05F, 0.08F, 1}, 3, [&](int frame) {
            // The time comes from the frame number, not from a clock, so each run sees the same
            // moments.
            ui.beginFrame(placement, 1, frame / 60.0, 1.0F / 60, 1);
            // Set after beginFrame so that these values hold for the drawing, whatever the
            // placement gave: one unit is one pixel and the origin is the corner.
            ui.scale = 1;
            ui.originX = 0;
            ui.originY = 0;
            // A null font keeps the current one and changes only its size; the matching PopFont
            // comes after the window has ended.
            ImGui::PushFont(nullptr, 13);
            ImGui::SetNextWindowPos(ImVec2(10, 10));
            ImGui::SetNextWindowSize(ImVec2(277, 404));
            ImGui::Begin("Detail", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            // A new object each frame starts the running top over; one kept across frames would
            // carry on below the last frame's lines.
            HelpDetail detail;
            detail.detailHeader(ui, textures.generalIcon16(2), part->name, part->description, false);
            detail.detailLine(ui, "Tonnage", std::to_string(part->tonnage) + " kT");
            // The empty value leaves room beside the label, where costLine then puts the amounts
            // and icons.
            detail.detailLine(ui, "Cost", "");
            (void)detail.costLine(ui, game::Resources{part->costMinerals, part->costOrganics, part->costRadioactives});
            detail.detailLine(ui, "Requirements", requirementsText(*rules, part->requirements));
            detail.detailLine(ui, "Vehicle Types", vehicleTypesText(*part));
            detail.abilitiesBlock(ui, part->abilities);
            ImGui::End();
            ImGui::PopFont();
        });
    // Destroyed before the assertion, which returns from the test on failure and would otherwise
    // leave the context alive.
    ImGui::DestroyContext(context);
    ASSERT_TRUE(capture);
    gfx::test::expectStoredPicture(*capture, "help_detail_scene.png", "client/classic/help_detail_scene.png");
}

}  // namespace
}  // namespace vastrel::client::classic
