#pragma once
// The backtracking matcher of `ure`. It follows the program's preferred
// branches first; what it must come back to (the other branch of a split,
// and the old value of a register it changed) goes on an explicit stack in
// a raw array on the interpreter heap, so the depth of backtracking is
// bounded by the heap (MemoryError), never by the C stack. Step charges:
// one when a match starts, one at every split taken, one at every advance
// of a search to the next start position and one at every group position
// saved.

#include "script/py/objects/arrays.h"
#include "script/py/vm/budget.h"
#include "script/py/modules/regex_program.h"
#include "script/py/objects/rooted.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vastrel::script::py::regex {

enum class MatchOutcome : std::uint8_t { Found, NotFound, Budget, NoMemory };

// A register that holds no position.
inline constexpr std::uint64_t kUnset = ~std::uint64_t{0};

struct MatchRequest {
    // The text up to the end position: UTF-8 for a str pattern, bytes for
    // a bytes pattern. Positions are byte offsets into it.
    std::string_view text;
    std::size_t start = 0;
    bool search = false;
    // The match may not be empty at `start` (the search after an empty
    // match in sub and split).
    bool mustAdvance = false;
};

// Where the matcher stood when it stopped (the budget test pins it).
struct MatchPoint {
    std::uint32_t pc = 0;
    std::size_t position = 0;
    std::size_t stackEntries = 0;
};

// The program and the text's object must stay rooted by the caller (the
// matcher allocates when its stack grows). `stack` is reused between calls
// and replaced when it grows; `registers` must hold program->registers()
// entries and receives the group positions of a match (group 0 in 0 and 1).
[[nodiscard]] MatchOutcome runMatch(Heap& heap, Budget& budget, Program const* program, MatchRequest const& request,
                                    Rooted<RawArray>& stack, RawArray* registers, MatchPoint* stopped = nullptr);

// Mirrors `count` step charges in a row: false once one of them fails.
[[nodiscard]] bool chargeSteps(Budget& budget, std::uint64_t count) noexcept;

}  // namespace vastrel::script::py::regex
