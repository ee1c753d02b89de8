#pragma once
// range objects whose bounds or length do not fit the machine's compact
// range: the bounds are kept as integers of any size and every operation
// works with exact integer arithmetic. They print, compare by isinstance
// and behave as range; only their record differs.

#include "script/py/object.h"
#include "script/py/word.h"

#include <cstdint>
#include <span>

namespace vastrel::script::py {

class Runtime;

struct BigRange {
    Object header;
    Word start;
    Word stop;
    Word step;
    Word length;
};

struct BigRangeIterator {
    Object header;
    Word next;
    Word step;
    Word remaining;
};

extern Type const bigRangeType;
extern Type const bigRangeIteratorType;

// True when the compact range can hold these bounds: every value it yields
// and its length stay well inside the small integers.
[[nodiscard]] bool fitsCompactRange(std::int64_t start, std::int64_t stop, std::int64_t step) noexcept;
// range(...) with one to three integer arguments (int, bool or big int), the
// step already known not to be zero.
[[nodiscard]] Word makeBigRange(Runtime& rt, Word start, Word stop, Word step);
// range(...)[slice] for the compact form (whose result may need the other).
[[nodiscard]] Word sliceCompactRange(Runtime& rt, Word range, Word slice);
// reversed() of a range of the big form.
[[nodiscard]] Word reversedRange(Runtime& rt, Word range);

}  // namespace vastrel::script::py
