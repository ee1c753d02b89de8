#include "client/classic/settings/movement_speed.h"

#include <array>
#include <cmath>

namespace vastrel::client::classic {
namespace {

constexpr std::array<double, 7> kSteps{0.125, 0.25, 0.5, 1.0, 2.0, 4.0, 8.0};
constexpr std::size_t kPaceOfTheClassicGame = 3;
// log2 of the slowest step; each step doubles the one before.
constexpr int kSlowestExponent = -3;

}  // namespace

std::span<double const, 7> movementSpeedSteps() noexcept { return kSteps; }

std::size_t nearestSpeedStep(double factor) noexcept {
    if (!(factor > 0)) return kPaceOfTheClassicGame;
    // A step is a power of two, so log2(factor / step) is log2(factor) less
    // the step's exponent: one logarithm serves every step.
    double const exponent = std::log2(factor);
    auto distance = [exponent](std::size_t index) {
        return std::fabs(exponent - static_cast<double>(kSlowestExponent + static_cast<int>(index)));
    };
    std::size_t held = kPaceOfTheClassicGame;
    for (std::size_t index = 0; index < kSteps.size(); ++index) {
        if (distance(index) < distance(held)) held = index;
    }
    return held;
}

}  // namespace vastrel::client::classic
