#pragma once
// A note that something happened to an empire during a turn ("Any Ship Lost",
// "PlagueBreaksOut", "Victory"...), in the vocabulary the computer players and
// the events use. Notes are kept in memory only: the turn phases append them
// through the turn context, and the next turn's computer players and the
// empire's own view read them.

#include "game/model/ids.h"

#include <cstdint>
#include <string>

namespace vastrel::game {

struct EventNote {
    EmpireId empire;
    std::string event;
    std::int32_t system = -1;  // -1: no system
    std::int32_t second = -1;  // a further id the event names; -1 for none
    std::int32_t count = 0;

    friend bool operator==(EventNote const&, EventNote const&) = default;
};

}  // namespace vastrel::game
