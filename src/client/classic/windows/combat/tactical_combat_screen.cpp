// The Tactical Combat window's frame: the held battle paced and passed on,
// then the dialog with its title strip, selectors and close box, the map,
// the panels and buttons, the overview, the keys and pickers, and the
// frame's orders handed to the battle before the ground combats and the
// end of the battle.

#include "client/classic/windows/combat/tactical_combat_screen.h"

#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/tactical_handover.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/combat/combat_sides.h"
#include "client/classic/windows/combat/combat_windows.h"
#include "client/classic/windows/combat/tactical_drawing.h"
#include "client/classic/windows/combat/tactical_keys.h"
#include "client/classic/windows/combat/tactical_ui_state.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/battle/tactical_battle.h"

#include <imgui.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::combat::TacticalBattle;
using game::combat::TacticalOrder;

constexpr ImVec2 kButtonSize(113, 30);
constexpr char const* kSelectorPicture = "Pictures/Game/Buttons/Nextprev.bmp";
constexpr char const* kClosePicture = "Pictures/Game/Buttons/Close.bmp";

// A side of -1 means that nobody gives orders at the moment, so controls that depend on a side
// stay disabled.
bool givesOrders(TacticalBattle const& battle) { return battle.sideGivingOrders() != -1; }

// Without a texture cache nothing is drawn, but the invisible buttons that the callers place under
// the picture still take clicks.
void picture(TacticalDraw const& frame, char const* file, int x, int y, int width, int height, ImVec2 min,
             ImVec2 max) {
    if (frame.ui.textures == nullptr) return;
    addPicture(ImGui::GetWindowDrawList(), frame.ui.textures->region(file, x, y, width, height, false), min, max,
               IM_COL32_WHITE);
}

// Reads the rectangle of the last ImGui item, so it must be called straight after the widget it
// tags, before another item is submitted.
void tagItem(UiContext& ui, char const* tag) { ui.tagArea(tag, ImGui::GetItemRectMin(), ImGui::GetItemRectMax()); }

}  // namespace

// With five views the indices 0 to 4 pass, while -1 and 5 fail. Test an index here before using it
// on views().
bool isTacticalPiece(TacticalBattle const& battle, std::int32_t piece) noexcept {
    return piece >= 0 && static_cast<std::size_t>(piece) < battle.views().size();
}

void drawTacticalTitle(TacticalDraw const& frame) {
    TacticalBattle const& battle = frame.battle;
    game::GameState const& state = battle.state();
    std::vector<std::int32_t> const sides = battle.sides();
    std::int32_t const ordering = battle.sideGivingOrders();
    std::vector<std::string> races;
    std::int32_t current = -1;
    for (std::int32_t const side : sides) {
        // The index is taken before this side's entry is appended, so for the third side it is 2.
        // It stays -1 when no side gives orders.
        if (side == ordering && ordering != -1) current = static_cast<std::int32_t>(races.size());
        // Only a side numbered 0 is shown by its race set. A numbered side gets an empty entry
        // here and a badge in the loop below.
        std::string set = combatSideNumber(state, game::EmpireId{side}) == 0 ? combatRaceSet(frame.scene, side)
                                                                              : std::string();
        // A set that fails plainRaceSet also becomes an empty string. Each side still adds one
        // entry, which keeps current and the badge slots in step with sides.
        races.push_back(plainRaceSet(set) ? std::move(set) : std::string());
    }
    game::EmpireId const viewer = frame.ui.session != nullptr ? frame.ui.session->empire : game::EmpireId{};
    frame.ui.combatStatus(frame.dialog, locationName(state, battle.setup().location, viewer),
                          std::to_string(std::max(battle.round(), 0)), races, current);

    float const left = classicLayout(smallScreenLayout()).savedGameColumns[5];
    // A layout at least 1024 wide has room for ten sides, a narrower one for six. Further sides
    // get no badge.
    std::size_t const shown = std::min<std::size_t>(sides.size(), frame.wide() ? 10 : 6);
    ImDrawList* const list = ImGui::GetWindowDrawList();
    for (std::size_t k = 0; k < shown; ++k) {
        int const number = combatSideNumber(state, game::EmpireId{sides[k]});
        if (number == 0) continue;
        // Slots are 28 wide and badges 26, which leaves a gap of 2. The third side starts 56 to
        // the right of the first, and a side without a number leaves its slot free.
        float const x = left + 28 * static_cast<float>(k);
        drawSideBadge(list, frame.at(x, 7), frame.at(x + 26, 25), number);
    }
    ImVec2 const corner = ImGui::GetWindowPos();
    frame.ui.tagArea("tactical-combat:title", corner,
                     ImVec2(corner.x + ImGui::GetWindowSize().x, corner.y + 36 * frame.ratio));
}

