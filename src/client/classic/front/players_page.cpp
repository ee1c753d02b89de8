// The Players page of the Game Setup screen as drawn: the empire list, its
// buttons, the computer player of computer empires and the random empires
// and computer players' settings.
#include "client/classic/front/players_page.h"

#include "client/classic/front/menu_window.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/new_game/computer_player_choices.h"
#include "client/classic/new_game/empire_edit.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "game/diplomacy/event_texts.h"
#include "game/model/empire.h"
#include "game/names/model_names.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <string>

namespace vastrel::client::classic {
namespace {

// Draws the Players page anew on every frame and turns clicks into changes of the form or the page
// state, or into the PlayersPageRequest it returns. drawPlayersPage first brings the selection
// back into the list, then draws the rows, then the buttons that depend on the selection, and last
// the settings of computer and random empires. Work on the list goes to the functions declared in
// players_page.h, and popups are left in the state for drawPlayersPopups. Positions are in the
// menu's own units, which rowText and drawEmpireRows scale themselves where they go straight to
// Dear ImGui.
constexpr std::uint32_t kHeadingRgb = 0x7D9FFF;  // (125, 159, 255)
constexpr std::uint32_t kFrameRgb = 0x647EC7;    // (100, 126, 199)
constexpr std::uint32_t kRuleRgb = 0x4F65A2;     // (79, 101, 162)
constexpr std::uint32_t kWhiteRgb = 0xFFFFFF;
constexpr std::uint32_t kGreyRgb = 0xA0A0A0;  // (160, 160, 160)
constexpr float kRowHeight = 20;

// One line of a row at (x, y) of it, cut to end short of `right` of it
// when given (the whole text a tooltip while hovered).
void rowText(MenuWindow const& window, ImVec2 row, float x, float y, std::string_view text, std::uint32_t rgb,
             float right = 0) {
    // Turns menu units into Dear ImGui's: with a scale of 2 and 1 pixel per point, 10 units become
    // 20.
    float const s = window.context.scale / window.context.pixelsPerPoint;
    ImVec2 const at(row.x + x * s, row.y + y * s);
    ImFont* const font = window.font(FontKind::Body);
    float const size = window.fontSize(FontKind::Body);
    // The default `right` of 0 lies left of the x values used here (60, 201 and 275), so leaving
    // it out means no limit.
    if (right <= x) {
        ImGui::GetWindowDrawList()->AddText(font, size, at, menuColour(rgb), text.data(), text.data() + text.size());
        return;
    }
    // The 3 units keep a cut text off the next column: for the empire name, x 60 and right 198
    // leave 135 units. The floor of 1 keeps the width positive in a very narrow column.
    FitResult const fit = fitText(font, size, size, 1, text, std::max((right - x - 3) * s, 1.0f));
    ImGui::GetWindowDrawList()->AddText(font, size, at, menuColour(rgb), fit.text.data(),
                                        fit.text.data() + fit.text.size());
    if (fit.cut && ImGui::IsMouseHoveringRect(at, ImVec2(row.x + right * s, at.y + size))) {
        // Passed through %s so that a percent sign in a name is not read as a format, and copied
        // first because a string_view need not end in a zero byte.
        ImGui::SetTooltip("%s", std::string(text).c_str());
    }
}

// The rows of "##players"; the row double-clicked, else -1.
std::int32_t drawEmpireRows(MenuWindow const& window, game::Rules const& rules, NewGameForm const& form,
                            PlayersPageState& state) {
    float const s = window.context.scale / window.context.pixelsPerPoint;
    Painter const painter = window.context.painter();
    window.setCursor(ImVec2(233, 56));
    beginRows(painter, "##players", ImVec2(358 * s, 268 * s), kRowHeight, 0, false);
    float const width = ImGui::GetContentRegionAvail().x;
    ImDrawList* const drawList = ImGui::GetWindowDrawList();
    std::int32_t doubleClicked = -1;
    for (std::size_t i = 0; i < form.empires.size(); ++i) {
        game::EmpireSetup const& empire = form.empires[i];
        auto const row = static_cast<std::int32_t>(i);
        // Taken before this frame's click is handled, so a newly clicked row is highlighted from
        // the next frame on.
        bool const selected = row == state.selectedRow;
        // The rows share the label "##empire"; the row number pushed here keeps their ids apart,
        // without which Dear ImGui could not tell them from one another.
        ImGui::PushID(row);
        // Read before the button, which moves the cursor on to the next row; everything painted
        // for this row is placed from this corner.
        ImVec2 const min = ImGui::GetCursorScreenPos();
        if (ImGui::InvisibleButton("##empire", ImVec2(width, kRowHeight * s))) state.selectedRow = row;
        std::string const name = empireDisplayName(rules, empire);
        script::recordLastItem(name);
        // This asks about the last item submitted, so no other item may come between the row's
        // button and this test.
        if (ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) doubleClicked = row;
        ImGui::PopID();
        ImVec2 const max(min.x + width, min.y + kRowHeight * s);
        if (selected) rowgridFill(window.context, drawList, min, max);
        menuIcon(window, ImVec2(min.x + 3 * s, min.y + 3.5f * s), ImVec2(min.x + 16 * s, min.y + 16.5f * s), selected,
                 true);
        // Without a texture cache the row keeps its texts and has no emblem.
        if (window.context.textures != nullptr) {
            Picture const emblem = window.context.textures->raceEmblem(raceOfEmpire(rules, empire).style, true);
            addPicture(drawList, emblem, ImVec2(min.x + 24 * s, min.y + s), ImVec2(min.x + 50 * s, min.y + 19 * s),
                       IM_COL32_WHITE);
        }
        std::string const shown = game::empireTitle(name, empire.empireType);
        rowText(window, min, 60, 2, shown, kWhiteRgb, 198);
        // A human empire's race age has no limit; for others it ends before 273, to leave room for
        // "Computer" at 275.
        rowText(window, min, 201, 2, game::raceAgeName(empire.experience), kWhiteRgb,
                empire.kind != game::kEmpireHuman ? 273 : 0);
        if (empire.kind != game::kEmpireHuman) rowText(window, min, 275, 2, "Computer", kGreyRgb);
    }
    endRows(painter);
    return doubleClicked;
}

struct ColumnButton {
    char const* label;
    float top;
    bool enabled;
};

}  // namespace

PlayersPageRequest drawPlayersPage(MenuWindow const& window, game::Rules const& rules, NewGameForm& form,
                                   PlayersPageState& state, bool computerPlayersOffered) {
    std::size_t const count = form.empires.size();
    // Done on every frame before the selection is used, as the list may have shrunk. With 2
    // empires left and selectedRow 2 it becomes 1; with none it becomes -1, which turns off the
    // buttons that need a row.
    state.selectedRow = correctedRow(state.selectedRow, count);
    std::string const shownCount = std::to_string(count);
    window.fittedText(ImVec2(231, 21), "Players in Game", 180, kHeadingRgb);
    // The heading gets what the count leaves: 591 - 419 is 172, less the count's width and a gap
    // of 6. A count 14 units wide leaves 152.
    window.fittedText(ImVec2(419, 21), "Number of Players:", 591 - 419 - window.textWidth(shownCount) - 6,
                      kHeadingRgb);
    window.textRight(ImVec2(591, 21), shownCount, kWhiteRgb);
    window.outline(ImVec2(232, 35), ImVec2(591, 324), kFrameRgb);
    std::array<MenuWindow::ColumnHead, 3> const heads{{{257, "Flag"}, {293, "Empire Name"}, {434, "Race Age"}}};
    window.columnHeads(40, heads, 590, kHeadingRgb);
    window.outline(ImVec2(233, 55), ImVec2(590, 55), kRuleRgb);

    PlayersPageRequest request;
    std::int32_t const doubleClicked = drawEmpireRows(window, rules, form, state);
    // For a protected row the request comes back empty and the password popup waits instead.
    if (doubleClicked >= 0) request = editRow(state, form, doubleClicked);

    // At 20 empires both adding buttons are disabled, while the ones acting on a row stay usable.
    bool const room = count < kMostListedEmpires;
    // Read after the rows were drawn, so a row clicked in this frame already counts for the
    // buttons.
    bool const chosen = isListedRow(state.selectedRow, count);
    // The switch below goes by position in this array, so a button inserted or moved here needs
    // its cases changed too. Move Down needs a row below: with 3 empires, row 2 fails 2 + 1 < 3.
    std::array<ColumnButton, 7> const buttons{{
        {"Add New", 57, room},
        {"Add Existing", 87, room},
        {"Edit", 117, chosen},
        {"Remove", 147, chosen},
        {"Save To File", 177, chosen},
        {"Move Up", 207, chosen && state.selectedRow > 0},
        {"Move Down", 237, chosen && static_cast<std::size_t>(state.selectedRow) + 1 < count},
    }};
    // The press is only noted in the loop and acted on afterwards, so the list does not change
    // while buttons are still being drawn from `count` and the selection.
    int pressed = -1;
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        ColumnButton const& button = buttons[b];
        if (window.button(ImVec2(603, button.top), ImVec2(783, button.top + 25), button.label, button.enabled)) {
            pressed = static_cast<int>(b);
        }
    }
    switch (pressed) {
    // -1 asks the screen for a new empire; the list itself does not grow here but when
    // takeDialogEmpire receives the finished one.
    case 0: request = PlayersPageRequest{-1, std::nullopt, false}; break;
    case 1: startAddExisting(state, rules); break;
    case 2: request = editRow(state, form, state.selectedRow); break;
    case 3: request = removeSelectedRow(state, rules, form); break;
    case 4:
        // The row is fixed at the press, because the save happens only once the question is
        // answered and the selection may differ by then.
        state.save.saveRow = state.selectedRow;
        state.pendingPopup = kSaveDesigns;
        break;
    case 5: moveSelectedRow(state, form, -1); break;
    case 6: moveSelectedRow(state, form, 1); break;
    default: break;
    }

