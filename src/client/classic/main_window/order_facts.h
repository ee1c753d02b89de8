#pragma once
// Which of the 39 orders the selection may be given: what the rules say of
// the selected ship, fleet, colony or tags (OrderFacts, every fact a rules
// query's answer), then the one table of availability over those facts.

#include "client/classic/main_window/order_kinds.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/vehicle.h"

#include <array>
#include <cstdint>
#include <span>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// What is selected, as far as orders go.
enum class OrderSubjectKind : std::uint8_t {
    Nothing = 0,
    // Another empire's vehicle or colony, a star, warp point, storm, comet,
    // sector or system, a troop or weapon platform group, an object without
    // the viewer's colony.
    NoOrders = 1,
    Ship = 2,  // or base, of the viewer
    Mothballed = 3,
    Fleet = 4,
    Colony = 5,
    Fighters = 6,
    Satellites = 7,
    Mines = 8,
    Drones = 9,
    Tags = 10,
};

// Every fact but kind, closed, turnBased and hasWaypoint stays false unless
// the subject has it.
struct OrderFacts {
    OrderSubjectKind kind = OrderSubjectKind::Nothing;
    bool closed = false;  // no orders can be given now
    bool turnBased = false;
    bool canMove = false;
    bool canWarp = false;
    bool hasWaypoint = false;  // the viewer has set one of its waypoints
    bool hasOrders = false;
    bool canColonize = false;
    bool hasSpaceYard = false;
    bool cloaked = false;
    bool canCloak = false;
    bool canDecloak = false;
    bool hasCargoSpace = false;
    bool hasCargo = false;
    bool canSweepMines = false;
    bool lowSupply = false;
    bool canManipulate = false;  // stellar manipulation
    bool hasEmergency = false;   // emergency resupply or energy
    bool hasFacilities = false;
    bool canConvert = false;
    bool anyDrone = false;  // among the tags

    friend bool operator==(OrderFacts const&, OrderFacts const&) = default;
};

// The main window's selection as the facts need it; ids none when unset.
struct SelectionSummary {
    std::span<game::VehicleId const> tags;
    game::VehicleId vehicle;
    game::FleetId fleet;
    game::ObjectId planet;  // a planet or asteroid field
    bool otherSelected = false;  // a sector, system or other object
    bool closed = false;
    bool turnBased = false;
};

using OrderAvailability = std::array<bool, kOrderCount>;

// The vehicle's subject kind, for one of the viewer's vehicles.
[[nodiscard]] OrderSubjectKind vehicleOrderKind(game::Rules const& rules, game::GameState const& state,
                                            game::Vehicle const& vehicle) noexcept;

// Whether the vehicle may cloak now: the cloak command's own test
// (Rules::canCloakNow), whatever its status.
[[nodiscard]] bool canCloak(game::Rules const& rules, game::GameState const& state, game::Vehicle const& vehicle);

// The vehicle's facts; kind and the selection's facts stay as made.
[[nodiscard]] OrderFacts vehicleFacts(game::Rules const& rules, game::GameState const& state,
                                      game::Vehicle const& vehicle);

[[nodiscard]] OrderFacts orderFacts(game::Rules const& rules, game::GameState const& state, game::EmpireId viewer,
                                    SelectionSummary const& selection);

// Nothing while closed; the movement log's four in every simultaneous game.
[[nodiscard]] OrderAvailability ordersFromFacts(OrderFacts const& facts) noexcept;

}  // namespace vastrel::client::classic
