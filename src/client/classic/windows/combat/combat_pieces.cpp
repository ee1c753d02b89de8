// The pieces on the combat map and on the overview map.

#include "client/classic/windows/combat/combat_scene.h"

#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/combat/combat_sides.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::BattleRecord;
using Kind = BattleRecord::EventKind;
using PieceKind = BattleRecord::PieceKind;

constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kBodyColor = IM_COL32(110, 130, 150, 255);
constexpr ImU32 kCapturedMark = IM_COL32(255, 220, 80, 255);
constexpr ImU32 kWreckCross = IM_COL32(255, 80, 60, 150);
constexpr ImU32 kGrey = IM_COL32(128, 128, 128, 255);
// The stand-in of a missing picture is edged dark and light, so that it
// stays visible on a map tile of its own colour.
constexpr ImU32 kStandInEdge = IM_COL32(0, 0, 0, 255);
constexpr ImU32 kStandInRim = IM_COL32(255, 255, 255, 255);

// Any negative owner becomes EmpireId::none(), so empireColor is asked about a single ownerless
// value however the state spells it.
ImU32 ownerColor(CombatScene const& scene, std::int32_t owner) {
    return empireColor(scene.state, owner < 0 ? game::EmpireId::none() : game::EmpireId{owner});
}

// Only the alpha byte changes; the mask carries the other three channels over. Clamping to 0 ...
// 255 before the shift keeps a factor above 1 from spilling out of the alpha byte. Opaque 255
// times 0.45 is 114.75, which rounds to 115.
ImU32 withAlphaTimes(ImU32 color, float factor) {
    auto const alpha = static_cast<float>((color >> IM_COL32_A_SHIFT) & 0xFF);
    auto const scaled = static_cast<ImU32>(std::lround(std::clamp(alpha * factor, 0.0F, 255.0F)));
    return (color & ~IM_COL32_A_MASK) | (scaled << IM_COL32_A_SHIFT);
}

// These kinds get a plain disc when their picture is missing; the others get a triangle that shows
// where they face.
bool isBody(std::uint8_t kind) { return kind == PieceKind::Planet || kind == PieceKind::Obstacle; }

}  // namespace

// Paint order is stacking order: shot lines lie under the pieces, pieces follow in index order,
// and the running effect comes last, on top. The result is the index of the piece under the mouse,
// worked out afresh on each call.
std::optional<int> CombatScene::drawPieces(ImDrawList* list, CombatView const& view, bool hoverAllowed,
                                           ImVec2 mouse) const {
    std::vector<CombatPlayback::PieceState> const& states = playback.states();
    // States and recorded pieces share one index, the piece number. The shorter length bounds the
    // loops and the checks on event indices below.
    std::size_t const count = std::min(states.size(), record.pieces.size());
    std::vector<bool> wrecked(count, false);

    // While paused within a combat turn: the shots fired so far this turn,
    // and where the pieces they destroyed were.
    int const turn = playback.currentTurn();
    // Positions from turnStart(turn) up to but not including position() are the events of this
    // turn already applied: a turn starting at 10 with position 13 gives 10, 11 and 12.
    if (!playback.playing() && turn >= 1) {
        for (std::size_t n = playback.turnStart(turn); n < playback.position(); ++n) {
            BattleRecord::Event const* const event = playback.eventAt(n);
            if (event == nullptr) break;
            bool const actorValid = event->piece >= 0 && static_cast<std::size_t>(event->piece) < count;
            // The flag is read only for pieces that are no longer visible, so a destroyed planet,
            // which stays on the map, gets no cross.
            if (event->kind == Kind::Destroyed && actorValid) wrecked[static_cast<std::size_t>(event->piece)] = true;
            bool const targetValid = event->target >= 0 && static_cast<std::size_t>(event->target) < count;
            if (event->kind != Kind::Fire || !actorValid || !targetValid) continue;
            // The line takes the shooter's owner as of now, not as of the shot.
            ImU32 const color = withAlphaTimes(ownerColor(*this, states[static_cast<std::size_t>(event->piece)].owner),
                                               0.45F);
            list->AddLine(piecePosition(view, event->piece), piecePosition(view, event->target), color,
                          1.5F * ui.uiScale());
        }
    }

    std::optional<int> hovered;
    float hoveredSize = 0;
    for (std::size_t i = 0; i < count; ++i) {
        CombatPlayback::PieceState const& state = states[i];
        auto const piece = static_cast<int>(i);
        ImVec2 const c = piecePosition(view, piece);
        float const side = pieceSize(piece);
        // A side counts cells and d counts pixels: side 4 at 10 pixels a cell gives 40.
        float const d = side * view.cell;
        if (!state.visible) {
            // Hidden pieces leave the loop here or after their cross, before the hover test, so a
            // wreck can't be picked.
            if (!wrecked[i]) continue;
            float const q = 0.25F * view.cell;
            list->AddLine(ImVec2(c.x - q, c.y - q), ImVec2(c.x + q, c.y + q), kWreckCross, 2 * ui.uiScale());
            list->AddLine(ImVec2(c.x - q, c.y + q), ImVec2(c.x + q, c.y - q), kWreckCross, 2 * ui.uiScale());
            continue;
        }
        std::uint8_t const kind = record.pieces[i].kind;
        // A seeker is drawn at 0.6 of a cell; other pieces fill 98% of their square, 39.2 of 40
        // pixels, which leaves a thin gap between neighbours. The captured mark and the hover test
        // use the full d instead.
        float const s = kind == PieceKind::Seeker ? 0.6F * view.cell : 0.98F * d;
        CombatantPicture const shown = combatantPicture(*this, piece, state.owner);
        if (!shown.picture.empty()) {
            if (shown.turns) {
                addPictureRotated(list, shown.picture, c, s, s, pieceFacing(piece), kWhite);
            } else {
                addPicture(list, shown.picture, ImVec2(c.x - s / 2, c.y - s / 2), ImVec2(c.x + s / 2, c.y + s / 2),
                           kWhite);
            }
        } else if (isBody(kind)) {
            list->AddCircleFilled(c, 0.4F * s, kBodyColor);
        } else {
            float const a = pieceFacing(piece);
            float const r = 0.35F * s;
            // Facing 0 points up and turns clockwise, while screen y grows downwards, hence the
            // minus. Angle 0 gives (0, -1), a quarter turn gives (1, 0). The vector across is at
            // right angles to it and spreads the base.
            ImVec2 const ahead(std::sin(a), -std::cos(a));
            ImVec2 const across(std::cos(a), std::sin(a));
            ImVec2 const tip(c.x + r * ahead.x, c.y + r * ahead.y);
            ImVec2 const back(c.x - r * ahead.x, c.y - r * ahead.y);
            // With s = 40, r is 14: the triangle is 28 long and its base 21 wide.
            float const w = 0.75F * r;
            ImVec2 const left(back.x + w * across.x, back.y + w * across.y);
            ImVec2 const right(back.x - w * across.x, back.y - w * across.y);
            list->AddTriangleFilled(tip, left, right, ownerColor(*this, state.owner));
            // The wide dark outline must come before the narrow light one, which would otherwise
            // be covered.
            list->AddTriangle(tip, left, right, kStandInEdge, 3 * ui.uiScale());
            list->AddTriangle(tip, left, right, kStandInRim, 1 * ui.uiScale());
        }
        if (state.captured) {
            list->AddText(ImVec2(c.x - d / 2 + 2 * ui.uiScale(), c.y - d / 2), kCapturedMark, "C");
        }
        if (hoverAllowed && std::abs(mouse.x - c.x) < d / 2 && std::abs(mouse.y - c.y) < d / 2) {
            // The smaller piece wins, so that a ship over a planet can be
            // picked; the first of equals stays.
            if (!hovered || hoveredSize > side) {
                hovered = piece;
                hoveredSize = side;
            }
        }
    }

    // The event at position() is the next one, not yet applied, so its effect plays over the
    // states from before it. The index check covers a playback that has no frames ready.
    if (playback.playing() && playback.frameIndex() < playback.frames().size()) {
        if (BattleRecord::Event const* const event = playback.eventAt(playback.position())) {
            drawEffect(list, view, *event, playback.frames()[playback.frameIndex()]);
        }
    }
    return hovered;
}

