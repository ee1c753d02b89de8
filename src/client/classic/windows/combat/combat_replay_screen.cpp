// The combat replay window: choosing the battle, following the options,
// playing up to the end of a combat turn, and the map, header and buttons.
#include "client/classic/windows/combat/combat_replay_screen.h"

#include "client/app/frame_demand.h"
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/combat/combat_windows.h"
#include "client/classic/windows/combat/replay_close_request.h"
#include "client/script/ui_items.h"
#include "game/model/game_state.h"

#include <string>
#include <utility>

namespace vastrel::client::classic {
namespace {

using game::BattleRecord;

constexpr ImU32 kGridColour = IM_COL32(40, 70, 140, 70);
constexpr ImU32 kHoverOutline = IM_COL32(255, 255, 255, 220);
constexpr ImU32 kMapFrame = IM_COL32(66, 107, 216, 255);
constexpr ImVec2 kButtonSize(109, 26);
// Layout units per cell; drawMap multiplies by the interface scale to get pixels.
constexpr float kStartCell = 36;

// Rebuilds the map's rectangle from its middle, which is where drawMap puts the view's origin.
// Until a map has been drawn the size is zero and every cell counts as shown.
bool cellInsideMap(CombatReplayScreen::DrawnMap const& map, int x, int y) {
    if (!(map.size.x > 0 && map.size.y > 0)) return true;
    ImVec2 const half(map.size.x / 2, map.size.y / 2);
    ImVec2 const min(map.view.originX - half.x, map.view.originY - half.y);
    ImVec2 const max(map.view.originX + half.x, map.view.originY + half.y);
    return map.view.cellInside(min, max, x, y);
}

// Default options stand in when there is no session or its empire is not found.
game::InterfaceOptions currentOptions(UiContext const& ui) {
    if (ui.session == nullptr) return {};
    game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
    return empire == nullptr ? game::InterfaceOptions{} : empire->interface_settings;
}

bool focused() { return ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows); }

ImVec2 dialogPoint(Dialog const& dialog, float x, float y) {
    return dialog.painter.toScreen(dialog.rect.left + x, dialog.rect.top + y);
}

// The message of a turn without battles, with only its Close button.
bool drawNothingToReplay(UiContext& ui) {
    Dialog dialog(ui, "Combat Replay###combat-replay-none", DialogSize::Small, 120);
    if (!dialog.visible) return true;
    ui.coverWindow();
    dialog.content();
    ImGui::PushTextWrapPos(0);
    ImGui::TextUnformatted("No battles were fought last turn, so there is nothing to replay.");
    ImGui::PopTextWrapPos();
    dialog.buttons();
    return !dialog.closeButton();
}

}  // namespace

// A close request left from before would otherwise end this replay on its first draw with battles
// to show.
CombatReplayScreen::CombatReplayScreen(ScreenArgs const& args) : requested_(args.index) { clearReplayClose(); }

bool CombatReplayScreen::cellShown(int x, int y) const { return cellInsideMap(*drawn_, x, y); }

// Returns false to close the window. The order matters: the battle is chosen before anything reads
// held_, the options are set before the playback moves, and the playback moves before it is drawn.
// It also moves on in frames where the dialog is not visible.
bool CombatReplayScreen::draw(UiContext& ui) {
    if (ui.session == nullptr || ui.session->state.battles.empty()) {
        lines_.clear();
        return drawNothingToReplay(ui);
    }
    if (takeReplayClose()) return false;
    chooseBattle(ui);
    // followReplay may leave nothing held; everything below reads held_ without asking again.
    if (!held_) return drawNothingToReplay(ui);
    takeOptions(ui);
    CombatScene const scene(ui, ui.session->state, held_->playback);
    play(scene);

    Dialog dialog(ui, "Combat Replay###combat-replay", DialogSize::Full, 0, false);
    if (!dialog.visible) return true;
    ui.coverWindow();
    drawReplay(ui, dialog);
    bool const escape = focused() && ImGui::IsKeyPressed(ImGuiKey_Escape, false);
    return !escape;
}

// Keeps the battle being shown while it is still the right one, and otherwise starts again from
// the list with a new copy and a new view.
void CombatReplayScreen::chooseBattle(UiContext& ui) {
    game::GameState const& state = ui.session->state;
    auto const count = static_cast<std::int32_t>(state.battles.size());
    // Another game loaded at the same turn is another session.
    if (selected_ >= 0 && selected_ < count && gameTurn_ == state.turn && held_ &&
        held_->source.serial == ui.session->serial) {
        return;
    }
    // With 3 battles, 1 stays 1, while -1 or 5 gives 2. The count is at least 1 here, since draw()
    // turns back on an empty list.
    std::int32_t const index = requested_ >= 0 && requested_ < count ? requested_ : count - 1;
    // The index found replaces the one asked for, so the next turn starts from it. Index 2
    // followed by a turn with a single battle becomes 0 and stays 0 on later turns.
    requested_ = index;
    selected_ = index;
    gameTurn_ = state.turn;
    // A battle at the same index of another turn is another battle: the
    // copy is always taken afresh.
    held_.reset();
    (void)followReplay(held_, state, ui.session->serial, index);
    // The new playback has not been given the options yet, so takeOptions must set them even if
    // neither switch changed. A target of 0 keeps the replay standing until Next, and -1 makes the
    // panel scroll at its first drawing.
    optionsSet_ = false;
    target_ = 0;
    eventsShown_ = -1;
    lines_.clear();
    if (held_) placeView(ui.session->empire.value);
}

