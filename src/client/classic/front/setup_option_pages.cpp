// The Events, Technology and Player Settings pages of the Game Setup
// screen.
#include "client/classic/front/game_setup_pages.h"
#include "client/classic/front/menu_window.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/list_widgets.h"

#include "core/format.h"
#include "game/model/game_options.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace vastrel::client::classic {
namespace {

// These colours and the row height are shared by the three pages; positions and sizes on them are
// written in unscaled page units.
constexpr std::uint32_t kHeadingRgb = 0x7D9FFF;
constexpr std::uint32_t kNoteRgb = 0xA0A0A0;
constexpr std::uint32_t kWhiteRgb = 0xFFFFFF;
constexpr std::uint32_t kFrameRgb = 0x647EC7;
constexpr std::uint32_t kDimRgb = 0x606060;
constexpr float kRowHeight = 18;

// Factor from page units to ImGui units. With a scale of 3 and 2 pixels per point it is 1.5, so an
// 18-unit row becomes 27 high.
float uiScaleOf(MenuWindow const& window) { return window.context.scale / window.context.pixelsPerPoint; }

// A list bound to an option of any integer type.
template <typename Value>
void optionList(MenuWindow const& window, char const* id, ImVec2 a, ImVec2 b, Value& option,
                std::span<char const* const> items) {
    // The row number is the option's value, so the order of `items` must follow the option's
    // numbering from 0. The list edits an int copy, which is cast back only when the list reports
    // a change; drawing alone never writes the option.
    int row = static_cast<int>(option);
    if (window.rowList(id, a, b, row, items)) option = static_cast<Value>(row);
}

// Draws the rows by hand into the window's draw list, between beginRows and endRows. ImGui knows
// nothing of text drawn this way, so hovering and the content height are worked out here too.
void eventsList(MenuWindow const& window, std::vector<EventRow> const& rows) {
    float const s = uiScaleOf(window);
    float const width = 312;
    Painter const painter = window.context.painter();
    // One unit inside the frame that drawEventsPage outlines from (470, 32) to (783, 535), which
    // leaves 312 by 502 for the list.
    window.setCursor(ImVec2(471, 33));
    beginRows(painter, "##events", ImVec2(width * s, 502 * s), kRowHeight, 0, false);
    ImVec2 const start = ImGui::GetCursorScreenPos();
    float const inner = innerWidth(painter, width * s);
    ImDrawList* const list = ImGui::GetWindowDrawList();
    ImFont* const font = window.font(FontKind::Body);
    float const size = window.fontSize(FontKind::Body);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EventRow const& row = rows[i];
        // Each row's place comes from its index, not from the ImGui cursor: at a factor of 1, row
        // 3 starts 54 below the start.
        ImVec2 const corner(start.x, start.y + kRowHeight * s * static_cast<float>(i));
        ImU32 const title = menuColour(row.lit ? kWhiteRgb : kDimRgb);
        ImU32 const severity = menuColour(row.lit ? kNoteRgb : kDimRgb);
        // The title ends before the severity column, with an ellipsis
        // when it is longer.
        FitResult const fitted = fitText(font, size, size, 1, row.title, inner - 94 * s);
        // The title starts 4 units in and is at most inner - 94 wide, so it ends by inner - 90,
        // four units short of the severity column at inner - 86.
        list->AddText(font, size, ImVec2(corner.x + 4 * s, corner.y + s), title, fitted.text.data(),
                      fitted.text.data() + fitted.text.size());
        // The title is no ImGui item, so the hover test uses its rectangle. The window test keeps
        // a row from reacting when something else lies over the list, and the rectangle stops
        // before the severity column. Titles that fit get no tooltip.
        if (fitted.cut && ImGui::IsWindowHovered() &&
            ImGui::IsMouseHoveringRect(corner, ImVec2(corner.x + inner - 90 * s, corner.y + kRowHeight * s))) {
            // The title goes through "%s" because SetTooltip takes a format string; a percent sign
            // in a title would otherwise be read as a conversion.
            ImGui::SetTooltip("%s", row.title.c_str());
        }
        // The severity shrinks a little rather than run past the list.
        FitResult const word = fitText(font, size, std::floor(size * 0.75F), std::max(s / 4, 0.25F), row.severity,
                                       86 * s);
        // Draw with word.fontSize, not size: the fit may have gone down to three quarters of the
        // body size, for example from 16 to 12.
        list->AddText(font, word.fontSize, ImVec2(corner.x + inner - 86 * s, corner.y + s), severity,
                      word.text.data(), word.text.data() + word.text.size());
    }
    // Drawing into the list does not move the cursor, so a dummy item as tall as all the rows
    // tells ImGui how far it can scroll. At a factor of 1, 40 rows make 720 against 502 visible.
    // It must come before endRows.
    ImGui::SetCursorScreenPos(start);
    ImGui::Dummy(ImVec2(inner, kRowHeight * s * static_cast<float>(rows.size())));
    endRows(painter);
}

}  // namespace

