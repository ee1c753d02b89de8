#pragma once
// The arguments of a mod's order as the client asks for them: one question
// per declared argument, shaped by the order's style, and the check of the
// collected answers that fills in the defaults. The check only spares the
// player a refusal; the engine's own check of the command stays the
// authority whatever a client sends.

#include "core/result.h"
#include "mods/rules_decls.h"
#include "mods/ui_declarations.h"
#include "script/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::mods {

// How an answer is asked for.
enum class ArgumentKind : std::uint8_t {
    Number = 0,   // "int" without choices
    YesNo = 1,    // "bool"
    Text = 2,     // "text" without choices
    Choice = 3,   // "int" or "text" with choices
    Empire = 4,   // "empire"
    Design = 5,   // "design"
    MapPick = 6,  // a system, object, colony, vehicle or fleet clicked on the map
};

struct ArgumentStep {
    std::string name;
    std::string type;
    std::string label;  // the style's label, else the name
    ArgumentKind kind = ArgumentKind::Number;
    std::optional<std::int64_t> min;
    std::optional<std::int64_t> max;
    script::Value defaultValue;  // null without one
    bool mayBeNone = false;      // names a thing, which the player may leave empty
    std::vector<script::Value> choices;

    friend bool operator==(ArgumentStep const&, ArgumentStep const&) = default;
};

// A bound of a whole-number argument in decimal; "any" for none.
[[nodiscard]] std::string boundText(std::optional<std::int64_t> bound);

// One step per declared argument, in declaration order; `style` may be null.
[[nodiscard]] std::vector<ArgumentStep> argumentSteps(OrderDecl const& decl, OrderStyle const* style);

// The answers (a map from argument name to value; anything else counts as
// no answers, a null value as no answer) checked against the declaration:
// a map of exactly one entry per declared argument in declaration order,
// defaults filled in and things left empty as null; or the first problem.
using ArgumentsResult = core::Result<script::Value, std::string>;
[[nodiscard]] ArgumentsResult checkOrderArguments(OrderDecl const& decl, script::Value const& answers);

}  // namespace vastrel::mods
