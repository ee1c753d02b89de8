// The system report (the whole star system as the viewer knows it) and the
// star report (a star, a destroyed star, a warp point, a storm or a comet).
// Both draw into the current Dear ImGui window, without tabs.

#include "client/classic/reports/report_panels.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/galaxy/space_objects.h"
#include "game/model/galaxy.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr ImU32 kDescriptionColour = IM_COL32(160, 160, 160, 255);
// Wrap width of the description in classic pixels. Measuring and drawing on the page both use it;
// if they differed, the measured height would not be the height drawn.
constexpr float kWrap = 287;
// A description up to this high (classic pixels) stands on the page.
constexpr float kShortDescription = 42;

// CalcTextSizeA is called on the font itself, so it needs a real one; the current ImGui font
// stands in for null.
[[nodiscard]] ImFont* fontOr(ImFont* font) { return font != nullptr ? font : ImGui::GetFont(); }

// One line per ability, in the given order: its description, or its name where the description is
// empty.
[[nodiscard]] std::vector<std::string> abilityTexts(std::vector<game::Ability> const& abilities) {
    std::vector<std::string> texts;
    texts.reserve(abilities.size());
    for (game::Ability const& ability : abilities)
        texts.push_back(ability.description.empty() ? ability.name : ability.description);
    return texts;
}

void bulletLines(std::vector<std::string> const& lines) {
    for (std::string const& line : lines) bulletText(line);
}

// The heading of both reports: plain text in the heading font at 17.
void headingLine(UiContext const& ui, std::string_view text) {
    // Dear ImGui takes a null font here as the current one, so the heading keeps its size even
    // without loaded fonts.
    ImGui::PushFont(ui.fonts != nullptr ? ui.fonts->button : nullptr, 17 * ui.uiScale());
    // The end is passed because a string_view need not be zero-terminated.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopFont();
}

// What the helpers of one system report share while it is drawn. Layout is given in classic
// pixels: canvas.at turns a point into the screen position the draw list needs, and `s` scales
// lengths such as wrap widths. The context is held by reference, so a page must not outlive it.
struct SystemPage {
    UiContext& ui;
    ReportCanvas canvas;
    Painter painter;
    float s;
};

void fittedAt(SystemPage const& page, ImFont* font, ImVec2 at, float width, ImU32 colour, std::string_view text) {
    (void)drawFittedText(page.painter, page.canvas.drawList, font, 13, page.canvas.at(at.x, at.y), width * page.s,
                         colour, text, 0, 15, false);
}

// A label at (126, y), its value at (136, y + 15), tagged for lessons
// under the label.
void factLines(SystemPage const& page, float y, std::string_view label, std::string_view value) {
    // The value is set 10 further in and is 10 narrower, so both lines end at the same edge: 126 +
    // 160 = 136 + 150 = 286, which is also the right side of the tag.
    ImFont* const medium = page.ui.fonts != nullptr ? page.ui.fonts->medium : nullptr;
    fittedAt(page, medium, ImVec2(126, y), 160, kLabelColor, label);
    fittedAt(page, medium, ImVec2(136, y + 15), 150, IM_COL32_WHITE, value);
    script::recordTag(label, page.canvas.at(126, y), page.canvas.at(286, y + 30));
}

// Height in classic pixels of the text laid out at `size` points, wrapped
// at `wrap` points.
[[nodiscard]] float textHeight(ImFont* font, float size, float wrap, std::string_view text, float s) {
    // Dear ImGui measures an empty string as one line high; here it has to count as nothing.
    if (text.empty()) return 0;
    ImVec2 const extent = fontOr(font)->CalcTextSizeA(size, FLT_MAX, wrap, text.data(), text.data() + text.size());
    return extent.y / s;
}

