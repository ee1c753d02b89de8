/*
 * Puts a turn's questions to the script players of its empires: each becomes a map of arguments,
 * goes out through callPlayer to an installed hook or to PlayerCalls, and comes back as a response
 * map that is decoded here. A missing or unusable answer leaves the decision to the built-in
 * player. One object holds the rules engine, the script runtime and a record per empire that
 * carries refusals and battle orders into later calls. It is constructed first, attached to a
 * turn's context next, and told of the turn's end last. Free functions make such a session or pass
 * a mod's order to its rules engine.
 */
#include "sdk/sessions/player_session.h"

#include "core/format.h"
#include "core/log.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "mods/mod_options.h"
#include "script/preview.h"
#include "sdk/views/battle_state.h"
#include "sdk/codec/command_codec.h"
#include "sdk/sessions/engine_natives.h"
#include "sdk/sessions/player_call.h"
#include "sdk/sessions/player_seams.h"
#include "sdk/sessions/session_registry.h"
#include "sdk/codec/turn_codec.h"

namespace vastrel::sdk {
namespace {

using script::Value;

// The three names are the ones isPlanningCall is documented to accept, so a renamed call has to
// change in both places. The switch has no default, which lets compilers warn about an unhandled
// enumerator; the "?" is reached only by a value outside the three.
char const* callName(game::PlanCall call) {
    switch (call) {
        case game::PlanCall::Politics: return "politics";
        case game::PlanCall::Orders: return "orders";
        case game::PlanCall::Economy: return "economy";
    }
    return "?";
}

// Ids below zero mean none and reach the script as null: -1 gives null, while 0 is a real id and
// stays 0.
Value idOrNull(std::int32_t value) { return value < 0 ? Value() : Value(value); }

// The answer of a response, or nothing when it has none that counts.
Value const* answerOf(std::optional<Value> const& response) {
    // No response, a response that is no map, a missing "answer" and a null one all count alike as
    // no answer, and none of them is a failure. The pointer returned points into the response, so
    // callers keep the response in a local for as long as they read the answer.
    if (!response || !response->isMap()) return nullptr;
    Value const* answer = response->find("answer");
    if (answer == nullptr || answer->isNull()) return nullptr;
    return answer;
}

// Serves two sides at once: the turn asks it questions as game::Players, and the rules engine runs
// its scripts through it as detail::ScriptHost. Both sides end in the same runtime_ and see the
// same shared_.
class Session final : public game::Players, public detail::ScriptHost {
public:
    // The order of the steps matters. The shared fields are filled first because the rules engine
    // receives this object as its host, and the runtime's sources come last because they take
    // packages and natives from that engine. The rules are kept by address, and so is the state
    // when the session is registered, so both must outlive the session.
    Session(game::Rules const& rules, game::GameState const& state, SharedSetup setup, SessionHooks hooks)
        : hooks_(std::move(hooks)), calls_(shared_), services_(shared_, calls_) {
        shared_.rules = &rules;
        shared_.setup = std::move(setup);
        shared_.host = this;
        // Copies the recorded entries now, because attach clears the same list in the state; after
        // that this queue is the only place here that still has them.
        shared_.replay.assign(state.player_notices.second.begin(), state.player_notices.second.end());
        for (game::Empire const& empire : state.empires) {
            if (empire.computer_player.kind != game::ComputerPlayerKind::Script) continue;
            // Keeps each mod once, in the order of first use: empires played by mods a, b and a
            // give the list a, b.
            bool known = false;
            for (std::string const& mod : scriptMods_) known = known || mod == empire.computer_player.mod;
            if (!known) scriptMods_.push_back(empire.computer_player.mod);
        }
        std::span<mods::Package const> setupPackages;
        // Read through shared_.setup, since the parameter has been moved from. Without a setup the
        // span stays empty.
        if (shared_.setup) setupPackages = shared_.setup->packages;
        classicStates_ = classicStates(state, setupPackages, mods::gameFilePackages(rules));

        PlayerSeams& seams = playerSeams();
        std::vector<mods::Package> rulesMods;
        if (seams.rulesMods) rulesMods = seams.rulesMods(rules, state, setupPackages);
        if (!rulesMods.empty() && seams.makeRulesEngine) {
            rulesEngine_ = seams.makeRulesEngine(rules, state, std::move(rulesMods), setupPackages.empty(), *this);
            // Registered under the state's address, which is how giveRunningSessionModOrder finds
            // it again. A session without a rules engine is not registered, and the destructor
            // tests the same condition.
            if (rulesEngine_) registerSession(&state, this);
        }

        RuntimeSources sources;
        sources.setup = shared_.setup;
        sources.playerMods = scriptMods_;
        for (mods::Package const& package : mods::gameFilePackages(rules)) sources.gamePackages.push_back(package);
        if (rulesEngine_) {
            for (mods::Package const& package : rulesEngine_->packages()) sources.rulesPackages.push_back(package);
            // Holds the engine by plain pointer, which stays valid because the destructor resets
            // the runtime before the engine.
            sources.addRulesNatives = [engine = rulesEngine_.get()](script::Interpreter& interpreter) {
                return engine->addNatives(interpreter);
            };
        }
        if (hooks_.addEngineNatives) {
            // A hook receives the shared state, whereas the default below binds the natives to
            // this session's own services_. Both lambdas capture this, so they too rely on the
            // runtime going first.
            sources.addEngineNatives = [this](script::Interpreter& interpreter) {
                return hooks_.addEngineNatives(interpreter, shared_);
            };
        } else {
            sources.addEngineNatives = [this](script::Interpreter& interpreter) {
                return addEngineNatives(interpreter, services_);
            };
        }
        // A bot's service calls reach the same services as a script's natives.
        calls_.setServices([this](std::string_view name, Value const& argument) { return service(name, argument); });
        runtime_ = std::make_unique<SessionRuntime>(std::move(sources));
        shared_.runtime = runtime_.get();
    }

