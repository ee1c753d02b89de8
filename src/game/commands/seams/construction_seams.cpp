/*
 * Builds a queue item for upgrading a colony's facilities by looking the target up in the rules
 * and counting what it would replace.
 */
#include "game/commands/seams/construction_seams.h"

#include "game/rules/rules.h"

namespace vastrel::game {

QueueItem makeUpgradeItem(Rules const& rules, Colony const& colony, std::uint32_t facility) {
    QueueItem item;
    item.kind = kQueueItemUpgrade;
    item.design = -1;
    item.facility = static_cast<std::int32_t>(facility);
    item.count = 0;
    Facility const* const target = rules.facility(facility);
    if (target == nullptr) return item;
    for (std::int32_t const built : colony.facilities) {
        Facility const* const older = rules.facility(static_cast<std::uint32_t>(built));
        // Strictly lower: for a level 3 target, built levels 1, 2, 3 and 3 count as 2.
        if (older != nullptr && older->family == target->family && older->romanNumeral < target->romanNumeral) {
            ++item.count;
        }
    }
    return item;
}

}  // namespace vastrel::game
