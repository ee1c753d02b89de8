// The Create Design window's top row: the design's picture with the choice
// of pictures, the Size box with its hull list, the Design Type box with the
// shared type list, the Design Name box with the race's names and the
// design's figures.
#include "client/classic/kit/escape_keys.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/reports/item_texts.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/ships/create_design_drawing.h"
#include "client/classic/windows/ships/create_design_names.h"
#include "client/classic/windows/ships/create_design_screen.h"
#include "client/classic/windows/ships/design_rules.h"
#include "client/classic/windows/ships/design_names.h"
#include "client/classic/windows/ships/designs_list.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "datafile/names.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "learn/slug.h"

#include <imgui.h>

#include <algorithm>
#include <array>

namespace vastrel::client::classic {
namespace {

using designer::at;
using designer::frame;
using designer::label;
using designer::mediumFont;
using designer::smallFont;

// ImGui takes a label's id from the part after ###, so the title shown can be reworded freely.
// OpenPopup and beginCentredPopup must still be given the same string, or the list would not open.
constexpr char const* kSizeList = "Select Vehicle Size###vehiclesize";
constexpr char const* kNameList = "##namelist";
constexpr char const* kPictureList = "##picturelist";
constexpr ImU32 kOverfullColour = IM_COL32(255, 115, 102, 255);
constexpr std::size_t kMostDesignTypes = 250;

// Names the picture set for the texture lookups below; an empire that is not found gives an empty
// view. The result is a view and not a copy, so use it at once rather than store it.
[[nodiscard]] std::string_view raceStyle(UiContext const& ui) {
    game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
    return empire != nullptr ? std::string_view(empire->race.style) : std::string_view();
}

// Compares with datafile::sameName rather than ==, so two spellings which that function takes for
// one name count as one picture in the list.
[[nodiscard]] bool listed(std::vector<std::string> const& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(),
                       [&](std::string const& each) { return datafile::sameName(each, name); });
}

// An empty text counts as blank too, since the search finds no character in it.
[[nodiscard]] bool blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// The frame of a choice with its value, or the placeholder in grey, and the
// arrow at its right end, recorded under its id for input scripts: true
// when the arrow was pressed.
bool choiceBox(UiContext& ui, Dialog& dialog, char const* id, float y, std::string_view value,
               std::string_view placeholder) {
    // The box runs from 160 to 345 in the dialog's units: 165 for the text, then 20 for the arrow,
    // which starts at 325. Callers that tag the area repeat these numbers, so change them
    // together.
    frame(dialog, 160, y, 345, y + 20, designer::kBoxFrame);
    ImDrawList* const list = ImGui::GetWindowDrawList();
    // The clip ends where the arrow starts, so a long value is cut off at 325 instead of running
    // under the button.
    list->PushClipRect(at(dialog, 160, y), at(dialog, 325, y + 20), true);
    ui.textAt(dialog, mediumFont(ui), 13, 2, ImVec2(164, y + 2), value.empty() ? kGreyTextColor : IM_COL32_WHITE,
              value.empty() ? placeholder : value);
    list->PopClipRect();
    ImGui::SetCursorScreenPos(at(dialog, 325, y));
    bool const pressed = flatButton(dialog.painter, id, Glyph::Down, ImVec2(20, 20), true);
    // Has to follow the button directly, because it records whichever item was drawn last.
    script::recordLastItem(id);
    return pressed;
}

}  // namespace

// The stats may be null; the figures then show zeros. The popups are not drawn here. A press in
// the picture, size or name box only sets a flag, which drawPictureList, drawSizeList or
// drawNameList turns into an open popup.
void CreateDesignScreen::topRow(UiContext& ui, Dialog& dialog, game::DesignStats const* stats) {
    drawPicture(ui, dialog);
    drawSizeBox(ui, dialog);
    drawTypeBox(ui, dialog);
    drawNameBox(ui, dialog);
    drawFigures(ui, dialog, stats);
}

