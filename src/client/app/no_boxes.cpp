/*
 * Holds one process-wide flag that either function may touch from different threads; relaxed order
 * is enough because no other data is published through it.
 */
#include "client/app/no_boxes.h"

#include <atomic>

namespace vastrel::client::classic {
namespace {

std::atomic<bool> suppressed{false};

}  // namespace

void setNoBoxes(bool on) noexcept { suppressed.store(on, std::memory_order_relaxed); }

bool noBoxes() noexcept { return suppressed.load(std::memory_order_relaxed); }

}  // namespace vastrel::client::classic
