#include "game/commands/dispatch/apply_command.h"

#include <algorithm>
#include <variant>

namespace vastrel::game {
namespace {

// Collects the planets that name colonies; every alternative not listed
// names none.
struct PlanetCollector {
    std::vector<ObjectId>& planets;

    void add(ObjectId planet) const {
        if (planet.isSome() && std::find(planets.begin(), planets.end(), planet) == planets.end()) {
            planets.push_back(planet);
        }
    }

    void operator()(cmd::SetOrders const& c) const { add(c.planet); }
    void operator()(cmd::Rename const& c) const { add(c.planet); }
    void operator()(cmd::SetMinister const& c) const { add(c.planet); }
    void operator()(cmd::SetColonyType const& c) const { add(c.planet); }
    void operator()(cmd::AbandonPlanet const& c) const { add(c.planet); }
    void operator()(cmd::JettisonCargo const& c) const { add(c.planet); }
    void operator()(cmd::CloakColony const& c) const { add(c.planet); }
    void operator()(cmd::ModCommand const& c) const { add(c.planet); }
    void operator()(cmd::LaunchUnitsNow const& c) const { add(c.planet); }
    void operator()(cmd::RecoverUnitsNow const& c) const { add(c.planet); }
    void operator()(cmd::Scrap const& c) const { add(c.facility_planet); }
    void operator()(cmd::QueueAdd const& c) const { add(c.target.planet); }
    void operator()(cmd::QueueRemove const& c) const { add(c.target.planet); }
    void operator()(cmd::QueueMove const& c) const { add(c.target.planet); }
    void operator()(cmd::QueueSetCount const& c) const { add(c.target.planet); }
    void operator()(cmd::QueueFlags const& c) const { add(c.target.planet); }
    void operator()(cmd::QueueReplaceFacility const& c) const { add(c.target.planet); }
    void operator()(cmd::TransferCargo const& c) const {
        add(c.from_planet);
        add(c.to_planet);
    }

    template <typename Other>
    void operator()(Other const&) const {}
};

}  // namespace

std::vector<ObjectId> commandPlanets(std::vector<cmd::Command> const& commands) {
    std::vector<ObjectId> planets;
    PlanetCollector const collector{planets};
    for (cmd::Command const& command : commands) {
        if (!command.valueless_by_exception()) {
            std::visit(collector, command);
        }
    }
    return planets;
}

}  // namespace vastrel::game
