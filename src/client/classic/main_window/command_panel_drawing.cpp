// The command panel, the band under the status bar: the command buttons,
// the order strip with its pager and the selection buttons, each tagged
// for lessons and scripts, and the hint of the button under the pointer.
// The strip only shows what the main window's availability says and hands
// every click to the main window; it decides nothing of the rules.
#include "client/classic/main_window/command_panel.h"

#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/order_facts.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/session/classic_session.h"
#include "client/script/ui_items.h"
#include "client/settings/settings.h"
#include "client/textures/texture_cache.h"
#include "game/model/colony.h"
#include "game/model/fleet.h"
#include "game/model/game_state.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <string>

namespace vastrel::client::classic {
namespace {

// In classic pixels. It is also the size of the tiles cut from the orders sheet, so changing it
// moves the source regions as well as the buttons.
constexpr float kButtonSide = 34;
// The band runs from 29 to 106, which holds the two button rows from 36 to 104.
constexpr float kBandTop = 29;
constexpr float kBandHeight = 77;
constexpr float kRowTop = 36;
constexpr float kCommandsLeft = 13;   // from the visible left edge
constexpr float kStripOffset = 16;    // from the layout's strip left
// The arrows span 44 to 94, inside their frame of 37 to 104.
constexpr float kPagerTop = 44;
constexpr float kPagerWidth = 14;
constexpr float kPagerHeight = 50;
// The pager's frame, from 2 left of an arrow to 15 right of it.
constexpr float kPagerFrameTop = 37;
constexpr float kPagerFrameBottom = 104;
constexpr float kSelectionWidth = 48;
constexpr float kSelectionHeight = 24;
// Two arrows of 16 on a picture 48 wide leave the middle 16 without a click area.
constexpr float kArrowWidth = 16;
// One block of the orders sheet: the four TileState rows of 34 pixels each.
constexpr std::int32_t kBlockHeight = 136;

constexpr std::string_view kOrderSheet = "Pictures/Game/Buttons/Orders.bmp";
constexpr std::string_view kPagerSheet = "Pictures/Game/Buttons/BigLeftRightArrows.bmp";
constexpr std::string_view kSelectionSheet = "Pictures/Game/Buttons/Nextprev.bmp";
// In the order of the selection sheet's columns and of the step calls in drawSelectionButtons; the
// three must change together.
constexpr std::array<std::string_view, 3> kCycleTags{"cycle:ship", "cycle:fleet", "cycle:colony"};

// Everything one draw of the panel shares.
struct PanelFrame {
    // A reference, so a PanelFrame must not outlive the draw that made it.
    UiContext& ui;
    Painter painter;
    // Null until the panel's window has begun; whatever draws through it checks first.
    ImDrawList* list = nullptr;
    float left = 0;  // the visible classic left edge
    // Read once per draw, so the parts of the panel agree on it within a frame.
    bool replay = false;
};

// An invisible button of classic size at a classic point; true when clicked.
bool buttonAt(PanelFrame const& frame, char const* id, float x, float y, float width, float height) {
    // Each button is placed by its own point, so the order of the calls does not shift the layout.
    ImGui::SetCursorScreenPos(frame.painter.toScreen(x, y));
    float const u = frame.painter.uiScale();
    return ImGui::InvisibleButton(id, ImVec2(width * u, height * u));
}

// The picture over the last item's rectangle; nothing when it is missing.
void pictureOverItem(PanelFrame const& frame, Picture const& picture) {
    // A missing picture only leaves the button undrawn; its click area and tag stay.
    if (picture.empty() || frame.list == nullptr) return;
    frame.list->AddImage(textureRef(picture), ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                         ImVec2(picture.left, picture.top), ImVec2(picture.right, picture.bottom));
}

// Without a texture cache the result is an empty picture, which the callers skip when drawing.
Picture sheetRegion(PanelFrame const& frame, std::string_view sheet, std::int32_t x, std::int32_t y,
                    std::int32_t width, std::int32_t height) {
    if (frame.ui.textures == nullptr) return {};
    return frame.ui.textures->region(sheet, x, y, width, height, false);
}

// The last item tagged "{kind}:{name}".
void tagLastItem(PanelFrame const& frame, std::string_view kind, std::string_view name) {
    frame.ui.tagArea(kind, name, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

// Repeat Orders and Toggle Minister Control show pressed while what they
// switch is on for the selection.
bool switchedOn(MainWindow const& window, UiContext const& ui, OrderId order) {
    // Without a session there is no state to ask, so nothing shows as pressed.
    if (ui.session == nullptr) return false;
    game::GameState const& state = ui.session->state;
    if (order == OrderId::RepeatOrders) {
        // A selected fleet decides alone: its answer is returned even when a vehicle is selected
        // with it.
        if (window.fleet) {
            game::Fleet const* const fleet = state.fleet(*window.fleet);
            return fleet != nullptr && state.fleetRepeatsOrders(*fleet);
        }
        game::Vehicle const* const vehicle = window.selectedVehicle(ui);
        return vehicle != nullptr && vehicle->repeat_orders != 0;
    }
    // From here only Toggle Minister Control is left. With tags it does not show as pressed,
    // whatever the selection behind them says.
    if (order != OrderId::Minister || !window.tags.empty()) return false;
    if (window.fleet) {
        game::Fleet const* const fleet = state.fleet(*window.fleet);
        return fleet != nullptr && fleet->minister != 0;
    }
    // The vehicle is asked before the colony, so a colony's minister counts only when neither a
    // fleet nor a vehicle is selected.
    if (game::Vehicle const* const vehicle = window.selectedVehicle(ui)) return vehicle->minister != 0;
    game::Colony const* const colony = window.selectedColony(ui);
    return colony != nullptr && colony->minister != 0;
}

// The turn's orders are neither sent nor saved and, in a turn-based game,
// it is the viewer's player turn.
bool ordersOpen(UiContext const& ui) {
    // Only the mods' button asks this here; the numbered orders go by availableOrders.
    ClassicSession const* const session = ui.session;
    if (session == nullptr || session->turnOver) return false;
    // A simultaneous game has no player turn to wait for, so the second question is asked only in
    // a turn-based one.
    return session->state.options.simultaneous || session->canGiveOrders();
}

// Each button is submitted, drawn, tagged and given its hint before its click is looked at,
// because the click handling leaves the loop body early.
void drawCommandButtons(MainWindow& window, PanelFrame const& frame) {
    UiContext& ui = frame.ui;
    float const left = frame.left;
    KeyBindings const& keys = settings().keys;
    std::span<CommandButton const> const buttons = commandButtons();
    for (std::size_t n = 0; n < buttons.size(); ++n) {
        CommandButton const& button = buttons[n];
        // Six to a row: button 7 is in column 1 of the lower row, at left + 13 + 34 = left + 47
        // and y = 36 + 34 = 70.
        float const x = left + kCommandsLeft + static_cast<float>(n % 6) * kButtonSide;
        float const y = n < 6 ? kRowTop : kRowTop + kButtonSide;
        // The buttons share the name "cmd", so the index is what gives each its own id.
        ImGui::PushID(static_cast<int>(n));
        ImGui::BeginDisabled(frame.replay);
        bool const clicked = buttonAt(frame, "cmd", x, y, kButtonSide, kButtonSide);
        ImGui::EndDisabled();
        ImGui::PopID();
        bool const hovered = !frame.replay && ImGui::IsItemHovered();
        // The sheet's states: 0 at rest, 1 under the pointer, 2 while the left mouse button is
        // down over it.
        std::int32_t const state = !hovered ? 0 : ImGui::IsMouseDown(ImGuiMouseButton_Left) ? 2 : 1;
        if (ui.textures != nullptr) pictureOverItem(frame, ui.textures->mainButton(button.picture, state));
        if (button.window) {
            tagLastItem(frame, "command", screenSlug(*button.window));
        } else {
            // End Turn has no window to take a slug from, so it gets a tag of its own.
            tagLastItem(frame, "button", "end-turn");
        }
        if (hovered) {
            // The hints are emptied at the start of the frame, so this text lasts only while the
            // pointer stays on the button.
            window.orderHint = button.label;
            window.keyHint = keyHintText(keys, button.action);
        }
        // Only a map click holds these buttons back. An order given in the same frame does not,
        // unlike in the strip, which needs a free latch.
        if (!clicked || frame.replay || window.inputLatch == kLatchMapClick) continue;
        playKitSound("cmdbtn");
        if (button.window) {
            ui.openScreen(*button.window, ScreenArgs{});
            continue;
        }
        // A Patrol route ends with the turn; any other pick waits for the
        // next one.
        if (window.pick == MainWindow::Pick::Patrol) window.endPick();
        // The turn is only asked for here; the rest of the panel is still drawn this frame.
        ui.endTurnRequested = true;
    }
    Painter const& painter = frame.painter;
    // The whole block of six by two buttons, 204 by 68 classic pixels.
    ui.tagArea("panel:commands", painter.toScreen(left + kCommandsLeft, kRowTop),
               painter.toScreen(left + kCommandsLeft + 6 * kButtonSide, kRowTop + 2 * kButtonSide));
}

// Draws the slots of the current page, then the two pager arrows. The page is brought into range
// first, and an arrow changes it only after the slots are drawn, so the new page shows from the
// next frame.
void drawOrderStrip(MainWindow& window, PanelFrame const& frame, ClassicLayout const& layout) {
    UiContext& ui = frame.ui;
    float const left = frame.left;
    KeyBindings const& keys = settings().keys;
    // Asked once for the whole strip and then read by order number for each slot.
    OrderAvailability const available = window.availableOrders(ui);
    bool const modsAvailable = ordersOpen(ui) && !frame.replay && window.hasModOrders(ui);
    // The layout may have fewer pages than when the page was chosen. The inner max keeps the upper
    // bound at 0 or more, since std::clamp needs it not below the lower one.
    window.orderPage = std::clamp(window.orderPage, 0, std::max(layout.orderPages - 1, 0));
    float const stripLeft = layout.orderStripLeft + left + kStripOffset;

    std::span<StripSlot const, kStripSlots> const slots = stripSlots();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        OrderSlot const at = orderSlot(layout, static_cast<std::int32_t>(i));
        // Slots of other pages have no button this frame; their labels go on the pager arrows
        // below.
        if (at.page != window.orderPage) continue;
        StripSlot const& slot = slots[i];
        std::optional<OrderId> const order = slotOrder(slot);
        ImGui::PushID(static_cast<int>(100 + i));
        bool const clicked = buttonAt(frame, "order", stripLeft + static_cast<float>(at.column) * kButtonSide,
                                      kRowTop + static_cast<float>(at.row) * kButtonSide, kButtonSide, kButtonSide);
        ImGui::PopID();
        bool const hovered = ImGui::IsItemHovered();
        // The mods' button has no order number to look up, so it uses the answer worked out above.
        bool const usable = order ? available[static_cast<std::size_t>(*order)] : modsAvailable;
        // Testing `order` first guards the dereference; it also means the mods' button never shows
        // as switched on.
        TileState const state = tileState(usable, order && switchedOn(window, ui, *order), hovered);
        // The column picks x, the block and the state pick y. Order 10 lies at block 2, column 10:
        // x = 340, and switched on y = 2 x 136 + 2 x 34 = 340.
        pictureOverItem(frame, sheetRegion(frame, kOrderSheet, slot.column * static_cast<std::int32_t>(kButtonSide),
                                           slot.block * kBlockHeight +
                                               static_cast<std::int32_t>(state) *
                                                   static_cast<std::int32_t>(kButtonSide),
                                           static_cast<std::int32_t>(kButtonSide),
                                           static_cast<std::int32_t>(kButtonSide)));
        // Tagged even when unavailable, so a lesson can point at an order that cannot be given
        // yet.
        tagLastItem(frame, "order", slotSlug(slot));
        // Scripts find the mods' button by this text only while it can be used.
        if (!order && usable) script::recordItem("Mod Orders", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        if (hovered && order) {
            // An order names itself even when it is unavailable, whereas the mods' button gives
            // its hint only when usable.
            window.orderHint = orderName(*order);
            if (std::optional<KeyAction> const action = orderAction(*order)) window.keyHint = keyHintText(keys, *action);
        } else if (hovered && usable) {
            window.orderHint = "Mod Orders";
        }
        // The buttons are not disabled in Dear ImGui, which keeps their hover and hints working,
        // so a click on an unavailable one has to be refused here.
        if (!clicked || !usable || window.inputLatch != kLatchFree) continue;
        playKitSound("ordbtn");
        if (order) {
            window.pressOrder(ui, *order);
            // Takes the latch, so that no second order of the strip is accepted in this frame.
            window.inputLatch = kLatchOrder;
        } else {
            // Opening the list of mod orders gives no order yet, and the latch is left as it is.
            window.openModOrders(ui);
        }
    }
    Painter const& painter = frame.painter;
    // Spans every column of the layout, also where the page shown leaves some empty.
    ui.tagArea("panel:orders", painter.toScreen(stripLeft, kRowTop),
               painter.toScreen(stripLeft + static_cast<float>(layout.orderColumns) * kButtonSide,
                                kRowTop + 2 * kButtonSide));

    // The pager: each arrow also carries the labels of the orders it leads
    // to sooner, so that a lesson can point at an order on another page.
    PagerLabels const labels = pagerLabels(layout, window.orderPage);
    // With a single page both arrows are still drawn, but disabled and in their own picture.
    bool const paged = layout.orderPages >= 2;
    for (std::int32_t arrow = 0; arrow < 2; ++arrow) {
        float const x = (arrow == 0 ? layout.pagerLeft : layout.pagerRight) + left;
        ImGui::PushID(400 + arrow);
        ImGui::BeginDisabled(!paged);
        bool const clicked = buttonAt(frame, "pager", x, kPagerTop, kPagerWidth, kPagerHeight);
        ImGui::EndDisabled();
        ImGui::PopID();
        // The labels attach to the last item, so this must come before anything else is submitted.
        for (std::string const& label : arrow == 0 ? labels.back : labels.forward) ui.tagLastItemAs(label);
        if (frame.list != nullptr) {
            frame.list->AddRect(painter.toScreen(x - 2, kPagerFrameTop), painter.toScreen(x + 15, kPagerFrameBottom),
                                IM_COL32(45, 45, 45, 255), 0, 0, painter.lineThickness());
        }
        // Rows of the sheet, each kPagerHeight tall: 150 for a single page, 100 held down, 50
        // hovered, 0 at rest. Held is tested before hovered because a pressed arrow is usually
        // under the pointer too.
        std::int32_t const row = !paged                  ? 150
                                 : ImGui::IsItemActive()  ? 100
                                 : ImGui::IsItemHovered() ? 50
                                                          : 0;
        pictureOverItem(frame, sheetRegion(frame, kPagerSheet, arrow * static_cast<std::int32_t>(kPagerWidth), row,
                                           static_cast<std::int32_t>(kPagerWidth),
                                           static_cast<std::int32_t>(kPagerHeight)));
        if (clicked && paged && window.inputLatch != kLatchMapClick) window.orderPage = stepPage(layout, window.orderPage, arrow == 0 ? -1 : 1);
    }
}

// Three rows for ship, fleet and colony. Each has a previous and a next arrow as click areas over
// one shared picture, so the picture is drawn after both.
void drawSelectionButtons(MainWindow& window, PanelFrame const& frame, ClassicPoint const at) {
    UiContext& ui = frame.ui;
    for (std::int32_t k = 0; k < 3; ++k) {
        float const y = at.y + static_cast<float>(k) * kSelectionHeight;
        ImGui::BeginDisabled(frame.replay);
        ImGui::PushID(200 + k);
        bool const back = buttonAt(frame, "prev", at.x, y, kArrowWidth, kSelectionHeight);
        // Kept before the next button is submitted, which replaces the last item; either arrow
        // then lights the whole picture.
        bool hovered = ImGui::IsItemHovered();
        ImGui::PopID();
        ImGui::PushID(300 + k);
        // The right arrow starts 48 - 16 = 32 from the left edge of the row.
        bool const next = buttonAt(frame, "next", at.x + kSelectionWidth - kArrowWidth, y, kArrowWidth,
                                   kSelectionHeight);
        hovered = hovered || ImGui::IsItemHovered();
        ImGui::PopID();
        ImGui::EndDisabled();
        // The sheet's row is given by its top pixel: 72 during a replay, 24 when hovered, 0
        // otherwise.
        std::int32_t const row = frame.replay ? 72 : hovered ? 24 : 0;
        Picture const picture = sheetRegion(frame, kSelectionSheet, k * static_cast<std::int32_t>(kSelectionWidth),
                                            row, static_cast<std::int32_t>(kSelectionWidth),
                                            static_cast<std::int32_t>(kSelectionHeight));
        // The picture is wider than either arrow, so its corners are worked out here; the last
        // item's rectangle would cover only the right arrow.
        ImVec2 const min = frame.painter.toScreen(at.x, y);
        ImVec2 const max = frame.painter.toScreen(at.x + kSelectionWidth, y + kSelectionHeight);
        if (!picture.empty() && frame.list != nullptr) {
            frame.list->AddImage(textureRef(picture), min, max, ImVec2(picture.left, picture.top),
                                 ImVec2(picture.right, picture.bottom));
        }
        ui.tagArea(kCycleTags[static_cast<std::size_t>(k)], min, max);
        // The tag is already set at this point, so skipping the click loses nothing else.
        if (!(back || next) || frame.replay || window.inputLatch == kLatchMapClick) continue;
        int const direction = back ? -1 : 1;
        // The row chooses what is stepped; the main window keeps a separate record for each of the
        // three.
        if (k == 0) window.stepShip(ui, direction);
        if (k == 1) window.stepFleet(ui, direction);
        if (k == 2) window.stepColony(ui, direction);
    }
}

}  // namespace

// Sets up one borderless, transparent window over the band and draws the three parts into it. The
// buttons are placed in screen coordinates from classic points, so the window itself adds no
// layout of its own.
void MainWindow::drawCommandPanel(UiContext& ui) {
    PanelGeometry const& geometry = panelGeometry();
    // Before the panels have been arranged there is no layout to place anything by.
    if (geometry.layout == nullptr) return;
    PanelFrame frame{ui, ui.painter(), nullptr, geometry.visibleLeft, replayRunning()};
    float const u = frame.painter.uiScale();
    // Set on every frame, so the band follows a change of the geometry or the scale.
    ImGui::SetNextWindowPos(frame.painter.toScreen(geometry.commandBand.left, kBandTop), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2((geometry.commandBand.right - geometry.commandBand.left) * u, kBandHeight * u),
                             ImGuiCond_Always);
    // Without padding or a border the window's content area starts at the band's very edge.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                             ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoBackground |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
    // A locked panel is still drawn, but the mouse and navigation pass it by.
    if (panelsLocked) flags |= ImGuiWindowFlags_NoMouseInputs | ImGuiWindowFlags_NoNavInputs;
    if (ImGui::Begin("##commands", nullptr, flags)) {
        // The draw list belongs to the current window, so it can be fetched only after Begin.
        frame.list = ImGui::GetWindowDrawList();
        drawCommandButtons(*this, frame);
        drawOrderStrip(*this, frame, *geometry.layout);
        drawSelectionButtons(*this, frame, geometry.selectionButtons);
    }
    // Dear ImGui needs End for each Begin, also when Begin returned false and nothing was drawn.
    ImGui::End();
    // Matches the three style variables pushed above; the count must change with them.
    ImGui::PopStyleVar(3);
}

}  // namespace vastrel::client::classic
