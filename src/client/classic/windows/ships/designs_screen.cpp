/*
 * Runs the Designs window: a grouped list on the left, the selected design's details on the right,
 * and a column of buttons that sends commands or opens the designer. Each frame with a session
 * goes from draw to drawBody, which first looks for a newly made design, then works out the tab's
 * list and forces the selection into it before anything is drawn. The tab, the selection and the
 * view switches are members shared by all these steps. The tab and the switches for obsolete
 * designs and statistics are also saved in the empire's interface options, from which firstFrame
 * restores them.
 */
#include "client/classic/windows/ships/designs_screen.h"

#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mod_ui/mod_columns.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/design_lookup.h"
#include "client/classic/windows/parts/list_pictures.h"
#include "client/classic/windows/ships/design_rules.h"
#include "client/classic/windows/parts/simulator_flags.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "game/commands/records/command.h"
#include "game/model/empire.h"
#include "game/names/model_names.h"
#include "learn/name_tables.h"
#include "learn/window_vocabulary.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
// ImGui takes the id from "###" on, so the words before it can change freely. Opening and drawing
// the popup must use the same id, hence one constant for both.
constexpr char const* kVehicleTypeQuestion = "Select Vehicle Type###vehicletype";
constexpr ImU32 kStatusColour = IM_COL32(255, 220, 115, 255);
constexpr ImU32 kStatusErrorColour = IM_COL32(255, 128, 112, 255);
constexpr float kRowHeight = 36;
constexpr float kBandHeight = 25;

// Here `own` alone chooses between the empire's tabs and the enemy ones, and the design's kind
// chooses within the pair.
[[nodiscard]] DesignsTab tabOf(game::Rules const& rules, game::Design const& design, bool own) {
    bool const unit = isUnitDesign(rules, design);
    if (own) return unit ? DesignsTab::Units : DesignsTab::Ships;
    return unit ? DesignsTab::EnemyUnits : DesignsTab::EnemyShips;
}

// The tab buttons' tags, from the learning vocabulary's window tabs.
[[nodiscard]] std::array<std::string_view, 4> tabTags() {
    // drawButtons pairs the tags with the tabs by index, so the vocabulary must list its
    // "designs:" entries in the order of DesignsTab. Missing ones stay empty, and a fifth would be
    // ignored.
    std::array<std::string_view, 4> tags{};
    std::size_t found = 0;
    for (std::string_view const tab : learn::windowTabs()) {
        if (tab.starts_with("designs:") && found < tags.size()) tags[found++] = tab;
    }
    return tags;
}

}  // namespace

DesignsScreen::DesignsScreen(ScreenArgs const& args) : selectedDesign_(args.design) {}

// Looked up by id on each call, so no pointer is kept from one frame to the next while the state
// changes. Null when the id has no design.
game::Design const* DesignsScreen::selected(UiContext const& ui) const {
    return designAt(ui.session->state, selectedDesign_);
}

// True implies that selected() is not null, which drawButtons relies on when it asks the design
// whether it is a prototype.
bool DesignsScreen::ownSelected(UiContext const& ui) const {
    game::Design const* const design = selected(ui);
    return design != nullptr && !isEnemyTab(tab_) && design->owner == ui.session->empire;
}

// Returns whether the window stays open. The first frame is set up here and not in the
// constructor, because it needs the session's state and rules.
bool DesignsScreen::draw(UiContext& ui) {
    // A tactical battle about to be simulated closes this window and leaves a mark for it to be
    // opened again afterwards.
    if (simulatedTacticalBattlePending(ui)) {
        reopenDesignsAfterSimulation() = true;
        return false;
    }
    // Must come before everything below, which reads the session without asking.
    if (ui.session == nullptr) {
        // No game to list: the frame and Close alone, as any window opened
        // without one.
        Dialog dialog(ui, "Designs###designs", DialogSize::Standard, kColumnWidth);
        if (!dialog.visible) return true;
        ui.coverWindow();
        dialog.content(15 + 576);
        dialog.buttons();
        return !dialog.closeButton();
    }
    if (!initialised_) firstFrame(ui);
    bool const open = drawBody(ui);
    // Drawn after the body, since clicks in it are what open the report and the notice.
    report_.draw(ui);
    notice_.draw(ui);
    return open;
}

