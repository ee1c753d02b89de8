// The planet report: the Detail page at the classic fixed positions, the
// facilities, the cargo and the modifier lines. The colony shows only when
// the viewer knows it; another empire's colony shows its owner and people
// alone.

#include "client/classic/reports/report_panels.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/queue_head.h"
#include "client/classic/reports/report_texts.h"
#include "client/classic/reports/status_icons.h"
#include "client/classic/session/classic_session.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/economy/colony_output.h"
#include "game/model/queue_target.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr ImU32 kTypeTextColour = IM_COL32(192, 192, 192, 255);
// Six icons of 20 from x -3 end at 117, short of the labels at 126.
constexpr std::size_t kMostIcons = 6;
// Two rows of three, which fill the area from (226, 188) to (286, 228).
constexpr std::size_t kMostPeople = 6;
// Between a label and its value's column, in classic pixels.
constexpr float kLabelGap = 4;

// What one drawing of the report works on, gathered once by `drawPlanetReport`. The references
// must outlive it, so it is not to be kept between frames. `own` implies that `colony` is not
// null, and the code below relies on that.
struct Viewed {
    ClassicSession& session;
    game::Rules const& rules;
    game::GameState const& state;
    game::Object const& object;
    game::Colony const* colony;  // as the viewer knows it
    bool own;
};

// Null for a type number outside the table; the Detail page then leaves out both the picture and
// the description.
[[nodiscard]] game::SectType const* sectorType(game::Rules const& rules, game::Object const& object) noexcept {
    if (object.sector_type < 0 || static_cast<std::size_t>(object.sector_type) >= rules.sectTypes.size())
        return nullptr;
    return &rules.sectTypes[static_cast<std::size_t>(object.sector_type)];
}

// Null without a known colony, for a negative owner id, or when the state has no such empire, so
// callers must test it.
[[nodiscard]] game::Empire const* ownerOf(Viewed const& v) noexcept {
    return v.colony == nullptr || v.colony->owner.value < 0 ? nullptr : v.state.findEmpire(v.colony->owner);
}

[[nodiscard]] Picture emblemOf(UiContext const& ui, game::Empire const* owner) {
    return owner == nullptr || ui.textures == nullptr ? Picture{} : ui.textures->raceEmblem(owner->race.style, true);
}

// The rectangle is in classic pixels. The last argument of the rectangle test turns off ImGui's
// clipping, so the hover test is what keeps out clicks meant for another window lying on top.
[[nodiscard]] bool rightClickedIn(ReportCanvas const& canvas, ImVec2 min, ImVec2 max) {
    return ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows) &&
           ImGui::IsMouseHoveringRect(canvas.at(min.x, min.y), canvas.at(max.x, max.y), false) &&
           ImGui::IsMouseClicked(ImGuiMouseButton_Right);
}

void picture(ReportCanvas const& canvas, Picture const& shown, ImVec2 min, ImVec2 max) {
    addPicture(canvas.drawList, shown, canvas.at(min.x, min.y), canvas.at(max.x, max.y), IM_COL32_WHITE);
}

// The people living there, three to a row.
void populationIcons(UiContext& ui, ReportCanvas const& canvas, Viewed const& v) {
    std::size_t shown = 0;
    for (game::PopulationGroup const& group : v.colony->population) {
        // Skipped without being counted, so an emptied group leaves no gap between the icons.
        if (group.amount <= 0) continue;
        if (shown == kMostPeople) break;
        game::Empire const* const race = v.state.findEmpire(group.race);
        // The fifth group has `shown` 4, which gives column 1 and row 1: x = 246, y = 208.
        float const x = 226 + 20 * static_cast<float>(shown % 3);
        float const y = 188 + 20 * static_cast<float>(shown / 3);
        if (race != nullptr && ui.textures != nullptr)
            picture(canvas, ui.textures->populationIcon(race->race.style), ImVec2(x, y), ImVec2(x + 20, y + 20));
        // Counted even when no icon could be drawn. The place stays blank, in line with the count
        // of groups that `ownColonyLines` uses to keep its values clear.
        ++shown;
    }
}

