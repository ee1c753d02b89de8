// The current frame of a shot, a hit or a shield flash.

#include "client/classic/windows/combat/combat_scene.h"

#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/combat/combat_shots.h"
#include "client/textures/texture_cache.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vastrel::client::classic {
namespace {

using game::BattleRecord;
using Kind = BattleRecord::EventKind;
using PieceKind = BattleRecord::PieceKind;
using FrameKind = CombatPlayback::FrameKind;

// Bits of a Hit event's value1. Without the first, drawShot ends the shot short of the target, at
// its shields; the second selects the large blast, for vehicles only.
constexpr std::uint8_t kExplosionFlag = 1;
constexpr std::uint8_t kLargeExplosionFlag = 2;
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);

// One frame's drawing: the pieces' centres and sizes at this frame.
struct Stage {
    // The references and the list are borrowed from one drawEffect call, so a Stage must not
    // outlive it.
    CombatScene const& scene;
    ImDrawList* list;
    CombatView const& view;
    BattleRecord::Event const& event;
    CombatPlayback::Frame const& frame;
    ImVec2 a;  // the actor's centre
    ImVec2 t;  // the target's centre, the actor's without a target
    float w;   // screen units per classic pixel of the effect sheets
    bool targetValid;
    ImU32 shooterColor;

    // Does no range check: the piece must be one that drawEffect has already found valid.
    [[nodiscard]] std::int32_t ownerOf(std::int32_t piece) const {
        return scene.playback.states()[static_cast<std::size_t>(piece)].owner;
    }
    // Gives an empty picture when there are no textures; the callers test for that and draw a
    // plain shape instead.
    [[nodiscard]] Picture raceRegion(std::int32_t owner, std::string_view file, std::int32_t x,
                                     std::int32_t side) const {
        if (scene.ui.textures == nullptr) return {};
        return racePictureRegion(*scene.ui.textures, combatRaceSet(scene, owner), file, x, side, side);
    }
    [[nodiscard]] Picture sheetTile(std::string_view file, std::int32_t index, std::int32_t side) const {
        if (scene.ui.textures == nullptr || index < 0) return {};
        return scene.ui.textures->tile(file, index, side, side, true);
    }
};

// A negative owner stands for no empire.
ImU32 colorOf(CombatScene const& scene, std::int32_t owner) {
    return empireColor(scene.state, owner < 0 ? game::EmpireId::none() : game::EmpireId{owner});
}

ImU32 alpha(ImU32 color, float value) {
    auto const a = static_cast<ImU32>(std::lround(std::clamp(value, 0.0F, 255.0F)));
    return (color & ~IM_COL32_A_MASK) | (a << IM_COL32_A_SHIFT);
}

void drawCentred(ImDrawList* list, Picture const& picture, ImVec2 centre, float side) {
    addPicture(list, picture, ImVec2(centre.x - side / 2, centre.y - side / 2),
               ImVec2(centre.x + side / 2, centre.y + side / 2), kWhite);
}

// Covers the whole target, so the side grows with the piece's size. Frames lie side by side, 36
// pixels apart: frame 3 starts at x 108.
void drawShield(Stage const& stage, int frameNumber) {
    float const z = stage.view.cell * stage.scene.pieceSize(stage.event.target);
    Picture const shield = stage.raceRegion(stage.ownerOf(stage.event.target), "Shields.bmp",
                                            36 * std::max(frameNumber, 0), 36);
    if (!shield.empty()) {
        drawCentred(stage.list, shield, stage.t, z);
        return;
    }
    // At 0.55 of the side the radius is a little over half, so the ring passes just outside the
    // middle of the piece's edges.
    stage.list->AddCircle(stage.t, 0.55F * z, IM_COL32(80, 230, 255, 220), 0, 1.5F * stage.scene.ui.uiScale());
}

