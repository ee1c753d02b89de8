/*
 * Draws the order list and turns button presses into edits of it. In each frame draw() looks up
 * the subject again, copies its orders and repeat flag, and lets drawContent() and drawRows() show
 * that copy, where a click sets selected_. The buttons come after the rows, so they already see
 * that click. At most one edit then changes the copy, and submitOrders() sends it whole for
 * subject_. The held list is not touched here, so after a refusal the next frame shows it
 * unchanged.
 */
#include "client/classic/windows/ships/view_orders_screen.h"

#include "client/classic/kit/dialog.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/ship_lookups.h"
#include "client/classic/windows/parts/ship_texts.h"
#include "client/classic/windows/ships/ship_windows.h"
#include "client/classic/windows/ships/window_lines.h"
#include "core/format.h"
#include "game/model/fleet.h"

#include <imgui.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 170;
constexpr float kRowHeight = 24;
constexpr char const* kListTag = "view-orders:list";

// The row as wide as the list and centred in it, in the plain text colour.
void centredLine(UiContext& ui, std::string_view text) {
    float const s = ui.uiScale();
    ImVec2 const at = ImGui::GetCursorScreenPos();
    float const width = std::max(ImGui::GetContentRegionAvail().x, 1.0F);
    // The Dummy reserves the row and moves the cursor on, which painting through the draw list
    // does not do, so the position has to be read before it.
    ImGui::Dummy(ImVec2(width, kRowHeight * s));
    ImVec2 const size = ImGui::CalcTextSize(text.data(), text.data() + text.size());
    // In a row 400 wide, text 100 wide starts 150 in; text wider than the row starts at its left
    // edge instead of left of it.
    ImVec2 const textAt(at.x + std::max((width - size.x) / 2, 0.0F), at.y + (kRowHeight * s - size.y) / 2);
    ImGui::GetWindowDrawList()->AddText(textAt, ImGui::GetColorU32(ImGuiCol_Text), text.data(),
                                        text.data() + text.size());
    ui.tagArea(text, textAt, ImVec2(textAt.x + size.x, textAt.y + size.y));
}

}  // namespace

OrderSubject viewedSubject(UiContext const& ui, std::int32_t vehicle, std::int32_t fleet) {
    if (ui.session == nullptr) return OrderSubject{};
    game::GameState const& state = ui.session->state;
    // The owner check makes another empire's fleet id fall through to the vehicle rule, just like
    // -1 or an id with no fleet.
    if (game::Fleet const* const own = fleet == -1 ? nullptr : state.fleet(game::FleetId{fleet});
        own != nullptr && own->owner == ui.session->empire) {
        return OrderSubject{-1, fleet, -1};
    }
    game::Vehicle const* found = ownVehicle(ui, game::VehicleId{vehicle});
    if (found == nullptr) found = ownVehicle(ui, defaultVehicle(ui));
    if (found == nullptr) return OrderSubject{};
    return orderSubjectOf(state, found->id);
}

bool ViewOrdersScreen::submitOrders(UiContext const& ui, game::OrderList orders, bool repeat) {
    return status_.submit(ui, setOrdersCommand(subject_, std::move(orders), repeat), "");
}

void ViewOrdersScreen::drawRows(UiContext& ui, game::OrderList const& orders, bool repeat, std::int32_t design) {
    float const s = ui.uiScale();
    ImVec2 const top = ImGui::GetCursorScreenPos();
    float const right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
    // One row tall to start with, so that an empty list still has a height to tag.
    float rowsBottom = top.y + kRowHeight * s;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        auto const index = static_cast<std::int32_t>(i);
        std::string const label = core::format("{}. {}", i + 1, orderLine(ui, orders[i], design));
        ImGui::PushID(index);
        if (ImGui::Selectable(label.c_str(), index == selected_, ImGuiSelectableFlags_None,
                              ImVec2(0, kRowHeight * s))) {
            selected_ = index;
        }
        ImGui::PopID();
        rowsBottom = ImGui::GetItemRectMax().y;
    }
    if (orders.empty() && !repeat) hintLine(ui, "No orders.");
    if (repeat) centredLine(ui, "(Repeat Orders)");
    // The tag ends at the last order row and leaves out the repeat line below it: with two orders
    // and repeat on, it stops under the second. Without orders it covers one row at most, or less
    // when the hint is shorter.
    ui.tagArea(kListTag, top, ImVec2(right, std::min(rowsBottom, std::max(ImGui::GetItemRectMax().y, top.y))));
}

