// The Designs window's details of the selected design: portrait, figures,
// costs, and the statistics view with the default strategy or the grid of
// its components.
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/ships/designs_screen.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "game/model/empire.h"
#include "game/queries/design_stats.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace vastrel::client::classic {
namespace {

// Shared by the "(Obsolete)" mark and the mount codes of the component grid.
constexpr ImU32 kYellow = IM_COL32(255, 255, 0, 255);
// Figures end further right than the classic layout's 430 and the resource
// amounts at 448 rather than 442: our fonts are wider, and a label must
// stop short of its value.
constexpr float kFigureRight = 470;
// Right edges of the three amounts, in dialog pixels. An icon runs from 2 to 18 past its amount,
// so the last one ends at 554 + 18 = 572. The hull line, the "(Obsolete)" mark and the technology
// note take the same 572 as their right limit, just inside the frame that drawBody draws at 574.
constexpr std::array<float, 3> kResourceRight{448, 501, 554};
constexpr float kLabelLeft = 274;
// Kept free between a label and the value to its right, and between the creation date and its
// "(Obsolete)" mark.
constexpr float kLabelGap = 6;

// ImGui's cursor and draw lists want screen coordinates, while the positions in this code are
// unscaled pixels from the dialog's top left corner. Anything not drawn through the ui text
// helpers has to pass through here.
[[nodiscard]] ImVec2 dialogPoint(Dialog const& dialog, float x, float y) {
    return dialog.painter.toScreen(dialog.rect.left + x, dialog.rect.top + y);
}

// Null when no fonts are loaded. ImDrawList::AddText takes the current font for a null one, but
// measuring is a call on the font itself, so valueLeft has to put another in its place.
[[nodiscard]] ImFont* mediumFont(UiContext const& ui) { return ui.fonts != nullptr ? ui.fonts->medium : nullptr; }
[[nodiscard]] ImFont* smallFont(UiContext const& ui) { return ui.fonts != nullptr ? ui.fonts->small : nullptr; }

// x is the left edge. `room` is the width in dialog pixels the text is to be fitted to, which
// figureRow and resourceRow work out from the value on the same line.
void label(UiContext& ui, Dialog const& dialog, float x, float y, std::string_view text, float room = 0) {
    ui.textAt(dialog, mediumFont(ui), 13, 3, ImVec2(x, y), kLabelColor, text, room);
}
void value(UiContext& ui, Dialog const& dialog, float x, float y, std::string_view text) {
    ui.textAt(dialog, mediumFont(ui), 13, 3, ImVec2(x, y), IM_COL32_WHITE, text);
}
// Unlike in value, x is the right edge here.
void valueRight(UiContext& ui, Dialog const& dialog, float x, float y, std::string_view text) {
    ui.textAtRight(dialog, mediumFont(ui), 13, 3, ImVec2(x, y), IM_COL32_WHITE, text);
}
// Where a right-aligned value at `right` starts, in dialog pixels.
[[nodiscard]] float valueLeft(UiContext const& ui, float right, std::string_view text) {
    ImFont* const font = mediumFont(ui) != nullptr ? mediumFont(ui) : ImGui::GetFont();
    float const u = ui.uiScale();
    // Measured at the scaled size and divided by the scale again, because the callers reckon in
    // dialog pixels: a text 60 screen pixels wide at scale 2 takes 30, so with `right` 470 it
    // starts at 440. The size 13 must stay the one valueRight draws with, or labels are fitted to
    // the wrong width.
    return right - font->CalcTextSizeA(13 * u, 1e9F, 0, text.data(), text.data() + text.size()).x / u;
}
// A label and its value right-aligned at kFigureRight, the label fitted to
// the room the value leaves.
void figureRow(UiContext& ui, Dialog const& dialog, float y, std::string_view name, std::string const& figure) {
    valueRight(ui, dialog, kFigureRight, y, figure);
    // With a value starting at 440 the label gets 440 - 6 - 274 = 160 pixels.
    label(ui, dialog, kLabelLeft, y, name, valueLeft(ui, kFigureRight, figure) - kLabelGap - kLabelLeft);
}

// The label and the three amounts right-aligned at their columns, each with
// its icon; the label fitted to the room the first amount leaves.
void resourceRow(UiContext& ui, Dialog const& dialog, float y, std::string_view name, game::Resources const& amounts) {
    // The colours, the amounts, the columns and the icons are matched by index alone, so their
    // order (minerals, organics, radioactives) must change in all of them together.
    static constexpr std::array<ImU32, 3> kColours{kMineralsColor, kOrganicsColor, kRadioactivesColor};
    std::array<std::int64_t, 3> const values{amounts.minerals, amounts.organics, amounts.radioactives};
    for (std::size_t i = 0; i < 3; ++i) {
        ui.textAtRight(dialog, mediumFont(ui), 13, 3, ImVec2(kResourceRight[i], y), kColours[i],
                       std::to_string(values[i]));
        // Without textures the amounts are still written, just without icons.
        if (ui.textures == nullptr) continue;
        addPicture(ImGui::GetWindowDrawList(), ui.textures->generalIcon16(static_cast<std::int32_t>(i) + 2),
                   dialogPoint(dialog, kResourceRight[i] + 2, y), dialogPoint(dialog, kResourceRight[i] + 18, y + 16),
                   IM_COL32_WHITE);
    }
    // Measuring the first amount is enough, since the other two stand further right.
    float const first = valueLeft(ui, kResourceRight[0], std::to_string(values[0]));
    label(ui, dialog, kLabelLeft, y, name, first - kLabelGap - kLabelLeft);
}

// Tests the hull and the components against the empire given, which drawDetails makes the viewing
// one even for another's design. A hull or component index outside the rules is passed over rather
// than counted as unmet, so a design with no valid index at all passes. Mounts are not looked at.
[[nodiscard]] bool meetsTechnology(game::Rules const& rules, game::Empire const& empire, game::Design const& design) {
    auto const& hulls = rules.vehicleSizes;
    // The sign is tested before the cast, which would turn -1 into a huge index, and the range
    // before the requirements are read.
    if (design.hull >= 0 && static_cast<std::size_t>(design.hull) < hulls.size() &&
        !rules.meetsRequirements(empire, hulls[static_cast<std::size_t>(design.hull)].requirements))
        return false;
    for (game::DesignEntry const& entry : design.entries) {
        if (entry.component < 0 || static_cast<std::size_t>(entry.component) >= rules.components.size()) continue;
        if (!rules.meetsRequirements(empire, rules.components[static_cast<std::size_t>(entry.component)].requirements))
            return false;
    }
    return true;
}

}  // namespace

