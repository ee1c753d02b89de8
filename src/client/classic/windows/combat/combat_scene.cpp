// Where the scene puts its pieces and which way they look while an event
// plays, and the map under them.

#include "client/classic/windows/combat/combat_scene.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/combat/piece_facing.h"
#include "client/textures/texture_cache.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace vastrel::client::classic {
namespace {

using game::BattleRecord;
using Kind = BattleRecord::EventKind;
using FrameKind = CombatPlayback::FrameKind;

constexpr float kBlockCells = 12;  // cells a background picture covers per side

// Null without a session; tileSetOf then finds no tile set.
game::Rules const* sessionRules(UiContext const& ui) {
    return ui.session != nullptr ? ui.session->rules.get() : nullptr;
}

// Null for an index outside the playback's states. The callers then fall back to size 1, the
// middle of cell 0,0 and a facing of 0.
CombatPlayback::PieceState const* stateOf(CombatPlayback const& playback, int piece) {
    if (piece < 0 || static_cast<std::size_t>(piece) >= playback.states().size()) return nullptr;
    return &playback.states()[static_cast<std::size_t>(piece)];
}

// The event being played and its current frame, when the playback plays.
struct Playing {
    BattleRecord::Event const* event = nullptr;
    CombatPlayback::Frame const* frame = nullptr;
};

// Gives nothing when the playback stands still or its frames have run out. An event therefore
// always comes with a frame, and the callers test only the event.
Playing playingNow(CombatPlayback const& playback) {
    if (!playback.playing() || playback.frameIndex() >= playback.frames().size()) return {};
    return {playback.eventAt(playback.position()), &playback.frames()[playback.frameIndex()]};
}

// Takes off the ending only when it is all lower or all upper case: "Stars.bmp" becomes "Stars",
// "Stars.Bmp" stays. The length test keeps the subtraction from wrapping round on short names.
std::string withoutBmp(std::string name) {
    if (name.size() >= 4) {
        std::string_view const tail = std::string_view(name).substr(name.size() - 4);
        if (tail == ".bmp" || tail == ".BMP") name.resize(name.size() - 4);
    }
    return name;
}

// The system type's background when it has combat tiles, else the combat
// tiles of the first asteroid field or storm in the battle's sector.
std::string tileSetOf(CombatScene const& scene) {
    game::Rules const* const rules = scene.rules;
    // A negative system number means no system to look up, and the result is then an empty name.
    game::System const* const system =
        scene.record.location.system.value < 0 ? nullptr : scene.state.findSystem(scene.record.location.system);
    if (rules == nullptr || system == nullptr) return {};
    if (system->type >= 0 && static_cast<std::size_t>(system->type) < rules->systemTypes.size()) {
        std::string name = withoutBmp(rules->systemTypes[static_cast<std::size_t>(system->type)].backgroundBitmap);
        // Without a texture cache the tiles cannot be asked for, and the search goes on to the
        // sector's objects.
        if (scene.ui.textures != nullptr && scene.ui.textures->hasCombatTiles(name)) return name;
    }
    for (game::ObjectId const id : system->objects) {
        game::Object const* const object = scene.state.findObject(id);
        if (object == nullptr || !(object->sector == scene.record.location.sector)) continue;
        if (object->kind != game::kObjectAsteroidField && object->kind != game::kObjectStorm) continue;
        if (object->sector_type < 0 || static_cast<std::size_t>(object->sector_type) >= rules->sectTypes.size())
            continue;
        // The first match in the system's object order decides, and its name is returned without
        // asking whether the tiles exist.
        return rules->sectTypes[static_cast<std::size_t>(object->sector_type)].combatTile;
    }
    return {};
}

}  // namespace

// The whole cell must lie in the rectangle, with half a pixel allowed for rounding: against a left
// edge of 100, a cell starting at 99.7 counts and one at 99.4 does not.
bool CombatView::cellInside(ImVec2 min, ImVec2 max, int cellX, int cellY) const noexcept {
    ImVec2 const a = toScreen(static_cast<float>(cellX), static_cast<float>(cellY));
    ImVec2 const b = toScreen(static_cast<float>(cellX) + 1, static_cast<float>(cellY) + 1);
    constexpr float kSlack = 0.5F;
    return a.x >= min.x - kSlack && a.y >= min.y - kSlack && b.x <= max.x + kSlack && b.y <= max.y + kSlack;
}

CombatScene::CombatScene(UiContext& context, game::GameState const& shown, CombatPlayback const& played)
    : CombatScene(context, sessionRules(context), shown, played) {}

// Takes the rules directly, for a caller that does not want the session's. The record comes from
// the playback itself, so the two cannot disagree.
CombatScene::CombatScene(UiContext& context, game::Rules const* gameRules, game::GameState const& shown,
                         CombatPlayback const& played)
    : ui(context), rules(gameRules), state(shown), record(played.record()), playback(played) {}

float CombatScene::pieceSize(int piece) const {
    CombatPlayback::PieceState const* const at = stateOf(playback, piece);
    return at == nullptr ? 1.0F : static_cast<float>(at->size);
}

