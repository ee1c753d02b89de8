#pragma once
// Which construction queue a queue command or a build check means: a
// colony's, named by its planet, or a space-yard vehicle's.

#include "game/model/ids.h"

namespace vastrel::game {

struct QueueTarget {
    ObjectId planet;    // the colony's planet, read when vehicle is none
    VehicleId vehicle;  // none: the queue is the colony's

    [[nodiscard]] bool isColony() const noexcept { return vehicle.isNone(); }

    friend bool operator==(QueueTarget const&, QueueTarget const&) = default;
};

}  // namespace vastrel::game