// Takes over the saved options first and then lets a design named by the caller overrule the saved
// tab.
void DesignsScreen::firstFrame(UiContext& ui) {
    initialised_ = true;
    game::GameState const& state = ui.session->state;
    if (game::Empire const* const empire = state.findEmpire(ui.session->empire)) {
        game::InterfaceOptions const& options = empire->interface_settings;
        hideObsolete_ = options.designs_hide_obsolete != 0;
        statsView_ = options.designs_stats_view != 0;
        // Limited to 3, the last DesignsTab, so a saved 7 opens the enemy units and not a tab that
        // does not exist.
        tab_ = static_cast<DesignsTab>(std::min<std::uint8_t>(options.designs_tab, 3));
        // The newest design already there is the mark noticeNewDesign compares with, so opening
        // the window announces nothing old.
        if (!empire->designs.empty()) lastDesign_ = empire->designs.back();
    }
    if (game::Design const* const design = selected(ui)) {
        // Without this the tab's list might lack the design, and drawBody would replace the
        // selection by the first one listed.
        tab_ = tabOf(*ui.session->rules, *design, design->owner == ui.session->empire);
    }
    // The button that switches the statistics off is disabled on the enemy tabs, so the view must
    // not start with them on.
    if (isEnemyTab(tab_)) statsView_ = false;
}

// Finds out that a design was made, for instance in the designer, by comparing the empire's last
// design id with the one remembered. It relies on newer designs having higher ids. It selects the
// new design and shows its tab.
void DesignsScreen::noticeNewDesign(UiContext& ui) {
    game::GameState const& state = ui.session->state;
    game::Empire const* const empire = state.findEmpire(ui.session->empire);
    if (empire == nullptr || empire->designs.empty()) return;
    std::int32_t const last = empire->designs.back();
    // No mark yet: the first id met is just remembered, without a message.
    if (lastDesign_ == -1) {
        lastDesign_ = last;
        return;
    }
    // With 12 remembered, losing design 12 may leave 11 as the last; that is not news, and the
    // mark stays at 12 so that 13 will be.
    if (last <= lastDesign_) return;
    lastDesign_ = last;
    game::Design const* const design = designAt(state, last);
    if (design == nullptr) return;
    selectedDesign_ = last;
    // Set directly, as changeTab would clear the status text and save the tab as the player's
    // choice.
    tab_ = tabOf(*ui.session->rules, *design, true);
    status_.text = "Created " + design->name + ".";
    status_.error = false;
    scrollToSelected_ = true;
}

