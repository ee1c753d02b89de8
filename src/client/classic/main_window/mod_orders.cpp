// The main window's side of the orders mods declare: which the selection
// offers (the engine's offer, never one of our own), the menu of them, the
// asking of their arguments one by one and the command that gives one.
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/mod_ui/mod_interface.h"
#include "client/classic/reports/met_empires.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "core/format.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "mods/value_text.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace vastrel::client::classic {
namespace {

using ::vastrel::script::Value;

// One answer a list offers: its label and value.
struct Offer {
    std::string label;
    Value value;
};

// Vehicles, fleets and colonies share the last heading. The views point at string literals, so
// openModOrders can keep one from row to row.
std::string_view headingOf(ModOrderTarget const& target) {
    if (target.kind == "empire") return "Their empire";
    if (target.kind == "self") return "Your empire";
    return "The selection";
}

// The list a step's answers are picked from, with no cancel action; with
// `markDefault` the row of the step's default, if any, drawn selected.
ChoiceList answerList(MainWindow& window, UiContext& ui, std::string const& title, mods::ArgumentStep const& step,
                      std::vector<Offer> offers, bool markDefault) {
    ChoiceList list;
    list.title = title;
    list.prompt = step.label;
    for (Offer& offer : offers) {
        // Worked out before the value is moved into the action below. A null default marks no row,
        // so "(none)", whose value is null, is never drawn as the default.
        bool const current = markDefault && !step.defaultValue.isNull() && offer.value == step.defaultValue;
        // The action owns its value but refers to the window and the context, so both must outlive
        // the list. Picking the row answers the step that is current at that time.
        list.choices.push_back(choiceRow(
            std::move(offer.label),
            [&window, &ui, value = std::move(offer.value)] { window.answerModArgument(ui, value); }, current));
    }
    return list;
}

std::vector<Offer> empireOffers(UiContext const& ui, mods::ArgumentStep const& step) {
    std::vector<Offer> offers;
    // A null value stands for no empire, and is offered only when the step allows it.
    if (step.mayBeNone) offers.push_back({"(none)", Value()});
    game::GameState const& state = ui.session->state;
    if (game::Empire const* const own = state.findEmpire(ui.session->empire)) {
        offers.push_back({own->name, Value(own->id.value)});
    }
    // Met empires follow the player's own, and an id that finds no empire in the state is left
    // out.
    for (game::EmpireId const id : metEmpires(ui)) {
        if (game::Empire const* const other = state.findEmpire(id)) offers.push_back({other->name, Value(id.value)});
    }
    return offers;
}

// An empire without a design in use has nothing to choose: "(none)" alone
// is no choice, so the list is empty then and the player is told so.
std::vector<Offer> designOffers(UiContext const& ui, mods::ArgumentStep const& step) {
    std::vector<Offer> offers;
    game::GameState const& state = ui.session->state;
    game::Empire const* const own = state.findEmpire(ui.session->empire);
    if (own == nullptr) return offers;
    for (std::int32_t const id : own->designs) {
        // A design's id is its index in the state's list, so one outside the list is passed over
        // before it is used.
        if (id < 0 || static_cast<std::size_t>(id) >= state.designs.size()) continue;
        game::Design const& design = state.designs[static_cast<std::size_t>(id)];
        if (design.obsolete == 0) offers.push_back({design.name, Value(id)});
    }
    // Put in front only after the loop, once it is known that a real design is there to choose.
    if (step.mayBeNone && !offers.empty()) offers.insert(offers.begin(), Offer{"(none)", Value()});
    return offers;
}

}  // namespace

