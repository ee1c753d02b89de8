/*
 * Runs the construction queue window, either for one colony or vehicle or for several tagged
 * queues at once. Each frame drawBody looks up the queue, rebuilds the rows and the schedule,
 * draws header, lists and details, and then handles the buttons and popups. With one builder,
 * changes go to the session as commands straight away. In multi-add they collect in ownQueue and
 * are submitted when the window closes. Questions and pickers answer in later frames, so what they
 * refer to is kept in members such as pendingConfirm, pendingOrder and amountRow until then.
 */
#include "client/classic/windows/colony/set_queue_screen.h"

#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/multi_add.h"
#include "client/classic/windows/colony/queue_actions.h"
#include "client/classic/windows/colony/set_queue_opening.h"
#include "client/classic/windows/parts/colony_queues.h"
#include "client/classic/windows/parts/widget_colours.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/model/colony.h"
#include "game/model/vehicle.h"
#include "game/rules/rules.h"
#include "ruleset/settings.h"

#include <imgui.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>
#include <utility>

namespace vastrel::client::classic {
namespace {

// ImGui takes the window's identity from the part beginning with ###, so the title before it can
// be reworded without the window losing its stored state.
constexpr char const* kTitle = "Set Construction Queue###set-queue";
constexpr float kColumnWidth = 190;
// Used only to reserve room below the lists. drawDetails draws the panel with a constant of its
// own, and the two values must stay equal.
constexpr float kDetailHeight = 150;
constexpr ImVec4 kLabelBlue{112 / 255.0F, 156 / 255.0F, 1.0F, 1.0F};

void labelText(char const* label) { ImGui::TextColored(kLabelBlue, "%s", label); }

void appendWithComma(std::string& text, std::string_view part) {
    if (!text.empty()) text += ", ";
    text += part;
}

// Joins the states that apply, in a fixed order. A held queue in its third emergency turn of ten
// that also repeats reads "On hold, Emergency (3 of 10 turns used), Repeat". Emergency hides the
// slow turns, and a queue with none of these reads "Normal".
std::string modeText(game::Rules const& rules, game::ConstructionQueue const& queue) {
    std::string text;
    if (queue.on_hold != 0) appendWithComma(text, "On hold");
    if (queue.emergency != 0) {
        // A negative setting is shown as 0.
        auto const most = std::max<std::int64_t>(0, rules.settings.integer("Maximum Emergency Build Turns", 10));
        appendWithComma(text, core::format("Emergency ({} of {} turns used)", queue.emergency_turns, most));
    } else if (queue.slow_turns > 0) {
        appendWithComma(text, core::format("Slow ({} turns left)", queue.slow_turns));
    }
    if (queue.repeat != 0) appendWithComma(text, "Repeat");
    return text.empty() ? std::string("Normal") : text;
}

// Waypoints are counted from 0 in the data and from 1 on screen, so index 2 reads "Waypoint 3". A
// negative index means that no waypoint is chosen; an index beyond the empire's list is shown the
// same way.
std::string moveToText(game::GameState const& state, game::Empire const& empire, game::EmpireId viewer,
                       std::int32_t waypoint) {
    if (waypoint < 0 || waypoint >= static_cast<std::int32_t>(empire.waypoints.size())) return "None";
    game::Waypoint const& point = empire.waypoints[static_cast<std::size_t>(waypoint)];
    if (!point.set) return core::format("Waypoint {} (not set)", waypoint + 1);
    std::string const name = point.name.empty() ? core::format("Waypoint {}", waypoint + 1) : point.name;
    return core::format("{} ({})", name, locationName(state, point.location, viewer));
}

// The tip of the last item while it is hovered, also while it is disabled;
// wrapped at 24 times the font size.
void itemTooltip(char const* tip) {
    // IsItemHovered asks about the item drawn last, so this must be called directly after the
    // button it explains. The flag is needed because ImGui does not otherwise report a disabled
    // item as hovered.
    if (tip == nullptr || !ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
    ImGui::BeginTooltip();
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 24);
    ImGui::TextUnformatted(tip);
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

// The press is stored first and returned after the tip, which keeps the tip next to its button. A
// null tip shows nothing, as for the four tabs.
bool tabButtonWithTip(Dialog& dialog, std::string_view label, bool selected, bool enabled, char const* tip) {
    bool const pressed = dialog.toggleButton(label, selected, enabled);
    itemTooltip(tip);
    return pressed;
}

bool checkButtonWithTip(Dialog& dialog, std::string_view label, bool checked, char const* tip, bool enabled = true) {
    bool const pressed = dialog.checkButton(label, checked, enabled);
    itemTooltip(tip);
    return pressed;
}

}  // namespace

// Multi-add comes before a vehicle, and a vehicle before an object; -1 stands for an id that was
// not given. With none of them the target keeps no id, and firstFrame chooses a colony, since the
// session is not at hand here.
SetQueueScreen::SetQueueScreen(ScreenArgs const& args) {
    if (args.text == "multiadd") {
        multiAdd = true;
        tagged = multiAddQueues();
    } else if (args.vehicle != -1) {
        target.vehicle = game::VehicleId{args.vehicle};
    } else if (args.object != -1) {
        target.planet = game::ObjectId{args.object};
    }
    confirm.title = "Confirm";
}

// The reports are drawn after drawBody has returned and its Dialog has been destroyed, so they
// stand outside that window. They are also drawn when drawBody returns early, for instance because
// the dialog is not visible.
bool SetQueueScreen::draw(UiContext& ui) {
    bool const open = drawBody(ui);
    itemReport.draw(ui);
    designReport.draw(ui);
    colonyReport.draw(ui);
    return open;
}

void SetQueueScreen::firstFrame(UiContext& ui) {
    // Set before the early return below, so this setup runs once even when the empire is not
    // found.
    initialised = true;
    ClassicSession const& session = *ui.session;
    game::Empire const* const empire = session.state.findEmpire(session.empire);
    if (!multiAdd && target.planet.isNone() && target.vehicle.isNone()) {
        target = defaultQueueBuilder(session.state, session.empire);
    }
    if (empire == nullptr) return;
    game::InterfaceOptions const& options = empire->interface_settings;
    onlyLatest = options.latest_construction_only != 0;
    if (multiAdd) {
        // Starting from "not empty" matters: with no tagged queue the loop does not run, and a
        // plain true would claim that all of them can build ships. One queue that cannot is enough
        // to make the result false.
        allCanBuildShips = !tagged.empty();
        for (QueueRef const& each : tagged) {
            allCanBuildShips = allCanBuildShips &&
                               builderCanBuildKind(*session.rules, session.state, session.empire, each, BuildKind::Ships);
        }
        allCanBuildUnits = !tagged.empty();
        for (QueueRef const& each : tagged) {
            if (!allCanBuildUnits) break;
            allCanBuildUnits = builderCanBuildKind(*session.rules, session.state, session.empire, each, BuildKind::Units);
        }
        // Ships is preferred, then Units; when the tagged queues can share neither, Ships is still
        // the tab shown.
        tab = allCanBuildShips ? ChoiceTab::Ships : allCanBuildUnits ? ChoiceTab::Units : ChoiceTab::Ships;
        return;
    }
    tab = openingTab(*session.rules, session.state, target, options.set_queue_tab);
}

bool SetQueueScreen::drawBody(UiContext& ui) {
    ClassicSession* const session = ui.session;
    if (session != nullptr && !initialised) firstFrame(ui);
    game::ConstructionQueue const* queue = nullptr;
    if (session != nullptr) {
        if (multiAdd) {
            // Queues can disappear while the window is open, so the tagged ones are looked up
            // again in every frame. When none is left, queue stays null and the window shows that
            // there is no queue.
            std::erase_if(tagged, [&](QueueRef const& each) {
                return findQueue(session->state, session->empire, each) == nullptr;
            });
            if (!tagged.empty()) queue = &ownQueue;
        } else {
            queue = findQueue(session->state, session->empire, target);
        }
    }
    Dialog dialog(ui, kTitle, DialogSize::Tall, kColumnWidth);
    // Nothing is drawn, but the screen stays open: false is the answer that closes it.
    if (!dialog.visible) return true;
    ui.coverWindow();
    dialog.content();
    // Without a queue the window offers only its Close button, and closing on this path neither
    // submits multi-add items nor stores the tab.
    if (queue == nullptr) {
        drawNoQueue(ui);
        dialog.buttons();
        return !dialog.closeButton();
    }
    game::Rules const& rules = *session->rules;
    game::GameState const& state = session->state;
    // The tagged queues may have different rates, so multi-add works with an empty one, and the
    // lists show "--" for its times.
    rate = multiAdd ? game::Resources{} : rules.constructionRate(state, session->empire, target);
    if (!multiAdd) drawHeader(ui, *queue);
    // Cleared before the lists are drawn, so that drawDetails shows what the mouse points at in
    // this frame and not a row from an earlier one.
    hoveredAvailableSet = false;
    hoveredQueuedSet = false;

    // Built anew in each frame from the current tab and filter, so an index into rows holds only
    // until the next frame. Anything needed for longer, such as the Amount picker's row, is
    // copied.
    rows = availableRows(rules, state, session->empire, multiAdd ? QueueRef{} : target, tab, onlyLatest, rate, tagged);
    schedule = queueSchedule(rules, state, *queue, rate);
    ImGuiStyle const& style = ImGui::GetStyle();
    // The room kept free below the lists: the details panel, one line of status text and two
    // spacings. At scale 1 with a line of 17 and a spacing of 4 that is 150 + 17 + 8 = 175, so 600
    // available leaves 425 for the lists. With 200 available the result would be 25, and the floor
    // of 60 applies.
    float const below = (kDetailHeight * ui.uiScale()) + ImGui::GetTextLineHeightWithSpacing() + (2 * style.ItemSpacing.y);
    float const height = std::max(60.0F, ImGui::GetContentRegionAvail().y - below);
    drawAvailable(ui, height);
    ImGui::SameLine();
    // The available list's clicks may have changed the queue.
    queue = multiAdd ? &ownQueue : findQueue(state, session->empire, target);
    if (queue == nullptr) {
        // Ends the line that SameLine kept open, so the status text does not land beside the
        // available list.
        ImGui::NewLine();
    } else {
        drawQueue(ui, *queue, height);
        // Looked up again because a click in drawQueue may have removed an item or changed the
        // session's queues since the last lookup.
        queue = multiAdd ? &ownQueue : findQueue(state, session->empire, target);
    }
    if (queue != nullptr) drawDetails(ui, *queue);
    status.print();

    dialog.buttons();
    drawTabs(ui, dialog);
    if (checkButtonWithTip(dialog, "Only Latest", onlyLatest,
                           "Show only the newest level of each facility and no obsolete designs")) {
        onlyLatest = !onlyLatest;
        if (game::Empire const* const empire = state.findEmpire(session->empire)) {
            // The options are stored as a whole, so the current set is copied and one field is
            // changed; starting from an empty set would reset all the others.
            game::InterfaceOptions options = empire->interface_settings;
            options.latest_construction_only = onlyLatest ? 1 : 0;
            (void)ui.setInterfaceOptions(options);
        }
    }
    if (queue != nullptr) drawSwitches(ui, dialog, *queue);
    // Multi-add's items are submitted here and nowhere else; until this point they exist only in
    // ownQueue. The popups below are skipped in this last frame.
    if (dialog.closeButton()) {
        carryOutMultiAdd(ui);
        storeTab(ui);
        return false;
    }
    // The popups come after the lists and buttons, so a question opened by a click above is
    // already drawn in the same frame.
    answerConfirmation(ui);
    drawQueuePopups(ui);
    drawAmountPicker(ui);
    drawMessages(ui);
    return true;
}

void SetQueueScreen::drawNoQueue(UiContext& ui) {
    ui.heading("No queue");
    ImGui::TextWrapped("This queue no longer exists, or we have no colony that can build.");
}

// Runs only for a single builder and uses the rate that drawBody has just set. At most one of
// colony and vehicle is found, and planet is looked up through the colony, so wherever planet is
// set, colony can be used without a test.
void SetQueueScreen::drawHeader(UiContext& ui, game::ConstructionQueue const& queue) {
    ClassicSession const& session = *ui.session;
    game::Rules const& rules = *session.rules;
    game::GameState const& state = session.state;
    game::Empire const* const empire = state.findEmpire(session.empire);
    game::Colony const* const colony = target.isColony() ? state.findColony(target.planet) : nullptr;
    game::Vehicle const* const vehicle = target.isColony() ? nullptr : state.findVehicle(target.vehicle);
    game::Object const* const planet = colony != nullptr ? state.findObject(colony->planet) : nullptr;

    ImGui::BeginGroup();
    Picture picture;
    if (planet != nullptr && ui.textures != nullptr && planet->sector_type >= 0 &&
        static_cast<std::size_t>(planet->sector_type) < rules.sectTypes.size()) {
        picture = ui.textures->planetPicture(rules.sectTypes[static_cast<std::size_t>(planet->sector_type)].pictureNumber);
    } else if (vehicle != nullptr) {
        picture = vehiclePortrait(ui, *vehicle);
    }
    ui.image(picture, ImVec2(72, 72));
    ImGui::SameLine();
    ImGui::BeginGroup();
    if (planet != nullptr) {
        ui.heading(planet->name);
        game::System const* const system = state.findSystem(planet->system);
        ImGui::Text("%s, %s", colony->colony_type.c_str(), system != nullptr ? system->name.c_str() : "");
    } else if (vehicle != nullptr) {
        ui.heading(vehicle->name);
        std::string designName;
        if (vehicle->design >= 0 && static_cast<std::size_t>(vehicle->design) < state.designs.size()) {
            designName = state.designs[static_cast<std::size_t>(vehicle->design)].name;
        }
        ImGui::Text("%s at %s", designName.c_str(), locationName(state, vehicle->location, session.empire).c_str());
    }
    ImVec2 const rateMin = ImGui::GetCursorScreenPos();
    labelText("Rate");
    ImGui::SameLine(84 * ui.uiScale());
    ui.resourceAmounts(rate, true);
    if (rate.minerals == 0 && rate.organics == 0 && rate.radioactives == 0) {
        ImGui::SameLine();
        ImGui::TextUnformatted("(no construction rate)");
    }
    labelText("Stockpile");
    ImGui::SameLine(84 * ui.uiScale());
    ui.resourceAmounts(empire != nullptr ? empire->stored : game::Resources{}, true);
    ImVec2 const rateMax = ImGui::GetItemRectMax();
    // Covers the Rate and Stockpile lines together, from the cursor position before the first to
    // the end of the last item drawn. It is kept at least 1 wide so that the area is never empty.
    if (ui.tagging) ui.tagArea("set-queue:rate", rateMin, ImVec2(std::max(rateMax.x, rateMin.x + 1), rateMax.y));
    ImGui::EndGroup();
    // At 340, or clear of a long stockpile line.
    float const leftEnd = ImGui::GetItemRectMax().x - ImGui::GetWindowPos().x + ImGui::GetStyle().ItemSpacing.x;
    ImGui::SameLine(std::max(340 * ui.uiScale(), leftEnd));
    ImGui::BeginGroup();
    std::vector<std::pair<char const*, std::string>> lines;
    if (colony != nullptr) {
        auto const built = static_cast<std::int32_t>(colony->facilities.size());
        lines.emplace_back("Facilities", core::format("{} / {} ({} free)", built, rules.maxFacilities(state, *colony),
                                                      freeFacilitySlots(rules, state, *colony)));
        lines.emplace_back("Population", core::format("{}M", colony->totalPopulation()));
        lines.emplace_back("Cargo", core::format("{} / {} kT", rules.cargoUsed(state, colony->cargo),
                                                 rules.colonyCargoCapacity(state, *colony)));
    } else if (vehicle != nullptr) {
        lines.emplace_back("Cargo", core::format("{} / {} kT", rules.cargoUsed(state, vehicle->cargo),
                                                 rules.cargoCapacity(state, *vehicle)));
    }
    lines.emplace_back("Mode", modeText(rules, queue));
    if (empire != nullptr) lines.emplace_back("New ships to", moveToText(state, *empire, session.empire, queue.auto_waypoint));
    // The values stand clear of the longest label in the font in use while
    // the longest value fits beside it; else the values keep their room and
    // the labels are cut, never below 90.
    float const spacing = ImGui::GetStyle().ItemSpacing.x;
    float labels = 0;
    float values = 0;
    for (auto const& [label, value] : lines) {
        labels = std::max(labels, ImGui::CalcTextSize(label).x + spacing);
        values = std::max(values, ImGui::CalcTextSize(value.c_str()).x);
    }
    float const room = ImGui::GetContentRegionAvail().x;
    // At scale 1 with labels of 110, values of 200 and room for 400, the labels keep their 110. If
    // the values need 320, only 80 is left for the labels, and the minimum of 90 applies.
    float const column = std::max(90.0F, std::min(labels, room - values) / ui.uiScale());
    for (auto const& [label, value] : lines) ui.labelValue(label, value, column);
    if (colony != nullptr && colony->totalPopulation() == 0) {
        ImGui::TextColored(colony_colours::kError, "A colony without population cannot build.");
    }
    ImGui::EndGroup();
    // Closing the outer group makes the whole header one ImGui item, so the recorded name and the
    // right-click test below cover the picture and both columns.
    ImGui::EndGroup();
    script::recordLastItem("set-queue:owner");
    if (ImGui::IsItemHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Right)) {
        if (colony != nullptr) colonyReport.showPlanet(colony->planet);
        else if (vehicle != nullptr) colonyReport.showVehicle(vehicle->id);
    }
}

// Opens the report for a right-clicked row in either list. An index that is negative, or a design
// beyond the session's list, opens nothing.
void SetQueueScreen::showReport(UiContext const& ui, game::QueueItem const& item) {
    if (item.kind == game::kQueueItemVehicle) {
        if (item.design >= 0 && static_cast<std::size_t>(item.design) < ui.session->state.designs.size()) {
            designReport.show(item.design);
        }
        return;
    }
    if (item.facility >= 0) itemReport.show(ItemRef{ItemKind::Facility, static_cast<std::uint32_t>(item.facility), -1});
}

// Decides in each frame which tabs can be pressed. A vehicle can always choose Ships but not
// Facilities; a planet needs a colony that the rules allow to build before Ships is offered, the
// same test that openingTab makes.
void SetQueueScreen::drawTabs(UiContext& ui, Dialog& dialog) {
    ClassicSession const& session = *ui.session;
    bool const vehicle = !multiAdd && !target.isColony();
    bool shipsEnabled = false;
    if (multiAdd) {
        shipsEnabled = allCanBuildShips;
    } else if (vehicle) {
        shipsEnabled = true;
    } else if (game::Colony const* const colony = session.state.findColony(target.planet)) {
        shipsEnabled = session.rules->colonyCanBuild(*colony);
    }
    struct Tab {
        char const* label;
        char const* slug;
        ChoiceTab tab;
        bool enabled;
    };
    Tab const tabs[] = {
        {"Ships", "ships", ChoiceTab::Ships, shipsEnabled},
        {"Facilities", "facilities", ChoiceTab::Facilities, !multiAdd && !vehicle},
        {"Units", "units", ChoiceTab::Units, !multiAdd || allCanBuildUnits},
        {"Upgrades", "upgrades", ChoiceTab::Upgrades, !multiAdd},
    };
    for (Tab const& each : tabs) {
        bool const selected = tab == each.tab;
        // The lists have already been drawn when the tabs are, so a newly chosen tab shows its
        // rows from the next frame on.
        if (tabButtonWithTip(dialog, each.label, selected, each.enabled, nullptr)) tab = each.tab;
        ui.tagWindowItem(each.slug, selected);
    }
}

// The three check buttons show the flags stored in the queue and keep no copy, so a press submits
// a command with one flag flipped and the button follows the stored result. In multi-add they are
// disabled, because there is no single queue to change.
void SetQueueScreen::drawSwitches(UiContext& ui, Dialog& dialog, game::ConstructionQueue const& queue) {
    game::Rules const& rules = *ui.session->rules;
    bool const single = !multiAdd;
    std::string const emergencyTip =
        emergencyTooltip(queue, rules.settings.integer("Construction Queue Emergency Build Rate Percent", 150),
                         rules.settings.integer("Maximum Emergency Build Turns", 10));
    if (checkButtonWithTip(dialog, "Emergency Build", queue.emergency != 0, emergencyTip.c_str(),
                           single && emergencyClickable(queue))) {
        (void)status.submit(ui, flippedFlags(target, queue, QueueSwitch::Emergency));
    }
    if (checkButtonWithTip(dialog, "Repeat Build", queue.repeat != 0, "Keep rebuilding the top item", single)) {
        (void)status.submit(ui, flippedFlags(target, queue, QueueSwitch::Repeat));
    }
    if (checkButtonWithTip(dialog, "Queue On Hold", queue.on_hold != 0, "Freeze the queue; nothing is spent", single)) {
        (void)status.submit(ui, flippedFlags(target, queue, QueueSwitch::OnHold));
    }
    if (dialog.button("Set Move To", single)) waypointPicker.openRequest = true;
    itemTooltip("New ships built here get orders to move to a waypoint");
    if (dialog.button("Clear Move To", single && queue.auto_waypoint >= 0)) {
        (void)status.submit(ui, moveToFlags(target, queue, -1));
    }
    if (dialog.button("Fill Queue", single)) {
        queueTypes.selectedType = -1;
        queueTypes.open();
    }
    bool const clearable = multiAdd ? !ownQueue.items.empty() : clearQueueEnabled(queue);
    if (dialog.button("Clear Queue", clearable)) {
        // Multi-add's list has no progress to lose, so it is emptied without a question.
        if (!multiAdd && clearQueueAsks(queue, confirmFirstItem(ui))) {
            pendingConfirm = PendingConfirm::ClearQueue;
            confirm.open("Remove every item from this queue? The progress on the item being built is lost.",
                         "Remove All Queue Items");
        } else {
            clearQueue(ui);
        }
    }
    if (dialog.button("Reorder Queue", queue.items.size() > 1)) {
        // Remembered so that drawQueuePopups can drop an order made for a different number of
        // items.
        reorderCount = queue.items.size();
        std::vector<std::string> labels;
        for (game::QueueItem const& item : queue.items) labels.push_back(queueItemLabel(rules, ui.session->state, item));
        reorder.open(std::move(labels), "Reorder");
    }
}

// Tells whether the player wants to be asked before progress on the first item is lost. Without a
// session or an empire the answer is no, and the action goes ahead unasked.
bool SetQueueScreen::confirmFirstItem(UiContext const& ui) const {
    if (ui.session == nullptr) return false;
    game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
    return empire != nullptr && empire->interface_settings.confirm_delete_first_queue_item != 0;
}

// The qualified classic::clearQueue below is needed: inside this class the plain name finds this
// method first, and the free function would be hidden. The same holds for reorderQueue and
// carryOutMultiAdd.
void SetQueueScreen::clearQueue(UiContext& ui) {
    if (multiAdd) {
        ownQueue.items.clear();
        return;
    }
    if (ui.session == nullptr) return;
    (void)classic::clearQueue(ui.session->state, ui.session->empire, target, statusSink(ui, status));
}

void SetQueueScreen::reorderQueue(UiContext& ui, std::vector<std::size_t> const& newOrder) {
    if (multiAdd) {
        // When reorderedItems gives no list, ownQueue keeps its present order.
        if (auto reordered = reorderedItems(ownQueue.items, newOrder)) ownQueue.items = std::move(*reordered);
        return;
    }
    if (ui.session == nullptr) return;
    (void)classic::reorderQueue(ui.session->state, ui.session->empire, target, newOrder, statusSink(ui, status));
}

void SetQueueScreen::drawQueuePopups(UiContext& ui) {
    if (ui.session == nullptr) return;
    // The dialog may stay open while the queue changes. If 5 items were listed, only an order of 5
    // is accepted, and one of another length is dropped without a message.
    if (std::optional<std::vector<std::size_t>> const order = reorder.draw(ui); order && order->size() == reorderCount) {
        if (!multiAdd && reorderAsks(*order, confirmFirstItem(ui))) {
            // The order is handed over in this frame only, so it is copied for answerConfirmation
            // to use when the player has agreed.
            pendingOrder = *order;
            pendingConfirm = PendingConfirm::Reorder;
            confirm.open("Another item will be built first. The progress on the item being built now is lost.",
                         "Move First Queue Item");
        } else {
            reorderQueue(ui, *order);
        }
    }
    // Moving to a waypoint and queue types concern one stored queue, so multi-add ends here.
    if (multiAdd) return;
    game::ConstructionQueue const* const queue = findQueue(ui.session->state, ui.session->empire, target);
    if (queue == nullptr) return;
    // A copy, because the popups below submit commands that can change the stored queue while they
    // still read from it.
    game::ConstructionQueue const shown = *queue;
    waypointPicker.draw(ui, target, shown, status);
    QueueTypeAsk const asks = queueTypes.draw(ui, target, shown, status);
    for (std::string& warning : queueTypes.warnings) messages.push_back({"Warning", std::move(warning)});
    // The texts were moved into messages; the emptied entries must go too, or the next frame would
    // push blank warnings.
    queueTypes.warnings.clear();
    if (asks == QueueTypeAsk::AddTypeName) {
        namePrompt.open("Queue Type Name", "Queue Type Name", "");
    } else if (asks == QueueTypeAsk::KeepOnComputerName) {
        namePrompt.open("Queue Type Name", "A name for this queue, kept on this computer for every game:", "");
    }
    // The name arrives some frames after the request, when asks is Nothing again. The last real
    // request is therefore kept, so that nameGiven knows what the name is for.
    if (asks != QueueTypeAsk::Nothing) promptAsks = asks;
    if (std::optional<std::string> const name = namePrompt.draw(ui)) {
        queueTypes.nameGiven(ui, promptAsks, *name, shown, status);
    }
}

// Called as the window closes. An empty list returns before anything is submitted and leaves the
// previous report as it is.
void SetQueueScreen::carryOutMultiAdd(UiContext& ui) {
    if (!multiAdd || ownQueue.items.empty() || ui.session == nullptr) return;
    tagged = liveQueues(ui.session->state, ui.session->empire, tagged);
    ClassicSession& session = *ui.session;
    multiAddReport() = classic::carryOutMultiAdd(tagged, ownQueue.items,
                                                 [&](game::cmd::Command const& command) { return session.submit(command); });
}

void SetQueueScreen::storeTab(UiContext& ui) {
    if (ui.session == nullptr) return;
    game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
    if (empire == nullptr) return;
    game::InterfaceOptions options = empire->interface_settings;
    // Written as a byte, which openingTab turns back into a tab the next time the window opens on
    // a single builder.
    options.set_queue_tab = static_cast<std::uint8_t>(tab);
    (void)ui.setInterfaceOptions(options);
}

// Checks the build first and changes the queue only if no refusal comes back. In multi-add the
// item goes into ownQueue; otherwise it is submitted, and the session may still refuse it, in
// which case its text is shown in the same way.
void SetQueueScreen::addItem(UiContext& ui, AvailableRow const& row, std::int32_t count) {
    if (ui.session == nullptr) return;
    ClassicSession& session = *ui.session;
    game::Rules const& rules = *session.rules;
    if (!multiAdd && row.item.kind == game::kQueueItemFacility && target.isColony() && row.item.facility >= 0 &&
        !systemWideAbilitiesPresent(rules, session.state, session.empire, target.planet,
                                    static_cast<std::uint32_t>(row.item.facility))
             .empty()) {
        // This is only a note: the method goes on, and the facility is still queued if the rules
        // accept it.
        messages.push_back({"Note", "A facility with similar system-wide abilities already exists in this system."});
    }
    game::QueueItem item = row.item;
    // Keeps the count within 1 and the command's limit, so an amount of 0 from One Turn's Worth
    // adds a single item.
    item.count = std::clamp(count, 1, game::cmd::kMaxQueueItemCount);
    std::string refusal;
    if (multiAdd) {
        // The item must suit all tagged queues. If the second of three refuses, the third is not
        // asked and nothing is placed for any of them.
        for (QueueRef const& each : tagged) {
            refusal = rules.checkBuild(session.state, session.empire, each, item);
            if (!refusal.empty()) break;
        }
    } else {
        refusal = rules.checkBuild(session.state, session.empire, target, item);
    }
    if (!refusal.empty()) {
        messages.push_back({"Warning", refusalSentence(refusal)});
        return;
    }
    if (multiAdd) {
        ownQueue.items.push_back(item);
        status = StatusText{core::format("Placed {}", queueItemLabel(rules, session.state, item)), false};
        return;
    }
    game::CommandResult const result = session.submit(game::cmd::QueueAdd{target, item, -1});
    if (!result.ok) {
        messages.push_back({"Warning", refusalSentence(result.text)});
        return;
    }
    status = StatusText{core::format("Queued {}", queueItemLabel(rules, session.state, item)), false};
}

// The range check protects the local list, where erasing past the end would be undefined. For a
// stored queue the index is sent with the command.
void SetQueueScreen::removeItem(UiContext& ui, std::size_t index) {
    if (multiAdd) {
        if (index < ownQueue.items.size()) ownQueue.items.erase(ownQueue.items.begin() + static_cast<std::ptrdiff_t>(index));
        return;
    }
    (void)status.submit(ui, game::cmd::QueueRemove{target, static_cast<std::uint32_t>(index)});
}

void SetQueueScreen::answerConfirmation(UiContext& ui) {
    bool const yes = confirm.draw(ui);
    if (!yes) return;
    // Reset before the action runs, so that one yes carries out one action and a later answer
    // cannot repeat it.
    PendingConfirm const answered = std::exchange(pendingConfirm, PendingConfirm::None);
    switch (answered) {
    case PendingConfirm::None: break;
    case PendingConfirm::ClearQueue: clearQueue(ui); break;
    case PendingConfirm::RemoveFirst: removeItem(ui, 0); break;
    case PendingConfirm::Reorder: reorderQueue(ui, pendingOrder); break;
    }
}

// amountCounts and options are filled in step, because drawAmountPicker uses the picked position
// as an index into amountCounts. With One Turn's Worth in front, position 3 means 10; without it,
// position 3 means 15. Adding to one list without the other would shift the amounts.
void SetQueueScreen::openAmountPicker(UiContext& ui, AvailableRow const& row) {
    amountCounts.clear();
    std::vector<Picker::Item> options;
    // One Turn's Worth depends on the rate, which is empty in multi-add, so it is offered only for
    // a single builder and a design that exists.
    if (!multiAdd && ui.session != nullptr && row.item.design >= 0 &&
        static_cast<std::size_t>(row.item.design) < ui.session->state.designs.size()) {
        game::Design const& design = ui.session->state.designs[static_cast<std::size_t>(row.item.design)];
        amountCounts.push_back(designOneTurnsWorth(*ui.session->rules, ui.session->state, design, rate));
        options.push_back({"One Turn's Worth", {}, true, {}});
    }
    for (std::int32_t const count : kAmountCounts) {
        amountCounts.push_back(count);
        options.push_back({core::format("{}", count), {}, true, {}});
    }
    // A copy, since rows is rebuilt while the picker is open.
    amountRow = row;
    amountPicker.open("Amount", std::move(options), -1);
}

void SetQueueScreen::drawAmountPicker(UiContext& ui) {
    std::optional<std::size_t> const picked = amountPicker.draw(ui);
    if (picked && *picked < amountCounts.size()) addItem(ui, amountRow, amountCounts[*picked]);
}

// Shows the waiting messages one at a time, oldest first. The next one appears only after the
// front one has been confirmed.
void SetQueueScreen::drawMessages(UiContext& ui) {
    if (messages.empty()) return;
    // The running number gives each box its own identity, so that two messages titled "Warning" in
    // a row do not share one popup that has just been closed.
    std::string const name = core::format("{}###messagebox{}", messages.front().title, messagesShown);
    // Opened only when it is not open yet; calling OpenPopup in each frame would keep starting it
    // afresh.
    if (!ImGui::IsPopupOpen(name.c_str())) ImGui::OpenPopup(name.c_str());
    if (!ui.beginCentredPopup(name.c_str(), ImVec2(400, 150))) return;
    ui.coverWindow();
    ImGui::TextWrapped("%s", messages.front().text.c_str());
    PopupButton const ok{"OK", true};
    bool const closed = popupButtonRow(ui, &ok, 1) == 0 || confirmKeys();
    if (closed) {
        ImGui::CloseCurrentPopup();
        // Removed only now, because the text drawn above is read from the front entry.
        messages.pop_front();
        ++messagesShown;
    }
    ImGui::EndPopup();
}

std::unique_ptr<Screen> makeSetQueueScreen(ScreenId, ScreenArgs args) { return std::make_unique<SetQueueScreen>(args); }

}  // namespace vastrel::client::classic