// Measures both texts first, then picks one of two layouts: everything fixed on the page, or
// everything in a row list of limited height. The decision is made afresh at each call, so it
// follows changes of window height.
void descriptionAndAbilities(SystemPage const& page, std::string_view description,
                             std::vector<std::string> const& abilities) {
    UiContext& ui = page.ui;
    float const s = page.s;
    ImFont* const small = ui.fonts != nullptr ? ui.fonts->small : nullptr;
    ImFont* const medium = ui.fonts != nullptr ? ui.fonts->medium : nullptr;
    // Both sizes grow with textScale, so the same texts can fit the page at one text scale and
    // need the list at a larger one.
    float const smallSize = 10 * s * ui.textScale;
    float const mediumSize = 13 * s * ui.textScale;
    float const descriptionHeight = textHeight(small, smallSize, kWrap * s, description, s);
    // Width taken by the bullet: one font size and the frame padding on both sides. Ability texts
    // are measured in what remains, since they wrap sooner than the description.
    float const indent = mediumSize + 2 * ImGui::GetStyle().FramePadding.x;
    float abilitiesHeight = 0;
    for (std::string const& text : abilities)
        abilitiesHeight += textHeight(medium, mediumSize, kWrap * s - indent, text, s) + 2;
    float const available = ImGui::GetWindowHeight() / s - 2;
    // A description of the greatest height allowed on the page, 42, gives 42 + 136 = 178, so 189
    // wins and the abilities keep a fixed start there.
    float const abilitiesTop = std::max(descriptionHeight + 136, 189.0f);

    // Both conditions must hold. In a window 300 classic pixels high, 298 are available, which
    // leaves 298 - 189 = 109 for the abilities, counting 2 extra for each of them.
    if (descriptionHeight <= kShortDescription && abilitiesHeight + abilitiesTop <= available) {
        if (!description.empty()) {
            page.canvas.drawList->AddText(fontOr(small), smallSize, page.canvas.at(-1, 134), kDescriptionColour,
                                          description.data(), description.data() + description.size(), kWrap * s);
        }
        // The description went straight to the draw list, which does not move the cursor, so the
        // abilities have to be placed by hand.
        ImGui::SetCursorPos(ImVec2(-1 * s, abilitiesTop * s));
        pushClassicFont(page.painter, medium, 13);
        bulletLines(abilities);
        ImGui::PopFont();
        // With no abilities nothing would follow the SetCursorPos above, and Dear ImGui expects an
        // item after the cursor is moved; this empty one serves.
        ImGui::Dummy(ImVec2(0, 0));
        return;
    }
    ImGui::SetCursorPos(ImVec2(-2 * s, 132 * s));
    // The list takes the height left below 132 but at least 40: with 150 available, 18 would
    // remain and is raised to 40.
    beginRows(page.painter, "##system-info", ImVec2(288 * s, std::max(available - 132, 40.0f) * s), 16);
    if (!description.empty()) {
        pushClassicFont(page.painter, small, 10);
        ImGui::PushStyleColor(ImGuiCol_Text, kDescriptionColour);
        // Printing by length needs no terminating zero, and passing the text as an argument keeps
        // a percent sign in it from being read as a format.
        ImGui::TextWrapped("%.*s", static_cast<int>(description.size()), description.data());
        ImGui::PopStyleColor();
        ImGui::PopFont();
    }
    pushClassicFont(page.painter, medium, 13);
    bulletLines(abilities);
    ImGui::PopFont();
    endRows(page.painter);
}

}  // namespace

void drawSystemReport(UiContext& ui, game::SystemId id) {
    if (ui.session == nullptr || ui.session->rules == nullptr) return;
    game::Rules const& rules = *ui.session->rules;
    game::GameState const& state = ui.session->state;
    game::System const* const system = state.findSystem(id);
    if (system == nullptr) return;
    game::Empire const* const viewer = state.findEmpire(ui.session->empire);
    // A viewer the state does not know is treated like one who has not explored the system: the
    // name is shown and nothing else of it.
    if (viewer == nullptr || !viewer->knowledge.hasExplored(id)) {
        headingLine(ui, system->name);
        greyText("Unexplored");
        return;
    }
    // Stays null when the type index lies outside the rules' table. The report is still drawn,
    // with no picture, an empty type and no description or abilities, so each later use has to
    // test for null.
    game::SystemType const* const type =
        system->type >= 0 && static_cast<std::size_t>(system->type) < rules.systemTypes.size()
            ? &rules.systemTypes[static_cast<std::size_t>(system->type)]
            : nullptr;
    float const s = ui.uiScale();
    SystemPage const page{ui, ReportCanvas{ui, ImGui::GetWindowPos(), ImGui::GetWindowDrawList()}, ui.painter(), s};

    Picture const shown =
        type != nullptr && ui.textures != nullptr ? ui.textures->systemFilePicture(type->backgroundBitmap) : Picture{};
    if (!shown.empty()) {
        ImVec2 const min = page.canvas.at(-4, -8);
        ImVec2 const max = page.canvas.at(124, 120);
        // The picture is a square of 128 classic pixels that begins left of and above the page's
        // origin. Passing true intersects this rectangle with the current clip, so the window's
        // edges still cut the picture.
        page.canvas.drawList->PushClipRect(min, ImVec2(FLT_MAX, FLT_MAX), true);
        addPicture(page.canvas.drawList, shown, min, max, IM_COL32_WHITE);
        page.canvas.drawList->PopClipRect();
        script::recordItem("system-picture", min, max);
    }

    (void)drawFittedText(page.painter, page.canvas.drawList, ui.fonts != nullptr ? ui.fonts->button : nullptr, 17,
                         page.canvas.at(116, -4), 166 * s, IM_COL32_WHITE, system->name + " System", 1, 0, false);
    factLines(page, 15, "System Type", type != nullptr ? std::string_view(type->name) : std::string_view(""));
    // One pair of lines is 30 high, so the second starts at 15 + 30 = 45.
    factLines(page, 45, "Location", core::format("{}, {}", system->x, system->y));
    descriptionAndAbilities(page, type != nullptr ? std::string_view(type->description) : std::string_view(""),
                            type != nullptr ? abilityTexts(type->abilities) : std::vector<std::string>{});
}

