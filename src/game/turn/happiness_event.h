#pragma once
// Something of the current turn that an empire's people care about (a lost
// or founded colony, a battle, a treaty, a ship built or lost), queued in the
// turn context until the empire's happiness phase takes it.

#include "game/model/ids.h"

#include <cstdint>
#include <string>

namespace vastrel::game {

struct HappinessEvent {
    EmpireId empire;
    std::string trigger;  // a trigger row name of the race's happiness model
    SystemId system;      // none: the object's system, when it has one
    ObjectId object;
    std::int32_t count = 1;

    friend bool operator==(HappinessEvent const&, HappinessEvent const&) = default;
};

}  // namespace vastrel::game