bool DesignsScreen::drawBody(UiContext& ui) {
    // Before the list is made, because it may change the tab the list is for.
    noticeNewDesign(ui);
    std::vector<std::int32_t> const listed =
        designsOfTab(*ui.session->rules, ui.session->state, ui.session->empire, tab_, hideObsolete_);
    // The one place where the selection is kept valid. A changed tab, a newly hidden design or a
    // deleted one needs no care elsewhere: if the selected id is no longer listed, the first one
    // takes over, or -1 when there is none.
    if (listed.empty()) {
        selectedDesign_ = -1;
    } else if (std::find(listed.begin(), listed.end(), selectedDesign_) == listed.end()) {
        selectedDesign_ = listed.front();
    }

    Dialog dialog(ui, "Designs###designs", DialogSize::Standard, kColumnWidth);
    if (!dialog.visible) return dialog.keepOpen;
    ui.coverWindow();
    if (!status_.text.empty()) {
        dialog.headerText(150, status_.error ? kStatusErrorColour : kStatusColour, status_.text);
        ImVec2 const at = dialog.painter.toScreen(dialog.rect.left + 150, dialog.rect.top + 12);
        ImVec2 const size = ImGui::CalcTextSize(status_.text.c_str());
        // The message is recorded with its place on the screen so that scripts can find it; the
        // height of 12 matches no layout rule but the line the header text stands on.
        script::recordTag(status_.text, at, ImVec2(at.x + size.x, at.y + size.y));
    }
    dialog.content(15 + 576);
    ImFont* const medium = ui.fonts != nullptr ? ui.fonts->medium : nullptr;
    ui.textAt(dialog, medium, 13, 3, ImVec2(16, 39), kLabelColor, "Designs");
    if (!showModColumns_) ui.textAt(dialog, medium, 13, 3, ImVec2(269, 39), kLabelColor, "Design Detail");

    bool const hasModColumns = !modColumns(ui, mods::ListKind::Designs).empty();
    // Without mod columns their button is missing as well, so the view could not be left again.
    if (!hasModColumns) showModColumns_ = false;
    if (showModColumns_) {
        drawModView(ui, dialog, listed);
    } else {
        drawList(ui, dialog, listed);
        ImFont* const small = ui.fonts != nullptr ? ui.fonts->small : nullptr;
        ui.textAt(dialog, small, 10, 2, ImVec2(16, 450), kLabelColor, "(obsolete designs are deleted automatically)");
        ImDrawList* const drawList = ImGui::GetWindowDrawList();
        drawList->AddRect(dialog.painter.toScreen(dialog.rect.left + 269, dialog.rect.top + 58),
                          dialog.painter.toScreen(dialog.rect.left + 574, dialog.rect.top + 462),
                          kButtonIdleColor, 0, 0, dialog.painter.lineThickness());
        // The bottom used when no design is selected; drawDetails replaces it with the real one.
        detailsBottom_ = 100;
        if (game::Design const* const design = selected(ui)) {
            drawDetails(ui, dialog, *design);
        } else {
            ui.textAt(dialog, nullptr, 13, 0, ImVec2(276, 66), kGreyTextColor,
                      isEnemyTab(tab_) ? "No enemy designs of this kind seen yet." : "No designs of this kind yet.");
        }
        // The area ends 6 pixels below the content but not below the frame: a full grid of four
        // rows gives 452 + 6 = 458, within 462.
        ui.tagArea("designs:details", dialog.painter.toScreen(dialog.rect.left + 269, dialog.rect.top + 58),
                   dialog.painter.toScreen(dialog.rect.left + 574,
                                           dialog.rect.top + std::min(detailsBottom_ + 6, 462.0F)));
    }

    ImGui::SetCursorScreenPos(dialog.painter.toScreen(dialog.rect.left + 16, dialog.rect.top + 40));
    ImGui::Dummy(ImVec2(0, 0));
    dialog.buttons();
    drawButtons(ui, dialog, hasModColumns);
    // After the Close button, which leaves Escape to an open question.
    if (dialog.closeButton()) dialog.keepOpen = false;
    drawVehicleTypeQuestion(ui);
    return dialog.keepOpen;
}

// Rows are built in the order of `listed`, without groups, so the clicked row's number is directly
// an index into it.
void DesignsScreen::drawModView(UiContext& ui, Dialog& dialog, std::vector<std::int32_t> const& listed) {
    std::vector<ModListRow> rows;
    rows.reserve(listed.size());
    for (std::int32_t const id : listed) {
        rows.push_back(ModListRow{ui.session->state.designs[static_cast<std::size_t>(id)].name,
                                  designHullPicture(ui, id), ModSubject{"design", id}});
    }
    float const u = ui.uiScale();
    ImGui::SetCursorScreenPos(dialog.painter.toScreen(dialog.rect.left + 16, dialog.rect.top + 58));
    ModListClick const click =
        drawModColumnsTable(ui, "##designsmods", rows, mods::ListKind::Designs, ImVec2(558 * u, 392 * u), 170);
    // A click leads back to the normal view with that design selected and scrolled to.
    if (click.clicked && *click.clicked < listed.size()) {
        selectedDesign_ = listed[*click.clicked];
        showModColumns_ = false;
        scrollToSelected_ = true;
    }
}