    if (computerPlayersOffered) {
        if (window.button(ImVec2(603, 267), ImVec2(783, 292), "Computer Players", true)) {
            // This only marks the panel as open; drawPlayersPopups draws it while
            // computerPlayers.open holds.
            state.computerPlayers = {true, true};
        }
        std::string const label = computerPlayerLabel(rules, form.computerPlayer);
        window.text(ImVec2(604, 300), "Computer empires:", kHeadingRgb);
        window.wrappedText(ImVec2(604, 316), label, 180, kWhiteRgb);
        // The heading and the label are recorded as one item, with the rectangle they share given
        // by hand in screen coordinates.
        script::recordItem("Computer empires: " + label, window.toScreen(ImVec2(604, 300)),
                           window.toScreen(ImVec2(784, 332)));
    }

    window.text(ImVec2(231, 346), "Random Computer Players", kHeadingRgb);
    // The items point at the form's own flags, so nothing has to be copied back after checkList.
    std::array<CheckItem, 2> const random{{
        {"Random computer controlled empires", &form.randomComputerEmpires, true},
        {"Random computer controlled neutral empires", &form.randomNeutralEmpires, true},
    }};
    // The neutral line is longer than the player list is wide: the box
    // reaches under the buttons' column so that it holds it whole.
    window.checkList("##random", ImVec2(232, 357), ImVec2(783, 396), random);