// Centres the view on the mean starting place of the empire's own pieces, seekers left out, or on
// the middle of the map when it has none. The zoom goes back to its starting value.
void CombatReplayScreen::placeView(std::int32_t empire) {
    CombatPlayback const& playback = held_->playback;
    // The far edge of the last cell is one past its number: cells 0 to 9 have their middle at 5,
    // not 4.5.
    centerX_ = static_cast<float>(playback.maxX() + 1 + playback.minX()) / 2;
    centerY_ = static_cast<float>(playback.maxY() + 1 + playback.minY()) / 2;
    cellSize_ = kStartCell;
    std::vector<BattleRecord::Piece> const& pieces = playback.record().pieces;
    std::vector<CombatPlayback::PieceState> const& starts = playback.initialStates();
    double sumX = 0;
    double sumY = 0;
    int own = 0;
    for (std::size_t i = 0; i < pieces.size() && i < starts.size(); ++i) {
        if (pieces[i].owner.value != empire || pieces[i].kind == BattleRecord::PieceKind::Seeker) continue;
        sumX += starts[i].x;
        sumY += starts[i].y;
        ++own;
    }
    if (own == 0) return;
    // Half a cell more leads from the cell's corner to its middle: pieces at x 2 and 5 give 3.5,
    // then 4.
    centerX_ = static_cast<float>(sumX / own) + 0.5F;
    centerY_ = static_cast<float>(sumY / own) + 0.5F;
}

// Called every frame but sets the playback's options only for a new battle or a changed switch, so
// a change made in the options window is picked up here without restarting the replay.
void CombatReplayScreen::takeOptions(UiContext& ui) {
    game::InterfaceOptions const options = currentOptions(ui);
    bool const fast = options.replay_fast != 0;
    bool const animate = options.replay_animate != 0;
    if (optionsSet_ && fast == fast_ && animate == animate_) return;
    CombatPlaybackOptions made;
    if (ui.session->rules != nullptr) {
        made = makeCombatPlaybackOptions(*ui.session->rules, fast, animate);
    } else {
        made.fast = fast;
        made.animateMovement = animate;
    }
    // The predicate holds the shared map rather than a copy of its values, so panning and zooming
    // reach it without setting the options again. It sees the map of the last frame drawn, because
    // play() runs before drawMap.
    made.cellVisible = [drawn = drawn_](int x, int y) { return cellInsideMap(*drawn, x, y); };
    held_->playback.setOptions(std::move(made));
    optionsSet_ = true;
    fast_ = fast;
    animate_ = animate;
}

// Moves the playback by the frame's time, but never leaves it beyond target_, and plays the sounds
// of the events passed.
void CombatReplayScreen::play(CombatScene const& scene) {
    CombatPlayback& playback = held_->playback;
    // Stopping before the tick keeps the event at the target from starting.
    if (playback.playing() && playback.position() >= target_) playback.stop();
    std::size_t const before = playback.position();
    playback.tick(scene.ui.frameSeconds);
    // One long frame can pass several events: with a target of 12 and a tick that ends at 14, the
    // replay goes back to 12.
    if (playback.position() > target_) {
        playback.stop();
        playback.seek(target_);
    }
    // The battle moves on with every frame while it plays.
    if (playback.playing()) keepAnimating();
    // Read after the seek, so events beyond the target make no sound.
    std::size_t const after = playback.position();
    if (after > before) playCombatSounds(scene, before, after);
}

// Sets the target and starts the playback; play() does the moving and the stopping. Does nothing
// once all events have been played.
void CombatReplayScreen::next() {
    CombatPlayback& playback = held_->playback;
    if (playback.position() >= playback.eventCount()) return;
    // The next turn ends where the one after it starts, hence two on: from turn 3 of 10 the target
    // is the start of turn 5. From turn 10 it would be 12, beyond turnCount() + 1, and the target
    // is the end of the events.
    int const turn = playback.currentTurn() + 2;
    target_ = turn <= playback.turnCount() + 1 ? playback.turnStart(turn) : playback.eventCount();
    playback.play();
}

