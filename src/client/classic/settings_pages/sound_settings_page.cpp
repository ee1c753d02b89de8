// The Sound page: the classic preferences of sound effects and music.
#include "client/classic/settings_pages/sound_modding_files_pages.h"

#include "client/classic/settings/classic_settings.h"
#include "client/settings_pages/settings_page_parts.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <string>

namespace vastrel::client::classic {
namespace {

constexpr float kWrapWidth = 520;

}  // namespace

std::int32_t musicVolumeStep(std::int32_t percent) noexcept {
    // Steps 1 to 4 only for their exact values: a hand-edited 50 shows the
    // slider at its start rather than between two steps.
    for (std::int32_t step = 4; step >= 1; --step) {
        // Step 0 is not compared: falling out of the loop gives the same answer. A stored 80
        // returns 3 on the second pass.
        if (kMusicPercentSteps[step] == percent) return step;
    }
    return 0;
}

void drawSoundSettingsPage(float scale) {
    ClassicSettings& prefs = classicSettings();
    bool changed = false;
    float const width = pages::kControlWidth * scale;

    // Each control edits the preference in place and reports whether it did so; the results are
    // gathered for the single save at the end.
    changed |= ImGui::Checkbox("Sound effects", &prefs.sound_on);
    ImGui::SetNextItemWidth(width);
    changed |= ImGui::SliderFloat("Effects volume", &prefs.effects_volume, 0.0f, 1.0f, "%.2f");
    changed |= ImGui::Checkbox("Music", &prefs.music_on);
    // The slider works on a local step, so an unusual stored percentage survives drawing the page
    // and is replaced only when the slider is moved.
    int step = musicVolumeStep(prefs.music_percent);
    // The label is handed to the slider as its format string, so the percent sign is doubled: 80
    // becomes "80%%" and shows as "80%". It has no placeholder, which keeps the bare step number
    // out of sight.
    std::string const label = std::to_string(prefs.music_percent) + "%%";
    ImGui::SetNextItemWidth(width);
    if (ImGui::SliderInt("Music volume", &step, 0, 4, label.c_str(), ImGuiSliderFlags_NoInput)) {
        // The clamp keeps the table index within 0 to 4 whatever value the slider hands back.
        prefs.music_percent = kMusicPercentSteps[std::clamp(step, 0, 4)];
        changed = true;
    }
    changed |= pages::wrappedCheckbox("Classic sound effects (the original set instead of the remastered one)",
                                      prefs.classic_sound_effects, kWrapWidth * scale);
    changed |= ImGui::Checkbox("Mute when the game is in the background", &prefs.mute_in_background);
    pages::tooltipOver("While another window has the focus, or the game is minimized or hidden, its sound effects "
                       "and\nmusic fade out. The music pauses where it is and goes on from there when you come back.");
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    ImGui::PushTextWrapPos(pages::wrapAt(kWrapWidth * scale));
    ImGui::TextUnformatted("Sounds and music are read from the game's Sounds and Music folders.");
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    // A slider reports a change in each frame that moves it, so dragging one saves repeatedly, not
    // just on release.
    if (changed) saveClassicSettings();
}

}  // namespace vastrel::client::classic
