/*
 * Runs the window where units aboard the player's ships and colonies at one place are launched
 * into space and unit groups there are taken back aboard. Each visible frame settles the place,
 * rebuilds the holders and groups found there, draws them as a panel and gets the clicks back as
 * indexes into those lists. Clicks are answered after the drawing, while the lists they refer to
 * are still in place. The chosen holder is the source of launches and the target of recoveries,
 * and both are previewed against the current state before a command is submitted. The units step
 * comes from the empire's interface options, with a pending record that holds a choice whose save
 * was refused.
 */
#include "client/classic/windows/ships/launch_recover_screen.h"

#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/design_lookup.h"
#include "client/classic/windows/parts/launch_panel.h"
#include "client/classic/windows/parts/list_pictures.h"
#include "client/classic/windows/parts/popups.h"
#include "client/classic/windows/parts/ship_lookups.h"
#include "client/classic/windows/parts/ship_popups.h"
#include "client/classic/windows/parts/ship_rows.h"
#include "client/classic/windows/parts/status_line.h"
#include "client/classic/windows/parts/vehicle_lists.h"
#include "core/format.h"
#include "game/commands/records/empire_commands.h"
#include "game/commands/records/vehicle_commands.h"
#include "game/model/empire.h"
#include "game/movement/unit_transfer.h"
#include "game/queries/unit_stacks.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
// Indexed together with the left and capacity arrays of the launch rates, so the order here must
// match theirs or a rate is shown under the wrong kind.
constexpr std::array<char const*, 4> kKindNames{"Fighters", "Satellites", "Mines", "Drones"};

// A design that cannot be found shows as a question mark, so a row can still be drawn for it.
std::string designName(game::GameState const& state, std::int32_t design) {
    game::Design const* const found = designAt(state, design);
    return found == nullptr ? std::string("?") : found->name;
}

LaunchStackRow stackRow(UiContext const& ui, game::UnitStack const& stack) {
    return LaunchStackRow{stack.design, designName(ui.session->state, stack.design),
                          designHullPicture(ui, stack.design), stack.count};
}

// Amounts are counted in 64 bits but commands carry 32, so a larger one is capped before the cast
// instead of wrapping: 3000000000 becomes 2147483647, while 250 stays 250.
std::int32_t commandAmount(std::int64_t amount) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(amount, std::numeric_limits<std::int32_t>::max()));
}

class LaunchRecoverScreen final : public Screen {
public:
    // A vehicle argument takes precedence over an object argument, so the holder starts with at
    // most one of the two set. Vehicle 7 with object 12 gives vehicle 7 and no planet; vehicle -1
    // with object 12 gives planet 12.
    explicit LaunchRecoverScreen(ScreenArgs const& args)
        : carrier_{game::VehicleId{args.vehicle},
                   args.vehicle == -1 ? game::ObjectId{args.object} : game::ObjectId::none()} {}

    bool draw(UiContext& ui) override;

private:
    void findPlace(UiContext const& ui);
    void loadStep(UiContext& ui);
    // Submits the units step; a refusal waits in the pending record.
    void saveStep(UiContext& ui);
    [[nodiscard]] LaunchPanel panelOf(UiContext const& ui) const;
    [[nodiscard]] game::UnitStacks aboard(UiContext const& ui, LaunchHolder const& holder) const;
    void launch(UiContext& ui, std::size_t stack);
    void recover(UiContext& ui, game::Vehicle const& group, std::int32_t design);
    void submit(UiContext const& ui, game::cmd::Command const& command);

    // Empty until findPlace finds something of the player's, then kept for the life of the window,
    // so choosing another holder does not change the place shown.
    std::optional<game::Location> location_;
    // The chosen holder. Both ids are none when nothing here can carry units, and recover tests
    // for exactly that.
    LaunchHolder carrier_;
    std::uint8_t unitsStep_ = 0;
    // Stays false while there is no session or empire, so loading is tried again on later frames;
    // once true, the player's choice is no longer overwritten from the options.
    bool stepLoaded_ = false;
    StatusLine status_;
    ReportPopup report_;
    Notice notice_;
    // What the panel showed this frame, for its clicks.
    std::vector<LaunchHolder> carriers_;
    // Ids rather than pointers, because a command submitted for one click may change the state
    // before the next click is handled; each group is looked up again by id.
    std::vector<game::VehicleId> groups_;
};