// Draws from the top down: portrait, name and hull, then the figures if this tab may show them,
// then the statistics or the component grid. Whichever of the two comes last also sets
// detailsBottom_, from which drawBody sizes the tagged details area. Needs an open session, as it
// reads the state and the rules through it.
void DesignsScreen::drawDetails(UiContext& ui, Dialog& dialog, game::Design const& design) {
    game::GameState const& state = ui.session->state;
    game::Rules const& rules = *ui.session->rules;
    bool const own = design.owner == ui.session->empire;
    game::Empire const* const empire = state.findEmpire(ui.session->empire);
    // Null for a design of no empire and for an owner the state does not have; the uses below
    // cover both.
    game::Empire const* const owner = design.owner.isNone() ? nullptr : state.findEmpire(design.owner);
    bool const hullKnown = design.hull >= 0 && static_cast<std::size_t>(design.hull) < rules.vehicleSizes.size();
    game::DesignStats const stats =
        game::designStats(rules, own ? empire : nullptr, design.hull, design.entries);

    // The portrait, a report of the hull when clicked.
    ImGui::GetWindowDrawList()->AddRect(dialogPoint(dialog, 274, 63), dialogPoint(dialog, 405, 194), kButtonIdleColor,
                                        0, 0, dialog.painter.lineThickness());
    ImGui::SetCursorScreenPos(dialogPoint(dialog, 275, 64));
    Picture portrait;
    // Without a known hull or textures the picture stays empty, but the image item below is
    // submitted all the same, so the portrait keeps its place and its script name.
    if (hullKnown && ui.textures != nullptr) {
        portrait = ui.textures->designPortrait(owner != nullptr ? std::string_view(owner->race.style) : std::string_view(),
                                               rules.vehicleSizes[static_cast<std::size_t>(design.hull)],
                                               design.picture);
    }
    ImGui::PushID("portrait");
    ui.image(portrait, ImVec2(128, 128));
    ImGui::PopID();
    // A design without a picture of its own is recorded as "design-picture:hull".
    script::recordLastItem("design-picture:" + (design.picture.empty() ? std::string("hull") : design.picture));
    // An unknown hull gets neither tooltip nor report, as both would index the hull list with it.
    if (hullKnown && ImGui::IsItemHovered()) {
        ImGui::SetTooltip("Click for the %s report", rules.vehicleSizes[static_cast<std::size_t>(design.hull)].name.c_str());
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) || ImGui::IsMouseClicked(ImGuiMouseButton_Right))
            report_.show(ItemRef{ItemKind::Hull, static_cast<std::uint32_t>(design.hull), -1});
    }

    ui.textAt(dialog, ui.fonts != nullptr ? ui.fonts->button : nullptr, 17, 0, ImVec2(410, 63), IM_COL32_WHITE,
              design.name);
    label(ui, dialog, 410, 99, "Size");
    if (hullKnown) {
        game::Hull const& hull = rules.vehicleSizes[static_cast<std::size_t>(design.hull)];
        // Fitted to 554 + 18 - 422 = 150 pixels.
        ui.textAt(dialog, mediumFont(ui), 13, 3, ImVec2(422, 114), IM_COL32_WHITE,
                  hull.name + " (" + std::to_string(hull.tonnage) + "kT)", kResourceRight[2] + 18 - 422);
    }

    // On the enemy tabs the setting decides whether type, date, costs and figures appear.
    // Portrait, name, hull and the view at the bottom are drawn either way.
    bool const full = !isEnemyTab(tab_) || classicSettings().enemy_design_details;
    if (full) {
        label(ui, dialog, 410, 129, own ? "Design Type" : "Owner");
        std::string const kind = own ? design.design_type : (owner != nullptr ? owner->name : std::string());
        value(ui, dialog, 422, 144, kind.empty() ? std::string("-") : kind);
        label(ui, dialog, 410, 159, "Date Created");
        std::string const date = gameDate(design.created_turn);
        value(ui, dialog, 422, 174, date);
        if (own && design.obsolete != 0) {
            // valueLeft gives 422 less the date's width, so taking that from 2 * 422 gives 422
            // plus the width. A date 70 wide yields 844 - 352 = 492, the mark starts 6 later at
            // 498, and 572 - 498 = 74 pixels are left for it.
            float const after = 2 * 422 - valueLeft(ui, 422, date) + kLabelGap;  // the date's right end
            ui.textAt(dialog, mediumFont(ui), 13, 3, ImVec2(after, 174), kYellow, "(Obsolete)",
                      kResourceRight[2] + 18 - after);
        }
        resourceRow(ui, dialog, 194, "Cost", stats.cost);
        resourceRow(ui, dialog, 209, "Maintenance Cost", rules.designMaintenance(state, design));
        figureRow(ui, dialog, 224, "Movement", std::to_string(stats.speed));
        figureRow(ui, dialog, 239, "Shields", shieldsText(stats));
        figureRow(ui, dialog, 254, "Cargo Space", std::to_string(stats.cargoSpace));
        figureRow(ui, dialog, 269, "Supply Capacity", std::to_string(stats.supplyStorage));
        // Beside the figures: below them the components' heading follows
        // too closely for a line of its own.
        if (empire != nullptr && !meetsTechnology(rules, *empire, design)) {
            // Broken over two lines because there are just 572 - 480 = 92 pixels between the
            // figures and the right limit.
            ui.textAt(dialog, smallFont(ui), 10, 4, ImVec2(kFigureRight + 10, 254), kGreyTextColor, "(Insufficient",
                      kResourceRight[2] + 18 - kFigureRight - 10);
            ui.textAt(dialog, smallFont(ui), 10, 4, ImVec2(kFigureRight + 10, 266), kGreyTextColor, "technology)",
                      kResourceRight[2] + 18 - kFigureRight - 10);
        }
    }

    if (statsView_) {
        drawStatistics(ui, dialog, design, own);
    } else {
        drawComponentGrid(ui, dialog, design);
    }
}

