#pragma once
// The Planets window's rows: the planets and asteroid fields of the
// empire's explored systems that it sees, what it knows of their colonies,
// whether it could settle them and which of its colony ships is bound
// there; the ten filters of the window's tabs and the counts of its
// summary. Pure functions of the rules and a game state.

#include "client/classic/windows/colony/colonization.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

struct PlanetRow {
    game::ObjectId object;
    game::SystemId system;
    bool asteroids = false;    // an asteroid field, else a planet
    bool colonyKnown = false;  // a colony the empire owns or detects
    game::EmpireId owner;      // the known colony's owner; none when none is known
    bool ours = false;
    bool hostile = false;      // a known foreign colony of an owner not friendly
    bool friendly = false;     // met, with a Non-Aggression treaty or better
    bool colonizable = false;  // the empire could settle its kind under the game's limits (no colony test)
    bool breathable = false;   // a planet whose atmosphere the empire's race breathes
    bool ruins = false;        // "Ancient Ruins" or "Ancient Ruins Unique"
    bool targeted = false;     // a colony ship of the empire is ordered to colonize it
    std::string targetedBy;    // the first such ship's name
    bool avoided = false;      // in one of the empire's systems to avoid
    std::int32_t sizeIndex = 0;  // its planet size record; the number of records for none
    std::string refusal;         // colonizeRefusal; empty when it may be colonized

    friend bool operator==(PlanetRow const&, PlanetRow const&) = default;
};

// The window's tabs in their order.
enum class PlanetFilter : std::uint8_t {
    All = 0,  // planets only
    Colonizable = 1,
    AllColonies = 2,
    EnemyColonies = 3,
    AllyColonies = 4,
    ColonizableEmpty = 5,
    ColonizableBreathable = 6,
    ShipEnroute = 7,
    Asteroids = 8,
    Special = 9,  // ancient ruins
};
inline constexpr std::uint8_t kPlanetFilterCount = 10;

struct ColonizationSummary {
    std::int32_t knownSystems = 0;
    std::int32_t planets = 0;
    std::int32_t colonizable = 0;
    std::int32_t enemyOwned = 0;
    std::int32_t allyOwned = 0;
    std::int32_t nonAlignedOwned = 0;
    std::int32_t notColonized = 0;
    std::int32_t breathable = 0;
    std::int32_t colonyShips = 0;
    std::int32_t idleColonyShips = 0;

    friend bool operator==(ColonizationSummary const&, ColonizationSummary const&) = default;
};

// The owner counts as friendly to the empire: they have met and hold a
// Non-Aggression treaty or better.
[[nodiscard]] bool friendlyOwner(game::Empire const& empire, game::EmpireId owner);

// In galaxy order, and in slot order within a system.
[[nodiscard]] std::vector<PlanetRow> planetRows(game::Rules const& rules, game::GameState const& state,
                                                game::EmpireId empire);
// As planetRows, from the ships colonyShips gave for the same empire.
[[nodiscard]] std::vector<PlanetRow> planetRows(game::Rules const& rules, game::GameState const& state,
                                                game::EmpireId empire, std::vector<ColonyShip> const& ships);
// A filter outside the ten passes nothing.
[[nodiscard]] bool passesPlanetFilter(PlanetFilter filter, PlanetRow const& row);

// Counted from what the empire knows: a colony it neither owns nor
// detects counts as none.
[[nodiscard]] ColonizationSummary colonizationSummary(game::Rules const& rules, game::GameState const& state,
                                                      game::EmpireId empire, std::vector<ColonyShip> const& ships);

}  // namespace vastrel::client::classic