void drawHit(Stage const& stage) {
    CombatPlayback::Frame const& frame = stage.frame;
    ImDrawList* const list = stage.list;
    float const ratio = stage.scene.ui.uiScale();
    if (frame.kind == FrameKind::Shield) {
        drawShield(stage, 0);
        return;
    }
    if (frame.kind != FrameKind::Explosion) return;
    // The sheet column stops at 7, but k keeps the unclamped index and reaches 1 on the last
    // frame: index 3 of 8 gives 0.5.
    int const i = std::clamp(frame.index, 0, 7);
    float const k = static_cast<float>(frame.index + 1) / static_cast<float>(std::max(frame.count, 1));
    // When the playback has no fire for this hit, a line from the actor stands in for the shot.
    if (!stage.scene.playback.shotHasFire(stage.scene.playback.position()))
        list->AddLine(stage.a, stage.t, stage.shooterColor, 1.5F * ratio);
    std::uint8_t const targetKind = stage.scene.record.pieces[static_cast<std::size_t>(stage.event.target)].kind;
    // Both conditions matter: a large explosion on anything but a vehicle still uses the common
    // sheet below.
    if ((stage.event.value1 & kLargeExplosionFlag) != 0 && targetKind == PieceKind::Vehicle) {
        float const side = 72 * stage.w;
        Picture const blast = stage.raceRegion(stage.ownerOf(stage.event.target), "BigExplosion.bmp", 72 * i, 72);
        if (!blast.empty()) {
            drawCentred(list, blast, stage.t, side);
        } else {
            // Grows and fades together: at k 0.5 the radius is 0.2 of the side and the alpha 128.
            list->AddCircleFilled(stage.t, 0.4F * side * k, alpha(IM_COL32(255, 200, 80, 255), (1 - k) * 255));
        }
    } else {
        float const side = 36 * stage.w;
        // The sheet is counted eight tiles to a row, the damage choosing the row and the frame the
        // column: row 2, frame 3 is tile 19.
        Picture const blast =
            stage.sheetTile("Pictures/Combat/Explosions.bmp", 8 * explosionRow(stage.event.amount) + i, 36);
        if (!blast.empty()) {
            drawCentred(list, blast, stage.t, side);
        } else {
            list->AddCircleFilled(stage.t, 0.3F * side * (1 - 0.5F * k), IM_COL32(255, 160, 60, 200));
        }
    }

    // The damage rises from the target as the blast goes on.
    ClassicFonts const* const fonts = stage.scene.ui.fonts;
    ImFont* const font = fonts != nullptr && fonts->button != nullptr ? fonts->button : ImGui::GetFont();
    if (font == nullptr) return;
    std::string const text = "-" + std::to_string(stage.event.amount);
    float const size = std::max(11.0F, 14 * ratio);
    ImVec2 const extent = font->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
    // Screen y grows downwards, so subtracting lifts the text: its top moves from just over 0.6 of
    // a cell above the target's centre to 1.1 cells at the end.
    ImVec2 const at(stage.t.x - extent.x / 2, stage.t.y - (0.6F + 0.5F * k) * stage.view.cell);
    // The dark copy goes first, one unit down and right, to stay behind the number as its shadow.
    list->AddText(font, size, ImVec2(at.x + 1, at.y + 1), IM_COL32(0, 0, 0, 200), text.c_str());
    list->AddText(font, size, at, IM_COL32(255, 110, 90, 255), text.c_str());
}

