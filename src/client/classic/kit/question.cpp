/*
 * Asks a yes/no question in a centred modal popup and hands back the decision once. The call to
 * ask only stores the texts and sets a flag, and the window that owns the question then calls
 * answer each frame, which wraps draw. If boxes are turned off, ask settles the matter as No and
 * the next draw delivers it without touching ImGui.
 */
#include "client/classic/kit/question.h"

#include "client/app/no_boxes.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/ui_context.h"

#include <imgui.h>

namespace vastrel::client::classic {
namespace {

constexpr float kBoxWidth = 400;
constexpr float kButtonHeight = 26;

}  // namespace

void Question::ask(std::string_view question, std::string_view boxTitle) {
    text = std::string(question);
    title = std::string(boxTitle);
    if (noBoxes()) {
        logNoBox(title, text + " (No)");
        answeredNo = true;
        return;
    }
    openRequested = true;
}

std::optional<bool> Question::answer(UiContext const& ui) {
    auto const [decided, yes] = draw(ui);
    return decided ? std::optional<bool>(yes) : std::nullopt;
}

std::pair<bool, bool> Question::draw(UiContext const& ui) {
    // Cleared as it is read, so the answer without a box is given once too.
    if (answeredNo) {
        answeredNo = false;
        return {true, false};
    }
    // One id for every question: the shown title changes, the box does not.
    std::string const id = title + "###yesno";
    // OpenPopup must run in the same ImGui id scope as BeginPopupModal, so it waits for draw; ask
    // may be called from anywhere.
    if (openRequested) {
        ImGui::OpenPopup(id.c_str());
        openRequested = false;
    }
    Painter const painter = ui.painter();
    float const u = painter.uiScale();
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    ImGui::SetNextWindowPos(painter.toScreen(layout.width / 2, layout.height / 2), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    // A height of 0 lets ImGui fit the box to the wrapped question.
    ImGui::SetNextWindowSize(ImVec2(kBoxWidth * u, 0), ImGuiCond_Always);
    ImGuiWindowFlags const flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav;
    if (!ImGui::BeginPopupModal(id.c_str(), nullptr, flags)) return {false, false};

    ImGui::TextWrapped("%s", text.c_str());
    ImGui::Spacing();
    float const width = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) / 2;
    bool const yesClicked = ImGui::Button("Yes", ImVec2(width, kButtonHeight * u));
    ImGui::SameLine();
    bool const noClicked = ImGui::Button("No", ImVec2(width, kButtonHeight * u));
    std::optional<bool> const key = yesNoKeys();

    std::pair<bool, bool> result{false, false};
    // A click on No wins over a key in the same frame, and a click on Yes wins over the No key.
    // The key is read only without a Yes click, when it must hold a value.
    if (noClicked) {
        result = {true, false};
    } else if (yesClicked || key) {
        result = {true, yesClicked || *key};
    }
    if (result.first) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return result;
}

}  // namespace vastrel::client::classic