    static constexpr std::array<char const*, 3> kLevels{"Low", "Medium", "High"};
    window.fittedText(ImVec2(231, 418), "Number of Computer Players", 418 - 231 - 8, kHeadingRgb);
    int level = form.randomComputerLevel;
    // One choice serves both kinds of random empire: Medium stores 1 in randomComputerLevel and in
    // randomNeutralLevel. The list shows the first of the two.
    if (window.rowList("##count", ImVec2(232, 429), ImVec2(401, 488), level, kLevels)) {
        form.randomComputerLevel = level;
        form.randomNeutralLevel = level;
    }
    window.fittedText(ImVec2(418, 418), "Computer Player Difficulty", 604 - 418 - 8, kHeadingRgb);
    int difficulty = form.options.ai_difficulty;
    // What is stored is the position in kLevels, 0 for Low to 2 for High, so reordering the labels
    // would change the meaning of a stored value.
    if (window.rowList("##diff", ImVec2(418, 429), ImVec2(587, 488), difficulty, kLevels)) {
        form.options.ai_difficulty = difficulty;
    }
    static constexpr std::array<char const*, 4> kBonuses{"None", "Low", "Medium", "High"};
    window.fittedText(ImVec2(604, 418), "Computer Player Bonus", 783 - 604, kHeadingRgb);
    int bonus = form.options.ai_bonus;
    // kBonuses starts with "None", so Low is 1 and High is 3 here, one more than the same words in
    // kLevels.
    if (window.rowList("##bonus", ImVec2(604, 429), ImVec2(773, 508), bonus, kBonuses)) form.options.ai_bonus = bonus;
    return request;
}

}  // namespace vastrel::client::classic