// Tries the holder asked for first, then the default colony, then the default vehicle. It runs on
// each frame until one of them yields a location.
void LaunchRecoverScreen::findPlace(UiContext const& ui) {
    if (location_ || ui.session == nullptr) return;
    game::GameState const& state = ui.session->state;
    if (game::Vehicle const* const own = ownVehicle(ui, carrier_.vehicle)) {
        location_ = own->location;
    } else if (ownColony(ui, carrier_.planet) != nullptr) {
        location_ = state.findObject(carrier_.planet)->location();
    } else if (std::optional<game::ObjectId> const home = defaultColony(ui)) {
        location_ = state.findObject(*home)->location();
        carrier_ = LaunchHolder{game::VehicleId::none(), *home};
    } else if (game::Vehicle const* const first = ownVehicle(ui, defaultVehicle(ui))) {
        location_ = first->location;
        // The default vehicle supplies only the place. With the holder left as none, draw picks
        // the first carrier in its list there.
        carrier_ = LaunchHolder{game::VehicleId::none(), game::ObjectId::none()};
    }
}

void LaunchRecoverScreen::loadStep(UiContext& ui) {
    if (stepLoaded_ || ui.session == nullptr) return;
    game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
    if (empire == nullptr) return;
    stepLoaded_ = true;
    unitsStep_ = std::min(empire->interface_settings.units_step, kLastUnitsStep);
    // An earlier choice that could not be saved wins over the value in the empire's options, and
    // is submitted again at once. Both sources are capped at the last step, so the value stays in
    // range.
    if (pendingUnitsStep().pending) {
        unitsStep_ = std::min(pendingUnitsStep().step, kLastUnitsStep);
        saveStep(ui);
    }
}

void LaunchRecoverScreen::saveStep(UiContext& ui) {
    game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
    if (empire == nullptr) return;
    // The whole options record is copied and submitted with one field changed, so the empire's
    // other interface options keep their values.
    game::InterfaceOptions options = empire->interface_settings;
    options.units_step = unitsStep_;
    PendingUnitsStep& pending = pendingUnitsStep();
    if (ui.setInterfaceOptions(options)) {
        pending.pending = false;
    } else {
        // Keeps the refused step outside this screen, where the next loadStep picks it up.
        pending = PendingUnitsStep{unitsStep_, true};
    }
}

// Lists the stacks of the holder's cargo with a count above zero. The panel rows and launch both
// use this method, so a clicked stack index means the same stack in each; filtering in only one of
// them would launch the wrong design. A holder that is neither an own vehicle nor an own colony
// gives an empty list.
game::UnitStacks LaunchRecoverScreen::aboard(UiContext const& ui, LaunchHolder const& holder) const {
    game::UnitStacks stacks;
    game::Cargo const* cargo = nullptr;
    if (game::Vehicle const* const vehicle = ownVehicle(ui, holder.vehicle)) {
        cargo = &vehicle->cargo;
    } else if (game::Colony const* const colony = ownColony(ui, holder.planet)) {
        cargo = &colony->cargo;
    }
    if (cargo == nullptr) return stacks;
    for (game::UnitStack const& stack : cargo->units) {
        if (stack.count > 0) stacks.push_back(stack);
    }
    return stacks;
}

// Builds plain rows in the same order as carriers_ and groups_, since the panel reports clicks by
// row index. Skipping a row here would shift the clicks after it.
LaunchPanel LaunchRecoverScreen::panelOf(UiContext const& ui) const {
    game::GameState const& state = ui.session->state;
    game::Rules const& rules = *ui.session->rules;
    LaunchPanel panel;
    panel.aboardTitle = "Units Aboard";
    panel.inSpaceTitle = "Units In Space";
    panel.noCarriersText = "Nothing of yours here carries or launches units.";
    panel.noGroupsText = "No units of yours in space here.";
    for (LaunchHolder const& holder : carriers_) {
        LaunchCarrierRow row;
        if (game::Vehicle const* const vehicle = ownVehicle(ui, holder.vehicle)) {
            row.name = vehicle->name;
            row.picture = vehiclePicture(ui, *vehicle);
        } else {
            row.name = objectName(state, holder.planet.value, ui.session->empire);
            row.picture = objectPictureOf(ui, holder.planet);
        }
        game::LaunchCapacities const rates = game::launchCapacities(rules, state, holder.vehicle, holder.planet);
        for (std::size_t kind = 0; kind < row.rates.size(); ++kind) {
            row.rates[kind] = launchRateText(rates.left[kind], rates.capacity[kind], kKindNames[kind], false);
        }
        for (game::UnitStack const& stack : aboard(ui, holder)) row.aboard.push_back(stackRow(ui, stack));
        row.chosen = holder == carrier_;
        panel.carriers.push_back(std::move(row));
    }
    for (game::VehicleId const id : groups_) {
        // Dereferenced without a test because draw filled groups_ from this same state earlier in
        // the frame, and no command is submitted in between.
        game::Vehicle const& group = *state.findVehicle(id);
        game::UnitStacks const stacks = game::unitStacks(group);
        LaunchGroupRow row{group.name, unitGroupPicture(ui, group), unitGroupSubtitle(group.count, stacks.size()), {}};
        // A group of one design needs no stack rows, as clicking the group itself recovers the
        // same units. With two or more designs, each gets a row so it can be recovered alone.
        if (stacks.size() >= 2) {
            for (game::UnitStack const& stack : stacks) row.stacks.push_back(stackRow(ui, stack));
        }
        panel.groups.push_back(std::move(row));
    }
    return panel;
}