// Called on each draw of the picture, so the list is built again only when the hull or the fact of
// having one has changed. True means there is something to choose besides the hull's own picture.
bool CreateDesignScreen::refreshPictureChoices(UiContext& ui) {
    std::int32_t const hull = static_cast<std::int32_t>(hull_);
    if (pictureChoices_.valid && pictureChoices_.hull == hull && pictureChoices_.hullChosen == hullChosen_) {
        return pictureChoices_.names.size() > 1;
    }
    // The first entry is the empty name, which stands for the hull's own picture. That is why one
    // name means no choice, and why the hull's primary name is kept out below: it would be offered
    // twice.
    pictureChoices_ = PictureChoices{{std::string()}, hull, hullChosen_, true};
    std::vector<std::string>& names = pictureChoices_.names;
    if (game::Hull const* const chosen = chosenHull(ui)) {
        std::string_view const primary = chosen->primaryBitmapName;
        std::string_view const alternate = chosen->alternateBitmapName;
        if (ui.textures != nullptr) {
            // The hull's alternate picture comes first after the hull's own, and only if it is
            // named, differs from the primary and has a small picture in the race's style.
            if (!blank(alternate) && !datafile::sameName(alternate, primary) &&
                ui.textures->hasDesignMini(raceStyle(ui), alternate)) {
                names.emplace_back(alternate);
            }
            for (std::string const& name : ui.textures->designPictureNames(raceStyle(ui))) {
                if (!listed(names, name) && !datafile::sameName(name, primary)) names.push_back(name);
            }
        }
        // The design's present picture stays on offer even when neither source above named it, so
        // that the list can show it as selected.
        if (!picture_.empty() && !listed(names, picture_) && !datafile::sameName(picture_, primary)) {
            names.push_back(picture_);
        }
    }
    return names.size() > 1;
}

void CreateDesignScreen::drawPicture(UiContext& ui, Dialog& dialog) {
    frame(dialog, 19, 40, 150, 171, kButtonIdleColor);
    game::Hull const* const hull = chosenHull(ui);
    Picture portrait;
    if (hull != nullptr && ui.textures != nullptr) portrait = ui.textures->designPortrait(raceStyle(ui), *hull, picture_);
    ImGui::SetCursorScreenPos(at(dialog, 20, 41));
    ImGui::PushID("portrait");
    ui.image(portrait, ImVec2(128, 128));
    ImGui::PopID();
    // Read before the arrow is drawn, while the picture is still ImGui's last item; afterwards the
    // same call would answer for the arrow.
    bool const onPicture = ImGui::IsItemHovered();
    script::recordLastItem("design-picture:" + (picture_.empty() ? std::string("hull") : picture_));

    bool onArrow = false;
    // The arrow appears only when there is a choice. It lies over the lower right corner of the
    // picture, so its own hover state is kept apart in onArrow.
    if (refreshPictureChoices(ui)) {
        ImGui::SetCursorScreenPos(at(dialog, 133, 154));
        if (flatButton(dialog.painter, "##pictures", Glyph::Down, ImVec2(16, 16), true)) openPictureList_ = true;
        script::recordLastItem("##pictures");
        onArrow = ImGui::IsItemHovered();
        if (onArrow) ImGui::SetTooltip("The design's picture");
    }
    bool const clicked = ImGui::IsMouseClicked(ImGuiMouseButton_Left) || ImGui::IsMouseClicked(ImGuiMouseButton_Right);
    // Either mouse button on the picture opens the hull's report. A click on the arrow is left
    // out, since it lies within the picture and would otherwise open the report along with the
    // list.
    if (hull != nullptr && onPicture && !onArrow && clicked) report_.show(ItemRef{ItemKind::Hull, hull_, -1});
}

void CreateDesignScreen::drawPictureList(UiContext& ui) {
    // ImGui derives a popup's id from the id stack, so OpenPopup is called here, beside
    // BeginPopup, and not at the button. Clearing the flag makes one press open the list once.
    if (openPictureList_) {
        ImGui::OpenPopup(kPictureList);
        openPictureList_ = false;
    }
    if (!ImGui::BeginPopup(kPictureList)) return;
    float const u = ui.uiScale();
    game::Hull const* const hull = chosenHull(ui);
    // A copy, so the loop does not depend on the cached choices staying as they are while it runs.
    std::vector<std::string> const names = pictureChoices_.names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string const& name = names[i];
        ImVec2 const top = ImGui::GetCursorScreenPos();
        // Nothing stands before the ##, so the row shows no label of its own; the picture and text
        // are drawn over it by hand. Their place comes from top, taken before Selectable moves the
        // cursor on.
        std::string const id = core::format("##picture{}", i);
        // The second test marks the hull's own picture when none is set, without relying on how
        // sameName treats two empty texts.
        bool const selected = datafile::sameName(name, picture_) || (name.empty() && picture_.empty());
        bool const picked = ImGui::Selectable(id.c_str(), selected, 0, ImVec2(200 * u, 38 * u));
        script::recordLastItem("picture:" + (name.empty() ? std::string("hull") : name));
        ImDrawList* const list = ImGui::GetWindowDrawList();
        if (hull != nullptr && ui.textures != nullptr) {
            addPicture(list, ui.textures->vehicleMini(raceStyle(ui), *hull, name, true, 1),
                       ImVec2(top.x + 1 * u, top.y + 1 * u), ImVec2(top.x + 37 * u, top.y + 37 * u), IM_COL32_WHITE);
        }
        std::string const text =
            name.empty() ? core::format("{} (the hull's)", hull != nullptr ? hull->primaryBitmapName : std::string())
                         : name;
        list->AddText(ImVec2(top.x + 44 * u, top.y + 11 * u), IM_COL32_WHITE, text.c_str());
        // Picking the first row stores the empty name and so returns the design to the hull's own
        // picture. Selectable closes the popup itself on a click.
        if (picked) picture_ = name;
    }
    ImGui::EndPopup();
}

