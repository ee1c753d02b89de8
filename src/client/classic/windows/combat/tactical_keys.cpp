// The tactical combat window's keys, pickers, popup notices and map line.

#include "client/classic/windows/combat/tactical_keys.h"

#include "client/classic/kit/escape_keys.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/tactical_handover.h"
#include "client/classic/windows/combat/combat_scene.h"
#include "client/classic/windows/combat/tactical_combat_screen.h"
#include "client/classic/windows/combat/tactical_queries.h"
#include "client/classic/windows/combat/tactical_ui_state.h"
#include "client/classic/windows/parts/popups.h"
#include "game/battle/tactical_battle.h"
#include "game/rules/rules.h"
#include "learn/name_tables.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::combat::PieceView;
using game::combat::TacticalBattle;
using game::combat::TacticalOrder;

// The picker's rows are built from this array and the chosen row indexes it again, so row 3 means
// groups of 15. Sizes can be changed here alone.
constexpr std::array<int, 8> kFighterGroups = {5, 8, 10, 15, 20, 30, 40, 50};
constexpr ImGuiWindowFlags kPopupFlags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav;

// Key repeat is off, so holding a key down acts once.
bool pressed(ImGuiKey key) { return ImGui::IsKeyPressed(key, false); }

// Takes the piece from the shared selection without checking it. Callers first make sure that
// selectedOwnPiece finds one; a group or formation that does not apply is passed as they choose,
// with -1 for no formation.
void queueForSelected(std::uint8_t kind, TacticalBattle const& battle, std::int32_t group, std::int32_t formation) {
    TacticalOrder order = defaultTacticalOrder(kind, battle.sideGivingOrders());
    order.piece = tacticalUiState().selectedPiece;
    order.group = group;
    order.formation = formation;
    queueTacticalOrder(std::move(order));
}

// Shift+A ticks what can fire now, Shift+C nothing.
void setTicks(TacticalBattle const& battle, bool ready) {
    PieceView const* const piece = selectedOwnPiece(battle);
    if (piece == nullptr) return;
    // The ticks are brought in line with the piece first, because their count sizes the empty list
    // and they are compared below.
    syncWeaponTicks(battle);
    TacticalUiState& ui = tacticalUiState();
    std::vector<std::uint8_t> ticks = ready ? readySlots(*piece) : std::vector<std::uint8_t>(ui.weaponTicks.size(), 0);
    // Returning here keeps a key press that changes nothing out of the order log.
    if (ticks == ui.weaponTicks) return;
    ui.weaponTicks = std::move(ticks);
    tacticalOrderLog().emplace_back(learn::tacticalOrderName(TacticalOrder::ToggleWeapon));
}