// The status line is cleared when the submission succeeds, so an older message does not linger
// after a command that worked.
void LaunchRecoverScreen::submit(UiContext const& ui, game::cmd::Command const& command) {
    if (status_.submit(ui, command, "")) status_.setStatus({});
}

void LaunchRecoverScreen::launch(UiContext& ui, std::size_t stack) {
    game::UnitStacks const stacks = aboard(ui, carrier_);
    // The index comes from a click, and the list has just been built again, so it is checked
    // before use.
    if (stack >= stacks.size()) return;
    game::UnitStack const chosen = stacks[stack];
    std::int64_t const amount = unitsStepAmount(unitsStep_, chosen.count);
    game::TransferOutcome const outcome = game::previewLaunch(*ui.session->rules, ui.session->state, carrier_.vehicle,
                                                              carrier_.planet, chosen.design, amount);
    // Reasons can accompany a partial launch, so the notice opens before the count is tested: the
    // player is told why even when some units do go.
    if (!outcome.reasons.empty()) notice_.open(joinParagraphs(outcome.reasons), "Launch Warning");
    if (outcome.count <= 0) return;
    // The command carries the requested amount, not the previewed count; the preview decides
    // whether to submit and what to explain.
    submit(ui, game::cmd::LaunchUnitsNow{carrier_.vehicle, carrier_.planet, static_cast<std::uint32_t>(chosen.design),
                                         commandAmount(amount)});
}

// A design of -1 means the whole group: the amount is then worked out from the group's full count
// and the command gets kNoIndex in place of a design. Any other value limits both to that design.
void LaunchRecoverScreen::recover(UiContext& ui, game::Vehicle const& group, std::int32_t design) {
    if (carrier_.vehicle.isNone() && carrier_.planet.isNone()) {
        status_.setError("Select a ship, base or colony on the left first.");
        return;
    }
    std::int64_t const available = design == -1 ? group.count : group.unitsOfDesign(design);
    std::int64_t const amount = unitsStepAmount(unitsStep_, available);
    game::TransferOutcome const outcome = game::previewRecover(*ui.session->rules, ui.session->state, carrier_.vehicle,
                                                               carrier_.planet, group.id, design, amount);
    if (!outcome.reasons.empty()) notice_.open(joinParagraphs(outcome.reasons), "Recover Warning");
    if (outcome.count <= 0) {
        // Without this message, a recovery that moves nothing and has no reasons would look like a
        // click that was ignored.
        if (outcome.reasons.empty()) status_.setError("There is no room aboard.");
        return;
    }
    std::uint32_t const which = design == -1 ? game::cmd::kNoIndex : static_cast<std::uint32_t>(design);
    submit(ui, game::cmd::RecoverUnitsNow{carrier_.vehicle, carrier_.planet, group.id, which, commandAmount(amount)});
}

