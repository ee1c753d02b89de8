/*
 * Opens and closes one centred ImGui window of fixed place and size, and writes wrapped lines that
 * are also recorded for scripts. The body font is pushed after the window begins and popped before
 * it ends, both on the same test, so the two calls need painters with the same fonts.
 */
#include "client/classic/front/front_window.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/script/ui_items.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace vastrel::client::classic {
namespace {

bool hasBodyFont(Painter const& painter) { return painter.fonts != nullptr && painter.fonts->body != nullptr; }

}  // namespace

bool beginFrontWindow(Painter const& painter, char const* title) {
    float const u = painter.uiScale();
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    // A layout of 1024 x 768 meets both caps and gives 900 x 668; one of 800 x 600 gives 776 x
    // 576.
    float const width = std::min(layout.width - 24, 900.0f);
    float const height = std::min(layout.height - 24, 668.0f);
    ImGui::SetNextWindowPos(painter.toScreen(std::floor((layout.width - width) * 0.5f),
                                             std::floor((layout.height - height) * 0.5f)));
    ImGui::SetNextWindowSize(ImVec2(width * u, height * u));
    ImGuiWindowFlags const flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    bool const shown = ImGui::Begin(title, nullptr, flags);
    // Pushed even when Begin returned false, because endFrontWindow pops without knowing that
    // result.
    if (hasBodyFont(painter)) ImGui::PushFont(painter.fonts->body, 13 * u * painter.textScale);
    return shown;
}

void endFrontWindow(Painter const& painter) {
    if (hasBodyFont(painter)) ImGui::PopFont();
    ImGui::End();
}

void frontLine(std::string const& text, std::optional<ImVec4> colour) {
    if (colour) ImGui::PushStyleColor(ImGuiCol_Text, *colour);
    // The fixed format keeps percent signs in the text literal.
    ImGui::TextWrapped("%s", text.c_str());
    if (colour) ImGui::PopStyleColor();
    // The rectangle is that of the last ImGui item, so no other item may come between the text and
    // this call.
    script::recordTag(text, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

void disabledFrontLine(std::string const& text) { frontLine(text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled)); }

}  // namespace vastrel::client::classic