// Draws the groups with their designs as rows of fixed height. Each row is an invisible button
// with the lamp, picture and texts painted over it, so the whole row takes the click.
void DesignsScreen::drawList(UiContext& ui, Dialog& dialog, std::vector<std::int32_t> const& listed) {
    game::GameState const& state = ui.session->state;
    game::Rules const& rules = *ui.session->rules;
    float const u = ui.uiScale();
    Painter const& painter = dialog.painter;
    ImGui::SetCursorScreenPos(painter.toScreen(dialog.rect.left + 16, dialog.rect.top + 58));
    // Without padding and spacing the rows touch, so no click falls between two of them. Both are
    // popped again after endRows.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    beginRows(painter, "##list", ImVec2(246 * u, 393 * u), kRowHeight);
    ImFont* const heading = ui.fonts != nullptr ? ui.fonts->button : nullptr;
    ImFont* const small = ui.fonts != nullptr ? ui.fonts->small : nullptr;
    ImFont* const body = ui.fonts != nullptr ? ui.fonts->body : nullptr;
    float const width = ImGui::GetContentRegionAvail().x;
    Picture const lampOn = ui.textures != nullptr ? ui.textures->region("Pictures/Game/General.bmp", 190, 0, 13, 13, true)
                                                  : Picture{};
    Picture const lampOff = ui.textures != nullptr ? ui.textures->region("Pictures/Game/General.bmp", 177, 0, 13, 13, true)
                                                   : Picture{};
    bool const enemy = isEnemyTab(tab_);
    // Counts on across the groups, so every row in the list has an id of its own.
    std::int32_t rowNumber = 0;
    for (DesignGroup const& group : groupDesigns(state, listed, tab_)) {
        ImVec2 const band = ImGui::GetCursorScreenPos();
        ImGui::Dummy(ImVec2(width, kBandHeight * u));
        float const size = 17 * u;
        // Sets the heading on the lower edge of its band: 25 - 17 = 8 pixels below the top, before
        // scaling.
        ImGui::GetWindowDrawList()->AddText(heading, size, ImVec2(band.x + 4 * u, band.y + kBandHeight * u - size),
                                            kHeadingColor, group.name.c_str());
        for (std::int32_t const id : group.designs) {
            game::Design const& design = state.designs[static_cast<std::size_t>(id)];
            ImGui::PushID(rowNumber++);
            ImVec2 const top = ImGui::GetCursorScreenPos();
            if (ImGui::InvisibleButton("##row", ImVec2(width, kRowHeight * u))) {
                selectedDesign_ = id;
                // A message about an earlier action no longer fits the new selection.
                status_.text.clear();
            }
            script::recordLastItem(design.name);
            bool const isSelected = id == selectedDesign_;
            // Done once and then switched off, or the list would jump back in each frame and could
            // not be scrolled by hand. Until the selected row is drawn the request stays pending.
            if (isSelected && scrollToSelected_) {
                ImGui::SetScrollHereY(0.5F);
                scrollToSelected_ = false;
            }
            ImDrawList* const list = ImGui::GetWindowDrawList();
            // From unscaled pixels within the row to the screen.
            auto at = [&](float x, float y) { return ImVec2(top.x + x * u, top.y + y * u); };
            addPicture(list, isSelected ? lampOn : lampOff, at(4, 11), at(17, 24), IM_COL32_WHITE);
            // The hull index is checked before use; a design without a known hull shows its name
            // alone.
            if (ui.textures != nullptr && design.hull >= 0 &&
                static_cast<std::size_t>(design.hull) < rules.vehicleSizes.size()) {
                game::Empire const* const owner = design.owner.isNone() ? nullptr : state.findEmpire(design.owner);
                std::string_view const set = owner != nullptr ? std::string_view(owner->race.style) : std::string_view();
                addPicture(list,
                           ui.textures->vehicleMini(set, rules.vehicleSizes[static_cast<std::size_t>(design.hull)],
                                                    design.picture, true, 1),
                           at(21, 0), at(57, 36), IM_COL32_WHITE);
            }
            // `width` is in screen pixels already, so it is divided by the scale that `at`
            // multiplies in. The clip cuts long names off at the row's edge.
            list->PushClipRect(top, at(width / u, kRowHeight), true);
            list->AddText(body, ImGui::GetFontSize(), at(61, 1), IM_COL32_WHITE, design.name.c_str());
            if (design.hull >= 0 && static_cast<std::size_t>(design.hull) < rules.vehicleSizes.size()) {
                list->AddText(small, 10 * u, at(71, 14), IM_COL32_WHITE,
                              rules.vehicleSizes[static_cast<std::size_t>(design.hull)].name.c_str());
            }
            // An enemy prototype is marked just while ever_built is 0; an own one whenever
            // isPrototype says so.
            if (design.isPrototype() && (!enemy || design.ever_built == 0)) {
                list->AddText(small, 10 * u, at(71, 25), IM_COL32_WHITE, "Prototype");
            }
            list->PopClipRect();
            ImGui::PopID();
        }
    }
    if (listed.empty()) {
        char const* const none = enemy ? "None seen yet." : "None yet.";
        ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(kGreyTextColor), "%s", none);
        script::recordLastItem(none);
    }
    ImVec2 const listMin = painter.toScreen(dialog.rect.left + 16, dialog.rect.top + 58);
    endRows(painter);
    ImGui::PopStyleVar(2);
    ImVec2 const listMax = painter.toScreen(dialog.rect.left + 16 + 246, dialog.rect.top + 58 + 393);
    ui.tagArea("designs:list", listMin, listMax);
}

