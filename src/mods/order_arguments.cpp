/*
 * Turns an order's declared arguments into questions for the player and checks the answers that
 * come back. argumentSteps merges each declaration with its optional style into a step, and
 * checkOrderArguments builds a complete argument map or stops at the first problem. Both walk the
 * declaration in order and share isPlainType, which separates plain values from arguments that
 * name a thing and may stay empty.
 */
#include "mods/order_arguments.h"

#include "core/format.h"

#include <string_view>

namespace vastrel::mods {
namespace {

bool isPlainType(std::string_view type) { return type == "int" || type == "bool" || type == "text"; }

// Choices matter only for int and text. A type not named here becomes a map pick.
ArgumentKind kindOf(std::string_view type, bool hasChoices) {
    if (type == "int") return hasChoices ? ArgumentKind::Choice : ArgumentKind::Number;
    if (type == "text") return hasChoices ? ArgumentKind::Choice : ArgumentKind::Text;
    if (type == "bool") return ArgumentKind::YesNo;
    if (type == "empire") return ArgumentKind::Empire;
    if (type == "design") return ArgumentKind::Design;
    return ArgumentKind::MapPick;
}

// The problem with one answer, or empty when it fits the argument.
std::string answerProblem(OrderArgDecl const& arg, script::Value const& answer) {
    if (arg.type == "bool") return answer.isBool() ? std::string() : core::format("'{}' should be yes or no", arg.name);
    if (arg.type == "text") return answer.isString() ? std::string() : core::format("'{}' should be text", arg.name);
    if (arg.type == "int") {
        if (!answer.isInt()) return core::format("'{}' should be a whole number", arg.name);
        std::int64_t const value = answer.asInt();
        // A missing bound is not tested: with min 1 and no max, 0 is refused as "1 to any" and a
        // large number passes.
        if ((arg.min && value < *arg.min) || (arg.max && value > *arg.max)) {
            return core::format("'{}' should be {} to {}", arg.name, boundText(arg.min), boundText(arg.max));
        }
        return {};
    }
    // The types left name a thing, and their answer is a whole number.
    return answer.isInt() ? std::string() : core::format("'{}' should name a {}", arg.name, arg.type);
}

}  // namespace

std::string boundText(std::optional<std::int64_t> bound) {
    return bound ? core::format("{}", *bound) : std::string("any");
}

std::vector<ArgumentStep> argumentSteps(OrderDecl const& decl, OrderStyle const* style) {
    std::vector<ArgumentStep> steps;
    steps.reserve(decl.args.size());
    for (OrderArgDecl const& arg : decl.args) {
        ArgumentStep step;
        step.name = arg.name;
        step.type = arg.type;
        step.label = arg.name;
        step.min = arg.min;
        step.max = arg.max;
        if (arg.hasDefault) step.defaultValue = arg.defaultValue;
        if (ArgumentStyle const* const styled = style != nullptr ? style->findArgument(arg.name) : nullptr) {
            if (!styled->label.empty()) step.label = styled->label;
            step.choices = styled->choices;
        }
        // Must follow the style lookup, because the choices found there decide the kind: an int
        // with choices becomes Choice, without them Number.
        step.kind = kindOf(arg.type, !step.choices.empty());
        step.mayBeNone = !isPlainType(arg.type);
        steps.push_back(std::move(step));
    }
    return steps;
}

ArgumentsResult checkOrderArguments(OrderDecl const& decl, script::Value const& answers) {
    bool const isMap = answers.isMap();
    script::Value result{script::Value::Map{}};
    for (OrderArgDecl const& arg : decl.args) {
        script::Value const* answer = isMap ? answers.find(arg.name) : nullptr;
        // A null answer is treated as a missing one, so it takes the default if there is one, is
        // refused for a plain type, and otherwise stays null.
        if (answer != nullptr && answer->isNull()) answer = nullptr;
        if (answer != nullptr) {
            std::string problem = answerProblem(arg, *answer);
            if (!problem.empty()) return ArgumentsResult::failure(std::move(problem));
            result.mutableMap().push_back({arg.name, *answer});
        } else if (arg.hasDefault) {
            // The default is copied without passing through answerProblem.
            result.mutableMap().push_back({arg.name, arg.defaultValue});
        } else if (isPlainType(arg.type)) {
            return ArgumentsResult::failure(core::format("'{}' needs an answer", arg.name));
        } else {
            result.mutableMap().push_back({arg.name, script::Value()});
        }
    }
    if (isMap) {
        // Runs after the declared arguments, so their problems are reported first. An undeclared
        // key is refused even when its value is null.
        for (script::Entry const& entry : answers.map()) {
            bool declared = false;
            for (OrderArgDecl const& arg : decl.args) declared = declared || arg.name == entry.key;
            if (!declared) return ArgumentsResult::failure(core::format("the order has no argument '{}'", entry.key));
        }
    }
    return ArgumentsResult::success(std::move(result));
}

}  // namespace vastrel::mods
