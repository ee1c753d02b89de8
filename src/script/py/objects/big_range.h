#pragma once
// range objects whose bounds or length do not fit the machine's compact
// range: the bounds are kept as integers of any size and every operation
// works with exact integer arithmetic. They print, compare by isinstance
// and behave as range; only their record differs.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace vastrel::script::py {

class Heap;
class Runtime;
struct NativeFunction;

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

// What both forms share: the start, stop and step attributes, equality as
// sequences (== and != only), the hash that goes with it, and the count
// and index methods.
[[nodiscard]] bool isRangeObject(Word w) noexcept;
[[nodiscard]] Word rangeAttribute(Runtime& rt, Word self, Word name);
[[nodiscard]] Word rangeCompare(Runtime& rt, CompareOp op, Word left, Word right);
[[nodiscard]] bool rangesEqual(Word a, Word b);
[[nodiscard]] std::uint32_t rangeHash(Heap& heap, Word range);
// `item in range` for either form: ints by arithmetic, floats by the int
// they equal, anything else compared with each value.
[[nodiscard]] int rangeHolds(Runtime& rt, Word range, Word item);
[[nodiscard]] NativeFunction const* findRangeMethod(std::string_view name) noexcept;

}  // namespace vastrel::script::py
