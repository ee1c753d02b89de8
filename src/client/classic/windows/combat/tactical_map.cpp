// The Tactical Combat window's map: the view kept in the shared state, the
// pieces where the playback has them with the selection and group marks,
// the recorded pieces and squares, the targets under the mouse, the pointer
// and its stand-ins, and what a click orders. Every order is queued; the
// window hands the queue over at the end of its frame.

#include "client/classic/kit/classic_pointers.h"
#include "client/classic/kit/ui_context.h"
#include "client/audiomix/mixer.h"
#include "client/classic/session/tactical_handover.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/combat/tactical_combat_screen.h"
#include "client/classic/windows/combat/tactical_drawing.h"
#include "client/classic/windows/combat/tactical_marks.h"
#include "client/classic/windows/combat/tactical_queries.h"
#include "client/classic/windows/combat/tactical_ui_state.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/battle/tactical_battle.h"
#include "game/names/model_names.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::combat::PieceView;
using game::combat::TacticalBattle;
using game::combat::TacticalOrder;

constexpr std::uint8_t kUnitGroup = 2;
// Pieces of this kind are left out of the first view's average, and when one is drawn under the
// mouse, the piece in its cell stands for it in fire and move decisions.
constexpr std::uint8_t kSeeker = 3;
constexpr std::uint8_t kObstacle = 4;
// Squares run from 0 to 71 across and 0 to 62 down. The border, the recorded squares and the test
// for the mouse being on the grid share these two limits.
constexpr int kColumns = 72;
constexpr int kRows = 63;

constexpr ImU32 kGridColour = IM_COL32(40, 140, 140, 60);
constexpr ImU32 kBorderColour = IM_COL32(90, 120, 200, 200);
constexpr ImU32 kSelectedColour = IM_COL32(255, 230, 80, 255);
constexpr ImU32 kFrameColour = IM_COL32(66, 107, 216, 255);
constexpr ImU32 kFireColour = IM_COL32(80, 255, 90, 255);
constexpr ImU32 kNoFireColour = IM_COL32(255, 70, 60, 255);
constexpr ImU32 kPathColour = IM_COL32(120, 220, 255, 200);
constexpr ImU32 kArmedTargetColour = IM_COL32(255, 200, 60, 255);
constexpr ImU32 kArmedColour = IM_COL32(150, 150, 150, 200);

// What the map knows of the mouse in this frame.
struct MapMouse {
    bool hovered = false;
    std::optional<int> drawn;  // the piece drawn under the mouse
    std::int32_t piece = -1;   // the same, a seeker standing for the piece in its cell
    int cellX = 0;
    int cellY = 0;
    bool onGrid = false;
};

// The callers pass the selected or hovered index without checking it, where -1 means none, and
// test the result for null. A piece that is found may still be dead, so those that need a living
// one test alive as well.
PieceView const* pieceOf(TacticalBattle const& battle, std::int32_t index) {
    return isTacticalPiece(battle, index) ? &battle.views()[static_cast<std::size_t>(index)] : nullptr;
}

// The battle and the playback must agree: the piece lives in the battle, and the playback has a
// state for it that is visible and not gone. The size test covers a playback that holds fewer
// states than the battle has pieces. The index itself must already be valid for the battle's
// views.
bool shownAlive(TacticalBattle const& battle, CombatPlayback const& played, std::size_t i) {
    std::vector<CombatPlayback::PieceState> const& states = played.states();
    return battle.views()[i].alive && i < states.size() && states[i].visible && !states[i].gone;
}

// The first view: the middle of the pieces played here.
void placeFirstView(TacticalBattle const& battle, TacticalUiState& state) {
    if (state.viewSet) return;
    // Set before the pieces are counted, so the view is placed once per shared state. When no
    // piece qualifies, the centre it already had is kept and later frames do not try again.
    state.viewSet = true;
    float sumX = 0;
    float sumY = 0;
    int count = 0;
    for (PieceView const& piece : battle.views()) {
        if (!piece.alive || piece.kind == kSeeker || !battle.playsAtWindow(piece.owner)) continue;
        sumX += static_cast<float>(piece.x);
        sumY += static_cast<float>(piece.y);
        ++count;
    }
    if (count == 0) return;
    // A square's coordinates name its top left corner, so half a square is added to reach the
    // middle. Pieces at x 10 and 13 average 11.5, which gives a centre of 12.
    state.viewCentre = {sumX / static_cast<float>(count) + 0.5F, sumY / static_cast<float>(count) + 0.5F};
}

