/*
 * Draws the open choice list as a dialog of headings and clickable rows above a Cancel button, and
 * runs what the player picked. A choice without an action becomes a heading, one with a picture
 * goes through pictureRow, and the others are plain selectable rows. A click or a cancel is only
 * noted during drawing and carried out at the end, when the rows are no longer being read.
 */
#include "client/classic/main_window/choice_list.h"

#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/script/ui_items.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <string>

namespace vastrel::client::classic {
namespace {

constexpr float kPictureRowHeight = 26;
constexpr float kRowHeight = 22;
constexpr float kButtonRoom = 34;  // under the rows, for Cancel

// A row with its picture 1 to 25 pixels in and its label 30 in, centred in
// the row's height; true when clicked.
bool pictureRow(ChoiceList::Choice const& choice, float u) {
    // The hidden label is the same for every row, so the rows are told apart only by the id the
    // caller pushes.
    bool const clicked = ImGui::Selectable("##icon", choice.current, 0, ImVec2(0, kPictureRowHeight * u));
    ImVec2 const min = ImGui::GetItemRectMin();
    ImVec2 const max = ImGui::GetItemRectMax();
    ImDrawList* const list = ImGui::GetWindowDrawList();
    Picture const& picture = choice.picture;
    list->AddImage(textureRef(picture), ImVec2(min.x + u, min.y + u), ImVec2(min.x + 25 * u, min.y + 25 * u),
                   ImVec2(picture.left, picture.top), ImVec2(picture.right, picture.bottom));
    float const textHeight = ImGui::GetTextLineHeight();
    // At scale 1, a text 14 high in the 26 high row starts 6 below the row's top.
    list->AddText(ImVec2(min.x + 30 * u, min.y + (max.y - min.y - textHeight) / 2), ImGui::GetColorU32(ImGuiCol_Text),
                  choice.label.c_str());
    // Drawing through the draw list adds no item, so the last item is still the whole row and the
    // label is recorded for that.
    script::recordLastItem(choice.label);
    return clicked;
}

}  // namespace

void MainWindow::drawChoiceList(UiContext& ui) {
    if (!choiceList) return;
    // The part after ## is not shown but counts for the window's id, as the title does.
    std::string const name = choiceList->title + "##main-chooser";
    Dialog dialog(ui, name.c_str(), DialogSize::Narrow, 0);
    if (!dialog.visible) return;
    // Under another window it stays where it is, as covered windows do.
    if (!ui.behindTopWindow) ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ui.coverWindow();
    dialog.content();
    float const u = ui.uiScale();
    if (!choiceList->prompt.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, kLabelColor);
        ImGui::TextUnformatted(choiceList->prompt.c_str());
        ImGui::PopStyleColor();
    }

    // Holds a copy of the action, because resetting the list below destroys the choice it came
    // from.
    std::function<void()> chosen;
    bool closing = false;
    ImVec2 const room = ImGui::GetContentRegionAvail();
    if (ImGui::BeginChild("##choices", ImVec2(room.x, room.y - kButtonRoom * u))) {
        for (std::size_t i = 0; i < choiceList->choices.size(); ++i) {
            ChoiceList::Choice const& choice = choiceList->choices[i];
            // Identifying rows by index keeps two choices with the same label apart.
            ImGui::PushID(static_cast<int>(i));
            if (!choice.action) {
                ui.heading(choice.label);
            } else {
                bool const clicked =
                    !choice.picture.empty()
                        ? pictureRow(choice, u)
                        : ImGui::Selectable(choice.label.c_str(), choice.current, 0, ImVec2(0, kRowHeight * u));
                // The first row clicked in a frame decides.
                if (clicked && !closing) {
                    chosen = choice.action;
                    closing = true;
                }
                if (ImGui::IsItemHovered() && !choice.description.empty()) {
                    ImGui::SetTooltip("%s", choice.description.c_str());
                }
            }
            ImGui::PopID();
        }
    }
    // EndChild is due whatever BeginChild returned.
    ImGui::EndChild();
    // Escape is the top window's while another lies over the list.
    bool const cancelled = classicButton(dialog.painter, "Cancel", ImVec2(180, 26)) ||
                           (!ui.behindTopWindow && ImGui::IsKeyPressed(ImGuiKey_Escape, false));
    // A row picked in the same frame wins over Cancel and Escape.
    if (cancelled && !closing) {
        chosen = choiceList->onCancel;
        closing = true;
    }
    if (!closing) return;
    // The list goes first, so that what runs may show the next one.
    playKitSound("close");
    choiceList.reset();
    // The function may be empty, as when a list is cancelled that has no onCancel; calling an
    // empty std::function would throw.
    if (chosen) chosen();
}

}  // namespace vastrel::client::classic