// The colony's own lines, labels at x 0 and values at x 136.
void ownColonyLines(UiContext& ui, ReportCanvas const& canvas, Viewed const& v, game::ColonyOutput const& output) {
    // Safe to dereference only because `detailPage` comes here for the viewer's own colony alone.
    game::Colony const& colony = *v.colony;
    // Each label stops short of its value, and a value beside the people's
    // icons short of them.
    auto line = [&](float y, std::string_view label, std::string_view value, float right = 0) {
        canvas.text(0, y, kLabelColor, label, 136 - kLabelGap);
        canvas.text(136, y, IM_COL32_WHITE, value, right);
    };
    auto points = [&](float y, std::string_view label, std::int64_t value, std::int32_t icon) {
        // Right-aligns the number at 163, before its icon at 165. Digits 21 wide start at 142 and
        // the label may run to 132; digits 40 wide start at 123 and the label must stop at 119.
        std::string const digits = core::format("{}", value);
        float const width = ImGui::CalcTextSize(digits.c_str()).x / ui.uiScale();
        canvas.text(0, y, kLabelColor, label, std::min(136.0F, 163 - width) - kLabelGap);
        canvas.text(163 - width, y, IM_COL32_WHITE, digits);
        if (ui.textures != nullptr)
            picture(canvas, ui.textures->generalIcon16(icon), ImVec2(165, y - 2), ImVec2(179, y + 12));
    };
    // The rows of people's icons the values stop short of: the first row
    // stands beside Population and Reproduction, the second beside Mood.
    auto const people = static_cast<std::size_t>(std::ranges::count_if(
        colony.population, [](game::PopulationGroup const& group) { return group.amount > 0; }));
    // 224 is two pixels short of the first icon at 226. With nobody there, 0 is passed, the same
    // as the default of `line`.
    float const firstRow = people > 0 ? 224 : 0;
    // The fourth group is the first to open a second row, hence more than 3.
    float const secondRow = people > 3 ? 224 : 0;
    line(177, "Colony Type", colony.colony_type);
    populationIcons(ui, canvas, v);
    line(191, "Population",
         core::format("{}M/{}M", colony.totalPopulation(), v.rules.maxPopulation(v.state, colony)), firstRow);
    line(205, "Reproduction", core::format("{}% per year", output.reproduction_percent), firstRow);
    line(219, "Mood", v.rules.colonyMoodName(v.state, colony), secondRow);
    canvas.text(0, 241, kLabelColor, "Resource Production", 139 - kLabelGap);
    canvas.amounts({output.production.minerals, output.production.organics, output.production.radioactives},
                   {139, 196, 249}, 241, "");
    points(255, "Research", output.research, 0);
    points(269, "Intelligence", output.intelligence, 1);
    line(291, "Under Construction", queueHeadName(v.rules, v.state, colony.queue));
    // The target pairs the planet with no vehicle, so the rate is that of the planet's own queue.
    game::Resources const rate =
        v.rules.constructionRate(v.state, colony.owner, game::QueueTarget{colony.planet, game::VehicleId::none()});
    line(305, "Time Remaining", queueTimeRemaining(v.rules, v.state, colony.queue, rate));
}