    // The registry entry goes first, then the runtime (the interpreter on
    // its worker, the worker, the lock), then what the session kept.
    ~Session() override {
        // Leaving the registry first keeps a search from finding a session that is already being
        // taken apart.
        if (rulesEngine_) deregisterSession(this);
        runtime_.reset();
        shared_.runtime = nullptr;
        shared_.rulesView = Value();
        shared_.replay.clear();
        empires_.clear();
        classicStates_.clear();
        scriptMods_.clear();
        rulesEngine_.reset();
        shared_.setup.reset();
    }

    // The registry, shared_.host and several lambdas hold this object's address, so it may be
    // neither copied nor moved; deleting the copies also suppresses the implicit moves.
    Session(Session const&) = delete;
    Session& operator=(Session const&) = delete;

    // Null means the game has no rules engine; makeRulesSession relies on that to return no
    // session at all.
    game::RulesHooks* rulesHooks() override { return rulesEngine_ ? rulesEngine_->hooks() : nullptr; }

    bool acquireRuntime() override { return runtime_->start(); }
    std::string const& runtimeError() const override { return runtime_->startError(); }
    // The entry for the rules engine's scripts. What they print is logged under the rules heading,
    // and the runtime must have been started through acquireRuntime.
    core::Result<Value, script::Error> runScript(std::string_view module, std::string_view function,
                                                 Value const& argument, std::int64_t budget) override {
        return runtime_->call(module, function, argument, budget, kRulesOutputHeading);
    }
    std::int64_t lastCallCost() const override { return runtime_->lastCallCost(); }
    void addBudget(std::int64_t units) override { runtime_->addBudget(units); }
    bool inScriptCall() const override { return runtime_->inScriptCall(); }
    std::vector<detail::LeftOutModule> leftOutModules() const override { return runtime_->leftOutModules(); }
    void reportRulesFailure(PlayerFailure const& failure) override {
        // A replayed turn's failures were told when it was first played.
        if (shared_.setup && shared_.setup->onFailure && !shared_.replayed) shared_.setup->onFailure(failure);
    }

    // One engine service for the request in progress; throws
    // script::NativeError.
    Value service(std::string_view name, Value const& argument) { return services_.service(name, argument); }