// The middle of the piece on the screen. While its own move plays, the state still holds the place
// it left, and the frame tells how far it has come towards the event's cell.
ImVec2 CombatScene::piecePosition(CombatView const& view, int piece) const {
    CombatPlayback::PieceState const* const at = stateOf(playback, piece);
    if (at == nullptr) return view.toScreen(0.5F, 0.5F);
    float px = static_cast<float>(at->x);
    float py = static_cast<float>(at->y);
    Playing const now = playingNow(playback);
    if (now.event != nullptr && at->visible && now.event->piece == piece &&
        (now.event->kind == Kind::Move || now.event->kind == Kind::CloseOn)) {
        float t = 0;
        // A jump shows the piece at its goal at once. Frames that are neither a jump nor a move,
        // such as turning, leave t at 0 and the piece where it was.
        if (now.frame->kind == FrameKind::Jump) t = 1;
        if (now.frame->kind == FrameKind::Move)
            t = static_cast<float>(now.frame->index + 1) / static_cast<float>(std::max(now.frame->count, 1));
        // From x 2 to x 6 in 4 frames, the frame with index 1 gives t = 0.5 and x = 4; the last
        // frame gives t = 1 and arrives exactly.
        px += t * (static_cast<float>(now.event->x) - px);
        py += t * (static_cast<float>(now.event->y) - py);
    }
    // The position is the piece's upper left cell, so half its size leads to the middle: size 2 at
    // x 4 is centred on 5.
    float const half = static_cast<float>(at->size) / 2;
    return view.toScreen(px + half, py + half);
}

// Only a Move turns a piece here; CloseOn keeps the state's facing. So does a move to the piece's
// own cell, which has no direction to look in.
float CombatScene::pieceFacing(int piece) const {
    CombatPlayback::PieceState const* const at = stateOf(playback, piece);
    if (at == nullptr) return 0;
    Playing const now = playingNow(playback);
    if (now.event == nullptr || now.event->kind != Kind::Move || now.event->piece != piece ||
        (now.event->x == at->x && now.event->y == at->y)) {
        return at->facing;
    }
    double const heading = facingTowards(now.event->x - at->x, now.event->y - at->y);
    // Turning comes in frames of its own; in the move's other frames the piece already looks where
    // it is going.
    if (now.frame->kind != FrameKind::Turn) return static_cast<float>(heading);
    double turn = turnBetween(at->facing, heading);
    // A half turn goes one way whatever rounding says.
    if (std::abs(std::abs(turn) - kPi) <= 0.001) turn = kPi;
    // Counts the current frame as done: of 3 turning frames the first shows a third of the turn
    // and the last all of it. The sum below is not brought back into one full circle.
    double const done = static_cast<double>(now.frame->index + 1) / std::max(now.frame->count, 1);
    return static_cast<float>(at->facing + done * turn);
}

// Paints black, then the background blocks, then the grid, each over the one before. Without a
// picture the black stays.
void CombatScene::drawBackground(ImDrawList* list, ImVec2 min, ImVec2 max, CombatView const& view,
                                 ImU32 gridColor) const {
    list->AddRectFilled(min, max, IM_COL32(0, 0, 0, 255));
    // Everything below divides by the cell size. Leaving before the clip is pushed also keeps push
    // and pop paired.
    if (view.cell <= 0) return;
    list->PushClipRect(min, max, true);
    if (ui.textures != nullptr) {
        game::Location const& at = record.location;
        // Depends only on the battle's location, so it is the same in every frame. System 2 with
        // sector 3,4 gives 131072 ^ 43 = 131115. The cast through 32 bits keeps a negative system
        // number from filling the upper bits.
        std::uint64_t const key =
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(at.system.value)) << 16) ^
            static_cast<std::uint64_t>(static_cast<std::int64_t>(at.sector.x) * 13 + at.sector.y);
        Picture const background = ui.textures->combatBackground(tileSetOf(*this), key);
        if (!background.empty()) {
            float const block = kBlockCells * view.cell;
            // The first and last block, in blocks, that reach into the rectangle.
            auto const firstX = static_cast<int>(std::floor((view.centerX + (min.x - view.originX) / view.cell) / kBlockCells));
            // Rounding down matters left of and above cell 0: cell -5 belongs to block -1, while a
            // plain cast would give 0 and leave a strip without background.
            auto const firstY = static_cast<int>(std::floor((view.centerY + (min.y - view.originY) / view.cell) / kBlockCells));
            auto const lastX = static_cast<int>(std::floor((view.centerX + (max.x - view.originX) / view.cell) / kBlockCells));
            auto const lastY = static_cast<int>(std::floor((view.centerY + (max.y - view.originY) / view.cell) / kBlockCells));
            for (int by = firstY; by <= lastY; ++by) {
                for (int bx = firstX; bx <= lastX; ++bx) {
                    // Blocks are counted from cell 0,0 of the map, so the picture moves with the
                    // map when the view does. The clip cuts off what reaches past the edges.
                    ImVec2 const corner = view.toScreen(static_cast<float>(bx) * kBlockCells,
                                                        static_cast<float>(by) * kBlockCells);
                    list->AddImage(textureRef(background), corner, ImVec2(corner.x + block, corner.y + block),
                                   ImVec2(background.left, background.top),
                                   ImVec2(background.right, background.bottom));
                }
            }
        }
    }
    if (gridColor != 0) {
        // Unscaled lines: one pixel whatever the zoom.
        auto const left = static_cast<int>(std::ceil(view.centerX + (min.x - view.originX) / view.cell));
        auto const right = static_cast<int>(std::floor(view.centerX + (max.x - view.originX) / view.cell));
        auto const top = static_cast<int>(std::ceil(view.centerY + (min.y - view.originY) / view.cell));
        auto const bottom = static_cast<int>(std::floor(view.centerY + (max.y - view.originY) / view.cell));
        for (int x = left; x <= right; ++x) {
            float const sx = view.toScreen(static_cast<float>(x), 0).x;
            list->AddRectFilled(ImVec2(sx, min.y), ImVec2(sx + 1, max.y), gridColor);
        }
        for (int y = top; y <= bottom; ++y) {
            float const sy = view.toScreen(0, static_cast<float>(y)).y;
            list->AddRectFilled(ImVec2(min.x, sy), ImVec2(max.x, sy + 1), gridColor);
        }
    }
    list->PopClipRect();
}

}  // namespace vastrel::client::classic
