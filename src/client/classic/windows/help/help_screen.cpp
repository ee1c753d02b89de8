/*
 * Draws the Help window anew each frame, either as the topic browser or as the weapons report. For
 * the topics, the rows are rebuilt and filtered and the selection settled before any widget is
 * drawn, so list and details agree on what is chosen. What lasts between frames is held in
 * members: the topic, one selection per topic, the find text and the pending flags. A click on a
 * row reaches the details pane in the same frame, while a topic or mode button, drawn after both
 * panes, shows its effect in the next.
 */
#include "client/classic/windows/help/help_screen.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/hotkey_page.h"
#include "client/classic/reports/item_texts.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/help/help_windows.h"
#include "client/classic/windows/learn/learning_content.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <string>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
constexpr float kRowHeight = 18;
// Places and sizes here are in unscaled dialog units, measured from the dialog's top left corner.
// The list ends at 17 + 271 = 288, which is also where the find field ends, and the details pane
// starts at 296.
constexpr ImVec2 kListAt{17, 58};
constexpr ImVec2 kListSize{271, 404};
constexpr ImVec2 kDetailAt{296, 58};
constexpr ImVec2 kDetailSize{277, 404};
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kDetailBorder = IM_COL32(100, 126, 199, 255);

// Converts a place only; callers multiply sizes by ui.uiScale() themselves.
ImVec2 atDialog(Dialog const& dialog, ImVec2 point) {
    return dialog.painter.toScreen(dialog.rect.left + point.x, dialog.rect.top + point.y);
}

ImFont* fontOr(ImFont* font) { return font != nullptr ? font : ImGui::GetFont(); }

// The view borrows the text held by the session's empire, so use it at once and do not keep it.
// Without a session or empire it is empty.
std::string_view shipSetOf(UiContext const& ui) {
    if (ui.session == nullptr) return {};
    game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
    return empire != nullptr ? std::string_view(empire->race.style) : std::string_view();
}

std::string orAny(std::string const& value) { return value.empty() ? std::string("Any") : value; }

}  // namespace

// A requested entry also sets scrollPending, so the first list drawn scrolls to it. The per-topic
// selections start blank and are filled by settleSelection.
HelpScreen::HelpScreen(HelpOpening const& opening)
    : topic(opening.topic),
      requestedIndex(opening.requestedIndex),
      selectPending(opening.selectPending),
      scrollPending(opening.selectPending),
      weaponsMode(opening.weaponsMode),
      hull(opening.hull) {}

HelpScreen::~HelpScreen() = default;

// The mode functions return true to close, while a screen's draw returns true to stay open, hence
// the negation.
bool HelpScreen::draw(UiContext& ui) { return !(weaponsMode ? drawWeaponsReport(ui) : drawTopics(ui)); }