void drawEventsPage(MenuWindow const& window, game::Rules const& rules, game::GameOptions& options) {
    static constexpr std::array<char const*, 4> kFrequencies{"None", "Low", "Medium", "High"};
    static constexpr std::array<char const*, 4> kSeverities{"Low", "Medium", "High", "Catastrophic"};
    window.text(ImVec2(231, 21), "Event Frequency", kHeadingRgb);
    optionList(window, "##freq", ImVec2(232, 32), ImVec2(451, 111), options.event_frequency, kFrequencies);
    window.text(ImVec2(231, 133), "Maximum Event Severity", kHeadingRgb);
    optionList(window, "##sev", ImVec2(232, 144), ImVec2(451, 223), options.max_event_severity, kSeverities);

    // The count and the rows are worked out after both lists above have run, so a click on a
    // frequency or severity already shows here in the same frame.
    window.text(ImVec2(470, 21), "Possible Events", kHeadingRgb);
    window.textRight(ImVec2(783, 21), possibleEventsText(rules, options), kNoteRgb);
    window.outline(ImVec2(470, 32), ImVec2(783, 535), kFrameRgb);
    eventsList(window, eventRows(rules, options));
}

void drawTechnologyPage(MenuWindow const& window, game::Rules const& rules, game::GameOptions& options) {
    static constexpr std::array<char const*, 3> kCosts{"Low", "Medium", "High"};
    window.text(ImVec2(231, 21), "Technology Cost", kHeadingRgb);
    optionList(window, "##techcost", ImVec2(232, 32), ImVec2(451, 91), options.tech_cost, kCosts);

    window.text(ImVec2(231, 113), "Technology Areas Allowed", kHeadingRgb);
    // The order affects only where an area is listed. Flags and names are still looked up by the
    // area's own index, so each entry must be below `areas`.
    std::vector<std::size_t> const order = techAreaOrder(rules);
    std::size_t const areas = rules.techAreas.size();
    // The check list needs a real bool address for each area, which std::vector<bool> cannot give
    // because it packs its bits. The array must outlive `items`, which points into it.
    auto const shown = std::make_unique<bool[]>(areas);
    for (std::size_t area = 0; area < areas; ++area) shown[area] = techAreaShownAllowed(rules, options, area);
    std::vector<CheckItem> items;
    items.reserve(areas);
    for (std::size_t const area : order) {
        items.push_back({rules.techAreas[area].name, &shown[area], rules.techAreas[area].canBeRemoved});
    }
    // The box holds 323 - 124 - 1 = 198 units of rows: 11 areas fill it exactly, and a twelfth
    // makes 216 and turns scrolling on.
    bool const scrolled = static_cast<float>(areas) * kRowHeight > 323 - 124 - 1;
    if (window.checkList("##areas", ImVec2(232, 124), ImVec2(531, 323), items, scrolled)) {
        // The flags are a copy for this frame, so a change has to be stored back, as a whole and
        // in area index order rather than display order.
        storeTechAreas(rules, options, std::vector<bool>(shown.get(), shown.get() + areas));
    }
    // Both buttons change the options after the list was drawn. The check marks follow in the next
    // frame, when `shown` is filled again.
    if (window.button(ImVec2(548, 124), ImVec2(728, 149), "Allow All", true)) allowAllTechAreas(rules, options);
    if (window.button(ImVec2(548, 154), ImVec2(728, 179), "Remove All", true)) removeAllTechAreas(rules, options);
    window.wrappedText(ImVec2(548, 190),
                       "Items that need a removed area can never be built. Areas that cannot be removed stay allowed.",
                       230, kNoteRgb);
}