void CreateDesignScreen::drawSizeBox(UiContext& ui, Dialog& dialog) {
    label(ui, dialog, 155, 39, "Size");
    game::Hull const* const hull = chosenHull(ui);
    std::string const value = hull != nullptr ? core::format("{} ({}kT)", hull->name, hull->tonnage) : std::string();
    if (choiceBox(ui, dialog, "##hull", 55, value, "Vehicle Size")) openSizeList_ = true;
    ui.tagArea("create-design:hull", at(dialog, 160, 55), at(dialog, 345, 75));
}

// Sets the hull and works out again what depends on it. Picking the present hull again only sets
// sizePicked_, leaving picture and mount alone. The session's empire must exist, as it is used
// without a test.
void CreateDesignScreen::pickHull(UiContext& ui, std::uint32_t picked) {
    sizePicked_ = true;
    if (hullChosen_ && hull_ == picked) return;
    // The alternate picture belongs to the old hull and goes with it, while a picture from the
    // race's general set is kept. The old hull must be looked up before hull_ is overwritten.
    if (game::Hull const* const old = chosenHull(ui);
        old != nullptr && !picture_.empty() && datafile::sameName(picture_, old->alternateBitmapName)) {
        picture_.clear();
    }
    hull_ = picked;
    hullChosen_ = true;
    mounts_ = availableMounts(*ui.session->rules, *ui.session->state.findEmpire(ui.session->empire), hull_);
    // A mount the new hull does not offer falls back to -1, meaning none. A mount_ that is already
    // -1 turns into 4294967295 in the cast, is not found and stays -1.
    if (std::find(mounts_.begin(), mounts_.end(), static_cast<std::uint32_t>(mount_)) == mounts_.end()) mount_ = -1;
}

// Gives up the hull when the size list is left without a pick, even one chosen earlier, together
// with its mounts and its alternate picture. The number in hull_ remains, so it means something
// only while hullChosen_ is true.
void CreateDesignScreen::dropHull(UiContext& ui) {
    sizePicked_ = false;
    if (!hullChosen_) return;
    if (game::Hull const* const old = chosenHull(ui);
        old != nullptr && !picture_.empty() && datafile::sameName(picture_, old->alternateBitmapName)) {
        picture_.clear();
    }
    hullChosen_ = false;
    mounts_.clear();
    mount_ = -1;
}

