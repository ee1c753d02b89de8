#pragma once
// Whether a battle is due at a location, who takes part in it, and the
// location's name as battle reports write it. The battle engine, the
// minefield pass and movement's combat check ask these.

#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/movement/combat_hooks.h"

#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
struct GameState;
}  // namespace vastrel::game

namespace vastrel::game::combat {

// The parties of a battle. The lists are filled only when `battle` is true.
struct BattleParties {
    bool battle = false;
    std::vector<EmpireId> empires;    // ascending, each once
    std::vector<VehicleId> vehicles;  // in the state's order
    std::vector<ObjectId> colonisedPlanets;
    std::vector<ObjectId> otherObjects;  // stars, warp points, comets, free planets

    friend bool operator==(BattleParties const&, BattleParties const&) = default;
};

// From what each empire present detects: with an empty check, any empire
// with an uncloaked vehicle here (Mines aside) seeing a hostile vehicle or
// colony; with movers, as the first mover's owner sees it, or, when every
// mover is cloaked, as the others see that owner. False for a system the
// state lacks.
[[nodiscard]] bool battleHappens(Rules const& rules, GameState const& state, Location location,
                                 BattleCheck const& movers);

// The empires, vehicles (Mines, Troops and Weapon Platforms aside), colonised
// planets and other objects of the sector; with `check` battleHappens
// decides whether they fight, else they do whenever some owner is present.
[[nodiscard]] BattleParties partiesAt(Rules const& rules, GameState const& state, Location location,
                                      BattleCheck const& movers, bool check);

// "System (x, y)"; "?" for a system the state lacks. Movement reports name
// places their own way (turn/report_helpers.h).
[[nodiscard]] std::string locationText(GameState const& state, Location location);

}  // namespace vastrel::game::combat
