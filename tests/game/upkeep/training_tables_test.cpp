// The training phase, whose system-wide bests stand in a flat list by system
// id and whose questions of solar collectors go cheapest first, trains and
// collects as the phase first written did over seeded sample games, also
// where vehicles stand in systems the galaxy lacks.

#include "../support/sample_states.h"
#include "game/abilities/ability_totals.h"
#include "game/model/experience.h"
#include "game/model/slot_order.h"
#include "game/numbers/saturating.h"
#include "game/queries/planet_abilities.h"
#include "game/turn/turn_context.h"
#include "game/upkeep/training.h"
#include "game/upkeep/training_sources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace vastrel::game::testing {
namespace {

// What the sources of one system offer system-wide, gathered over the whole walk and applied at
// its end. The vehicles are the empire's living ones in that system, in the order visited; whether
// each can be trained is asked later.
struct PlainTraining {
    std::int64_t shipRate = 0;
    std::int64_t shipCap = 0;
    std::int64_t fleetRate = 0;
    std::int64_t fleetCap = 0;
    std::vector<VehicleId> vehicles;
};

// The four maxima are taken separately, so rate and cap may come from different sources: 10 up to
// 30 and 5 up to 40 together act as 10 up to 40. An empty list changes nothing.
void takeBest(PlainTraining& best, AbilityList abilities) {
    best.shipRate = std::max(best.shipRate, maxAbilityValue(abilities, AbilityType::ShipTrainingSystem, 0));
    best.shipCap = std::max(best.shipCap, maxAbilityValue(abilities, AbilityType::ShipTrainingSystem, 1));
    best.fleetRate = std::max(best.fleetRate, maxAbilityValue(abilities, AbilityType::FleetTrainingSystem, 0));
    best.fleetCap = std::max(best.fleetCap, maxAbilityValue(abilities, AbilityType::FleetTrainingSystem, 1));
}

// The rule passed in maps tenths to tenths. The difference is then added through the model's own
// function, which carries it between tenths and whole points, and a difference of zero is skipped.
template <typename Trained, typename Raise>
void raise(Trained& trained, Raise how) {
    std::int64_t const before = std::int64_t{trained.experience} * 10 + trained.experience_tenths;
    std::int64_t const after = how(before);
    if (after != before) addExperienceTenths(trained.experience, trained.experience_tenths, after - before);
}

// Ships and bases can be trained, while every other type, the mothballed, the dead and other
// empires' vehicles cannot.
bool asShip(Rules const& rules, GameState const& state, Vehicle const& vehicle, EmpireId empire) {
    if (vehicle.owner != empire || !vehicle.isAlive() || vehicle.status == kVehicleMothballed) return false;
    VehicleType const type = rules.vehicleType(state, vehicle);
    return type == VehicleType::Ship || type == VehicleType::Base;
}

// A fleet without members earns nothing, even where a source reaches it.
bool asFleet(GameState const& state, Fleet const& fleet, EmpireId empire) {
    return fleet.owner == empire && !state.fleetMembers(fleet).empty();
}

// Acts at once, while the sources are still being walked, so a later source builds on what an
// earlier one gave. Ships stop exactly at the cap and fleets keep their tenths.
void atSector(Rules const& rules, GameState& state, EmpireId empire, Location const& location,
              std::span<ParsedAbility const> abilities) {
    std::int64_t const shipRate = maxAbilityValue(abilities, AbilityType::ShipTraining, 0);
    std::int64_t const shipCap = maxAbilityValue(abilities, AbilityType::ShipTraining, 1);
    // A rate without a cap, or a cap without a rate, trains nobody.
    if (shipRate > 0 && shipCap > 0)
        for (Vehicle& vehicle : state.vehicles)
            if (vehicle.location == location && asShip(rules, state, vehicle, empire))
                raise(vehicle, [&](std::int64_t x) { return raiseToExactCap(x, shipRate, shipCap); });
    std::int64_t const fleetRate = maxAbilityValue(abilities, AbilityType::FleetTraining, 0);
    std::int64_t const fleetCap = maxAbilityValue(abilities, AbilityType::FleetTraining, 1);
    if (fleetRate > 0 && fleetCap > 0)
        for (Fleet& fleet : state.fleets)
            if (fleet.location == location && asFleet(state, fleet, empire))
                raise(fleet, [&](std::int64_t x) { return raiseKeepingTenths(x, fleetRate, fleetCap); });
}

// The phase as first written: the bests in a map by system id, and every
// collector asked first whether its supply is unlimited.
void plainTrainingPhase(Rules const& rules, GameState& state, EmpireId empireId) {
    Empire const* const empire = state.findEmpire(empireId);
    if (empire == nullptr || !empire->isAlive()) return;
    // Colonies and vehicles share one list because sector training depends on the order of all the
    // sources together.
    std::vector<SlotEntry> table;
    // Colonies are reached through the objects of the galaxy's systems, so the order in which they
    // are stored plays no part before the sort.
    for (System const& system : state.galaxy.systems)
        for (ObjectId const id : system.objects) {
            Colony const* const colony = state.findColony(id);
            if (colony == nullptr || colony->owner != empireId) continue;
            if (Object const* const object = state.findObject(id))
                table.push_back(SlotEntry{id, VehicleId::none(), object->slot});
        }
    for (Vehicle const& vehicle : state.vehicles)
        if (vehicle.owner == empireId) table.push_back(SlotEntry{ObjectId::none(), vehicle.id, vehicle.slot});
    // At equal slots a colony comes before a vehicle, and then the ids decide. With no ties left,
    // std::sort gives one order although it is not stable. The cast to unsigned puts a negative
    // slot, should there be one, last.
    auto const key = [](SlotEntry const& entry) {
        return std::tuple{static_cast<std::uint32_t>(entry.slot), entry.object.isNone() ? 1 : 0, entry.object,
                          entry.vehicle};
    };
    std::sort(table.begin(), table.end(), [&key](SlotEntry const& a, SlotEntry const& b) { return key(a) < key(b); });

    // A vehicle in a system the galaxy lacks gets an entry here too, which the last loop never
    // looks up.
    std::unordered_map<std::int32_t, PlainTraining> systems;
    for (SlotEntry const& entry : table) {
        if (entry.vehicle.isSome()) {
            Vehicle const* const source = state.findVehicle(entry.vehicle);
            // The table was filled by owner alone, so dead vehicles are dropped here.
            if (source == nullptr || source->owner != empireId || !source->isAlive()) continue;
            Location const where = source->location;
            std::vector<ParsedAbility> const abilities = trainingAbilities(rules, state, *source);
            // The entry is made even when the vehicle has no training abilities, since the vehicle
            // may itself be trained by another source of the system.
            PlainTraining& system = systems[where.system.value];
            takeBest(system, abilities);
            system.vehicles.push_back(entry.vehicle);
            // Sector training does not wait for the end of the walk and needs no explored system,
            // unlike the system-wide kind.
            atSector(rules, state, empireId, where, abilities);
            Vehicle* const vehicle = state.findVehicle(entry.vehicle);
            // Sector training is done by now, so leaving the iteration here skips nothing but the
            // solar supply.
            if (vehicle == nullptr || !vehicle->isAlive() || !rules.usesSupply(state, *vehicle) ||
                rules.unlimitedSupply(state, *vehicle))
                continue;
            std::int64_t const solar = rules.vehicleAbilityTotal(state, *vehicle, AbilityType::SolarSupplyGeneration, 0);
            if (solar <= 0) continue;
            std::int64_t const cap = rules.supplyStorage(state, *vehicle);
            // A supply at or above the storage is left as it is; taking the minimum without this
            // test would lower it.
            if (vehicle->supply < cap) {
                // Saturating arithmetic keeps a huge value from wrapping round to a negative
                // supply. With no star the product is 0 and nothing is gained.
                std::int64_t const gained = saturatingMultiply(solar, std::int64_t{state.starCount(where.system)});
                vehicle->supply = std::min(saturatingAdd(vehicle->supply, gained), cap);
            }
        } else {
            Colony const* const colony = state.findColony(entry.object);
            Object const* const object = state.findObject(entry.object);
            if (colony == nullptr || object == nullptr || colony->owner != empireId) continue;
            std::vector<ParsedAbility> const abilities = rules.planetAbilities(state, *colony);
            // A colony adds to the bests of its system but is no trainee, so it is not entered
            // among the vehicles.
            takeBest(systems[object->system.value], abilities);
            atSector(rules, state, empireId, object->location(), abilities);
        }
    }
    // Runs after all sources were seen, so the bests are final and each trainee is raised once for
    // its system, however many sources there are. Sources in unexplored systems have no effect
    // here unless the empire sees everything.
    for (System const& galaxySystem : state.galaxy.systems) {
        if (!state.options.omnipresent && !empire->knowledge.hasExplored(galaxySystem.id)) continue;
        // Uses find, as the index operator would add an empty entry for each system without
        // sources.
        auto const found = systems.find(galaxySystem.id.value);
        if (found == systems.end()) continue;
        PlainTraining const& best = found->second;
        if (best.shipRate > 0 && best.shipCap > 0)
            for (VehicleId const id : best.vehicles) {
                Vehicle* const vehicle = state.findVehicle(id);
                // The list holds fighters and mothballed vehicles too, so who can be trained is
                // decided here.
                if (vehicle == nullptr || !asShip(rules, state, *vehicle, empireId)) continue;
                raise(*vehicle, [&](std::int64_t x) { return raiseKeepingTenths(x, best.shipRate, best.shipCap); });
            }
        if (best.fleetRate > 0 && best.fleetCap > 0)
            for (Fleet& fleet : state.fleets) {
                // Fleets are not gathered during the walk and are matched by their system here
                // instead.
                if (fleet.location.system != galaxySystem.id || !asFleet(state, fleet, empireId)) continue;
                raise(fleet, [&](std::int64_t x) { return raiseKeepingTenths(x, best.fleetRate, best.fleetCap); });
            }
    }
}

// Both phases start from equal copies of a game and run for its empires in the same order, so any
// difference in a vehicle or in a fleet's experience comes from the phase itself.
TEST(TrainingTables, TrainAndCollectAsThePhaseFirstWritten) {
    Rules const& rules = *sampleStateRules();
    std::size_t raised = 0;
    std::size_t collected = 0;
    for (std::uint64_t const seed : {3ULL, 58ULL, 777ULL, 4242ULL}) {
        SCOPED_TRACE(seed);
        SampleSizes sizes;
        sizes.systems = 14;
        sizes.empires = 5;
        sizes.vehicles = 300;
        GameState start = buildTurnSample(rules, sizes, seed);
        // A stream of its own, so the changes made here do not depend on how many numbers the
        // sample drew.
        RandomState random = RandomState::fromSeed(seed ^ 0x7A1ULL);
        // Low experience to raise, and a few vehicles in systems the galaxy
        // lacks, whose bests no system of the galaxy reads.
        for (Vehicle& vehicle : start.vehicles) {
            vehicle.experience = static_cast<std::int32_t>(random.below(20));
            vehicle.experience_tenths = static_cast<std::int32_t>(random.below(10));
            // About half of the vehicles start empty, which gives solar collectors room to gain.
            if (random.below(2) == 0) vehicle.supply = 0;
            if (random.below(25) == 0)
                vehicle.location.system = SystemId{static_cast<std::int32_t>(start.galaxy.systems.size() + random.below(3))};
        }
        for (Fleet& fleet : start.fleets) fleet.experience = static_cast<std::int32_t>(random.below(20));
        // Academies of each kind on some colonies, seen from everywhere in
        // half of the games.
        std::vector<std::int32_t> trainers;
        // The trainers are looked up by ability and not by fixed index, so the test follows the
        // facilities that the rules contain.
        for (std::size_t i = 0; i < rules.facilities.size(); ++i) {
            AbilityKinds const kinds = rules.kindsOfFacility(static_cast<std::uint32_t>(i));
            if (kinds.holdsAnyOf(AbilityKinds{AbilityType::ShipTrainingSystem, AbilityType::FleetTrainingSystem,
                                              AbilityType::ShipTraining, AbilityType::FleetTraining}))
                trainers.push_back(static_cast<std::int32_t>(i));
        }
        // Without a training facility the draw below would have an empty list to pick from, and
        // colonies would not be tested as sources.
        ASSERT_FALSE(trainers.empty());
        // A slot of the list may hold no colony. About a third of the others get one trainer on
        // top of their own facilities.
        for (std::optional<Colony>& colony : start.colonies)
            if (colony && random.below(3) == 0) colony->facilities.push_back(trainers[random.below(trainers.size())]);
        // Seeds 3 and 777 are odd and see everything, while 58 and 4242 depend on what each empire
        // has explored.
        start.options.omnipresent = seed % 2 == 1;
        // The start stays unchanged beside the two copies, to count afterwards what the phase
        // altered.
        GameState plain = start;
        GameState kept = start;
        TurnContext context(rules, kept);
        for (Empire const& empire : start.empires) {
            plainTrainingPhase(rules, plain, empire.id);
            context.trainingPhase(empire.id);
        }
        ASSERT_EQ(kept.vehicles.size(), plain.vehicles.size());
        for (std::size_t i = 0; i < kept.vehicles.size(); ++i) {
            // The whole vehicle is compared, so a side effect on some other field fails as well.
            EXPECT_EQ(kept.vehicles[i], plain.vehicles[i]) << "vehicle " << plain.vehicles[i].id.value;
            // Counts by whole points, so a vehicle that gained nothing but tenths is not included.
            raised += kept.vehicles[i].experience == start.vehicles[i].experience ? 0 : 1;
            collected += kept.vehicles[i].supply == start.vehicles[i].supply ? 0 : 1;
        }
        ASSERT_EQ(kept.fleets.size(), plain.fleets.size());
        for (std::size_t i = 0; i < kept.fleets.size(); ++i) {
            EXPECT_EQ(kept.fleets[i].experience, plain.fleets[i].experience);
            EXPECT_EQ(kept.fleets[i].experience_tenths, plain.fleets[i].experience_tenths);
        }
    }
    // Two phases that did nothing would agree too. Over the four games, with 300 vehicles asked
    // for in each, more than 30 must have gained experience and at least one must have changed its
    // supply.
    EXPECT_GT(raised, 30U) << "sources train";
    EXPECT_GT(collected, 0U) << "collectors collect";
}

}  // namespace
}  // namespace vastrel::game::testing
