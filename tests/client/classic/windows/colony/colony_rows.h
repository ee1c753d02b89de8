#pragma once
// More colonies for an empire of a small game of the sample data set: new
// colonies on planets that hold none, made from the empire's home colony
// without its facilities, queue and orders, and, when the galaxy has too
// few free planets, further planets beside the home planet.

#include "game/model/colony.h"
#include "game/model/empire.h"
#include "game/model/galaxy.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/vehicle.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {

inline game::Colony const& homeColonyOf(game::GameState const& state, game::EmpireId owner) {
    for (std::optional<game::Colony> const& slot : state.colonies) {
        if (slot && slot->owner == owner && slot->homeworld != 0) return *slot;
    }
    throw std::runtime_error("the empire has no homeworld");
}

// A colony of the owner on the planet, `people` millions of its race.
inline game::Colony& settle(game::GameState& state, game::EmpireId owner, game::ObjectId planet,
                            std::int64_t people = 100) {
    game::Colony colony = homeColonyOf(state, owner);
    colony.planet = planet;
    colony.homeworld = 0;
    colony.facilities.clear();
    colony.queue = game::ConstructionQueue{};
    colony.orders.clear();
    colony.cargo = game::Cargo{};
    colony.population.clear();
    colony.population.push_back(game::PopulationGroup{owner, people});
    std::optional<game::Colony>& slot = state.colonies[static_cast<std::size_t>(planet.value)];
    slot = std::move(colony);
    return *slot;
}

// One of the owner's ships handed to the enemy and put over the planet.
inline void blockade(game::GameState& state, game::EmpireId owner, game::EmpireId enemy, game::ObjectId planet) {
    for (game::Vehicle& ship : state.vehicles) {
        if (ship.owner != owner) continue;
        ship.owner = enemy;
        ship.fleet = game::FleetId::none();
        ship.location = state.galaxy.objects[static_cast<std::size_t>(planet.value)].location();
        return;
    }
    throw std::runtime_error("the empire has no ship");
}

// The planets without a colony, in object order.
inline std::vector<game::ObjectId> freePlanets(game::GameState const& state) {
    std::vector<game::ObjectId> found;
    for (game::Object const& object : state.galaxy.objects) {
        if (object.kind != game::kObjectPlanet) continue;
        std::size_t const slot = static_cast<std::size_t>(object.id.value);
        if (slot < state.colonies.size() && !state.colonies[slot]) found.push_back(object.id);
    }
    return found;
}

// `count` new colonies of the owner; when the free planets run out, planets
// are added, each in the next system of the galaxy and a sector of its own
// there, as many colonies spread over an empire would be. Their planets, in
// slot order.
inline std::vector<game::ObjectId> addColonies(game::GameState& state, game::EmpireId owner, std::size_t count) {
    std::vector<game::ObjectId> planets = freePlanets(state);
    game::Object const home = state.galaxy.objects[static_cast<std::size_t>(homeColonyOf(state, owner).planet.value)];
    std::int32_t slot = 0;
    for (game::Object const& object : state.galaxy.objects) slot = std::max(slot, object.slot);
    for (std::size_t n = 0; planets.size() < count; ++n) {
        game::Object added = home;
        added.id = game::ObjectId{static_cast<std::int32_t>(state.galaxy.objects.size())};
        added.slot = ++slot;
        added.name = "Added " + std::to_string(n);
        std::size_t const system = n % state.galaxy.systems.size();
        added.system = state.galaxy.systems[system].id;
        added.sector = game::Sector{static_cast<std::uint8_t>(n / state.galaxy.systems.size() % 7 + 1),
                                    static_cast<std::uint8_t>(n / state.galaxy.systems.size() / 7 % 7 + 1)};
        state.galaxy.objects.edit().push_back(added);
        state.galaxy.systems.edit()[system].objects.push_back(added.id);
        state.colonies.emplace_back();
        planets.push_back(added.id);
    }
    planets.resize(count);
    for (game::ObjectId const planet : planets) settle(state, owner, planet);
    return planets;
}

}  // namespace vastrel::client::classic::testing
