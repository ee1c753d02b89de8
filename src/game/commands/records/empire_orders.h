#pragma once
// One empire's commands for one turn, as order lists, orders files and
// network messages carry them.

#include "game/commands/records/command.h"
#include "game/model/ids.h"

#include <cstdint>
#include <vector>

namespace vastrel::game {

struct EmpireOrders {
    EmpireId empire;
    std::uint32_t turn = 0;  // the turn the orders were given in
    std::vector<cmd::Command> commands;  // in the order given

    friend bool operator==(EmpireOrders const&, EmpireOrders const&) = default;
};

}  // namespace vastrel::game
