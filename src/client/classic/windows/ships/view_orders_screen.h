#pragma once
// The View Orders window (kind 25): the order list of a ship or of the
// fleet it belongs to, whose orders can be moved up and down, deleted and
// cleared, and whose Repeat Orders switch can be turned over. Every edit
// replaces the whole list with one SetOrders, given through the window's
// status line, so that a refusal stays in the window and the list stays as
// the engine keeps it. The subject is found again every frame.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/parts/order_subject.h"
#include "client/classic/windows/parts/status_line.h"
#include "game/model/orders.h"

#include <cstdint>

namespace vastrel::client::classic {

// Whose orders the window shows: the current empire's fleet of that id;
// else the list the own vehicle of that id follows (its fleet's when it is
// in one), or when there is none the default vehicle's; the empty subject
// without any vehicle. Select Waypoint gives its order by the same rule.
[[nodiscard]] OrderSubject viewedSubject(UiContext const& ui, std::int32_t vehicle, std::int32_t fleet);

class ViewOrdersScreen final : public Screen {
public:
    explicit ViewOrdersScreen(ScreenArgs const& args) : vehicle_(args.vehicle), fleet_(args.fleet) {}
    bool draw(UiContext& ui) override;

    // Replaces the shown subject's list; whether the engine took it.
    bool submitOrders(UiContext const& ui, game::OrderList orders, bool repeat);

    [[nodiscard]] std::int32_t selected() const noexcept { return selected_; }
    [[nodiscard]] StatusLine const& status() const noexcept { return status_; }

private:
    void drawContent(UiContext& ui, OrderSubject const& subject, game::OrderList const& orders, bool repeat,
                     std::int32_t design);
    void drawRows(UiContext& ui, game::OrderList const& orders, bool repeat, std::int32_t design);

    std::int32_t vehicle_ = -1;
    std::int32_t fleet_ = -1;
    std::int32_t selected_ = -1;
    OrderSubject subject_;  // this frame's
    StatusLine status_;
};

}  // namespace vastrel::client::classic