void drawTacticalSelectors(TacticalDraw const& frame, TacticalCombatScreen& window) {
    TacticalBattle const& battle = frame.battle;
    // Playback is left out of this test on purpose of appearance: the selectors look enabled while
    // it runs, and the click itself is checked against caughtUp() below.
    bool const enabled = tacticalUiState().begun && givesOrders(battle) && battle.ordersWanted();
    for (int pair = 0; pair < 2; ++pair) {
        // On a layout 1024 wide the pairs start at 878 and 926. Each is 48 wide, split into two
        // halves of 24 that take clicks separately.
        float const x = frame.width - 146 + 48 * static_cast<float>(pair);
        bool hovered = false;
        bool held = false;
        for (int half = 0; half < 2; ++half) {
            ImGui::SetCursorScreenPos(frame.at(x + 24 * static_cast<float>(half), 5));
            ImGui::PushID("##navigate");
            // Gives the four halves the IDs 0 to 3. They share one label, so without this ImGui
            // would treat them as the same item.
            ImGui::PushID(2 * pair + half);
            ImGui::BeginDisabled(!enabled);
            bool const pressed = ImGui::InvisibleButton("##selector", ImVec2(24 * frame.ratio, 24 * frame.ratio));
            ImGui::EndDisabled();
            ImGui::PopID();
            ImGui::PopID();
            // One picture covers both halves, so hovering or holding either one changes the look
            // of the whole pair.
            hovered = hovered || ImGui::IsItemHovered();
            held = held || ImGui::IsItemActive();
            // The pair chooses the fire mode and the half the direction, so the right half of the
            // second pair passes true for both.
            if (pressed && enabled && window.caughtUp()) selectNextPiece(window, battle, pair == 1, half == 1);
        }
        // The order of the tests matters: disabled wins over held, and held over hovered, since a
        // held button is normally hovered as well.
        int const row = !enabled ? 72 : held ? 48 : hovered ? 24 : 0;
        picture(frame, kSelectorPicture, pair == 0 ? 0 : 144, row, 48, 24, frame.at(x, 5), frame.at(x + 48, 29));
    }
}

