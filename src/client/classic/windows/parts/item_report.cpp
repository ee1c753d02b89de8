/*
 * Takes a reference to an item of the data set, by kind and table index, and finds its name, its
 * small picture or its report. A request made through show() is only stored; the next draw() opens
 * the popup, and drawBody checks the index against the rules before handing over to the body of
 * that kind. Those bodies read the tables without a check of their own, so drawBody is the way in
 * to them. An owner draws its report every frame in the same window, because ImGui finds a popup
 * by its id within the current window. Races go another way, through a separate request that the
 * race report's own popup serves.
 */
#include "client/classic/windows/parts/item_report.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/item_texts.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/item_report_layout.h"
#include "client/classic/windows/parts/race_report.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "game/abilities/ability.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>

namespace vastrel::client::classic {
namespace {

// OpenPopup, BeginPopup and IsPopupOpen must all get this same id, and the script recorder's name
// for the popup is built from it.
constexpr char const* kItemPopup = "##itemreport";
// Used here only to ask whether the popup is open; drawRaceReportPopup does the drawing, so the
// two must agree on the id.
constexpr char const* kRacePopup = "##racereport";
constexpr ImVec4 kGrey = item_body::kGrey;
// Treaties have no table in the rules checked here, so this count bounds them: values 0 to 9 pass.
constexpr std::uint32_t kTreaties = 10;
// This and the two heights below are in classic pixels and are multiplied by the UI scale where
// they reach ImGui.
constexpr float kPopupWidth = 340;
constexpr float kPopupLeast = 60;
constexpr float kPopupMost = 720;

// The index is unsigned, so one comparison is enough: a negative number cast to it becomes huge
// and fails too.
template <typename Table>
bool inTable(Table const& table, std::uint32_t index) {
    return index < table.size();
}

// Kind 1 to 7 with an index its table holds (a treaty's value below 10).
bool validItem(game::Rules const& rules, ItemRef const& item) {
    switch (item.kind) {
    case ItemKind::Component: return inTable(rules.components, item.index);
    case ItemKind::Facility: return inTable(rules.facilities, item.index);
    case ItemKind::Hull: return inTable(rules.vehicleSizes, item.index);
    case ItemKind::TechArea: return inTable(rules.techAreas, item.index);
    case ItemKind::IntelProject: return inTable(rules.intelProjects, item.index);
    case ItemKind::Treaty: return item.index < kTreaties;
    case ItemKind::Formation: return inTable(rules.formations, item.index);
    // None and Race end here. A race is an empire, not a record of the data set, so drawBody has
    // no body for it.
    default: return false;
    }
}

// An index out of range gives an empty name, which callers can show or test without a check of
// their own.
template <typename Table>
std::string nameIn(Table const& table, std::uint32_t index) {
    return index < table.size() ? table[index].name : std::string();
}

// A click on the popup, or Escape, which is the popup's first of all the
// windows under it.
bool closeAsked() {
    // Hovering is asked of the current window, so this belongs between BeginPopup and EndPopup.
    // The flags count the popup's child windows as part of it and ignore a popup that would block
    // the hover.
    bool const clicked = ImGui::IsMouseClicked(ImGuiMouseButton_Left) &&
                         ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows | ImGuiHoveredFlags_AllowWhenBlockedByPopup);
    // The false turns key repeat off, so holding Escape counts as one press.
    return clicked || ImGui::IsKeyPressed(ImGuiKey_Escape, false);
}

}  // namespace

std::string itemName(UiContext const& ui, ItemRef const& item) {
    if (ui.session == nullptr || ui.session->rules == nullptr) return {};
    game::Rules const& rules = *ui.session->rules;
    switch (item.kind) {
    case ItemKind::Component: {
        std::string const name = nameIn(rules.components, item.index);
        // The sign is tested before the cast, since -1 as a size_t would be huge. Without a usable
        // mount the bare name is returned, and a missing component gets no mount prefix.
        if (name.empty() || item.mount < 0 || static_cast<std::size_t>(item.mount) >= rules.mounts.size()) return name;
        game::Mount const& mount = rules.mounts[static_cast<std::size_t>(item.mount)];
        return (mount.shortName.empty() ? mount.longName : mount.shortName) + " " + name;
    }
    case ItemKind::Facility:
        return nameIn(rules.facilities, item.index);
    case ItemKind::Hull:
        return nameIn(rules.vehicleSizes, item.index);
    case ItemKind::TechArea:
        return nameIn(rules.techAreas, item.index);
    case ItemKind::IntelProject:
        return nameIn(rules.intelProjects, item.index);
    case ItemKind::Treaty:
        // The range is checked before the cast, so treatyName gets values 0 to 9 only.
        return item.index < kTreaties ? std::string(game::treatyName(static_cast<game::Treaty>(item.index))) : std::string();
    case ItemKind::Formation:
        return nameIn(rules.formations, item.index);
    default:
        return {};
    }
}

