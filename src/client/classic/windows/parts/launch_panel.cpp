/*
 * Draws carriers and space groups as two lists side by side and reports clicks as indexes into the
 * rows the caller passed in. launchPanel creates an empty click record, lets carrierRows and then
 * groupRows fill it between beginList and endList, and returns it; no game state changes here. The
 * indexes only make sense for the same panel, so the caller must act on them before rebuilding its
 * rows. The units-step functions stand apart from the lists: one changes the step, another turns
 * it into an amount, and a process-wide record holds a step still to be applied.
 */
#include "client/classic/windows/parts/launch_panel.h"

#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/parts/ship_lists.h"
#include "client/classic/windows/parts/widget_colours.h"
#include "client/script/ui_items.h"
#include "core/format.h"

#include <algorithm>
#include <array>

namespace vastrel::client::classic {
namespace {

constexpr float kIndent = 26;
constexpr ListRowStyle kHeadRow{.height = 36, .pictureSize = 30};
constexpr ListRowStyle kStackRow{.height = 32, .pictureSize = 26, .indent = kIndent};
// Stack rows count up from 100 inside their parent's id scope, so they can't meet the head row's
// id 0.
constexpr std::int32_t kStackRowIds = 100;
// Keeps the id scopes of groups apart from those of carriers, which count up from 0.
constexpr std::int32_t kGroupRowIds = 1000;

// A text in the colour, wrapped at the region's edge, tagged under its text for lessons and tests.
void textLine(UiContext& ui, std::string_view text, ImVec4 colour) {
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::PushTextWrapPos(0.0F);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    // The rectangle is that of the last item, so no other item may come between the text and this
    // call.
    ui.tagArea(text, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

// Only a count of 1 is singular: "1 unit", but "0 units" and "5 units".
std::string unitsText(std::int64_t count) { return core::format("{} unit{}", count, count == 1 ? "" : "s"); }

void carrierRows(UiContext& ui, LaunchPanel const& panel, std::string const& prefix, LaunchPanelClicks& clicks) {
    float const s = ui.uiScale();
    for (std::size_t i = 0; i < panel.carriers.size(); ++i) {
        LaunchCarrierRow const& carrier = panel.carriers[i];
        // The index makes the scope, so two carriers with the same name still have separate rows.
        ImGui::PushID(static_cast<int>(i));
        ListRowStyle head = kHeadRow;
        head.status = carrier.chosen ? 2 : 1;
        head.selected = carrier.chosen;
        ListRowResult const row = listRow(ui, 0, carrier.picture, carrier.name, {}, head);
        // This call and the tag below refer to the last item drawn, so they must directly follow
        // the row.
        script::recordLastItem(carrier.name);
        ui.tagLastItem(prefix + ":carriers", "other");
        if (row.clicked) clicks.carrier = i;
        if (row.rightClicked) clicks.carrierReport = i;

        ImGui::Indent(kIndent * s);
        textLine(ui, "Can Launch:", ImGui::ColorConvertU32ToFloat4(kLabelColor));
        for (std::string const& rate : carrier.rates) {
            if (!rate.empty()) textLine(ui, "  " + rate, colony_colours::kNotice);
        }
        // Undone before the stack rows, because kStackRow brings the same indent itself and they
        // would otherwise be shifted twice.
        ImGui::Unindent(kIndent * s);

        for (std::size_t j = 0; j < carrier.aboard.size(); ++j) {
            LaunchStackRow const& stack = carrier.aboard[j];
            std::string const subtitle = core::format("{} aboard", stack.count);
            if (listRow(ui, static_cast<std::int32_t>(j) + kStackRowIds, stack.picture, stack.name, subtitle, kStackRow)
                    .clicked) {
                // Holds the carrier first and the stack second, both as positions in the panel's
                // vectors and not as design ids.
                clicks.aboard = std::pair{i, j};
            }
            script::recordLastItem(stack.name);
            ui.tagLastItem(prefix + ":aboard", "other");
        }
        ImGui::PopID();
    }
    // The caller decides by the text whether an empty list explains itself; an empty text draws
    // nothing.
    if (panel.carriers.empty() && !panel.noCarriersText.empty()) textLine(ui, panel.noCarriersText, colony_colours::kNotice);
}

void groupRows(UiContext& ui, LaunchPanel const& panel, std::string const& prefix, LaunchPanelClicks& clicks) {
    for (std::size_t i = 0; i < panel.groups.size(); ++i) {
        LaunchGroupRow const& group = panel.groups[i];
        ImGui::PushID(static_cast<int>(i) + kGroupRowIds);
        ListRowResult const row = listRow(ui, 0, group.picture, group.name, group.subtitle, kHeadRow);
        script::recordLastItem(group.name);
        ui.tagLastItem(prefix + ":groups", "other");
        if (row.clicked) clicks.group = i;
        if (row.rightClicked) clicks.groupReport = i;
        for (std::size_t j = 0; j < group.stacks.size(); ++j) {
            LaunchStackRow const& stack = group.stacks[j];
            if (listRow(ui, static_cast<std::int32_t>(j) + kStackRowIds, stack.picture, stack.name,
                        unitsText(stack.count), kStackRow)
                    .clicked) {
                // Group first, then stack, like the pair for units aboard.
                clicks.groupStack = std::pair{i, j};
            }
        }
        ImGui::PopID();
    }
    if (panel.groups.empty() && !panel.noGroupsText.empty()) textLine(ui, panel.noGroupsText, colony_colours::kNotice);
}

}  // namespace

void launchNoticeLine(UiContext& ui, std::string_view text) { textLine(ui, text, colony_colours::kNotice); }

LaunchPanelClicks launchPanel(UiContext& ui, LaunchPanel const& panel, ImVec2 size, std::string_view tagPrefix) {
    LaunchPanelClicks clicks;
    // Each list gets half the area less one item spacing: 600 points with a spacing of 8 give 292.
    // The floor of 4 keeps the width positive in a very small window.
    float const width = std::max(size.x / 2 - ImGui::GetStyle().ItemSpacing.x, 4.0F);
    std::string const prefix(tagPrefix);

    ui.beginList("##carriers", panel.aboardTitle, ImVec2(width, size.y));
    carrierRows(ui, panel, prefix, clicks);
    ui.endList("Click a unit to launch it.", prefix + ":carriers");

    ImGui::SameLine();
    ui.beginList("##groups", panel.inSpaceTitle, ImVec2(width, size.y));
    groupRows(ui, panel, prefix, clicks);
    ui.endList("Click a group to take it aboard.", prefix + ":groups");
    return clicks;
}

std::string launchRateText(std::int64_t left, std::int64_t rate, std::string_view kind, bool shortForm) {
    // The empty text is what carrierRows skips. A rate of 0 is not negative and still gives a line
    // such as "0 / 0 Fighters".
    if (rate < 0) return {};
    if (shortForm) return core::format("{} {}", left, kind);
    return core::format("{} / {} {}", left, rate, kind);
}

bool unitsStepButtons(Dialog& dialog, std::uint8_t& step) {
    static constexpr std::array<char const*, 4> kNames{"Move One", "Move Five", "Move Ten", "Move All"};
    bool changed = false;
    // kNames is indexed by the step, so it needs exactly one name for every step up to
    // kLastUnitsStep.
    for (std::uint8_t each = 0; each <= kLastUnitsStep; ++each) {
        // The button call comes first in the condition, so each button is drawn whatever the step
        // is; the second test drops a press on the selected one.
        if (dialog.toggleButton(kNames[each], step == each) && step != each) {
            step = each;
            changed = true;
        }
    }
    return changed;
}

std::int64_t unitsStepAmount(std::uint8_t step, std::int64_t available) noexcept {
    // Handled first so that the minimums below can't return a negative amount.
    if (available <= 0) return 0;
    switch (step) {
    case 0: return 1;
    case 1: return std::min<std::int64_t>(available, 5);
    case 2: return std::min<std::int64_t>(available, 10);
    // Step 3 and any higher value move everything. With 7 available, steps 0 to 3 give 1, 5, 7 and
    // 7.
    default: return available;
    }
}

PendingUnitsStep& pendingUnitsStep() noexcept {
    // Created on the first call and kept until the process ends; callers get a reference, so what
    // one window writes the next one reads.
    static PendingUnitsStep pending;
    return pending;
}

}  // namespace vastrel::client::classic
