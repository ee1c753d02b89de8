/*
 * Draws the sound, modding and files settings pages, which all show one shared "Not available yet"
 * line and ignore the rules pointer.
 */
#include "client/classic/front/sound_modding_files_pages.h"

#include "client/script/ui_items.h"

#include <imgui.h>

namespace vastrel::client::classic {
namespace {

void notAvailable(float scale) {
    ImGui::SetCursorPos(ImVec2(ImGui::GetCursorPosX() + 8 * scale, ImGui::GetCursorPosY() + 8 * scale));
    ImGui::TextUnformatted("Not available yet");
    // Records the last ImGui item, so it has to come straight after the text.
    script::recordLastItem("Not available yet");
}

}  // namespace

void drawSoundSettingsPage(float scale) { notAvailable(scale); }

void drawModdingSettingsPage(float scale, game::Rules const* /*rules*/) { notAvailable(scale); }

void drawFilesSettingsPage(float scale, game::Rules const* /*rules*/) { notAvailable(scale); }

}  // namespace vastrel::client::classic
