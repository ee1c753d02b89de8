// The Modding page: the language of the mods' texts and the computer
// players' notes.
#include "client/classic/settings_pages/sound_modding_files_pages.h"

#include "client/classic/mod_ui/mod_interface.h"
#include "client/classic/settings/classic_settings.h"
#include "client/input/key_chord.h"
#include "client/script/ui_items.h"
#include "client/settings/settings.h"
#include "client/settings_pages/settings_page_parts.h"
#include "core/format.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr float kWrapWidth = 520;
constexpr float kLanguageWidth = 160;

// A linear search keeps the order in which languages were first added, which a sorted set would
// lose.
void addOnce(std::vector<std::string>& list, std::string_view language) {
    if (std::find(list.begin(), list.end(), language) == list.end()) list.emplace_back(language);
}

void dimmed(std::string_view text, float scale) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    ImGui::PushTextWrapPos(pages::wrapAt(kWrapWidth * scale));
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

}  // namespace

// With mods bringing "fr" and "en" and "de" stored, the list is en, fr, de. Without rules and with
// "en" stored it is just "en".
std::vector<std::string> modLanguageChoices(game::Rules const* rules, std::string_view stored) {
    std::vector<std::string> list{"en"};
    if (rules != nullptr) {
        for (std::string const& language : modInterface(*rules).texts.languages()) addOnce(list, language);
    }
    // The stored language stays on offer even when no enabled mod has texts in it, so the current
    // choice can always be found in the list.
    addOnce(list, stored);
    return list;
}

void drawModdingSettingsPage(float scale, game::Rules const* rules) {
    ClassicSettings& prefs = classicSettings();
    bool changed = false;
    std::vector<std::string> const languages = modLanguageChoices(rules, prefs.language);
    // A single entry leaves nothing to choose, so the whole section is left out. A stored "de"
    // without any mods still makes two entries, which lets the player go back to "en".
    if (languages.size() >= 2) {
        pages::sectionHeading("The mods' text");
        ImGui::SetNextItemWidth(kLanguageWidth * scale);
        // BeginCombo returns true only while the list is open, and EndCombo may be called only
        // then.
        if (ImGui::BeginCombo("Language of the mods' text", prefs.language.c_str())) {
            for (std::string const& language : languages) {
                bool const selected = language == prefs.language;
                // Picking the language already in use is not a change, so it causes no write to
                // disk.
                if (ImGui::Selectable(language.c_str(), selected) && !selected) {
                    // The list holds its own strings, so changing the preference in the middle of
                    // the loop does not disturb the entries still to be drawn.
                    prefs.language = language;
                    changed = true;
                }
                // Puts the keyboard focus on the current language when the list opens, and scrolls
                // to it.
                if (selected) ImGui::SetItemDefaultFocus();
            }
            ImGui::EndCombo();
        }
        script::recordItem("Language of the mods' text", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        dimmed("The names mods give their orders, options, panels and pages, from their text/<language>.toml "
               "files; English, then the mods' own words, where a mod has no text in this language. The game's "
               "own windows stay in English.",
               scale);
    }
    pages::sectionHeading("Computer players of mods");
    // The key's name is looked up at each draw, so the label follows a new key binding at once.
    std::string const chord = keyChordName(settings().keys[KeyAction::AiNotes].primary);
    std::string const notes = core::format("Show the computer players' notes ({} in a game)", chord);
    // `|=` evaluates its right side in any case. Written with `||`, the check box would vanish for
    // the frame in which the language was changed.
    changed |= pages::wrappedCheckbox(notes.c_str(), prefs.show_ai_notes, kWrapWidth * scale);
    dimmed("A debug view for making computer players: the notes a mod's computer players write about what they "
           "think, on the system and galaxy maps and in the reports. It shows the notes of every computer player "
           "this computer runs, whatever your empire knows: in a game on this computer, or in a network game you "
           "host.",
           scale);
    ImGui::Spacing();
    dimmed("When such a player fails, the game says so in the main window, and its Details show what went wrong. "
           "The game's log file (vastrel.log in Vastrel's user folder) has every failure too.",
           scale);
    // One write covers both controls, and a frame without a change writes nothing.
    if (changed) saveClassicSettings();
}

}  // namespace vastrel::client::classic
