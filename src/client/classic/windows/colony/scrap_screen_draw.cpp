// What the Scrap window draws: the facilities list or the vehicle list with
// their statistics, the button column and the retrofit picker.

#include "client/classic/windows/colony/scrap_screen.h"

#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/reports/status_icons.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/scrap_facilities_dialogs.h"
#include "client/classic/windows/parts/design_lookup.h"
#include "client/classic/windows/parts/list_pictures.h"
#include "client/classic/windows/parts/popups.h"
#include "client/classic/windows/parts/ship_lists.h"
#include "client/classic/windows/parts/ship_lookups.h"
#include "client/classic/windows/parts/ship_rows.h"
#include "client/classic/windows/parts/vehicle_lists.h"
#include "client/classic/windows/parts/widget_colours.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/actions/action_checks.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <string>

namespace vastrel::client::classic {
namespace {

constexpr float kRowHeight = 36;
constexpr float kRowPicture = 30;
// ImGui takes the popup's identity from the part after "###", and OpenPopup and the begin call
// must use the same title.
constexpr char const* kPickerTitle = "Select New Design###retrofitpicker";

// A `wrapAt` of 0 wraps at the window's edge; other values are positions in window coordinates.
// The text is passed with its end, as a string_view need not be null-terminated. The script record
// refers to the item drawn last, so nothing may be drawn between the text and that call.
void noticeText(std::string_view text, float wrapAt = 0.0F) {
    ImGui::PushStyleColor(ImGuiCol_Text, colony_colours::kNotice);
    ImGui::PushTextWrapPos(wrapAt);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    script::recordLastItem(text);
}

// With nothing selected there is nothing to answer for, so the line shows a dash instead of "No".
std::string yesNo(bool anySelected, bool value) {
    if (!anySelected) return "-";
    return value ? "Yes" : "No";
}

// The label in the label colour and the amounts `column` classic pixels in.
void amountsLine(UiContext& ui, std::string_view label, game::Resources const& amounts, float column) {
    // The label is drawn with an empty value, and the amounts then take the value's place on the
    // same line. SameLine works in real pixels, hence the scaling of `column` here.
    ui.labelValue(label, "", column);
    ImGui::SameLine(column * ui.uiScale());
    ui.resourceAmounts(amounts, true);
}

template <typename T>
void toggleIn(std::vector<T>& list, T value) {
    // New entries go to the end, which keeps the list in the order of picking; a second click on
    // the same entry takes it out again.
    auto const found = std::find(list.begin(), list.end(), value);
    if (found == list.end()) {
        list.push_back(value);
    } else {
        list.erase(found);
    }
}

// Leaves 2.4 text lines free below the list. With 800 by 400 pixels of room, a line height of 20
// and a share of 0.5, the list is 400 wide and 400 - 48 = 352 high. The floor of 4 keeps the
// height positive in a very low window.
ImVec2 listSize(float widthShare) {
    ImVec2 const room = ImGui::GetContentRegionAvail();
    return ImVec2(room.x * widthShare,
                  std::max(room.y - 2.4F * ImGui::GetTextLineHeightWithSpacing(), 4.0F));
}

constexpr float kColumnWidth = 190;
// Both titles end in the same "###scrap", which is all ImGui uses as the window's identity.
// Switching modes therefore changes the caption while the window keeps its position and state.
constexpr char const* kVehicleTitle = "Scrap \\ Analyze \\ Mothball \\ Self-Destruct###scrap";
constexpr char const* kFacilitiesTitle = "Scrap Facilities###scrap";

}  // namespace

// One frame of the window. The place and selections are brought up to date before anything is
// drawn, then come the content, the button column and last the popups. The popups follow the
// buttons so that a question or picker requested by a click can appear in the same frame.
// Returning false asks for the window to be closed.
bool ScrapScreen::draw(UiContext& ui) {
    findPlace(ui);
    settle(ui);
    // The title follows the mode as settle left it; a mode button pressed further down changes the
    // caption and content from the next frame on.
    Dialog dialog(ui, facilitiesMode ? kFacilitiesTitle : kVehicleTitle, DialogSize::Standard, kColumnWidth);
    if (!dialog.visible) return dialog.keepOpen;
    ui.coverWindow();

    dialog.content();
    // This test is what lets drawFacilities and drawVehicles use the session without checking it
    // again, and drawVehicles the location too.
    if (!location || ui.session == nullptr) {
        noticeText("You have no ships.");
    } else if (facilitiesMode) {
        drawFacilities(ui);
    } else {
        drawVehicles(ui);
    }

    dialog.buttons();
    bool closed = false;
    drawButtons(ui, dialog, closed);
    // Closing skips the popups, so a pending question or picker choice is not carried out in this
    // frame.
    if (closed) return false;

    // `pendingAction` was set by confirmThenAct when the question opened, possibly many frames
    // ago.
    if (confirm.draw(ui)) act(ui, pendingAction);
    // The picker returns a design only in the frame it is clicked, so the retrofit commands go out
    // once per choice.
    if (std::optional<std::int32_t> const design = drawPicker(ui)) {
        actOnVehicles(ui, game::VehicleAction::Retrofit, *design);
    }
    report.draw(ui);
    return dialog.keepOpen;
}

// Shows the colony's facilities one row per slot, adding up the refunds of the selected ones along
// the way, and then prints the total beside the list. It relies on settle for slots within the
// colony's facility count.
void ScrapScreen::drawFacilities(UiContext& ui) {
    game::GameState const& state = ui.session->state;
    game::Rules const& rules = *ui.session->rules;
    game::Colony const* const colony = ownColony(ui, object);
    if (colony == nullptr) return;
    float const s = ui.uiScale();
    noticeText(core::format("Planet: {}", objectName(state, object.value, ui.session->empire)));

    ui.beginList("##facilities", "Facilities", listSize(0.52F));
    game::Resources selectedValue;
    for (std::size_t slot = 0; slot < colony->facilities.size(); ++slot) {
        std::int32_t const type = colony->facilities[slot];
        // A type the rules do not know yields null; its row still appears, as "?" without a
        // picture, so that row numbers and slots stay in step.
        game::Facility const* const facility =
            type < 0 || static_cast<std::size_t>(type) >= rules.facilities.size()
                ? nullptr
                : &rules.facilities[static_cast<std::size_t>(type)];
        auto const index = static_cast<std::int64_t>(slot);
        bool const selected = std::find(selectedSlots.begin(), selectedSlots.end(), index) != selectedSlots.end();
        game::Resources const value = facilityScrapRefund(rules, state, *colony, slot, false);
        // The saturating sum stops at the numeric limit where a plain one would overflow.
        if (selected) selectedValue = game::saturatingAdd(selectedValue, value);
        ListRowStyle style;
        style.height = kRowHeight;
        style.pictureSize = kRowPicture;
        style.status = selected ? 2 : 1;
        Picture const icon =
            facility == nullptr || ui.textures == nullptr ? Picture{} : ui.textures->facilityIcon(facility->picture);
        std::string const name = facility == nullptr ? std::string("?") : facility->name;
        // The slot serves as the row's id, because a colony can hold several facilities of one
        // type and their names would collide.
        ListRowResult const row = listRow(ui, static_cast<std::int32_t>(slot), icon, name,
                                          "Scrap value " + resourceTriple(value), style);
        // The slot is added for the same reason: scripts can tell two facilities of one name
        // apart, such as those ending in "#0" and "#3".
        script::recordLastItem(core::format("{} #{}", name, slot));
        ui.tagLastItem("scrap:facilities", "other");
        // The toggle comes after the row is drawn and its value added, so the highlight and the
        // total follow in the next frame.
        if (row.clicked) toggleIn(selectedSlots, index);
    }
    if (colony->facilities.empty()) noticeText("No facilities.");
    ui.endList("Click a facility to toggle it.", "scrap:facilities");

    ImGui::SameLine(0, 20 * s);
    ImGui::BeginGroup();
    // 300 pixels in, but never past the content area's edge.
    float const wrapAt = ImGui::GetCursorPosX() + std::min(300 * s, ImGui::GetContentRegionAvail().x);
    ui.heading("Statistics");
    ImGui::Separator();
    ui.labelValue("Facilities",
                  core::format("{} / {}", colony->facilities.size(), rules.maxFacilities(state, *colony)), 150);
    ui.labelValue("Selected", std::to_string(selectedSlots.size()), 150);
    amountsLine(ui, "Scrap Value", selectedValue, 150);
    ImGui::Dummy(ImVec2(0, 16 * s));
    noticeText("Scrapped facilities return part of their cost at once, more with resource reclamation in the sector.",
               wrapAt);
    ImGui::Dummy(ImVec2(0, 8 * s));
    status.draw(ui);
    ImGui::EndGroup();
}

// Draws the list first and computes the statistics from the selection afterwards, so a row clicked
// in this frame already counts in the figures beside it.
void ScrapScreen::drawVehicles(UiContext& ui) {
    game::GameState const& state = ui.session->state;
    game::Rules const& rules = *ui.session->rules;
    float const s = ui.uiScale();
    noticeText(core::format("Location: {}", locationName(state, *location, ui.session->empire)));

    std::vector<game::VehicleId> const listed = listedVehicles(ui);
    ui.beginList("##vehicles", "Selected Vehicles", listSize(0.5F));
    for (game::VehicleId const id : listed) {
        game::Vehicle const* const each = state.findVehicle(id);
        // Ids are looked up again for each row, and one without a vehicle is passed over.
        if (each == nullptr) continue;
        bool const selected = std::find(selectedVehicles.begin(), selectedVehicles.end(), id) != selectedVehicles.end();
        bool const group = isUnitVehicle(rules, state, *each);
        // The number appears from two upwards: a count of 5 adds "(x5)" to the name, a count of 1
        // adds nothing.
        std::string const name = each->count >= 2 ? core::format("{} (x{})", each->name, each->count) : each->name;
        game::Design const* const design = designAt(state, each->design);
        std::string const subtitle = core::format("{} Class", design == nullptr ? std::string_view{} : design->name);
        ListRowStyle style;
        style.height = kRowHeight;
        style.pictureSize = kRowPicture;
        style.status = selected ? 2 : 1;
        // Position and width are read before the row is drawn, since drawing it moves the cursor
        // on. The status icons need them afterwards to sit at the row's top right corner.
        ImVec2 const top = ImGui::GetCursorScreenPos();
        float const width = ImGui::GetContentRegionAvail().x;
        ListRowResult const row = listRow(ui, id.value, group ? unitGroupPicture(ui, *each) : vehiclePicture(ui, *each),
                                          name, subtitle, style);
        script::recordLastItem(name);
        ui.tagLastItem("scrap:vehicles", "other");
        StatusIcons icons = vehicleStatusIcons(rules, state, *each);
        // Only the first six icons are kept, which bounds the space they take from the name.
        if (icons.size() > 6) icons.resize(6);
        // Drawn after the row through the window's draw list, so the icons lie on top of it.
        ui.drawStatusIcons(ImGui::GetWindowDrawList(), icons, ImVec2(top.x + width, top.y));
        if (row.clicked) toggleIn(selectedVehicles, id);
        if (row.rightClicked) report.openVehicle(id);
    }
    ui.endList("Click a vehicle to toggle it.", "scrap:vehicles");

    std::vector<game::VehicleId> const chosen = chosenVehicles(ui);
    // drawButtons asks for the same summary again to enable its buttons, so the figures here and
    // the buttons rest on one set of rules.
    ScrapSelection const summary = scrapSelection(rules, state, ui.session->empire, chosen);
    bool const any = !chosen.empty();
    ImGui::SameLine(0, 20 * s);
    ImGui::BeginGroup();
    ui.heading("Statistics");
    ImGui::Separator();
    amountsLine(ui, "Scrap Value", summary.scrapValue, 170);
    ui.labelValue("Research Potential", summary.researchPotential, 170);
    ui.labelValue("Status", summary.status.empty() ? "-" : summary.status, 170);
    amountsLine(ui, "Cost to Unmothball", summary.unmothballCost, 170);
    // These two answers depend on the selection and show a dash without one; the space yard line
    // further down describes the place and is always Yes or No.
    ui.labelValue("Can Self-Destruct", yesNo(any, summary.selfDestruct), 170);
    ui.labelValue("Can Be Fired On", yesNo(any, summary.fireOn), 170);
    bool const yard = game::spaceYardAt(rules, state, ui.session->empire, *location);
    ui.labelValue("Space Yard In Sector", yard ? "Yes" : "No", 170);
    ImGui::Dummy(ImVec2(0, 16 * s));
    noticeText("Scrap, Analyze, Retrofit, Mothball and Unmothball need a space yard in the sector.");
    noticeText("Ships in a fleet and cloaked ships are not listed.");
    ImGui::Dummy(ImVec2(0, 8 * s));
    status.draw(ui);
    ImGui::EndGroup();
}

// Draws the button column for the current mode and carries out what is pressed. It runs even
// without a session or place, so everything that needs them sits behind `running`. `closed`
// reports the close button to draw.
void ScrapScreen::drawButtons(UiContext& ui, Dialog& dialog, bool& closed) {
    bool const running = ui.session != nullptr && location.has_value();
    // `running` must come first: it guards the dereference of `location`.
    bool const colonyHere = running && !ownColoniesAt(ui, *location).empty();
    if (colonyHere) {
        // The mode changes before the branch below, so the matching buttons appear in this same
        // frame, although the list beside them was drawn in the old mode.
        if (dialog.toggleButton("Vehicles", !facilitiesMode)) facilitiesMode = false;
        if (dialog.toggleButton("Facilities", facilitiesMode)) facilitiesMode = true;
        dialog.emptySlot();
    }
    if (facilitiesMode) {
        game::Colony const* const colony = ownColony(ui, object);
        std::size_t const count = colony == nullptr ? 0 : colony->facilities.size();
        // Goes straight to act without a question, whatever the empire's confirm_scrap says.
        if (dialog.button("Scrap Facilities", !selectedSlots.empty())) act(ui, ScrapCode::ScrapFacilities);
        if (dialog.button("Select All", count > 0)) {
            selectedSlots.clear();
            for (std::size_t slot = 0; slot < count; ++slot) selectedSlots.push_back(static_cast<std::int64_t>(slot));
        }
        if (dialog.button("Select None", !selectedSlots.empty())) selectedSlots.clear();
    } else {
        // Fetched anew, because the row clicks handled in drawVehicles may have changed the
        // selection since the frame began.
        std::vector<game::VehicleId> const listed = listedVehicles(ui);
        std::vector<game::VehicleId> const chosen = chosenVehicles(ui);
        ScrapSelection const summary = running ? scrapSelection(*ui.session->rules, ui.session->state,
                                                                ui.session->empire, chosen)
                                               : ScrapSelection{};
        // The amounts in the question are those at the moment of the click. The number counts list
        // rows, so a group shown as "(x5)" is one vehicle here.
        if (dialog.button("Scrap", summary.scrap)) {
            confirmThenAct(ui, ScrapCode::Scrap,
                           core::format("Scrap {} for their raw materials? The empire gets back {} minerals, {} "
                                        "organics and {} radioactives.",
                                        countText(static_cast<std::int64_t>(chosen.size()), "vehicle", "vehicles"),
                                        summary.scrapValue.minerals, summary.scrapValue.organics,
                                        summary.scrapValue.radioactives));
        }
        if (dialog.button("Analyze", summary.analyze)) {
            confirmThenAct(ui, ScrapCode::Analyze,
                           "Take the selected vehicles apart to study their technology? They are lost, and nothing is "
                           "refunded.");
        }
        // Gives no command yet: it prepares the rows, and drawPicker opens the popup later in this
        // frame. Choosing a design there is the player's confirmation.
        if (dialog.button("Retrofit", summary.retrofit)) offerRetrofits(ui);
        // Mothballing and its reverse skip the question, unlike the actions that cost the player
        // the vehicle.
        if (dialog.button("Mothball", summary.mothball)) act(ui, ScrapCode::Mothball);
        if (dialog.button("Unmothball", summary.unmothball)) act(ui, ScrapCode::Unmothball);
        if (dialog.button("Self-Destruct", summary.selfDestruct)) {
            confirmThenAct(ui, ScrapCode::SelfDestruct, "Order the selected vehicles to destroy themselves?");
        }
        if (dialog.button("Fire On", summary.fireOn)) {
            confirmThenAct(ui, ScrapCode::FireOn,
                           "Order our own armed ships here to fire on the selected vehicles and destroy them?");
        }
        dialog.emptySlot();
        // Pressing the order already active does nothing; changing it empties the selection.
        if (dialog.toggleButton("Order By Name", !sortByClass)) setSortByClass(false);
        if (dialog.toggleButton("Order By Class", sortByClass)) setSortByClass(true);
        // Takes over the list as drawn in its current order, replacing what was selected before.
        if (dialog.button("Select All", !listed.empty())) selectedVehicles = listed;
        if (dialog.button("Select None", !selectedVehicles.empty())) selectedVehicles.clear();
    }
    closed = dialog.closeButton();
}

// Returns the design clicked in this frame, else nothing. Once the popup has begun, every path
// must reach EndPopup, so there is no early return after that point.
std::optional<std::int32_t> ScrapScreen::drawPicker(UiContext& ui) {
    // ImGui ties a popup to the ID stack it was opened from. The button only leaves a request, and
    // the popup is opened here, where it is also begun.
    if (pickerRequest) {
        ImGui::OpenPopup(kPickerTitle);
        pickerRequest = false;
    }
    if (!ui.beginCentredPopup(kPickerTitle, ImVec2(520, 440))) return std::nullopt;
    float const s = ui.uiScale();
    ImGuiStyle const& style = ImGui::GetStyle();
    std::optional<std::int32_t> chosen;
    ImGuiTableFlags const flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH | ImGuiTableFlags_ScrollY;
    // Reserves the height of the Cancel button and two item gaps, so the button stays in view
    // below the scrolling table.
    float const height = ImGui::GetContentRegionAvail().y - kPopupButtonHeight * s - 2 * style.ItemSpacing.y;
    if (retrofitChoices.empty()) {
        noticeText("No design of ours with this hull can be built now.");
    } else if (ImGui::BeginTable("##designs", 6, flags, ImVec2(0, height))) {
        // Freezes no column and one row, which keeps the header in place while the designs scroll.
        ImGui::TableSetupScrollFreeze(0, 1);
        ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed, 36 * s);
        ImGui::TableSetupColumn("Name", ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableSetupColumn("Size", ImGuiTableColumnFlags_WidthFixed, 96 * s);
        ImGui::TableSetupColumn("Min", ImGuiTableColumnFlags_WidthFixed, 56 * s);
        ImGui::TableSetupColumn("Org", ImGuiTableColumnFlags_WidthFixed, 56 * s);
        ImGui::TableSetupColumn("Rad", ImGuiTableColumnFlags_WidthFixed, 56 * s);
        ImGui::TableHeadersRow();
        game::GameState const* const state = ui.session == nullptr ? nullptr : &ui.session->state;
        for (RetrofitChoice const& choice : retrofitChoices) {
            // Looked up each frame by index, so no pointer into the game state is held while the
            // picker is open.
            game::Design const* const design = state == nullptr ? nullptr : designAt(*state, choice.design);
            std::string const name = design == nullptr ? std::string("?") : design->name;
            ImGui::TableNextRow(ImGuiTableRowFlags_None, 36 * s);
            ImGui::TableSetColumnIndex(0);
            // Every row uses the label "##row", so the design index on the ID stack is what tells
            // them apart. The matching PopID stands at the end of the row.
            ImGui::PushID(choice.design);
            // The selectable spans all columns, so a click anywhere in the row counts, and
            // allowing overlap lets the picture share its area.
            ImGuiSelectableFlags const rowFlags = ImGuiSelectableFlags_SpanAllColumns |
                                                  ImGuiSelectableFlags_AllowOverlap;
            // A row with a refusal can be clicked as well; the command is then submitted like the
            // others, and its outcome shows in the status line.
            if (ImGui::Selectable("##row", false, rowFlags, ImVec2(0, 34 * s))) chosen = choice.design;
            script::recordLastItem(name);
            // The click and hover tests refer to the item drawn last, so they must stay ahead of
            // the picture, or they would answer for that instead of the row.
            if (ImGui::IsItemClicked(ImGuiMouseButton_Right)) designReport.show(choice.design);
            if (ImGui::IsItemHovered() && !choice.refusal.empty()) {
                // Passed through "%s" so that a percent sign in the text is not read as a format.
                ImGui::SetTooltip("%s", choice.refusal.c_str());
            }
            ImGui::SameLine();
            ui.image(designHullPicture(ui, choice.design), ImVec2(32, 32));
            ImGui::TableSetColumnIndex(1);
            ImGui::TextUnformatted(name.c_str());
            ImGui::TableSetColumnIndex(2);
            ImGui::TextUnformatted(choice.size.c_str());
            std::array<std::int64_t, 3> const amounts{choice.cost.minerals, choice.cost.organics,
                                                      choice.cost.radioactives};
            // The first three columns are picture, name and size, so amount i goes to column 3 +
            // i: minerals to 3, organics to 4, radioactives to 5.
            for (std::size_t i = 0; i < amounts.size(); ++i) {
                ImGui::TableSetColumnIndex(static_cast<int>(3 + i));
                ImGui::TextUnformatted(std::to_string(amounts[i]).c_str());
            }
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
    // Read before the report is drawn further down, so an Escape pressed while it is open does not
    // close the picker as well.
    bool const reportOpen = ImGui::IsPopupOpen("Design Report###designreport");
    // The button has to be the first operand: behind another condition, short-circuiting would
    // leave it undrawn in some frames. Choosing a design closes the popup the same way.
    if (ImGui::Button("Cancel", ImVec2(-1, kPopupButtonHeight * s)) ||
        (!reportOpen && ImGui::IsKeyPressed(ImGuiKey_Escape, false)) || chosen) {
        ImGui::CloseCurrentPopup();
    }
    // Drawn before EndPopup so that the report nests inside the picker and opens on top of it
    // without closing it.
    designReport.draw(ui);
    ImGui::EndPopup();
    return chosen;
}

}  // namespace vastrel::client::classic
