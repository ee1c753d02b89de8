#pragma once
// How long one poll of the host waits: the owner's wait, never below zero,
// cut to the time left before the turn's deadline so that it fires on time.

#include "net/clock.h"

#include <cstdint>
#include <optional>

namespace vastrel::net {

[[nodiscard]] int pollWaitMilliseconds(std::int32_t wait, std::optional<SteadyTime> deadline, SteadyTime now);

}  // namespace vastrel::net