// Worked out afresh from the current selection at each call. There are at most two targets, one
// from the selection and the player's own empire after it.
std::vector<ModOrderChoice> MainWindow::modOrderChoices(UiContext const& ui) const {
    std::vector<ModOrderChoice> choices;
    if (ui.session == nullptr || ui.session->rules == nullptr) return choices;
    game::GameState const& state = ui.session->state;
    if (state.mods.empty()) return choices;
    game::Rules const& rules = *ui.session->rules;
    game::EmpireId const viewer = ui.session->empire;

    std::vector<ModOrderTarget> targets;
    // While anything is tagged, the single selection gives no target and only the empire's own
    // orders are offered.
    if (tags.empty()) {
        // A selected vehicle that is no longer in the state gives no target, and the branch for
        // objects is not tried either, as it needs that no vehicle be selected.
        if (game::Vehicle const* const selected = vehicle ? state.findVehicle(*vehicle) : nullptr) {
            if (selected->owner == viewer) {
                // A fleet selected along with the vehicle takes its place as the target; if the
                // state no longer has that fleet, the vehicle itself is used.
                if (fleet && state.fleet(*fleet) != nullptr) {
                    targets.push_back({"fleet", fleet->value});
                } else {
                    targets.push_back({"vehicle", selected->id.value});
                }
            } else if (selected->owner.isSome()) {
                targets.push_back({"empire", selected->owner.value});
            }
        } else if (!vehicle && object) {
            // Asked through the rules for what the viewer knows, so a colony unknown to the viewer
            // adds no target.
            if (game::Colony const* const colony = rules.knownColony(state, viewer, *object)) {
                if (colony->owner == viewer) {
                    targets.push_back({"colony", object->value});
                } else {
                    targets.push_back({"empire", colony->owner.value});
                }
            }
        }
    }
    // Added whatever is selected, and last, so that the selection's orders come first in the menu.
    targets.push_back({"self", -1});

    for (ModOrderTarget const& target : targets) {
        for (sdk::ModOrderEntry& entry : sdk::modOrdersFor(rules, state, viewer, target.thing())) {
            // The label is made while the entry is still whole, since the next line moves its mod
            // id and declaration away.
            std::string label = modOrderLabel(rules, entry.modId, entry.decl);
            choices.push_back({std::move(entry.modId), std::move(entry.decl), target, std::move(label)});
        }
    }
    return choices;
}

// Builds the full list to answer, so it agrees with what openModOrders would show.
bool MainWindow::hasModOrders(UiContext const& ui) const { return !modOrderChoices(ui).empty(); }

void MainWindow::openModOrders(UiContext& ui) {
    std::vector<ModOrderChoice> choices = modOrderChoices(ui);
    // A non-empty list also means that the session and its rules are there, which the next line
    // relies on.
    if (choices.empty()) return;
    game::Rules const& rules = *ui.session->rules;
    ChoiceList list;
    list.title = "Mod Orders";
    list.prompt = "Orders of the game's mods";
    std::string_view heading;
    for (ModOrderChoice& choice : choices) {
        std::string_view const mine = headingOf(choice.target);
        // The choices arrive grouped by target, so a heading is added where it changes. Two orders
        // for a fleet and one for the empire make five rows. A heading row has no action.
        if (list.choices.empty() || mine != heading) {
            heading = mine;
            list.choices.push_back(ChoiceList::Choice{std::string(mine), nullptr, false, {}, {}});
        }
        ChoiceList::Choice row;
        row.label = choice.label;
        row.description = modOrderDescription(rules, choice.modId, choice.order);
        row.picture = modOrderIcon(ui, choice.modId, choice.order.name);
        // This must stay the last use of the choice in the loop, as it moves it into the action.
        row.action = [this, &ui, chosen = std::move(choice)] { startModOrder(ui, chosen); };
        list.choices.push_back(std::move(row));
    }
    choiceList = std::move(list);
}