void ItemReport::show(ItemRef const& shown) {
    // For a race the index is the empire's id. The page goes back to 0, and the stored item stays
    // as it was.
    if (shown.kind == ItemKind::Race) {
        raceReport.empire = game::EmpireId{static_cast<std::int32_t>(shown.index)};
        raceReport.second = 0;
        raceReport.openRequested = true;
        return;
    }
    // The popup can't be opened here, as the caller may be deep in other ids; draw() opens it at
    // the level where it also begins it.
    item = shown;
    openRequested = true;
}

void ItemReport::drawBody(UiContext& ui, ItemRef const& shown, ItemReportMode mode) {
    game::Rules const* const rules = ui.session != nullptr ? ui.session->rules.get() : nullptr;
    if (rules == nullptr || !validItem(*rules, shown)) {
        ImGui::TextColored(kGrey, "Nothing selected");
        return;
    }
    // Kind and index both go on the id stack, so component 3 and facility 3 don't share widget
    // ids. The two PopID calls below match these.
    ImGui::PushID(static_cast<int>(shown.kind));
    ImGui::PushID(static_cast<int>(shown.index));
    switch (shown.kind) {
    case ItemKind::Component: item_body::componentBody(ui, *rules, shown, mode); break;
    case ItemKind::Facility: item_body::facilityBody(ui, *rules, shown, mode); break;
    case ItemKind::Hull: item_body::hullBody(ui, *rules, shown, mode); break;
    case ItemKind::TechArea: item_body::techAreaBody(ui, *rules, shown, mode); break;
    case ItemKind::IntelProject: item_body::intelProjectBody(ui, *rules, shown, mode); break;
    case ItemKind::Treaty: item_body::treatyBody(ui, shown); break;
    case ItemKind::Formation: item_body::formationBody(ui, *rules, shown, mode); break;
    default: break;
    }
    ImGui::PopID();
    ImGui::PopID();
}

