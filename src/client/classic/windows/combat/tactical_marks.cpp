// The tactical piece card, the target reticle and the facing arrow.

#include "client/classic/windows/combat/tactical_marks.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/windows/combat/combat_scene.h"
#include "client/classic/windows/combat/piece_card.h"
#include "client/classic/windows/combat/piece_facing.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/model/battle_record.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cmath>

namespace vastrel::client::classic {
namespace {

using game::combat::PieceView;
using PieceKind = game::BattleRecord::PieceKind;

// Draws what the tactical window shows of one piece: its card, the target reticle and the facing
// arrow. The figures (pip counts, texts, marker colour, arrow corners) come from functions that
// draw nothing, and the draw functions turn them into ImGui primitives. The card takes its
// picture, name and size text first, hands them to drawPieceCard, then lays the marker and the
// bars over the result. Lengths are in classic units and grow with the UI scale; nothing is kept
// between calls.
constexpr ImU32 kBlue = IM_COL32(0, 0, 255, 255);
constexpr ImU32 kRed = IM_COL32(255, 0, 0, 255);
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kBarFrame = IM_COL32(79, 101, 162, 255);
constexpr ImU32 kArrow = IM_COL32(120, 220, 255, 255);
constexpr int kBarPips = 50;

// Null for a negative index or one past the end, so callers test the result to tell pieces without
// a design. The pointer looks into state.designs and holds only while that vector is unchanged.
game::Design const* designOf(game::GameState const& state, std::int32_t design) {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return nullptr;
    return &state.designs[static_cast<std::size_t>(design)];
}

// The negative hull has to be turned away before the cast: -1 would become 4294967295 as an
// unsigned index.
game::Hull const* hullOf(game::Rules const* rules, game::Design const* design) {
    if (rules == nullptr || design == nullptr || design->hull < 0) return nullptr;
    return rules->vehicleSize(static_cast<std::uint32_t>(design->hull));
}

// A design that resolves decides the picture alone: if its textures, hull or race set do not
// serve, the result is empty and the planet is not tried.
Picture portraitOf(CombatScene const& scene, game::GameState const& state, PieceView const& piece) {
    TextureCache* const textures = scene.ui.textures;
    if (game::Design const* const design = designOf(state, piece.design)) {
        game::Hull const* const hull = hullOf(scene.rules, design);
        std::string const set = combatRaceSet(scene, piece.owner);
        if (textures == nullptr || hull == nullptr || !plainRaceSet(set)) return {};
        Picture portrait = textures->designPortrait(set, *hull, design->picture);
        // The mini picture stands in only when the set has no portrait for this hull and picture.
        if (portrait.empty()) portrait = textures->vehicleMini(set, *hull, design->picture, true, 0);
        return portrait;
    }
    if (piece.planet >= 0) {
        if (game::Object const* const object = state.findObject(game::ObjectId{piece.planet})) {
            return objectPicture(scene.ui, *object);
        }
    }
    return {};
}

// Turns card offsets into screen points. The dialog corner is already in screen pixels and stays
// unscaled; with dialog (100, 50), at (10, 20) and ratio 2, place(2, 42) gives (124, 174).
struct Place {
    ImVec2 dialog;
    ImVec2 at;
    float ratio;

