#include "client/classic/front/tutorial_glow.h"

#include <algorithm>
#include <cmath>

namespace vastrel::client::classic {
namespace {

constexpr int kSteps = 5;            // 20 % to 100 %
constexpr double kFrame = 1.0 / 60;  // the finest time a redraw is asked for

int stepAt(double time) noexcept {
    double const brightness = 0.6 + 0.4 * std::sin(4 * time);
    int const step = static_cast<int>(std::lround((brightness - 0.2) / 0.2));
    return std::clamp(step, 0, kSteps - 1);
}

}  // namespace

GlowStep tutorialGlowAt(double time) noexcept {
    int const step = stepAt(time);
    GlowStep glow;
    glow.alpha = static_cast<int>(std::lround((0.2 + 0.2 * step) * 255));
    // A step lasts at most half the pulse's period (pi / 4 s), under 48
    // frames; the search ends there at the latest.
    glow.nextChange = time + kFrame;
    for (int frame = 1; frame <= 60 && stepAt(glow.nextChange) == step; ++frame) glow.nextChange += kFrame;
    return glow;
}

}  // namespace vastrel::client::classic