bool LaunchRecoverScreen::draw(UiContext& ui) {
    findPlace(ui);
    loadStep(ui);
    // ImGui takes the window's identity from the part after the three hash marks, so the displayed
    // name can change without the window losing its position and state.
    std::string const title = std::string(screenDisplayName(ScreenId::LaunchRecover)) + "###" +
                              std::string(screenSlug(ScreenId::LaunchRecover));
    Dialog dialog(ui, title.c_str(), DialogSize::Standard, kColumnWidth);
    if (!dialog.visible) return dialog.keepOpen;
    ui.coverWindow();

    carriers_.clear();
    groups_.clear();
    if (location_ && ui.session != nullptr) {
        game::GameState const& state = ui.session->state;
        game::Rules const& rules = *ui.session->rules;
        carriers_ = launchHolders(rules, state, ui.session->empire, *location_);
        // The lists are rebuilt each frame, so the chosen holder may have gone from this place or
        // lost its ability to carry units. The first carrier then takes over, or none if the list
        // is empty.
        if (std::find(carriers_.begin(), carriers_.end(), carrier_) == carriers_.end()) {
            carrier_ = carriers_.empty() ? LaunchHolder{game::VehicleId::none(), game::ObjectId::none()}
                                         : carriers_.front();
        }
        for (game::Vehicle const* const vehicle : ownVehiclesIn(ui, *location_)) {
            // A group taken aboard whole stays in the state, empty, until the turn tidies it away.
            if (vehicle->count > 0 && isUnitVehicle(rules, state, *vehicle)) groups_.push_back(vehicle->id);
        }
    }

    dialog.content();
    std::optional<LaunchPanelClicks> clicks;
    if (!location_ || ui.session == nullptr) {
        launchNoticeLine(ui, "You have no ships.");
    } else {
        game::GameState const& state = ui.session->state;
        launchNoticeLine(ui, core::format("Location: {}", locationName(state, *location_, ui.session->empire)));
        if (state.options.simultaneous) {
            launchNoticeLine(ui, "Units are launched and recovered here only in turn-based games.");
        }
        ImVec2 const room = ImGui::GetContentRegionAvail();
        float const height = room.y - 2.4F * ImGui::GetTextLineHeightWithSpacing();
        clicks = launchPanel(ui, panelOf(ui), ImVec2(room.x, std::max(height, 4.0F)));
        status_.draw(ui);
    }

    dialog.buttons();
    if (unitsStepButtons(dialog, unitsStep_) && ui.session != nullptr) saveStep(ui);
    dialog.emptySlot();
    bool const closed = dialog.closeButton();
    // Popups are drawn before the clicks are handled, so a report or notice opened by a click
    // below first appears on the next frame.
    report_.draw(ui);
    notice_.draw(ui);
    if (closed) return false;
    if (!clicks || ui.session == nullptr) return dialog.keepOpen;

    game::GameState const& state = ui.session->state;
    if (clicks->carrier && *clicks->carrier < carriers_.size()) carrier_ = carriers_[*clicks->carrier];
    if (clicks->aboard && clicks->aboard->first < carriers_.size()) {
        // The holder must be chosen before the call, because launch takes its units from carrier_.
        carrier_ = carriers_[clicks->aboard->first];
        launch(ui, clicks->aboard->second);
    }
    if (clicks->group && *clicks->group < groups_.size()) {
        if (game::Vehicle const* const group = state.findVehicle(groups_[*clicks->group])) {
            // Passes a copy, so the group that recover works with does not depend on the record in
            // the session state while a command is submitted.
            recover(ui, game::Vehicle(*group), -1);
        }
    }
    if (clicks->groupStack && clicks->groupStack->first < groups_.size()) {
        if (game::Vehicle const* const group = state.findVehicle(groups_[clicks->groupStack->first])) {
            game::UnitStacks const stacks = game::unitStacks(*group);
            // The stacks are read again from the group as it is now, so the clicked index is
            // tested against the current list.
            if (clicks->groupStack->second < stacks.size()) {
                recover(ui, game::Vehicle(*group), stacks[clicks->groupStack->second].design);
            }
        }
    }
    if (clicks->carrierReport && *clicks->carrierReport < carriers_.size()) {
        LaunchHolder const& holder = carriers_[*clicks->carrierReport];
        if (holder.vehicle.isNone()) {
            report_.openObject(holder.planet);
        } else {
            report_.openVehicle(holder.vehicle);
        }
    }
    if (clicks->groupReport && *clicks->groupReport < groups_.size()) report_.openVehicle(groups_[*clicks->groupReport]);
    return dialog.keepOpen;
}

}  // namespace

std::unique_ptr<Screen> makeLaunchRecoverScreen(ScreenId, ScreenArgs args) {
    return std::make_unique<LaunchRecoverScreen>(args);
}

// The designs are named from two upward: 1 and 1 give "1 unit", 12 and 3 give "12 units of 3
// designs", and 0 takes the plural.
std::string unitGroupSubtitle(std::int64_t count, std::size_t designs) {
    std::string text = core::format("{} unit{}", count, count == 1 ? "" : "s");
    if (designs >= 2) text += core::format(" of {} designs", designs);
    return text;
}

// Puts a blank line between texts and none before the first or after the last. No texts give an
// empty string, and an empty text still counts as a paragraph, so its separator is kept.
std::string joinParagraphs(std::span<std::string const> texts) {
    std::string joined;
    for (std::string const& text : texts) {
        if (!joined.empty() || &text != texts.data()) joined += "\n\n";
        joined += text;
    }
    return joined;
}

}  // namespace vastrel::client::classic
