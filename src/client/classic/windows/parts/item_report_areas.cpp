// The report bodies of what an empire learns and agrees and how its fleets
// line up: tech areas with what their next levels bring, intelligence
// projects, treaties and formations with their diagram.
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/item_texts.h"
#include "client/classic/reports/tech_unlocks.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/item_report_layout.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

namespace vastrel::client::classic::item_body {
namespace {

// Formation coordinates run from 1 to this number in both directions; the drawn square, its lines
// and onGrid all use it.
constexpr int kGridCells = 19;

// Translated case by case, since the two enums are separate types. A value outside the cases
// becomes None, for which itemName and itemIcon return empty results.
ItemKind kindOf(UnlockKind kind) noexcept {
    switch (kind) {
    case UnlockKind::Component: return ItemKind::Component;
    case UnlockKind::Facility: return ItemKind::Facility;
    case UnlockKind::VehicleSize: return ItemKind::Hull;
    case UnlockKind::IntelProject: return ItemKind::IntelProject;
    case UnlockKind::TechArea: return ItemKind::TechArea;
    }
    return ItemKind::None;
}

// The order of the next level's list: components, facilities, hulls, tech
// areas, then intelligence projects.
int listRank(UnlockKind kind) noexcept {
    switch (kind) {
    case UnlockKind::Component: return 0;
    case UnlockKind::Facility: return 1;
    case UnlockKind::VehicleSize: return 2;
    case UnlockKind::TechArea: return 3;
    case UnlockKind::IntelProject: return 4;
    }
    // A kind outside the cases sorts to the end of the list.
    return 5;
}

std::int32_t levelOf(UiContext const& ui, std::size_t area) {
    // The session is used without a null check because drawBody has already turned away a missing
    // one.
    game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
    // An empire that isn't found, or a level list too short for this area, counts as level 0, so
    // the report still shows what level 1 brings.
    if (empire == nullptr || area >= empire->research.tech_levels.size()) return 0;
    return empire->research.tech_levels[area];
}

void nextLevelList(UiContext& ui, game::Rules const& rules, std::uint32_t area, std::int32_t level) {
    std::vector<UnlockItem> items = unlocksAt(rules, static_cast<std::int32_t>(area), level);
    // The stable sort only gathers the kinds together; within one kind the order from unlocksAt
    // stays.
    std::stable_sort(items.begin(), items.end(),
                     [](UnlockItem const& a, UnlockItem const& b) { return listRank(a.kind) < listRank(b.kind); });
    ImGui::Separator();
    ui.heading(core::format("Level {} brings", level));
    if (items.empty()) {
        ImGui::TextColored(kGrey, "Nothing new");
        return;
    }
    for (UnlockItem const& each : items) {
        // No mount is given, so a component appears under its bare name.
        ItemRef const ref{kindOf(each.kind), static_cast<std::uint32_t>(each.index), -1};
        ui.image(itemIcon(ui, ref), ImVec2(20, 20));
        ImGui::SameLine();
        // Lowers the text to the height of framed widgets, so that it sits nearer the middle of
        // the 20 pixel icon.
        ImGui::AlignTextToFramePadding();
        std::string const name = itemName(ui, ref);
        ImGui::TextUnformatted(name.c_str());
    }
}

void laterLevels(UiContext& ui, game::Rules const& rules, std::uint32_t area, std::int32_t level) {
    bool headed = false;
    for (LevelUnlocks const& later : unlocksFrom(rules, area, level)) {
        // Levels that bring nothing are skipped before the heading, so the heading appears only
        // once there is a line to put under it.
        if (later.items.empty()) continue;
        if (!headed) {
            ImGui::Separator();
            ui.heading("Later levels bring");
            headed = true;
        }
        std::string names;
        for (UnlockItem const& each : later.items) {
            if (!names.empty()) names += ", ";
            // These names have no icon beside them to tell the kind, so a tech area is marked in
            // words.
            names += each.kind == UnlockKind::TechArea ? core::format("{} (tech area)", each.name) : each.name;
        }
        labelLine(ui, core::format("Level {}", later.level), names, 100);
        // The rectangle is that of the last item labelLine submitted, so nothing may be drawn
        // between that call and this.
        if (script::itemRecordingOn()) {
            script::recordItem(core::format("later-level:{}", later.level), ImGui::GetItemRectMin(),
                               ImGui::GetItemRectMax());
        }
    }
}

void cell(ImDrawList* list, ImVec2 origin, float size, int x, int y, ImU32 ground, ImU32 ink, char mark) {
    // Coordinates start at 1, hence the minus one. The fill stays a pixel inside the cell so the
    // grid lines remain visible: at size 10, x = 3 fills from 21 to 29, between the lines at 20
    // and 30.
    ImVec2 const from(origin.x + static_cast<float>(x - 1) * size + 1, origin.y + static_cast<float>(y - 1) * size + 1);
    ImVec2 const to(from.x + size - 2, from.y + size - 2);
    list->AddRectFilled(from, to, ground);
    // ImGui takes text here as a zero-terminated string, so the single mark gets its terminator.
    char const text[2] = {mark, 0};
    // The mark shrinks with a small cell but doesn't grow past the current font size in a large
    // one.
    float const fontSize = std::min(0.95F * size, ImGui::GetFontSize());
    ImVec2 const extent = ImGui::GetFont()->CalcTextSizeA(fontSize, FLT_MAX, 0, text);
    // Half of what the measured text leaves free of the filled square goes on each side, which
    // centres the mark.
    list->AddText(ImGui::GetFont(), fontSize,
                  ImVec2(from.x + (size - 2 - extent.x) / 2, from.y + (size - 2 - extent.y) / 2), ink, text);
}

// Off-grid places, 0 included, must be turned away before cell(), which would draw them outside
// the square.
bool onGrid(int x, int y) noexcept { return x >= 1 && x <= kGridCells && y >= 1 && y <= kGridCells; }

}  // namespace

void techAreaBody(UiContext& ui, game::Rules const& rules, ItemRef const& item, ItemReportMode mode) {
    game::TechArea const& area = rules.techAreas[item.index];
    float const column = lookOf(mode).column;
    std::int32_t const level = levelOf(ui, item.index);
    std::int32_t const most = area.maximumLevel;
    smallPicture(ui, ui.textures != nullptr ? ui.textures->generalIcon32(0) : Picture{});
    title(ui, area.name);
    // Closes the group smallPicture began. Ending it right after the title puts the label lines
    // below the picture, at the left of the area.
    ImGui::EndGroup();
    if (!area.group.empty()) labelLine(ui, "Group", area.group, column);
    labelLine(ui, "Level", core::format("{} of {}", level, most), column);
    // The cost is asked only while a next level exists: at level 3 of 5 it is the cost of level 4.
    labelLine(ui, "Next Level",
              level < most
                  ? core::format("{} points", rules.gameTechLevelCost(ui.session->state, item.index, level + 1))
                  : std::string("Fully researched"),
              column);
    labelLine(ui, "Requires", requirementsText(rules, area.requirements), column);
    separatedDescription(area.description);
    // Past this point the report lists unlocks, which the compact panel leaves out and a finished
    // area no longer has.
    if (mode == ItemReportMode::Compact || level >= most) return;
    // At level 3 the detailed list covers level 4 and the short lines start at 5, so no level is
    // listed twice.
    nextLevelList(ui, rules, item.index, level + 1);
    laterLevels(ui, rules, item.index, level + 2);
}

void intelProjectBody(UiContext& ui, game::Rules const& rules, ItemRef const& item, ItemReportMode mode) {
    game::IntelProject const& project = rules.intelProjects[item.index];
    float const column = lookOf(mode).column;
    // The two ways differ when the picture is missing: smallPicture leaves it out, while
    // reportPicture draws an empty frame in its place. Both begin the title group.
    if (mode == ItemReportMode::Compact) {
        smallPicture(ui, ui.textures != nullptr ? ui.textures->generalIcon32(1) : Picture{});
    } else {
        ui.reportPicture(ui.textures != nullptr ? ui.textures->eventPicture(project.sourcePicture) : Picture{}, mode);
    }
    title(ui, project.name);
    if (!project.group.empty()) labelLine(ui, "Group", project.group, column);
    labelLine(ui, "Cost", core::format("{} points", project.cost), column);
    labelLine(ui, "Requires", requirementsText(rules, project.requirements), column);
    // Ends the group begun by either branch above. The label lines lie inside it, so they stay
    // with the title, while the description runs below.
    ImGui::EndGroup();
    separatedDescription(project.description);
}

void treatyBody(UiContext& ui, ItemRef const& item) {
    // The index is the treaty's value itself and no table is read. The cast relies on drawBody
    // having checked the range.
    title(ui, game::treatyName(static_cast<game::Treaty>(item.index)));
    ImGui::Separator();
    std::string_view const text = treatyDescription(static_cast<std::int32_t>(item.index));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.85F, 0.88F, 0.95F, 1.0F));
    ImGui::PushTextWrapPos(0.0F);
    // The end is passed along because a string_view need not be zero-terminated.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    ImGui::Separator();
    // Takes its answer from the treaty's value, not from the description above: values 0 to 2 give
    // the red line, the others the green one.
    if (treatyFightsOnContact(item.index)) {
        ImGui::TextColored(ImVec4(1.0F, 0.45F, 0.4F, 1.0F), "Ships fight on contact.");
    } else {
        ImGui::TextColored(ImVec4(0.45F, 0.9F, 0.5F, 1.0F), "Ships do not fight each other.");
    }
}

