/*
 * Answers two questions about commands without applying them: which planets they name as colonies,
 * and whether they leave the score inputs alone. For the first, a visitor gathers every naming in
 * command order, then a sort of positions finds each planet's earliest one, and a last pass
 * restores the order of naming.
 */
#include "game/commands/dispatch/apply_command.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <variant>

namespace vastrel::game {
namespace {

// Collects the planets that name colonies; every alternative not listed
// names none.
struct PlanetCollector {
    // Refers to the caller's list, which is why the call operators can be const and still add to
    // it.
    std::vector<ObjectId>& planets;

    void add(ObjectId planet) const {
        if (planet.isSome()) {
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
    // Both ends are added even when they are the same planet; commandPlanets drops the repeat.
    void operator()(cmd::TransferCargo const& c) const {
        add(c.from_planet);
        add(c.to_planet);
    }

    // The exact overloads above win over this template. A new alternative that names a colony
    // compiles without one and lands here, its planet left out, so it needs its own overload.
    template <typename Other>
    void operator()(Other const&) const {}
};

}  // namespace

// Orders files may hold millions of commands: each planet's first naming is
// found by sorting, never by searching what was collected so far.
std::vector<ObjectId> commandPlanets(std::vector<cmd::Command> const& commands) {
    std::vector<ObjectId> named;
    PlanetCollector const collector{named};
    for (cmd::Command const& command : commands) {
        // Visiting a command without an alternative would throw, so it is passed over.
        if (!command.valueless_by_exception()) {
            std::visit(collector, command);
        }
    }
    // Positions are sorted instead of planets, so that `named` keeps the order of naming for the
    // last pass.
    std::vector<std::size_t> byPlanet(named.size());
    std::iota(byPlanet.begin(), byPlanet.end(), std::size_t{0});
    // Stability matters: namings of one planet stay in command order, so the first of each run is
    // the earliest. For planets 7, 3, 7, 5 the positions become 1, 3, 0, 2; positions 1, 3 and 0
    // are marked, and the result is 7, 3, 5.
    std::stable_sort(byPlanet.begin(), byPlanet.end(),
                     [&](std::size_t a, std::size_t b) { return named[a].value < named[b].value; });
    std::vector<bool> first(named.size(), false);
    for (std::size_t i = 0; i < byPlanet.size(); ++i) {
        if (i == 0 || named[byPlanet[i]] != named[byPlanet[i - 1]]) {
            first[byPlanet[i]] = true;
        }
    }
    std::vector<ObjectId> planets;
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (first[i]) {
            planets.push_back(named[i]);
        }
    }
    return planets;
}

// Answers true only for the alternatives listed; a new one, or a command without an alternative,
// counts as touching the scores.
bool leavesScoreInputs(cmd::Command const& command) noexcept {
    return std::holds_alternative<cmd::SetOrders>(command) || std::holds_alternative<cmd::CreateFleet>(command) ||
           std::holds_alternative<cmd::JoinFleet>(command) || std::holds_alternative<cmd::LeaveFleet>(command) ||
           std::holds_alternative<cmd::DisbandFleet>(command) || std::holds_alternative<cmd::SendMessage>(command) ||
           std::holds_alternative<cmd::AnswerMessage>(command);
}

}  // namespace vastrel::game
