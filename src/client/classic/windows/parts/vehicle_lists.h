#pragma once
// The lists of the Launch \ Recover Units, Scrap and Fleet Transfer windows:
// who may launch at a place and what each vehicle launches, the refund of a
// facility, what a scrap selection allows and is worth, the Scrap window's
// order, the designs a vehicle may be refitted to, and the vehicles and
// fleets of a sector. Each figure is the engine's own, asked with the same
// arguments the commands pass, so a window never promises more than is paid.

#include "game/model/colony.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/resources.h"
#include "game/model/vehicle.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// "Launch/Recover Fighters", "Launch/Recover Satellites", "Lay Mines" and
// "Launch Drones": the sum of value 1 of the vehicle's abilities of each, or
// -1 without one. Not the engine's per-turn game::LaunchCapacities, which the
// launch window counts launches against.
struct LaunchCapacities {
    std::array<std::int32_t, 4> values{-1, -1, -1, -1};

    [[nodiscard]] bool any() const noexcept;

    friend bool operator==(LaunchCapacities const&, LaunchCapacities const&) = default;
};

[[nodiscard]] LaunchCapacities launchCapacities(game::Rules const& rules, game::GameState const& state,
                                                game::Vehicle const& vehicle);

// A ship or base (planet none), or a colony's planet (vehicle none).
struct LaunchHolder {
    game::VehicleId vehicle;
    game::ObjectId planet;

    friend bool operator==(LaunchHolder const&, LaunchHolder const&) = default;
};

// The empire's ships and bases at the place with cargo space and a launch
// ability, fleet members too, and its colonies there with cargo space; in
// slot order.
[[nodiscard]] std::vector<LaunchHolder> launchHolders(game::Rules const& rules, game::GameState const& state,
                                                      game::EmpireId empire, game::Location const& location);

// What scrapping the facility at `position` of the colony's list returns,
// as the Scrap command pays it: `typeWide` is the command's flag of the same
// name, which leaves Resource Reclamation out. Nothing past the list's end.
[[nodiscard]] game::Resources facilityScrapRefund(game::Rules const& rules, game::GameState const& state,
                                                  game::Colony const& colony, std::size_t position, bool typeWide);

struct ScrapSelection {
    std::string researchPotential = "None";
    bool selfDestruct = false;
    bool fireOn = false;
    bool scrap = false;
    bool analyze = false;
    bool mothball = false;
    bool unmothball = false;
    bool retrofit = false;
    std::string status;  // of the last vehicle: "Mothballed", "Cloaked" or "Normal"
    game::Resources scrapValue;       // when scrap is allowed
    game::Resources unmothballCost;   // when unmothball is allowed

    friend bool operator==(ScrapSelection const&, ScrapSelection const&) = default;
};

// What the selected vehicles allow (ids the state lacks are skipped): an
// action when the engine's check refuses it for none of them.
[[nodiscard]] ScrapSelection scrapSelection(game::Rules const& rules, game::GameState const& state,
                                            game::EmpireId empire, std::span<game::VehicleId const> vehicles);

// "Order By Name" (byClass false) or "Order By Class"; stable. Unit groups
// and vehicles without a design have an empty class and so come first by
// class.
void sortScrapVehicles(game::Rules const& rules, game::GameState const& state, std::vector<game::VehicleId>& vehicles,
                       bool byClass);

struct RetrofitOffer {
    std::int32_t design = -1;
    game::Resources cost;  // the engine's retrofit cost; zero when refused before it is known
    std::string refusal;   // the engine's retrofit check; empty when the vehicle may take the design

    friend bool operator==(RetrofitOffer const&, RetrofitOffer const&) = default;
};

// The empire's designs, in its list's order, that it can build, of the
// vehicle's hull, neither the vehicle's own nor obsolete, each with what the
// retrofit check says of it now: a refused design is still offered, so the
// player sees why it cannot be taken.
[[nodiscard]] std::vector<RetrofitOffer> retrofitDesigns(game::Rules const& rules, game::GameState const& state,
                                                         game::EmpireId empire, game::Vehicle const& vehicle);

// The empire's living vehicles at the place in no fleet that may join one,
// in the state's order.
[[nodiscard]] std::vector<game::VehicleId> fleetJoinCandidates(game::Rules const& rules, game::GameState const& state,
                                                               game::EmpireId empire, game::Location const& location);

// The empire's fleets at the place, in the state's order.
[[nodiscard]] std::vector<game::FleetId> fleetsAt(game::GameState const& state, game::EmpireId empire,
                                                  game::Location const& location);

}  // namespace vastrel::client::classic