void CombatReplayScreen::drawReplay(UiContext& ui, Dialog& dialog) {
    game::GameState const& state = ui.session->state;
    CombatPlayback const& playback = held_->playback;
    BattleRecord const& record = playback.record();
    CombatScene const scene(ui, state, playback);
    game::InterfaceOptions const options = currentOptions(ui);

    std::vector<std::string> races;
    std::int32_t current = -1;
    for (game::EmpireId const participant : record.participants) {
        // The size before the push is the index this participant is about to get. It stays -1 when
        // the player's empire took no part.
        if (participant == ui.session->empire) current = static_cast<std::int32_t>(races.size());
        std::string set = combatRaceSet(scene, participant.value);
        // A set without a plain name leaves an empty entry instead of none, which keeps the
        // indexes in step with the participants.
        races.push_back(plainRaceSet(set) ? std::move(set) : std::string());
    }
    ui.combatStatus(dialog, locationName(state, record.location, ui.session->empire),
                    std::to_string(playback.currentTurn()), races, current);

    std::optional<int> const hovered = drawMap(ui, dialog, scene, options.replay_grid != 0);
    ImVec2 const dialogMin = dialogPoint(dialog, 0, 0);
    if (hovered) drawCard(ui, dialogMin, scene, *hovered);
    drawPanel(ui, dialog, scene);
    drawButtons(ui, dialog);
    // Has to come after drawMap, which writes the view and size used here.
    drawCombatOverview(ui, dialogMin, scene, drawn_->view, drawn_->size, options.replay_view_rect != 0, centerX_,
                       centerY_);
    if (focused() && !ImGui::GetIO().WantTextInput) panCombatView(ui, centerX_, centerY_);
}

// Draws the map, leaves its view in drawn_, and returns the piece under the mouse, if there is
// one.
std::optional<int> CombatReplayScreen::drawMap(UiContext& ui, Dialog const& dialog, CombatScene const& scene,
                                               bool grid) {
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    float const ratio = ui.uiScale();
    ImVec2 const min = dialogPoint(dialog, 10, 38);
    ImVec2 const size((layout.width - 256) * ratio, (layout.height - 44) * ratio);
    ImVec2 const max(min.x + size.x, min.y + size.y);
    ImGui::SetCursorScreenPos(min);
    // Gives the map area an ImGui item, so that the hover and active tests below, which ask about
    // the last item, speak of the map.
    ImGui::InvisibleButton("##map", size, ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonMiddle);
    bool const hovered = ImGui::IsItemHovered();
    // Runs before the view is filled from the centre and cell size, so the view below uses
    // whatever they are after it.
    zoomCombatView(ui, min, size, hovered, ImGui::IsItemActive(), centerX_, centerY_, cellSize_);

    CombatView view;
    view.originX = min.x + size.x / 2;
    view.originY = min.y + size.y / 2;
    view.cell = ratio * cellSize_;
    view.centerX = centerX_;
    view.centerY = centerY_;
    ImDrawList* const list = ImGui::GetWindowDrawList();
    list->PushClipRect(min, max, true);
    // Colour 0 tells drawBackground to leave the grid out.
    scene.drawBackground(list, min, max, view, grid ? kGridColour : 0);
    std::optional<int> const piece = scene.drawPieces(list, view, hovered, ImGui::GetIO().MousePos);
    if (piece) {
        ImVec2 const c = scene.piecePosition(view, *piece);
        float const half = view.cell * scene.pieceSize(*piece) / 2;
        list->AddRect(ImVec2(c.x - half, c.y - half), ImVec2(c.x + half, c.y + half), kHoverOutline, 0, 0, 1.5F);
    }
    list->PopClipRect();
    // Drawn after the clip is taken off, because the frame lies one pixel outside the map.
    list->AddRect(ImVec2(min.x - 1, min.y - 1), ImVec2(max.x + 1, max.y + 1), kMapFrame, 0, 0, 1);
    drawn_->view = view;
    drawn_->size = size;
    return piece;
}

void CombatReplayScreen::drawButtons(UiContext& ui, Dialog const& dialog) {
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    CombatPlayback const& playback = held_->playback;
    ImGui::SetCursorScreenPos(dialogPoint(dialog, layout.width - 232, layout.height - 234));
    if (classicButton(dialog.painter, "Options", kButtonSize)) ui.openScreen(ScreenId::CombatReplayOptions, {});
    bool const before = playback.position() < playback.eventCount();
    ImGui::SetCursorScreenPos(dialogPoint(dialog, layout.width - 119, layout.height - 234));
    // Next can be pressed only while events remain and nothing is playing.
    bool pressed = classicButton(dialog.painter, "Next", kButtonSize, ButtonStyle::Plain, false,
                                 before && !playback.playing());
    // Space is accepted during play too: next() then counts from the turn being played and moves
    // the target further on. It is ignored while a text field has the keyboard.
    if (!pressed && before && focused() && !ImGui::GetIO().WantTextInput) {
        pressed = ImGui::IsKeyPressed(ImGuiKey_Space, false);
    }
    if (pressed) next();
}

std::unique_ptr<Screen> makeCombatReplayScreen(ScreenId, ScreenArgs args) {
    return std::make_unique<CombatReplayScreen>(args);
}

}  // namespace vastrel::client::classic
