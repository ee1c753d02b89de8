#pragma once
// The client's colonization checks as the windows word them: which planet
// kinds an empire has colony modules for, why a space object may not be
// colonized, the empire's colony ships, the one to send to a planet, and
// the orders that send it. Whether a planet may be settled is the rules'
// own answer (Rules::canColonize); here it is only put into words. Pure
// functions of the rules and a game state; nothing here changes the game.

#include "game/commands/records/orders_commands.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/queries/design_stats.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The surfaces the empire's researched colony modules settle.
struct ColonizeKinds {
    bool rock = false;
    bool ice = false;
    bool gas = false;

    friend bool operator==(ColonizeKinds const&, ColonizeKinds const&) = default;
};

[[nodiscard]] ColonizeKinds colonizeKinds(game::Rules const& rules, game::Empire const& empire);
// The kinds as the rules' colony-module marks, for Rules::canColonize.
[[nodiscard]] game::DesignStats colonyModules(ColonizeKinds const& kinds);
// As the rules read a surface: "Rock" and "Ice" by name, every other
// surface (gas giants among them) by the gas modules.
[[nodiscard]] bool colonizeKindReady(ColonizeKinds const& kinds, std::string_view surface);
// The race of the empire breathes the object's atmosphere; false for no
// empire, an empire the state lacks or a race that names no atmosphere.
[[nodiscard]] bool breathesAtmosphere(game::GameState const& state, game::EmpireId empire, game::Object const& object);

// Empty when the empire may colonize the object, else why not, the first
// reason that applies: not a planet, already ours, a foreign colony the
// empire detects, no colony module for the surface, then the game's
// breathable and home-type limits. A foreign colony the empire does not
// detect does not refuse. `kinds` is colonizeKinds of the same empire.
[[nodiscard]] std::string colonizeRefusal(game::Rules const& rules, game::GameState const& state,
                                          game::EmpireId empire, game::ObjectId object, ColonizeKinds const& kinds);

// colonizeRefusal from what a list build already knows of the object: the
// colony on it that the empire owns or detects (null for none) and whether
// the rules let the empire settle it (Rules::canColonize).
[[nodiscard]] std::string colonizeRefusalOf(game::GameState const& state, game::Empire const& empire,
                                            game::Object const& object, game::Colony const* knownColony,
                                            bool settleable, ColonizeKinds const& kinds);

// One colony ship of the empire.
struct ColonyShip {
    game::VehicleId vehicle;
    std::string name;
    // No orders, not mothballed and supplies above 0.
    bool idle = false;
    // The planet its (last) Colonize order names; none when it has none.
    game::ObjectId target;

    friend bool operator==(ColonyShip const&, ColonyShip const&) = default;
};

// The statistics of designs as one list build asks for them, each design
// worked out once (without research checks: what the design is, not what
// its owner could build now).
class DesignStatsCache {
public:
    DesignStatsCache(game::Rules const& rules, game::GameState const& state) : rules_(&rules), state_(&state) {}
    // A design the state lacks has empty statistics.
    [[nodiscard]] game::DesignStats const& get(std::int32_t design);

private:
    game::Rules const* rules_;
    game::GameState const* state_;
    std::map<std::int32_t, game::DesignStats> kept_;
};

// The empire's living ships and bases, in vehicle order, whose design holds
// a colony module of some kind.
[[nodiscard]] std::vector<ColonyShip> colonyShips(game::Rules const& rules, game::GameState const& state,
                                                  game::EmpireId empire);
// As colonyShips, with the caller's cache.
[[nodiscard]] std::vector<ColonyShip> colonyShips(game::Rules const& rules, game::GameState const& state,
                                                  game::EmpireId empire, DesignStatsCache& designs);

// The idle colony ship able to settle the object's surface with the
// shortest route there (the earlier in vehicle order on a tie); in a
// turn-based game only ships with movement left this turn count. None when
// no ship qualifies or none has a route.
[[nodiscard]] std::optional<game::VehicleId> nearestColonyShip(game::Rules const& rules, game::GameState const& state,
                                                               game::EmpireId empire, game::ObjectId object);

// The vehicle's own new orders: load colonists where it stands when it
// carries nothing and has cargo space, go to the object's sector and
// colonize it. The load takes everything it can, as the rules' own
// Colonize does, and the Colonize order is marked as loaded so the rules
// add no second load at the planet.
[[nodiscard]] game::cmd::SetOrders colonizeOrders(game::Rules const& rules, game::GameState const& state,
                                                  game::VehicleId vehicle, game::ObjectId object);

}  // namespace vastrel::client::classic