// Takes the choice by value, so the order does not depend on the menu row it came from, even when
// the first step replaces choiceList.
void MainWindow::startModOrder(UiContext& ui, ModOrderChoice choice) {
    if (ui.session == nullptr || ui.session->rules == nullptr) return;
    game::Rules const& rules = *ui.session->rules;
    // May be null for an order without a declared style; argumentSteps is given the pointer as it
    // is.
    mods::OrderStyle const* const style =
        modInterface(rules).declarations.findOrderStyle(choice.modId, choice.order.name);
    std::vector<mods::ArgumentStep> steps = mods::argumentSteps(choice.order, style);
    for (mods::ArgumentStep& step : steps) {
        // The key is built from the order's and the argument's names, as in order.build.arg.count,
        // and the step's own label is passed along with it.
        step.label = modText(rules, choice.modId, core::format("order.{}.arg.{}", choice.order.name, step.name),
                             step.label);
    }
    // What the order it replaces left open goes with it.
    modEntry.reset();
    if (pick == Pick::Location) {
        endPick();
        pickAction = nullptr;
    }
    // Assigning here drops any order still being asked about, along with its answers. The new one
    // starts at step 0 with an empty map.
    pendingModOrder = PendingModOrder{std::move(choice), std::move(steps), 0, Value(Value::Map{})};
    // An order without arguments has no step to ask, so this call checks and submits it at once.
    nextModStep(ui);
}

// Either opens the input for the current step and returns, or, with no step left, checks and
// submits the order. An answer comes back through answerModArgument, which moves to the next step
// and calls this again.
void MainWindow::nextModStep(UiContext& ui) {
    if (!pendingModOrder || ui.session == nullptr) return;
    PendingModOrder& pending = *pendingModOrder;
    if (pending.next < pending.steps.size()) {
        mods::ArgumentStep const& step = pending.steps[pending.next];
        std::string const& label = pending.choice.label;
        std::vector<Offer> offers;
        switch (step.kind) {
        case mods::ArgumentKind::Number: {
            ModArgumentEntry entry;
            entry.title = label;
            entry.prompt = step.label;
            if (step.min || step.max) {
                entry.prompt += core::format(" ({} to {})", mods::boundText(step.min), mods::boundText(step.max));
            }
            entry.number = true;
            // Starts at the default if that is a whole number, else at the lower bound, else at 0:
            // a minimum of 5 and no default shows 5.
            entry.value = step.defaultValue.isInt() ? step.defaultValue.asInt() : step.min.value_or(0);
            modEntry = std::move(entry);
            return;
        }
        case mods::ArgumentKind::Text: {
            ModArgumentEntry entry;
            entry.title = label;
            entry.prompt = step.label;
            entry.number = false;
            if (step.defaultValue.isString()) entry.text = step.defaultValue.asString();
            modEntry = std::move(entry);
            return;
        }
        case mods::ArgumentKind::MapPick:
            beginPick(Pick::Location, core::format("{}: pick {} on the map", label, step.label));
            // The pick only yields a place, which pickModArgument then turns into the vehicle,
            // system or other thing the step asks for.
            pickAction = [this, &ui](game::Location location) { pickModArgument(ui, location); };
            return;
        case mods::ArgumentKind::YesNo:
            // This kind and those below only gather offers and leave the switch; the shared code
            // after it opens the list.
            offers = {{"Yes", Value(true)}, {"No", Value(false)}};
            break;
        case mods::ArgumentKind::Choice:
            for (Value const& value : step.choices) offers.push_back({mods::valueText(value), value});
            break;
        case mods::ArgumentKind::Empire:
            offers = empireOffers(ui, step);
            break;
        case mods::ArgumentKind::Design:
            offers = designOffers(ui, step);
            break;
        }
        // With nothing to pick the order could never be completed, so it is dropped whole, earlier
        // answers included.
        if (offers.empty()) {
            // The message comes before the reset because label and step refer into the pending
            // order.
            showOrderMessage(ui, core::format("{}: nothing to choose for {}", label, step.label));
            pendingModOrder.reset();
            return;
        }
        choiceList = answerList(*this, ui, label, step, std::move(offers), true);
        return;
    }

    // Taken out first: whatever the outcome, the window is free again.
    PendingModOrder const done = std::move(pending);
    pendingModOrder.reset();
    // The answers are checked together only here. A refusal ends the order, so the player starts
    // again from the menu.
    mods::ArgumentsResult const checked = mods::checkOrderArguments(done.choice.order, done.answers);
    if (!checked) {
        showOrderMessage(ui, core::format("{}: {}", done.choice.label, checked.error()));
        return;
    }
    sdk::ModOrderEntry const entry{done.choice.modId, done.choice.order};
    game::CommandResult const result =
        ui.session->submit(sdk::makeModCommand(entry, done.choice.target.thing(), checked.value()));
    // On failure the player sees the text of the command's own result, without the order's label
    // in front.
    showOrderMessage(ui, result.ok ? core::format("{}: given", done.choice.label) : result.text);
}