// Looks ahead to the shot's outcome to settle the end point p, then draws the beam or projectile
// between the shooter and p.
void drawShot(Stage const& stage) {
    CombatScene const& scene = stage.scene;
    CombatPlayback::Frame const& frame = stage.frame;
    ImDrawList* const list = stage.list;
    BattleRecord::Event const& event = stage.event;
    // Without rules or a component the display type stays empty and the number 0, which leads to
    // the plain projectile dot at the end.
    game::Component const* const component =
        scene.rules == nullptr || event.component < 0 ? nullptr
                                                      : scene.rules->component(static_cast<std::uint32_t>(event.component));
    std::string_view const displayType = component != nullptr ? std::string_view(component->weapon.displayType) : "";
    std::int32_t const number = component != nullptr ? displayNumber(component->weapon.display) : 0;

    std::size_t const position = scene.playback.position();
    std::optional<std::size_t> const outcome = scene.playback.shotOutcome(position);
    BattleRecord::Event const* const answer = outcome ? scene.playback.eventAt(*outcome) : nullptr;
    // The target's centre stands when no outcome is known, and for an exploding hit on anything
    // but a planet.
    ImVec2 p = stage.t;
    if (answer != nullptr && answer->kind == Kind::Miss) {
        MissCorner const corner = missCorner(position, event.piece, event.target);
        // 18 classic pixels are half a cell, so a corner of 1 and 1 puts the end half a cell right
        // of and below the target's centre.
        p = ImVec2(stage.t.x + 18 * stage.w * static_cast<float>(corner.x),
                   stage.t.y + 18 * stage.w * static_cast<float>(corner.y));
    } else if (answer != nullptr && answer->kind == Kind::Hit && (answer->value1 & kExplosionFlag) != 0) {
        if (scene.record.pieces[static_cast<std::size_t>(event.target)].kind == PieceKind::Planet) {
            // A hit on a planet lands on one of its 4 by 4 cells.
            std::uint32_t const h = shotHash(position, event.piece, event.target);
            float const size = scene.pieceSize(event.target);
            // The two lowest bits give the column and the next two the row. With h 6 that is
            // column 2, row 1; on a planet of size 4 the shot lands half a cell right of and above
            // the centre.
            p = ImVec2(stage.t.x + stage.view.cell * (static_cast<float>(h & 3U) + 0.5F - size / 2),
                       stage.t.y + stage.view.cell * (static_cast<float>((h >> 2) & 3U) + 0.5F - size / 2));
        }
    } else if (answer != nullptr && answer->kind == Kind::Hit) {
        // Stopped by shields short of the target.
        float const dx = stage.t.x - stage.a.x;
        float const dy = stage.t.y - stage.a.y;
        float const length = std::sqrt(dx * dx + dy * dy);
        float const stop = 17 * stage.w;
        // Steps back 17 classic pixels along the line: from 100 away at w 1, the shot ends after
        // 83. The length test also prevents a division by zero when both pieces share a centre;
        // the shot then stays at the shooter.
        p = length > stop ? ImVec2(stage.t.x - stop * dx / length, stage.t.y - stop * dy / length) : stage.a;
        // Each shield picture holds for eight frames and the eight pictures repeat: index 17 shows
        // picture 2, index 64 picture 0 again.
        if (scene.pieceSize(event.target) <= 1) drawShield(stage, (frame.index / 8) % 8);
    }
    // Zero is straight up and the angle grows clockwise on screen, so a shot to the right has a
    // quarter turn.
    float const angle = std::atan2(p.x - stage.a.x, stage.a.y - p.y);
    int const n = std::max(frame.count, 1);
    auto const along = [&stage, &p](float f) {
        return ImVec2(stage.a.x + f * (p.x - stage.a.x), stage.a.y + f * (p.y - stage.a.y));
    };

    if (displayType == "Beam") {
        if (frame.kind != FrameKind::BeamOut && frame.kind != FrameKind::BeamIn) return;
        // Display numbers count from 1 and tiles from 0; number 0 means no picture.
        Picture beam = number >= 1 ? stage.sheetTile("Pictures/Combat/Beams.bmp", number - 1, 20) : Picture{};
        if (!beam.empty()) {
            // Only the middle of the tile, where the beam itself lies.
            float const u = beam.right - beam.left;
            float const v = beam.bottom - beam.top;
            // Cuts a quarter off each side in texture coordinates: 0.2 to 0.4 becomes 0.25 to
            // 0.35.
            beam.left += 0.25F * u, beam.right -= 0.25F * u;
            beam.top += 0.25F * v, beam.bottom -= 0.25F * v;
        }
        BeamSegments const segments = beamSegments(frame);
        // Both ends are included, and nothing is drawn when last is below first.
        for (int j = segments.first; j <= segments.last; ++j) {
            ImVec2 const at = along(static_cast<float>(j) / static_cast<float>(segments.count));
            if (!beam.empty()) {
                addPictureRotated(list, beam, at, 10 * stage.w, 10 * stage.w, angle, kWhite);
            } else {
                list->AddCircleFilled(at, 2 * stage.w + 1, stage.shooterColor);
            }
        }
        return;
    }
    if (frame.kind != FrameKind::Projectile) return;
    Picture projectile;
    if (scene.ui.textures != nullptr) {
        if (displayType == "Seeker") {
            // Seekers come from the shooter's own race sheet, numbers outside 0 to 2 being held to
            // the nearest: number 1 starts at x 60.
            projectile = stage.raceRegion(stage.ownerOf(event.piece), "Main.bmp", 40 + 20 * std::clamp(number, 0, 2), 20);
        } else if (number >= 1) {
            projectile = stage.sheetTile("Pictures/Combat/Torps.bmp", number - 1, 20);
        }
    }
    // Counting from 1 puts the last frame exactly on p: index 4 of 10 is half way.
    ImVec2 const at = along(static_cast<float>(frame.index + 1) / static_cast<float>(n));
    if (!projectile.empty()) {
        addPictureRotated(list, projectile, at, 40 * stage.w, 40 * stage.w, angle, kWhite);
    } else {
        list->AddCircleFilled(at, 5 * stage.w, stage.shooterColor);
    }
}

}  // namespace

void CombatScene::drawEffect(ImDrawList* list, CombatView const& view, BattleRecord::Event const& event,
                             CombatPlayback::Frame const& frame) const {
    // The effects index both the record's pieces and the playback's states, so the shorter list
    // sets the limit.
    std::size_t const pieces = std::min(record.pieces.size(), playback.states().size());
    auto const valid = [pieces](std::int32_t piece) {
        return piece >= 0 && static_cast<std::size_t>(piece) < pieces;
    };
    if (list == nullptr || !valid(event.piece)) return;
    bool const targetValid = valid(event.target);
    ImVec2 const a = piecePosition(view, event.piece);
    // A cell is 36 classic pixels wide, so a cell of 72 screen units gives w 2 and the large blast
    // spans 144.
    Stage const stage{*this,
                      list,
                      view,
                      event,
                      frame,
                      a,
                      targetValid ? piecePosition(view, event.target) : a,
                      view.cell / 36,
                      targetValid,
                      colorOf(*this, playback.states()[static_cast<std::size_t>(event.piece)].owner)};
    // drawHit and drawShot index by the target unchecked, so this must come before them. Events
    // other than Hit and Fire draw nothing here.
    if (!targetValid) return;
    if (event.kind == Kind::Hit) drawHit(stage);
    if (event.kind == Kind::Fire) drawShot(stage);
}

}  // namespace vastrel::client::classic
