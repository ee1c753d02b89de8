#pragma once
// The effects dispatcher behind the native "effect": the one way a rules
// script changes the game. Every call costs the running call 1,000 budget
// units, refused or not; the effect then reads its arguments through
// EffectArgs and changes the state of the call's turn at once.

#include "script/value.h"
#include "sdk/rules/effect_args.h"

#include <span>
#include <string_view>

namespace vastrel::game {
struct TurnContext;
}

namespace vastrel::sdk::detail {

class RulesEngine;
struct RulesCall;

inline constexpr std::int64_t kEffectCharge = 1'000;

// What an effect works on: the engine, the running call and its turn.
struct EffectCall {
    RulesEngine& engine;
    RulesCall const& call;
    game::TurnContext& turn;
    bool inHook;  // the call runs a hook function
};

using EffectFunction = script::Value (*)(EffectCall const& call, EffectArgs const& args);

struct EffectEntry {
    std::string_view name;
    EffectFunction run;
};

// The effects there are (effect_table.cpp).
[[nodiscard]] std::span<EffectEntry const> effectTable() noexcept;

// Runs the named effect for the engine's running call; throws
// script::NativeError: RuntimeError outside a rules call, ValueError "fx has
// no effect '{}'" for a name that is none (still charged).
[[nodiscard]] script::Value applyEffect(RulesEngine& engine, std::string_view name, script::Value const& arguments);

}  // namespace vastrel::sdk::detail
