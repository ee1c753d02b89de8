#pragma once
// x ** y for a positive finite x and a finite y, worked out through the
// logarithm and exponential in 256-bit fixed point on exact integers, then
// rounded once to the nearest double: the same bits on every computer.

namespace vastrel::script::py {

// Sets `overflow` when the result is beyond the largest double.
[[nodiscard]] double positivePower(double x, double y, bool& overflow);

}  // namespace vastrel::script::py