// Draws five figures and, for an own design, the list that changes its default strategy.
// detailsBottom_ is set before the early returns, so the tagged area is right on each way out.
void DesignsScreen::drawStatistics(UiContext& ui, Dialog& dialog, game::Design const& design, bool own) {
    struct Row {
        float y;
        char const* name;
        std::int64_t figure;
    };
    std::array<Row, 5> const rows{{
        {306, "Number Constructed", design.built},
        {321, "Number In Service", own ? designsInService(ui.session->state, design.id) : 0},
        {336, "Number Lost", design.lost},
        {351, "Number Scrapped", design.scrapped},
        {366, "Enemy Tonnage Destroyed", design.enemy_tonnage_destroyed},
    }};
    for (Row const& row : rows) {
        ui.textAt(dialog, mediumFont(ui), 13, 3, ImVec2(276, row.y), kLabelColor, row.name);
        valueRight(ui, dialog, 540, row.y, own ? std::to_string(row.figure) : std::string("-"));
    }
    // The last row at 366 plus the row height of 15; the strategy list lengthens the area to 425.
    detailsBottom_ = 381;
    if (!own) return;
    detailsBottom_ = 425;
    label(ui, dialog, 276, 386, "Default Strategy");
    game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
    if (empire == nullptr) return;
    std::vector<game::Strategy> const& strategies = empire->strategies.list();
    // An index outside the empire's list is shown as "Default", and then no item below counts as
    // current.
    bool const known = design.strategy >= 0 && static_cast<std::size_t>(design.strategy) < strategies.size();
    std::string const preview = known ? strategies[static_cast<std::size_t>(design.strategy)].name : "Default";
    ImGui::SetCursorScreenPos(dialogPoint(dialog, 276, 403));
    // Ends at 276 + 264 = 540, flush with the figures above.
    ImGui::SetNextItemWidth(264 * ui.uiScale());
    bool const open = ImGui::BeginCombo("##strategy", preview.c_str());
    // Scripts and lessons reach the list by its id, as the other lists.
    script::recordLastItem("##strategy");
    // ImGui wants EndCombo only after a BeginCombo that returned true, so a closed list leaves
    // here, after its box has been recorded.
    if (!open) return;
    // Remembered in the loop and sent after EndCombo, so that no command runs while the list is
    // still being drawn.
    std::optional<std::int32_t> chosen;
    for (std::size_t i = 0; i < strategies.size(); ++i) {
        // ImGui hides what follows "##" but counts it in the id, so two strategies of the same
        // name stay separate items.
        std::string const item = strategies[i].name + "##" + std::to_string(i);
        bool const current = static_cast<std::int32_t>(i) == design.strategy;
        // Picking the strategy already set sends nothing.
        if (ImGui::Selectable(item.c_str(), current) && !current) chosen = static_cast<std::int32_t>(i);
    }
    ImGui::EndCombo();
    if (!chosen) return;
    game::cmd::SetVehicleStrategy command;
    command.design = static_cast<std::uint32_t>(design.id);
    command.strategy = static_cast<std::uint32_t>(*chosen);
    (void)status_.submit(ui, command);
}

