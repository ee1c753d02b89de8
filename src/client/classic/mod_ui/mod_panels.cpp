/*
 * Draws what mods add to the windows: panels of labelled values and buttons, empire pages as
 * tables, single value cells and error boxes. Panels are first picked by report and owner, then
 * drawn for one subject, and a pressed button is returned for the caller to act on. Values are
 * requested in one go per panel or page and searched for errors before they are shown, so a single
 * failure puts an error box in place of the whole panel or table. Each recording of the last item
 * must directly follow the item it describes.
 */
#include "client/classic/mod_ui/mod_panels.h"

#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mod_ui/mod_interface.h"
#include "client/classic/mod_ui/mod_labels.h"
#include "client/classic/session/classic_session.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/rules/rules.h"
#include "mods/enable.h"
#include "mods/package.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

constexpr ImVec4 kErrorWord{1.0f, 0.45f, 0.4f, 1.0f};
constexpr ImU32 kErrorFill = IM_COL32(40, 6, 6, 230);
constexpr ImU32 kErrorBorder = IM_COL32(255, 110, 90, 255);
constexpr ImU32 kErrorText = IM_COL32(255, 200, 180, 255);
constexpr ImVec4 kHeadLabel{125 / 255.0f, 159 / 255.0f, 1.0f, 1.0f};
constexpr ImVec4 kUnknownEmpire{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1.0f};

// Draws by length and without a format, so a percent sign in a mod's text stays a percent sign.
void plainText(std::string_view text) { ImGui::TextUnformatted(text.data(), text.data() + text.size()); }

// The first answer with an error, or null.
sdk::UiValue const* firstFailure(std::span<sdk::UiValue const> values) {
    // The result points into the given values and must not outlive them.
    auto const found =
        std::find_if(values.begin(), values.end(), [](sdk::UiValue const& v) { return !v.error.empty(); });
    return found == values.end() ? nullptr : &*found;
}

// Adds the mod to the title, as in "Trade (Ore Mod)", so the player can tell whose panel or page
// failed.
std::string failedTitle(game::Rules const& rules, std::string const& title, std::string const& modId) {
    return core::format("{} ({})", title, modDisplayName(rules, modId));
}

}  // namespace

std::string modButtonLabel(game::Rules const& rules, mods::PanelDecl const& panel, mods::ButtonDecl const& button) {
    if (!button.label.empty()) {
        // The button's own words are looked up in the texts of the panel's mod, under a key such
        // as "button.status.scrap".
        return modText(rules, panel.mod, core::format("button.{}.{}", panel.name, button.order), button.label);
    }
    for (mods::Package const& package : mods::enabledPackages(rules)) {
        // Without words of its own the button borrows the order's label, from the mod that has the
        // order, which need not be the panel's. If that mod is not enabled or lacks the order, the
        // order's bare name is shown.
        if (package.manifest.id != button.mod) continue;
        if (mods::OrderDecl const* const order = package.manifest.rules.findOrder(button.order)) {
            std::string label = modOrderLabel(rules, button.mod, *order);
            if (!label.empty()) return label;
        }
        break;
    }
    return button.order;
}

void drawModValueCell(UiContext& /*ui*/, sdk::UiValue const& value) {
    if (value.error.empty()) {
        plainText(value.text);
        return;
    }
    ImGui::PushStyleColor(ImGuiCol_Text, kErrorWord);
    // The cell has room for one word only; the message and the traceback go into the tooltip.
    plainText("error");
    ImGui::PopStyleColor();
    // Recorded while the word is still the last item, since the tooltip below submits text of its
    // own.
    script::recordLastItem("mod-error:" + value.error);
    if (ImGui::IsItemHovered()) {
        std::string tip = value.error;
        if (!value.traceback.empty()) tip += "\n" + value.traceback;
        ImGui::BeginTooltip();
        plainText(tip);
        ImGui::EndTooltip();
    }
}