// Paints through the draw list, where later calls cover earlier ones, so the emblem has to follow
// the planet's picture. The planet's own facts come first, and the early returns near the end then
// limit what is shown of a colony. `link` is written only on a right click on a known owner's
// emblem.
void detailPage(UiContext& ui, Viewed const& v, bool noLinks, ReportLink& link) {
    ReportCanvas const canvas{ui, ImGui::GetWindowPos(), ImGui::GetWindowDrawList()};
    float const s = ui.uiScale();
    game::SectType const* const type = sectorType(v.rules, v.object);
    if (type != nullptr && ui.textures != nullptr)
        picture(canvas, ui.textures->planetPicture(type->pictureNumber), ImVec2(-5, -11), ImVec2(123, 117));

    if (v.colony != nullptr) {
        game::Empire const* const owner = ownerOf(v);
        picture(canvas, emblemOf(ui, owner), ImVec2(-2, -6), ImVec2(24, 12));
        // Without links, neither the clicks nor the recorded item areas exist; the emblem itself
        // is still drawn.
        if (!noLinks) {
            script::recordItem("report:flag", canvas.at(-2, -6), canvas.at(25, 13));
            // The owner is tested first because its id goes into the link.
            if (owner != nullptr && rightClickedIn(canvas, ImVec2(-2, -6), ImVec2(25, 13)))
                link = ReportLink{report_link::kRace, static_cast<std::uint32_t>(owner->id.value), UINT32_MAX, true};
            script::recordItem("report:population", canvas.at(226, 188), canvas.at(287, 229));
            // Unlike the emblem, this opens its screen directly and leaves `link` untouched. The
            // area covers all six icon places, filled or not.
            if (rightClickedIn(canvas, ImVec2(226, 188), ImVec2(287, 229))) {
                ScreenArgs args;
                args.object = v.colony->planet.value;
                ui.openScreen(ScreenId::RacesOnPlanet, std::move(args));
            }
        }
    }

    // The name centred over the figures, never starting left of the panel.
    ImGui::PushFont(ui.fonts != nullptr ? ui.fonts->button : nullptr, 17 * s);
    // Measured while the title font is pushed, since `CalcTextSize` uses the current font.
    // Dividing by the scale gives classic pixels.
    float const nameWidth = ImGui::CalcTextSize(v.object.name.c_str()).x / s;
    // A name 120 wide starts at 153 - 60 = 93. One 320 wide would start at -7 and is held at 0.
    canvas.text(std::max(153 - nameWidth / 2, 0.0f), -4, IM_COL32_WHITE, v.object.name);
    ImGui::PopFont();

    // The value goes 15 below its label and 10 further right.
    auto labelAndValue = [&](float y, std::string_view label, std::string_view value) {
        canvas.text(126, y, kLabelColor, label);
        canvas.text(136, y + 15, IM_COL32_WHITE, value);
    };
    labelAndValue(15, "Type", core::format("{} - {}", v.object.surface, v.object.size));
    labelAndValue(45, "Atmosphere", v.object.atmosphere);
    labelAndValue(75, "Conditions", game::conditionsName(game::conditionsLevel(v.object.conditions)));
    canvas.text(126, 105, kLabelColor, "Value");
    // A line below the label: our font is taller than the classic one.
    canvas.amounts({v.object.minerals, v.object.organics, v.object.radioactives}, {138, 194, 242}, 120, "%");

    // Stays at its defaults unless the colony is the viewer's own, and only the own colony's lines
    // read it later.
    game::ColonyOutput output;
    StatusIcons icons;
    if (v.own) {
        // Production comes before the icons because they need its `connected` result.
        output = v.rules.colonyProduction(v.state, *v.colony);
        icons = colonyStatusIcons(v.rules, v.state, *v.colony, output.connected);
    } else {
        icons = planetStatusIcons(v.rules, v.state, v.session.empire, v.object.id.value);
    }
    // Stops at the sixth icon, and draws none without textures. The picture number is the icon's
    // enum value plus one, so the order of that enum matters here.
    for (std::size_t i = 0; i < std::min(icons.size(), kMostIcons) && ui.textures != nullptr; ++i) {
        float const x = 20 * static_cast<float>(i) - 3;
        picture(canvas, ui.textures->generalIcon20(static_cast<std::int32_t>(icons[i]) + 1), ImVec2(x, 96),
                ImVec2(x + 20, 116));
    }

    if (type != nullptr && !type->description.empty()) {
        // The font and size are given to `AddText` by hand, not pushed, so the fallback and the
        // scaling happen here.
        ImFont* const small = ui.fonts != nullptr && ui.fonts->small != nullptr ? ui.fonts->small : ImGui::GetFont();
        ImVec2 const at = canvas.at(-1, 134);
        // Rounded down to whole screen pixels, which keeps small text from blurring.
        canvas.drawList->AddText(small, 10 * s, ImVec2(std::floor(at.x), std::floor(at.y)), kTypeTextColour,
                                 type->description.data(), type->description.data() + type->description.size(),
                                 287 * s);
    }

    // From here on everything concerns the colony, and one the viewer does not know of looks the
    // same as none.
    if (v.colony == nullptr) return;
    // For another empire's colony the total is all that is printed, at the height where an own
    // colony shows its type.
    if (!v.own) {
        canvas.text(0, 177, kLabelColor, "Population");
        canvas.text(136, 177, IM_COL32_WHITE, core::format("{}M", v.colony->totalPopulation()));
        return;
    }
    ownColonyLines(ui, canvas, v, output);
}

