/*
 * Runs one effect by name for the rules call in progress. It checks that a call with a turn
 * context is running, charges it, wraps the arguments, looks the name up and returns the effect's
 * answer.
 */
#include "sdk/rules/effects.h"

#include "core/format.h"
#include "script/interpreter.h"
#include "sdk/rules/rules_engine.h"

#include <algorithm>

namespace vastrel::sdk::detail {

script::Value applyEffect(RulesEngine& engine, std::string_view name, script::Value const& arguments) {
    RulesCall const* const call = engine.currentCall();
    if (call == nullptr || call->context == nullptr) {
        throw script::NativeError("RuntimeError", "effects apply only while the engine runs a rules function");
    }
    // Charged first: a refused call has cost the engine its checks too.
    engine.host().addBudget(kEffectCharge);
    // This comes before the lookup, so arguments that are not a map give a TypeError even when the
    // name is unknown.
    EffectArgs const args(name, arguments);
    EffectCall const effectCall{engine, *call, *call->context, call->kind == "hook"};
    std::span<EffectEntry const> const effects = effectTable();
    auto const found =
        std::find_if(effects.begin(), effects.end(), [&](EffectEntry const& entry) { return entry.name == name; });
    if (found == effects.end()) throw script::NativeError("ValueError", core::format("fx has no effect '{}'", name));
    return found->run(effectCall, args);
}

}  // namespace vastrel::sdk::detail
