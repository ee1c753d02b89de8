/*
 * Makes a plain window for the given screen id, one sentence and a Close button, with the title
 * and the text both taken from that id.
 */
#include "client/classic/kit/placeholder_screen.h"

#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"

#include <imgui.h>

#include <string>

namespace vastrel::client::classic {
namespace {

// The button column most windows have.
constexpr float kColumnWidth = 190;

class PlaceholderScreen final : public Screen {
public:
    // ImGui takes the identity from what follows "###", so the window stays the same one whatever
    // title is shown before it.
    explicit PlaceholderScreen(ScreenId id)
        : id_(id), title_(std::string(screenDisplayName(id)) + "###" + std::string(screenSlug(id))) {}

    bool draw(UiContext& ui) override {
        Dialog dialog(ui, title_.c_str(), DialogSize::Standard, kColumnWidth);
        if (!dialog.visible) return true;
        ui.coverWindow();
        dialog.content();
        ImGui::TextWrapped("The %s window is not available in this version yet.", screenDisplayName(id_));
        dialog.buttons();
        // False comes back just when the Close button is pressed; a window that is not visible has
        // already returned true.
        return !dialog.closeButton();
    }

    [[nodiscard]] bool closesWithParent() const override { return id_ == ScreenId::RaceReport; }

private:
    ScreenId id_;
    std::string title_;
};

}  // namespace

std::unique_ptr<Screen> makePlaceholderScreen(ScreenId id, ScreenArgs) {
    // As an unsigned number a value below zero would be huge, so one comparison covers both ends
    // of the range.
    if (static_cast<std::uint32_t>(id) >= kScreenCount) return nullptr;
    return std::make_unique<PlaceholderScreen>(id);
}

}  // namespace vastrel::client::classic