// Shows the design's entries eight to a row in cells of 36 pixels, at most four rows at once.
// Beyond 32 entries two arrows move the view by whole rows. An entry's place in the grid is its
// place in design.entries.
void DesignsScreen::drawComponentGrid(UiContext& ui, Dialog& dialog, game::Design const& design) {
    game::Rules const& rules = *ui.session->rules;
    label(ui, dialog, 274, 291, "Components on Design");
    auto const count = static_cast<std::int32_t>(design.entries.size());
    // Rounded up: 32 entries give 39 / 8 = 4 rows, 33 give 40 / 8 = 5.
    std::int32_t const rows = (count + 7) / 8;
    // An empty design still counts as one row, giving 344; four rows or more give 308 + 144 = 452.
    detailsBottom_ = 308 + 36 * static_cast<float>(count == 0 ? 1 : std::min(rows, 4));
    if (count > 32) {
        // The row is kept between frames and may stem from a longer design, so it is brought back
        // into range. More than 32 entries mean at least 5 rows, so the upper bound is 1 or more
        // and the clamp is valid.
        gridRow_ = std::clamp(gridRow_, 0, rows - 4);
    } else {
        gridRow_ = 0;
    }
    float const u = ui.uiScale();
    if (count > 32) {
        struct Arrow {
            char const* id;
            float y;
            std::int32_t pieceX;
            bool enabled;
            std::int32_t step;
        };
        // Two buttons 17 high, one right under the other. Whether they are enabled is settled
        // here, before either can move the row.
        std::array<Arrow, 2> const arrows{{{"##gridUp", 274, 0, gridRow_ > 0, -1},
                                           {"##gridDown", 291, 64, gridRow_ < rows - 4, 1}}};
        for (Arrow const& arrow : arrows) {
            ImGui::PushID(arrow.id);
            ImGui::SetCursorScreenPos(dialogPoint(dialog, 501, arrow.y));
            ImGui::BeginDisabled(!arrow.enabled);
            bool const pressed = ImGui::InvisibleButton("##arrow", ImVec2(64 * u, 17 * u));
            ImGui::EndDisabled();
            script::recordItem(arrow.id, ImGui::GetItemRectMin(), ImGui::GetItemRectMax(),
                               arrow.enabled ? 0 : script::kUiItemDisabled);
            // The offset of the button's state in the picture, in strips of 17 pixels: idle,
            // hovered, held, disabled. Held is asked before hovered because a held button is
            // usually hovered too.
            std::int32_t const state = !arrow.enabled           ? 51
                                       : ImGui::IsItemActive()  ? 34
                                       : ImGui::IsItemHovered() ? 17
                                                                : 0;
            if (ui.textures != nullptr) {
                addPicture(ImGui::GetWindowDrawList(),
                           ui.textures->region("Pictures/Game/Buttons/BigUpDownArrows.bmp", arrow.pieceX, state, 64, 17, false),
                           ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), IM_COL32_WHITE);
            }
            // An enabled arrow has at least one row left in its direction, so the step stays
            // within 0 and rows - 4. The cells below already use the new row in this frame.
            if (pressed && arrow.enabled) gridRow_ += arrow.step;
            ImGui::PopID();
        }
    }
    std::size_t const first = static_cast<std::size_t>(gridRow_) * 8;
    for (std::size_t k = 0; k < 32 && first + k < design.entries.size(); ++k) {
        std::size_t const index = first + k;
        game::DesignEntry const& entry = design.entries[index];
        // Entries may carry indices the rules do not have, and a negative mount means none. Both
        // flags guard the lookups below; an unknown component keeps its empty cell.
        bool const known = entry.component >= 0 && static_cast<std::size_t>(entry.component) < rules.components.size();
        bool const mounted = entry.mount >= 0 && static_cast<std::size_t>(entry.mount) < rules.mounts.size();
        float const x = 276 + 36 * static_cast<float>(k % 8);
        float const y = 308 + 36 * static_cast<float>(k / 8);
        ImGui::SetCursorScreenPos(dialogPoint(dialog, x, y));
        // The entry's index as id keeps cells apart when a design carries the same component
        // several times.
        ImGui::PushID(static_cast<int>(index));
        (void)ImGui::InvisibleButton("##comp", ImVec2(36 * u, 36 * u),
                                     ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
        bool const hovered = ImGui::IsItemHovered();
        bool const clicked = ImGui::IsItemClicked(ImGuiMouseButton_Left) ||
                             (hovered && ImGui::IsItemClicked(ImGuiMouseButton_Right));
        ImVec2 const min = ImGui::GetItemRectMin();
        ImVec2 const max = ImGui::GetItemRectMax();
        ImDrawList* const list = ImGui::GetWindowDrawList();
        if (known && ui.textures != nullptr) {
            addPicture(list, ui.textures->componentIcon(rules.components[static_cast<std::size_t>(entry.component)].picture),
                       min, max, IM_COL32_WHITE);
        }
        if (hovered) {
            list->AddRect(min, max, kButtonHoveredColor, 0, 0, dialog.painter.lineThickness());
            std::string tip = known ? rules.components[static_cast<std::size_t>(entry.component)].name : std::string();
            if (mounted) {
                game::Mount const& mount = rules.mounts[static_cast<std::size_t>(entry.mount)];
                // The short name stands in for an empty long one.
                tip = (mount.longName.empty() ? mount.shortName : mount.longName) + " " + tip;
            }
            // Passed through "%s" so that a percent sign in a data-set name is not read as a
            // format.
            if (!tip.empty()) ImGui::SetTooltip("%s", tip.c_str());
        }
        if (mounted) {
            std::string const& code = rules.mounts[static_cast<std::size_t>(entry.mount)].code;
            // Drawn after the icon, so the code lies on top of its upper left corner.
            if (!code.empty()) list->AddText(smallFont(ui), 10 * u, ImVec2(min.x + 2 * u, min.y + 1 * u), kYellow, code.c_str());
        }
        // The mount goes along, so the report is asked for the component as mounted here.
        if (clicked && known) report_.show(ItemRef{ItemKind::Component, static_cast<std::uint32_t>(entry.component), entry.mount});
        ImGui::PopID();
    }
}

}  // namespace vastrel::client::classic
