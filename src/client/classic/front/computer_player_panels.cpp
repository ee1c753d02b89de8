// The Computer Players picker, the summary buttons and the Computer Player
// Limits panel.
#include "client/classic/front/front_screen.h"
#include "client/classic/front/panel_parts.h"
#include "client/classic/front/setup_panels.h"
#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/new_game/computer_player_choices.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/model/game_options.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cfloat>

namespace vastrel::client::classic {
namespace {

// Falls back to ImGui's current font when the context has no fonts or no body font, so the result
// can be measured and drawn with directly.
ImFont* bodyFont(MenuContext const& context) {
    return context.fonts != nullptr && context.fonts->body != nullptr ? context.fonts->body : ImGui::GetFont();
}

}  // namespace

// What the panels share: their popup opened from the flags, a grey intro
// and Done or Escape closing them.
bool beginPanel(MenuPopup& popup, MenuContext const& context, char const* id, ImVec2 size, std::string_view title) {
    if (!popup.open) return false;
    // ImGui wants OpenPopup once, not in each frame, so the request is used up here. It is made at
    // the same id level as the box that follows.
    if (popup.openPending) {
        ImGui::OpenPopup(id);
        popup.openPending = false;
    }
    ImVec2 origin;
    // After true the caller is inside the popup and must finish with closePanelOn, which ends it.
    if (context.beginModalBox(id, size, title, origin)) return true;
    // The box is no longer showing, so the flag follows it; left set, it would claim an open panel
    // that nothing draws.
    popup.open = false;
    return false;
}

// Draws at a fixed place, 10 across and 36 down from the window's corner, without moving ImGui's
// cursor. The height comes back in layout units, so callers can add it to their own positions:
// three lines of 13 at a factor of 2 measure 78 and return 39.
float panelIntro(MenuContext const& context, std::string_view text, float wrap) {
    // The factor from layout units to ImGui's coordinates: a scale of 3 with 2 pixels per point
    // gives 1.5.
    float const s = context.scale / context.pixelsPerPoint;
    float const size = 13 * context.painter().textScale * s;
    ImVec2 const top = ImGui::GetWindowPos();
    ImFont* const body = bodyFont(context);
    ImGui::GetWindowDrawList()->AddText(body, size, ImVec2(top.x + 10 * s, top.y + 36 * s), kGreyTextColor,
                                        text.data(), text.data() + text.size(), wrap * s);
    return body->CalcTextSizeA(size, FLT_MAX, wrap * s, text.data(), text.data() + text.size()).y / s;
}

// Both `at` and `size` are in layout units, `at` counted from the window's corner. Only the
// position is scaled here; the size is passed on as it is.
bool panelButton(MenuContext const& context, ImVec2 at, ImVec2 size, std::string_view label) {
    float const s = context.scale / context.pixelsPerPoint;
    ImVec2 const top = ImGui::GetWindowPos();
    ImGui::SetCursorScreenPos(ImVec2(top.x + at.x * s, top.y + at.y * s));
    return classicButton(context.painter(), label, size);
}

// The last call of a panel that beginPanel opened. The popup is closed before EndPopup because
// CloseCurrentPopup works on the popup being drawn, and EndPopup has to run whether or not the
// panel closes.
void closePanelOn(MenuPopup& popup, bool done) {
    if (done || escapeWithNoActiveItem()) {
        popup.open = false;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

// The built-in player does not count: it is not among these choices, and the pickers add it
// themselves.
bool hasModComputerPlayers(game::Rules const& rules) { return !computerPlayerChoices(rules).empty(); }

// Positions, sizes and the wrap width are in ImGui's coordinates here, unlike panelButton, which
// takes layout units.
bool summaryButton(MenuContext const& context, std::string_view label, std::string_view summary, float bottomY,
                   float leftX, ImVec2 buttonPosition, ImVec2 buttonSize, float wrapWidth) {
    float const s = context.scale / context.pixelsPerPoint;
    ImFont* const small =
        context.fonts != nullptr && context.fonts->small != nullptr ? context.fonts->small : bodyFont(context);
    ImVec2 const extent =
        small->CalcTextSizeA(10 * s, FLT_MAX, wrapWidth, summary.data(), summary.data() + summary.size());
    // The text is anchored at its bottom and grows upwards: a summary 20 high with bottomY at 300
    // starts at 280, so more lines never reach below bottomY.
    ImVec2 const min(leftX, bottomY - extent.y);
    ImGui::GetWindowDrawList()->AddText(small, 10 * s, min, kGreyTextColor, summary.data(),
                                        summary.data() + summary.size(), wrapWidth);
    script::recordItem(summary, min, ImVec2(leftX + extent.x, bottomY));
    ImGui::SetCursorScreenPos(buttonPosition);
    ImFont* const button =
        context.fonts != nullptr && context.fonts->button != nullptr ? context.fonts->button : ImGui::GetFont();
    ImGui::PushFont(button, 17 * s);
    // classicButton takes layout units, as in panelButton, so the given size is divided by the
    // factor first.
    bool const clicked = classicButton(context.painter(), label, ImVec2(buttonSize.x / s, buttonSize.y / s));
    ImGui::PopFont();
    return clicked;
}

bool MenuContext::computerPlayersButton(std::string_view summary, float bottomY, float leftX, ImVec2 buttonPosition,
                                        ImVec2 buttonSize, float wrapWidth) const {
    return summaryButton(*this, "Computer Players", summary, bottomY, leftX, buttonPosition, buttonSize, wrapWidth);
}

// The order here is the order of the rows. The entry without a player stands for the game's choice
// and matches an empty value in the picker. The tags name the rows for script::recordLastItem.
std::vector<PlayerPickerEntry> playerPickerEntries(game::Rules const& rules,
                                                   ComputerPlayerPickerOptions const& options) {
    std::vector<PlayerPickerEntry> entries;
    if (options.offerGameChoice) {
        entries.push_back({std::nullopt, "The game's choice", options.gameChoiceNote,
                           "Played as the computer empires without a player of their own are.", "player:game"});
    }
    game::ComputerPlayer builtIn;
    builtIn.kind = game::ComputerPlayerKind::BuiltIn;
    entries.push_back({builtIn, std::string(kClassicAiLabel), "", "The game's own computer player, with its ministers.",
                       "player:builtin"});
    for (ComputerPlayerChoice const& choice : computerPlayerChoices(rules)) {
        // The note shows the mod's label with its identifier behind it, which tells apart mods
        // that share a label.
        entries.push_back({choice.player, choice.name, core::format("{} ({})", choice.modLabel, choice.player.mod),
                           choice.description, "player:" + game::computerPlayerText(choice.player)});
    }
    return entries;
}

// Writes a pick straight to `value`. The result is true in a frame that changed either the player
// or the option to see everything, so a caller cannot take it to mean a new player.
bool drawComputerPlayerPicker(MenuPopup& popup, MenuContext const& context, game::Rules const& rules,
                              std::optional<game::ComputerPlayer>& value, ComputerPlayerPickerOptions const& options) {
    if (!beginPanel(popup, context, "Computer Players##playerpicker", ImVec2(500, 450), options.title)) return false;
    float const s = context.scale / context.pixelsPerPoint;
    float const textSize = 13 * context.painter().textScale * s;
    ImFont* const body = bodyFont(context);
    float const h = panelIntro(context, options.intro, 480);
    std::vector<PlayerPickerEntry> const entries = playerPickerEntries(rules, options);
    // The list starts below the intro but never above 64: an intro 13 high gives 61 and so 64, one
    // 26 high gives 74.
    float const top = std::max(h + 48, 64.0f);
    // With the extra option the list ends at 370, which leaves room for its line at 378 above the
    // Done button at 412.
    float const bottom = options.seeEverything != nullptr ? 370 : 400;
    ImVec2 const box = ImGui::GetWindowPos();
    auto const at = [&](float x, float y) { return ImVec2(box.x + x * s, box.y + y * s); };
    Painter const painter = context.painter();
    outlineRect(context.scale, context.pixelsPerPoint, ImGui::GetWindowDrawList(), at(10, top), at(490, bottom),
                kFrameInnerColor);

    bool changed = false;
    ImGui::SetCursorScreenPos(at(11, top + 1));
    // No padding or spacing, so the rows touch and each takes the full width. Both values stay
    // pushed until endRows is done.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    // One unit smaller than the outline on each side, so the rows do not cover the frame.
    beginRows(painter, "##playerrows", ImVec2(478 * s, (bottom - top - 2) * s), 17, 0, false);
    float const width = ImGui::GetContentRegionAvail().x;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        PlayerPickerEntry const& entry = entries[i];
        // All rows use the id "##row", so the index has to tell them apart.
        ImGui::PushID(static_cast<int>(i));
        std::string_view const description = entry.description;
        // The 30 units are the 22 to the left of the description and 8 to its right. The same
        // width is used for measuring and drawing, or the text would not fit its row.
        float const wrap = (width / s - 30) * s;
        float const textHeight =
            body->CalcTextSizeA(textSize, FLT_MAX, wrap, description.data(), description.data() + description.size())
                .y /
            s;
        // The description starts 20 down and has 6 below it, so one line of 13 makes a row of 39.
        float const rowHeight = textHeight + 26;
        // Taken before the button, which moves the cursor on to the next row.
        ImVec2 const row = ImGui::GetCursorScreenPos();
        if (ImGui::InvisibleButton("##row", ImVec2(width, rowHeight * s)) && value != entry.choice) {
            value = entry.choice;
            changed = true;
        }
        script::recordLastItem(entry.tag);
        // Worked out after the click, so a new pick is marked in the same frame.
        bool const selected = value == entry.choice;
        ImDrawList* const list = ImGui::GetWindowDrawList();
        // The fill goes into the draw list before the icon and texts, which would otherwise lie
        // under it. The hover test still refers to the row's button, the last item submitted.
        if (selected || ImGui::IsItemHovered()) rowgridFill(context, list, row, ImVec2(row.x + width, row.y + rowHeight * s));
        context.onOffIcon(list, ImVec2(row.x + 10 * s, row.y + 10 * s), selected);
        ImVec2 const labelAt(row.x + 22 * s, row.y + 3 * s);
        list->AddText(body, 13 * s, labelAt, kTitleTextColor, entry.label.data(),
                      entry.label.data() + entry.label.size());
        if (!entry.note.empty()) {
            // The note follows the label on the same line, 8 units after its measured end.
            float const labelWidth =
                body->CalcTextSizeA(13 * s, FLT_MAX, 0, entry.label.data(), entry.label.data() + entry.label.size()).x;
            list->AddText(body, 13 * s, ImVec2(labelAt.x + labelWidth + 8 * s, labelAt.y), kLabelColor,
                          entry.note.data(), entry.note.data() + entry.note.size());
        }
        list->AddText(body, textSize, ImVec2(row.x + 22 * s, row.y + 20 * s), kGreyTextColor, description.data(),
                      description.data() + description.size(), wrap);
        ImGui::PopID();
    }
    endRows(painter);
    ImGui::PopStyleVar(2);

    // A null pointer leaves the option out. Otherwise it is written through the pointer, although
    // `options` itself is const.
    if (options.seeEverything != nullptr) {
        ImGui::SetCursorScreenPos(at(10, 378));
        // The whole line of 480 by 18 takes the click, not just the icon.
        if (ImGui::InvisibleButton("##seeall", ImVec2(480 * s, 18 * s))) {
            *options.seeEverything = !*options.seeEverything;
            changed = true;
        }
        std::string_view const label = "Computer players see everything";
        script::recordLastItem(label);
        ImDrawList* const list = ImGui::GetWindowDrawList();
        context.onOffIcon(list, at(19, 387), *options.seeEverything);
        list->AddText(body, 13 * s, at(31, 380), kTitleTextColor, label.data(), label.data() + label.size());
    }
    closePanelOn(popup, panelButton(context, ImVec2(12, 412), ImVec2(476, 26), "Done"));
    return changed;
}

namespace {

// One line of the limits panel. The option is stored in its base unit and shown divided by `unit`;
// `largest` is counted in shown units.
struct LimitRow {
    char const* label;
    std::int64_t game::GameOptions::*field;
    std::int64_t unit;
    std::int64_t largest;
};

// The largest stored values are 100,000 * 1,000,000 = 100,000,000,000 and 1,048,576 * 1,024 =
// 1,073,741,824. The labels also serve as ImGui ids and recorded names, so no two may be alike.
constexpr LimitRow kLimitRows[] = {
    {"Planning (politics, orders, economy), million bytecodes", &game::GameOptions::ai_planning_budget, 1'000'000,
     100'000},
    {"Any other request, million bytecodes", &game::GameOptions::ai_call_budget, 1'000'000, 100'000},
    {"Memory each player keeps, KiB", &game::GameOptions::ai_memory_limit, 1'024, 1'048'576},
};

}  // namespace

// Turns a shown number into the stored one. With a unit of 1,000,000 and a largest of 100,000, 250
// gives 250,000,000, 0 or -5 gives 1,000,000, and 200,000 counts as 100,000. Capping before the
// multiplication keeps a huge entry from overflowing.
std::int64_t limitEntry(std::int64_t entered, std::int64_t unit, std::int64_t largest) noexcept {
    return unit * (entered > 0 ? std::min(entered, largest) : 1);
}

bool drawComputerPlayerLimitsPanel(MenuPopup& popup, MenuContext const& context, game::GameOptions& options) {
    if (!beginPanel(popup, context, "Computer Player Limits##limits", ImVec2(520, 240), "Computer Player Limits")) {
        return false;
    }
    float const s = context.scale / context.pixelsPerPoint;
    float const h = panelIntro(context,
                               "How much a computer player of a mod may do for one request of the game, counted the "
                               "same way on every computer. A player that goes over fails that request, and the "
                               "classic AI answers it.",
                               500);
    // Held between 80 and 100, so the third row starts at 164 at the lowest, above the buttons at
    // 204.
    float const y0 = std::clamp(h + 48, 80.0f, 100.0f);
    ImVec2 const box = ImGui::GetWindowPos();
    auto const at = [&](float x, float y) { return ImVec2(box.x + x * s, box.y + y * s); };
    ImFont* const body = bodyFont(context);
    bool changed = false;
    for (std::size_t i = 0; i < std::size(kLimitRows); ++i) {
        LimitRow const& row = kLimitRows[i];
        float const y = y0 + 32 * static_cast<float>(i);
        ImGui::GetWindowDrawList()->AddText(body, 13 * s, at(12, y + 3), kLabelColor, row.label);
        ImGui::PushID(row.label);
        ImGui::SetCursorScreenPos(at(330, y));
        ImGui::SetNextItemWidth(178 * s);
        // The division drops the remainder: 1,500,000 stored with a unit of 1,000,000 shows as 1.
        // The stored value keeps its remainder until the field is edited.
        std::int64_t shown = options.*row.field / row.unit;
        std::int64_t const step = 1;
        std::int64_t const fastStep = 10;
        // Edits are stored as they are made, so there is nothing to confirm: closing the panel
        // keeps them.
        if (ImGui::InputScalar("##value", ImGuiDataType_S64, &shown, &step, &fastStep)) {
            options.*row.field = limitEntry(shown, row.unit, row.largest);
            changed = true;
        }
        script::recordLastItem(row.label);
        ImGui::PopID();
    }
    // The values come from a newly made GameOptions, so they follow its defaults. Only the three
    // limits are copied; the other options keep what the player set.
    if (panelButton(context, ImVec2(12, 204), ImVec2(200, 26), "Restore Defaults")) {
        game::GameOptions const defaults;
        options.ai_planning_budget = defaults.ai_planning_budget;
        options.ai_call_budget = defaults.ai_call_budget;
        options.ai_memory_limit = defaults.ai_memory_limit;
        changed = true;
    }
    closePanelOn(popup, panelButton(context, ImVec2(308, 204), ImVec2(200, 26), "Done"));
    return changed;
}

}  // namespace vastrel::client::classic