void drawPlayerSettingsPage(MenuWindow const& window, game::GameOptions& options) {
    window.fittedText(ImVec2(231, 21), "Starting Resources for Player", 418 - 231 - 8, kHeadingRgb);
    // The labels carry formatted amounts, so they are built as strings each frame. Their order
    // must match the rows that startingResourcesRow and chooseStartingResources use.
    std::array<std::string, 3> const resources{core::format("Low ({})", 5000), core::format("Medium ({})", 20000),
                                               core::format("High ({})", 100000)};
    int resourcesRow = startingResourcesRow(options);
    if (window.rowList("##res", ImVec2(232, 32), ImVec2(401, 91), resourcesRow, resources)) {
        chooseStartingResources(options, resourcesRow);
    }

    static constexpr std::array<char const*, 3> kHomeValues{"Bad", "Average", "Good"};
    window.fittedText(ImVec2(418, 21), "Home Planet Value", 604 - 418 - 8, kHeadingRgb);
    optionList(window, "##home", ImVec2(418, 32), ImVec2(587, 91), options.home_planet_value, kHomeValues);

    static constexpr std::array<char const*, 4> kPlanets{"1", "3", "5", "10"};
    window.fittedText(ImVec2(604, 21), "Number of Starting Planets", 783 - 604, kHeadingRgb);
    // The option holds a planet count, not a row, so it is converted both ways; optionList would
    // store the row number itself. Keep the labels in step with both conversions.
    int planetsRow = startingPlanetsRow(options.starting_planets);
    if (window.rowList("##planets", ImVec2(604, 32), ImVec2(773, 111), planetsRow, kPlanets)) {
        options.starting_planets = startingPlanetsOfRow(planetsRow);
    }

    window.text(ImVec2(231, 113), "Empire Placement", kHeadingRgb);
    // These items point straight at the options, so a click edits them in place and the result of
    // checkList can be ignored, unlike the technology areas.
    std::array<CheckItem, 2> const placement{{
        {"Allowed to start in the same system", &options.same_system_allowed, true},
        {"Evenly distributed through the quadrant", &options.evenly_distributed, true},
    }};
    window.checkList("##placement", ImVec2(232, 124), ImVec2(531, 183), placement);

    static constexpr std::array<char const*, 3> kScores{"Own Score Only", "All Allied Players' Scores",
                                                        "All Players' Scores"};
    window.text(ImVec2(231, 205), "Score Display", kHeadingRgb);
    optionList(window, "##scores", ImVec2(232, 216), ImVec2(531, 275), options.score_display, kScores);

    static constexpr std::array<char const*, 3> kTechLevels{"Low", "Medium", "High"};
    window.text(ImVec2(231, 297), "Technology Level for New Player", kHeadingRgb);
    optionList(window, "##techlevel", ImVec2(232, 308), ImVec2(451, 367), options.start_tech_level, kTechLevels);

    window.text(ImVec2(231, 389), "Racial Points for New Players", kHeadingRgb);
    std::array<std::string, 4> const points{"None (0)", core::format("Low ({})", 2000),
                                            core::format("Medium ({})", 3000), core::format("High ({})", 5000)};
    // Racial points are also stored as an amount and converted to a row and back. The option is
    // written only after a choice, so showing the page leaves it as it was.
    int pointsRow = racialPointsRow(options.racial_points);
    if (window.rowList("##rp", ImVec2(232, 400), ImVec2(451, 479), pointsRow, points)) {
        options.racial_points = racialPointsOfRow(pointsRow);
    }
}

}  // namespace vastrel::client::classic