// A given state replaces the session's for looking up objects, systems and empires, while the
// viewer and the rules still come from the session. Rules may be absent here: only the picture and
// the type's description are then left out.
void drawObjectReport(UiContext& ui, game::ObjectId id, game::GameState const* given) {
    if (ui.session == nullptr) return;
    game::GameState const& state = given != nullptr ? *given : ui.session->state;
    game::EmpireId const viewer = ui.session->empire;
    game::Object const* const object = id.isNone() ? nullptr : state.findObject(id);
    if (object == nullptr) {
        headingLine(ui, "");
        return;
    }
    // A warp point's name is asked for on behalf of the viewer; with a viewer id below 0 the
    // object's own name is used.
    headingLine(ui, object->kind == game::kObjectWarpPoint && viewer.value >= 0 ? state.warpPointName(viewer, id)
                                                                                 : object->name);
    game::SectType const* type = nullptr;
    if (ui.session->rules != nullptr && object->sector_type >= 0 &&
        static_cast<std::size_t>(object->sector_type) < ui.session->rules->sectTypes.size()) {
        type = &ui.session->rules->sectTypes[static_cast<std::size_t>(object->sector_type)];
    }
    if (type != nullptr && ui.textures != nullptr) ui.image(ui.textures->planetPicture(type->pictureNumber), ImVec2(96, 96));

    if (object->kind == game::kObjectStar || object->kind == game::kObjectDestroyedStar) {
        ui.labelValue("Star", core::format("{}, {}", object->star_color, object->size), 110);
        ui.labelValue("Age", object->star_age, 110);
        ui.labelValue("Luminosity", object->star_luminosity, 110);
    } else if (object->kind == game::kObjectWarpPoint) {
        // Stays "Unknown" unless the whole chain resolves: the point's destination is itself an
        // object, and that object's system is the one to name. The viewer must have explored that
        // system, or the omnipresent option must be on, so the report does not give away where an
        // untried warp point leads.
        std::string destination = "Unknown";
        game::Object const* const far = object->destination.isNone() ? nullptr : state.findObject(object->destination);
        game::System const* const farSystem = far != nullptr ? state.findSystem(far->system) : nullptr;
        game::Empire const* const seer = state.findEmpire(viewer);
        if (farSystem != nullptr &&
            (state.options.omnipresent || (seer != nullptr && seer->knowledge.hasExplored(farSystem->id)))) {
            destination = farSystem->name;
        }
        ui.labelValue("Destination", destination, 110);
    } else {
        ui.labelValue("Kind", game::objectKindName(object->kind), 110);
    }

    Painter const painter = ui.painter();
    pushClassicFont(painter, nullptr, 13);
    if (type != nullptr && !type->description.empty()) greyWrappedText(type->description);
    // These are the object's own abilities, not its sector type's, so they are listed even when
    // the type is null.
    bulletLines(abilityTexts(object->abilities));
    ImGui::PopFont();
}

}  // namespace vastrel::client::classic
