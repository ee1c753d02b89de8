/*
 * Gathers what the unit launch, scrap and fleet transfer windows show, by walking the game state
 * and asking the rules engine about each candidate. Nothing here changes the state apart from the
 * order of the id vector that sortScrapVehicles is given; results are built afresh on each call.
 * The functions share small filters: ownLiving decides which vehicles count as the empire's, and
 * launchHolders uses launchCapacities to keep vehicles that can launch something. Engine checks
 * answer with an optional refusal, so an empty answer means the action is allowed.
 */
#include "client/classic/windows/parts/vehicle_lists.h"

#include "client/classic/windows/parts/design_lookup.h"
#include "client/classic/windows/parts/name_order.h"
#include "client/classic/windows/parts/ship_rows.h"
#include "game/abilities/ability.h"
#include "game/actions/action_checks.h"
#include "game/actions/action_costs.h"
#include "game/actions/action_queries.h"
#include "game/actions/vehicle_action.h"
#include "game/numbers/extended.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace vastrel::client::classic {
namespace {

// The position of an ability here is its position in LaunchCapacities::values, so the two orders
// must change together. LayMines, for example, is read from values[2].
constexpr game::AbilityType kLaunchAbilities[] = {
    game::AbilityType::LaunchRecoverFighters,
    game::AbilityType::LaunchRecoverSatellites,
    game::AbilityType::LayMines,
    game::AbilityType::LaunchDrones,
};

// The count test drops vehicle records that hold no units, even when they still carry the empire's
// id as owner.
bool ownLiving(game::Vehicle const& vehicle, game::EmpireId empire) noexcept {
    return vehicle.count > 0 && vehicle.owner == empire;
}

// A status other than mothballed or cloaked reads as "Normal", including one added to the engine
// later.
std::string_view statusText(game::Vehicle const& vehicle) noexcept {
    if (vehicle.status == game::kVehicleMothballed) return "Mothballed";
    if (vehicle.status == game::kVehicleCloaked) return "Cloaked";
    return "Normal";
}

}  // namespace

// The test is against -1, not against zero: a vehicle whose launch ability has the value 0 still
// counts as having one.
bool LaunchCapacities::any() const noexcept {
    return std::any_of(values.begin(), values.end(), [](std::int32_t value) { return value != -1; });
}

LaunchCapacities launchCapacities(game::Rules const& rules, game::GameState const& state,
                                  game::Vehicle const& vehicle) {
    LaunchCapacities capacities;
    // Sums are kept in 64 bits and saturate while adding, so many large abilities cannot wrap
    // round. The separate flags tell "no such ability" from abilities that add up to 0.
    std::array<std::int64_t, 4> sums{};
    std::array<bool, 4> found{};
    for (game::ParsedAbility const& ability : rules.vehicleAbilities(state, vehicle)) {
        for (std::size_t kind = 0; kind < sums.size(); ++kind) {
            // An ability of another type matches none of the four kinds and adds nothing. Two
            // LaunchDrones abilities of 3 and 4 leave sums[3] at 7.
            if (ability.type != kLaunchAbilities[kind]) continue;
            found[kind] = true;
            sums[kind] = game::saturatingAdd(sums[kind], ability.value1);
        }
    }
    for (std::size_t kind = 0; kind < sums.size(); ++kind) {
        // Kinds that were not found keep the -1 they start with; the others are narrowed to 32
        // bits at the limits instead of being cut off.
        if (found[kind]) capacities.values[kind] = game::clampTo32(sums[kind]);
    }
    return capacities;
}

