/*
 * Builds queue targets and items in one call, so that a target names either a planet or a builder
 * with the other id none, and an item's kind always agrees with the number that is set, design or
 * facility.
 */
#pragma once
// Queue targets and items as the construction tests write them.

#include "game/model/construction_queue.h"
#include "game/model/queue_target.h"

#include <cstdint>

namespace vastrel::game::testing {

inline QueueTarget colonyTarget(ObjectId planet) { return QueueTarget{planet, VehicleId::none()}; }
inline QueueTarget vehicleTarget(VehicleId builder) { return QueueTarget{ObjectId::none(), builder}; }

inline QueueItem vehicleItem(std::int32_t design, std::int32_t count = 1) {
    QueueItem item;
    item.kind = kQueueItemVehicle;
    item.design = design;
    item.count = count;
    return item;
}

inline QueueItem facilityItem(std::int32_t facility, std::int32_t count = 1) {
    QueueItem item;
    item.kind = kQueueItemFacility;
    item.facility = facility;
    item.count = count;
    return item;
}

}  // namespace vastrel::game::testing
