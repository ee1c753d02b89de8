#pragma once
// What kind of vehicle a design is, in the computer players' design type
// names, the role number the planners sort designs by, and the words that
// name colony-ship types. A plain function of the rules and a design, so the
// construction window and the classic export can ask it too.

#include "game/model/design.h"
#include "game/queries/design_stats.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::ai {

// Role numbers of designRole.
enum class DesignRole : std::int32_t {
    None = 0,
    AttackShip = 1,
    DefenseShip = 2,
    Base = 3,
    BaseSpaceYard = 4,
    Colony = 5,
    Transport = 6,
    TroopTransport = 7,
    Carrier = 8,
    DroneCarrier = 9,
    MineLayer = 10,
    SatelliteLayer = 11,
    MineSweeper = 12,
    BoardingShip = 13,
    Kamikaze = 14,
    SpaceYardShip = 15,
    Other = 16,
    Unit = 17,
};

// The stored type when it is one of the design type names exactly; else the
// type the design's components and vehicle type make it.
[[nodiscard]] std::string designTypeOf(Rules const& rules, Design const& design, DesignStats const& stats);
// 0 to 17 by the type name (blanks and case ignored, save the "Colony"
// prefix, which is matched byte for byte); 16 for a name nothing matches.
[[nodiscard]] std::int32_t designRole(std::string_view typeName, DesignStats const& stats);
// Roles that fight in fleets: 1, 2, 7, 8, 9, 13 and 14.
[[nodiscard]] bool isFleetRole(std::int32_t role) noexcept;
// "Ice", "Rock" or, for anything else, "Gas".
[[nodiscard]] std::string surfaceWord(std::string_view surface);
// "Colony (Rock)" and the like.
[[nodiscard]] std::string colonyDesignType(std::string_view surface);

}  // namespace vastrel::game::ai