void drawMarks(TacticalDraw const& frame, ImDrawList* list, CombatView const& view) {
    TacticalBattle const& battle = frame.battle;
    CombatPlayback const& played = frame.scene.playback;
    TacticalUiState const& state = tacticalUiState();
    // Badge measures are written for a cell of 36 pixels and scaled from there: at 36 the badge is
    // 14 by 12 pixels, at 18 it is 7 by 6.
    float const unit = view.cell / 36;
    bool const groups = classicSettings().show_group_identifiers;
    for (std::size_t i = 0; i < battle.views().size(); ++i) {
        if (!shownAlive(battle, played, i)) continue;
        PieceView const& piece = battle.views()[i];
        ImVec2 const c = frame.scene.piecePosition(view, static_cast<int>(i));
        float const half = static_cast<float>(piece.size) * view.cell / 2;
        if (static_cast<std::int32_t>(i) == state.selectedPiece) {
            list->AddRect(ImVec2(c.x - half - 1, c.y - half - 1), ImVec2(c.x + half + 1, c.y + half + 1),
                          kSelectedColour, 0, 0, 2);
        }
        // Tested after the selection frame is drawn, so turning group marks off leaves that frame
        // in place. A negative group means the piece belongs to none.
        if (!groups || piece.group < 0) continue;
        // The badge sits inside the top right corner of the piece's square outline; a leader's is
        // blue, another member's red.
        ImVec2 const max(c.x + half, c.y - half + 12 * unit);
        ImVec2 const min(c.x + half - 14 * unit, c.y - half);
        list->AddRectFilled(min, max, piece.is_leader ? IM_COL32(0, 0, 255, 255) : IM_COL32(255, 0, 0, 255));
        // Below 0.6, a cell under 21.6 pixels, the number is left out and the coloured badge alone
        // remains.
        if (unit < 0.6F) continue;
        std::string const number = std::to_string(piece.group);
        // The number grows with the zoom up to 10 units of the window's own scale. At ratio 1 a 36
        // pixel cell would give 12 and is held to 10, while a 25.2 pixel cell gives 8.4.
        float const size = std::min(12 * unit, 10 * frame.ratio);
        ImVec2 const extent = ImGui::GetFont()->CalcTextSizeA(size, 1e9F, 0, number.c_str());
        list->AddText(ImGui::GetFont(), size,
                      ImVec2((min.x + max.x - extent.x) / 2, (min.y + max.y - extent.y) / 2), IM_COL32_WHITE,
                      number.c_str());
    }
}

// For input scripts and lessons: each piece as the player sees it, and the
// squares around the selection it could be sent to. Only what lies on the
// map: a point beyond it would press the panels or the overview instead.
void recordPieces(TacticalDraw const& frame, CombatView const& view, ImVec2 mapMin, ImVec2 mapMax) {
    if (!script::itemRecordingOn()) return;
    auto const onMap = [&](ImVec2 c) { return c.x >= mapMin.x && c.y >= mapMin.y && c.x < mapMax.x && c.y < mapMax.y; };
    TacticalBattle const& battle = frame.battle;
    for (std::size_t i = 0; i < battle.views().size(); ++i) {
        if (!shownAlive(battle, frame.scene.playback, i)) continue;
        PieceView const& piece = battle.views()[i];
        // Ownership is tested first, so an obstacle counts as other only if its owner is not
        // played at this window. All that remains is labelled enemy, without asking the battle
        // whether it is hostile.
        char const* const label = battle.playsAtWindow(piece.owner) ? "piece:own"
                                  : piece.kind == kObstacle         ? "piece:other"
                                                                    : "piece:enemy";
        ImVec2 const c = frame.scene.piecePosition(view, static_cast<int>(i));
        if (!onMap(c)) continue;
        // Gives the recorded box a width and height of at least 4 pixels, however far the map is
        // zoomed out.
        float const half = std::max(static_cast<float>(piece.size) * view.cell / 2, 2.0F);
        script::recordItem(label, ImVec2(c.x - half, c.y - half), ImVec2(c.x + half, c.y + half));
    }
    PieceView const* const selected = pieceOf(battle, tacticalUiState().selectedPiece);
    if (selected == nullptr) return;
    // Covers the 9 by 9 block around the selection without its own square, 80 squares at most.
    // They are not tested for being reachable, just for lying on the grid and having their middle
    // inside the map area.
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            int const x = selected->x + dx;
            int const y = selected->y + dy;
            if ((dx == 0 && dy == 0) || x < 0 || y < 0 || x >= kColumns || y >= kRows) continue;
            ImVec2 const min = view.toScreen(static_cast<float>(x), static_cast<float>(y));
            if (!onMap(ImVec2(min.x + view.cell / 2, min.y + view.cell / 2))) continue;
            script::recordItem(core::format("square:{},{}", x, y), min, ImVec2(min.x + view.cell, min.y + view.cell));
        }
    }
}

