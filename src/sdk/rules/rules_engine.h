#pragma once
// The rules engine of one game: it knows the game's rules mods in their
// order, learns what functions their scripts register, and runs those
// functions through its session's interpreter under the game's per-call and
// per-turn bytecode budgets. A failing function is skipped for the rest of
// the turn; a mod that failed three times, or used up its turn's budget, is
// off until the next turn. Nothing a mod does stops a turn.

#include "game/commands/records/command.h"
#include "game/commands/records/command_result.h"
#include "game/model/game_state.h"
#include "game/turn/rules_hooks.h"
#include "mods/package.h"
#include "script/interpreter.h"
#include "script/value.h"
#include "sdk/views/perspective.h"
#include "sdk/environment/scenario.h"
#include "sdk/runtime/script_host.h"
#include "sdk/rules/session_rules_engine.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
struct RandomState;
struct TurnContext;
}  // namespace vastrel::game

namespace vastrel::sdk::detail {

// One registered function. `step` and `when` are empty unless an
// "empire_end_of_turn" function was narrowed to one step or side.
struct Registration {
    std::string kind;  // "hook", "order", "order_check", "event", "intel_project", "victory", "objective"
    std::string name;
    std::string step;
    std::string when;

    friend bool operator==(Registration const&, Registration const&) = default;
};

// What one mod's scripts registered; a mod with a load error runs nothing.
struct ModScripts {
    std::string modId;
    std::vector<Registration> registrations;
    std::string loadError;
    std::string loadTraceback;  // files named by their paths inside the mod

    friend bool operator==(ModScripts const&, ModScripts const&) = default;
};

// A mod's declared event to run: the mod, the event's name and its target.
struct FiredEvent {
    std::size_t mod = 0;
    std::string name;
    script::Value target;
};

// One queued item: an event hook with its argument value, or a declared event.
struct RaisedEvent {
    game::RulesHook hook = game::RulesHook::EventFired;
    script::Value args;
    std::optional<FiredEvent> declaredEvent;
};

// The mod function running now: its context, mod, kind and name.
struct RulesCall {
    game::TurnContext* context = nullptr;
    std::size_t mod = 0;
    std::string kind;
    std::string name;
};

// The skip key of a mod whose turn budget is used up.
inline constexpr std::string_view kBudgetSkipKey = "*budget*";
// The budget of the request that imports the mods' scripts.
inline constexpr std::int64_t kLoadBudget = 200'000'000;
// The mods' failures in a turn after which their rules are off.
inline constexpr std::int32_t kFailuresPerTurn = 3;
inline constexpr std::string_view kRulesDispatchModule = "vastrel._rules_engine";
inline constexpr std::string_view kRulesDispatchFunction = "dispatch";

// The one-line text and the traceback of an answer's "error" map.
[[nodiscard]] std::string errorTextOf(script::Value const& error);
[[nodiscard]] std::string tracebackOf(script::Value const& error);

class RulesEngine : public game::RulesHooks {
public:
    // `mods` must outlive the engine; `ownMods`: the player setup named no
    // packages, so the mods are the data set's own.
    RulesEngine(game::Rules const& rules, game::GameState const& state, std::vector<mods::Package const*> mods,
                bool ownMods, ScriptHost& host);
    ~RulesEngine() override;
    RulesEngine(RulesEngine const&) = delete;
    RulesEngine& operator=(RulesEngine const&) = delete;

