// A classic dialog in a real window, driven by an input script: a Standard
// dialog with 15 slot buttons, squeezed from its second frame, and a yes/no
// question. The script presses a slot, which asks whether to scrap it,
// answers Y (the slot's button is disabled from then on) and closes the
// dialog with Escape; its events go through the windowing library's events
// and Dear ImGui's SDL3 backend as the frame loop sends them. The
// screenshots the script takes are held against stored pictures.
#include "client/app/ui_fonts.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/question.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/kit_scene.h"
#include "client/gfx/imgui_renderer.h"
#include "client/gfx/imgui_scene.h"
#include "client/gfx/stored_picture.h"
#include "client/script/script_runner.h"
#include "client/script/sdl_events.h"
#include "client/script/test_probe.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "support/test_files.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <cfloat>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using test::KitScene;
using test::kSceneHeight;
using test::kSceneWidth;
constexpr int kSlots = 15;

using DialogScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

// The window under test: a dialog of slots, each of which may be scrapped
// after a question, closed by its bottom button.
struct SlotsWindow {
    bool open = true;
    bool closedByKey = false;
    std::vector<bool> scrapped = std::vector<bool>(kSlots, false);
    int asking = -1;
    Question question;

    void draw(UiContext& ui) {
        if (!open) {
            std::string const said = std::string(closedByKey ? "Shipyard closed by its key" : "Shipyard closed") +
                                     (scrapped[3] ? ", Slot 4 scrapped" : "");
            ImGui::GetBackgroundDrawList()->AddText(ImVec2(40, 40), IM_COL32(255, 255, 255, 255), said.c_str());
            return;
        }
        Dialog dialog(ui, "Shipyard###shipyard", DialogSize::Standard, 190);
        if (!dialog.visible) return;
        dialog.content();
        for (int slot = 0; slot < kSlots; ++slot) {
            if (scrapped[static_cast<std::size_t>(slot)]) ImGui::Text("Slot %d: scrapped", slot + 1);
        }
        dialog.buttons();
        for (int slot = 0; slot < kSlots; ++slot) {
            std::string const label = "Slot " + std::to_string(slot + 1);
            if (dialog.button(label, !scrapped[static_cast<std::size_t>(slot)])) {
                asking = slot;
                question.ask("Scrap the ship in " + label + "?", "Scrap");
            }
        }
        if (dialog.closeButton()) {
            open = false;
            closedByKey = dialog.closedByKey;
        }
        if (std::optional<bool> const yes = question.answer(ui); yes && *yes && asking >= 0) {
            scrapped[static_cast<std::size_t>(asking)] = true;
        }
    }
};

TEST_F(DialogScene, AScriptPressesASlotAnswersYesAndClosesWithEscape) {
    KitScene scene(*device);
    ASSERT_TRUE(scene.fonts.classicPresent);
    ASSERT_TRUE(ImGui_ImplSDL3_InitForOther(gfx::test::testWindow()));
    script::setItemRecording(true);
    std::vector<std::string> sounds;
    setKitSoundListener([&](std::string_view name) { sounds.emplace_back(name); });

    std::vector<learn::Problem> problems;
    std::optional<script::InputScript> const script = script::parseInputScript(
        "wait 3\n"
        "screenshot before\n"
        "click item \"Slot 4\"\n"
        "wait 3\n"
        "screenshot question\n"
        "key Y\n"
        "wait 3\n"
        "screenshot answered\n"
        "key Escape\n"
        "wait 3\n"
        "screenshot after\n",
        "dialog.vsc", problems);
    ASSERT_TRUE(script.has_value()) << (problems.empty() ? "" : problems[0].text());
    script::ScriptRunner runner(*script, "pictures");
    script::test::TestProbe probe;
    probe.gameRunning = true;

    SlotsWindow window;
    std::vector<std::string> const pictures =
        test::runScriptScene(*device, scene, runner, probe, "dialog_scene", 200, [&] { window.draw(scene.ui); });
    setKitSoundListener({});
    script::setItemRecording(false);
    ImGui_ImplSDL3_Shutdown();

    EXPECT_TRUE(runner.finished()) << runner.failureText();
    EXPECT_FALSE(runner.failed()) << runner.failureText();
    EXPECT_EQ(pictures, (std::vector<std::string>{"before", "question", "answered", "after"}));
    EXPECT_TRUE(window.scrapped[3]);
    EXPECT_EQ(std::count(window.scrapped.begin(), window.scrapped.end(), true), 1);
    EXPECT_FALSE(window.open);
    EXPECT_TRUE(window.closedByKey);
    EXPECT_EQ(sounds, (std::vector<std::string>{"button", "close"}));
}

// A Tall dialog whose title is only its id, with a header text and icon,
// whose short column leaves room for the filler; the three button styles
// on and off, a disabled check, an empty box and slot, and a label too
// long for its button, hovered: cut, with its tooltip.
TEST_F(DialogScene, ATallDialogShowsTheFillerTheStylesAndACutLabel) {
    KitScene scene(*device);
    UiContext& ui = scene.ui;
    ClassicFonts const& fonts = scene.fonts;
    ClassicRect const rect = dialogRect(DialogSize::Tall);
    // Over the first slot, whose label is cut.
    ImVec2 const pointer = ui.painter().toScreen(rect.right - 15 - 75, rect.top + 35 + 14);

    std::optional<gfx::Capture> const capture = gfx::test::captureImGuiFrames(
        *device, kSceneWidth, kSceneHeight, {0.05f, 0.05f, 0.08f, 1}, 4, [&](int frame) {
            ImGui::GetIO().AddMousePosEvent(pointer.x, pointer.y);
            scene.beginFrame(frame);
            ImGui::PushFont(fonts.body, 13 * ui.uiScale());
            {
                Dialog dialog(ui, "###tall", DialogSize::Tall, 150);
                if (dialog.visible) {
                    dialog.headerText(20, kHeadingColor, "Fleet orders");
                    dialog.headerIcon(140, scene.textures.generalIcon16(2));
                    dialog.content();
                    Painter const painter = ui.painter();
                    classicButton(painter, "Toggle on", ImVec2(150, 28), ButtonStyle::Toggle, true);
                    classicButton(painter, "Toggle off", ImVec2(150, 28), ButtonStyle::Toggle, false);
                    classicButton(painter, "Check on", ImVec2(150, 28), ButtonStyle::Check, true);
                    classicButton(painter, "Check off", ImVec2(150, 28), ButtonStyle::Check, false, false);
                    painter.emptyBox(ImVec2(150, 28));
                    dialog.buttons();
                    dialog.button("Decommission the fleet");
                    dialog.toggleButton("Patrol", true);
                    dialog.checkButton("Escort", true);
                    dialog.emptySlot();
                    dialog.button("Disabled", false);
                    dialog.bottomButton(true, "Done");
                }
            }
            ImGui::PopFont();
        });
    ASSERT_TRUE(capture);
    gfx::test::expectStoredPicture(*capture, "dialog_scene_tall.png", "client/classic/dialog_scene_tall.png");
}

}  // namespace
}  // namespace vastrel::client::classic
