#pragma once
// A ship, a base, or a group of like units in space.

#include "game/model/cargo.h"
#include "game/model/construction_queue.h"
#include "game/model/ids.h"
#include "game/model/inline_list.h"
#include "game/model/location.h"
#include "game/model/mod_data.h"
#include "game/model/orders.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {

inline constexpr std::uint8_t kVehicleNormal = 0;
inline constexpr std::uint8_t kVehicleMothballed = 1;
inline constexpr std::uint8_t kVehicleCloaked = 2;

// A vehicle's damage per design entry. Up to four entries are kept inside
// the list, in the 24 bytes a vector takes: a load makes these lists, and
// a battle's memos copy them, by the thousand, and the short ones then
// cost no allocation each.
using ComponentDamage = InlineList<std::int32_t, 4>;

struct Vehicle {
    // The movement days read the fields up to the damage list for every
    // vehicle every day, and the tidying of fleets reads the first eight for
    // every member: they come first, in two cache lines.
    VehicleId id;             // from the state's next vehicle id
    std::int32_t slot = 0;    // shared with space objects, unique among both
    EmpireId owner;
    std::int32_t design = -1;  // a unit group's: the group's design
    Location location;
    // Units in a group, 1 for a ship or base; at 0 or below the vehicle is
    // destroyed and waits for removeDestroyedVehicles.
    std::int32_t count = 1;
    FleetId fleet;
    std::int64_t supply = 0;
    std::int32_t movement = 0;  // left this turn
    std::int32_t immobile_until = 0;
    std::uint8_t status = kVehicleNormal;
    std::uint8_t minister = 0;
    std::uint8_t repeat_orders = 0;
    // The direction of the last step of movement, 0 to 7 clockwise from up
    // (0 for a step that did not move); kept here, beside the other bytes,
    // where it fills what would be a hole.
    std::uint8_t facing = 0;
    std::uint16_t repeat_position = 0;
    OrderList orders;
    UnitStacks stacks;               // a unit group's units by design
    ComponentDamage component_damage;  // per design entry; empty when undamaged
    std::string name;
    Cargo cargo;
    // Experience is experience + experience_tenths / 10; code that adds to
    // it works on experience * 10 + tenths and splits the sum again.
    std::int32_t experience = 0;
    std::int32_t experience_tenths = 0;
    ConstructionQueue queue;  // used when it has a space yard
    std::int32_t built_turn = 0;
    // The last step of movement: where from and on which turn (its
    // direction is `facing`).
    Location previous_location;
    std::int32_t step_turn = 0;
    // From the state's serial counter when the vehicle is added and again
    // whenever a step takes it into another system: orders the vehicles of a
    // system by arrival.
    std::int64_t arrival_serial = 0;
    ModData mod_data;

    [[nodiscard]] bool isAlive() const noexcept { return count > 0; }
    // Units of that design in the group's stacks as read (unitStacks).
    [[nodiscard]] std::int32_t unitsOfDesign(std::int32_t design) const noexcept;

    friend bool operator==(Vehicle const&, Vehicle const&) = default;
};

}  // namespace vastrel::game
