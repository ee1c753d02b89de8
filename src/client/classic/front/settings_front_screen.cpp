/*
 * Draws the settings window centred on the classic screen, with the current page in a child window
 * on the left and a column of page buttons, empty boxes and Back on the right. Positions are in
 * classic units, which the lambda `at` converts for the screen, while sizes and the pages
 * themselves use the factor u. The page is drawn before the column, so a click on a page button
 * shows in the next frame. Escape leaves the screen only when the page has no use for the key,
 * which is checked both before and after the page draws.
 */
#include "client/classic/front/settings_front_screen.h"

#include "client/classic/settings_pages/sound_modding_files_pages.h"
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/mod_ui/mod_key_publishing.h"
#include "client/script/ui_items.h"

#include <imgui.h>

#include <array>
#include <cmath>

namespace vastrel::client::classic {
namespace {

constexpr ImGuiWindowFlags kWindowFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                          ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
                                          ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;

constexpr std::array<char const*, 5> kPages{"Graphics", "Controls", "Sound", "Modding", "Files"};
constexpr float kColumnX = 585;
constexpr ImVec2 kButtonSize(180, 28);
constexpr float kFirstPageY = 35;
constexpr float kFirstEmptyY = 190;
// One step for the whole column: the five page buttons stand at 35 to 159, the empty boxes go on
// from 190 to 407, and the next step is 438, where Back stands. Adding a page means moving
// kFirstEmptyY down a step and dropping one empty slot.
constexpr float kSlotStep = 31;
constexpr int kEmptySlots = 8;
constexpr float kBackY = 438;

void drawPage(SettingsFrontScreen& screen, MenuContext const& menu, float u) {
    game::Rules const* const rules = menu.rules.get();
    // The cases follow the order of kPages, so a page added or moved there needs the same change
    // here. A number outside 0 to 3 draws Files. Graphics stays blank without an app, and the last
    // two pages are handed the rules even when they are null.
    switch (screen.page) {
    case 0:
        if (menu.app != nullptr) drawGraphicsSettingsPage(screen.pageState, *menu.app, u);
        break;
    case 1: drawControlsSettingsPage(screen.pageState, u); break;
    case 2: drawSoundSettingsPage(u); break;
    case 3: drawModdingSettingsPage(u, rules); break;
    default: drawFilesSettingsPage(u, rules); break;
    }
}

}  // namespace

ImVec2 settingsWindowCorner(float screenWidth, float screenHeight) noexcept {
    // Rounded down to whole classic units: a screen of 800 by 600 gives (10, 62), the second from
    // 62.5. A screen smaller than the window gives a negative corner.
    return {std::floor((screenWidth - kSettingsWindowWidth) / 2), std::floor((screenHeight - kSettingsWindowHeight) / 2)};
}

void SettingsFrontScreen::draw(MenuContext& menu) {
    menu.drawBackground();
    Painter const painter = menu.painter();
    float const u = painter.uiScale();
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    ImVec2 const corner = settingsWindowCorner(layout.width, layout.height);
    auto const at = [&](float x, float y) { return painter.toScreen(corner.x + x, corner.y + y); };

    // Asked before the page draws: the Escape that ends a capture, or
    // closes a list the page opened, is the page's and not the screen's.
    bool const escapeIsThePages =
        pageState.capturing() || ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel) ||
        ImGui::GetIO().WantTextInput;

    ImGui::SetNextWindowPos(at(0, 0));
    ImGui::SetNextWindowSize(ImVec2(kSettingsWindowWidth * u, kSettingsWindowHeight * u));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    if (ImGui::Begin("Settings", nullptr, kWindowFlags)) {
        script::recordItem("window:settings", at(0, 0), at(kSettingsWindowWidth, kSettingsWindowHeight));
        painter.drawFrame(ImGui::GetWindowDrawList(),
                          ClassicRect{corner.x, corner.y, corner.x + kSettingsWindowWidth,
                                      corner.y + kSettingsWindowHeight},
                          "Settings", kButtonSize.x, true);

        // The page area ends at x 571, 14 units before the button column, and at y 466, level with
        // the lower edge of Back.
        ImGui::SetCursorPos(ImVec2(15 * u, 35 * u));
        if (ImGui::BeginChild("##page", ImVec2(556 * u, 431 * u))) {
            // The Controls page lists the mods' keyboard actions.
            if (menu.rules) publishModKeyActions(*menu.rules);
            drawPage(*this, menu, u);
        }
        // ImGui wants EndChild and End called whatever their begin returned, so both stand outside
        // the ifs; inside, a clipped or collapsed window would unbalance its stack.
        ImGui::EndChild();

        for (std::size_t i = 0; i < kPages.size(); ++i) {
            ImGui::SetCursorScreenPos(at(kColumnX, kFirstPageY + kSlotStep * static_cast<float>(i)));
            bool const current = page == static_cast<std::int32_t>(i);
            if (classicButton(painter, kPages[i], kButtonSize, ButtonStyle::Toggle, current)) {
                page = static_cast<std::int32_t>(i);
            }
        }
        for (int slot = 0; slot < kEmptySlots; ++slot) {
            ImGui::SetCursorScreenPos(at(kColumnX, kFirstEmptyY + kSlotStep * static_cast<float>(slot)));
            painter.emptyBox(kButtonSize);
        }
        ImGui::SetCursorScreenPos(at(kColumnX, kBackY));
        bool const back = classicButton(painter, "Back", kButtonSize);
        script::recordLastItem("settings:close");
        // A capture begun in this frame waits for the next key, Escape too.
        bool const escaped = !escapeIsThePages && !pageState.capturing() && ImGui::IsKeyPressed(ImGuiKey_Escape, false);
        if (back || escaped) menu.showFront(FrontId::Intro);
    }
    ImGui::End();
    // Matches the padding and the border size pushed before Begin.
    ImGui::PopStyleVar(2);
}

}  // namespace vastrel::client::classic
