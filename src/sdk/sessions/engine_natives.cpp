/*
 * Answers the service calls that scripts make to the engine while a request is being handled.
 * addEngineNatives registers one function per native name, and each goes to
 * EngineServices::service, which fetches the current request's context and picks the method. The
 * context keeps the perspective, its queries and the last view between calls, and apply must renew
 * them because it changes the state. Work is paid for through charge, mostly by the number of
 * nodes in the answer. Errors are thrown as NativeError by raise.
 */
#include "sdk/sessions/engine_natives.h"

#include "core/format.h"
#include "game/ai/colonies/colony_type.h"
#include "game/turn/players.h"
#include "game/turn/turn_context.h"
#include "script/preview.h"
#include "sdk/codec/command_codec.h"
#include "sdk/views/perspective.h"
#include "sdk/sessions/player_call.h"
#include "sdk/sessions/player_session.h"
#include "sdk/rules/rules_value.h"
#include "sdk/codec/setting_records.h"
#include "sdk/views/snapshot.h"
#include "sdk/views/view_difference.h"

#include <string>

namespace vastrel::sdk {
namespace {

using script::NativeError;
using script::Value;

// serviceArgument returns a reference to this for a missing key, so it has to outlive every call.
Value const kNull;

[[noreturn]] void raise(char const* type, std::string const& message) { throw NativeError(type, message); }

std::string_view textOrEmpty(Value const& value) {
    return value.isString() ? std::string_view(value.asString()) : std::string_view();
}

// The planet of "colony_type": a whole number or a record whose "id" is one,
// naming one of the state's space objects.
std::optional<game::ObjectId> colonyTypePlanet(Value const& args, game::GameState const& state) {
    if (!args.isMap()) return std::nullopt;
    Value const* planet = args.find("planet");
    if (planet != nullptr && planet->isMap()) planet = planet->find("id");
    if (planet == nullptr || !planet->isInt()) return std::nullopt;
    std::int64_t const id = planet->asInt();
    // The range is checked on the 64-bit number, before the cast to 32 bits could change it.
    if (id < 0 || static_cast<std::uint64_t>(id) >= state.galaxy.objects.size()) return std::nullopt;
    return game::ObjectId{static_cast<std::int32_t>(id)};
}

}  // namespace

// A missing key and a key set to null look the same to the caller. The reference may lead into
// argument, so it must not be kept longer than argument lives.
Value const& serviceArgument(Value const& argument, std::string_view key, std::string_view native) {
    if (!argument.isMap()) raise("TypeError", core::format("_vastrel.{} takes a map", native));
    Value const* found = argument.find(key);
    return found != nullptr ? *found : kNull;
}

// Nothing and an empty list differ: a missing or null entry gives nullopt, which leaves the choice
// to the caller, while [] gives a mask of 0. Names at places 0 and 2 of the table give 1 + 4 = 5,
// and a repeated name changes nothing.
std::optional<std::uint32_t> ministerMask(Value const& argument, std::string_view key) {
    Value const& list = serviceArgument(argument, key, "builtin");
    if (list.isNull()) return std::nullopt;
    if (!list.isList()) raise("TypeError", core::format("builtin: '{}' should be a list of minister names", key));
    NameTable const& names = ministerNames();
    std::uint32_t mask = 0;
    for (Value const& element : list.list()) {
        // An element that is not a text takes the table's size as its place, so the test below
        // refuses it just like an unknown name.
        std::size_t const area = element.isString() ? findName(names, element.asString()) : names.names.size();
        if (area >= names.names.size())
            raise("ValueError", core::format("builtin: {} is not a minister", script::preview(element, 60)));
        mask |= std::uint32_t{1} << area;
    }
    return mask;
}

Value EngineServices::service(std::string_view name, Value const& argument) {
    RequestContext* const context = calls_->context();
    // There is no context between requests, and the methods below all need one.
    if (context == nullptr) raise("RuntimeError", "the engine answers services only while a request is handled");
    if (name == "query") return query(*context, argument);
    if (name == "rules") {
        // It reads no key, but its argument is a map as every native's is.
        (void)serviceArgument(argument, "", name);
        return rules(*context);
    }
    if (name == "builtin") return builtin(*context, argument);
    if (name == "builtin_answer") return builtinAnswer(*context, argument);
    if (name == "apply") return apply(*context, argument);
    raise("ValueError", core::format("'{}' is not a service", name));
}

void EngineServices::charge(RequestContext const& context, std::uint64_t units) const {
    // External players, and sessions without a runtime, have no budget here to charge.
    if (context.external || shared_->runtime == nullptr) return;
    constexpr std::uint64_t most = std::uint64_t{1} << 62;
    // The cap of 2^62 keeps the cast to a signed number from giving a negative charge.
    shared_->runtime->addBudget(static_cast<std::int64_t>(units < most ? units : most));
}

void EngineServices::makePerspective(RequestContext& context) const {
    game::GameState const& state = *context.turn->state;
    Perspective::Options options;
    // The view is limited to what the empire may see unless the game's option lets computer
    // players see everything.
    options.whole = state.options.ai_sees_everything;
    context.perspective.emplace(*context.turn->rules, state, static_cast<std::uint32_t>(context.empire.value),
                                options);
}

Value EngineServices::query(RequestContext& context, Value const& argument) {
    Value const& name = serviceArgument(argument, "name", "query");
    if (!name.isString()) raise("TypeError", "query: 'name' should be the query's name");
    // Both are built on first use and kept for later queries of the request. The queries are made
    // from the perspective, so it must exist first.
    if (!context.perspective) makePerspective(context);
    if (!context.queries) context.queries.emplace(*context.perspective);
    Value const& given = serviceArgument(argument, "args", "query");
    QueryResult result = context.queries->run(name.asString(), given.isNull() ? Value(Value::Map{}) : given);
    if (!result) raise("ValueError", result.error().text());
    Value answer = std::move(result).value();
    // Charged after the query has run, because the size is known only then: 100 nodes cost 20 *
    // 100 + 20,000 = 22,000.
    charge(context, 20 * answer.nodeCount() + 20'000);
    return answer;
}

Value EngineServices::rules(RequestContext& context) {
    // The description is built once and shared, yet each call pays for its size: 1,000 nodes cost
    // 5,000.
    if (shared_->rulesView.isNull()) shared_->rulesView = describeRules(*context.turn->rules);
    charge(context, 5 * shared_->rulesView.nodeCount());
    return shared_->rulesView;
}

Value EngineServices::builtin(RequestContext& context, Value const& argument) {
    std::string_view const call = textOrEmpty(serviceArgument(argument, "call", "builtin"));
    std::optional<std::uint32_t> const ministers = ministerMask(argument, "ministers");
    std::optional<std::uint32_t> const skipped = ministerMask(argument, "skip");
    game::PlanCall phase = game::PlanCall::Politics;
    if (call == "politics")
        phase = game::PlanCall::Politics;
    else if (call == "orders")
        phase = game::PlanCall::Orders;
    else if (call == "economy")
        phase = game::PlanCall::Economy;
    else
        raise("ValueError", R"(builtin: 'call' should be "politics", "orders" or "economy")");
    // No "ministers" means all of them, and "skip" wins over "ministers": 0b0111 with 0b0010
    // skipped leaves 0b0101.
    std::uint32_t const mask = ministers.value_or(game::kAllMinisterAreas) & ~skipped.value_or(0);
    std::vector<game::cmd::Command> const commands = game::builtInPlan(*context.turn, context.empire, phase, mask);
    Value result = commandsToValue(commands);
    charge(context, 20 * result.nodeCount() + 2'000'000);
    return result;
}

Value EngineServices::builtinAnswer(RequestContext& context, Value const& argument) {
    std::string_view const call = textOrEmpty(serviceArgument(argument, "call", "builtin_answer"));
    Value const& args = serviceArgument(argument, "args", "builtin_answer");
    // Taken before the call's name is looked at, so an unknown call is charged as well.
    charge(context, 20'000);
    if (call == "enter_sector" || call == "decloak") return Value(true);
    // Null is the whole answer for a battle round; no order is proposed.
    if (call == "battle_round") return Value();
    if (call == "colony_type") {
        game::GameState const& state = *context.turn->state;
        std::optional<game::ObjectId> const planet = colonyTypePlanet(args, state);
        if (!planet) raise("ValueError", "builtin_answer: colony_type needs args.planet, the planet's id or record");
        return Value(game::ai::chooseColonyType(*context.turn->rules, state, context.empire, *planet));
    }
    raise("ValueError",
          "builtin_answer: 'call' should be colony_type, enter_sector, decloak or battle_round");
}

Value EngineServices::apply(RequestContext& context, Value const& argument) {
    // The planning calls are the ones that set context.apply; in other calls it is null.
    if (context.apply == nullptr)
        raise("RuntimeError", "apply: commands are given only in the planning calls (politics, orders, economy)");
    Value const& given = serviceArgument(argument, "command", "apply");
    // Decoding comes first, so a malformed command raises an error before the state or the records
    // below are touched.
    auto command = commandFromValue(given);
    if (!command) raise("ValueError", command.error().text());
    // The applier is the turn's own: it admits the command as the player's
    // (a minister mark cleared, a password check refused) before applying.
    game::CommandResult const result = (*context.apply)(command.value());
    // Recorded whether or not the command succeeded; a refusal reaches the script as "ok" false
    // with its reason, not as an exception.
    context.applied.push_back(given);
    ++shared_->appliedByScripts;

    // The state has changed under the perspective and its queries.
    context.queries.reset();
    // The queries are dropped first because they were built on the perspective that is replaced
    // here.
    makePerspective(context);
    Value view = snapshot(*context.perspective);
    // Compared with the view after the previous command, or the one the request began with, so
    // lastView may be replaced only after this.
    Value difference = diffViews(context.lastView, view);
    // A view of 1,000 nodes with a difference of 10 costs 5,000 + 200 + 50,000 = 55,200.
    charge(context, 5 * view.nodeCount() + 20 * difference.nodeCount() + 50'000);
    context.lastView = std::move(view);

    Value answer{Value::Map{}};
    answer.set("ok", Value(result.ok));
    answer.set("reason", Value(result.ok ? std::string() : result.text));
    Value const* changed = difference.find("changed");
    Value const* removed = difference.find("removed");
    // With nothing to report, "changed" is null but "removed" is an empty map.
    answer.set("changed", changed != nullptr ? *changed : Value());
    answer.set("removed", removed != nullptr ? *removed : Value(Value::Map{}));
    return answer;
}

core::Result<script::Interpreter::Nothing, script::Error> addEngineNatives(script::Interpreter& interpreter,
                                                                          EngineServices& services) {
    for (std::string_view const name : kEngineNativeNames) {
        // The function keeps a reference to services, which must therefore outlive the
        // interpreter's use of it.
        auto added = interpreter.addFunction(
            kEngineModule, name, [&services, name](std::span<Value const> arguments) -> Value {
                if (arguments.size() > 1) raise("TypeError", core::format("_vastrel.{} takes one argument", name));
                // A call without an argument counts as one with an empty map, which suits "rules",
                // as it reads no key.
                return services.service(name, arguments.empty() ? Value(Value::Map{}) : arguments[0]);
            });
        // The first failure ends the loop and is returned; functions added before it are not taken
        // back here.
        if (!added) return added;
    }
    return core::Result<script::Interpreter::Nothing, script::Error>::success(script::Interpreter::Nothing{});
}

}  // namespace vastrel::sdk
