#pragma once
// The methods of list, tuple, dict, set and frozenset beyond the first few
// (builtins_min.cpp, dict_views.cpp), and dict.fromkeys.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <cstdint>
#include <string_view>

namespace vastrel::script::py {

struct NativeFunction;

// The method of a list, tuple, dict, set or frozenset (or of a class built
// on one), or null.
[[nodiscard]] NativeFunction const* findContainerMethod(Type const* type, std::string_view name) noexcept;

class Runtime;

// |, &, - and ^ of two sets or frozensets (in place for a set with
// `inPlace`); NotImplemented for other operands.
[[nodiscard]] Word setOperation(Runtime& rt, BinaryOp op, bool inPlace, Word left, Word right);

// The comparisons of two sets or frozensets (inclusion); NotImplemented
// for other operands.
[[nodiscard]] Word setCompare(Runtime& rt, CompareOp op, Word left, Word right);

// What a comparison of two set-like values of sizes `a` and `b` asks:
// the inclusion that must hold (left in right, or right in left), and
// whether the sizes allow it at all. == and != ask for left in right at
// equal sizes.
struct SetInclusion {
    bool leftInRight = true;
    bool sizeAllows = true;
};
[[nodiscard]] constexpr SetInclusion setInclusion(CompareOp op, std::uint64_t a, std::uint64_t b) noexcept {
    switch (op) {
    case CompareOp::Equal:
    case CompareOp::NotEqual: return {true, a == b};
    case CompareOp::Less: return {true, a < b};
    case CompareOp::LessEqual: return {true, a <= b};
    case CompareOp::Greater: return {false, a > b};
    case CompareOp::GreaterEqual: return {false, a >= b};
    }
    return {};
}

// dict.fromkeys, reached through the type.
extern NativeFunction const dictFromkeysFunction;

}  // namespace vastrel::script::py
