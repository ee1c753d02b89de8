/*
 * Draws a small centred window that names a screen and says it is not available, for any valid
 * screen id. The factory checks the id, and the screen then builds its title from it once. Each
 * draw returns whether the window stays open: the Close button or Escape turns that to false, and
 * the caller acts on it.
 */
#include "client/classic/placeholder_screen.h"

#include "client/classic/classic_layout.h"
#include "client/classic/ui_context.h"

#include <imgui.h>

#include <string>

namespace vastrel::client::classic {
namespace {

// Classic pixels.
constexpr float kWidth = 400;
constexpr float kHeight = 160;
constexpr float kButtonWidth = 120;
constexpr float kButtonHeight = 24;

class PlaceholderScreen final : public Screen {
public:
    // ImGui takes the window's identity only from "###" onward, so it rests on the slug and not on
    // the displayed name.
    explicit PlaceholderScreen(ScreenId id)
        : id_(id), title_(std::string(screenDisplayName(id)) + "###" + std::string(screenSlug(id))) {}

    bool draw(UiContext& ui) override {
        Painter const painter = ui.painter();
        float const u = painter.uiScale();
        ClassicLayout const& layout = classicLayout(smallScreenLayout());
        // Centred in layout units before conversion: in a layout 800 wide the left edge is at (800
        // - 400) / 2 = 200.
        ImGui::SetNextWindowPos(painter.toScreen((layout.width - kWidth) / 2, (layout.height - kHeight) / 2));
        ImGui::SetNextWindowSize(ImVec2(kWidth * u, kHeight * u));
        ImGuiWindowFlags const flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                                       ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                       painter.windowFlags;
        bool open = true;
        if (ImGui::Begin(title_.c_str(), nullptr, flags)) {
            ImVec2 const pos = ImGui::GetWindowPos();
            ImVec2 const size = ImGui::GetWindowSize();
            ui.tagWindow(pos, ImVec2(pos.x + size.x, pos.y + size.y));
            ui.coverWindow();
            ImGui::TextWrapped("The %s window is not available in this version yet.", screenDisplayName(id_));
            ImGui::SetCursorPosY(size.y - (kButtonHeight + 12) * u);
            ImGui::SetCursorPosX((size.x - kButtonWidth * u) / 2);
            if (ImGui::Button("Close", ImVec2(kButtonWidth * u, kButtonHeight * u))) open = false;
            ui.tagWindowItem("close");
            // Only the top window reacts, so one key press does not close several; key repeat is
            // off for the same reason.
            if (!ui.behindTopWindow && ImGui::IsKeyPressed(ImGuiKey_Escape, false)) open = false;
        }
        // ImGui requires End after every Begin, even one that returned false.
        ImGui::End();
        return open;
    }

    [[nodiscard]] bool closesWithParent() const override {
        return id_ == ScreenId::RaceReport || id_ == ScreenId::RacesOnPlanet;
    }

private:
    ScreenId id_;
    std::string title_;
};

}  // namespace

std::unique_ptr<Screen> makePlaceholderScreen(ScreenId id, ScreenArgs) {
    // The id must be in range before the constructor looks up its name and slug.
    if (static_cast<std::uint32_t>(id) >= kScreenCount) return nullptr;
    return std::make_unique<PlaceholderScreen>(id);
}

}  // namespace vastrel::client::classic
