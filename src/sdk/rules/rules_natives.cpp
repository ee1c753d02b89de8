/*
 * Answers the calls that rules scripts make into the engine. Each native passes its name and one
 * map to callNative, which checks that a call is running, picks a branch by the name and returns a
 * value or throws NativeError with a Python exception type. The running call's context supplies
 * the game state, so a draw works on that game's own generator. Reads, queries and the rules are
 * charged by the size of the finished answer, while draws and ability lookups add a flat charge
 * before they start.
 */
#include "sdk/rules/rules_natives.h"

#include "core/format.h"
#include "game/model/game_state.h"
#include "game/queries/ability_value.h"
#include "game/turn/turn_context.h"
#include "script/interpreter.h"
#include "sdk/rules/effects.h"
#include "sdk/rules/mod_data.h"
#include "sdk/runtime/native_values.h"
#include "sdk/queries/queries.h"
#include "sdk/rules/rules_engine.h"
#include "sdk/rules/rules_value.h"
#include "sdk/views/snapshot.h"

#include <cstdint>

namespace vastrel::sdk::detail {
namespace {

using script::NativeError;
using script::Value;

// The per-node charges are multiplied out by perNode from the answer's node count, so they can be
// added only after the answer exists. The random and ability charges are flat and need no answer.
constexpr std::int64_t kReadChargePerNode = 5;
constexpr std::int64_t kRulesChargePerNode = 5;
constexpr std::int64_t kQueryChargePerNode = 20;
constexpr std::int64_t kQueryCharge = 20'000;
constexpr std::int64_t kRandomCharge = 10;
constexpr std::int64_t kAbilityCharge = 100;

[[noreturn]] void raise(char const* type, std::string const& message) { throw NativeError(type, message); }

// The entry "args" as the arguments of a query or an effect: missing or
// None stands for an empty map.
Value argumentsOf(Value const& map) {
    Value const* const found = map.find("args");
    return found != nullptr && !found->isNull() ? *found : Value(Value::Map{});
}

}  // namespace

Value RulesNative::operator()(std::span<Value const> arguments) const {
    // With no argument the engine gets an empty map, so a native that needs an entry reports the
    // missing key itself instead of failing here.
    if (arguments.size() > 1) raise("TypeError", core::format("_vastrel_rules.{} takes one argument", name_));
    return engine_->callNative(name_, arguments.empty() ? Value(Value::Map{}) : arguments.front());
}

std::optional<std::string> RulesEngine::addNatives(script::Interpreter& interpreter) {
    // The first failure ends the loop, and natives added before it stay in the interpreter. Each
    // one keeps this engine's address, so the engine must stay where it is while they can be
    // called.
    for (std::string_view const name : kRulesNativeNames) {
        auto added = interpreter.addFunction(kRulesNativeModule, name, RulesNative(*this, std::string(name)));
        if (!added) return "the rules' native functions could not be added: " + added.error().text();
    }
    return std::nullopt;
}

// A missing entry and one of another type raise the same error; `native` serves only to name the
// caller in it. The range is left to the caller, so zero and negative numbers pass.
std::int64_t RulesEngine::wholeNumberArg(Value const& map, std::string_view key, std::string_view native) {
    Value const* const found = map.find(key);
    if (found == nullptr || !found->isInt()) {
        raise("TypeError", core::format("{}: '{}' should be a whole number", native, key));
    }
    return found->asInt();
}

Value RulesEngine::callNative(std::string_view name, Value const& argument) {
    // The branches below and nativeRead dereference currentCall_ and its context without another
    // test, so this check has to come first.
    if (currentCall_ == nullptr || currentCall_->context == nullptr) {
        raise("RuntimeError", "the engine answers rules scripts only while it runs one of their functions");
    }
    if (!argument.isMap()) raise("TypeError", core::format("_vastrel_rules.{} takes a map", name));
    RulesCall const& call = *currentCall_;
    game::GameState& state = *call.context->state;

    if (name == "read") return nativeRead(argument);
    if (name == "rules") {
        // A null rulesValue_ means not built yet. describeRules returns a map, so it runs on the
        // first request only, but the charge below is added on each request.
        if (rulesValue_.isNull()) rulesValue_ = describeRules(*rules_);
        host_->addBudget(perNode(kRulesChargePerNode, rulesValue_.nodeCount()));
        return rulesValue_;
    }
    if (name == "query") {
        Value const* const query = textEntry(argument, "name");
        if (query == nullptr) raise("TypeError", "query: 'name' should be the query's name");
        Queries const queries(wholeView(state));
        QueryResult result = queries.run(query->asString(), argumentsOf(argument));
        if (!result) raise("ValueError", result.error().text());
        Value answer = std::move(result).value();
        host_->addBudget(perNode(kQueryChargePerNode, answer.nodeCount(), kQueryCharge));
        return answer;
    }
    if (name == "effect") {
        Value const* const effect = textEntry(argument, "name");
        if (effect == nullptr) raise("TypeError", "effect: 'name' should be the effect's name");
        return applyEffect(*this, effect->asString(), argumentsOf(argument));
    }
    if (name == "random") {
        host_->addBudget(kRandomCharge);
        Value const* const op = textEntry(argument, "op");
        // A missing op becomes an empty text, matches none of the three kinds and ends in the
        // ValueError below. The charge has been added by then.
        std::string_view const kind = op != nullptr ? std::string_view(op->asString()) : std::string_view();
        // Taken by reference so that a draw moves the state's generator on; drawing from a copy
        // would give the same numbers again on the next call.
        game::RandomState& random = state.random_state;
        if (kind == "below") {
            std::int64_t const n = wholeNumberArg(argument, "n", name);
            // The test must come before the cast, since -1 as unsigned would be a huge bound. With
            // n = 1 the only result is 0.
            if (n < 1) raise("ValueError", "game.rng.below(n): n should be at least 1");
            return Value(static_cast<std::int64_t>(random.below(static_cast<std::uint64_t>(n))));
        }
        if (kind == "range") {
            std::int64_t const a = wholeNumberArg(argument, "a", name);
            std::int64_t const b = wholeNumberArg(argument, "b", name);
            // Equal bounds pass: range(4, 4) holds one number, range(5, 4) none.
            if (b < a) raise("ValueError", core::format("game.rng.range({}, {}): the range is empty", a, b));
            return Value(random.uniform(a, b));
        }
        if (kind == "chance") {
            // Percent is not limited to 0 to 100. At 30 the draws 0 to 29 give true; at 0 or less
            // none does, at 100 or more all do, and a number is drawn even then.
            std::int64_t const percent = wholeNumberArg(argument, "percent", name);
            // A draw from 1 to 100 at most percent: one from 0 to 99 below it.
            return Value(static_cast<std::int64_t>(random.below(100)) < percent);
        }
        raise("ValueError", R"(random: 'op' should be "below", "range" or "chance")");
    }
    if (name == "option") {
        Value const* const option = textEntry(argument, "name");
        if (option == nullptr) raise("TypeError", "option: 'name' should be the option's name");
        // An option whose value is 0 is still found; only an empty optional leads to the KeyError.
        // The lookup goes by call.mod, the mod whose function is running.
        std::optional<std::int64_t> const value = optionValue(state, call.mod, option->asString());
        if (!value) {
            raise("KeyError",
                  core::format("the mod {} declares no option '{}'", mods_.at(call.mod)->manifest.id, option->asString()));
        }
        return Value(*value);
    }
    if (name == "ability") {
        host_->addBudget(kAbilityCharge);
        Value const* const ability = textEntry(argument, "name");
        Value const* const kind = textEntry(argument, "kind");
        if (ability == nullptr || kind == nullptr) raise("TypeError", "ability: 'name' and 'kind' should be text");
        std::int64_t const id = wholeNumberArg(argument, "id", name);
        // A negative id reads as one of 2^63 and more, which names nothing.
        auto found = game::abilityValue(*rules_, state, kind->asString(), static_cast<std::uint64_t>(id),
                                        ability->asString());
        if (!found) raise("ValueError", found.error());
        // Two outcomes are kept apart: an error has already become a ValueError, while a lookup
        // that succeeds without a value gives the script None.
        return found.value() ? Value(*found.value()) : Value();
    }
    raise("ValueError", core::format("'{}' is not one of the rules' functions", name));
}

Value RulesEngine::nativeRead(Value const& argument) {
    Value const* const what = textEntry(argument, "what");
    if (what == nullptr) raise("TypeError", "read: 'what' should be what to read");
    RulesCall const& call = *currentCall_;
    game::GameState const& state = *call.context->state;
    Value answer;
    // Mod data is looked up under the manifest id of the running mod, so the script has no entry
    // with which to name another mod.
    if (what->asString() == "mod_data") {
        Value const* const kind = textEntry(argument, "kind");
        if (kind == nullptr) raise("TypeError", "read: 'kind' should be game, empire, colony or vehicle");
        Value const* const id = argument.find("id");
        // A missing id, or one that is not a whole number, is passed on as -1, the same as an
        // explicit -1.
        answer = readModData(state, mods_.at(call.mod)->manifest.id, kind->asString(),
                             id != nullptr && id->isInt() ? id->asInt() : -1);
    } else {
        Perspective const& view = wholeView(state);
        Value const* const id = argument.find("id");
        // A whole-number id decides before `what` is compared, so "view" with id 3 asks for an
        // object and not for the snapshot. An id of another type is ignored and the request goes
        // on as a view or section.
        if (id != nullptr && id->isInt()) {
            answer = readObject(view, what->asString(), static_cast<std::uint64_t>(id->asInt()));
        } else if (what->asString() == "view") {
            answer = snapshot(view);
        } else {
            answer = readSection(view, what->asString());
        }
    }
    host_->addBudget(perNode(kReadChargePerNode, answer.nodeCount()));
    return answer;
}

}  // namespace vastrel::sdk::detail
