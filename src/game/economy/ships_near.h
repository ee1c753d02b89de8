#pragma once
// The ships and bases near a colony that sway its mood: its owner's and
// those of empires it is not hostile to, against the others', in the
// colony's sector and in its whole system. The happiness phase asks them
// for every colony of an empire.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game {

class Rules;
class SystemVehicles;

struct ShipCounts {
    std::int64_t oursInSystem = 0;
    std::int64_t oursInSector = 0;
    std::int64_t enemiesInSystem = 0;
    std::int64_t enemiesInSector = 0;

    friend bool operator==(ShipCounts const&, ShipCounts const&) = default;
};

// Counted anew in a walk over the vehicles of the place's system: the
// living, uncloaked and unmothballed ships and bases that have an owner.
[[nodiscard]] ShipCounts shipsNear(Rules const& rules, GameState const& state, SystemVehicles const& index,
                                   EmpireId empire, Location const& place);

// shipsNear for one empire over a state whose vehicles, designs and
// treaties stay as they are while the counter lives (the index too): each
// system's vehicles are walked once, at its first place, and each design's
// kind and each owner's hostility asked once.
class ShipsNear {
public:
    ShipsNear(Rules const& rules, GameState const& state, SystemVehicles const& index, EmpireId empire);

    [[nodiscard]] ShipCounts at(Location const& place);

private:
    struct Ship {
        Sector sector;
        bool ours = false;
    };
    struct SystemShips {
        bool made = false;
        std::int64_t ours = 0;
        std::int64_t enemies = 0;
        std::size_t first = 0;  // the system's run in ships_
        std::size_t end = 0;
    };
    static constexpr std::int8_t kUnknown = -1;

    [[nodiscard]] bool counts(Vehicle const& vehicle);
    [[nodiscard]] bool ours(EmpireId owner);
    // The system's ships, walked at its first place.
    void gather(SystemShips& system, SystemId id);
    // What counts and ours answer the first time they are asked.
    [[gnu::noinline]] bool learnKind(Vehicle const& vehicle);
    [[gnu::noinline]] bool learnOwner(EmpireId owner);

    Rules const& rules_;
    GameState const& state_;
    SystemVehicles const& index_;
    EmpireId empire_;
    std::vector<SystemShips> systems_;  // by system index
    std::vector<Ship> ships_;
    std::vector<std::int8_t> shipDesigns_;  // by design: 1 ship or base, 0 not, kUnknown not yet asked
    std::vector<std::int8_t> friends_;      // by empire index: 1 ours, 0 an enemy, kUnknown not yet asked
};

}  // namespace vastrel::game