    // Returns false when nothing came back, and the refusals of the previous answer then stay as
    // they were. Any response counts as a plan, even one without a "commands" list. The listed
    // commands are applied in order and a refused one does not stop the rest: if the second of
    // three is refused, the first and third still take effect and one record with index 1 is kept.
    bool plan(game::TurnContext& context, game::EmpireId empire, game::PlanCall call,
              game::ApplyFunction const& apply) override {
        shared_.appliedByScripts = 0;
        std::optional<Value> response = ask(context, empire, callName(call), Value(Value::Map{}), &apply);
        if (!response) return false;
        Value refused{Value::List{}};
        Value const* commands = response->isMap() ? response->find("commands") : nullptr;
        if (commands != nullptr && commands->isList()) {
            std::size_t index = 0;
            for (Value const& element : commands->list()) {
                std::string text;
                auto decoded = commandFromValue(element);
                if (decoded) {
                    game::CommandResult result = apply(decoded.value());
                    if (!result.ok) text = result.text.empty() ? std::string("refused") : result.text;
                } else {
                    text = decoded.error().text();
                }
                if (!text.empty()) {
                    core::logLine(core::LogLevel::Info,
                                  core::format("Computer player {}: {} refused: {}",
                                               playerLabel(context.state->empires, empire), script::preview(element, 120),
                                               text));
                    refused.mutableList().push_back(refusalRecord(index, element, text));
                }
                ++index;
            }
        }
        // Replaces the whole list, so an answer with no refusals clears the earlier ones.
        empireSession(empire).refused = std::move(refused);
        return true;
    }

    // The answer must match one of the offered names exactly. Another text or another type is
    // reported as a failure, while null is a plain pass; both return nothing.
    std::optional<std::string> chooseColonyType(game::TurnContext& context, game::EmpireId empire, game::ObjectId planet,
                                                game::VehicleId vehicle) override {
        std::vector<std::string> names;
        auto index = static_cast<std::size_t>(empire.value);
        // An empire of none has a negative value, which becomes a huge index in the cast and fails
        // this test, leaving the choices empty.
        if (index < context.state->empires.size()) names = context.state->empires[index].colony_types;
        Value::List choices;
        for (std::string const& name : names) choices.emplace_back(name);
        Value args{Value::Map{}};
        args.set("colony", Value(planet.value));
        args.set("planet", Value(planet.value));
        args.set("vehicle", vehicle.isNone() ? Value() : Value(vehicle.value));
        args.set("choices", Value(std::move(choices)));
        std::optional<Value> response = ask(context, empire, "colony_type", std::move(args), nullptr);
        Value const* answer = answerOf(response);
        if (answer == nullptr) return std::nullopt;
        if (answer->isString()) {
            for (std::string const& name : names)
                if (name == answer->asString()) return name;
        }
        fail(context, empire, "colony_type",
             core::format("{} is not one of the empire's colony types", script::preview(*answer, 80)));
        return std::nullopt;
    }

    // An answer of the wrong type is reported by yesNo and then also ends as true, so only a plain
    // false keeps the vehicles out.
    bool enterSector(game::TurnContext& context, game::EmpireId empire, std::vector<game::VehicleId> const& vehicles,
                     game::Location const& location, std::vector<game::EmpireId> const& enemies) override {
        Value::List ids;
        for (game::VehicleId vehicle : vehicles) ids.emplace_back(vehicle.value);
        Value::List foes;
        for (game::EmpireId enemy : enemies) foes.emplace_back(enemy.value);
        Value sector{Value::Map{}};
        sector.set("system", Value(location.system.value));
        sector.set("x", Value(static_cast<std::int32_t>(location.sector.x)));
        sector.set("y", Value(static_cast<std::int32_t>(location.sector.y)));
        Value args{Value::Map{}};
        args.set("vehicles", Value(std::move(ids)));
        args.set("sector", std::move(sector));
        args.set("enemies", Value(std::move(foes)));
        // No answer is the built-in one, which always enters.
        return yesNo(context, empire, "enter_sector", std::move(args)).value_or(true);
    }

