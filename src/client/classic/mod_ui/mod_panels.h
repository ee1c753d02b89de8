#pragma once
// The mods' panels in the reports and their pages of the Empires window,
// with the two pieces every place that shows mod values shares: one value
// in a cell, and the red box that stands in for a panel or page whose
// values failed. Everything drawn comes from mods, so it is drawn as plain
// text, never as a format, and ids made of mod names stay behind "##".
// What a mod made is recorded as UI items ("mod-panel:", "mod-row:",
// "mod-page:", "mod-cell:", "mod-error:") that input scripts find by text.
// Main thread, inside a Dear ImGui frame with the in-game context.

#include "client/classic/mod_ui/mod_values.h"
#include "game/model/ids.h"
#include "mods/ui_declarations.h"
#include "sdk/ui/ui_values.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

class UiContext;

// The button pressed in a call of drawModPanels; the caller gives the
// order.
struct ModButtonClick {
    bool clicked = false;
    std::string modId;  // whose order it is
    std::string order;
    std::string label;  // as declared and translated; empty when none was written
    std::int32_t line = 0;
};

// The text where the cursor stands, or "error" in red with the message
// and the traceback as its tooltip (an item "mod-error:{message}").
void drawModValueCell(UiContext& ui, sdk::UiValue const& value);
// "{title} failed: {message}" in a framed red box `width` points wide (the
// rest of the line when 0 or less), an item "mod-error:" and the text.
void drawModError(UiContext& ui, std::string_view title, sdk::UiValue const& value, float width);

// A button's shown label: its own, translated by the panel's mod under
// "button.{panel name}.{order name}"; else the label the order's mod gives
// the order, else the order's name.
[[nodiscard]] std::string modButtonLabel(game::Rules const& rules, mods::PanelDecl const& panel,
                                         mods::ButtonDecl const& button);

// The panels of that report which the owner filter lets through, in
// declaration order; `owner` is the empire owning the thing, or -1.
[[nodiscard]] std::vector<mods::PanelDecl const*> modPanelsFor(UiContext& ui, mods::ReportKind report,
                                                                std::int32_t owner);
// The panels one after another for one subject, each asked in one batch;
// a panel with a failed row is only its error box.
ModButtonClick drawModPanels(UiContext& ui, std::span<mods::PanelDecl const* const> panels,
                             ModSubject const& subject);
// The page's heading and a table of one row per empire (ids in the order
// to show) and one column per page column.
void drawModEmpirePage(UiContext& ui, mods::EmpirePageDecl const& page, std::span<std::uint32_t const> empires);

}  // namespace vastrel::client::classic
