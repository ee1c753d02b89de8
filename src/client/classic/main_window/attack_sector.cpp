/*
 * Draws one frame of the question whether to enter an enemy-held sector, and passes the answer to
 * the session. Only the front of the session's question list is looked at, so several questions
 * are asked one after another. The subject and place helpers supply both the drawn text and the
 * line logged in the no-box mode. Keys and buttons merely set a local answer, which the session
 * receives once the window has been ended.
 */
#include "client/classic/main_window/attack_sector.h"

#include "client/app/no_boxes.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/script/ui_items.h"
#include "core/format.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vastrel::client::classic {
namespace {

constexpr char const* kTitle = "Attack Sector";
constexpr float kTextPixels = 13;

std::string shownSubject(game::GameState const& state, game::EntryQuestion const& question) {
    std::string subject = questionSubject(state, question);
    return subject.empty() ? std::string("the ship") : subject;
}

bool answerButton(char const* label, float scale, float textScale) {
    // A text scale of 1.5 widens the button from 140 to 210 units so the label still fits; a scale
    // below 1 does not shrink it. The height likewise grows with the font but stays at least 30
    // units.
    float const wide = 140 * scale * std::max(1.0f, textScale);
    bool const pressed = ImGui::Button(label, ImVec2(wide, std::max(ImGui::GetFrameHeight(), 30 * scale)));
    script::recordLastItem(label);
    return pressed;
}

}  // namespace

std::string questionSubject(game::GameState const& state, game::EntryQuestion const& question) {
    if (!question.tagged.empty()) return "the tagged ships";
    // An id the state does not hold gives null here, and the search goes on to the vehicle.
    if (game::Fleet const* const fleet = state.fleet(question.fleet)) return fleet->name;
    if (game::Vehicle const* const vehicle = state.findVehicle(question.vehicle)) return vehicle->name;
    return {};
}

std::string questionPlace(game::GameState const& state, game::Location const& where) {
    game::System const* const system = state.findSystem(where.system);
    if (system == nullptr) return "an adjacent sector";
    return core::format("{} ({}, {})", system->name, where.sector.x, where.sector.y);
}

std::string attackSectorText(game::GameState const& state, game::EntryQuestion const& question) {
    return core::format("Enemy forces are in {}. Should {} enter the sector and attack?",
                        questionPlace(state, question.location), shownSubject(state, question));
}

void drawAttackSector(UiContext& ui) {
    if (ui.session == nullptr) return;
    ClassicSession& session = *ui.session;
    std::vector<game::EntryQuestion> const& questions = session.sectorQuestions();
    if (questions.empty()) return;
    // A reference into the session's list, so it is not read any more once answerQuestion has been
    // called.
    game::EntryQuestion const& first = questions.front();
    if (noBoxes()) {
        logNoBox(kTitle, core::format("{} does not enter {}", shownSubject(session.state, first),
                                      questionPlace(session.state, first.location)));
        // 0 stands for No and 1 for Yes, as with the buttons below.
        session.answerQuestion(0);
        return;
    }
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    float const wide = static_cast<float>(layout.width);
    float const high = static_cast<float>(layout.height);
    float const s = ui.scale;
    float const textScale = std::max(1.0f, ui.textScale);
    // A layout of 1024 by 768 puts the corner at 312, 290 before scaling. The floor keeps the left
    // edge on a whole layout unit when the width is odd.
    ImGui::SetNextWindowPos(ImVec2(ui.originX + std::floor((wide - 400) / 2) * s, ui.originY + high * 290 / 768 * s));
    ImGui::SetNextWindowSizeConstraints(ImVec2(400 * s * textScale, 0), ImVec2(400 * s * textScale, FLT_MAX));
    ImGuiWindow const* const before = ImGui::FindWindowByName(kTitle);
    // Focus is asked for only when the window was not up in the previous frame; asking every frame
    // would keep taking it back from other windows.
    if (before == nullptr || !before->WasActive) ImGui::SetNextWindowFocus();
    // Pushed before Begin so that the title bar uses this font too. The PopFont below hangs on the
    // same condition, which keeps the font stack balanced.
    if (ui.fonts != nullptr) ImGui::PushFont(ui.fonts->body, kTextPixels * s * ui.textScale);
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                        ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize |
                                        ImGuiWindowFlags_NoNav | ImGuiWindowFlags_Modal;
    std::optional<std::uint8_t> answer;
    if (ImGui::Begin(kTitle, nullptr, kFlags)) {
        ui.coverWindow();
        std::string const text = attackSectorText(session.state, first);
        ImGui::TextWrapped("%s", text.c_str());
        script::recordLastItem(text);
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
        ImGui::TextWrapped("Declining stops the move and cancels its orders.");
        ImGui::PopStyleColor();
        ImGui::Spacing();
        if (std::optional<bool> const key = yesNoKeys()) answer = *key ? 1 : 0;
        // The buttons come after the keys, so a click overrides a key pressed in the same frame.
        if (answerButton("Yes", s, ui.textScale)) answer = 1;
        ImGui::SameLine();
        if (answerButton("No", s, ui.textScale)) answer = 0;
    }
    // Unlike EndPopup, End has to be called even when Begin returned false.
    ImGui::End();
    if (ui.fonts != nullptr) ImGui::PopFont();
    if (answer) session.answerQuestion(*answer);
}

}  // namespace vastrel::client::classic
