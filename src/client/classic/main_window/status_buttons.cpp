/*
 * Places a small borderless window at the right edge of the visible area and fills it with one or
 * two picture buttons. UiContext::statusButton handles a single button, from its input to its
 * picture, and reports the click; drawStatusButtons decides which buttons appear and turns clicks
 * into a minimise call or a request flag on the context. The tag areas are read from the last
 * submitted item, so they have to follow their button.
 */
#include "client/classic/main_window/status_buttons.h"

#include "client/app/mode.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/ui_context.h"
#include "client/textures/texture_cache.h"

#include <imgui.h>

#include <cstdint>

namespace vastrel::client::classic {
namespace {

constexpr std::int32_t kButtonSide = 20;
constexpr float kTop = 7;
// From the right edge of the visible classic area to the buttons' window's
// right; the window is 44 by 20, minimise at its right, 22 in, the other 42 in.
constexpr float kRightInset = 11;
constexpr float kWindowWidth = 44;
// With the visible edge at 1024 the window runs from 969 to 1013, the minimise button from 991 to
// 1011 and the second from 971 to 991: the two touch, with 2 pixels free on either side.
constexpr float kMinimizeIn = 22;
constexpr float kSecondIn = 42;

}  // namespace

// The position is in classic pixels of the screen, not relative to the window.
bool UiContext::statusButton(ImDrawList* list, char const* id, std::int32_t kind, ImVec2 at) {
    Painter const drawing = painter();
    float const side = static_cast<float>(kButtonSide) * drawing.uiScale();
    ImGui::SetCursorScreenPos(drawing.toScreen(at.x, at.y));
    bool const clicked = ImGui::InvisibleButton(id, ImVec2(side, side));
    // The sheet has one column per kind and one row per state. Pressed is tested first, because a
    // held button is usually hovered too. Kind 2 while hovered takes the square at (40, 20).
    std::int32_t const row = ImGui::IsItemActive() ? 40 : ImGui::IsItemHovered() ? 20 : 0;
    // The button is already submitted, so it takes clicks even when no picture can be drawn.
    if (textures == nullptr || list == nullptr) return clicked;
    Picture const picture = textures->region("Pictures/Game/Buttons/Close.bmp", kind * kButtonSide, row,
                                             kButtonSide, kButtonSide, false);
    if (!picture.empty()) {
        list->AddImage(textureRef(picture), ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                       ImVec2(picture.left, picture.top), ImVec2(picture.right, picture.bottom));
    }
    return clicked;
}

void drawStatusButtons(UiContext& ui) {
    float const right = ui.visibleRight - kRightInset;
    Painter const drawing = ui.painter();
    float const u = drawing.uiScale();
    ImGui::SetNextWindowPos(drawing.toScreen(right - kWindowWidth, kTop), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(kWindowWidth * u, static_cast<float>(kButtonSide) * u), ImGuiCond_Always);
    // Both styles must be set before Begin, which reads them, and are popped right after it so
    // that nothing later inherits them.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGuiWindowFlags const flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
                                   ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing;
    bool const shown = ImGui::Begin("##statusbuttons", nullptr, flags);
    ImGui::PopStyleVar(2);
    if (shown) {
        ImDrawList* const list = ImGui::GetWindowDrawList();
        // The button comes first in the condition, so it is drawn even without an app to minimise.
        if (ui.statusButton(list, "##minimize", 0, ImVec2(right - kMinimizeIn, kTop)) && ui.app != nullptr) {
            ui.app->minimizeWindow();
        }
        ImVec2 const second(right - kSecondIn, kTop);
        // Both cases use the same place and picture, so a running lesson hides the scenario
        // button.
        if (ui.lessonRunning) {
            if (ui.statusButton(list, "##lesson", 2, second)) {
                playKitSound("button");
                ui.toggleLessonPanel = true;
            }
            ui.tagArea("status:lesson", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        } else if (ui.scenarioTextAvailable) {
            if (ui.statusButton(list, "##scenario", 2, second)) {
                playKitSound("button");
                ui.openScenarioText = true;
            }
            ui.tagArea("status:scenario", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        }
    }
    // Dear ImGui wants End after each Begin, whatever Begin returned.
    ImGui::End();
}

}  // namespace vastrel::client::classic
