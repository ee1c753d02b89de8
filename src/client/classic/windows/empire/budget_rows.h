#pragma once
// The Empire Status window's budget: the figures of the empire's economy
// report summed into the window's rows, and the drawing of its headings,
// rows and rule lines at the dialog's classic points.

#include "game/model/resources.h"

#include <imgui.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::game {
struct Empire;
}

namespace vastrel::client::classic {

class Dialog;
class UiContext;

struct BudgetFigures {
    game::Resources fromColonies;  // the colonies' and the other income
    game::Resources trade;
    game::Resources tariffsIn;
    game::Resources remoteMining;
    game::Resources income;
    game::Resources tariffsOut;
    game::Resources maintenance;
    game::Resources construction;
    game::Resources expenses;
    game::Resources net;
    game::Resources stored;
    game::Resources storage;
};

// Plain signed sums, resource by resource, of the report as it stands.
[[nodiscard]] BudgetFigures budgetFigures(game::Empire const& empire) noexcept;

// The amount in plain decimal, a "+" before a positive one when `signed`.
[[nodiscard]] std::string budgetAmountText(std::int64_t amount, bool signedAmount);

struct BudgetPainter {
    UiContext& ui;
    Dialog const& dialog;

    // The screen point of a classic point of the dialog.
    [[nodiscard]] ImVec2 at(float x, float y) const;
    void heading(float y, std::string_view text) const;
    // The label at 30 and each amount ending at its resource's column, its
    // icon after it when asked.
    void row(float y, std::string_view label, game::Resources const& amounts, bool icons, bool signedAmounts) const;
    // A line in the label colour from 330 to 570, one pixel high.
    void rule(float y) const;
};

}  // namespace vastrel::client::classic
