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

// One of the battle's eight facings: 0 up, 1 right, 2 down, 3 left, 4 up
// and right, 5 up and left, 6 down and right, 7 down and left; any other
// number looks up.
[[nodiscard]] inline float facingOfDirection(int facing) noexcept {
    constexpr int kSteps[8][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
    if (facing < 0 || facing > 7) facing = 0;
    return facingTowards(kSteps[facing][0], kSteps[facing][1]);
}

// The turn from one facing to another, -pi ... pi.
[[nodiscard]] inline double turnBetween(double from, double to) noexcept {
    double d = std::fmod(to - from, 2 * kPi);
    if (d > kPi) d -= 2 * kPi;
    if (d < -kPi) d += 2 * kPi;
    return d;
}

}  // namespace vastrel::client::classic