    [[nodiscard]] ImVec2 operator()(float x, float y) const noexcept {
        return {dialog.x + (at.x + x) * ratio, dialog.y + (at.y + y) * ratio};
    }
};

void drawBars(UiContext const& ui, Place const& place, PieceView const& piece) {
    ImDrawList* const list = ImGui::GetWindowDrawList();
    // The frame line never gets thinner than one pixel, even at a UI scale below 1.
    list->AddRect(place(2, 42), place(205, 62), kBarFrame, 0, 0, std::max(place.ratio, 1.0F));
    int const shields = shieldPips(piece.shields, piece.shields_max);
    for (int k = 0; k < shields; ++k) {
        // Each pip is 3 wide with a gap of 1. The last of the 50 starts at 4 + 4 * 49 = 200 and
        // ends at 203, inside the frame's edge at 205.
        auto const x = static_cast<float>(4 + 4 * k);
        list->AddRectFilled(place(x, 44), place(x + 3, 51), kBlue);
    }
    int const structure = structurePips(piece.damage);
    for (int k = 0; k < structure; ++k) {
        auto const x = static_cast<float>(4 + 4 * k);
        list->AddRectFilled(place(x, 53), place(x + 3, 60), kRed);
    }
    if (piece.kind != PieceKind::Planet) return;
    std::string const left = planetHitPoints(piece.hit_points);
    // The small font may be absent, as may the whole font set; ImGui's current font then serves.
    ImFont* const font = ui.fonts != nullptr && ui.fonts->small != nullptr ? ui.fonts->small : ImGui::GetFont();
    float const size = 10 * place.ratio;
    float const width = font->CalcTextSizeA(size, 1e9F, 0, left.c_str()).x;
    // The number is aligned right: its end is fixed and its start found from the measured width.
    // The black box goes in first, since red digits would be lost on the red structure pips
    // beneath.
    ImVec2 const end = place(202, 52);
    ImVec2 const start(end.x - width, end.y);
    list->AddRectFilled(ImVec2(start.x - 2 * place.ratio, start.y), ImVec2(end.x, end.y + 9 * place.ratio),
                        IM_COL32(0, 0, 0, 255));
    list->AddText(font, size, start, kRed, left.c_str());
}

}  // namespace

// Rounds up so that a trace of shields still shows: 1 of 1000 gives (50 + 999) / 1000 = 1 pip.
// Shields above the maximum stop at 50, and the 64-bit product keeps large values from
// overflowing.
int shieldPips(std::int32_t shields, std::int32_t maximum) noexcept {
    if (shields <= 0 || maximum <= 0) return 0;
    std::int64_t const scaled = std::int64_t{kBarPips} * shields;
    return static_cast<int>(std::min<std::int64_t>(kBarPips, (scaled + maximum - 1) / maximum));
}

// Also rounds up: 99 percent damage gives (50 + 98) / 100 = 1 pip, 97 gives 248 / 100 = 2.
// Negative damage is capped at the full 50.
int structurePips(std::int32_t damagePercent) noexcept {
    if (damagePercent > 99) return 0;
    std::int64_t const left = (std::int64_t{100} - damagePercent) * kBarPips + 98;
    return static_cast<int>(std::min<std::int64_t>(kBarPips, left / 100));
}

// Thousands are cut, not rounded: 1999 reads "1k".
std::string planetHitPoints(std::int64_t hitPoints) {
    if (hitPoints < 1000) return core::format("{}", std::max<std::int64_t>(hitPoints, 0));
    return core::format("{}k", hitPoints / 1000);
}

// The order of the tests matters: kinds are named only when no design resolves, and a planet with
// a design gets an empty text before any hull is looked up.
std::string tacticalSizeText(game::Rules const* rules, game::GameState const& state, PieceView const& piece) {
    game::Design const* const design = designOf(state, piece.design);
    if (design == nullptr) {
        if (piece.kind == PieceKind::Obstacle) return "Obstacle";
        if (piece.kind == PieceKind::Seeker) return "Seeker";
        return {};
    }
    if (piece.kind == PieceKind::Planet) return {};
    // Several stacks are listed one by one, as in "A x3, ? x2", where the question mark is a stack
    // whose design does not resolve. A group of one stack or none uses the piece's own design and
    // count below.
    if (piece.kind == PieceKind::UnitGroup && piece.stacks.size() > 1) {
        std::string joined;
        for (game::UnitStack const& stack : piece.stacks) {
            game::Design const* const stackDesign = designOf(state, stack.design);
            joined += core::format("{}{} x{}", joined.empty() ? "" : ", ",
                                   stackDesign != nullptr ? stackDesign->name : std::string("?"), stack.count);
        }
        return joined;
    }
    if (piece.kind == PieceKind::UnitGroup) return core::format("{} x{}", design->name, piece.count);
    game::Hull const* const hull = hullOf(rules, design);
    return hull != nullptr ? hull->name : std::string();
}

// The leader test comes first, because a leader that also has a group index would otherwise turn
// red.
std::optional<ImU32> groupMarkerColour(PieceView const& piece) noexcept {
    if (piece.is_leader) return kBlue;
    if (piece.leader >= 0 || piece.group >= 0) return kRed;
    return std::nullopt;
}

// Angle 0 points up the screen, as y grows downwards, and a growing angle turns clockwise. At
// ratio 1 the tip lies 11 from the centre, the head's base runs through the centre 7.7 to each
// side, and the shaft reaches 8.8 back with a half width of 2.75.
FacingArrow facingArrow(float ratio, ImVec2 centre, int facing) noexcept {
    float const length = 11 * ratio;
    float const angle = facingOfDirection(facing);
    float const s = std::sin(angle);
    float const c = std::cos(angle);
    float const cx = centre.x;
    float const cy = centre.y;
    FacingArrow arrow;
    arrow.tip = ImVec2(cx + length * s, cy - length * c);
    arrow.left = ImVec2(cx - 0.7F * length * c, cy - 0.7F * length * s);
    arrow.right = ImVec2(cx + 0.7F * length * c, cy + 0.7F * length * s);
    float const w = 0.25F * length;
    float const back = 0.8F * length;
    // The corners follow the outline, front left, front right, back right, back left; another
    // order would cross the quad's edges.
    arrow.shaft = {ImVec2(cx - w * c, cy - w * s), ImVec2(cx + w * c, cy + w * s),
                   ImVec2(cx + w * c - back * s, cy + w * s + back * c),
                   ImVec2(cx - w * c - back * s, cy - w * s + back * c)};
    return arrow;
}

void drawTacticalPieceCard(UiContext& ui, ImVec2 dialog, ImVec2 at, game::GameState const& state,
                           std::vector<PieceView> const& pieces, int piece, std::optional<std::string_view> secondLabel,
                           std::string_view secondValue, CombatScene const& scene) {
    if (piece < 0 || static_cast<std::size_t>(piece) >= pieces.size()) return;
    PieceView const& shown = pieces[static_cast<std::size_t>(piece)];
    std::string const name = combatantLabel(scene, piece);
    std::string const size = tacticalSizeText(scene.rules, state, shown);
    PieceCard card;
    card.portrait = portraitOf(scene, state, shown);
    card.name = name;
    card.nameColor = shown.alive ? kWhite : kRed;
    card.size = size;
    card.secondLabel = secondLabel;
    card.secondValue = secondValue;
    card.secondTop = 32;  // the bars' frame starts at 42
    card.owner = shown.owner < 0 ? game::EmpireId::none() : game::EmpireId{shown.owner};
    // The card goes first because later primitives paint over earlier ones in a draw list; the
    // marker and bars would otherwise be covered.
    drawPieceCard(ui, dialog, at, state, card);

    Place const place{dialog, at, ui.uiScale()};
    if (std::optional<ImU32> const marker = groupMarkerColour(shown)) {
        ImGui::GetWindowDrawList()->AddRectFilled(place(31, 3), place(39, 11), *marker);
    }
    // Seekers and obstacles end here without bars, though a group marker may already be drawn.
    if (shown.kind == PieceKind::Seeker || shown.kind == PieceKind::Obstacle) return;
    drawBars(ui, place, shown);
}

// The four strokes run from 4 to 15 units out, crossing the circle at 10 and leaving the centre
// open over the target. Zero segments lets ImGui choose how many the circle needs.
void drawTargetReticle(UiContext const& ui, ImDrawList* list, ImVec2 centre, ImU32 colour) {
    float const r = ui.uiScale();
    float const width = 1.6F * r;
    list->AddCircle(centre, 10 * r, colour, 0, width);
    list->AddLine(ImVec2(centre.x - 15 * r, centre.y), ImVec2(centre.x - 4 * r, centre.y), colour, width);
    list->AddLine(ImVec2(centre.x + 4 * r, centre.y), ImVec2(centre.x + 15 * r, centre.y), colour, width);
    list->AddLine(ImVec2(centre.x, centre.y - 15 * r), ImVec2(centre.x, centre.y - 4 * r), colour, width);
    list->AddLine(ImVec2(centre.x, centre.y + 4 * r), ImVec2(centre.x, centre.y + 15 * r), colour, width);
}

void drawFacingArrow(float scale, float divisor, ImDrawList* list, ImVec2 centre, int facing) {
    // A divisor of zero or less leaves the scale as it is instead of dividing by it; scale 2 over
    // divisor 4 gives 0.5, an arrow head 5.5 long.
    float const ratio = divisor > 0 ? scale / divisor : scale;
    FacingArrow const arrow = facingArrow(ratio, centre, facing);
    list->AddTriangleFilled(arrow.tip, arrow.left, arrow.right, kArrow);
    list->AddQuadFilled(arrow.shaft[0], arrow.shaft[1], arrow.shaft[2], arrow.shaft[3], kArrow);
}

}  // namespace vastrel::client::classic
