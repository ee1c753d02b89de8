// The classic mode's stack of in-game windows: opening one at once, the
// requests of a frame opened after the windows have drawn, closing them
// all, and which Dear ImGui windows the input is refused to.
#include "client/classic/mode/classic_mode_object.h"

#include "client/classic/main_window/main_window_frame.h"
#include "client/classic/session/tactical_handover.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <utility>

namespace vastrel::client {

void ClassicMode::openScreen(classic::ScreenId id, classic::ScreenArgs args) {
    if (!windows_.open(id, std::move(args), screenFactory)) return;
    if (id == classic::ScreenId::CombatReplay || id == classic::ScreenId::TacticalCombat) {
        playMusic(audiomix::MusicCue::Combat);
    }
}

void ClassicMode::openWaiting() {
    // A window opened here may ask for more as it is made: those wait for
    // the next frame's turn.
    for (auto& [id, args] : std::exchange(pendingOpens_, {})) openScreen(id, std::move(args));
}

void ClassicMode::reopenHeldBattle() {
    if (!session_ || !session_->tacticalBattle) return;
    using classic::ScreenId;
    auto const coming = [this](ScreenId id) {
        return windows_.contains(id) ||
               std::any_of(pendingOpens_.begin(), pendingOpens_.end(), [id](auto const& open) { return open.first == id; });
    };
    if (coming(ScreenId::TacticalCombat) || coming(ScreenId::StrategicCombat)) return;
    // A battle the strategic window set up is fought there; one handed over
    // with sides to play is fought by hand.
    bool const strategic = session_->tacticalBattle->choices.empty();
    openScreen(strategic ? ScreenId::StrategicCombat : ScreenId::TacticalCombat, classic::ScreenArgs{});
}

void ClassicMode::closeWindows() {
    windows_.clear();
    pendingOpens_.clear();
}

bool ClassicMode::isBlocked(ImGuiWindow const* window) const {
    if (window == nullptr || !session_) return false;
    ImGuiID const root = window->RootWindow != nullptr ? window->RootWindow->ID : window->ID;
    static ImGuiID const statusButtons = ImHashStr("##statusbuttons");
    static ImGuiID const playerNotice = ImHashStr("##playernotice");
    if (mainCovered_ && classic::isMainWindowPart(root)) {
        // The notice stands in front of the windows that cover the rest.
        return root != statusButtons && !(root == playerNotice && mainWindow_.onlyWindowsCover);
    }
    return windows_.refusesMouse(root);
}

}  // namespace vastrel::client
