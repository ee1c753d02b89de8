// The panels beside the Tactical Combat window's map: the current piece's
// card, its weapon grid (ticks, reloads, to-hit badges, tooltips and the
// scroll arrows past six rows) and the target's card with the last shot's
// damage.

#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/combat/piece_card.h"
#include "client/classic/windows/combat/tactical_combat_screen.h"
#include "client/classic/windows/combat/tactical_drawing.h"
#include "client/classic/windows/combat/tactical_marks.h"
#include "client/classic/windows/combat/tactical_queries.h"
#include "client/classic/windows/combat/tactical_ui_state.h"
#include "client/classic/windows/parts/level_numeral.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/battle/tactical_battle.h"
#include "game/rules/rules.h"
#include "learn/name_tables.h"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::combat::PieceView;
using game::combat::TacticalBattle;
using game::combat::WeaponView;

constexpr char const* kArrowsPicture = "Pictures/Game/Buttons/BigUpDownArrows.bmp";
constexpr ImU32 kTickedFill = IM_COL32(0, 128, 128, 255);
constexpr ImU32 kHoverOutline = IM_COL32(168, 188, 255, 255);

// The weapon's own figures from the data set; none for a component the
// rules lack.
struct SlotNames {
    std::string component;
    std::string mount;
    std::string numeral;
};

SlotNames slotNames(TacticalBattle const& battle, PieceView const& piece, WeaponView const& weapon) {
    SlotNames names;
    game::Rules const& rules = battle.rules();
    if (weapon.component < 0) return names;
    if (game::Component const* const component = rules.component(static_cast<std::uint32_t>(weapon.component))) {
        names.component = component->name;
        names.numeral = levelNumeral(component->romanNumeral);
    }
    auto const& designs = battle.state().designs;
    if (piece.design < 0 || static_cast<std::size_t>(piece.design) >= designs.size()) return names;
    auto const& entries = designs[static_cast<std::size_t>(piece.design)].entries;
    std::int32_t const entry = weapon.slot[0];
    if (entry < 0 || static_cast<std::size_t>(entry) >= entries.size()) return names;
    game::DesignEntry const& used = entries[static_cast<std::size_t>(entry)];
    if (used.component != weapon.component || used.mount < 0) return names;
    if (game::Mount const* const mount = rules.mount(static_cast<std::uint32_t>(used.mount))) {
        names.mount = mount->shortName;
    }
    return names;
}

char const* weaponKindName(std::uint8_t kind) {
    switch (kind) {
    case 2: return "Seeking";
    case 4: return "Point-defense";
    default: return "Direct fire";
    }
}

void text(ImDrawList* list, float size, ImVec2 at, ImU32 colour, std::string_view shown) {
    list->AddText(ImGui::GetFont(), size, at, colour, shown.data(), shown.data() + shown.size());
}

// The selected piece when the side giving orders may change its ticks.
bool mayTick(TacticalBattle const& battle, PieceView const& piece) {
    TacticalUiState const& state = tacticalUiState();
    return state.begun && !state.resolving && takesOrdersFrom(piece, battle.sideGivingOrders());
}

void weaponTooltip(TacticalBattle const& battle, PieceView const& piece, WeaponSlot slot, SlotNames const& names,
                   bool ticked) {
    WeaponView const& weapon = piece.weapons[static_cast<std::size_t>(slot.weapon)];
    TacticalUiState const& state = tacticalUiState();
    ImGui::BeginTooltip();
    ImGui::TextUnformatted(names.component.c_str());
    greyText(core::format("{} · reload {} · reach {}", weaponKindName(weapon.kind), weapon.reload_rate, weapon.range));
    greyText(ticked ? "Ticked: fires when you click an enemy. Click to untick." : "Not ticked. Click to tick.");
    PieceView const* const target =
        isTacticalPiece(battle, state.currentTarget) ? &battle.views()[static_cast<std::size_t>(state.currentTarget)]
                                                     : nullptr;
    if (target != nullptr && target->alive) {
        std::string const refusal = battle.checkFire(state.selectedPiece, slot.weapon, state.currentTarget, slot.instance);
        if (!refusal.empty()) {
            ImGui::TextColored(ImVec4(1.0F, 0.6F, 0.4F, 1.0F), "%s", refusal.c_str());
        } else {
            ImGui::Text("At the target: %d%% to hit, %d damage",
                        battle.hitChance(state.selectedPiece, slot.weapon, state.currentTarget),
                        battle.expectedDamage(state.selectedPiece, slot.weapon, state.currentTarget));
        }
    }
    ImGui::EndTooltip();
}