// Reached only once the battle has begun, the playback has caught up and orders are wanted;
// tacticalKeys checks this. Most keys queue an order or change the shared state and leave the
// battle itself untouched.
void orderKeys(UiContext& ui, TacticalCombatScreen& window, TacticalBattleHandover const& held) {
    TacticalBattle const& battle = *held.battle;
    TacticalUiState& state = tacticalUiState();
    ImGuiIO const& io = ImGui::GetIO();
    bool const plain = !io.KeyCtrl && !io.KeyAlt && !io.KeyShift;
    bool const mayAct = selectedOwnPiece(battle) != nullptr;
    std::int32_t const side = battle.sideGivingOrders();

    if ((io.KeyCtrl || io.KeyAlt) && pressed(ImGuiKey_0)) clearGroupOfSelected(held);
    // ImGui's digit keys are consecutive, so n = 3 gives ImGuiKey_3. Zero is handled above because
    // it clears a group instead of naming one.
    for (int n = 1; n <= 9; ++n) {
        if (!pressed(static_cast<ImGuiKey>(ImGuiKey_0 + n)) || !mayAct) continue;
        // Alt is tested first, so Ctrl+Alt with a digit is taken as Alt.
        if (io.KeyAlt) {
            // Kept in the shared state because the formation picker answers in a later frame and
            // then needs the number for its SetLeader order.
            state.groupNumber = n;
            if (groupOrderAccepted(state, battle, state.selectedPiece, n)) state.picker = 4;
        } else if (io.KeyCtrl) {
            queueForSelected(TacticalOrder::SetMember, battle, n, -1);
        }
    }
    bool spaced = false;
    if (plain) {
        if (pressed(ImGuiKey_L) && mayAct) ui.openScreen(ScreenId::LaunchRecover, ScreenArgs{});
        if (pressed(ImGuiKey_T)) dropTroops(held);
        // The key only arms a mode: 1 asks for a click on the enemy to ram, 2 on the ship to
        // board. Escape sets it back to 0.
        if (pressed(ImGuiKey_R)) state.clickMode = 1;
        if (pressed(ImGuiKey_C)) state.clickMode = 2;
        if (pressed(ImGuiKey_E)) queueTacticalOrder(defaultTacticalOrder(TacticalOrder::EndPhase, side));
        if (pressed(ImGuiKey_Space)) {
            selectNextPiece(window, battle, false, false);
            spaced = true;
        }
    }
    // N and B match the left and right halves of the first selector pair, F and D those of the
    // second, as they pass the same two flags.
    if (io.KeyCtrl && !io.KeyAlt) {
        if (pressed(ImGuiKey_N) && !spaced) selectNextPiece(window, battle, false, false);
        if (pressed(ImGuiKey_B)) selectNextPiece(window, battle, false, true);
        if (pressed(ImGuiKey_F)) selectNextPiece(window, battle, true, false);
        if (pressed(ImGuiKey_D)) selectNextPiece(window, battle, true, true);
    }
    // Kept apart from the plain keys, where C arms boarding instead of clearing the ticks.
    if (io.KeyShift && !io.KeyCtrl && !io.KeyAlt) {
        if (pressed(ImGuiKey_A)) setTicks(battle, true);
        if (pressed(ImGuiKey_C)) setTicks(battle, false);
    }
}

struct PickerText {
    char const* title;
    char const* header;
};

// Kinds 2 and 3 look the same but are answered differently: 2 goes on to the formation picker, 3
// queues a SetMember order at once. The default covers kind 5, the yes or no question.
PickerText pickerText(int kind) {
    switch (kind) {
    case 1: return {"Select Fighters Per group", "Amount"};
    case 2:
    case 3: return {"Select Combat Group", "Group"};
    case 4: return {"Select Formation", "Formation"};
    default: return {"Resolve Combat", ""};
    }
}

// The order of the rows is a contract with tacticalPickers, which turns the row back into a value:
// an index into the sizes or formations, or row + 1 for a group. Kind 5 has no rows.
std::vector<std::string> pickerRows(int kind, TacticalBattle const& battle) {
    std::vector<std::string> rows;
    if (kind == 1) {
        for (int size : kFighterGroups) rows.push_back(std::to_string(size));
    } else if (kind == 2 || kind == 3) {
        for (int n = 1; n <= 9; ++n) rows.push_back(std::to_string(n));
    } else if (kind == 4) {
        for (game::Formation const& formation : battle.rules().formations) rows.push_back(formation.name);
    }
    return rows;
}

// What the open picker answered this frame.
struct PickerAnswer {
    bool answered = false;
    int row = -1;  // -1: cancelled, or No
    bool yes = false;
};