bool drawTacticalCloseBox(TacticalDraw const& frame, TacticalCombatScreen& window) {
    ImGui::SetCursorScreenPos(frame.at(frame.width - 34, 7));
    bool const pressed = ImGui::InvisibleButton("##closeBattle", ImVec2(20 * frame.ratio, 20 * frame.ratio));
    int const row = ImGui::IsItemActive() ? 40 : ImGui::IsItemHovered() ? 20 : 0;
    picture(frame, kClosePicture, 0, row, 20, 20, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    TacticalBattle const& battle = frame.battle;
    // True keeps the window open. A click counts only when the playback has reached the end and
    // the battle is both over and finished; until then it is ignored.
    if (!pressed || !window.caughtUp() || !battle.over() || !battle.finished()) return true;
    closeTacticalBattle(frame.ui, frame.held.kind);
    return false;
}

void drawTacticalButtons(TacticalDraw const& frame, TacticalCombatScreen& window) {
    TacticalBattle const& battle = frame.battle;
    TacticalUiState& state = tacticalUiState();
    Painter const& painter = frame.dialog.painter;
    std::int32_t const side = battle.sideGivingOrders();
    bool const caughtUp = window.caughtUp();
    // Orders and End Turn need all of this: the battle begun, a side giving orders, nothing left
    // to play and no automatic resolution under way.
    bool const ordering = !state.resolving && state.begun && givesOrders(battle) && caughtUp;
    float const w = frame.width;
    float const h = frame.height;

    ImGui::SetCursorScreenPos(frame.at(w - 234, h - 266));
    if (classicButton(painter, "Options", kButtonSize, ButtonStyle::Plain, false, !state.resolving)) {
        frame.ui.openScreen(ScreenId::TacticalOptions, ScreenArgs{});
    }
    tagItem(frame.ui, "tactical-combat:options");

    ImGui::SetCursorScreenPos(frame.at(w - 121, h - 266));
    if (classicButton(painter, "Orders", kButtonSize, ButtonStyle::Plain, false, ordering && !battle.paused())) {
        frame.ui.openScreen(ScreenId::TacticalOrders, ScreenArgs{});
    }
    tagItem(frame.ui, "tactical-combat:orders");

    ImGui::SetCursorScreenPos(frame.at(w - 234, h - 236));
    bool const autoOn = battle.autoSwitch();
    // Unlike the other order buttons this one does not ask for begun, so Auto can be switched
    // before the battle starts. While the battle is being resolved it shows as ticked and cannot
    // be changed.
    if (classicButton(painter, "Auto", kButtonSize, ButtonStyle::Check, autoOn || state.resolving,
                      !state.resolving && givesOrders(battle) && caughtUp)) {
        TacticalOrder order = defaultTacticalOrder(TacticalOrder::Auto, side);
        // The order carries the wanted state, not a request to flip. It is only queued here, and
        // draw() dispatches it at the end of the frame.
        order.on = !autoOn;
        queueTacticalOrder(std::move(order));
    }
    tagItem(frame.ui, "tactical-combat:auto");

    ImGui::SetCursorScreenPos(frame.at(w - 121, h - 236));
    // Begin and End Turn share one place and one tag. Begin acts on the window at once, whereas
    // End Turn goes through the order queue.
    if (state.begun) {
        if (classicButton(painter, "End Turn", kButtonSize, ButtonStyle::Plain, false, ordering)) {
            queueTacticalOrder(defaultTacticalOrder(TacticalOrder::EndPhase, side));
        }
    } else if (classicButton(painter, "Begin", kButtonSize)) {
        window.begin(battle);
    }
    tagItem(frame.ui, "tactical-combat:end-turn");
}

bool TacticalCombatScreen::draw(UiContext& ui) {
    // Must come first: the session and the battle are dereferenced below without a further check.
    if (!windowPace(ui)) return false;
    TacticalBattleHandover& held = *ui.session->tacticalBattle;
    TacticalBattle& battle = *held.battle;
    // Runs before the dialog is made, so the battle's automatic steps do not depend on the dialog
    // being visible.
    automaticSteps(battle);

    // ImGui takes the window's identity from the part after ###, so the shown name can change
    // without making it a new window.
    std::string const title = core::format("{}###{}", screenDisplayName(ScreenId::TacticalCombat),
                                           screenSlug(ScreenId::TacticalCombat));
    Dialog dialog(ui, title.c_str(), DialogSize::Full, 0, false);
    if (!dialog.visible) return dialog.keepOpen;
    ui.coverWindow();
    CombatPlayback const* const played = playback();
    // With no playback there is nothing to draw from, but the window stays open and tries again
    // next frame.
    if (played == nullptr) return true;
    CombatScene const scene(ui, &battle.rules(), battle.state(), *played);
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    // Holds references to locals of this call and to the held battle, so it must not be kept
    // beyond the frame.
    TacticalDraw const frame{ui,           dialog,        held,          battle,
                             scene,        layout.width,  layout.height, ui.uiScale(),
                             dialog.painter.toScreen(dialog.rect.left, dialog.rect.top)};

    drawTacticalTitle(frame);
    drawTacticalSelectors(frame, *this);
    // Leave at once when the box closed the battle, because everything below still works on held
    // and battle.
    if (!drawTacticalCloseBox(frame, *this)) return false;
    drawTacticalMap(frame, *this);
    drawTacticalPanels(frame, *this);
    drawTacticalButtons(frame, *this);

    TacticalUiState& state = tacticalUiState();
    // Read after drawTacticalMap, so that the overview's viewing rectangle matches the map placed
    // in this frame.
    TacticalMapArea const& map = mapArea();
    drawCombatOverview(ui, frame.corner, scene, map.view, map.size, classicSettings().show_viewing_rectangle,
                       state.viewCentre[0], state.viewCentre[1]);

    // Keys come before pickers and the map line: a picker chosen by a key opens, and a ram or
    // board prompt appears, in the same frame.
    tacticalKeys(ui, *this, held);
    tacticalPickers(ui, held);
    tacticalNotices(ui);
    drawMapLine(ui, ImGui::GetWindowDrawList(), frame.at(10, 38), map.size);

    // The drawing and the keys above only queue orders. Dispatching them here lets all of the
    // frame's input see the same battle state.
    dispatchTacticalOrders(held);
    openGroundCombats(ui, held);
    // Last, because confirming the end closes the battle, after which nothing may use held.
    return endOfBattle(ui, held);
}

std::unique_ptr<Screen> makeTacticalCombatScreen(ScreenId /*id*/, ScreenArgs /*args*/) {
    return std::make_unique<TacticalCombatScreen>();
}

}  // namespace vastrel::client::classic