std::vector<LaunchHolder> launchHolders(game::Rules const& rules, game::GameState const& state,
                                        game::EmpireId empire, game::Location const& location) {
    std::vector<LaunchHolder> holders;
    for (game::SlotEntry const& entry : state.slotTable()) {
        // A slot entry stands for a vehicle when its vehicle id is set, and otherwise for the
        // object it names, which counts when it has a colony.
        if (entry.vehicle.isSome()) {
            game::Vehicle const* const vehicle = state.findVehicle(entry.vehicle);
            // The null test must stay first, since the later tests read the vehicle. Unit groups
            // are left out even if they have cargo space and a launch ability.
            if (vehicle == nullptr || !ownLiving(*vehicle, empire) || vehicle->location != location ||
                isUnitVehicle(rules, state, *vehicle) || rules.cargoCapacity(state, *vehicle) <= 0 ||
                !launchCapacities(rules, state, *vehicle).any()) {
                continue;
            }
            holders.push_back(LaunchHolder{vehicle->id, game::ObjectId::none()});
        } else {
            // Both records are needed: the colony gives the owner and the cargo space, the object
            // gives the location. No launch ability is asked of a colony.
            game::Colony const* const colony = state.findColony(entry.object);
            game::Object const* const object = state.findObject(entry.object);
            if (colony == nullptr || object == nullptr || colony->owner != empire ||
                object->location() != location || rules.colonyCargoCapacity(state, *colony) <= 0) {
                continue;
            }
            holders.push_back(LaunchHolder{game::VehicleId::none(), entry.object});
        }
    }
    return holders;
}

game::Resources facilityScrapRefund(game::Rules const& rules, game::GameState const& state,
                                    game::Colony const& colony, std::size_t position, bool typeWide) {
    // A position past the end, a negative facility number and a number the rules do not know each
    // give an empty refund, so a stale selection shows no value.
    if (position >= colony.facilities.size()) return game::Resources{};
    std::int32_t const facility = colony.facilities[position];
    game::Facility const* const record = facility < 0 ? nullptr : rules.facility(static_cast<std::uint32_t>(facility));
    if (record == nullptr) return game::Resources{};
    // The percentage is asked for the colony's owner and planet, then applied to each of the three
    // costs with its own rounding.
    std::int64_t const percent = game::scrapFacilityPercent(rules, state, colony.owner, colony.planet, typeWide);
    return game::Resources{game::percentOfRounded(record->costMinerals, percent),
                           game::percentOfRounded(record->costOrganics, percent),
                           game::percentOfRounded(record->costRadioactives, percent)};
}

ScrapSelection scrapSelection(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                              std::span<game::VehicleId const> vehicles) {
    ScrapSelection summary;
    std::vector<game::Vehicle const*> selected;
    for (game::VehicleId const id : vehicles) {
        if (game::Vehicle const* const vehicle = state.findVehicle(id)) selected.push_back(vehicle);
    }
    // This return is needed twice over: all_of is true for an empty list, which would allow every
    // action, and front() and back() below need an element.
    if (selected.empty()) return summary;

    // One refused vehicle takes the action away from the whole selection.
    auto const allowed = [&](game::VehicleAction action) {
        return std::all_of(selected.begin(), selected.end(), [&](game::Vehicle const* vehicle) {
            return !game::checkVehicleAction(rules, state, empire, *vehicle, action, -1, false).has_value();
        });
    };
    summary.scrap = allowed(game::VehicleAction::Scrap);
    summary.analyze = allowed(game::VehicleAction::Analyze);
    summary.mothball = allowed(game::VehicleAction::Mothball);
    summary.unmothball = allowed(game::VehicleAction::Unmothball);
    summary.selfDestruct = allowed(game::VehicleAction::SelfDestruct);
    summary.fireOn = allowed(game::VehicleAction::FireOn);
    // The first vehicle's design is the measure for the rest, so a selection of mixed designs
    // cannot be retrofitted together. Each vehicle must also be outside a fleet, uncloaked and at
    // one of the empire's space yards.
    std::int32_t const firstDesign = selected.front()->design;
    summary.retrofit = std::all_of(selected.begin(), selected.end(), [&](game::Vehicle const* vehicle) {
        return ownLiving(*vehicle, empire) && vehicle->fleet.isNone() && vehicle->status != game::kVehicleCloaked &&
               vehicle->design == firstDesign && game::spaceYardAt(rules, state, empire, vehicle->location);
    });

    // The research text and the status describe the last selected vehicle that was found, while
    // the two resource totals below cover all of them.
    game::Vehicle const& last = *selected.back();
    if (summary.analyze) {
        summary.researchPotential = game::analysisGainText(game::analysisGains(rules, state, empire, last).size());
    }
    summary.status = statusText(last);
    for (game::Vehicle const* const vehicle : selected) {
        // A total grows only while its action is allowed for the whole selection. If one of three
        // vehicles may not be scrapped, scrapValue keeps its starting value and leaves out the
        // other two as well.
        if (summary.scrap) {
            summary.scrapValue = game::saturatingAdd(summary.scrapValue, game::scrapRefund(rules, state, *vehicle));
        }
        if (summary.unmothball) {
            summary.unmothballCost =
                game::saturatingAdd(summary.unmothballCost, game::unmothballCost(rules, state, *vehicle));
        }
    }
    return summary;
}

