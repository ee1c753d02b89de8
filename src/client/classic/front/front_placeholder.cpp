/*
 * Draws a fixed window with a title, one block of text and a Back button. An empty message gives a
 * stock line built from the title; otherwise the message is shown in a scrolling child. The slug
 * identifies the window to ImGui and prefixes the name recorded for the button. Back only passes a
 * request to the menu context, either a screen made by the stored factory or the Intro screen.
 */
#include "client/classic/front/front_placeholder.h"

#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/script/ui_items.h"
#include "core/text_encoding.h"

#include <imgui.h>

#include <string>
#include <utility>

namespace vastrel::client::classic {

FrontPlaceholder::FrontPlaceholder(std::string_view title, std::string_view slug, std::string_view argument)
    : title_(title), slug_(slug), argument_(argument) {}

FrontPlaceholder::FrontPlaceholder(std::string_view title, std::string_view slug, std::string_view argument,
                                   std::string message, FrontScreenFactory back)
    : title_(title), slug_(slug), argument_(argument), message_(std::move(message)), back_(std::move(back)) {}

void FrontPlaceholder::draw(MenuContext& menu) {
    menu.drawBackground();
    Painter const painter = menu.painter();
    float const u = painter.uiScale();
    // The window is centred on (512, 384) in design units: 312 + 400 / 2 and 284 + 200 / 2. Sizes
    // and offsets below are multiplied by the UI scale.
    ImVec2 const topLeft = painter.toScreen(312, 284);
    ImGui::SetNextWindowPos(topLeft);
    ImGui::SetNextWindowSize(ImVec2(400 * u, 200 * u));
    ImGuiWindowFlags const flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    // ImGui takes the window ID from the part starting at "###", so the slug alone decides it and
    // two titles with one slug would share window state.
    std::string const name = title_ + "###" + slug_;
    if (ImGui::Begin(name.c_str(), nullptr, flags)) {
        ImVec2 const min = ImGui::GetWindowPos();
        ImVec2 const max(min.x + ImGui::GetWindowWidth(), min.y + ImGui::GetWindowHeight());
        script::recordItem("window:" + slug_, min, max);
        ImDrawList* const list = ImGui::GetWindowDrawList();
        bool const haveFonts = painter.fonts != nullptr && painter.fonts->button != nullptr;
        ImFont* const heading = haveFonts ? painter.fonts->button : ImGui::GetFont();
        list->AddText(heading, 17 * u, ImVec2(min.x + 12 * u, min.y + 10 * u), IM_COL32(255, 255, 255, 255),
                      title_.c_str());
        if (message_.empty()) {
            ImGui::SetCursorScreenPos(ImVec2(min.x + 12 * u, min.y + 50 * u));
            // The wrap position is local to the window: 12 + 376 = 388, which leaves a margin of
            // 12 on the right.
            ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 376 * u);
            ImGui::TextUnformatted(("The " + title_ + " screen is not available in this version yet.").c_str());
            ImGui::PopTextWrapPos();
        } else {
            // A long message scrolls above the button.
            ImGui::SetCursorScreenPos(ImVec2(min.x + 12 * u, min.y + 40 * u));
            // The child spans 40 to 150, ending 10 units above the button at 160.
            if (ImGui::BeginChild("##message", ImVec2(376 * u, 110 * u))) {
                // Wrapping at 360 of the 376 units leaves room for the scroll bar.
                ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 360 * u);
                ImGui::TextUnformatted(message_.c_str());
                ImGui::PopTextWrapPos();
            }
            // ImGui requires EndChild even when BeginChild returned false; End below follows the
            // same rule.
            ImGui::EndChild();
        }
        // Centres the button: 138 + 124 / 2 = 200, half the window width.
        ImGui::SetCursorScreenPos(ImVec2(min.x + 138 * u, min.y + 160 * u));
        bool const back = classicButton(painter, "Back", ImVec2(124, 26));
        script::recordLastItem(slug_ + ":close");
        if (back) {
            // The factory runs only on a click, and needs both itself and the setFront callback to
            // be set.
            if (back_ && menu.setFront) {
                menu.setFront(back_());
            } else {
                menu.showFront(FrontId::Intro);
            }
        }
    }
    ImGui::End();
}

std::unique_ptr<FrontScreen> makeFrontPlaceholder(std::string_view title, std::string_view slug,
                                                  std::string_view argument) {
    return std::make_unique<FrontPlaceholder>(title, slug, argument);
}

}  // namespace vastrel::client::classic