bool HelpScreen::drawTopics(UiContext& ui) {
    std::vector<HelpItem> entries;
    // Without a session or empire the entries stay empty, and the window still opens with its
    // buttons working.
    if (ui.session != nullptr) {
        if (game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire)) {
            entries = helpEntries(*ui.session->rules, ui.session->state, *empire, topic);
        }
    }
    std::vector<std::size_t> const shown = shownEntries(entries, findText.data());
    // A reference into the member array, so what settleSelection writes here is what drawList and
    // drawDetails read.
    HelpItem& chosen = selection[static_cast<std::size_t>(topic)];
    settleSelection(entries, shown, chosen, requestedIndex, selectPending);

    Dialog dialog(ui, "Help###help", DialogSize::Standard, kColumnWidth);
    // False means "not closing": a window that is not visible this frame stays open.
    if (!dialog.visible) return false;
    ui.coverWindow();
    dialog.content();

    ImFont* const body = ui.fonts != nullptr ? ui.fonts->body : nullptr;
    ui.textAt(dialog, body, 13, 0, ImVec2(17, 39), kLabelColor, "Items");
    ui.textAt(dialog, body, 13, 0, ImVec2(295, 39), kLabelColor, "Item Details");
    float const s = ui.uiScale();
    // The field starts after "Items" where the font sets that wider than
    // the classic room, and still ends above the list's right edge.
    ImGui::PushFont(fontOr(body), 13 * s);
    // CalcTextSize measures pixels at the scaled font, so dividing by s gives dialog units. At
    // scale 2 a label 100 pixels wide gives 17 + 50 + 4 = 71, so the field starts at 71 instead of
    // 62 and is (288 - 71) * 2 = 434 pixels wide.
    float const labelEnd = 17 + ImGui::CalcTextSize("Items").x / s + 4;
    ImGui::PopFont();
    float const findLeft = std::max(62.0F, labelEnd);
    ImGui::SetCursorScreenPos(atDialog(dialog, ImVec2(findLeft, 37)));
    ImGui::SetNextItemWidth((288 - findLeft) * s);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(3 * s, 0));
    // The buffer holds 63 bytes and the terminator. The rows were filtered above, so newly typed
    // text takes effect in the next frame.
    ImGui::InputTextWithHint("##find", "Find...", findText.data(), findText.size());
    ImGui::PopStyleVar();
    script::recordLastItem("find");

    // The list goes first because a click in it changes the selection that drawDetails then reads.
    drawList(ui, dialog, entries, shown);
    if (!shown.empty()) drawDetails(ui, dialog);
    else {
        ImGui::SetCursorScreenPos(atDialog(dialog, kDetailAt));
        ImGui::PushStyleColor(ImGuiCol_Border, kDetailBorder);
        // With nothing shown, the kept selection may be a hidden entry, so only an empty frame is
        // drawn in place of its details.
        ImGui::BeginChild("##detail", ImVec2(kDetailSize.x * s, kDetailSize.y * s), ImGuiChildFlags_Borders,
                          ImGuiWindowFlags_NoScrollbar);
        ImGui::EndChild();
        ImGui::PopStyleColor();
    }

    dialog.buttons();
    ImVec2 tabsMin;
    ImVec2 tabsMax;
    for (int t = 0; t < kHelpTopicCount; ++t) {
        bool const pressed = dialog.toggleButton(kHelpTopicLabels[static_cast<std::size_t>(t)], t == topic);
        // The first button gives the top left corner and the last one the bottom right, so the
        // tagged area spans all ten.
        if (t == 0) tabsMin = ImGui::GetItemRectMin();
        tabsMax = ImGui::GetItemRectMax();
        if (pressed) chooseTopic(t);
    }
    ui.tagArea("help:tabs", tabsMin, tabsMax);
    LearningContent const* const learning = ui.learningContent;
    if (learning != nullptr && !learning->originalManual.empty()) {
        if (dialog.button("Original Manual")) (void)learning->openOriginalManual();
    } else {
        dialog.emptySlot();
    }
    // Only the flag changes; this frame finishes as the topic browser and the next draw takes the
    // other branch.
    if (dialog.button("Weapons Report")) weaponsMode = true;
    if (dialog.button("Manual")) ui.openScreen(ScreenId::Manual, ScreenArgs{});
    // The answer is held until the overlays have been drawn, so they are not skipped in the
    // closing frame.
    bool const closing = dialog.closeButton();
    drawOverlays(ui);
    return closing;
}

// Switching topics blanks the new topic's selection. A blank item equals no real entry, since each
// has a kind or a position of 0 or more, so settleSelection moves to the first shown row. Pressing
// the current topic again keeps its selection and only scrolls back to it.
void HelpScreen::chooseTopic(int chosen) {
    if (chosen != topic) {
        selection[static_cast<std::size_t>(chosen)] = HelpItem{};
        topic = chosen;
    }
    scrollPending = true;
}