void ItemReport::draw(UiContext& ui) {
    pushClassicFont(ui.painter(), ui.fonts != nullptr ? ui.fonts->body : nullptr, 13);
    // Kept because the request is cleared just below, while the placing further down still needs
    // to know that this is the opening frame.
    bool const opening = openRequested;
    if (openRequested) {
        ImGui::OpenPopup(kItemPopup);
        openRequested = false;
    }
    ClassicLayout const& layout = classicLayout(smallScreenLayout());
    // Centred only on the opening frame: the pivot of one half puts the popup's middle, not its
    // corner, on the middle of the layout.
    if (opening) {
        ImGui::SetNextWindowPos(ui.painter().toScreen(layout.width * 0.5F, layout.height * 0.5F), ImGuiCond_Always,
                                ImVec2(0.5F, 0.5F));
    }
    float const u = ui.uiScale();
    // Least and greatest width are equal, so automatic resizing changes the height alone.
    ImGui::SetNextWindowSizeConstraints(ImVec2(kPopupWidth * u, kPopupLeast * u),
                                        ImVec2(kPopupWidth * u, itemReportMaxHeight(layout.height) * u));
    if (ImGui::BeginPopup(kItemPopup, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
        drawBody(ui, item, ItemReportMode::Popup);
        ImGui::Separator();
        ImGui::TextColored(kGrey, "Click to close");
        if (closeAsked()) ImGui::CloseCurrentPopup();
        // Recorded before EndPopup, while the window position and size still refer to the popup.
        if (script::itemRecordingOn()) {
            ImVec2 const at = ImGui::GetWindowPos();
            ImVec2 const size = ImGui::GetWindowSize();
            script::recordItem(std::string("window:") + kItemPopup, at, ImVec2(at.x + size.x, at.y + size.y));
        }
        ImGui::EndPopup();
    }
    // The font was pushed whether or not the popup is open, so it is popped outside the condition,
    // and before the race report draws.
    ImGui::PopFont();
    drawRaceReportPopup(ui, raceReport);
}

bool ItemReport::anyOpen() { return isItemReportOpen(); }

// A layout 600 high allows 560; one 768 high would allow 728 and is held to 720.
float itemReportMaxHeight(float layoutHeight) noexcept { return std::min(layoutHeight - 40, kPopupMost); }

std::vector<std::int32_t> damageBlockWidths(std::int32_t range, std::int32_t columns) {
    std::vector<std::int32_t> widths;
    // A step of 0 or less would keep the loop below from ever reaching its end.
    if (columns < 1) return widths;
    // Range 45 in blocks of 20 starts at 1, 21 and 41 and gives 20, 20 and 5, the last being 45 +
    // 1 - 41.
    for (std::int32_t first = 1; first <= range; first += columns) widths.push_back(std::min(columns, range + 1 - first));
    return widths;
}

char formationMark(std::size_t position) noexcept {
    // Positions 0 to 8 give '1' to '9', 9 to 34 the capitals, 35 to 60 the small letters; from 61
    // on the mark no longer tells positions apart.
    if (position < 9) return static_cast<char>('1' + position);
    if (position < 35) return static_cast<char>('A' + (position - 9));
    if (position < 61) return static_cast<char>('a' + (position - 35));
    return '*';
}

bool treatyFightsOnContact(std::uint32_t treaty) noexcept { return treaty <= 2; }

Picture itemIcon(UiContext& ui, ItemRef const& item) {
    if (ui.textures == nullptr || ui.session == nullptr || ui.session->rules == nullptr) return {};
    game::Rules const& rules = *ui.session->rules;
    // The table reads below rely on this check.
    if (!validItem(rules, item)) return {};
    TextureCache& textures = *ui.textures;
    switch (item.kind) {
    case ItemKind::Component: return textures.componentIcon(rules.components[item.index].picture);
    case ItemKind::Facility: return textures.facilityIcon(rules.facilities[item.index].picture);
    case ItemKind::Hull: return textures.hullMini(item_body::shipSetOf(ui), rules.vehicleSizes[item.index], true, 1);
    case ItemKind::TechArea: return textures.generalIcon16(0);
    case ItemKind::IntelProject: return textures.generalIcon16(1);
    case ItemKind::Formation: return textures.namedMini(item_body::shipSetOf(ui), "Fleet", true, 1);
    default: return {};
    }
}

void abilityLines(UiContext& ui, std::vector<game::Ability> const& abilities, int percent) {
    bool headed = false;
    for (game::Ability const& ability : abilities) {
        // Skipped before the heading is drawn, so a list of nothing but such tags leaves no empty
        // block.
        if (game::abilityTypeFromName(ability.name) == game::AbilityType::AiTag) continue;
        if (!headed) {
            ImGui::Separator();
            ui.heading("Abilities");
            headed = true;
        }
        ImGui::Bullet();
        ImGui::PushTextWrapPos(0.0F);
        std::string const text = abilityText(ability, percent);
        // Drawn unformatted, so a percent sign in the text isn't read as a format.
        ImGui::TextUnformatted(text.c_str());
        ImGui::PopTextWrapPos();
    }
}

void UiContext::reportPicture(Picture const& picture, ItemReportMode mode) {
    item_body::ModeLook const look = item_body::lookOf(mode);
    float const u = uiScale();
    // Measured before the picture moves the cursor, and divided by the scale to compare with the
    // unscaled sizes of the look.
    float const free = ImGui::GetContentRegionAvail().x / u;
    if (!picture.empty()) {
        image(picture, ImVec2(look.picture, look.picture));
    } else if (mode != ItemReportMode::Compact) {
        // A missing picture leaves an empty frame of the same size, except in compact mode. The
        // draw list doesn't move the cursor, so the Dummy claims the space.
        ImVec2 const at = ImGui::GetCursorScreenPos();
        ImGui::GetWindowDrawList()->AddRect(at, ImVec2(at.x + look.picture * u, at.y + look.picture * u),
                                            IM_COL32(79, 101, 162, 255), 0, 0, 1);
        ImGui::Dummy(ImVec2(look.picture * u, look.picture * u));
    }
    bool const drawn = !picture.empty() || mode != ItemReportMode::Compact;
    // With a picture of 100 and a room of 200, a free width of 310 puts the group beside the
    // picture; at 309 it starts below.
    if (drawn && free - look.picture - 10 >= look.room) ImGui::SameLine(0, 10 * u);
    // Begun in every case and left open: the caller adds its title and lines, then must call
    // EndGroup.
    ImGui::BeginGroup();
}

// ImGui resolves both ids against the current id stack, so a call from another window or under a
// pushed id doesn't see the popups.
bool isItemReportOpen() { return ImGui::IsPopupOpen(kItemPopup) || ImGui::IsPopupOpen(kRacePopup); }

}  // namespace vastrel::client::classic
