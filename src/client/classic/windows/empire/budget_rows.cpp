/*
 * Sums an empire's economy report into budget figures and draws such figures as rows of three
 * amounts, one column per resource. budgetFigures does the arithmetic and draws nothing; the
 * BudgetPainter methods take positions in dialog units and pass them through at(), which snaps
 * them to whole pixels.
 */
#include "client/classic/windows/empire/budget_rows.h"

#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"
#include "client/textures/texture_cache.h"
#include "game/model/empire.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vastrel::client::classic {
namespace {

// These work on each resource separately and have no floor at zero, so a shortfall comes out as a
// negative amount.
game::Resources operator+(game::Resources const& a, game::Resources const& b) noexcept {
    return {a.minerals + b.minerals, a.organics + b.organics, a.radioactives + b.radioactives};
}
game::Resources operator-(game::Resources const& a, game::Resources const& b) noexcept {
    return {a.minerals - b.minerals, a.organics - b.organics, a.radioactives - b.radioactives};
}

struct Column {
    // The right edge of the amounts, in dialog units; the icon starts 2 units beyond it.
    float x;
    ImU32 colour;
    std::int32_t icon;  // the general sheet's 16-pixel icon
};
constexpr std::array<Column, 3> kColumns{{
    {380, IM_COL32(70, 101, 204, 255), 2},
    {460, IM_COL32(0, 128, 0, 255), 3},
    {540, IM_COL32(255, 0, 0, 255), 4},
}};

ImFont* fontOf(UiContext const& ui, bool heading) {
    if (ui.fonts == nullptr) return ImGui::GetFont();
    ImFont* const font = heading ? ui.fonts->button : ui.fonts->medium;
    return font != nullptr ? font : ImGui::GetFont();
}

}  // namespace

BudgetFigures budgetFigures(game::Empire const& empire) noexcept {
    game::EmpireEconomy const& report = empire.economy;
    BudgetFigures figures;
    figures.fromColonies = report.colonies + report.other_income;
    figures.trade = report.trade;
    figures.tariffsIn = report.tariffs_in;
    figures.remoteMining = report.remote_mining;
    figures.income = figures.fromColonies + report.trade + report.tariffs_in + report.remote_mining;
    figures.tariffsOut = report.tariffs_out;
    figures.maintenance = report.maintenance;
    figures.construction = report.construction;
    figures.expenses = report.tariffs_out + report.maintenance + report.construction;
    // With 120 from colonies and other income, 10 trade, 5 tariffs and 15 mining, income is 150;
    // against expenses of 165 the net is -15. The stored amount takes no part in it.
    figures.net = figures.income - figures.expenses;
    figures.stored = empire.stored;
    figures.storage = report.storage_capacity;
    return figures;
}

std::string budgetAmountText(std::int64_t amount, bool signedAmount) {
    std::string text = std::to_string(amount);
    // The minus sign comes from to_string, and zero stays bare: 5 gives "+5", -5 gives "-5", 0
    // gives "0".
    if (signedAmount && amount > 0) text.insert(text.begin(), '+');
    return text;
}

ImVec2 BudgetPainter::at(float x, float y) const {
    ImVec2 const point = dialog.painter.toScreen(dialog.rect.left + x, dialog.rect.top + y);
    return ImVec2(std::floor(point.x), std::floor(point.y));
}

void BudgetPainter::heading(float y, std::string_view text) const {
    ImFont* const font = fontOf(ui, true);
    // The end is passed along because a string_view need not end in a null character.
    ImGui::GetWindowDrawList()->AddText(font, 17 * ui.uiScale(), at(20, y), kHeadingColor, text.data(),
                                        text.data() + text.size());
}

void BudgetPainter::row(float y, std::string_view label, game::Resources const& amounts, bool icons,
                        bool signedAmounts) const {
    ImDrawList* const list = ImGui::GetWindowDrawList();
    ImFont* const font = fontOf(ui, false);
    float const s = ui.uiScale();
    float const size = 13 * s;
    list->AddText(font, size, at(30, y + 3), kLabelColor, label.data(), label.data() + label.size());
    // Must keep the order of kColumns, which gives each value its place, colour and icon.
    std::array<std::int64_t, 3> const values{amounts.minerals, amounts.organics, amounts.radioactives};
    for (std::size_t r = 0; r < kColumns.size(); ++r) {
        std::string const text = budgetAmountText(values[r], signedAmounts);
        // The font measures in pixels while at() takes dialog units, hence the division. At scale
        // 2 a text 40 pixels wide takes 20 units and starts at 360 in the column at 380.
        float const width = font->CalcTextSizeA(size, 1e9F, 0, text.c_str()).x / s;
        list->AddText(font, size, at(kColumns[r].x - width, y + 3), kColumns[r].colour, text.c_str());
        // The amount is already drawn by now, so a missing picture costs just the icon.
        if (!icons || ui.textures == nullptr) continue;
        Picture const icon = ui.textures->generalIcon16(kColumns[r].icon);
        if (icon.empty()) continue;
        list->AddImage(textureRef(icon), at(kColumns[r].x + 2, y), at(kColumns[r].x + 18, y + 16),
                       ImVec2(icon.left, icon.top), ImVec2(icon.right, icon.bottom));
    }
}

void BudgetPainter::rule(float y) const {
    // At least one whole pixel high at every scale.
    ImVec2 const from = at(330, y);
    ImVec2 to = at(570, y + 1);
    // Both ends are rounded down and can meet: at scale 0.5, units 100 and 101 from a top of 0
    // both give pixel 50, and this moves the lower end to 51.
    to.y = std::max(to.y, from.y + 1);
    ImGui::GetWindowDrawList()->AddRectFilled(from, to, kLabelColor);
}

}  // namespace vastrel::client::classic