void ViewOrdersScreen::drawContent(UiContext& ui, OrderSubject const& subject, game::OrderList const& orders,
                                   bool repeat, std::int32_t design) {
    if (subject.isEmpty() || ui.session == nullptr) {
        hintLine(ui, "You have no ships.");
        return;
    }
    game::GameState const& state = ui.session->state;
    ui.heading(subjectName(ui, subject));
    if (std::optional<game::Location> const at = subjectLocation(state, subject)) {
        hintLine(ui, core::format("At {}", locationName(state, *at, ui.session->empire)));
    }
    if (subject.fleet != -1) hintLine(ui, "Fleet orders: every member follows them.");
    float const s = ui.uiScale();
    ImGui::Dummy(ImVec2(0, 4 * s));
    // Leaves 4.2 text lines under the list for the hint, the repeat line and the status. With 300
    // free and lines of 17 the list gets 228.6; in a very short window it still gets one row.
    float const height = ImGui::GetContentRegionAvail().y - 4.2F * ImGui::GetTextLineHeightWithSpacing();
    // The hint under the list wraps at the content's edge; the rows have
    // their own window and are not wrapped.
    ImGui::PushTextWrapPos(0.0F);
    ui.beginList("##orders", "Orders", ImVec2(0, std::max(height, kRowHeight * s)));
    drawRows(ui, orders, repeat, design);
    ui.endList("Orders run from the top. With Repeat on, a finished order moves to the end.");
    ImGui::PopTextWrapPos();
    taggedLine(ui, "Repeat Orders:", kLabelColour);
    ImGui::SameLine();
    ImGui::TextUnformatted(repeat ? "On" : "Off");
    ui.tagArea(repeat ? "On" : "Off", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    status_.draw(ui);
}

bool ViewOrdersScreen::draw(UiContext& ui) {
    // Has to come before anything that may submit, because submitOrders() addresses its command to
    // subject_.
    subject_ = viewedSubject(ui, vehicle_, fleet_);
    // ImGui takes the window's identity from the part after "###", so the shown name can change
    // without making it a new window.
    std::string const title = std::string(screenDisplayName(ScreenId::ViewOrders)) + "###" +
                              std::string(screenSlug(ScreenId::ViewOrders));
    Dialog dialog(ui, title.c_str(), DialogSize::Portrait, kColumnWidth);
    if (!dialog.visible) return dialog.keepOpen;
    ui.coverWindow();

    game::OrderList orders;
    bool repeat = false;
    // Stays -1 for a fleet, since only a single vehicle has one design to word the orders with.
    std::int32_t design = -1;
    if (ui.session != nullptr && !subject_.isEmpty()) {
        game::GameState const& state = ui.session->state;
        if (game::OrderList const* const held = subjectOrders(state, subject_)) orders = *held;
        repeat = subjectRepeats(state, subject_);
        if (subject_.vehicle != -1) {
            if (game::Vehicle const* const vehicle = state.findVehicle(game::VehicleId{subject_.vehicle}))
                design = vehicle->design;
        }
    }
    auto const n = static_cast<std::int32_t>(orders.size());
    // The list may have become shorter since the last frame: selection 2 in a list of two becomes
    // 1, and in an empty list -1, which means no selection.
    if (selected_ >= n) selected_ = n - 1;

    dialog.content();
    drawContent(ui, subject_, orders, repeat, design);

    dialog.buttons();
    // The edits below index with this value unchecked, so the conditions here are their range
    // check. With three orders, 0 can only move down, 2 only up, and -1 allows no move or
    // deletion.
    std::int32_t const at = selected_;
    bool const up = dialog.button("Move Up", 0 < at && at < n);
    bool const down = dialog.button("Move Down", 0 <= at && at + 1 < n);
    bool const remove = dialog.button("Delete Order", 0 <= at && at < n);
    bool const clear = dialog.button("Clear Orders", n > 0);
    dialog.emptySlot();
    bool const flip = dialog.checkButton("Repeat Orders", repeat, !subject_.isEmpty());
    bool const closed = dialog.closeButton();
    if (closed) return false;

    if (up || down) {
        // The selection follows the order only when the engine took the move.
        std::size_t const moved = moveOrder(orders, static_cast<std::size_t>(at), up ? -1 : 1);
        if (submitOrders(ui, std::move(orders), repeat)) selected_ = static_cast<std::int32_t>(moved);
    } else if (remove) {
        // The selection keeps its index and so lands on the order that followed; after deleting
        // the last one, the next frame's clamp pulls it back.
        orders.erase(orders.begin() + at);
        (void)submitOrders(ui, std::move(orders), repeat);
    } else if (clear) {
        // Clearing also turns repeat off.
        if (submitOrders(ui, {}, false)) selected_ = -1;
    } else if (flip) {
        (void)submitOrders(ui, std::move(orders), !repeat);
    }
    return dialog.keepOpen;
}

std::unique_ptr<Screen> makeViewOrdersScreen(ScreenId, ScreenArgs args) {
    return std::make_unique<ViewOrdersScreen>(args);
}

}  // namespace vastrel::client::classic