// Obstacles are refused whatever the battle says of their owner. The hover target, the reticle and
// the armed pointer's colour use this test; a left click repeats its two parts separately.
bool fireTarget(TacticalBattle const& battle, std::int32_t side, PieceView const& piece) {
    return battle.hostile(side, piece.owner) && piece.kind != kObstacle;
}

// The hovered enemy the grid's badges are worked out against, and the
// target the target panel shows.
void chooseTargets(TacticalDraw const& frame, MapMouse const& mouse) {
    TacticalBattle const& battle = frame.battle;
    TacticalUiState& state = tacticalUiState();
    std::int32_t const side = battle.sideGivingOrders();
    PieceView const* const hovered = pieceOf(battle, mouse.piece);
    PieceView const* const selected = pieceOf(battle, state.selectedPiece);
    // Cleared first and set again only if all the conditions hold, so the value does not outlast
    // the frame in which the enemy was hovered.
    state.hoverTarget = -1;
    if (hovered != nullptr && hovered->alive && side != -1 && fireTarget(battle, side, *hovered) && state.begun &&
        selected != nullptr && selected->alive && selected->owner == side && battle.ordersWanted()) {
        state.hoverTarget = mouse.piece;
    }
    // With no click mode armed, moving the mouse off the map keeps the current target, so the
    // panel does not lose it on the way there. In a click mode the choice is made anew even off
    // the map.
    if (!state.begun || (state.clickMode == 0 && !mouse.hovered)) return;
    // Looser than the hover target above: the selected piece need only be played at this window,
    // not belong to the side now giving orders.
    std::int32_t const acting =
        selected != nullptr && battle.playsAtWindow(selected->owner) ? state.selectedPiece : -1;
    state.currentTarget = clickTarget(battle.views(), acting, mouse.piece, mouse.hovered, state.clickMode != 0,
                                      state.currentTarget);
}

// Rows grow downwards, so a negative dy points up. 0 to 3 are up, right, down and left; 4 to 7 are
// up right, up left, down right and down left. Any offset off both axes counts as diagonal: dx 5,
// dy -1 gives 4. No offset at all gives 2.
int facingTowards(int dx, int dy) {
    if (dx == 0) return dy < 0 ? 0 : 2;
    if (dy == 0) return dx > 0 ? 1 : 3;
    if (dy < 0) return dx > 0 ? 4 : 5;
    return dx > 0 ? 6 : 7;
}

