#pragma once
// What the client knows of the thirteen stellar manipulations before it
// orders one: the buttons' table, how each is aimed and at what, the check
// of one action for one vehicle (the engine's own check of a trial order,
// Rules::checkManipulation, with the window's texts around it), the worlds
// a vehicle can construct, the objects an action can be aimed at, and the
// order and command that are given. The numbers are game::ManipulationKind's.

#include "game/abilities/ability.h"
#include "game/commands/records/orders_commands.h"
#include "game/model/galaxy.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/orders.h"
#include "game/model/vehicle.h"
#include "game/stellar/manipulation.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// How an action is aimed.
inline constexpr std::int32_t kStellarAimNone = 0;
inline constexpr std::int32_t kStellarAimSystem = 1;  // a destination system
inline constexpr std::int32_t kStellarAimObject = 2;  // an object in the vehicle's sector

// Every animation sheet is cut into squares of this side, left to right,
// then down.
inline constexpr std::int32_t kStellarFrameSide = 128;

struct StellarAction {
    game::ManipulationKind kind;
    std::string_view name;     // the button's label
    std::string_view picture;  // "Pictures/Stellar/{picture}.bmp"
    std::int32_t frames = 0;
    std::int32_t aim = kStellarAimNone;

    // What a working component must hold: the engine's own.
    [[nodiscard]] game::AbilityType ability() const noexcept { return game::manipulationAbility(kind); }
};

inline constexpr std::int32_t kStellarActionCount = game::kManipulationKindCount;

// The row of the number; a number outside 0 to 12 gives row 0.
[[nodiscard]] StellarAction const& stellarAction(std::int32_t number) noexcept;
// The animation sheet's game-relative path.
[[nodiscard]] std::string stellarPicturePath(std::int32_t number);
// The row's aim; a number above 12 aims at an object.
[[nodiscard]] std::int32_t stellarTargetMode(std::int32_t number) noexcept;
// The object kind aimed at (game::kObjectPlanet, kObjectStar, ...); -1 for
// an action aimed at none.
[[nodiscard]] std::int32_t stellarTargetKind(std::int32_t number) noexcept;
// "planet", "star", "storm" or "warp point"; "star" for every other number.
[[nodiscard]] std::string_view stellarTargetWord(std::int32_t number) noexcept;
// What carrying the action out does, as the window says it before.
[[nodiscard]] std::string_view stellarOutcomeText(std::int32_t number) noexcept;

struct StellarCheck {
    bool hasComponent = false;  // the action's ability among the current ones
    bool usable = false;        // the button may be pressed
    bool allowed = false;       // the engine's check found nothing against it
    std::string message;
    bool destroysShip = false;      // only when allowed
    bool needsDestination = false;  // picked on the Galaxy Map; only when allowed

    friend bool operator==(StellarCheck const&, StellarCheck const&) = default;
};

// Why the aimed order cannot be carried out by the vehicle now, as a
// sentence; empty when it can.
[[nodiscard]] std::string stellarOrderRefusal(game::Rules const& rules, game::GameState const& state,
                                              game::Vehicle const& vehicle, game::Order const& order);

// The action checked for the vehicle as it stands now, on a trial order
// without target (Open Warp Point without destination, Construct with the
// first world of constructPlanetSizes).
[[nodiscard]] StellarCheck checkStellarAction(game::Rules const& rules, game::GameState const& state,
                                              game::Vehicle const& vehicle, std::int32_t number);

// One world a vehicle can construct: the PlanetSize record's 1-based
// position and its name.
struct ConstructibleWorld {
    std::int32_t size = 0;
    std::string name;

    friend bool operator==(ConstructibleWorld const&, ConstructibleWorld const&) = default;
};

// The records among the data set's first 255 planet sizes, in its order,
// whose "Special Ability ID" is the vehicle's largest "Create Constructed
// Planet" value; empty when that value is 0 or less.
[[nodiscard]] std::vector<ConstructibleWorld> constructPlanetSizes(game::Rules const& rules,
                                                                   game::GameState const& state,
                                                                   game::Vehicle const& vehicle);

// The objects of the vehicle's sector the action can be aimed at (a star:
// also a destroyed star), ascending by object slot; none for an action
// aimed at no object or a vehicle in no system.
[[nodiscard]] std::vector<game::ObjectId> stellarCandidates(game::Galaxy const& galaxy, game::Vehicle const& vehicle,
                                                            std::int32_t number);

// The Stellar Manipulation order: at the vehicle's place, or for Open Warp
// Point with a destination at sector (6, 6) of that system; the planet size
// held to 0..255.
[[nodiscard]] game::Order stellarOrder(game::Vehicle const& vehicle, std::int32_t number, game::ObjectId target,
                                       std::int64_t planetSize, game::SystemId destination);

// The vehicle's own list with the order added at its end, kept on the
// vehicle even in a fleet (the other members keep theirs).
[[nodiscard]] game::cmd::SetOrders stellarOrdersCommand(game::Vehicle const& vehicle, game::Order const& order);

}  // namespace vastrel::client::classic
