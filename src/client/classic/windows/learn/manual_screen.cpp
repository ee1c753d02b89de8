// The Manual window of a running game: the manual reader over the whole
// classic screen, its links opening windows and Help tabs of the game.
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/learn/learn_windows.h"
#include "client/classic/windows/learn/manual_view.h"

#include <memory>
#include <string>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;

class ManualScreen final : public Screen {
public:
    explicit ManualScreen(std::string const& target) { view.open(target); }

    bool draw(UiContext& ui) override {
        if (ui.learningContent == nullptr) return false;
        LearnHost const host = gameHost(ui);
        Dialog dialog(ui, "Manual###manual", DialogSize::Full, kColumnWidth);
        return view.draw(dialog.painter, dialog, host);
    }

private:
    ManualView view;
};

}  // namespace

std::unique_ptr<Screen> makeManualScreen(ScreenId, ScreenArgs args) {
    return std::make_unique<ManualScreen>(args.text);
}

}  // namespace vastrel::client::classic
