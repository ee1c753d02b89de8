#pragma once
// The small status marks of the report panels: which icons of the general
// sheet's 20-pixel row a vehicle, a colony, a planet or a fleet shows, in the
// order they are drawn. Everything here reads the rules' own answers
// (abilities, supply, space yards, breathing); none is decided here.

#include "game/model/cargo.h"
#include "game/model/colony.h"
#include "game/model/fleet.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/vehicle.h"

#include <cstdint>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// Icon n is cell n + 1 of the general sheet's 20-pixel icons.
using StatusIcons = std::vector<std::uint32_t>;

namespace status_icon {
inline constexpr std::uint32_t kSpaceYard = 0;
inline constexpr std::uint32_t kRepeats = 2;
inline constexpr std::uint32_t kSentry = 3;
inline constexpr std::uint32_t kLowSupply = 4;
inline constexpr std::uint32_t kNoSupply = 5;
inline constexpr std::uint32_t kMothballed = 6;
inline constexpr std::uint32_t kCloaked = 9;
inline constexpr std::uint32_t kMinister = 10;
inline constexpr std::uint32_t kRepairs = 11;
inline constexpr std::uint32_t kBuilding = 12;
inline constexpr std::uint32_t kRuins = 15;
inline constexpr std::uint32_t kRepairsHere = 16;
inline constexpr std::uint32_t kUnbreathable = 17;
inline constexpr std::uint32_t kFighters = 18;
inline constexpr std::uint32_t kSatellites = 19;
inline constexpr std::uint32_t kMines = 20;
inline constexpr std::uint32_t kPopulation = 22;
inline constexpr std::uint32_t kTroops = 25;
inline constexpr std::uint32_t kPlatforms = 26;
inline constexpr std::uint32_t kNoSpaceport = 30;
inline constexpr std::uint32_t kDamaged = 33;
inline constexpr std::uint32_t kRemoteMining = 36;
inline constexpr std::uint32_t kDrones = 37;
}  // namespace status_icon

[[nodiscard]] StatusIcons vehicleStatusIcons(game::Rules const& rules, game::GameState const& state,
                                             game::Vehicle const& vehicle);
// What the hold carries, by the hulls of its units, then people.
void cargoStatusIcons(game::Rules const& rules, game::GameState const& state, game::Cargo const& cargo,
                      StatusIcons& icons);
// The vehicle mines uncolonised planets from afar now (the economy's own
// remote-mining abilities).
[[nodiscard]] bool isRemoteMiner(game::Rules const& rules, game::GameState const& state,
                                 game::Vehicle const& vehicle);
// `spaceport`: the colony's output reaches the empire.
[[nodiscard]] StatusIcons colonyStatusIcons(game::Rules const& rules, game::GameState const& state,
                                            game::Colony const& colony, bool spaceport);
// As the empire sees the object: its own colony's marks, else the ruins of
// the planet alone. -1 or an object the state lacks shows nothing.
[[nodiscard]] StatusIcons planetStatusIcons(game::Rules const& rules, game::GameState const& state,
                                            game::EmpireId empire, std::int32_t object);
[[nodiscard]] StatusIcons fleetStatusIcons(game::GameState const& state, game::Fleet const& fleet);

}  // namespace vastrel::client::classic
