#pragma once
// The methods of str: search, split and join, strip, case, padding and the
// predicates. The searches charge the budget as the interpreter's rules
// for deterministic execution say (find, index, replace, partition and
// strip take a charge; count and split do not) and all run in linear time.

#include "script/py/vm/budget.h"

#include <cstdint>
#include <string_view>

namespace vastrel::script::py {

struct NativeFunction;

[[nodiscard]] NativeFunction const* findStrMethod(std::string_view name) noexcept;
// str.maketrans, reached through the class as well as through instances.
extern NativeFunction const strMaketransFunction;

// The first (or last) position of `needle` in `hay` at or after `from`
// (before `to`), in linear time whatever the text; npos when absent.
[[nodiscard]] std::size_t searchForward(std::string_view hay, std::string_view needle, std::size_t from = 0);
[[nodiscard]] std::size_t searchBackward(std::string_view hay, std::string_view needle);

// The search charge for a search over `candidates` positions with a needle
// of `needleLength` bytes: needleLength / 64 + 1 at every 64th candidate.
[[nodiscard]] std::int64_t searchCharge(std::uint64_t candidates, std::uint64_t needleLength) noexcept;
// The strip charge: 1 at every 64th character of the set compared, at
// each of `positions` positions.
[[nodiscard]] std::int64_t stripCharge(std::uint64_t positions, std::uint64_t compared) noexcept;

}  // namespace vastrel::script::py