// Switches and saves the tab. The selection is left alone, since drawBody puts it right in the
// next frame. Without an empire the tab still changes but is not saved.
void DesignsScreen::changeTab(UiContext& ui, DesignsTab to) {
    tab_ = to;
    status_.text.clear();
    game::Empire const* empire = ui.session->state.findEmpire(ui.session->empire);
    if (empire == nullptr) return;
    if (isEnemyTab(to)) {
        // The enemy tabs have no way to switch the statistics, so they are turned off, in the
        // saved options too.
        statsView_ = false;
        game::InterfaceOptions options = empire->interface_settings;
        options.designs_stats_view = 0;
        (void)ui.setInterfaceOptions(options);
    }
    // The first save may have changed the state, so the empire and its options are fetched anew;
    // reusing the earlier copy could write the old statistics setting back.
    empire = ui.session->state.findEmpire(ui.session->empire);
    if (empire == nullptr) return;
    game::InterfaceOptions options = empire->interface_settings;
    options.designs_tab = static_cast<std::uint8_t>(to);
    (void)ui.setInterfaceOptions(options);
}

// `text` tells the designer what to do with the selected design: "copy", "edit" or "upgrade". A
// new design goes through the vehicle type question instead.
void DesignsScreen::openDesigner(UiContext& ui, char const* text) {
    ScreenArgs args;
    args.design = selectedDesign_;
    args.text = text;
    ui.openScreen(ScreenId::CreateDesign, std::move(args));
    status_.text.clear();
}

void DesignsScreen::editSelected(UiContext& ui) {
    // Asked at the click, so the Edit button stays enabled for a queued prototype and the player
    // is told the reason.
    if (ui.session->state.designQueued(ui.session->empire, selectedDesign_)) {
        notice_.open("A design cannot be edited once it is in a construction queue.", "Cannot Edit Design");
        return;
    }
    openDesigner(ui, "edit");
}

