/*
 * Merges a frame's requests into file-level state, which the take functions hand over and reset in
 * one step. The order of requests within a frame makes no difference.
 */
#include "client/app/frame_demand.h"

#include <algorithm>
#include <utility>

namespace vastrel::client {
namespace {

FrameDemand gDemand;
bool gStillBehindForeground = false;

}  // namespace

void FrameDemand::add(FrameDemand const& other) noexcept {
    // The latest end and the earliest redraw win; the defaults of minus and plus infinity
    // therefore change nothing when added.
    animateUntil = std::max(animateUntil, other.animateUntil);
    redrawAt = std::min(redrawAt, other.redrawAt);
}

void animateUntil(double until) noexcept { gDemand.animateUntil = std::max(gDemand.animateUntil, until); }

void redrawAt(double at) noexcept { gDemand.redrawAt = std::min(gDemand.redrawAt, at); }

FrameDemand takeFrameDemand() noexcept { return std::exchange(gDemand, FrameDemand{}); }

void stillBehindForeground() noexcept { gStillBehindForeground = true; }

bool takeStillBehindForeground() noexcept { return std::exchange(gStillBehindForeground, false); }

}  // namespace vastrel::client