    // "object" names the vehicle when there is one and the planet otherwise. Vehicle 7 with no
    // planet gives object 7, vehicle 7 and planet null; planet 12 alone gives object 12, vehicle
    // null and planet 12.
    std::optional<bool> decideDecloak(game::TurnContext& context, game::EmpireId empire, game::VehicleId vehicle,
                                      game::ObjectId planet, bool attack) override {
        Value args{Value::Map{}};
        args.set("object", Value(vehicle.isNone() ? planet.value : vehicle.value));
        args.set("vehicle", idOrNull(vehicle.isNone() ? -1 : vehicle.value));
        args.set("planet", planet.isNone() ? Value() : Value(planet.value));
        args.set("reason", Value(attack ? "attack" : "order"));
        return yesNo(context, empire, "decloak", std::move(args));
    }

    // Each order is decoded by itself, so a bad one is refused without losing its neighbours. The
    // result and keptOrders grow together, and keptOrders remembers each order's place in the
    // script's own list. For a good, a bad and a good order the result has two entries, kept with
    // the indexes 0 and 2, and the refusal has index 1.
    std::optional<std::vector<game::TacticalOrder>> battleRound(game::TurnContext& context, game::EmpireId empire,
                                                                game::combat::TacticalView const& round) override {
        // Cleared before asking, so that refusals reported after a round without an answer cannot
        // be matched to the orders of an earlier round.
        empireSession(empire).keptOrders.clear();
        Value args{Value::Map{}};
        args.set("battle", encodeBattleState(round, BattleStateFor{empire, context.state->options.ai_sees_everything}));
        std::optional<Value> response = ask(context, empire, "battle_round", std::move(args), nullptr);
        Value const* answer = answerOf(response);
        if (answer == nullptr) return std::nullopt;
        Value const* orders = answer->isMap() ? answer->find("orders") : nullptr;
        if (orders == nullptr || !orders->isList()) {
            fail(context, empire, "battle_round", "the answer should be {orders: [tactical orders]} or null");
            return std::nullopt;
        }
        // Fetched after the request rather than before it, since a call that adds empires to
        // empires_ would invalidate the reference.
        EmpireSession& session = empireSession(empire);
        std::vector<game::TacticalOrder> result;
        Value refused{Value::List{}};
        std::size_t index = 0;
        for (Value const& element : orders->list()) {
            auto decoded = decodeEntry(element, game::TacticalOrder{}, [](Value const& value, DecodeContext& decode,
                                                                          game::TacticalOrder& order) {
                return decodeTacticalOrder(value, decode, order);
            });
            if (decoded) {
                result.push_back(decoded.value());
                session.keptOrders.emplace_back(index, element);
            } else {
                refused.mutableList().push_back(refusalRecord(index, element, decoded.error().text()));
            }
            ++index;
        }
        session.refused = std::move(refused);
        return result;
    }

    // A refusal's index counts the decoded orders, so keptOrders translates it back to the
    // script's list: with kept indexes 0 and 2, refusal 1 is recorded as index 2. The records
    // follow those of the decoding step, so the list need not be sorted by index. An index past
    // the kept orders is ignored.
    void battleRoundResults(game::EmpireId empire, std::vector<game::combat::TacticalRefusal> const& refusals) override {
        EmpireSession& session = empireSession(empire);
        Value records = session.refused.isList() ? session.refused : Value(Value::List{});
        for (game::combat::TacticalRefusal const& refusal : refusals) {
            if (refusal.index >= session.keptOrders.size()) continue;
            auto const& kept = session.keptOrders[static_cast<std::size_t>(refusal.index)];
            records.mutableList().push_back(refusalRecord(kept.first, kept.second, refusal.text));
        }
        session.refused = std::move(records);
    }

    // Appends, so entries taken from the state at construction are still ahead of these in the
    // queue.
    void replayJournal(std::vector<game::PlayerNotice> const& entries) override {
        shared_.replay.insert(shared_.replay.end(), entries.begin(), entries.end());
    }

