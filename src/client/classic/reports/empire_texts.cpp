/*
 * Small stateless helpers that draw or work out single pieces of text about an empire.
 */
#include "client/classic/reports/empire_texts.h"

#include "game/rules/rules.h"

namespace vastrel::client::classic {

void wrappedText(std::string_view text, ImVec4 colour) {
    ImGui::PushTextWrapPos(0.0F);
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    // Both ends are passed because a string_view need not end in a null character.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopStyleColor();
    ImGui::PopTextWrapPos();
}

std::pair<std::int32_t, std::int32_t> techProgress(game::Rules const& rules, game::GameState const& state,
                                                   game::Empire const& empire) {
    return {rules.totalTechLevels(empire), rules.maxTechLevels(state, empire)};
}

// Each bound is inclusive and the first match wins: 39 is "Warm", 40 is "Moderate". Negative
// values give "Brotherly", and everything from 90 up "Murderous".
std::string_view angerMoodName(std::int32_t anger) noexcept {
    if (anger <= 9) return "Brotherly";
    if (anger <= 19) return "Amiable";
    if (anger <= 29) return "Receptive";
    if (anger <= 39) return "Warm";
    if (anger <= 59) return "Moderate";
    if (anger <= 69) return "Cool";
    if (anger <= 79) return "Displeased";
    if (anger <= 89) return "Angry";
    return "Murderous";
}

}  // namespace vastrel::client::classic
