#pragma once
// The supply facts of each vehicle's moves, kept for one movement run. A
// move asks whether the vehicle's supply is unlimited, how much it stores and
// what a move costs: each walks the whole design, and the same vehicles move
// again and again through the days. An entry remembers everything the facts
// depend on that a movement run can change (design, status, owner, count,
// damage, unit stacks) and is worked out again when any of it differs, so no
// caller has to say when the facts may have changed. Vehicles of one plain
// kind share the work of their first facts.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/movement/movement_rules.h"
#include "game/movement/vehicle_tables.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::movement {

class SupplyCache {
public:
    // spendMoveSupply, with the vehicle's kept facts.
    void spendMove(Rules const& rules, GameState const& state, Vehicle& vehicle) {
        spendMoveSupply(rules, state, vehicle, facts(rules, state, vehicle));
    }

private:
    struct Entry {
        static constexpr std::uint32_t kListed = 0xffffffffU;

        std::int32_t design = -1;
        std::uint8_t status = 0;
        EmpireId owner;
        std::int32_t count = 0;
        // The damage list's length where it held only zeros, which is then
        // not copied; kListed where `damage` holds it.
        std::uint32_t zeros = kListed;
        ComponentDamage damage;
        UnitStacks stacks;
        MoveSupply facts;

        [[nodiscard]] bool holdsFor(Vehicle const& vehicle) const;
    };

    MoveSupply const& facts(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
        Entry const* const held = entries_.find(vehicle.id);
        if (held != nullptr && held->holdsFor(vehicle)) [[likely]] return held->facts;
        return remade(rules, state, vehicle);
    }
    MoveSupply const& remade(Rules const& rules, GameState const& state, Vehicle const& vehicle);

    // An undamaged vehicle without stacks has the facts of any other with
    // the same design, status, owner, count and damage list: a run's first
    // moves work them out once for each such kind of vehicle (a fleet's
    // members, an empire's many ships of one design), not once for each
    // vehicle. A vehicle is made with a list of zeros, one for each entry of
    // its design, and mostly keeps it: the list is told by its length.
    struct PlainKind {
        std::int32_t design;
        std::uint8_t status;
        std::int32_t owner;
        std::int32_t count;
        std::size_t zeros;  // the damage list's length, every entry 0
        auto operator<=>(PlainKind const&) const = default;
    };

    VehicleMap<Entry> entries_;
    std::map<PlainKind, MoveSupply> plainKinds_;
};

}  // namespace vastrel::game::movement