    // Sends "end_session" to the empires that were asked something and are still played by a
    // script, and ignores the response. Three failures rule an empire out, whether counted in its
    // session or in the game state.
    void endTurn(game::TurnContext& context) override {
        for (std::size_t index = 0; index < empires_.size(); ++index) {
            EmpireSession& session = empires_[index];
            game::EmpireId empire{static_cast<std::int32_t>(index)};
            if (!session.asked || session.failuresThisTurn >= 3 || !context.scriptPlays(empire)) continue;
            // An empire skipped for the rest of the turn is not asked again.
            game::ScriptPlayerFailures const& failures = context.state->empires[index].script_player_failures;
            // The count in the state belongs to the turn it names: three failures recorded for
            // turn 10 do not hold back the call in turn 11.
            if (failures.turn == context.state->turn && failures.failures >= 3) continue;
            (void)callPlayer(context, empire, "end_session", Value(Value::Map{}), nullptr);
        }
    }

    // Must come after construction, which copied the notices that are cleared here. Until it has
    // run, attachedContext is null and an order for a running session passes this one by.
    void attach(game::TurnContext& context) override {
        context.state->player_notices.second.clear();
        context_ = &context;
        if (rulesEngine_) rulesEngine_->attach(context);
    }

    // The context of the turn entry the session is attached to: the entry
    // holds the session for less long than the context lives.
    [[nodiscard]] game::TurnContext* attachedContext() const noexcept { return context_; }

    // Nothing means that there is no rules engine, which the runSessionOrder seam turns into its
    // answer that the mod has no rules.
    std::optional<game::CommandResult> giveModOrder(game::TurnContext& context, game::EmpireId empire,
                                                    game::cmd::ModCommand const& command) {
        if (!rulesEngine_) return std::nullopt;
        return rulesEngine_->giveModOrder(context, empire, command);
    }

    // The flags were taken at construction, so an empire beyond their end, like no empire at all,
    // gets the built-in start.
    bool wantsBuiltInStart(game::EmpireId empire) override {
        if (empire.isNone()) return true;
        auto index = static_cast<std::size_t>(empire.value);
        return index >= classicStates_.size() || classicStates_[index] != 0;
    }

private:
    // Makes the record on first use, along with those of any lower empires. The empire must not be
    // none, as its value is used as an index directly. Growing the vector invalidates references
    // handed out earlier.
    EmpireSession& empireSession(game::EmpireId empire) {
        auto index = static_cast<std::size_t>(empire.value);
        if (index >= empires_.size()) empires_.resize(index + 1);
        return empires_[index];
    }

    // An installed hook takes the place of PlayerCalls entirely, so the mark that endTurn looks
    // for is set here before the hook runs.
    std::optional<Value> callPlayer(game::TurnContext& context, game::EmpireId empire, std::string_view call,
                                    Value args, game::ApplyFunction const* apply) {
        EmpireSession& session = empireSession(empire);
        if (!hooks_.callPlayer) return calls_.callPlayer(context, empire, call, std::move(args), apply, session);
        session.asked = true;
        return hooks_.callPlayer(PlayerRequest{context, empire, call, std::move(args), apply, &shared_}, session);
    }

    std::optional<Value> ask(game::TurnContext& context, game::EmpireId empire, std::string_view call, Value args,
                             game::ApplyFunction const* apply) {
        return callPlayer(context, empire, call, std::move(args), apply);
    }

    // Three outcomes: true, false, or nothing for the caller's default. A value of another type,
    // such as the text "yes", is reported and then treated as nothing.
    std::optional<bool> yesNo(game::TurnContext& context, game::EmpireId empire, std::string_view call, Value args) {
        std::optional<Value> response = ask(context, empire, call, std::move(args), nullptr);
        Value const* answer = answerOf(response);
        if (answer == nullptr) return std::nullopt;
        if (answer->isBool()) return answer->asBool();
        fail(context, empire, call,
             core::format("the answer should be true, false or null, not {}", script::preview(*answer, 80)));
        return std::nullopt;
    }

    // Without a hook PlayerCalls does the counting as well as the reporting. With one that count
    // is bypassed, so the failure is added to the empire's session here, where endTurn checks it.
    void fail(game::TurnContext& context, game::EmpireId empire, std::string_view call, std::string const& text) {
        if (!hooks_.reportFailure) {
            calls_.reportFailure(*context.state, empire, call, text, std::string());
            return;
        }
        ++empireSession(empire).failuresThisTurn;
        hooks_.reportFailure(context, empire, call, text);
    }

