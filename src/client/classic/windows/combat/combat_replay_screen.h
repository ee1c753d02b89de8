#pragma once
// The combat replay window: one battle of the last turn played again on the
// combat map, combat turn by combat turn, with the events in words, a card
// for the piece under the mouse and the overview map. The window keeps a
// copy of its battle's record of its own, since the state's battle list is
// replaced every turn; a turn processed while it is open picks the battle
// afresh from the new turn's list. Main thread only.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/combat/combat_scene.h"
#include "client/classic/windows/combat/record_source.h"
#include "client/classic/windows/combat/replay_panel_lines.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vastrel::client::classic {

class Dialog;

class CombatReplayScreen final : public Screen {
public:
    // The view the map was drawn with last, which the playback's cell
    // predicate reads: shared, so that the predicate never outlives it.
    struct DrawnMap {
        CombatView view;
        ImVec2 size;
    };

    // `args.index` is the battle asked for; the request to close the replay
    // is cleared.
    explicit CombatReplayScreen(ScreenArgs const& args);

    bool draw(UiContext& ui) override;

    // --- What the window holds, for its tests. ---
    [[nodiscard]] std::int32_t requestedBattle() const noexcept { return requested_; }
    [[nodiscard]] std::int32_t selectedBattle() const noexcept { return selected_; }
    [[nodiscard]] CombatPlayback const* playback() const noexcept { return held_ ? &held_->playback : nullptr; }
    [[nodiscard]] std::size_t targetPosition() const noexcept { return target_; }
    // The side panel's lines of the last frame; none while the events are
    // not listed.
    [[nodiscard]] std::vector<ReplayLine> const& panelLines() const noexcept { return lines_; }
    [[nodiscard]] DrawnMap const& drawnMap() const noexcept { return *drawn_; }
    [[nodiscard]] float centerX() const noexcept { return centerX_; }
    [[nodiscard]] float centerY() const noexcept { return centerY_; }
    // Whether the playback would animate a move between these cells.
    [[nodiscard]] bool cellShown(int x, int y) const;

private:
    void chooseBattle(UiContext& ui);
    void placeView(std::int32_t empire);
    void takeOptions(UiContext& ui);
    void play(CombatScene const& scene);
    void drawReplay(UiContext& ui, Dialog& dialog);
    std::optional<int> drawMap(UiContext& ui, Dialog const& dialog, CombatScene const& scene, bool grid);
    void drawCard(UiContext& ui, ImVec2 dialogMin, CombatScene const& scene, int piece);
    void drawPanel(UiContext& ui, Dialog const& dialog, CombatScene const& scene);
    void drawButtons(UiContext& ui, Dialog const& dialog);
    void next();

    std::int32_t requested_ = -1;
    std::int32_t selected_ = -1;
    std::int32_t gameTurn_ = -1;
    std::optional<SourcedPlayback> held_;
    bool optionsSet_ = false;
    bool fast_ = false;
    bool animate_ = true;
    std::size_t target_ = 0;
    std::int64_t eventsShown_ = -1;
    float centerX_ = 0;
    float centerY_ = 0;
    float cellSize_ = 36;
    std::shared_ptr<DrawnMap> drawn_ = std::make_shared<DrawnMap>();
    std::vector<ReplayLine> lines_;
};

}  // namespace vastrel::client::classic