// The buttons fill the column in the order of the calls, so moving a call moves the button. Tags
// are attached right after a button because they take the rectangle of the last item.
void DesignsScreen::drawButtons(UiContext& ui, Dialog& dialog, bool hasModColumns) {
    static constexpr std::array<char const*, 4> kTabLabels{"Ship Designs", "Unit Designs", "Enemy Ship Dsgn",
                                                           "Enemy Unit Dsgn"};
    std::array<std::string_view, 4> const tags = tabTags();
    for (std::size_t t = 0; t < kTabLabels.size(); ++t) {
        bool const on = static_cast<std::size_t>(tab_) == t;
        bool const pressed = dialog.toggleButton(kTabLabels[t], on);
        ui.tagArea(tags[t], ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        if (on) ui.selectedTags.emplace_back(tags[t]);
        if (pressed) changeTab(ui, static_cast<DesignsTab>(t));
    }
    if (hasModColumns) {
        if (dialog.checkButton("Mod Columns", showModColumns_)) showModColumns_ = !showModColumns_;
    } else {
        // Keeps the buttons below in the same places with or without mod columns.
        dialog.emptySlot();
    }
    // Read after the tab buttons, so a tab pressed in this frame already counts.
    bool const enemy = isEnemyTab(tab_);
    if (dialog.button("Create", !enemy)) {
        // The popup is not opened here; drawVehicleTypeQuestion does that later in the frame.
        askVehicleType_ = true;
        status_.text.clear();
    }
    ui.tagArea("designs:create", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    bool const own = ownSelected(ui);
    game::Design const* const design = selected(ui);
    if (dialog.button("Copy", own)) openDesigner(ui, "copy");
    ui.tagArea("designs:copy", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    // `own` comes first because it rules out a null design.
    if (dialog.button("Edit", own && design->isPrototype())) editSelected(ui);
    ui.tagArea("designs:edit", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    if (dialog.button("Upgrade", own)) openDesigner(ui, "upgrade");
    ui.tagArea("designs:upgrade", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    bool const obsolete = design != nullptr && design->obsolete != 0;
    if (dialog.button(obsolete ? "Make Current" : "Make Obsolete", own)) {
        game::cmd::SetDesignObsolete command;
        command.design = static_cast<std::uint32_t>(selectedDesign_);
        // The button is a switch: its label and the value sent both follow from the design's
        // present state.
        command.obsolete = !obsolete;
        if (status_.submit(ui, command)) status_.text.clear();
    }
    if (dialog.checkButton("Hide Obsolete", hideObsolete_)) {
        // The list for this frame is already made, so the change shows in the next one.
        hideObsolete_ = !hideObsolete_;
        if (game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire)) {
            game::InterfaceOptions options = empire->interface_settings;
            options.designs_hide_obsolete = hideObsolete_ ? 1 : 0;
            (void)ui.setInterfaceOptions(options);
        }
    }
    if (dialog.checkButton("Stats\\Strategy", statsView_, !enemy)) {
        statsView_ = !statsView_;
        if (game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire)) {
            game::InterfaceOptions options = empire->interface_settings;
            options.designs_stats_view = statsView_ ? 1 : 0;
            (void)ui.setInterfaceOptions(options);
        }
    }
    if (dialog.button("Simulator")) ui.openScreen(ScreenId::CombatSimulator, ScreenArgs{});
    ui.tagArea("designs:simulator", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

// Asks for the type of a new design and opens the designer with it. Called in every frame of the
// body, and returns at once while the popup is closed.
void DesignsScreen::drawVehicleTypeQuestion(UiContext& ui) {
    if (askVehicleType_) {
        // ImGui builds popup ids from the current id stack, so opening happens here, on the same
        // level as the begin call below, and not beside the button.
        ImGui::OpenPopup(kVehicleTypeQuestion);
        askVehicleType_ = false;
    }
    // No EndPopup on this way out: it belongs to a begin that returned true.
    if (!ui.beginCentredPopup(kVehicleTypeQuestion, ImVec2(340, 370))) return;
    ui.coverWindow();
    // The popup takes the Create button's tag as well, so the tag covers the question while it is
    // open.
    ui.tagArea("designs:create", ImGui::GetWindowPos(),
               ImVec2(ImGui::GetWindowPos().x + ImGui::GetWindowWidth(),
                      ImGui::GetWindowPos().y + ImGui::GetWindowHeight()));
    float const u = ui.uiScale();
    std::vector<game::VehicleType> types;
    if (game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire)) {
        types = designableVehicleTypes(*ui.session->rules, *empire);
    }
    std::array<TableColumn, 1> const heads{TableColumn{"Name", 0, 0, false, -1}};
    float const width = ImGui::GetContentRegionAvail().x;
    (void)columnHeads(ui, "##typehead", heads, width);
    ImGuiStyle const& style = ImGui::GetStyle();
    // Leaves room for the Cancel button and two gaps: of 300 pixels at scale 1 with a spacing of
    // 4, the rows get 300 - 26 - 8 = 266.
    float const height = ImGui::GetContentRegionAvail().y - 26 * u - 2 * style.ItemSpacing.y;
    Painter const painter = ui.painter();
    beginRows(painter, "##types", ImVec2(width, height), 16);
    // Acted on after the rows are closed, so the popup is not left in the middle of its list.
    std::optional<game::VehicleType> chosen;
    for (game::VehicleType const type : types) {
        std::string const label(game::vehicleTypeName(type));
        if (ImGui::Selectable(label.c_str())) chosen = type;
        std::string const tag = "designs:create:" + std::string(learn::vehicleTypeSlug(static_cast<int>(type)));
        ui.tagArea(tag, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    }
    if (types.empty()) ImGui::TextColored(ImGui::ColorConvertU32ToFloat4(kGreyTextColor), "No hull is available yet.");
    endRows(painter);
    bool const cancel = ImGui::Button("Cancel", ImVec2(-1, 26 * u));
    if (chosen) {
        ImGui::CloseCurrentPopup();
        ScreenArgs args;
        // A new design has no id to pass, so the type goes along in its place.
        args.vehicleType = static_cast<std::int32_t>(*chosen);
        args.text = "new";
        ui.openScreen(ScreenId::CreateDesign, std::move(args));
    } else if (cancel || (ImGui::IsKeyPressed(ImGuiKey_Escape, false) && !ImGui::GetIO().WantTextInput)) {
        // Escape counts at the first press, not on key repeat, and not while a text field has the
        // keyboard.
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

std::unique_ptr<Screen> makeDesignsScreen(ScreenId, ScreenArgs args) { return std::make_unique<DesignsScreen>(args); }

}  // namespace vastrel::client::classic