void HelpScreen::drawList(UiContext& ui, Dialog const& dialog, std::vector<HelpItem> const& entries,
                          std::vector<std::size_t> const& shown) {
    Painter const& painter = dialog.painter;
    float const s = ui.uiScale();
    HelpItem& chosen = selection[static_cast<std::size_t>(topic)];
    ImVec2 const listMin = atDialog(dialog, kListAt);
    ImGui::SetCursorScreenPos(listMin);
    // Padding and spacing are zero so that rows touch and each takes exactly kRowHeight. Both must
    // be pushed before beginRows and are popped together after endRows.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    beginRows(painter, "##items", ImVec2(kListSize.x * s, kListSize.y * s), kRowHeight);
    // Measured after beginRows, so it is the room inside the list and not the full kListSize
    // width.
    float const width = ImGui::GetContentRegionAvail().x;
    Picture bullet;
    Picture bulletChosen;
    // Without a texture cache both pictures stay default and the rows keep their text.
    if (ui.textures != nullptr) {
        bullet = ui.textures->region("Pictures/Game/General.bmp", 177, 0, 13, 13, true);
        bulletChosen = ui.textures->region("Pictures/Game/General.bmp", 190, 0, 13, 13, true);
    }
    for (std::size_t place : shown) {
        HelpItem const& item = entries[place];
        bool const isChosen = item.sameEntry(chosen);
        // The place in entries is the id, not the row number, so a row keeps its id while the find
        // text hides others, and entries with equal names do not clash.
        ImGui::PushID(static_cast<int>(place));
        ImVec2 const top = ImGui::GetCursorScreenPos();
        ImVec2 const bottom(top.x + width, top.y + kRowHeight * s);
        // isChosen was taken before this click, so the clicked row's bullet changes in the next
        // frame.
        if (ImGui::InvisibleButton("##row", ImVec2(width, kRowHeight * s))) chosen = item;
        script::recordLastItem(item.name);
        // Mounts and hotkey groups have kind None and so open no report. A right click leaves the
        // selection alone, as InvisibleButton answers to the left button by default.
        if (ImGui::IsItemHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Right) && item.kind != ItemKind::None) {
            itemReport.show(ItemRef{item.kind, item.index, item.mount});
        }
        // 0.3 puts the chosen row a little under a third of the way down the list, so some of the
        // rows before it stay in view.
        if (isChosen && scrollPending) ImGui::SetScrollHereY(0.3F);
        ImDrawList* const list = ImGui::GetWindowDrawList();
        drawPictureRect(isChosen ? bulletChosen : bullet, ImVec2(top.x + 3 * s, top.y + 3 * s),
                        ImVec2(top.x + 16 * s, top.y + 16 * s));
        // Cuts a long name at the row's edge. Passing true intersects with the list's own
        // clipping, without which a half-scrolled row would draw outside the list.
        list->PushClipRect(top, bottom, true);
        list->AddText(ImVec2(top.x + 21 * s, top.y + 2 * s), kWhite, item.name.c_str());
        list->PopClipRect();
        ImGui::PopID();
    }
    if (shown.empty()) {
        // Tells an empty topic apart from a find text that hides every entry.
        char const* const none = entries.empty() ? "Nothing known yet." : "No match.";
        ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(kGreyTextColor), "%s", none);
        script::recordLastItem(none);
    }
    endRows(painter);
    ImGui::PopStyleVar(2);
    // Cleared after one pass whether or not a row used it; left set, it would pull the list back
    // to the chosen row every frame and defeat the user's scrolling.
    scrollPending = false;
}