    // --- The turn engine's questions. ---
    [[nodiscard]] bool handles(game::RulesHook hook, game::RulesHookArgs const& args) override;
    void run(game::TurnContext& context, game::RulesHook hook, game::RulesHookArgs const& args) override;
    void deliverRaisedEvents(game::TurnContext& context) override;
    // Queues an event for the next delivery, after those queued before it.
    void queueRaisedEvent(RaisedEvent event) { raisedEvents_.push_back(std::move(event)); }
    [[nodiscard]] std::deque<RaisedEvent> const& raisedEvents() const noexcept { return raisedEvents_; }
    // A new game's mod option values: one per option a rules mod declares,
    // in mod and declaration order, the game's value held to the option's
    // range or else its default; values of options no rules mod declares
    // are dropped.
    void settleModOptions(game::GameState& state) const;
    // Rolls the mods' declared events on the generator the turn's classic
    // events drew from, so the mods' draws continue that one stream.
    void raiseEvents(game::TurnContext& context, game::EventSeed const& seed) override;
    // Every declared event of every mod, in mod and declaration order: its
    // percentage roll, then the draw of its target among the candidates of
    // its kind, then its call. An event passed over draws nothing.
    void rollDeclaredEvents(game::TurnContext& context, game::RandomState& events);
    // Runs one declared event at its target and, when it ran and some mod
    // registered event_fired, queues that hook.
    void fireModEvent(game::TurnContext& context, FiredEvent const& event);
    // Tests the objectives of the game's scenario for every living empire;
    // the scenario is read once per engine.
    void checkObjectives(game::TurnContext& context);
    // Tests the mods' declared victory conditions, mods and conditions in
    // their order, until the game is over.
    void checkVictoryConditions(game::TurnContext& context);
    // Ends the game once: the first end stands. `winner` none (or naming no
    // empire) ends it without a winner's name; every living empire is told.
    static void endGame(game::TurnContext& context, game::EmpireId winner, std::string_view reason);

    // --- The mods' game options in the running game. ---
    // The value in the state of an option the mod declares, held to its
    // range or else its default; nothing for an option it does not declare.
    // The state is the one a turn works on, which need not be the one the
    // engine was made for.
    [[nodiscard]] std::optional<std::int64_t> optionValue(game::GameState const& state, std::size_t mod,
                                                          std::string_view name) const;
    // A switch: on when unnamed, or when its value is there and not 0.
    [[nodiscard]] bool optionOn(game::GameState const& state, std::size_t mod, std::string_view name) const;

    // --- The mods and what they registered. ---
    [[nodiscard]] std::vector<mods::Package const*> const& mods() const noexcept { return mods_; }
    // The mod's record of the state's turn, made or reset for it.
    game::RulesModTurn& modTurnState(game::GameState& state, std::size_t mod);
    // Bytecodes the mod's calls used in its record's turn.
    [[nodiscard]] std::int64_t bytecodesUsed(std::size_t mod) const;
    void setBytecodesUsed(std::size_t mod, std::int64_t used);
    // Learns what the mods registered (once; a runtime that was not ready is
    // asked again next time). Every question about registrations calls it.
    void loadRulesMods();
    [[nodiscard]] std::optional<std::vector<ModScripts>> const& modScripts() const noexcept { return modScripts_; }
    [[nodiscard]] bool scriptsImported() const noexcept { return scriptsImported_; }
    [[nodiscard]] bool isRegistered(std::size_t mod, std::string_view kind, std::string_view name,
                                    game::RulesHookArgs const* args = nullptr);

    // --- Calls. ---
    // Runs one function of the mod; nothing when it did not run or failed.
    // `cap` lowers the call's budget when 0 or more.
    std::optional<script::Value> callModFunction(game::TurnContext& context, std::size_t mod, std::string_view kind,
                                                 std::string_view name, script::Value const& arguments,
                                                 std::string_view skipKey, std::int64_t cap = -1);
    // Carries out a mod's order for `empire`, the empire the command entry
    // admitted the command for: the declaration's check, the mod's own check
    // and then its effect, at once; a refusal's text otherwise. Nothing of
    // the mod runs before the order has passed the declaration's check.
    [[nodiscard]] game::CommandResult giveModOrder(game::TurnContext& context, game::EmpireId empire,
                                                   game::cmd::ModCommand const& command);
    // Whether one more entry of the mod may go into an empire's log in the
    // context's turn. The first one refused is replaced by one entry, to the
    // same empire, saying that the rest of the turn's are dropped: a mod that
    // logs in a loop would otherwise grow every save without end.
    [[nodiscard]] bool admitLogEntry(game::TurnContext& context, std::size_t mod, game::EmpireId empire);
    // Counts and logs a failure of the mod in the context's turn.
    void reportFailure(game::TurnContext& context, std::size_t mod, std::string_view skipKey,
                       std::string_view message, std::string_view traceback);
    // Takes the changed mod data of a call's answer over for the mod.
    [[nodiscard]] std::string applyModDataChanges(game::GameState& state, std::size_t mod,
                                                  script::Value const& changes);
    // The mod function running now; null between calls.
    [[nodiscard]] RulesCall const* currentCall() const noexcept { return currentCall_; }