// Asks for a picture pointer first and, where the pointer set has none for that kind, draws a
// reticle or arrow at the mouse and hides the system cursor. The dots of the move path are drawn
// in both cases.
void pointerAndStandIns(TacticalDraw const& frame, TacticalCombatScreen const& window, MapMouse const& mouse,
                        ImDrawList* list, CombatView const& view) {
    TacticalBattle const& battle = frame.battle;
    TacticalUiState const& state = tacticalUiState();
    std::int32_t const side = battle.sideGivingOrders();
    PieceView const* const selected = pieceOf(battle, state.selectedPiece);
    PieceView const* const drawn = mouse.drawn ? pieceOf(battle, *mouse.drawn) : nullptr;
    bool const ours = selected != nullptr && side != -1 && selected->owner == side;
    TacticalPointer asked;
    asked.overMap = mouse.hovered;
    asked.busy = window.playing();
    asked.ready = state.begun;
    asked.aiming = state.clickMode != 0;
    asked.selected = ours;
    asked.fixed = selected != nullptr && selected->kind == kUnitGroup &&
                  selected->type == static_cast<std::uint8_t>(game::VehicleType::Drone);
    asked.target = drawn != nullptr && selected != nullptr && drawn->owner != selected->owner &&
                   drawn->kind != kObstacle;
    if (selected != nullptr) {
        asked.dx = mouse.cellX - selected->x;
        asked.dy = mouse.cellY - selected->y;
    }
    PointerKind const kind = asked.kind();
    bool const classic = pointers().hasPicture(kind);
    if (classic) pointers().request(kind);

    if (!state.begun || !mouse.hovered || selected == nullptr || !selected->alive || !ours ||
        !battle.ordersWanted() || !window.caughtUp()) {
        return;
    }
    ImVec2 const at = ImGui::GetIO().MousePos;
    PieceView const* const hovered = pieceOf(battle, mouse.piece);
    bool const overTarget = hovered != nullptr && hovered->alive && fireTarget(battle, side, *hovered);
    if (state.clickMode != 0) {
        if (classic) return;
        drawTargetReticle(frame.ui, list, at, overTarget ? kArmedTargetColour : kArmedColour);
        ImGui::SetMouseCursor(ImGuiMouseCursor_None);
        return;
    }
    if (overTarget) {
        // One order that the battle accepts is enough for the green reticle. If all are refused,
        // or there are none to give, it is red.
        std::vector<TacticalOrder> const orders = fireOrders(battle, mouse.piece);
        bool const any = std::any_of(orders.begin(), orders.end(),
                                     [&battle](TacticalOrder const& order) { return battle.checkOrder(order).empty(); });
        if (classic) return;
        drawTargetReticle(frame.ui, list, at, any ? kFireColour : kNoFireColour);
        ImGui::SetMouseCursor(ImGuiMouseCursor_None);
        return;
    }
    // Any piece under the mouse, friend or obstacle, suppresses the path, just as a click there
    // does not queue a move.
    if (hovered != nullptr || !mouse.onGrid || !canMoveFor(*selected, side)) return;
    std::vector<std::int32_t> const path = battle.pathTo(state.selectedPiece, mouse.cellX, mouse.cellY);
    float const radius = std::max(0.12F * view.cell, 2.0F);
    for (std::int32_t const square : path) {
        // A path square packs x in the low 16 bits and y in the next 16. The value 458764 is 7 *
        // 65536 + 12, so x is 12 and y is 7, and the dot lands at 12.5, 7.5 in the middle of that
        // square.
        float const x = static_cast<float>(square & 0xFFFF) + 0.5F;
        float const y = static_cast<float>((square >> 16) & 0xFFFF) + 0.5F;
        list->AddCircleFilled(view.toScreen(x, y), radius, kPathColour);
    }
    // No path means no arrow, and the cursor stays as it was.
    if (path.empty() || classic) return;
    drawFacingArrow(frame.ui.scale, frame.ui.pixelsPerPoint, list, at,
                    facingTowards(mouse.cellX - selected->x, mouse.cellY - selected->y));
    ImGui::SetMouseCursor(ImGuiMouseCursor_None);
}

// Builds orders for the ticked weapons and puts them in the queue under one shared volley number,
// each with its own tick. They are not checked with the battle here. With nothing to fire, the
// notice line is replaced, or emptied when shot notes are off.
void queueVolley(TacticalBattle const& battle, std::int32_t target) {
    TacticalUiState& state = tacticalUiState();
    auto orders = fireOrdersForTicks(battle, target);
    if (orders.empty()) {
        state.noticeLine = classicSettings().tactical_shot_notes ? "No weapon is ticked." : "";
        return;
    }
    std::int32_t const volley = ++state.volleyCounter;
    for (auto& [order, tick] : orders) state.queue.push_back(QueuedTacticalOrder{std::move(order), volley, tick});
}