// Called only when something is shown, so the selection read here has been settled, or was just
// clicked in drawList.
void HelpScreen::drawDetails(UiContext& ui, Dialog const& dialog) {
    float const s = ui.uiScale();
    ImGui::SetCursorScreenPos(atDialog(dialog, kDetailAt));
    ImGui::PushStyleColor(ImGuiCol_Border, kDetailBorder);
    // ImGui reads the padding and border colour when the child begins, so they are set before it
    // and popped right after, before the contents are drawn.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    bool const open = ImGui::BeginChild("##detail", ImVec2(kDetailSize.x * s, kDetailSize.y * s),
                                        ImGuiChildFlags_Borders, ImGuiWindowFlags_NoScrollbar);
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    if (open) {
        // The label lines take the pane's font: the small one keeps the
        // longest labels clear of the values at 120.
        ImGui::PushFont(fontOr(ui.fonts != nullptr ? ui.fonts->small : nullptr), 10 * s);
        HelpItem const& chosen = selection[static_cast<std::size_t>(topic)];
        // The pane is redrawn from the top each frame; without the reset the lines would start
        // where the last frame's ended.
        detail.detailY = 0;
        if (topic == kMountsTopic) {
            // The sign is checked before the cast, since -1 would turn into 4294967295.
            if (chosen.position >= 0) drawMountDetails(ui, static_cast<std::uint32_t>(chosen.position));
        } else if (topic == kHotkeysTopic) {
            drawHotkeyPage(ui, chosen.position);
        } else {
            drawItemDetails(ui, chosen);
        }
        ImGui::PopFont();
    }
    // ImGui wants EndChild even when BeginChild returned false, so this stays outside the
    // condition.
    ImGui::EndChild();
}

void HelpScreen::drawMountDetails(UiContext& ui, std::uint32_t mountIndex) {
    if (ui.session == nullptr) return;
    game::Rules const& rules = *ui.session->rules;
    if (mountIndex >= rules.mounts.size()) return;
    game::Mount const& mount = rules.mounts[mountIndex];
    float const s = ui.uiScale();
    ui.titleAndText(mount.longName, mount.description);
    // The description's height varies, so the lines start from where the cursor ended. detailY is
    // in unscaled units: a cursor at 120 pixels and scale 2 gives 60 + 6 = 66.
    detail.detailY = ImGui::GetCursorPosY() / s + 6;
    detail.detailLine(ui, "Code", mount.code);
    detail.detailLine(ui, "Cost", core::format("{}%", mount.costPercent));
    detail.detailLine(ui, "Size", core::format("{}%", mount.tonnagePercent));
    detail.detailLine(ui, "Damage Resistance", core::format("{}%", mount.structurePercent));
    detail.detailLine(ui, "Supply", core::format("{}%", mount.supplyPercent));
    detail.detailLine(ui, "Weapon Type", orAny(mount.weaponTypeRequirement));
    detail.detailLine(ui, "Damage", core::format("{}%", mount.damagePercent));
    // The sign is always printed because this is a modifier and not a share: 10 shows as "+10%"
    // and 0 as "+0%".
    detail.detailLine(ui, "To Hit", core::format("{:+}%", mount.toHitModifier));
    detail.detailLine(ui, "Range", core::format("{:+}", mount.rangeModifier));
    detail.detailLine(ui, "Vehicle Type", orAny(mount.vehicleType));
    detail.detailLine(ui, "Minimum Size", core::format("{} kT", mount.minimumHullSize));
    // The pane scrolls over every line drawn at a place.
    ImGui::SetCursorPos(ImVec2(4 * s, detail.detailY * s));
    // Moving the cursor does not by itself extend the scrolled content, so an item of no size is
    // placed at the end.
    ImGui::Dummy(ImVec2(0, 0));
}

