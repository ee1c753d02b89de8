// A mod's order carried out by its rules engine: the declaration's check,
// then the mod's own check and effect.

#include "sdk/rules/rules_engine.h"

#include "core/format.h"
#include "game/turn/turn_context.h"
#include "sdk/rules/mod_orders.h"

#include <algorithm>
#include <string>

namespace vastrel::sdk::detail {
namespace {

using script::Value;

// Negative ids stand for none and reach the script as None; 0 is a real id and stays a number.
Value idValue(std::int32_t id) { return id < 0 ? Value() : Value(id); }

// Each target key is present even when it holds None, so a script can read any of them without
// first asking whether it is there.
Value orderMap(game::EmpireId empire, game::cmd::ModCommand const& command, Value args) {
    return Value(Value::Map{{"mod", Value(command.mod)},
                            {"name", Value(command.name)},
                            {"empire", idValue(empire.value)},
                            {"vehicle", idValue(command.vehicle.value)},
                            {"fleet", idValue(command.fleet.value)},
                            {"colony", idValue(command.planet.value)},
                            {"target_empire", idValue(command.empire.value)},
                            {"args", std::move(args)}});
}

}  // namespace

// Finds the mod and the declaration, checks the command, tests whether the mod may run now, and
// only then calls script functions: first the optional order_check, then the order itself. Each
// step that fails ends the order with a sentence for the player.
game::CommandResult RulesEngine::giveModOrder(game::TurnContext& context, game::EmpireId empire,
                                              game::cmd::ModCommand const& command) {
    using game::CommandResult;
    auto const found = std::find_if(mods_.begin(), mods_.end(), [&](mods::Package const* package) {
        return package->manifest.id == command.mod;
    });
    if (found == mods_.end()) {
        return noRulesOfMod(command.mod);
    }
    // The position in mods_ is how the engine's other calls name the mod, so it must come from
    // this same list.
    auto const mod = static_cast<std::size_t>(found - mods_.begin());
    mods::OrderDecl const* const decl = (*found)->manifest.rules.findOrder(command.name);
    if (decl == nullptr) {
        return CommandResult::refused(core::format("The mod {} has no order named {}.", command.mod, command.name));
    }
    // The checked value holds the declared arguments with their defaults filled in. The script
    // sees this value, not the raw text in command.args.
    core::Result<Value, std::string> checked = checkModOrder(*rules_, *context.state, empire, *decl, command);
    if (!checked) return CommandResult::refused(checked.error());
    if (modTurnState(*context.state, mod).value2 >= kFailuresPerTurn) {
        return CommandResult::refused(
            core::format("The rules of the mod {} are off for the rest of the turn.", command.mod));
    }
    // Calls into the interpreter may not nest.
    if (host_->inScriptCall()) {
        return CommandResult::refused(
            "A mod's order cannot be given while a script is running (give it with the call's commands instead).");
    }
    if (!isRegistered(mod, "order", command.name)) {
        return CommandResult::refused(
            core::format("The mod {} gives its order {} no effect.", command.mod, command.name));
    }
    (void)wholeView(*context.state);
    Value const arguments{Value::Map{{"order", orderMap(empire, command, std::move(checked).value())}}};
    std::string const skipKey = "order:" + command.name;

    // The check is optional: without one the order goes straight to its effect.
    if (isRegistered(mod, "order_check", command.name)) {
        std::optional<Value> const answer =
            callModFunction(context, mod, "order_check", command.name, arguments, skipKey, -1);
        if (!answer) {
            return CommandResult::refused(
                core::format("The order {} of the mod {} could not be checked.", command.name, command.mod));
        }
        // False refuses with a general sentence and a text refuses with that text as the reason.
        // Any other answer, None included, lets the order go on.
        if (answer->isBool() && !answer->asBool()) {
            return CommandResult::refused(core::format("The order {} cannot be given now.", decl->label));
        }
        if (answer->isString()) return CommandResult::refused(answer->asString());
    }
    std::optional<Value> const done = callModFunction(context, mod, "order", command.name, arguments, skipKey, -1);
    // Called whether or not the order's function failed, and only after it has returned, since a
    // handler is script code too and calls may not nest.
    deliverRaisedEvents(context);
    // Only a missing result is a failure. The value itself is not looked at, so a function that
    // returns None or False has still carried out its order.
    if (!done) {
        return CommandResult::refused(core::format("The order {} of the mod {} failed.", command.name, command.mod));
    }
    return CommandResult::success();
}

}  // namespace vastrel::sdk::detail
