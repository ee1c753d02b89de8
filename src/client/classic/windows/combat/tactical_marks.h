#pragma once
// What the tactical combat window draws of one piece of the live battle:
// its card beside the map (the combat piece card with what only a live
// battle knows: the group marker, shield and structure bars and a
// planet's hit points), the reticle over a target and the arrow of a
// facing. The figures apart from the drawing, for their tests.

#include "game/battle/piece_view.h"

#include <imgui.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
struct GameState;
class Rules;
}  // namespace vastrel::game

namespace vastrel::client::classic {

class UiContext;
struct CombatScene;

// Pips of the 50-pip bars: shields rounded up, none without shields.
[[nodiscard]] int shieldPips(std::int32_t shields, std::int32_t maximum) noexcept;
// Structure left by the damage percent; none at 100.
[[nodiscard]] int structurePips(std::int32_t damagePercent) noexcept;
// "999", or "12k" from 1000 on; 0 for less than nothing.
[[nodiscard]] std::string planetHitPoints(std::int64_t hitPoints);
// The card's "Size" line: the hull's name, a unit group's stacks, or what
// a piece without a design is.
[[nodiscard]] std::string tacticalSizeText(game::Rules const* rules, game::GameState const& state,
                                           game::combat::PieceView const& piece);
// The group marker's colour: blue for a leader, red for a follower; none.
[[nodiscard]] std::optional<ImU32> groupMarkerColour(game::combat::PieceView const& piece) noexcept;

// The arrow of a facing (0 ... 7) around a centre: its head and its shaft.
struct FacingArrow {
    ImVec2 tip;
    ImVec2 left;
    ImVec2 right;
    std::array<ImVec2, 4> shaft;
};
[[nodiscard]] FacingArrow facingArrow(float ratio, ImVec2 centre, int facing) noexcept;

// The card of one piece of the battle at a classic offset `at` from the
// dialog's top-left screen point: `state` is the battle's, the scene gives
// the owner's race pictures. Nothing for an index outside the pieces.
void drawTacticalPieceCard(UiContext& ui, ImVec2 dialog, ImVec2 at, game::GameState const& state,
                           std::vector<game::combat::PieceView> const& pieces, int piece,
                           std::optional<std::string_view> secondLabel, std::string_view secondValue,
                           CombatScene const& scene);
void drawTargetReticle(UiContext const& ui, ImDrawList* list, ImVec2 centre, ImU32 colour);
// `scale` over `divisor` is the ratio of the UI scale.
void drawFacingArrow(float scale, float divisor, ImDrawList* list, ImVec2 centre, int facing);

}  // namespace vastrel::client::classic