PickerAnswer drawPicker(UiContext& ui, int kind, std::vector<std::string> const& rows) {
    PickerText const text = pickerText(kind);
    std::string const id = std::string(text.title) + "##tacticalpicker";
    if (!ImGui::IsPopupOpen(id.c_str())) ImGui::OpenPopup(id.c_str());
    float const u = ui.uiScale();
    auto const shownRows = static_cast<float>(std::min<std::size_t>(rows.size(), 10));
    // A list grows by 22 a row up to ten rows. Nine groups make it 298 high, and ten or more
    // formations 320, before scaling.
    centreNextPopup(ui, kind == 5 ? ImVec2(320, 120) : ImVec2(240, 22 * shownRows + 100));
    PickerAnswer answer;
    // The answer is still unanswered here, so the picker stays chosen and is tried again next
    // frame.
    if (!ImGui::BeginPopupModal(id.c_str(), nullptr, kPopupFlags)) return answer;
    if (kind == 5) {
        ImGui::TextWrapped("Should the rest of the battle be fought automatically?");
        ImGui::SetCursorPosY(ImGui::GetWindowHeight() - 36 * u);
        bool const yes = ImGui::Button("Yes", ImVec2(140 * u, 26 * u));
        ImGui::SameLine();
        bool const no = ImGui::Button("No", ImVec2(140 * u, 26 * u));
        // Stays empty until a button or a key decides, which keeps "not answered yet" apart from
        // No.
        std::optional<bool> said;
        if (yes || no) said = yes && !no;
        if (!said) said = yesNoKeys();
        if (said) {
            answer.answered = true;
            answer.yes = *said;
        }
    } else {
        ImGui::TextColored(ImVec4(125 / 255.0F, 159 / 255.0F, 1, 1), "%s", text.header);
        Painter const painter = ui.painter();
        beginRows(painter, "##rows", ImVec2(0, -34 * u), 22);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The index keeps rows apart for ImGui even when two formations have the same name.
            ImGui::PushID(static_cast<int>(i));
            if (ImGui::Selectable(rows[i].c_str())) {
                answer.answered = true;
                answer.row = static_cast<int>(i);
            }
            ImGui::PopID();
        }
        endRows(painter);
        // The button stands first in the condition so that it is drawn each frame. Escape is asked
        // only if no row was picked, so it cannot overrule a choice.
        if (ImGui::Button("Cancel", ImVec2(ImGui::GetContentRegionAvail().x, 26 * u)) ||
            (!answer.answered && escapeWithNoActiveItem())) {
            answer.answered = true;
            answer.row = -1;
        }
    }
    if (answer.answered) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return answer;
}

}  // namespace

// The search starts from the current selection. If no piece qualifies the result is negative, and
// both the selection and the view stay as they are.
void selectNextPiece(TacticalCombatScreen& window, TacticalBattle const& battle, bool fireMode, bool forward) {
    std::int32_t const next =
        nextPieceToAct(battle.views(), battle.sideGivingOrders(), tacticalUiState().selectedPiece, fireMode, forward);
    if (next < 0) return;
    selectPiece(battle, next);
    window.centerOnPiece(battle, next);
}

// The checks run from the least to the most demanding state, and each returns early, so one key
// press is handled for one state only. Nothing is read while a text field wants the keyboard.
void tacticalKeys(UiContext& ui, TacticalCombatScreen& window, TacticalBattleHandover const& held) {
    if (!held.battle || !ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows) ||
        ImGui::GetIO().WantTextInput) {
        return;
    }
    TacticalBattle const& battle = *held.battle;
    TacticalUiState& state = tacticalUiState();
    ImGuiIO const& io = ImGui::GetIO();
    bool const plain = !io.KeyCtrl && !io.KeyAlt && !io.KeyShift;
    // Stands before the checks below, so the map can also be moved before the battle begins and
    // during playback.
    panCombatView(ui, state.viewCentre[0], state.viewCentre[1]);
    if (pressed(ImGuiKey_Escape)) state.clickMode = 0;
    if (!state.begun) {
        // The same key ends a phase later on. Returning right after begin keeps one press from
        // doing both.
        if (plain && pressed(ImGuiKey_E)) window.begin(battle);
        return;
    }
    if (window.playing()) {
        // Space skips the animation here and selects a piece in orderKeys. The return keeps the
        // press that skips from also moving the selection.
        if (pressed(ImGuiKey_Space)) window.skipAnimation();
        return;
    }
    if (!battle.ordersWanted() || state.resolving) return;
    orderKeys(ui, window, held);
}