void weaponCell(TacticalDraw const& frame, PieceView const& piece, WeaponSlot slot, std::size_t k, ImVec2 at) {
    TacticalBattle const& battle = frame.battle;
    TacticalUiState& state = tacticalUiState();
    float const r = frame.ratio;
    ImVec2 const min = frame.at(at.x, at.y);
    auto const point = [&](float x, float y) { return frame.at(at.x + x, at.y + y); };
    ImGui::SetCursorScreenPos(min);
    ImGui::PushID(static_cast<int>(k));
    bool const clicked = ImGui::InvisibleButton("##weapon", ImVec2(36 * r, 36 * r));
    ImGui::PopID();
    bool const hovered = ImGui::IsItemHovered();
    bool const orders = mayTick(battle, piece);
    if (clicked && orders) {
        if (state.weaponTicks.size() <= k) state.weaponTicks.resize(k + 1, 0);
        state.weaponTicks[k] = state.weaponTicks[k] != 0 ? 0 : 1;
        tacticalOrderLog().emplace_back(learn::tacticalOrderName(game::combat::TacticalOrder::ToggleWeapon));
    }
    bool const ticked = k < state.weaponTicks.size() && state.weaponTicks[k] != 0;
    ImDrawList* const list = ImGui::GetWindowDrawList();
    if (ticked) list->AddRectFilled(min, point(36, 36), kTickedFill);

    WeaponView const& weapon = piece.weapons[static_cast<std::size_t>(slot.weapon)];
    SlotNames const names = slotNames(battle, piece, weapon);
    bool const exists = hasSlot(piece, slot);
    if (frame.ui.textures != nullptr && weapon.component >= 0) {
        if (game::Component const* const component = battle.rules().component(static_cast<std::uint32_t>(weapon.component))) {
            addPicture(list, frame.ui.textures->componentIcon(component->picture), point(2, 2), point(34, 34),
                       exists ? IM_COL32_WHITE : IM_COL32(255, 80, 80, 150));
        }
    }
    int const bars = slotReloadShown(piece, slot);
    for (int l = 0; l < bars; ++l) {
        float const x = 32 - 4 * static_cast<float>(l);
        list->AddRectFilled(point(x, 2), point(x + 3, 8), IM_COL32(255, 0, 0, 255));
    }
    float const small = 10 * r;
    if (!names.mount.empty()) text(list, small, point(2, 1), IM_COL32_WHITE, names.mount);
    if (!names.numeral.empty()) {
        float const wide = ImGui::GetFont()->CalcTextSizeA(small, 1e9F, 0, names.numeral.c_str()).x;
        ImVec2 const corner = point(34, 34);
        text(list, small, ImVec2(corner.x - wide, corner.y - small), IM_COL32_WHITE, names.numeral);
    }
    if (classicSettings().show_to_hit_chances && orders && state.hoverTarget >= 0 && exists &&
        slotReload(piece, slot) == 0 &&
        battle.checkFire(state.selectedPiece, slot.weapon, state.hoverTarget, slot.instance).empty()) {
        std::string const badge =
            core::format("{}%", battle.hitChance(state.selectedPiece, slot.weapon, state.hoverTarget));
        ImVec2 const extent = ImGui::GetFont()->CalcTextSizeA(small, 1e9F, 0, badge.c_str());
        ImVec2 const right = point(34, 1);
        ImVec2 const place(right.x - extent.x, right.y);
        list->AddRectFilled(ImVec2(place.x - 1, place.y), ImVec2(right.x + 1, place.y + extent.y),
                            IM_COL32(0, 0, 0, 160));
        text(list, small, place, IM_COL32(255, 255, 0, 255), badge);
    }
    if (hovered) {
        list->AddRect(min, point(36, 36), kHoverOutline, 0, 0, 1);
        weaponTooltip(battle, piece, slot, names, ticked);
    }
}

// One of the two arrows: true when pressed.
bool scrollArrow(TacticalDraw const& frame, char const* id, bool down, float y, bool enabled) {
    ImGui::SetCursorScreenPos(frame.at(frame.width - 232, y));
    ImGui::PushID(id);
    ImGui::BeginDisabled(!enabled);
    bool const pressed = ImGui::InvisibleButton("##arrow", ImVec2(64 * frame.ratio, 17 * frame.ratio));
    ImGui::EndDisabled();
    ImGui::PopID();
    int const row = !enabled ? 51 : ImGui::IsItemActive() ? 34 : ImGui::IsItemHovered() ? 17 : 0;
    if (frame.ui.textures != nullptr) {
        addPicture(ImGui::GetWindowDrawList(),
                   frame.ui.textures->region(kArrowsPicture, down ? 64 : 0, row, 64, 17, false),
                   ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), IM_COL32_WHITE);
    }
    return pressed && enabled;
}

