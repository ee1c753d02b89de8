#pragma once
// The tactical combat window's own record of the held battle, and the parts
// of its frame that keep the battle moving: the playback of the battle's
// record paced to the orders given (the enemy's moves and every shot are
// played before the player's next phase), the shared state's answer to the
// events as they are passed, the steps taken without the player (finishing,
// ending a phase nothing is left to do in, choosing a new turn's first
// piece), the ground combat windows and the end of the battle. The window's
// drawing calls these in the order of its frame.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/combat/combat_scene.h"
#include "client/classic/windows/combat/record_source.h"

#include <imgui.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace vastrel::game::combat {
class TacticalBattle;
}

namespace vastrel::client::classic {

class UiContext;
struct TacticalBattleHandover;

// Where the map was drawn last: the playback's cell predicate reads it
// through this record, never through the window, which may move.
struct TacticalMapArea {
    CombatView view{0, 0, 20, 0, 0};
    ImVec2 size{0, 0};  // 0 before the first frame

    // Every cell before the map is placed; else whether the cell lies
    // wholly on the map.
    [[nodiscard]] bool cellVisible(int x, int y) const noexcept;
};

class TacticalCombatScreen final : public Screen {
public:
    TacticalCombatScreen();

    // One frame of the window: false once the battle is gone or closed.
    bool draw(UiContext& ui) override;

    // The frame's first steps: the held battle (false: none, or the player
    // stopped it; the window closes), the shared state reset for it, the UI
    // context's tactical fields, the playback made again whenever the
    // battle moved on and, once begun, played and its events passed.
    bool windowPace(UiContext& ui);
    // The events the playback went past since the last call, or from where
    // it went back to.
    void passEvents(game::combat::TacticalBattle const& battle);
    // The same over a given playback of the battle's events.
    void passEvents(game::combat::TacticalBattle const& battle, CombatPlayback const& played);
    // After passing: the finish asked for once the battle is over and shown,
    // the automatic end of a phase in which no piece takes orders (queued),
    // and the first piece of a new turn chosen once per turn and side.
    void automaticSteps(game::combat::TacticalBattle const& battle);
    // After the frame's orders were given: a window per ground combat not
    // yet shown, once the playback has caught up.
    void openGroundCombats(UiContext& ui, TacticalBattleHandover const& held);
    // The same for the ground combats of a given record of the battle.
    void openGroundCombats(UiContext& ui, TacticalBattleHandover const& held, game::BattleRecord const& record);
    // "Combat Complete" once the battle is over, finished and shown with no
    // notice waiting; false when it was confirmed and the battle is closed.
    bool endOfBattle(UiContext& ui, TacticalBattleHandover const& held);

    // "Begin": the battle starts and plays; the view goes to the selection.
    void begin(game::combat::TacticalBattle const& battle);
    // The animation skipped: the playback at its end.
    void skipAnimation();
    // The view moved to the piece unless it is in sight or the player does
    // not want it followed.
    void centerOnPiece(game::combat::TacticalBattle const& battle, int piece);

    [[nodiscard]] bool caughtUp() const noexcept;
    [[nodiscard]] bool playing() const noexcept { return !caughtUp(); }
    [[nodiscard]] CombatPlayback const* playback() const noexcept { return shown_ ? &shown_->playback : nullptr; }
    [[nodiscard]] CombatPlayback* playback() noexcept { return shown_ ? &shown_->playback : nullptr; }
    // The map area the drawing placed this frame, for the predicate.
    [[nodiscard]] TacticalMapArea& mapArea() noexcept { return *map_; }

    std::uint64_t groundCombatsShown = 0;
    std::uint64_t eventsPassed = 0;
    int weaponsPiece = -1;
    int weaponsScroll = 0;

private:
    void followBattle(TacticalBattleHandover const& held);
    void installOptions(game::combat::TacticalBattle const& battle);

    std::optional<SourcedPlayback> shown_;
    std::shared_ptr<TacticalMapArea> map_;
};

// The popup "Combat Complete": true in the frame it is confirmed (OK or
// the confirm keys), the popup then closed.
[[nodiscard]] bool combatCompletePopup(UiContext& ui);
// The session ends the held battle: a battle of the call is finished and
// the turn goes on; a simulated one is dropped, and the design window that
// gave way to it and the simulator open again.
void closeTacticalBattle(UiContext& ui, std::uint32_t kind);

}  // namespace vastrel::client::classic