    // --- The natives of "_vastrel_rules" (rules_natives.cpp). ---
    // Adds the seven natives to the session's interpreter, in order; a text
    // says why not (the natives added before the failure stay).
    [[nodiscard]] std::optional<std::string> addNatives(script::Interpreter& interpreter);
    // One native's answer to a rules script; throws script::NativeError.
    // It answers only inside a mod's function and acts for that call's mod
    // on that call's game state.
    [[nodiscard]] script::Value callNative(std::string_view name, script::Value const& argument);
    [[nodiscard]] script::Value nativeRead(script::Value const& argument);
    // The whole number under `key`; TypeError "{native}: '{key}' should be a
    // whole number" when it is missing or of another kind (a bool included).
    [[nodiscard]] static std::int64_t wholeNumberArg(script::Value const& map, std::string_view key,
                                                     std::string_view native);

    // Runs a project of a Type a mod declares (intel_projects.cpp): the
    // first mod declaring the Type answers; kIntelProjectHandled without
    // kIntelProjectTookEffect when it did not take effect, 0 when no mod
    // declares the Type.
    [[nodiscard]] std::uint16_t intelProjectOutcome(game::TurnContext& context, game::EmpireId empire,
                                                    game::IntelProjectOrder const& order) override;

    // Makes `call` the running one until the scope ends; for callers that
    // reach the natives or effects without the interpreter.
    class CallScope {
    public:
        CallScope(RulesEngine& engine, RulesCall const& call) noexcept
            : slot_(engine.currentCall_), previous_(engine.currentCall_) {
            slot_ = &call;
        }
        ~CallScope() { slot_ = previous_; }
        CallScope(CallScope const&) = delete;
        CallScope& operator=(CallScope const&) = delete;

    private:
        RulesCall const*& slot_;
        RulesCall const* previous_;
    };
    // Makes each mod's record in the state the session now works on.
    void attach(game::TurnContext& context);

    [[nodiscard]] game::Rules const& rules() const noexcept { return *rules_; }
    [[nodiscard]] ScriptHost& host() noexcept { return *host_; }

private:
    struct TurnUse {
        std::int32_t turn = 0;
        std::int64_t bytecodes = 0;
        std::int32_t logEntries = 0;  // posted to the empires' logs
        std::int32_t logLines = 0;    // written to the program's log
    };

    std::string cacheKey() const;
    Perspective const& wholeView(game::GameState const& state);
    void runHookNow(game::TurnContext& context, game::RulesHook hook, game::RulesHookArgs const& args);
    void importScripts();
    std::vector<std::string> collisionsOf(std::size_t mod, std::vector<LeftOutModule> const& leftOut) const;
    // Tells the host of each mod whose scripts did not load.
    void reportLoadErrors();
    void tellHost(std::size_t mod, std::int32_t turn, std::string_view call, std::string_view error,
                  std::string_view traceback, bool restOfTurn);

    game::Rules const* rules_;
    game::GameState const* state_;
    std::vector<mods::Package const*> mods_;
    bool ownMods_;
    ScriptHost* host_;
    std::optional<std::vector<ModScripts>> modScripts_;
    bool loading_ = false;
    bool scriptsImported_ = false;
    bool bypassCache_ = false;
    std::deque<RaisedEvent> raisedEvents_;
    std::optional<Perspective> wholeView_;  // of the state it was made for
    RulesCall const* currentCall_ = nullptr;
    script::Value rulesValue_;
    std::vector<TurnUse> used_;  // by mod index, beside each mod's record
    // The game's scenario, read at the first test of its objectives; empty
    // of objectives when it could not be read, so it is read only once.
    std::shared_ptr<Scenario const> scenario_;
};

// The session's rules engine over copies of the game's rules mods.
[[nodiscard]] std::unique_ptr<SessionRulesEngine> makeRulesEngine(game::Rules const& rules,
                                                                  game::GameState const& state,
                                                                  std::vector<mods::Package> rulesMods,
                                                                  bool noSetupPackages, ScriptHost& host);

// The number of registration lists cached in the process.
[[nodiscard]] std::size_t registrationCacheSize();

}  // namespace vastrel::sdk::detail