// The first case that fits takes the click and returns, so the order of the tests sets their
// priority: before the start a click just selects, during playback it is spent on skipping, while
// orders resolve it does nothing, and only then come armed modes, selecting, firing and moving.
void leftClick(TacticalDraw const& frame, TacticalCombatScreen& window, MapMouse const& mouse) {
    TacticalBattle const& battle = frame.battle;
    TacticalUiState& state = tacticalUiState();
    std::int32_t const side = battle.sideGivingOrders();
    PieceView const* const hovered = pieceOf(battle, mouse.piece);
    bool const hoveredAlive = hovered != nullptr && hovered->alive;
    if (!state.begun) {
        if (hoveredAlive) selectPiece(battle, mouse.piece);
        return;
    }
    if (window.playing()) {
        window.skipAnimation();
        return;
    }
    if (state.resolving) return;
    // With no side giving orders, pieces can still be selected to look at them, but nothing is
    // queued.
    if (side == -1) {
        if (hoveredAlive) selectPiece(battle, mouse.piece);
        return;
    }
    if (state.clickMode != 0) {
        std::uint8_t const kind = state.clickMode == 1 ? TacticalOrder::Ram : TacticalOrder::Capture;
        // Disarmed before the target is examined, so a click on empty space or a dead piece also
        // ends the mode, without an order.
        state.clickMode = 0;
        PieceView const* const drawn = mouse.drawn ? pieceOf(battle, *mouse.drawn) : nullptr;
        if (drawn == nullptr || !drawn->alive) return;
        TacticalOrder order = defaultTacticalOrder(kind, side);
        // Without an own piece selected the order is still queued, with -1 as its piece. The
        // target is the piece drawn under the mouse, so here a seeker is itself the target.
        order.piece = selectedOwnPiece(battle) != nullptr ? state.selectedPiece : -1;
        order.target = *mouse.drawn;
        queueTacticalOrder(std::move(order));
        audiomix::mixer().playSound("button");
        return;
    }
    // Stops here so that a click on an obstacle neither selects it, raises the notice about
    // firing, nor falls through to a move.
    if (hovered != nullptr && hovered->kind == kObstacle) return;
    // Comes before the firing case, so clicking a piece that takes this side's orders changes the
    // selection. The old notice line goes with it.
    if (hoveredAlive && takesOrdersFrom(*hovered, side)) {
        selectPiece(battle, mouse.piece);
        state.noticeLine.clear();
        return;
    }
    // Firing and moving below need an own piece selected. Without one, a click on a living piece
    // selects it, whoever owns it.
    if (selectedOwnPiece(battle) == nullptr) {
        if (hoveredAlive) selectPiece(battle, mouse.piece);
        return;
    }
    if (hovered != nullptr) {
        if (battle.hostile(side, hovered->owner)) {
            queueVolley(battle, mouse.piece);
        } else {
            state.notices.push_back(
                TacticalNotice{"Cannot Fire Weapons", "You cannot fire on that: it is not an enemy."});
        }
        return;
    }
    if (!mouse.onGrid) return;
    // The destination is the clicked square as it is; whether a path leads there is not tested
    // here.
    TacticalOrder order = defaultTacticalOrder(TacticalOrder::Move, side);
    order.piece = state.selectedPiece;
    order.x = mouse.cellX;
    order.y = mouse.cellY;
    queueTacticalOrder(std::move(order));
}

}  // namespace