void drawModError(UiContext& ui, std::string_view title, sdk::UiValue const& value, float width) {
    // A width of 0 or less stands for all that is left in the window.
    if (width <= 0) width = ImGui::GetContentRegionAvail().x;
    float const s = ui.uiScale();
    std::string const text = core::format("{} failed: {}", title, value.error);
    ImFont* const font = ui.fonts != nullptr && ui.fonts->body != nullptr ? ui.fonts->body : ImGui::GetFont();
    float const size = 13 * s;
    // Leaves a margin of 4 on both sides: 200 wide at scale 1 wraps at 192. The lower bound
    // matters because Dear ImGui takes a wrap width of 0 as no wrapping at all.
    float const wrap = std::max(1.0f, width - 8 * s);
    // Measured with the same font, size and wrap width as the drawing below; if they differ, the
    // box no longer fits its text.
    ImVec2 const measured = font->CalcTextSizeA(size, wrap, wrap, text.data(), text.data() + text.size());
    ImVec2 const min = ImGui::GetCursorScreenPos();
    // Painting on the draw list takes up no room and feels no mouse, so this item reserves the
    // space and gives the hover. Its id is fixed, so two errors in one window need different ids
    // pushed around them, as drawModPanels does.
    ImGui::InvisibleButton("##moderror", ImVec2(std::max(1.0f, width), measured.y + 8 * s));
    ImVec2 const max = ImGui::GetItemRectMax();
    bool const hovered = ImGui::IsItemHovered();
    ImDrawList* const list = ImGui::GetWindowDrawList();
    list->AddRectFilled(min, max, kErrorFill);
    list->AddRect(min, max, kErrorBorder, 0, 0, 1);
    list->AddText(font, size, ImVec2(min.x + 4 * s, min.y + 4 * s), kErrorText, text.data(), text.data() + text.size(),
                  wrap);
    script::recordItem("mod-error:" + text, min, max);
    // The message is already in the box, so there is a tooltip only if a traceback adds something.
    if (hovered && !value.traceback.empty()) {
        ImGui::BeginTooltip();
        plainText(value.traceback);
        ImGui::EndTooltip();
    }
}

std::vector<mods::PanelDecl const*> modPanelsFor(UiContext& ui, mods::ReportKind report, std::int32_t owner) {
    std::vector<mods::PanelDecl const*> kept;
    if (ui.session == nullptr || !ui.session->rules) return kept;
    std::int32_t const current = ui.session->empire.value;
    for (mods::PanelDecl const* panel : modInterface(*ui.session->rules).declarations.panelsFor(report)) {
        // If the player is empire 2, owner 2 shows the Any and Mine panels, owner 3 the Any and
        // Others ones, and owner -1, nobody, just those for Any.
        bool const shown = panel->whose == mods::Whose::Any ||
                           (panel->whose == mods::Whose::Mine && owner == current) ||
                           (panel->whose == mods::Whose::Others && owner != -1 && owner != current);
        if (shown) kept.push_back(panel);
    }
    return kept;
}

ModButtonClick drawModPanels(UiContext& ui, std::span<mods::PanelDecl const* const> panels, ModSubject const& subject) {
    ModButtonClick result;
    if (ui.session == nullptr || !ui.session->rules) return result;
    game::Rules const& rules = *ui.session->rules;
    float const s = ui.uiScale();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        mods::PanelDecl const& panel = *panels[i];
        // Panels reuse the same inner ids, such as "##moderror" and the button numbers; the index
        // keeps them apart.
        ImGui::PushID(static_cast<int>(i));
        std::vector<sdk::UiValueRequest> requests;
        requests.reserve(panel.rows.size());
        // One request per row, in row order, so that values[j] answers panel.rows[j].
        for (mods::PanelRowDecl const& row : panel.rows) requests.push_back({&row.value, subject.kind, subject.id});
        std::vector<sdk::UiValue> const values = modValues(ui, requests);
        std::string const title = modPanelTitle(rules, panel);
        if (i > 0) ImGui::Dummy(ImVec2(0, 4 * s));
        if (sdk::UiValue const* failed = firstFailure(values)) {
            drawModError(ui, failedTitle(rules, title, panel.mod), *failed, 0);
            // A failed panel loses its rows and buttons alike, and this way out needs its own
            // PopID.
            ImGui::PopID();
            continue;
        }
        ui.heading(title);
        script::recordLastItem("mod-panel:" + title);
        for (std::size_t j = 0; j < panel.rows.size() && j < values.size(); ++j) {
            std::string const label = modPanelRowLabel(rules, panel, panel.rows[j], j);
            ui.labelValue(label, values[j].text, 120);
            script::recordLastItem(core::format("mod-row:{}:{}", label, values[j].text));
        }
        for (std::size_t j = 0; j < panel.buttons.size(); ++j) {
            mods::ButtonDecl const& button = panel.buttons[j];
            ImGui::PushID(static_cast<int>(j));
            // Divides the free width back to unscaled units before capping it: 400 pixels at scale
            // 2 give 200, and 600 give 250 rather than 300.
            float const wide = std::min(ImGui::GetContentRegionAvail().x / s, 250.0f);
            // The id stays "##button" whatever the mod called it.
            std::string const label = modButtonLabel(rules, panel, button);
            if (classicButton(ui.painter(), label + "##button", ImVec2(wide, 22))) {
                // A borrowed label is not passed on; the text is filled only when the button has
                // words of its own. The loop runs on, so the remaining panels are still drawn in
                // the frame of the click.
                result = ModButtonClick{true, button.mod, button.order, button.label.empty() ? "" : label,
                                        button.line};
            }
            ImGui::PopID();
        }
        ImGui::PopID();
    }
    return result;
}

