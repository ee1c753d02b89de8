/*
 * Both functions widen the double exactly, compute in Extended and convert only the result.
 */
#include "game/numbers/add_to_double.h"

namespace vastrel::game {

double addToDouble(double value, Extended delta) {
    Extended const sum = Extended::fromDouble(value) + delta;
    if (sum <= Extended{}) return 0.0;
    Extended const most = Extended::fromDouble(1.5);
    if (sum > most) return 1.5;
    return Extended::toDouble(sum);
}

}  // namespace vastrel::game

namespace vastrel::game {

std::int64_t percentOfDouble(double value) {
    // A 53-bit significand times 100 fits 64 bits, so only the final rounding is inexact: 0.125
    // gives 12.
    return Extended::roundHalfEven(Extended::fromDouble(value) * Extended::fromInteger(100));
}

}  // namespace vastrel::game