void MainWindow::answerModArgument(UiContext& ui, Value value) {
    // An answer with no step waiting for it is ignored, for instance after the order was
    // cancelled.
    if (!pendingModOrder || pendingModOrder->next >= pendingModOrder->steps.size()) return;
    PendingModOrder& pending = *pendingModOrder;
    // Stored under the current step's name before the index moves on; the other way round, the
    // answer would go to the next argument or past the end.
    pending.answers.set(pending.steps[pending.next].name, std::move(value));
    ++pending.next;
    nextModStep(ui);
}

// Gathers what the step's type accepts at the place picked. Nothing there drops the order, a
// single find is taken as the answer, and several open a list.
void MainWindow::pickModArgument(UiContext& ui, game::Location location) {
    if (!pendingModOrder || pendingModOrder->next >= pendingModOrder->steps.size() || ui.session == nullptr) return;
    PendingModOrder const& pending = *pendingModOrder;
    mods::ArgumentStep const& step = pending.steps[pending.next];
    game::GameState const& state = ui.session->state;
    game::EmpireId const viewer = ui.session->empire;
    std::vector<Offer> offers;
    if (step.type == "vehicle" || step.type == "fleet") {
        // Fleets already offered, so that three vehicles of one fleet give one row and not three.
        std::vector<game::FleetId> listed;
        for (game::Vehicle const* const seen : vehiclesSeenAt(ui, location)) {
            if (step.type == "vehicle") {
                offers.push_back({seen->name, Value(seen->id.value)});
                continue;
            }
            game::Fleet const* const fleet = seen->fleet.isSome() ? state.fleet(seen->fleet) : nullptr;
            if (fleet == nullptr || std::find(listed.begin(), listed.end(), fleet->id) != listed.end()) continue;
            listed.push_back(fleet->id);
            offers.push_back({fleet->name, Value(fleet->id.value)});
        }
    } else if (step.type == "system") {
        // Only the system of the place counts here; the sector picked within it makes no
        // difference.
        if (game::System const* const system = state.findSystem(location.system)) {
            offers.push_back({system->name, Value(system->id.value)});
        }
    } else if ((step.type == "object" || step.type == "colony") && location.system == shownSystem) {
        game::Rules const& rules = *ui.session->rules;
        // The sector is passed without its system, which is why the branch first requires the
        // place to be in the system on show.
        for (game::ObjectId const id : sectorObjects(ui, location.sector)) {
            if (step.type == "colony" && rules.knownColony(state, viewer, id) == nullptr) continue;
            offers.push_back({objectName(state, id.value, viewer), Value(id.value)});
        }
    }
    if (offers.empty()) {
        // Written before the reset, since pending and step both refer into the order about to be
        // dropped.
        showOrderMessage(ui, core::format("{}: no {} there", pending.choice.label, step.type));
        pendingModOrder.reset();
        return;
    }
    if (offers.size() == 1) {
        // Answering may finish the order and destroy what pending and step refer to, so neither is
        // used after this call.
        answerModArgument(ui, std::move(offers.front().value));
        return;
    }
    // No row is marked as the default, as the rows depend on where the player clicked.
    choiceList = answerList(*this, ui, pending.choice.label, step, std::move(offers), false);
}

}  // namespace vastrel::client::classic
