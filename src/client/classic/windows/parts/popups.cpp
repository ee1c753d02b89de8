/*
 * Supplies what popups share, namely labels, centring and a button row along the bottom, and on
 * top of these a notice and a yes or no question. Their open just stores the texts and a request;
 * the next draw opens the popup, so that ImGui opens and begins it under the same id stack. draw
 * therefore has to be called every frame. When boxes are switched off, the text goes to the log
 * and no popup is requested.
 */
#include "client/classic/windows/parts/popups.h"

#include "client/app/no_boxes.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/ui_context.h"

#include <algorithm>
#include <array>

namespace vastrel::client::classic {
namespace {

constexpr ImGuiWindowFlags kFixedPopup =
    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;

void openOrLog(bool& openRequest, std::string_view title, std::string_view logged) {
    if (noBoxes()) {
        logNoBox(title, logged);
        // Also drops a request from an earlier open that no draw has served yet.
        openRequest = false;
        return;
    }
    openRequest = true;
}

}  // namespace

// ImGui shows the part before the three hash signs and takes the id from there on. "Error" with
// "###notice" gives "Error###notice:Error", so popups that share an identity still differ by
// title.
std::string popupLabel(std::string_view title, std::string_view identity) {
    std::string label(title);
    label += identity;
    label += ':';
    label += title;
    return label;
}

// Must come right before the popup begins, since ImGui applies these settings to the next window.
// The pivot of one half puts the popup's middle, not its corner, on the screen's centre.
void centreNextPopup(UiContext const& ui, ImVec2 size) {
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    float const u = ui.uiScale();
    ImGui::SetNextWindowPos(ui.painter().toScreen(layout.width * 0.5F, layout.height * 0.5F), ImGuiCond_Always,
                            ImVec2(0.5F, 0.5F));
    ImGui::SetNextWindowSize(ImVec2(size.x * u, size.y * u), ImGuiCond_Always);
}

bool UiContext::beginCentredPopup(char const* title, ImVec2 size) {
    centreNextPopup(*this, size);
    return ImGui::BeginPopupModal(title, nullptr, kFixedPopup);
}

int popupButtonRow(UiContext const& ui, PopupButton const* buttons, int count, float classicHeight) {
    if (count <= 0 || buttons == nullptr) return -1;
    ImGuiStyle const& style = ImGui::GetStyle();
    float const height = classicHeight * ui.uiScale();
    float const bottom = ImGui::GetWindowHeight() - height - style.WindowPadding.y;
    if (ImGui::GetCursorPosY() < bottom) ImGui::SetCursorPosY(bottom);
    // The gaps are taken off before the width is shared out: 300 pixels, two buttons and a spacing
    // of 8 give 146 each.
    float const width =
        (ImGui::GetContentRegionAvail().x - static_cast<float>(count - 1) * style.ItemSpacing.x) / static_cast<float>(count);
    int clicked = -1;
    for (int i = 0; i < count; ++i) {
        if (i > 0) ImGui::SameLine();
        ImGui::BeginDisabled(!buttons[i].enabled);
        // The position is part of the id, so two buttons may carry the same label.
        ImGui::PushID(i);
        if (ImGui::Button(buttons[i].label, ImVec2(width, height)) && buttons[i].enabled) clicked = i;
        ImGui::PopID();
        ImGui::EndDisabled();
    }
    return clicked;
}

void Notice::open(std::string_view body, std::string_view heading) {
    text = std::string(body);
    title = std::string(heading);
    openOrLog(openRequest, title, text);
}

void Notice::draw(UiContext const& ui) {
    // The label is built from the current title, so changing the title while the box is up would
    // name a different popup.
    std::string const label = popupLabel(title, "###notice");
    if (openRequest) {
        ImGui::OpenPopup(label.c_str());
        openRequest = false;
    }
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    float const u = ui.uiScale();
    ImGui::SetNextWindowPos(ui.painter().toScreen(layout.width * 0.5F, layout.height * 0.5F), ImGuiCond_Always,
                            ImVec2(0.5F, 0.5F));
    // A height of 0 lets the box grow with its text, while the width stays fixed for wrapping.
    ImGui::SetNextWindowSize(ImVec2(400 * u, 0), ImGuiCond_Always);
    ImGuiWindowFlags const flags = kFixedPopup | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoNav;
    if (!ImGui::BeginPopupModal(label.c_str(), nullptr, flags)) return;
    ImGui::PushTextWrapPos(0.0F);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::Spacing();
    bool const ok = ImGui::Button("OK", ImVec2(-1, kPopupButtonHeight * u));
    if (ok || confirmKeys()) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

void Confirmation::open(std::string_view question, std::string_view heading) {
    text = std::string(question);
    title = std::string(heading);
    // The logged answer matches what the caller gets: with no request made, draw goes on returning
    // false.
    openOrLog(openRequest, title, text + " (No)");
}

bool Confirmation::draw(UiContext const& ui) {
    std::string const label = popupLabel(title, "###confirm");
    if (openRequest) {
        ImGui::OpenPopup(label.c_str());
        openRequest = false;
    }
    centreNextPopup(ui, ImVec2(420, 170));
    if (!ImGui::BeginPopupModal(label.c_str(), nullptr, kFixedPopup | ImGuiWindowFlags_NoNav)) return false;
    ImGui::PushTextWrapPos(0.0F);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    bool yes = false;
    bool answered = false;
    // A key settles the question first, and in that frame the buttons are not drawn.
    if (std::optional<bool> const key = yesNoKeys()) {
        answered = true;
        yes = *key;
    } else {
        std::array<PopupButton, 2> const buttons{PopupButton{"Yes", true}, PopupButton{"No", true}};
        int const clicked = popupButtonRow(ui, buttons.data(), static_cast<int>(buttons.size()));
        // No click gives -1 and leaves the box open; 0 is Yes and 1 is No.
        answered = clicked >= 0;
        yes = clicked == 0;
    }
    if (answered) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    // False means either No or no answer yet, and the caller cannot tell the two apart.
    return answered && yes;
}

}  // namespace vastrel::client::classic