void CreateDesignScreen::drawSizeList(UiContext& ui) {
    if (openSizeList_) {
        ImGui::OpenPopup(kSizeList);
        openSizeList_ = false;
    }
    if (!ui.beginCentredPopup(kSizeList, ImVec2(480, 450))) return;
    ui.coverWindow();
    float const u = ui.uiScale();
    game::Rules const& rules = *ui.session->rules;
    game::Empire const& empire = *ui.session->state.findEmpire(ui.session->empire);
    // The present hull is passed as the one to keep, so its row stays in the list even if its type
    // or requirements would leave it out.
    std::vector<std::uint32_t> const hulls =
        availableHulls(rules, empire, vehicleType_, hullChosen_ ? std::optional<std::uint32_t>(hull_) : std::nullopt);
    // The lightest hull is looked for only to tag its row. The strict comparison lets the first
    // win a tie: of 200, 150 and 150 the second row is taken.
    std::optional<std::uint32_t> smallest;
    for (std::uint32_t const index : hulls) {
        if (!smallest || rules.vehicleSizes[index].tonnage < rules.vehicleSizes[*smallest].tonnage) smallest = index;
    }

    std::array<TableColumn, 4> const columns{TableColumn{"Pic", 40}, TableColumn{"Name", 0}, TableColumn{"Size", 60},
                                             TableColumn{"Cost", 150}};
    float const width = ImGui::GetContentRegionAvail().x;
    (void)columnHeads(ui, "##sizehead", columns, width);
    ImGuiStyle const& style = ImGui::GetStyle();
    // Room kept below the rows for the Abilities heading, its box of 84, the Cancel button of 26
    // and four gaps. The rows get what is left, but at least the height of one row, 36.
    float const below = (ImGui::GetTextLineHeight() + 84 * u + 26 * u) + 4 * style.ItemSpacing.y;
    float const height = std::max(36 * u, ImGui::GetContentRegionAvail().y - below);
    Painter const painter = ui.painter();
    beginRows(painter, "##sizes", ImVec2(width, height), 36);
    std::vector<float> const edges = columnEdges(ui, columns, innerWidth(painter, width));
    // Both are filled in by the loop and used after it: the pointed row for the abilities, the
    // picked one once the whole window is drawn, so the hull does not change halfway through.
    std::optional<std::uint32_t> picked;
    std::optional<std::uint32_t> pointed;
    ImFont* const body = ImGui::GetFont();
    for (std::uint32_t const index : hulls) {
        game::Hull const& hull = rules.vehicleSizes[index];
        ImVec2 const top = ImGui::GetCursorScreenPos();
        // The index after ## keeps the ids apart when two hulls share a name.
        std::string const id = core::format("{}##{}", hull.name, index);
        bool const isChosen = hullChosen_ && hull_ == index;
        // The row's own label names it for scripts; its columns are drawn
        // below.
        ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(0, 0, 0, 0));
        // The flag stops Selectable from closing the popup itself; that happens at the end, after
        // pickHull has run.
        if (ImGui::Selectable(id.c_str(), isChosen, ImGuiSelectableFlags_NoAutoClosePopups, ImVec2(0, 36 * u))) {
            picked = index;
        }
        ImGui::PopStyleColor();
        ui.tagLastItem("create-design:hull", smallest && *smallest == index ? "smallest" : "other");
        if (ImGui::IsItemHovered()) pointed = index;
        ImDrawList* const list = ImGui::GetWindowDrawList();
        if (ui.textures != nullptr) {
            addPicture(list, ui.textures->hullMini(raceStyle(ui), hull, true, 1), ImVec2(top.x + 2 * u, top.y),
                       ImVec2(top.x + 38 * u, top.y + 36 * u), IM_COL32_WHITE);
        }
        float const textY = top.y + 10 * u;
        // The name is held to its own column, so a long one cannot run into the size beside it.
        list->PushClipRect(ImVec2(top.x + edges[1], top.y), ImVec2(top.x + edges[2], top.y + 36 * u), true);
        list->AddText(body, ImGui::GetFontSize(), ImVec2(top.x + edges[1] + 4 * u, textY), IM_COL32_WHITE,
                      hull.name.c_str());
        list->PopClipRect();
        std::string const size = core::format("{}kT", hull.tonnage);
        list->AddText(body, ImGui::GetFontSize(), ImVec2(top.x + edges[2] + 4 * u, textY), IM_COL32_WHITE, size.c_str());
        std::array<std::int64_t, 3> const costs{hull.costMinerals, hull.costOrganics, hull.costRadioactives};
        std::array<ImU32, 3> const colours{kMineralsColor, kOrganicsColor, kRadioactivesColor};
        for (std::size_t k = 0; k < 3; ++k) {
            std::string const cost = std::to_string(costs[k]);
            // The three costs share the last column in steps of 48: they start at 4, 52 and 100 of
            // its 150.
            list->AddText(body, ImGui::GetFontSize(),
                          ImVec2(top.x + edges[3] + (4 + 48 * static_cast<float>(k)) * u, textY), colours[k],
                          cost.c_str());
        }
    }
    endRows(painter);

    ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(kLabelColor), "Abilities");
    ImGui::PushStyleColor(ImGuiCol_Border, designer::kBoxFrame);
    if (ImGui::BeginChild("##sizeabilities", ImVec2(0, 84 * u), ImGuiChildFlags_Borders)) {
        // The row under the pointer comes first, then the chosen hull; with neither the box stays
        // empty.
        std::optional<std::uint32_t> const shown = pointed ? pointed : hullChosen_ ? std::optional(hull_) : std::nullopt;
        if (shown) {
            for (game::Ability const& ability : rules.vehicleSizes[*shown].abilities) {
                std::string const line = abilityText(ability, 100);
                ImGui::TextUnformatted(line.c_str());
            }
        }
    }
    // Due even when BeginChild returned false, unlike EndPopup, which goes only with a popup that
    // is open.
    ImGui::EndChild();
    ImGui::PopStyleColor();
    bool const cancel = ImGui::Button("Cancel", ImVec2(-1, 26 * u));
    // A pick wins over Cancel in the same frame. Cancel and Escape both end in dropHull, so
    // closing the list that way also gives up a hull chosen before.
    if (picked) {
        pickHull(ui, *picked);
        sizePickedAt_ = ImGui::GetTime();
        ImGui::CloseCurrentPopup();
    } else if (cancel || escapeWithNoActiveItem()) {
        dropHull(ui);
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

void CreateDesignScreen::drawTypeBox(UiContext& ui, Dialog& dialog) {
    label(ui, dialog, 155, 79, "Design Type");
    // Unlike the other boxes this sets no flag: the shared list is set up and opened on the spot.
    // It gets the present type to start from, or nothing when the type is empty.
    if (choiceBox(ui, dialog, "##type", 95, designType_, "Design Type")) {
        TypeListConfig config;
        config.title = "Select Design Type";
        config.newTypePrompt = "Design Type Name";
        config.maxTypes = kMostDesignTypes;
        config.tagKind = "create-design:type";
        config.tagName = [](std::string_view name) { return learn::slug(name); };
        typeList_.open(std::move(config),
                       designType_.empty() ? std::nullopt : std::optional<std::string>(designType_));
    }
    ui.tagArea("create-design:type", at(dialog, 160, 95), at(dialog, 345, 115));
}

void CreateDesignScreen::drawNameBox(UiContext& ui, Dialog& dialog) {
    float const u = ui.uiScale();
    label(ui, dialog, 155, 119, "Design Name");
    frame(dialog, 160, 135, 345, 155, designer::kBoxFrame);
    ImGui::SetCursorScreenPos(at(dialog, 161, 136));
    // From 161 a width of 163 ends at 324, just short of the arrow at 325.
    ImGui::SetNextItemWidth(163 * u);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(3 * u, 1 * u));
    // The box is already framed together with its arrow, so the input's own border is turned off.
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
    // Edits nameBuffer_ in place; ImGui keeps the text and its closing zero within the size given.
    ImGui::InputTextWithHint("##name", "Design Name", nameBuffer_.data(), nameBuffer_.size());
    ImGui::PopStyleVar(2);
    ui.tagArea("create-design:name", at(dialog, 160, 135), at(dialog, 325, 155));

    ImGui::SetCursorScreenPos(at(dialog, 325, 135));
    bool const pressed = flatButton(dialog.painter, "##names", Glyph::Down, ImVec2(20, 20), true);
    script::recordLastItem("##names");
    ui.tagArea("create-design:suggest", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    if (!pressed) return;
    bool failed = false;
    // Names are loaded at a press and not on each draw. If that fails the notice appears in place
    // of the list; a load that merely yields no names still opens it.
    designNames_ = loadDesignNames(*ui.session, &failed);
    if (failed) {
        game::Empire const& empire = *ui.session->state.findEmpire(ui.session->empire);
        notice_.open(core::format("Your design names file could not be opened: {}.", empire.race.design_name_file),
                     "Load Error");
    } else {
        openNameList_ = true;
    }
}

void CreateDesignScreen::drawNameList(UiContext& ui) {
    if (openNameList_) {
        ImGui::OpenPopup(kNameList);
        openNameList_ = false;
    }
    if (!ImGui::BeginPopup(kNameList)) return;
    std::optional<std::string> picked;
    game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
    for (std::size_t i = 0; i < designNames_.size(); ++i) {
        // A name another design has would only be refused at Save: it is
        // offered greyed, saying why.
        bool const taken = empire != nullptr && designNameTaken(ui.session->state, *empire, designNames_[i]);
        // Only the part before ## is shown. The index behind it keeps the rows apart when a name
        // is listed twice.
        std::string const id = taken ? core::format("{} (in use)##{}", designNames_[i], i)
                                     : core::format("{}##{}", designNames_[i], i);
        if (ImGui::Selectable(id.c_str(), false, taken ? ImGuiSelectableFlags_Disabled : 0)) picked = designNames_[i];
    }
    // With no names there would be nothing to give the popup a height, so an empty space of 185
    // stands in for the rows.
    if (designNames_.empty()) ImGui::Dummy(ImVec2(1, 185 * ui.uiScale()));
    if (picked) setName(*picked);
    ImGui::EndPopup();
}

void CreateDesignScreen::drawFigures(UiContext& ui, Dialog& dialog, game::DesignStats const* stats) {
    frame(dialog, 349, 40, 572, 180, kButtonIdleColor);
    // Each label stops short of the values' column at 469.
    constexpr float kFigureLabelRoom = 469 - 353 - 4;
    ui.tagArea("create-design:figures", at(dialog, 349, 40), at(dialog, 572, 180));
    auto const value = [&](float y, ImU32 colour, std::string const& text) {
        ui.textAt(dialog, mediumFont(ui), 13, 3, ImVec2(469, y), colour, text);
    };
    label(ui, dialog, 353, 44, "Space Used", kFigureLabelRoom);
    if (stats != nullptr) {
        // Only a design above the hull's size changes colour: 300/300 stays white, 301/300 is
        // drawn in kOverfullColour.
        value(44, stats->tonnageUsed > stats->hullSize ? kOverfullColour : IM_COL32_WHITE,
              core::format("{}/{}", stats->tonnageUsed, stats->hullSize));
    } else {
        value(44, IM_COL32_WHITE, "0/0");
    }
    label(ui, dialog, 353, 60, "Total Cost", kFigureLabelRoom);
    game::Resources const cost = stats != nullptr ? stats->cost : game::Resources{};
    std::array<std::int64_t, 3> const costs{cost.minerals, cost.organics, cost.radioactives};
    std::array<ImU32, 3> const colours{kMineralsColor, kOrganicsColor, kRadioactivesColor};
    // For k of 0, 1 and 2 the rows fall at 60, 76 and 92 with icons 2, 3 and 4, which leaves 108
    // free for Movement.
    for (std::size_t k = 0; k < 3; ++k) {
        float const y = 60 + 16 * static_cast<float>(k);
        value(y, colours[k], std::to_string(costs[k]));
        if (ui.textures != nullptr) {
            addPicture(ImGui::GetWindowDrawList(), ui.textures->generalIcon16(static_cast<std::int32_t>(k) + 2),
                       at(dialog, 523, y), at(dialog, 539, y + 16), IM_COL32_WHITE);
        }
    }
    label(ui, dialog, 353, 108, "Movement", kFigureLabelRoom);
    value(108, IM_COL32_WHITE, stats != nullptr ? std::to_string(stats->speed) : std::string("0"));
    // With toHit_ set the two bonuses take the rows at 124 and 140. The return is needed because
    // Shields and Cargo Space would be drawn over them.
    if (toHit_) {
        game::ToHitModifiers bonuses;
        if (stats != nullptr) bonuses = ui.session->rules->designToHit(hull_, entries_);
        label(ui, dialog, 353, 124, "Offense Bonus", kFigureLabelRoom);
        // The + in the format writes the sign of gains too: 10 gives +10%, -5 gives -5% and 0
        // gives +0%.
        value(124, IM_COL32_WHITE, core::format("{:+}%", bonuses.offense));
        label(ui, dialog, 353, 140, "Defense Bonus", kFigureLabelRoom);
        value(140, IM_COL32_WHITE, core::format("{:+}%", bonuses.defense));
        return;
    }
    label(ui, dialog, 353, 124, "Shields", kFigureLabelRoom);
    value(124, IM_COL32_WHITE, stats != nullptr ? shieldsText(*stats) : std::string("0"));
    label(ui, dialog, 353, 140, "Cargo Space", kFigureLabelRoom);
    value(140, IM_COL32_WHITE, stats != nullptr ? std::to_string(stats->cargoSpace) : std::string("0"));
    label(ui, dialog, 353, 156, "Supply Capacity", kFigureLabelRoom);
    value(156, IM_COL32_WHITE, stats != nullptr ? std::to_string(stats->supplyStorage) : std::string("0"));
}

}  // namespace vastrel::client::classic
