// The in-game Settings window: the client's five settings pages, the same
// page functions the Settings front screen draws, with a page column and
// Close. While the Controls page waits for a key there is no Close, so that
// the key goes to the page.
#include "client/classic/settings_pages/sound_modding_files_pages.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mod_ui/mod_key_publishing.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/game/game_windows.h"
#include "client/script/ui_items.h"
#include "client/settings_pages/settings_pages.h"

#include <imgui.h>

#include <array>
#include <cstdint>
#include <memory>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
constexpr std::array<char const*, 5> kPages{"Graphics", "Controls", "Sound", "Modding", "Files"};

class SettingsScreen final : public Screen {
public:
    SettingsScreen() = default;
    SettingsScreen(SettingsScreen const&) = delete;
    SettingsScreen& operator=(SettingsScreen const&) = delete;
    ~SettingsScreen() override = default;

    bool draw(UiContext& ui) override {
        Dialog dialog(ui, "Settings###settings", DialogSize::Standard, kColumnWidth);
        if (!dialog.visible) return true;
        ui.coverWindow();
        float const u = ui.uiScale();
        game::Rules const* const rules = ui.session != nullptr ? ui.session->rules.get() : nullptr;
        // Asked before the page draws: the Escape that ends a capture is the
        // page's, not the window's.
        bool const wasCapturing = pageState.capturing();
        dialog.content();
        if (ImGui::BeginChild("##page", ImVec2(0, 0), ImGuiChildFlags_None)) {
            // The Controls page lists the mods' keyboard actions.
            if (rules != nullptr) publishModKeyActions(*rules);
            switch (page) {
            case 0:
                if (ui.app != nullptr) drawGraphicsSettingsPage(pageState, *ui.app, u);
                break;
            case 1: drawControlsSettingsPage(pageState, u); break;
            case 2: drawSoundSettingsPage(u); break;
            case 3: drawModdingSettingsPage(u, rules); break;
            default: drawFilesSettingsPage(u, rules); break;
            }
        }
        ImGui::EndChild();
        dialog.endChild();

        dialog.buttons();
        for (std::size_t i = 0; i < kPages.size(); ++i) {
            if (dialog.toggleButton(kPages[i], page == static_cast<std::int32_t>(i))) {
                page = static_cast<std::int32_t>(i);
            }
        }
        if (wasCapturing || pageState.capturing()) return true;
        return !dialog.closeButton();
    }

private:
    std::int32_t page = 0;  // 0 Graphics, 1 Controls, 2 Sound, 3 Modding, 4 Files
    SettingsPageState pageState{};
};

}  // namespace

std::unique_ptr<Screen> makeSettingsScreen(ScreenId /*id*/, ScreenArgs /*args*/) {
    return std::make_unique<SettingsScreen>();
}

}  // namespace vastrel::client::classic