// Walks the same states as drawPieces but paints flat squares, coloured by combat side where there
// is one, without wrecks, shots or effects.
std::optional<int> CombatScene::drawOverviewPieces(ImDrawList* list, CombatView const& view, float smallest,
                                                   bool hoverAllowed, ImVec2 mouse) const {
    std::vector<CombatPlayback::PieceState> const& states = playback.states();
    std::size_t const count = std::min(states.size(), record.pieces.size());
    std::optional<int> hovered;
    float hoveredSize = 0;
    for (std::size_t i = 0; i < count; ++i) {
        CombatPlayback::PieceState const& state = states[i];
        if (!state.visible) continue;
        auto const piece = static_cast<int>(i);
        // Grey stays for unowned pieces and for owner -1, which includes a planet after its
        // Destroyed event.
        ImU32 color = kGrey;
        if (!state.unowned && state.owner >= 0) {
            game::EmpireId const owner{state.owner};
            // Written with this-> because the loop's own state hides the scene's member of that
            // name.
            int const side = combatSideNumber(this->state, owner);
            color = side > 0 ? combatSideColor(side) : ownerColor(*this, state.owner);
        }
        float const size = pieceSize(piece);
        // Half the side in pixels, with smallest as the least full side: one cell of 2 pixels with
        // smallest 5 gives 2.5.
        float const g = std::max(size * view.cell, smallest) / 2;
        ImVec2 const c = piecePosition(view, piece);
        ImVec2 const min(c.x - g, c.y - g);
        ImVec2 const max(c.x + g, c.y + g);
        if (size <= 1) {
            list->AddRectFilled(min, max, color);
        } else {
            // Pieces larger than one cell are drawn as a hollow frame, so what was painted earlier
            // inside them still shows. The bar is a third of a cell but at least one pixel.
            float const bar = std::max(view.cell / 3, 1.0F);
            list->AddRectFilled(min, ImVec2(max.x, min.y + bar), color);
            list->AddRectFilled(ImVec2(min.x, max.y - bar), max, color);
            // The side bars run only between the top and bottom bars, so no corner is painted
            // twice.
            list->AddRectFilled(ImVec2(min.x, min.y + bar), ImVec2(min.x + bar, max.y - bar), color);
            list->AddRectFilled(ImVec2(max.x - bar, min.y + bar), ImVec2(max.x, max.y - bar), color);
        }
        // The extra pixel on each side makes tiny squares easier to hit.
        if (hoverAllowed && std::abs(mouse.x - c.x) <= g + 1 && std::abs(mouse.y - c.y) <= g + 1) {
            // Here the later of equals wins: it is drawn over the earlier.
            if (!hovered || hoveredSize >= size) {
                hovered = piece;
                hoveredSize = size;
            }
        }
    }
    return hovered;
}

}  // namespace vastrel::client::classic
