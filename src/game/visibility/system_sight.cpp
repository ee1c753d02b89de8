// The detection tests of detection.cpp with the empire's sight of one system
// computed once for all the things asked about there.

#include "game/visibility/system_sight.h"

#include "game/rules/rules.h"

namespace vastrel::game {

SensorLevels const* SystemSight::levels() {
    if (!inSight_) {
        inSight_ = rules_->systemInSight(*state_, empire_, system_);
        if (*inSight_) levels_ = rules_->sensorLevelsAt(*state_, empire_, system_);
    }
    return *inSight_ ? &levels_ : nullptr;
}

bool SystemSight::detects(Vehicle const& vehicle) {
    if (!vehicle.isAlive() || state_->findEmpire(empire_) == nullptr) return false;
    if (vehicle.owner == empire_) return true;
    SensorLevels const* const sight = levels();
    return sight != nullptr && sight->detects(rules_->vehicleObscuration(*state_, vehicle));
}

bool SystemSight::detects(Object const& object) {
    if (state_->findEmpire(empire_) == nullptr || object.system != system_) return false;
    if (Colony const* const colony = state_->findColony(object.id); colony != nullptr && colony->owner == empire_)
        return true;
    SensorLevels const* const sight = levels();
    return sight != nullptr && sight->detects(rules_->planetObscuration(*state_, object));
}

}  // namespace vastrel::game
