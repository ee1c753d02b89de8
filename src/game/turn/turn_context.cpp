/*
 * Gathers what a turn produces beside the game state (refusals, notes, movement steps, plans kept
 * per empire) and links the turn's steps to rules hooks, script players and battle answers.
 * Planning goes to an empire's script first and falls back on the built-in code when the script
 * does not take the call. Commands reach the state through the same apply functions either way,
 * and refused ones collect in one list. Battle answers are used up in order; when they run out, a
 * question can be raised that ends the turn by exception.
 */
#include "game/turn/turn_context.h"

#include "game/commands/dispatch/apply_command.h"
#include "game/commands/dispatch/command_entry.h"
#include "game/commands/records/empire_orders.h"
#include "game/turn/players.h"
#include "game/turn/turn_queries.h"

#include "core/format.h"

#include <utility>

namespace vastrel::game {
namespace {

// An empty value clears the empire's slot. The list grows only for a real value: storing for
// empire 5 in a list of 2 makes it 6 long, with slots 2 to 4 empty.
template <typename T>
void storeAt(std::vector<std::optional<T>>& list, EmpireId empire, std::optional<T> value) {
    if (empire.isNone() || empire.value < 0) {
        return;
    }
    auto const index = static_cast<std::size_t>(empire.value);
    if (index >= list.size()) {
        // Clearing a slot beyond the end needs no growth, as readAt already reports it as empty.
        if (!value) {
            return;
        }
        list.resize(index + 1);
    }
    list[index] = std::move(value);
}

// Returns a copy, and gives the same empty result for an id out of range as for a slot that was
// never filled.
template <typename T>
std::optional<T> readAt(std::vector<std::optional<T>> const& list, EmpireId empire) {
    if (empire.value < 0 || static_cast<std::size_t>(empire.value) >= list.size()) {
        return std::nullopt;
    }
    return list[static_cast<std::size_t>(empire.value)];
}

}  // namespace

LogEntry* TurnContext::postMessage(EmpireId empire, std::int32_t kind, std::string title, std::string text,
                                   std::optional<Location> location, std::string subject) {
    return state->addLogMessage(empire, static_cast<LogCategory>(static_cast<std::uint8_t>(kind)), std::move(title),
                                std::move(text), location, std::move(subject));
}

void TurnContext::addEventNote(EventNote note) { eventNotes.push_back(std::move(note)); }

void TurnContext::recordMovementStep(MovementStep step) {
    // Stored before the listener is called, so the list already includes the step it hears about.
    movementSteps.push_back(std::move(step));
    if (onMovementStep) {
        onMovementStep(movementSteps.back());
    }
}

// The note is stamped with the number of steps recorded so far: after three steps it gets 3, which
// places it ahead of the step at index 3.
void TurnContext::addReplayNote(EmpireId empire, std::string title, std::string text) {
    replayNotes.push_back(ReplayNote{empire, std::move(title), std::move(text), movementSteps.size()});
}

void TurnContext::runRulesHook(RulesHook hook, RulesHookArgs const& args) {
    if (rulesHooks != nullptr && rulesHooks->handles(hook, args)) {
        rulesHooks->run(*this, hook, args);
    }
}

bool TurnContext::rulesHookWanted(RulesHook hook, RulesHookArgs const& args) const {
    return rulesHooks != nullptr && rulesHooks->handles(hook, args);
}

void TurnContext::deliverRulesEvents() {
    if (rulesHooks != nullptr) {
        rulesHooks->deliverRaisedEvents(*this);
    }
}

// A vehicle with no units left raises no hook. The arguments point at the caller's vehicle, so it
// must stay alive until the hook has run.
void TurnContext::vehicleDestroyedHook(Vehicle const& vehicle, std::string cause) {
    if (rulesHooks == nullptr || vehicle.count <= 0) {
        return;
    }
    RulesHookArgs args;
    args.empire = vehicle.owner;
    args.vehicle = vehicle.id;
    args.location = vehicle.location;
    args.location_present = true;
    args.text = std::move(cause);
    args.destroyed_vehicle = &vehicle;
    runRulesHook(RulesHook::VehicleDestroyed, args);
}

bool TurnContext::scriptPlays(EmpireId empire) const { return players != nullptr && scriptPlayed(*state, empire); }

// The call on players relies on scriptPlays, which is true only when players is set.
bool TurnContext::wantsBuiltInStart(EmpireId empire) const {
    return !scriptPlays(empire) || players->wantsBuiltInStart(empire);
}

// False means the built-in planning should run. The wrapper refers to the caller's apply function,
// so it must not be kept after the plan call ends.
bool TurnContext::askPlayers(EmpireId empire, PlanCall call, ApplyFunction const& apply) {
    if (!scriptPlays(empire)) {
        return false;
    }
    // A bot's commands are admitted as a bot's, so that what is refused to
    // an outside program is refused to it and the log says who sent them.
    auto index = static_cast<std::size_t>(empire.value);
    bool const external = index < state->empires.size() &&
                          state->empires[index].computer_player.kind == ComputerPlayerKind::External;
    CommandSource const source = external ? CommandSource::Bot : CommandSource::Script;
    // Admission works on a copy, and that admitted copy is what gets applied. Only admission
    // refusals are recorded here; those of apply are left to it, as recordingApplier does.
    ApplyFunction const admitting = [this, empire, &apply, source](cmd::Command const& command) {
        cmd::Command admitted = command;
        CommandResult result = admitCommand(admitted, source);
        if (!result.ok) {
            refusals.push_back(Refusal{empire, core::format("{}: {}", commandName(command), result.text)});
            return result;
        }
        return apply(admitted);
    };
    return players->plan(*this, empire, call, admitting);
}

// Commands a script applied before declining the call stay applied when builtIn then runs.
void TurnContext::plan(EmpireId empire, PlanCall call, ApplyFunction const& apply,
                       std::function<void()> const& builtIn) {
    if (askPlayers(empire, call, apply)) {
        return;
    }
    builtIn();
}

void TurnContext::applyCommands(EmpireId empire, std::vector<cmd::Command> const& commands) {
    if (commands.empty()) {
        return;
    }
    // Stamped with the state's current turn, so the batch counts as orders for the turn being
    // played.
    EmpireOrders orders;
    orders.empire = empire;
    orders.turn = static_cast<std::uint32_t>(state->turn);
    orders.commands = commands;
    applyEmpireOrders(*rules, *state, orders, refusals);
}

CommandResult TurnContext::applyRecording(EmpireId empire, cmd::Command const& command) {
    CommandResult result = applyCommand(*rules, *state, empire, command);
    if (!result.ok) {
        refusals.push_back(Refusal{empire, core::format("{}: {}", commandName(command), result.text)});
    }
    return result;
}

// The returned function holds this context's address and must not outlive it.
ApplyFunction TurnContext::recordingApplier(EmpireId empire) {
    return [this, empire](cmd::Command const& command) { return applyRecording(empire, command); };
}

void TurnContext::setEconomyPlan(EmpireId empire, std::optional<ai::EconomyPlan> plan) {
    storeAt(economyPlans, empire, std::move(plan));
}

void TurnContext::setSituation(EmpireId empire, std::optional<ai::TurnStartSnapshot> situation) {
    storeAt(situations, empire, std::move(situation));
}

void TurnContext::setClaimedSystems(EmpireId empire, std::optional<std::vector<SystemId>> systems) {
    storeAt(claimedSystems, empire, std::move(systems));
}

std::optional<ai::EconomyPlan> TurnContext::economyPlanOf(EmpireId empire) const {
    return readAt(economyPlans, empire);
}

// Swapping empties the slot, so a second take finds nothing, while economyPlanOf leaves the plan
// in place.
std::optional<ai::EconomyPlan> TurnContext::takeEconomyPlan(EmpireId empire) {
    std::optional<ai::EconomyPlan> plan;
    if (empire.value >= 0 && static_cast<std::size_t>(empire.value) < economyPlans.size()) {
        plan.swap(economyPlans[static_cast<std::size_t>(empire.value)]);
    }
    return plan;
}

std::optional<ai::TurnStartSnapshot> TurnContext::situationOf(EmpireId empire) const {
    return readAt(situations, empire);
}

std::optional<std::vector<SystemId>> TurnContext::claimedSystemsOf(EmpireId empire) const {
    return readAt(claimedSystems, empire);
}

// Null means no answer is left, and the position then stays where it is, so a question raised next
// carries the index of the answer it lacks.
BattleAnswer const* TurnContext::takeBattleAnswer() {
    if (battles == nullptr || battles->answers == nullptr || battles->next >= battles->answers->size()) {
        return nullptr;
    }
    BattleAnswer const& answer = (*battles->answers)[static_cast<std::size_t>(battles->next)];
    ++battles->next;
    return &answer;
}

// Never returns. After two answers have been taken the question gets index 2, and the exception
// carries the steps and replay notes recorded up to that point.
void TurnContext::raiseBattleQuestion(BattleQuestion question) {
    question.answerIndex = battles != nullptr ? battles->next : 0;
    detail::BattleQuestionRaised raised(std::move(question), movementSteps, replayNotes);
    throw raised;
}

}  // namespace vastrel::game
