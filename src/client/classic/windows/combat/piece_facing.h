#pragma once
// Which way a piece on the combat map looks: radians, 0 up the map (towards
// smaller y), growing clockwise.

#include <cmath>

namespace vastrel::client::classic {

inline constexpr double kPi = 3.14159265358979323846;

// Along the direction (dx, dy) in cells; 0 for no direction.
[[nodiscard]] inline float facingTowards(double dx, double dy) noexcept {
    if (dx == 0 && dy == 0) return 0;
    return static_cast<float>(std::atan2(dx, -dy));
}

// The turn from one facing to another, -pi ... pi.
[[nodiscard]] inline double turnBetween(double from, double to) noexcept {
    double d = std::fmod(to - from, 2 * kPi);
    if (d > kPi) d -= 2 * kPi;
    if (d < -kPi) d += 2 * kPi;
    return d;
}

}  // namespace vastrel::client::classic