void formationBody(UiContext& ui, game::Rules const& rules, ItemRef const& item, ItemReportMode mode) {
    game::Formation const& formation = rules.formations[item.index];
    title(ui, formation.name);
    // Counts every position of the formation, also those that lie off the grid and are not drawn
    // below.
    labelLine(ui, "Positions", std::to_string(formation.positions.size()), lookOf(mode).column);
    ImGui::Separator();

    float const size = lookOf(mode).cell * ui.uiScale();
    float const side = static_cast<float>(kGridCells) * size;
    // The draw list works in screen coordinates, so the cursor's screen position is the diagram's
    // top-left corner.
    ImVec2 const origin = ImGui::GetCursorScreenPos();
    ImDrawList* const list = ImGui::GetWindowDrawList();
    list->AddRectFilled(origin, ImVec2(origin.x + side, origin.y + side), IM_COL32(4, 9, 22, 255));
    for (int i = 0; i <= kGridCells; ++i) {
        ImU32 const colour = i % 3 == 0 ? IM_COL32(40, 64, 120, 255) : IM_COL32(22, 36, 72, 255);
        float const at = static_cast<float>(i) * size;
        list->AddLine(ImVec2(origin.x + at, origin.y), ImVec2(origin.x + at, origin.y + side), colour, 1);
        list->AddLine(ImVec2(origin.x, origin.y + at), ImVec2(origin.x + side, origin.y + at), colour, 1);
    }
    for (std::size_t i = 0; i < formation.positions.size(); ++i) {
        game::FormationPosition const& place = formation.positions[i];
        // A skipped position still uses up its mark: if the third one is off the grid, the diagram
        // shows 1, 2 and 4.
        if (!onGrid(place.x, place.y)) continue;
        cell(list, origin, size, place.x, place.y, IM_COL32(40, 80, 170, 255), IM_COL32(220, 230, 255, 255),
             formationMark(i));
    }
    // Drawn after the positions, so the leader's cell covers any position in the same place.
    if (onGrid(formation.leaderX, formation.leaderY)) {
        cell(list, origin, size, formation.leaderX, formation.leaderY, IM_COL32(230, 190, 50, 255),
             IM_COL32(20, 20, 20, 255), 'L');
    }
    // The drawing above didn't move the cursor; without this the lines below would be written over
    // the diagram.
    ImGui::Dummy(ImVec2(side, side));
    ImGui::TextColored(kGrey, "L = leader; the fleet faces up.");
    separatedDescription(formation.description);
}

}  // namespace vastrel::client::classic::item_body
