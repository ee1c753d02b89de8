/*
 * Draws the coloured line that tells how a save went, and the popup that offers a second export of
 * an empire file. The popup writes no file itself: it edits the caller's strings through the
 * view's pointers and returns whether the export button was pressed. The caller does the export
 * and passes the outcome back in the view, where saveResultLine shows it.
 */
#include "client/classic/kit/save_popups.h"

#include "client/classic/kit/centred_popup.h"
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/painter.h"
#include "client/classic/kit/small_widgets.h"
#include "client/script/ui_items.h"

#include <imgui.h>

namespace vastrel::client::classic {
namespace {

constexpr ImVec4 kSavedColour(0.5F, 0.9F, 0.5F, 1.0F);
constexpr ImVec4 kFailedColour(1.0F, 0.5F, 0.45F, 1.0F);
constexpr ImVec4 kLabelColour(125 / 255.0F, 159 / 255.0F, 255 / 255.0F, 1.0F);
constexpr float kPopupWidth = 420;
constexpr float kButtonHeight = 26;
constexpr std::size_t kFolderRoom = 1024;
constexpr std::size_t kFileNameRoom = 80;

void label(char const* text) { ImGui::TextColored(kLabelColour, "%s", text); }

}  // namespace

void saveResultLine(std::string_view text, bool saved) {
    if (text.empty()) return;
    ImGui::PushStyleColor(ImGuiCol_Text, saved ? kSavedColour : kFailedColour);
    ImGui::PushTextWrapPos(0.0F);
    // Both ends are passed because a string_view need not end in a zero byte, and unformatted text
    // may hold a percent sign.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    // The item rectangle is still that of the text, since the two pops above submit no item.
    script::recordItem(saved ? "result:saved" : "result:failed", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

bool drawEmpireExportPopup(Painter const& painter, char const* id, EmpireExportView const& view) {
    if (!beginCentredPopup(painter, id, kPopupWidth)) return false;
    ImGui::PushTextWrapPos(0.0F);
    ImGui::TextUnformatted(view.message.data(), view.message.data() + view.message.size());
    ImGui::PopTextWrapPos();
    ImGui::Spacing();
    ImGui::Separator();
    greyWrappedText("Save for FC Saga also writes the empire as an empire file of the original Farcourt Saga, for "
                    "its Add Existing.");
    float const width = ImGui::GetContentRegionAvail().x;
    label("Folder");
    ImGui::SetNextItemWidth(width);
    // Without a string to edit the field is left out and its label stays.
    if (view.folder != nullptr) (void)inputString("##classicempires", *view.folder, kFolderRoom);
    label("File name");
    ImGui::SetNextItemWidth(width);
    if (view.fileName != nullptr) (void)inputString("##classicempire", *view.fileName, kFileNameRoom);
    greyWrappedText(view.fileShown);
    saveResultLine(view.result, view.saved);
    ImGui::Spacing();
    float const spacing = ImGui::GetStyle().ItemSpacing.x;
    // classicButton takes classic pixels, so the room measured in screen units is divided by the
    // scale. With 808 of room, a spacing of 8 and a scale of 2, each button is 200 wide.
    ImVec2 const button((ImGui::GetContentRegionAvail().x - spacing) / 2 / painter.uiScale(), kButtonHeight);
    // Kept until the end, because OK has yet to be drawn and the popup must be ended first. A
    // press does not close the popup, so the outcome can be shown in it.
    bool const exported = classicButton(painter, "Save for FC Saga", button);
    ImGui::SameLine();
    if (classicButton(painter, "OK##saveempire", button) || confirmKeys()) ImGui::CloseCurrentPopup();
    endCentredPopup();
    return exported;
}

}  // namespace vastrel::client::classic