// Lists the facilities in stored order, one row for each entry, so a kind built twice appears
// twice.
void facilitiesPage(UiContext& ui, Viewed const& v, ReportLink& link) {
    if (v.colony == nullptr) {
        greyText("Not colonized");
        return;
    }
    game::Colony const& colony = *v.colony;
    ui.labelValue("Facilities",
                  core::format("{} / {}", colony.facilities.size(), v.rules.maxFacilities(v.state, colony)), 110);
    for (std::size_t i = 0; i < colony.facilities.size(); ++i) {
        std::int32_t const id = colony.facilities[i];
        // An id outside the rules table gives null. The row is still drawn, with an empty picture
        // and name, so the rows agree with the count above.
        game::Facility const* const facility =
            id < 0 || static_cast<std::size_t>(id) >= v.rules.facilities.size()
                ? nullptr
                : &v.rules.facilities[static_cast<std::size_t>(id)];
        std::string_view const name = facility == nullptr ? std::string_view() : std::string_view(facility->name);
        // The position serves as the ImGui id because the same facility may occur more than once.
        ImGui::PushID(static_cast<int>(i));
        // The group makes the icon and name one item, so the recording and the hover test below
        // cover both.
        ImGui::BeginGroup();
        ui.image(facility == nullptr || ui.textures == nullptr ? Picture{} : ui.textures->facilityIcon(facility->picture),
                 ImVec2(24, 24));
        ImGui::SameLine();
        ImGui::TextUnformatted(name.data(), name.data() + name.size());
        ImGui::EndGroup();
        script::recordLastItem(name);
        if (ImGui::IsItemHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Right))
            link = ReportLink{report_link::kFacility, static_cast<std::uint32_t>(id), UINT32_MAX, true};
        ImGui::PopID();
    }
}

}  // namespace

// Looks up the planet and what the viewer knows of its colony, then draws the chosen tab. The
// returned link stays at its default unless something was right-clicked in this frame, or when the
// session or planet is missing.
ReportLink drawPlanetReport(UiContext& ui, game::ObjectId id, ReportTab tab, bool noLinks) {
    ReportLink link;
    if (ui.session == nullptr) return link;
    ClassicSession& session = *ui.session;
    game::Object const* const object = session.state.findObject(id);
    if (object == nullptr) return link;
    // Everything below goes by this pointer, not by the colony in the state, which is what keeps
    // an unknown colony out of the report.
    game::Colony const* const colony = session.rules->knownColony(session.state, session.empire, id);
    Viewed const v{session,  *session.rules, session.state, *object,
                   colony,   colony != nullptr && colony->owner == session.empire};
    // The Detail page places its own emblem and name, so it leaves before the heading the other
    // tabs share.
    if (tab == ReportTab::Detail) {
        detailPage(ui, v, noLinks, link);
        return link;
    }

    // The emblem sits on the name's line; without a known colony the name starts at the left edge.
    if (colony != nullptr) {
        ui.image(emblemOf(ui, ownerOf(v)), ImVec2(26, 18));
        ImGui::SameLine();
    }
    ImGui::PushFont(ui.fonts != nullptr ? ui.fonts->button : nullptr, 17 * ui.uiScale());
    ImGui::TextUnformatted(object->name.data(), object->name.data() + object->name.size());
    ImGui::PopFont();

    switch (tab) {
    case ReportTab::Comps:
    case ReportTab::Facil:
        facilitiesPage(ui, v, link);
        break;
    case ReportTab::Cargo:
        // `own` guarantees the colony pointer. Otherwise a known foreign colony reads "Unknown",
        // and a planet with no known colony "Not colonized".
        if (v.own)
            ui.cargoList(colony->cargo, v.rules.colonyCargoCapacity(v.state, *colony));
        else
            greyText(colony != nullptr ? "Unknown" : "Not colonized");
        break;
    case ReportTab::Ability: {
        // Only the own colony passes its empire on; a foreign or empty planet is asked about with
        // no empire.
        game::EmpireId const empire = v.own ? colony->owner : game::EmpireId::none();
        std::vector<std::string> const lines = planetModifierTexts(v.rules, v.state, id.value, empire, !noLinks);
        ui.lineList(lines);
        break;
    }
    // Any other tab shows the heading alone.
    default:
        break;
    }
    return link;
}

}  // namespace vastrel::client::classic