void sortScrapVehicles(game::Rules const& rules, game::GameState const& state, std::vector<game::VehicleId>& vehicles,
                       bool byClass) {
    struct Keys {
        std::string_view name;
        std::string_view className;
    };
    // The views point into the names held by the state, so the state must not change during the
    // sort. An id without a vehicle gets two empty keys.
    auto const keysOf = [&](game::VehicleId id) {
        game::Vehicle const* const vehicle = state.findVehicle(id);
        if (vehicle == nullptr) return Keys{};
        game::Design const* const design = designAt(state, vehicle->design);
        bool const classless = design == nullptr || isUnitVehicle(rules, state, *vehicle);
        return Keys{vehicle->name, classless ? std::string_view{} : std::string_view{design->name}};
    };
    // The other key breaks ties. By class, "Beta" of class "Scout" comes before "Alpha" of class
    // "Tanker", and two Scouts then go by name. Vehicles equal in both keep the order they came
    // in.
    std::stable_sort(vehicles.begin(), vehicles.end(), [&](game::VehicleId a, game::VehicleId b) {
        Keys const x = keysOf(a);
        Keys const y = keysOf(b);
        int const byName = compareNames(x.name, y.name);
        int const byClassName = compareBytes(x.className, y.className);
        int const first = byClass ? byClassName : byName;
        return (first != 0 ? first : (byClass ? byName : byClassName)) < 0;
    });
}

std::vector<RetrofitOffer> retrofitDesigns(game::Rules const& rules, game::GameState const& state,
                                           game::EmpireId empire, game::Vehicle const& vehicle) {
    std::vector<RetrofitOffer> offers;
    game::Empire const* const owner = state.findEmpire(empire);
    game::Design const* const own = designAt(state, vehicle.design);
    if (owner == nullptr || own == nullptr) return offers;
    for (std::int32_t const id : owner->designs) {
        game::Design const* const design = designAt(state, id);
        // These tests remove a design from the list altogether; a design that passes them but
        // fails the retrofit check below stays, with its reason.
        if (design == nullptr || id == vehicle.design || design->owner != empire || design->hull != own->hull ||
            design->obsolete != 0 || !rules.canBuildDesign(*owner, *design)) {
            continue;
        }
        game::RetrofitCost cost;
        // The check fills in the cost as it runs, so it has to come before cost.cost is read. A
        // refusal that leaves the cost untouched offers the starting value.
        std::optional<std::string> refusal = game::checkRetrofit(rules, state, empire, vehicle, id, &cost);
        offers.push_back(RetrofitOffer{id, cost.cost, std::move(refusal).value_or(std::string{})});
    }
    return offers;
}

std::vector<game::VehicleId> fleetJoinCandidates(game::Rules const& rules, game::GameState const& state,
                                                 game::EmpireId empire, game::Location const& location) {
    std::vector<game::VehicleId> found;
    for (game::Vehicle const& vehicle : state.vehicles) {
        // canJoinFleet returns a reason against joining, hence the negation.
        if (ownLiving(vehicle, empire) && vehicle.location == location && vehicle.fleet.isNone() &&
            !rules.canJoinFleet(state, vehicle).has_value()) {
            found.push_back(vehicle.id);
        }
    }
    return found;
}

std::vector<game::FleetId> fleetsAt(game::GameState const& state, game::EmpireId empire,
                                    game::Location const& location) {
    std::vector<game::FleetId> found;
    for (game::Fleet const& fleet : state.fleets) {
        if (fleet.owner == empire && fleet.location == location) found.push_back(fleet.id);
    }
    return found;
}

}  // namespace vastrel::client::classic