void drawModEmpirePage(UiContext& ui, mods::EmpirePageDecl const& page, std::span<std::uint32_t const> empires) {
    if (ui.session == nullptr || !ui.session->rules) return;
    game::Rules const& rules = *ui.session->rules;
    game::GameState const& state = ui.session->state;
    float const s = ui.uiScale();
    std::vector<ModSubject> subjects;
    subjects.reserve(empires.size());
    for (std::uint32_t const empire : empires) subjects.push_back({"empire", static_cast<std::int64_t>(empire)});
    std::vector<mods::ColumnDecl const*> columns;
    // These pointers lead into the page, which has to stay in place until the table is drawn.
    for (mods::ColumnDecl const& column : page.columns) columns.push_back(&column);
    std::vector<std::vector<sdk::UiValue>> const grid = modValueGrid(ui, columns, subjects);

    std::string const title = modPageTitle(rules, page);
    ui.heading(title);
    script::recordLastItem("mod-page:" + title);
    // The whole grid is searched before the table begins, so no half-drawn table has to be closed.
    // The first failure, going empire by empire, is the one reported.
    for (std::vector<sdk::UiValue> const& row : grid) {
        if (sdk::UiValue const* failed = firstFailure(row)) {
            drawModError(ui, failedTitle(rules, title, page.mod), *failed, 0);
            return;
        }
    }
    ImGuiTableFlags const flags = ImGuiTableFlags_ScrollY | ImGuiTableFlags_SizingFixedFit |
                                  ImGuiTableFlags_BordersOuterV | ImGuiTableFlags_BordersInnerV |
                                  ImGuiTableFlags_BordersOuterH | ImGuiTableFlags_RowBg;
    // EndTable may be called only if this returned true, hence the plain return.
    if (!ImGui::BeginTable("##modpage", 1 + static_cast<int>(columns.size()), flags, ImVec2(0, 0))) return;
    ImGui::TableSetupScrollFreeze(0, 1);
    ImGui::TableSetupColumn("Empire", ImGuiTableColumnFlags_WidthFixed, 150 * s);
    std::vector<std::string> labels;
    labels.reserve(columns.size());
    for (std::size_t j = 0; j < columns.size(); ++j) {
        labels.push_back(modPageColumnLabel(rules, page, *columns[j], j));
        // Column names are ids too: a mod's label keeps to its own.
        ImGui::TableSetupColumn((labels.back() + "##" + std::to_string(j)).c_str(), ImGuiTableColumnFlags_WidthFixed,
                                static_cast<float>(columns[j]->width) * s);
    }
    // The header row is filled by hand, which lets the labels take their own colour and appear
    // without the id suffix.
    ImGui::TableNextRow(ImGuiTableRowFlags_Headers, 0);
    ImGui::TableSetColumnIndex(0);
    ImGui::PushStyleColor(ImGuiCol_Text, kHeadLabel);
    plainText("Empire");
    for (std::size_t j = 0; j < labels.size(); ++j) {
        // Column 0 holds the empire's name, so the mod's column j sits at j + 1.
        ImGui::TableSetColumnIndex(static_cast<int>(j + 1));
        plainText(labels[j]);
    }
    ImGui::PopStyleColor();
    for (std::size_t e = 0; e < empires.size() && e < grid.size(); ++e) {
        ImGui::TableNextRow(0, 0);
        ImGui::TableSetColumnIndex(0);
        std::string name = "?";
        // The empire numbers are indices into the state's empires; one past the end is shown as a
        // grey "?". Both branches push exactly one colour, which the single pop below relies on.
        if (empires[e] < state.empires.size()) {
            name = state.empires[empires[e]].name;
            ImGui::PushStyleColor(ImGuiCol_Text,
                                  empireColor(state, game::EmpireId{static_cast<std::int32_t>(empires[e])}));
        } else {
            ImGui::PushStyleColor(ImGuiCol_Text, kUnknownEmpire);
        }
        plainText(name);
        ImGui::PopStyleColor();
        // Stops at the shorter of the labels and the answers, so a short row leaves its last cells
        // empty.
        for (std::size_t j = 0; j < labels.size() && j < grid[e].size(); ++j) {
            ImGui::TableSetColumnIndex(static_cast<int>(j + 1));
            drawModValueCell(ui, grid[e][j]);
            script::recordLastItem(core::format("mod-cell:{}:{}:{}", name, labels[j], grid[e][j].text));
        }
    }
    ImGui::EndTable();
}

}  // namespace vastrel::client::classic