void drawWeaponGrid(TacticalDraw const& frame, TacticalCombatScreen& window) {
    TacticalBattle const& battle = frame.battle;
    TacticalUiState const& state = tacticalUiState();
    if (state.selectedPiece != window.weaponsPiece) {
        window.weaponsPiece = state.selectedPiece;
        window.weaponsScroll = 0;
    }
    bool const valid = isTacticalPiece(battle, state.selectedPiece);
    std::vector<WeaponSlot> slots;
    if (valid) {
        syncWeaponTicks(battle);
        slots = weaponSlots(battle.views()[static_cast<std::size_t>(state.selectedPiece)]);
    }
    int const rows = static_cast<int>((slots.size() + 5) / 6);
    int const rowsShown = frame.wide() ? 6 : 5;
    float const left = frame.width - 232;
    ImGui::SetCursorScreenPos(frame.at(left, 102));
    ImGui::BeginGroup();
    ImGui::Dummy(ImVec2(216 * frame.ratio, (frame.wide() ? 217 : 181) * frame.ratio));
    if (valid) {
        PieceView const& piece = battle.views()[static_cast<std::size_t>(state.selectedPiece)];
        window.weaponsScroll = std::clamp(window.weaponsScroll, 0, std::max(rows - rowsShown, 0));
        std::size_t const first = static_cast<std::size_t>(6 * window.weaponsScroll);
        std::size_t const end = std::min(slots.size(), static_cast<std::size_t>(6 * (window.weaponsScroll + rowsShown)));
        for (std::size_t k = first; k < end; ++k) {
            std::size_t const shown = k - first;
            ImVec2 const at(left + 36 * static_cast<float>(shown % 6), 102 + 36 * static_cast<float>(shown / 6));
            weaponCell(frame, piece, slots[k], k, at);
        }
    }
    ImGui::EndGroup();
    ImVec2 const groupMin = ImGui::GetItemRectMin();
    ImVec2 const groupMax = ImGui::GetItemRectMax();
    drawSlotGrid(frame.ui, frame.corner, ImVec2(left, 102), rowsShown);
    frame.ui.tagArea("tactical-combat:weapons", groupMin, groupMax);
    if (rows <= rowsShown) return;
    float const up = frame.wide() ? 319 : 283;
    if (scrollArrow(frame, "##weaponsUp", false, up, window.weaponsScroll > 0)) --window.weaponsScroll;
    if (scrollArrow(frame, "##weaponsDown", true, up + 17, window.weaponsScroll < rows - rowsShown)) {
        ++window.weaponsScroll;
    }
}

void drawCurrentPanel(TacticalDraw const& frame) {
    TacticalBattle const& battle = frame.battle;
    std::int32_t const selected = tacticalUiState().selectedPiece;
    float const left = frame.width - 232;
    ImGui::SetCursorScreenPos(frame.at(left, 36));
    bool const clicked = ImGui::InvisibleButton("##currentPanel", ImVec2(216 * frame.ratio, 64 * frame.ratio));
    frame.ui.tagArea("tactical-combat:piece", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    if (!isTacticalPiece(battle, selected)) return;
    PieceView const& piece = battle.views()[static_cast<std::size_t>(selected)];
    std::string const move = core::format("{}/{}", piece.movement, piece.speed);
    drawTacticalPieceCard(frame.ui, frame.corner, ImVec2(left, 36), battle.state(), battle.views(), selected, "Move",
                          move, frame.scene);
    if (!clicked) return;
    ScreenArgs args;
    args.index = selected;
    frame.ui.openScreen(ScreenId::CombatPieceReport, std::move(args));
}

void drawTargetPanel(TacticalDraw const& frame) {
    if (!frame.wide()) return;
    TacticalBattle const& battle = frame.battle;
    TacticalUiState const& state = tacticalUiState();
    float const left = frame.width - 232;
    ImGui::SetCursorScreenPos(frame.at(left, 373));
    ImGui::Dummy(ImVec2(216 * frame.ratio, 100 * frame.ratio));
    frame.ui.tagArea("tactical-combat:target", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    if (isTacticalPiece(battle, state.currentTarget)) {
        std::string distance;
        if (isTacticalPiece(battle, state.selectedPiece) &&
            battle.views()[static_cast<std::size_t>(state.selectedPiece)].alive) {
            distance = std::to_string(battle.distance(state.selectedPiece, state.currentTarget));
        }
        drawTacticalPieceCard(frame.ui, frame.corner, ImVec2(left, 373), battle.state(), battle.views(),
                              state.currentTarget, "Dist", distance, frame.scene);
    }
    if (!state.showDamage) return;
    ImDrawList* const list = ImGui::GetWindowDrawList();
    ImVec2 const start = frame.at(frame.width - 230, 439);
    list->PushClipRect(start, frame.at(frame.width - 10, 459), true);
    float const size = ImGui::GetFontSize();
    ImVec2 at = start;
    auto const part = [&](std::string const& shown, ImU32 colour) {
        text(list, size, at, colour, shown);
        at.x += ImGui::GetFont()->CalcTextSizeA(size, 1e9F, 0, shown.c_str()).x;
    };
    part("Damage: ", IM_COL32_WHITE);
    part(std::to_string(state.shotDamage[0]), IM_COL32(0, 0, 255, 255));
    part("/", IM_COL32_WHITE);
    part(std::to_string(state.shotDamage[1]), IM_COL32(255, 0, 0, 255));
    list->PopClipRect();
}

}  // namespace

void drawTacticalPanels(TacticalDraw const& frame, TacticalCombatScreen& window) {
    drawCurrentPanel(frame);
    drawWeaponGrid(frame, window);
    drawTargetPanel(frame);
}

}  // namespace vastrel::client::classic