// Settles the view, then draws the pieces, which also tells what lies under the mouse, and then
// marks, targets and pointer, which depend on that answer. Clicks come last, so a new selection
// gets its frame in the next frame.
void drawTacticalMap(TacticalDraw const& frame, TacticalCombatScreen& window) {
    TacticalBattle const& battle = frame.battle;
    TacticalUiState& state = tacticalUiState();
    ClassicSettings const& settings = classicSettings();
    placeFirstView(battle, state);

    ImVec2 const min = frame.at(10, 38);
    // Leaves 256 units of width and 44 of height to the rest of the window: at 1024 by 768 and
    // ratio 1 the map is 768 by 724 pixels.
    ImVec2 const size((frame.width - 256) * frame.ratio, (frame.height - 44) * frame.ratio);
    ImVec2 const max(min.x + size.x, min.y + size.y);
    ImGui::SetCursorScreenPos(min);
    // The item takes the middle button too, so it is active during a middle drag and the zoom call
    // below learns of it. As it answers to three buttons, the clicks at the end test which one was
    // released.
    bool const pressed =
        ImGui::InvisibleButton("##tacticalmap", size,
                               ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight |
                                   ImGuiButtonFlags_MouseButtonMiddle);
    MapMouse mouse;
    mouse.hovered = ImGui::IsItemHovered();
    // Must run before the view is filled in from the centre and cell size, so that a change to
    // them shows in this same frame.
    zoomCombatView(frame.ui, min, size, mouse.hovered, ImGui::IsItemActive(), state.viewCentre[0],
                   state.viewCentre[1], state.cellSize);
    CombatView view;
    view.originX = min.x + size.x / 2;
    view.originY = min.y + size.y / 2;
    view.cell = state.cellSize * frame.ratio;
    view.centerX = state.viewCentre[0];
    view.centerY = state.viewCentre[1];
    // Kept in the window so that other code can place things by the view this frame was drawn
    // with.
    TacticalMapArea& area = window.mapArea();
    area.view = view;
    area.size = size;

    ImDrawList* const list = ImGui::GetWindowDrawList();
    list->PushClipRect(min, max, true);
    frame.scene.drawBackground(list, min, max, view, settings.tactical_grid ? kGridColour : 0);
    list->AddRect(view.toScreen(0, 0), view.toScreen(kColumns, kRows), kBorderColour, 0, 0, 1.5F);
    ImVec2 const mousePos = ImGui::GetIO().MousePos;
    mouse.drawn = frame.scene.drawPieces(list, view, mouse.hovered, mousePos);
    // Undoes the view's mapping to the screen. With cells of 36 pixels and centre 36, a mouse 90
    // pixels left of the origin gives 33.5, so column 33. Floor matters left of and above the
    // grid: -0.5 becomes -1, where a plain cast would give 0 and count as on the grid.
    float const cellX = std::floor((mousePos.x - view.originX) / view.cell + view.centerX);
    float const cellY = std::floor((mousePos.y - view.originY) / view.cell + view.centerY);
    // Converting a float that an int cannot hold is undefined, and ImGui reports a hugely negative
    // position when there is no mouse, so such values are not cast.
    if (std::isfinite(cellX) && std::isfinite(cellY) && std::abs(cellX) < 1e6F && std::abs(cellY) < 1e6F) {
        mouse.cellX = static_cast<int>(cellX);
        mouse.cellY = static_cast<int>(cellY);
    }
    mouse.onGrid = mouse.cellX >= 0 && mouse.cellY >= 0 && mouse.cellX < kColumns && mouse.cellY < kRows;
    if (mouse.drawn) {
        mouse.piece = *mouse.drawn;
        PieceView const* const drawn = pieceOf(battle, *mouse.drawn);
        // Looks past a seeker to the piece in its square, so that a click can fire on a ship with
        // a seeker drawn over it. If the lookup returns the seeker itself, nothing is hovered. The
        // drawn index keeps the seeker for the report and the armed modes.
        if (drawn != nullptr && drawn->kind == kSeeker) {
            mouse.piece = mouse.onGrid ? battle.pieceAt(mouse.cellX, mouse.cellY) : -1;
            if (mouse.piece == *mouse.drawn) mouse.piece = -1;
        }
    }
    drawMarks(frame, list, view);
    recordPieces(frame, view, min, max);
    chooseTargets(frame, mouse);
    pointerAndStandIns(frame, window, mouse, list, view);
    list->PopClipRect();
    // Drawn after the clip is lifted because it lies one pixel outside the map, where it would be
    // cut off.
    list->AddRect(ImVec2(min.x - 1, min.y - 1), ImVec2(max.x + 1, max.y + 1), kFrameColour, 0, 0, 1);

    if (pressed && ImGui::IsMouseReleased(ImGuiMouseButton_Left)) leftClick(frame, window, mouse);
    // Uses the drawn piece, so a right click on a seeker reports on the seeker. It depends on
    // neither the selection nor the side giving orders.
    if (pressed && ImGui::IsMouseReleased(ImGuiMouseButton_Right) && mouse.drawn &&
        isTacticalPiece(battle, *mouse.drawn)) {
        ScreenArgs args;
        args.index = *mouse.drawn;
        frame.ui.openScreen(ScreenId::CombatPieceReport, std::move(args));
    }
    frame.ui.tagArea("tactical-combat:map", min, max);
}

}  // namespace vastrel::client::classic