// Each kind reads item.index against its own table and draws nothing when the index is out of
// range. Kinds without a case here draw nothing either.
void HelpScreen::drawItemDetails(UiContext& ui, HelpItem const& item) {
    if (ui.session == nullptr) return;
    game::Rules const& rules = *ui.session->rules;
    TextureCache* const textures = ui.textures;
    switch (item.kind) {
    case ItemKind::Component: {
        if (item.index >= rules.components.size()) return;
        game::Component const& component = rules.components[item.index];
        Picture picture;
        if (textures != nullptr) {
            // The large picture is preferred, with the icon as fallback when there is none;
            // facilities below do the same.
            picture = textures->componentPicture(component.picture);
            if (picture.empty()) picture = textures->componentIcon(component.picture);
        }
        detail.detailHeader(ui, picture, component.name, component.description, false);
        detail.detailLine(ui, "Cost", "");
        (void)detail.costLine(ui, game::Resources{component.costMinerals, component.costOrganics,
                                                  component.costRadioactives});
        detail.detailLine(ui, "Size", core::format("{} kT", component.tonnage));
        detail.detailLine(ui, "Damage Resistance", core::format("{}", component.structure));
        detail.detailLine(ui, "Supplies Used", core::format("{}", component.supplyUsed));
        detail.detailLine(ui, "Vehicle Types", vehicleTypesText(component));
        detail.abilitiesBlock(ui, component.abilities);
        break;
    }
    case ItemKind::Facility: {
        if (item.index >= rules.facilities.size()) return;
        game::Facility const& facility = rules.facilities[item.index];
        Picture picture;
        if (textures != nullptr) {
            picture = textures->facilityPicture(facility.picture);
            if (picture.empty()) picture = textures->facilityIcon(facility.picture);
        }
        detail.detailHeader(ui, picture, facility.name, facility.description, false);
        detail.detailLine(ui, "Cost", "");
        (void)detail.costLine(ui, game::Resources{facility.costMinerals, facility.costOrganics,
                                                  facility.costRadioactives});
        detail.abilitiesBlock(ui, facility.abilities);
        break;
    }
    case ItemKind::Hull: {
        game::Hull const* const hull = rules.vehicleSize(item.index);
        if (hull == nullptr) return;
        // The portrait depends on the empire's race style as well as on the hull, so one hull can
        // look different for another empire.
        Picture const picture = textures != nullptr ? textures->hullPortrait(shipSetOf(ui), *hull) : Picture{};
        detail.detailHeader(ui, picture, hull->name, hull->description, true);
        detail.detailLine(ui, "Cost", "");
        (void)detail.costLine(ui, game::Resources{hull->costMinerals, hull->costOrganics, hull->costRadioactives});
        detail.detailLine(ui, "Size", core::format("{} kT", hull->tonnage));
        detail.detailLine(ui, "Vehicle Type", game::vehicleTypeName(hull->vehicleType));
        detail.abilitiesBlock(ui, hull->abilities);
        break;
    }
    case ItemKind::TechArea:
        if (item.index < rules.techAreas.size())
            ui.titleAndText(rules.techAreas[item.index].name, rules.techAreas[item.index].description);
        break;
    case ItemKind::IntelProject:
        if (item.index < rules.intelProjects.size())
            ui.titleAndText(rules.intelProjects[item.index].name, rules.intelProjects[item.index].description);
        break;
    case ItemKind::Treaty:
        // The index is the treaty's enum value and not a table place, and the name comes from the
        // entry itself.
        ui.titleAndText(item.name, treatyDescription(item.index));
        break;
    case ItemKind::Formation: {
        float const s = ui.uiScale();
        // The pane was opened without padding, so the margin of 4 units is made here, and the
        // group keeps later lines at that left edge.
        ImGui::SetCursorPos(ImVec2(4 * s, 4 * s));
        ImGui::BeginGroup();
        // A static call that draws the report's body inside the pane; the itemReport member,
        // opened by a right click, is not touched.
        ItemReport::drawBody(ui, ItemRef{item.kind, item.index, item.mount}, ItemReportMode::Help);
        ImGui::EndGroup();
        break;
    }
    default:
        break;
    }
}

// In weapons mode a hull argument of 0 or more wins over the index: index 2 with hull 7 opens on
// hull 7, while hull -1 leaves 2 in place. For a topic the hull argument is ignored.
std::unique_ptr<Screen> makeHelpScreen(ScreenId, ScreenArgs args) {
    HelpOpening opening = helpOpening(args.text, args.index);
    // The designer names the weapons report's hull as a hull, not as an
    // index.
    if (opening.weaponsMode && args.hull >= 0) opening.hull = static_cast<std::uint32_t>(args.hull);
    return std::make_unique<HelpScreen>(opening);
}

}  // namespace vastrel::client::classic