// Shows the one picker named by the shared state and turns its answer into an order. State and
// queue stay unchanged while it is unanswered.
void tacticalPickers(UiContext& ui, TacticalBattleHandover const& held) {
    TacticalUiState& state = tacticalUiState();
    int const kind = state.picker;
    if (kind == 0 || !held.battle) return;
    TacticalBattle const& battle = *held.battle;
    PieceView const* const acting = selectedOwnPiece(battle);
    // The selected piece can be lost while a picker is open, and then there is nothing to give the
    // order to. Kind 5 concerns the whole battle and needs no piece.
    if (acting == nullptr && kind != 5) {
        state.picker = 0;
        return;
    }
    // With no formations to choose from, the leader is set straight away with formation -1 instead
    // of showing an empty list.
    if (kind == 4 && battle.rules().formations.empty()) {
        queueForSelected(TacticalOrder::SetLeader, battle, state.groupNumber, -1);
        state.picker = 0;
        return;
    }
    std::vector<std::string> const rows = pickerRows(kind, battle);
    PickerAnswer const answer = drawPicker(ui, kind, rows);
    if (!answer.answered) return;
    // Cleared before the switch, because case 2 may set it to 4 and so open the formation picker
    // in the next frame.
    state.picker = 0;
    switch (kind) {
    case 1:
        if (answer.row >= 0) launchFightersInGroups(state, held, kFighterGroups[static_cast<std::size_t>(answer.row)]);
        break;
    case 2:
        if (answer.row < 0) break;
        // Rows count from 0 and groups from 1, so row 0 is group 1.
        state.groupNumber = answer.row + 1;
        if (groupOrderAccepted(state, battle, state.selectedPiece, state.groupNumber)) state.picker = 4;
        break;
    case 3:
        if (answer.row >= 0) queueForSelected(TacticalOrder::SetMember, battle, answer.row + 1, -1);
        break;
    case 4:
        // Cancelling is not neutral here: a piece that leads, follows a leader or has a group gets
        // a ClearGroup order. For a piece with none of these nothing is queued.
        if (answer.row >= 0) {
            queueForSelected(TacticalOrder::SetLeader, battle, state.groupNumber, answer.row);
        } else if (acting != nullptr && (acting->is_leader || acting->leader >= 0 || acting->group >= 0)) {
            queueForSelected(TacticalOrder::ClearGroup, battle, 0, -1);
        }
        break;
    case 5:
        if (answer.yes) {
            queueTacticalOrder(defaultTacticalOrder(TacticalOrder::ResolveCombat, battle.sideGivingOrders()));
            // Set together with the order, so the keys and buttons refuse further orders from now
            // on, without waiting for the battle to act on it.
            state.resolving = true;
        }
        break;
    default:
        break;
    }
}

// Notices are shown one at a time in the order they were added. A confirmed one is removed, and
// the next opens in the following frame.
void tacticalNotices(UiContext& ui) {
    TacticalUiState& state = tacticalUiState();
    if (state.notices.empty()) return;
    // Refers into the vector, so the erase has to be the last step and notice must not be used
    // after it.
    TacticalNotice const& notice = state.notices.front();
    std::string const id = notice.title + "##tacticalnotice";
    if (!ImGui::IsPopupOpen(id.c_str())) ImGui::OpenPopup(id.c_str());
    centreNextPopup(ui, ImVec2(320, 130));
    if (!ImGui::BeginPopupModal(id.c_str(), nullptr, kPopupFlags)) return;
    float const u = ui.uiScale();
    ImGui::TextWrapped("%s", notice.text.c_str());
    ImGui::SetCursorPosY(ImGui::GetWindowHeight() - 36 * u);
    bool confirmed = ImGui::Button("OK", ImVec2(ImGui::GetContentRegionAvail().x, 26 * u));
    // A key does not confirm while some item is active, for example a button being held with the
    // mouse.
    if (!confirmed && !ImGui::IsAnyItemActive() && confirmKeys()) confirmed = true;
    if (confirmed) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    if (confirmed) state.notices.erase(state.notices.begin());
}

void drawMapLine(UiContext const& ui, ImDrawList* list, ImVec2 mapMin, ImVec2 mapSize) {
    TacticalUiState const& state = tacticalUiState();
    // An armed click mode hides the notice line, which shows again once the mode is back to 0.
    std::string_view const line = state.clickMode == 1   ? std::string_view("Click the enemy to ram.")
                                  : state.clickMode == 2 ? std::string_view("Click the enemy ship to board.")
                                                         : std::string_view(state.noticeLine);
    if (line.empty()) return;
    float const u = ui.uiScale();
    ImVec4 const clip(mapMin.x, mapMin.y, mapMin.x + mapSize.x, mapMin.y + mapSize.y);
    // ImGui takes a wrap width of 0 as no wrapping. The lower limit of 1 also covers a map whose
    // size is still 0, where the difference would be negative.
    float const wrap = std::max(mapSize.x - 12 * u, 1.0F);
    list->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(mapMin.x + 6 * u, mapMin.y + 4 * u),
                  IM_COL32(255, 255, 0, 255), line.data(), line.data() + line.size(), wrap, &clip);
}

}  // namespace vastrel::client::classic
