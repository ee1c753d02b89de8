// The combat replay's side: the card of the piece under the mouse and the
// panel of the combat turn's events (or the empty weapon grid).
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/combat/combat_replay_screen.h"
#include "client/classic/windows/combat/piece_card.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <string>

namespace vastrel::client::classic {
namespace {

using game::BattleRecord;
using PieceKind = BattleRecord::PieceKind;

// Layout units, as is kRowHeight. drawPanel multiplies both by the interface scale only for the
// size it hands to beginRows.
constexpr float kPanelWidth = 216;
constexpr float kRowHeight = 36;

// Null for a negative index or one past the end of the state's designs, so callers must be ready
// for a piece without a design.
game::Design const* designOf(game::GameState const& state, std::int32_t design) {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return nullptr;
    return &state.designs[static_cast<std::size_t>(design)];
}

// Whole rows that fit between the card above and the buttons below. A layout 600 high leaves 244
// units, 6 rows; one 768 high leaves 412, which would be 11 and is held to 8. The lower bound
// keeps one row on a very low layout.
int panelRows(ClassicLayout const& layout) {
    auto const rows = static_cast<int>((layout.height - 234 - 19 - 1 - 102) / kRowHeight);
    return std::clamp(rows, 1, 8);
}

}  // namespace

void CombatReplayScreen::drawCard(UiContext& ui, ImVec2 dialogMin, CombatScene const& scene, int piece) {
    std::vector<CombatPlayback::PieceState> const& states = scene.playback.states();
    // The index is used on both the record's pieces and the playback's states, so it must lie
    // within both; otherwise no card is drawn.
    if (piece < 0 || static_cast<std::size_t>(piece) >= scene.record.pieces.size() ||
        static_cast<std::size_t>(piece) >= states.size()) {
        return;
    }
    BattleRecord::Piece const& combatant = scene.record.pieces[static_cast<std::size_t>(piece)];
    CombatPlayback::PieceState const& now = states[static_cast<std::size_t>(piece)];
    // Taken from the playback's state at its current position, not from the recorded piece. -1
    // stands for no owner and becomes EmpireId::none() on the card.
    std::int32_t const owner = now.unowned ? -1 : now.owner;
    bool const colony = combatant.kind == PieceKind::Planet;
    game::Design const* const design = colony ? nullptr : designOf(scene.state, combatant.design);
    game::Hull const* const hull = colony ? nullptr : combatantHull(scene, piece);

    PieceCard card;
    if (hull != nullptr && design != nullptr) {
        std::string const set = combatRaceSet(scene, owner);
        if (ui.textures != nullptr && plainRaceSet(set)) {
            card.portrait = ui.textures->designPortrait(set, *hull, design->picture);
        }
        // Reached with an empty portrait when there is no texture cache, the set's name is not a
        // plain one, or the cache gave no portrait.
        if (card.portrait.empty()) card.portrait = combatantPicture(scene, piece, owner).picture;
    } else if (combatant.planet.value >= 0) {
        if (game::Object const* const object = scene.state.findObject(combatant.planet)) {
            card.portrait = objectPicture(ui, *object);
        }
    }
    std::string const name = combatantLabel(scene, piece);
    std::string size;
    // A ship reads "hull (design)"; without a hull the design's name stands alone, and a planet's
    // line stays empty.
    if (design != nullptr) size = hull != nullptr ? core::format("{} ({})", hull->name, design->name) : design->name;
    card.name = name;
    card.size = size;
    card.owner = owner < 0 ? game::EmpireId::none() : game::EmpireId{owner};
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    drawPieceCard(ui, dialogMin, ImVec2(layout.width - 232, 36), scene.state, card);
}

void CombatReplayScreen::drawPanel(UiContext& ui, Dialog const& dialog, CombatScene const& scene) {
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    int const rows = panelRows(layout);
    // The bottom edge is fixed and the panel grows upwards: with 8 rows at height 768 the top is
    // at 226, and the list ends 19 units above the buttons.
    ImVec2 const at(layout.width - 232, layout.height - 234 - 19 - kRowHeight * static_cast<float>(rows) - 1);
    ImVec2 const dialogMin = dialog.painter.toScreen(dialog.rect.left, dialog.rect.top);
    if (!classicSettings().replay_events) {
        // Emptied so that panelLines() reports none while the slot grid is shown.
        lines_.clear();
        drawSlotGrid(ui, dialogMin, at, rows);
        return;
    }
    float const ratio = ui.uiScale();
    lines_ = replayPanelLines(scene);
    ImGui::SetCursorScreenPos(dialog.painter.toScreen(dialog.rect.left + at.x, dialog.rect.top + at.y));
    beginRows(dialog.painter, "##events",
              ImVec2(kPanelWidth * ratio, (kRowHeight * static_cast<float>(rows) + 1) * ratio),
              ImGui::GetTextLineHeightWithSpacing() / std::max(ratio, 0.01F));
    ImGui::PushTextWrapPos(0);
    for (ReplayLine const& line : lines_) {
        // Colour 0 keeps the current text colour. The push and the pop need the same condition, or
        // ImGui's style stack goes out of balance.
        if (line.colour != 0) ImGui::PushStyleColor(ImGuiCol_Text, line.colour);
        ImGui::TextUnformatted(line.text.data(), line.text.data() + line.text.size());
        if (line.colour != 0) ImGui::PopStyleColor();
        // The item rectangle is that of the last item submitted, so the tag has to follow its text
        // directly.
        if (line.heading) {
            script::recordTag("combat-replay:" + line.text, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        }
    }
    auto const applied = static_cast<std::int64_t>(scene.playback.position());
    // Scrolls to the end only when the position has changed, which leaves the player free to
    // scroll back while the replay stands still. It must come after the lines, since ImGui scrolls
    // to the current cursor position.
    if (applied != eventsShown_) {
        ImGui::SetScrollHereY(1.0F);
        eventsShown_ = applied;
    }
    ImGui::PopTextWrapPos();
    endRows(dialog.painter);
}

}  // namespace vastrel::client::classic
