/*
 * Draws a panel about one empire, either inside a host's window or in a modal popup around the
 * same drawing. Each frame the panel settles which empire to show, draws one page into a region of
 * its own, then the tabs and the Close button, and its result says whether to stay open. The pages
 * take their facts from the session's state and rules; what lasts between frames is the empire and
 * page number in the caller's struct. The Detail page gets its lines from row builders that return
 * plain data with positions, so wording and the viewer's knowledge are settled apart from the
 * drawing.
 */
#include "client/classic/windows/parts/race_report.h"

#include "client/classic/kit/classic_button.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/escape_keys.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/empire_texts.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/item_report.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

namespace vastrel::client::classic {
namespace {

constexpr char const* kPopupId = "##racereport";
constexpr ImU32 kLabelColour = IM_COL32(125, 159, 255, 255);
constexpr ImVec4 kMutedColour(0.55F, 0.62F, 0.72F, 1.0F);
constexpr ImVec4 kBodyColour(0.85F, 0.88F, 0.94F, 1.0F);
constexpr ImU32 kRed = IM_COL32(255, 0, 0, 255);
constexpr ImU32 kYellow = IM_COL32(255, 255, 0, 255);
constexpr ImU32 kGreen = IM_COL32(0, 255, 0, 255);
constexpr float kPageWidth = 290;
constexpr float kPageHeight = 327;
constexpr float kRowFontSize = 13;
constexpr float kNameFontSize = 17;

struct Page {
    char const* label;
    std::int32_t tabPicture;
    char const* region;
};

// A page's index here is its number in RaceReport::page and in drawPage's switch, and the tabs are
// drawn in this order, so a page moved here must move there too.
constexpr std::array<Page, 4> kPages{{
    {"Detail", 0, "##detail"},
    {"Descr", 5, "##descr"},
    {"Race", 6, "##race"},
    {"Tech", 7, "##tech"},
}};

ImFont* mediumFont(UiContext const& ui) {
    if (ui.fonts == nullptr) return nullptr;
    return ui.fonts->medium != nullptr ? ui.fonts->medium : ui.fonts->body;
}

ImFont* boldFont(UiContext const& ui) { return ui.fonts == nullptr ? nullptr : ui.fonts->button; }

game::Empire const* empireIn(game::GameState const& state, game::EmpireId id) {
    return id.isNone() ? nullptr : state.findEmpire(id);
}

// One empire's entry toward another; none when either is missing.
game::Relation const* relationOf(game::GameState const& state, game::EmpireId from, game::EmpireId toward) {
    // The slot in relations is the other empire's id. A negative id is refused before the cast,
    // which would turn it into a huge index; an id past the end, such as 3 in a list of three,
    // also gives null. The pointer aims into the state and is good only while that list is
    // unchanged.
    game::Empire const* const empire = empireIn(state, from);
    if (empire == nullptr || toward.value < 0) return nullptr;
    auto const slot = static_cast<std::size_t>(toward.value);
    return slot < empire->relations.size() ? &empire->relations[slot] : nullptr;
}

// A label and its value as the Detail page lays them out: `labelAt` and
// `valueAt` relative to the page's top-left, both in classic pixels.
void drawRow(UiContext& ui, ImVec2 page, RaceReportRow const& row, ImVec2 labelAt, float labelWidth, ImVec2 valueAt,
             float valueWidth) {
    Painter const painter = ui.painter();
    float const s = painter.uiScale();
    ImFont* const font = mediumFont(ui);
    auto const at = [&](ImVec2 p) { return ImVec2(page.x + p.x * s, page.y + p.y * s); };
    (void)drawFittedText(painter, nullptr, font, kRowFontSize, at(labelAt), labelWidth * s, kLabelColour, row.label, 0,
                         0, false);
    (void)drawFittedText(painter, nullptr, font, kRowFontSize, at(valueAt), valueWidth * s, row.colour, row.value, 0,
                         0, false);
}

void drawName(UiContext& ui, ImVec2 page, std::string const& name) {
    Painter const painter = ui.painter();
    float const s = painter.uiScale();
    // Beside the portrait, clear of its right edge (128), in the room the
    // relation rows beside it have (to 290); a longer name is shortened
    // there with its whole text as the tooltip, never run over the portrait.
    (void)drawFittedText(painter, nullptr, boldFont(ui), kNameFontSize, ImVec2(page.x + 130 * s, page.y + 4 * s),
                         160 * s, IM_COL32_WHITE, name, 0, 0, false);
}

// Where the facts' values start: at 140, or further right when the font
// is wider than the classic one and a label would be cut there (the values
// are short words that keep their room).
float factValueColumn(UiContext& ui, std::vector<RaceReportRow> const& facts) {
    // Labels start at 4 and want a gap of 10 after them. A widest label of 150 gives 4 + 150 + 10
    // = 164; one of 100 gives 114 and is raised to 140; one of 200 gives 214 and is held at 190,
    // which leaves the values 100 of the page's 290. The measured width is in screen pixels, so it
    // is divided by the scale first.
    Painter const painter = ui.painter();
    float widest = 0;
    for (RaceReportRow const& row : facts) {
        FitResult const whole = fitTextForPainter(painter, mediumFont(ui), kRowFontSize, row.label, 0, 0, false);
        widest = std::max(widest, whole.measured.x / painter.uiScale());
    }
    return std::clamp(std::ceil(4 + widest + 10), 140.0F, 190.0F);
}

// The tabs in page order on one line; a click plays "button".
void drawTabs(UiContext& ui, RaceReport& report) {
    for (std::size_t i = 0; i < kPages.size(); ++i) {
        if (i > 0) ImGui::SameLine(0, 0);
        ImGui::PushID(static_cast<int>(i));
        auto const page = static_cast<std::int32_t>(i);
        // The panel draws its tabs after its page, so a page chosen here is first seen in the next
        // frame.
        if (ui.reportTab(kPages[i].tabPicture, kPages[i].label, report.page == page)) {
            playKitSound("button");
            report.page = page;
        }
        ImGui::PopID();
    }
}

void drawPage(UiContext& ui, std::int32_t page, game::EmpireId shown) {
    switch (page) {
    case 1: drawRaceDescriptionPage(ui, shown); return;
    case 2: drawRaceCharacteristicsPage(ui, shown); return;
    case 3: drawRaceTechPage(ui, shown); return;
    default: drawRaceDetailPage(ui, shown); return;
    }
}

// CalcTextSize measures with the font in use, so call this under the font the table will draw
// with. The sample stands for the widest text expected in the column.
float textWidthWithPadding(char const* text) {
    return ImGui::CalcTextSize(text).x + 2 * ImGui::GetStyle().CellPadding.x;
}

}  // namespace

ImVec2 raceReportCorner() {
    // Floored so that the corner falls on a whole classic pixel: a layout 1025 wide gives (1025 -
    // 310) / 2 = 357.5 and so 357.
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    return ImVec2(std::floor((layout.width - kRaceReportWidth) / 2), std::floor((layout.height - kRaceReportHeight) / 2));
}

ImU32 raceTreatyColour(std::uint32_t treaty) noexcept {
    switch (static_cast<game::Treaty>(treaty)) {
    case game::Treaty::War:
    case game::Treaty::NonIntercourse: return kRed;
    case game::Treaty::None:
    case game::Treaty::NonAggression:
    case game::Treaty::Subjugation:
    case game::Treaty::Protectorate: return kYellow;
    case game::Treaty::TradeAlliance:
    case game::Treaty::TradeAndResearchAlliance:
    case game::Treaty::MilitaryAlliance:
    case game::Treaty::Partnership: return kGreen;
    }
    return IM_COL32_WHITE;
}

ImVec4 characteristicColour(std::int32_t value) noexcept {
    if (value > game::kAverageCharacteristic) return ImVec4(0.45F, 0.85F, 0.45F, 1.0F);
    if (value == game::kAverageCharacteristic) return ImVec4(0.9F, 0.92F, 0.97F, 1.0F);
    return ImVec4(1.0F, 0.45F, 0.4F, 1.0F);
}

std::string raceDirectoryName(std::string_view style) {
    std::string name(style);
    // Changes ASCII a to z only and asks no locale: "terran" becomes "Terran", while an empty name
    // or one that starts with another character stays as it is.
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

bool raceTechKnown(game::GameState const& state, game::EmpireId viewer, game::EmpireId shown) {
    // The isNone test keeps two absent ids from counting as the same empire. After that the
    // viewer's own entry toward the other decides, and a missing entry means not known.
    if (!viewer.isNone() && viewer == shown) return true;
    game::Relation const* const relation = relationOf(state, viewer, shown);
    return relation != nullptr && relation->treaty == static_cast<std::uint8_t>(game::Treaty::Partnership);
}

std::vector<RaceReportRow> raceRelationRows(game::Rules const& rules, game::GameState const& state,
                                            game::EmpireId viewer, game::EmpireId shown) {
    game::Empire const* const empire = empireIn(state, shown);
    if (empire == nullptr || viewer == shown) return {};
    // Tested before any relation is read, so a dead empire shows these fixed rows whatever treaty,
    // trade or anger the state still holds for it.
    if (empire->alive == 0) {
        return {{"Treaty", "Conquered", IM_COL32_WHITE, 20},
                {"Trade", "None", IM_COL32_WHITE, 50},
                {"Mood", "None", IM_COL32_WHITE, 80}};
    }
    bool const viewerKnown = empireIn(state, viewer) != nullptr;
    game::Relation const* const ours = relationOf(state, viewer, shown);
    // Stands unless the viewer has an entry with contact, so a treaty number without contact is
    // not shown.
    RaceReportRow treaty{"Treaty", "Unknown", kRed, 20};
    if (ours != nullptr && ours->contact != 0) {
        treaty.value = std::string(game::treatyName(static_cast<game::Treaty>(ours->treaty)));
        treaty.colour = raceTreatyColour(ours->treaty);
    }
    std::uint32_t const trade = viewerKnown ? rules.tradePercent(state, viewer, shown) : 0;
    // Mood reads the opposite direction from the treaty: the shown empire's anger at the viewer,
    // not the viewer's at it. Without an entry the default of a new Relation serves, so that
    // number is not repeated here.
    game::Relation const* const theirs = relationOf(state, shown, viewer);
    std::int32_t const anger = theirs != nullptr ? theirs->anger : game::Relation{}.anger;
    return {treaty,
            {"Trade", core::format("{}%", trade), IM_COL32_WHITE, 50},
            {"Mood", std::string(angerMoodName(anger)), IM_COL32_WHITE, 80}};
}

std::vector<RaceReportRow> raceFactRows(game::Rules const& rules, game::GameState const& state,
                                        game::EmpireId viewer, game::EmpireId shown) {
    game::Empire const* const empire = empireIn(state, shown);
    if (empire == nullptr) return {};
    game::Race const& race = empire->race;
    game::Culture const* const culture = rules.culture(race);
    // Heights are page positions below the 128-pixel portrait. Neighbours are 14 apart, the height
    // of one row's tag area; the jumps of 28, such as 162 to 190, leave a blank line between
    // groups.
    std::vector<RaceReportRow> rows{
        {"Age", std::string(game::raceAgeName(empire->experience)), IM_COL32_WHITE, 134},
        {"Culture", culture != nullptr ? culture->name : std::string(), IM_COL32_WHITE, 148},
        {"Demeanor", race.demeanor, IM_COL32_WHITE, 162},
        {"Home Atmosphere", race.atmosphere, IM_COL32_WHITE, 190},
        {"Home Planet Type", race.native_surface, IM_COL32_WHITE, 204},
        {"Race Directory", raceDirectoryName(race.style), IM_COL32_WHITE, 232},
    };
    if (viewer == shown) {
        rows.push_back({"Experience Points", std::to_string(empire->experience), IM_COL32_WHITE, 260});
    }
    return rows;
}

void drawRaceDetailPage(UiContext& ui, game::EmpireId shown) {
    game::GameState const& state = ui.session->state;
    game::Empire const* const empire = empireIn(state, shown);
    if (empire == nullptr) return;
    float const s = ui.uiScale();
    // Taken before the portrait is drawn, because an item moves the cursor and every row is placed
    // from this corner.
    ImVec2 const page = ImGui::GetCursorScreenPos();
    if (ui.textures != nullptr) {
        Picture const portrait = ui.textures->racePortrait(empire->race.style);
        if (!portrait.empty()) ui.image(portrait, ImVec2(128, 128));
    }
    drawName(ui, page, empire->name);
    auto const tagRow = [&](std::string const& label, float left, float top, float bottom) {
        ui.tagArea(label, ImVec2(page.x + left * s, page.y + top * s), ImVec2(page.x + 290 * s, page.y + bottom * s));
    };
    game::Rules const& rules = *ui.session->rules;
    for (RaceReportRow const& row : raceRelationRows(rules, state, ui.session->empire, shown)) {
        // Label above value: the row at 50 has its label at 53, its value at 68 and its tag area
        // from 50 to 80, where the next row begins.
        drawRow(ui, page, row, ImVec2(130, row.height + 3), 160, ImVec2(140, row.height + 18), 150);
        tagRow(row.label, 130, row.height, row.height + 30);
    }
    std::vector<RaceReportRow> const facts = raceFactRows(rules, state, ui.session->empire, shown);
    float const valueX = factValueColumn(ui, facts);
    for (RaceReportRow const& row : facts) {
        // Label and value share a line. With valueX at 140 the label may run from 4 to 138 and the
        // value from 140 to the page's edge at 290.
        drawRow(ui, page, row, ImVec2(4, row.height + 3), valueX - 6, ImVec2(valueX, row.height + 3), 290 - valueX);
        tagRow(row.label, 4, row.height, row.height + 14);
    }
    // Goes back to the corner and claims the full page as one item, so the region's content size
    // does not depend on where the rows left the cursor.
    ImGui::SetCursorScreenPos(page);
    ImGui::Dummy(ImVec2(kPageWidth * s, kPageHeight * s));
}

void drawRaceDescriptionPage(UiContext& ui, game::EmpireId shown) {
    game::Empire const* const empire = empireIn(ui.session->state, shown);
    if (empire == nullptr) return;
    game::Race const& race = empire->race;
    struct Text {
        char const* title;
        std::string const& body;
    };
    bool any = false;
    for (Text const& text : {Text{"Biology", race.biology}, Text{"Society", race.society}, Text{"History", race.history}}) {
        if (text.body.empty()) continue;
        any = true;
        ui.heading(text.title);
        // A null font keeps the current one and changes the size alone. Pushed after the heading
        // and popped inside the loop, so the next heading has its usual size.
        ImGui::PushFont(nullptr, kRowFontSize * ui.uiScale() * ui.textScale);
        wrappedText(text.body, kBodyColour);
        ImGui::PopFont();
        ImGui::Spacing();
    }
    if (!any) ImGui::TextColored(kMutedColour, "No description.");
}

void drawRaceCharacteristicsPage(UiContext& ui, game::EmpireId shown) {
    game::Empire const* const empire = empireIn(ui.session->state, shown);
    if (empire == nullptr) return;
    game::Race const& race = empire->race;
    ui.heading("Characteristics");
    if (ImGui::BeginTable("##chars", 3, ImGuiTableFlags_RowBg)) {
        ImGui::TableSetupColumn("Name", ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableSetupColumn("Value", ImGuiTableColumnFlags_WidthFixed, textWidthWithPadding("000%"));
        ImGui::TableSetupColumn("Level", ImGuiTableColumnFlags_WidthFixed, textWidthWithPadding("Non-Existant"));
        for (int i = 0; i < game::kCharacteristicCount; ++i) {
            auto const which = static_cast<game::Characteristic>(i);
            std::int32_t const value = race.characteristic(which);
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            fittedText(game::characteristicName(which));
            ImGui::TableNextColumn();
            ImGui::TextColored(characteristicColour(value), "%d%%", value);
            ImGui::TableNextColumn();
            std::string_view const level = game::characteristicLevelName(value);
            ImGui::TextUnformatted(level.data(), level.data() + level.size());
        }
        ImGui::EndTable();
    }
    ImGui::Spacing();
    ui.heading("Traits");
    if (race.traits.empty()) {
        ImGui::TextColored(kMutedColour, "None");
        return;
    }
    auto const& traits = ui.session->rules->racialTraits;
    for (std::int32_t const id : race.traits) {
        // A trait id is an index into the rules' table. An id outside it is skipped; the sign is
        // tested first because the cast would make a negative one huge.
        if (id < 0 || static_cast<std::size_t>(id) >= traits.size()) continue;
        auto const& trait = traits[static_cast<std::size_t>(id)];
        wrappedText(trait.name, ImGui::GetStyleColorVec4(ImGuiCol_Text));
        // IsItemHovered asks about the last item drawn, so this has to follow the trait's name
        // directly. EndTooltip belongs inside the branch, as it may be called only after
        // BeginTooltip returned true.
        if (!trait.description.empty() && ImGui::IsItemHovered() && ImGui::BeginTooltip()) {
            ImGui::PushTextWrapPos(320 * ui.uiScale());
            ImGui::TextUnformatted(trait.description.c_str());
            ImGui::PopTextWrapPos();
            ImGui::EndTooltip();
        }
    }
}

void drawRaceTechPage(UiContext& ui, game::EmpireId shown) {
    game::GameState const& state = ui.session->state;
    game::Empire const* const empire = empireIn(state, shown);
    if (empire == nullptr) return;
    if (!raceTechKnown(state, ui.session->empire, shown)) {
        wrappedText("We know the technology of our own empire and of our partners only.", kMutedColour);
        return;
    }
    game::Rules const& rules = *ui.session->rules;
    ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(kLabelColour), "Tech levels");
    ImGui::SameLine();
    auto const [held, open] = techProgress(rules, state, *empire);
    ImGui::Text("%d of %d", held, open);
    if (!ImGui::BeginTable("##tech", 2, ImGuiTableFlags_RowBg)) return;
    ImGui::TableSetupColumn("Area", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableSetupColumn("Level", ImGuiTableColumnFlags_WidthFixed, textWidthWithPadding("00 / 00"));
    for (std::size_t area = 0; area < rules.techAreas.size(); ++area) {
        std::int32_t const level = empire->research.level(area);
        // Areas without a level get no row; the others read like "3 / 10", the level and then the
        // area's maximum.
        if (level <= 0) continue;
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        fittedText(rules.techAreas[area].name);
        ImGui::TableNextColumn();
        ImGui::Text("%d / %d", level, rules.techAreas[area].maximumLevel);
    }
    ImGui::EndTable();
}

bool drawRaceReport(UiContext& ui, RaceReport& report, ImVec2 corner) {
    // The pages use the session and its rules without a test of their own, so nothing may be drawn
    // before this one passes.
    if (ui.session == nullptr || ui.session->rules == nullptr) return false;
    auto const empires = static_cast<std::int32_t>(ui.session->state.empires.size());
    // With five empires, 7 or -1 is replaced by the viewer's id, and the change stays in report.
    // The viewer's id may itself be none or past the end, so it is tested again before use.
    if (report.empire < 0 || report.empire >= empires) {
        report.empire = ui.session->empire.value;
        if (report.empire < 0) return false;
    }
    if (report.empire >= empires) return false;
    game::EmpireId const shown{report.empire};

    Painter const painter = ui.painter();
    float const s = painter.uiScale();
    painter.drawFrame(ImGui::GetWindowDrawList(),
                      ClassicRect{corner.x, corner.y, corner.x + kRaceReportWidth, corner.y + kRaceReportHeight},
                      nullptr, 0, false);
    auto const at = [&](float x, float y) { return painter.toScreen(corner.x + x, corner.y + y); };

    ImGui::SetCursorScreenPos(at(10, 10));
    ImVec2 const pageSize(kPageWidth * s, kPageHeight * s);
    std::int32_t const page = report.page >= 0 && report.page < static_cast<std::int32_t>(kPages.size()) ? report.page : 0;
    // Detail has a fixed layout that fills its region, so it gets a plain child without scrolling;
    // the other pages can be longer and go into a row region that scrolls.
    if (page == 0) {
        ImGui::BeginChild(kPages[0].region, pageSize, ImGuiChildFlags_None,
                          ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                              ImGuiWindowFlags_NoBackground);
        drawRaceDetailPage(ui, shown);
        ImGui::EndChild();
    } else {
        // The padding is read when the region begins, so it can be popped before the page is drawn
        // and does not reach windows opened from it, such as tooltips.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(2, 2));
        beginRows(painter, kPages[static_cast<std::size_t>(page)].region, pageSize, 16,
                  ImGuiChildFlags_AlwaysUseWindowPadding, false);
        ImGui::PopStyleVar();
        drawPage(ui, page, shown);
        endRows(painter);
    }

    ImGui::SetCursorScreenPos(at(10, 340));
    drawTabs(ui, report);

    ImGui::SetCursorScreenPos(at(79, 380));
    bool const closeClicked = classicButton(painter, "Close", ImVec2(153, 30));
    ui.tagArea("race-report:close", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    // Escape closes the panel only when it has the focus, is not behind the top window and no text
    // field is taking keys.
    bool const escaped = !ui.behindTopWindow && escapePressed() &&
                         ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows) && !ImGui::GetIO().WantTextInput;
    if (!closeClicked && !escaped) return true;
    if (escaped) spendEscape();
    playKitSound("close");
    return false;
}

void drawRaceReportPopup(UiContext& ui, RaceReportRequest& request) {
    // The flag is cleared at once so that the popup opens one time per request; left set, it would
    // open again in the frame after a close.
    if (request.openRequested) {
        ImGui::OpenPopup(kPopupId);
        request.openRequested = false;
    }
    Painter const painter = ui.painter();
    float const s = painter.uiScale();
    ImVec2 const corner = raceReportCorner();
    ImGui::SetNextWindowPos(painter.toScreen(corner.x, corner.y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(kRaceReportWidth * s, kRaceReportHeight * s), ImGuiCond_Always);
    // BeginPopupModal reads both styles, so they are pushed before it and popped straight after
    // it, open or not, to keep the style stack balanced.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    bool const open = ImGui::BeginPopupModal(
        kPopupId, nullptr,
        ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
            ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoCollapse |
            ImGuiWindowFlags_NoSavedSettings);
    ImGui::PopStyleVar(2);
    if (!open) return;
    if (script::itemRecordingOn()) {
        ImVec2 const min = painter.toScreen(corner.x, corner.y);
        script::recordItem(std::string("window:") + kPopupId, min,
                           painter.toScreen(corner.x + kRaceReportWidth, corner.y + kRaceReportHeight));
    }
    // The panel works on its own struct, so the request is copied in and the result copied back;
    // without the copy back a clicked tab or a replaced empire would be lost each frame. This also
    // runs in the closing frame, and CloseCurrentPopup does not replace EndPopup.
    RaceReport report{request.empire.value, request.second};
    if (!drawRaceReport(ui, report, corner)) ImGui::CloseCurrentPopup();
    request.empire = game::EmpireId{report.empire};
    request.second = report.page;
    ImGui::EndPopup();
}

}  // namespace vastrel::client::classic