    // The destructor lets go of them in its own order: the runtime first,
    // the rules engine and then the setup last.
    SessionHooks hooks_;
    game::TurnContext* context_ = nullptr;
    std::unique_ptr<SessionRulesEngine> rulesEngine_;
    std::vector<std::string> scriptMods_;
    // One flag per empire, indexed by its id; nonzero asks for the built-in start.
    std::vector<std::uint8_t> classicStates_;
    std::vector<EmpireSession> empires_;
    // Declared before calls_ and services_, whose constructors receive it; members are built in
    // order of declaration, whatever the initializer list says.
    SessionShared shared_;
    std::unique_ptr<SessionRuntime> runtime_;
    PlayerCalls calls_;
    EngineServices services_;
};

}  // namespace

// Shared by planning and battle answers. The index is the entry's place in the list the script
// sent, and the entry itself is handed back unchanged beside the reason.
Value refusalRecord(std::size_t index, Value const& element, std::string const& reason) {
    Value record{Value::Map{}};
    record.set("index", Value(static_cast<std::int64_t>(index)));
    record.set("command", element);
    record.set("reason", Value(reason));
    return record;
}

// Every flag starts at 1 and changes only when the declaration of a script player is found.
// Empires of other kinds, unknown mods and mods that do not declare the player all keep it.
std::vector<std::uint8_t> classicStates(game::GameState const& state, std::span<mods::Package const> packages,
                                        std::span<mods::Package const> gamePackages) {
    std::vector<std::uint8_t> flags(state.empires.size(), 1);
    for (std::size_t index = 0; index < state.empires.size(); ++index) {
        game::ComputerPlayer const& player = state.empires[index].computer_player;
        if (player.kind != game::ComputerPlayerKind::Script) continue;
        mods::Package const* found = nullptr;
        // The setup's packages take precedence over the game files'. The first package with the
        // mod's id settles the search, even if it turns out not to declare the player.
        for (std::span<mods::Package const> list : {packages, gamePackages}) {
            for (mods::Package const& package : list) {
                if (package.manifest.id != player.mod) continue;
                found = &package;
                break;
            }
            if (found != nullptr) break;
        }
        if (found == nullptr) continue;
        if (mods::PlayerDecl const* declared = found->manifest.findPlayer(player.player))
            flags[index] = declared->classicState ? 1 : 0;
    }
    return flags;
}

std::optional<game::CommandResult> giveSessionModOrder(game::Players& session, game::TurnContext& context,
                                                       game::EmpireId empire, game::cmd::ModCommand const& command) {
    // A seam may supply another kind of game::Players; such a session gets nothing, just like one
    // without a rules engine.
    auto* const own = dynamic_cast<Session*>(&session);
    if (own == nullptr) return std::nullopt;
    return own->giveModOrder(context, empire, command);
}

// The order runs in the context the found session is attached to. The test asks for a rules engine
// and for a context of this very state object, so a copy of the state does not match.
std::optional<game::CommandResult> giveRunningSessionModOrder(game::GameState& state, game::EmpireId empire,
                                                              game::cmd::ModCommand const& command) {
    game::Players* const found = findRunningSession(&state, [&state](game::Players& candidate) {
        auto* const own = dynamic_cast<Session*>(&candidate);
        if (own == nullptr || own->rulesHooks() == nullptr) return false;
        game::TurnContext const* const context = own->attachedContext();
        return context != nullptr && context->state == &state;
    });
    if (found == nullptr) return std::nullopt;
    // The cast to a reference cannot throw here, because the search accepted nothing but a
    // Session.
    auto& own = dynamic_cast<Session&>(*found);
    return own.giveModOrder(*own.attachedContext(), empire, command);
}

// The class is local to this source, so callers get it as game::Players and come back through the
// two functions above for mod orders.
std::unique_ptr<game::Players> makePlayerSession(game::Rules const& rules, game::GameState const& state,
                                                 SharedSetup setup, SessionHooks hooks) {
    return std::make_unique<Session>(rules, state, std::move(setup), std::move(hooks));
}

}  // namespace vastrel::sdk
