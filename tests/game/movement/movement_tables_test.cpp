// The tables a movement run keeps: speeds that follow every change of what
// they depend on, also over seeded states, per-vehicle maps and sets for
// any id, and the launch counts as the state lists them.

#include "game/movement/actor_step.h"
#include "game/movement/launch_counts.h"
#include "game/movement/location_sort.h"
#include "game/movement/movement_queries.h"
#include "game/movement/slot_order_cache.h"
#include "game/movement/speed_cache.h"
#include "game/movement/vehicle_tables.h"
#include "game/numbers/random.h"

#include "../support/sample_states.h"
#include "movement_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace vastrel::game::movementtest {
namespace {

// The day's cap worked out afresh: a ship's or base's speed above none, and
// no cap for any other type.
std::int32_t freshCap(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    VehicleType const type = rules.vehicleType(state, vehicle);
    if (type != VehicleType::Ship && type != VehicleType::Base) return std::numeric_limits<std::int32_t>::max();
    return std::max(0, movement::currentSpeed(rules, state, vehicle));
}

struct SpeedCacheCase {
    char const* name;
    std::function<void(GameState&, Vehicle&)> change;
    std::int32_t speed;
};

TEST_F(MovementFixture, AKeptSpeedFollowsEveryChangeItDependsOn) {
    std::vector<SpeedCacheCase> const cases = {
        {"nothing changed", [](GameState&, Vehicle&) {}, 20},
        {"out of supply", [](GameState&, Vehicle& v) { v.supply = 0; }, 1},
        {"mothballed", [](GameState&, Vehicle& v) { v.status = kVehicleMothballed; }, 0},
        {"another design", [](GameState&, Vehicle& v) { v.design = 7; }, 7},
        {"immobile this turn", [](GameState& s, Vehicle& v) { v.immobile_until = s.turn + 1; }, 0},
        {"immobility over", [](GameState& s, Vehicle& v) {
             v.immobile_until = s.turn + 1;
             ++s.turn;
         }, 20},
        {"a drone group's slowest design", [](GameState&, Vehicle& v) {
             v.design = kDroneHull;
             v.stacks = {UnitStack{kDroneHull, 2}, UnitStack{3, 1}};
         }, 3},
    };
    for (SpeedCacheCase const& c : cases) {
        SCOPED_TRACE(c.name);
        VehicleId const id = ship(20);
        movement::SpeedCache cache;
        Rules const& rules = movementRules();
        ASSERT_EQ(cache.speed(rules, state, get(id)), 20);
        c.change(state, get(id));
        EXPECT_EQ(cache.speed(rules, state, get(id)), c.speed);
        EXPECT_EQ(cache.speed(rules, state, get(id)), movement::currentSpeed(rules, state, get(id)));
        EXPECT_EQ(cache.type(rules, state, get(id)), rules.vehicleType(state, get(id)));
        EXPECT_EQ(cache.movementCap(rules, state, get(id)), freshCap(rules, state, get(id)));
    }
}

// Over seeded states, vehicles' damage lists, unit stacks, designs, status
// and supply change round after round, now to zeros, now to damage and
// back: every kept speed and type is then the one worked out afresh.
TEST(SpeedCacheSeeded, KeptSpeedsAreThoseWorkedOutAfreshThroughChangesOfTheirLists) {
    Rules const& rules = *testing::sampleStateRules();
    std::size_t kept = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        GameState state = testing::SampleStateBuilder(seed).build(rules, testing::SampleSizes{});
        Random random = Random::fromSeed(seed);
        movement::SpeedCache cache;
        for (int round = 0; round < 12; ++round) {
            for (Vehicle& vehicle : state.vehicles) {
                SCOPED_TRACE(::testing::Message() << "seed " << seed << " round " << round << " vehicle "
                                                << vehicle.id.value);
                EXPECT_EQ(cache.speed(rules, state, vehicle), movement::currentSpeed(rules, state, vehicle));
                EXPECT_EQ(cache.type(rules, state, vehicle), rules.vehicleType(state, vehicle));
                EXPECT_EQ(cache.movementCap(rules, state, vehicle), freshCap(rules, state, vehicle));
                ++kept;
                Design const& design = state.designs[static_cast<std::size_t>(vehicle.design)];
                std::size_t const entries = design.entries.size();
                switch (random.below(8)) {
                    case 0:
                        vehicle.component_damage.assign(entries, 0);
                        break;
                    case 1:
                        if (entries > 0) {
                            vehicle.component_damage.assign(entries, 0);
                            vehicle.component_damage[random.below(entries)] =
                                static_cast<std::int32_t>(1 + random.below(60));
                        }
                        break;
                    case 2:
                        vehicle.component_damage.clear();
                        break;
                    case 3:
                        if (vehicle.stacks.empty()) {
                            vehicle.stacks = {UnitStack{vehicle.design, 1}};
                        } else {
                            vehicle.stacks.clear();
                        }
                        break;
                    case 4:
                        vehicle.supply = vehicle.supply > 0 ? 0 : 500;
                        break;
                    case 5:
                        vehicle.status = vehicle.status == kVehicleNormal ? kVehicleMothballed : kVehicleNormal;
                        break;
                    default:
                        break;
                }
            }
        }
    }
    EXPECT_GT(kept, 1000U);
}

// Vehicles of a few kinds (design, owner, status, supply, immobility, a
// damage list of zeros or none) asked of fresh caches, so that most speeds
// come from another vehicle of the same kind: each is the one worked out
// afresh for the vehicle itself.
TEST(SpeedCacheSeeded, SpeedsSharedByVehiclesOfOneKindAreTheirOwn) {
    Rules const& rules = *testing::sampleStateRules();
    std::size_t asked = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        GameState state = testing::SampleStateBuilder(seed).build(rules, testing::SampleSizes{});
        Random random = Random::fromSeed(seed + 100);
        std::size_t const designs = std::min<std::size_t>(state.designs.size(), 6);
        std::size_t const empires = std::min<std::size_t>(state.empires.size(), 3);
        ASSERT_GT(designs, 1U);
        ASSERT_GT(empires, 0U);
        for (int round = 0; round < 6; ++round) {
            for (Vehicle& vehicle : state.vehicles) {
                vehicle.design = static_cast<std::int32_t>(random.below(designs));
                vehicle.owner = state.empires[random.below(empires)].id;
                vehicle.supply = random.below(3) == 0 ? 0 : 500;
                vehicle.status = random.below(6) == 0 ? kVehicleMothballed : kVehicleNormal;
                vehicle.immobile_until = random.below(5) == 0 ? state.turn + 1 : 0;
                vehicle.stacks.clear();
                std::size_t const entries = state.designs[static_cast<std::size_t>(vehicle.design)].entries.size();
                if (random.below(2) == 0) {
                    vehicle.component_damage.clear();
                } else {
                    vehicle.component_damage.assign(entries, 0);
                }
            }
            movement::SpeedCache cache;
            for (int pass = 0; pass < 2; ++pass) {
                for (Vehicle const& vehicle : state.vehicles) {
                    SCOPED_TRACE(::testing::Message() << "seed " << seed << " round " << round << " vehicle "
                                                    << vehicle.id.value);
                    EXPECT_EQ(cache.speed(rules, state, vehicle), movement::currentSpeed(rules, state, vehicle));
                    EXPECT_EQ(cache.type(rules, state, vehicle), rules.vehicleType(state, vehicle));
                    EXPECT_EQ(cache.movementCap(rules, state, vehicle), freshCap(rules, state, vehicle));
                    ++asked;
                }
            }
        }
    }
    EXPECT_GT(asked, 1000U);
}

// The same vehicles under ids on both sides of the flat list's reach, and
// under ids the flat list grows to meet, round after round of changes to
// what the speed depends on: the kept speed is the one worked out afresh.
TEST(SpeedCacheSeeded, KeptSpeedsOfIdsNearAndFarAreThoseWorkedOutAfresh) {
    Rules const& rules = *testing::sampleStateRules();
    std::size_t asked = 0;
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        GameState state = testing::SampleStateBuilder(seed).build(rules, testing::SampleSizes{});
        Random random = Random::fromSeed(seed + 200);
        std::int32_t at = 0;
        for (Vehicle& vehicle : state.vehicles) {
            switch (at++ % 4) {
                case 0:
                    vehicle.id = VehicleId{-1 - at};
                    break;
                case 1:
                    vehicle.id = VehicleId{movement::kFlatVehicleIds + at};
                    break;
                case 2:
                    vehicle.id = VehicleId{at * 37};
                    break;
                default:
                    vehicle.id = VehicleId{movement::kFlatVehicleIds - 1 - at};
                    break;
            }
        }
        movement::SpeedCache cache;
        for (int round = 0; round < 8; ++round) {
            for (Vehicle& vehicle : state.vehicles) {
                SCOPED_TRACE(::testing::Message() << "seed " << seed << " round " << round << " vehicle "
                                                << vehicle.id.value);
                EXPECT_EQ(cache.speed(rules, state, vehicle), movement::currentSpeed(rules, state, vehicle));
                EXPECT_EQ(cache.type(rules, state, vehicle), rules.vehicleType(state, vehicle));
                EXPECT_EQ(cache.movementCap(rules, state, vehicle), freshCap(rules, state, vehicle));
                ++asked;
                switch (random.below(4)) {
                    case 0:
                        vehicle.supply = vehicle.supply > 0 ? 0 : 500;
                        break;
                    case 1:
                        vehicle.status = vehicle.status == kVehicleNormal ? kVehicleMothballed : kVehicleNormal;
                        break;
                    case 2:
                        vehicle.immobile_until = vehicle.immobile_until > state.turn ? 0 : state.turn + 1;
                        break;
                    default:
                        break;
                }
            }
        }
    }
    EXPECT_GT(asked, 500U);
}

TEST(VehicleTables, AnyIdIsKeptNearOrFar) {
    movement::VehicleMap<int> map;
    movement::VehicleSet set;
    for (VehicleId const id : {VehicleId{3}, VehicleId{0}, VehicleId{movement::kFlatVehicleIds},
                               VehicleId{2'000'000'000}, VehicleId::none()}) {
        SCOPED_TRACE(id.value);
        EXPECT_FALSE(map.contains(id));
        EXPECT_EQ(map.find(id), nullptr);
        map[id] += 5;
        map[id] += 1;
        ASSERT_NE(map.find(id), nullptr);
        EXPECT_EQ(*map.find(id), 6);
        map.erase(id);
        EXPECT_EQ(map[id], 0);

        EXPECT_TRUE(set.insert(id));
        EXPECT_FALSE(set.insert(id));
        EXPECT_TRUE(set.contains(id));
        set.clear();
        EXPECT_FALSE(set.contains(id));
        EXPECT_TRUE(set.insert(id));
    }
}

// Over seeded ids near and far, added and erased, a view of the flat part
// made after the last addition finds what find finds for every flat id, and
// nothing for the others, in one look or in two halves, also once the map
// was moved; one moved from is left empty and still takes ids.
TEST(VehicleTables, AViewOfTheFlatPartFindsWhatFindFinds) {
    std::size_t found = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        Random random = Random::fromSeed(seed);
        movement::VehicleMap<int> map;
        std::vector<VehicleId> asked{VehicleId::none(), VehicleId{movement::kFlatVehicleIds},
                                     VehicleId{movement::kFlatVehicleIds - 1}, VehicleId{2'000'000'000}};
        for (int round = 0; round < 30; ++round) {
            for (int n = 0; n < 20; ++n) {
                VehicleId const id{static_cast<std::int32_t>(random.below(3'000)) - 5};
                asked.push_back(id);
                if (random.below(4) == 0) {
                    map.erase(id);
                } else {
                    map[id] = static_cast<int>(random.below(100));
                }
            }
            if (random.below(8) == 0) map[VehicleId{2'000'000'000}] = round;
            if (random.below(5) == 0) {
                movement::VehicleMap<int> moved(std::move(map));
                for (VehicleId const id : asked) EXPECT_EQ(map.find(id), nullptr) << id.value;
                map[VehicleId{1}] = 1;
                map = std::move(moved);
            }
            auto const view = map.flatView();
            for (VehicleId const id : asked) {
                bool const flat = id.value >= 0 && id.value < movement::kFlatVehicleIds;
                EXPECT_EQ(view.find(id), flat ? map.find(id) : nullptr) << id.value;
                EXPECT_EQ(view.holds(id), view.find(id) != nullptr) << id.value;
                if (view.holds(id)) {
                    EXPECT_EQ(&view.held(id), view.find(id)) << id.value;
                }
                found += view.find(id) != nullptr ? 1 : 0;
            }
        }
    }
    EXPECT_GT(found, 10'000U);
}

// Over seeded ids near and far, inserted and cleared day after day, a set
// answers as a plain set of the ids inserted since its last clearing does,
// also once moved, and one moved from is left empty and still takes ids.
TEST(VehicleTables, ASetAnswersAsAPlainSetOfItsIds) {
    std::size_t held = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        Random random = Random::fromSeed(seed);
        movement::VehicleSet set;
        std::set<VehicleId> plain;
        std::vector<VehicleId> asked{VehicleId::none(), VehicleId{movement::kFlatVehicleIds},
                                     VehicleId{movement::kFlatVehicleIds - 1}, VehicleId{2'000'000'000}};
        for (int day = 0; day < 30; ++day) {
            for (int n = 0; n < 40; ++n) {
                VehicleId const id{static_cast<std::int32_t>(random.below(3'000)) - 5};
                asked.push_back(id);
                EXPECT_EQ(set.insert(id), plain.insert(id).second) << id.value;
            }
            if (random.below(6) == 0) {
                VehicleId const far{2'000'000'000};
                EXPECT_EQ(set.insert(far), plain.insert(far).second);
            }
            if (random.below(5) == 0) {
                movement::VehicleSet moved(std::move(set));
                for (VehicleId const id : asked) EXPECT_FALSE(set.contains(id)) << id.value;
                EXPECT_TRUE(set.insert(VehicleId{1}));
                set = std::move(moved);
            }
            for (VehicleId const id : asked) {
                EXPECT_EQ(set.contains(id), plain.contains(id)) << id.value;
                held += set.contains(id) ? 1 : 0;
            }
            if (random.below(2) == 0) {
                set.clear();
                plain.clear();
            }
        }
    }
    EXPECT_GT(held, 10'000U);
}

TEST(VehicleTables, StepSetsAndMapsRunInIdOrder) {
    movement::StepIdSet set;
    movement::StepIdMap<int> map;
    for (std::int32_t const id : {7, 2, 9, 2, 4}) {
        set.insert(VehicleId{id});
        map[VehicleId{id}] += id;
    }
    EXPECT_EQ(std::vector<VehicleId>(set.begin(), set.end()),
              (std::vector<VehicleId>{VehicleId{2}, VehicleId{4}, VehicleId{7}, VehicleId{9}}));
    std::vector<std::pair<VehicleId, int>> const entries(map.begin(), map.end());
    EXPECT_EQ(entries, (std::vector<std::pair<VehicleId, int>>{
                           {VehicleId{2}, 4}, {VehicleId{4}, 4}, {VehicleId{7}, 7}, {VehicleId{9}, 9}}));
    EXPECT_TRUE(map.contains(VehicleId{7}));
    EXPECT_FALSE(map.contains(VehicleId{8}));
}

// The actor step's list of a fleet's present members is the state's one,
// whoever has died, left, wandered off or never belonged.
TEST(VehicleTables, PresentFleetMembersAreTheStatesList) {
    for (std::uint64_t const seed : {3U, 4U}) {
        Random random = Random::fromSeed(seed);
        GameState state;
        for (int f = 0; f < 20; ++f) {
            Fleet fleet;
            fleet.location = Location{SystemId{f % 3}, Sector{1, 1}};
            state.addFleet(fleet);
        }
        for (int v = 0; v < 300; ++v) {
            Vehicle vehicle;
            auto const fleet = static_cast<std::size_t>(random.below(20));
            vehicle.location = state.fleets[fleet].location;
            if (random.below(5) == 0) vehicle.location.sector.x = 2;
            vehicle.count = random.below(6) == 0 ? 0 : 1;
            Vehicle& added = state.addVehicle(vehicle);
            state.fleets[fleet].members.push_back(added.id);
            // Some name another fleet than the one listing them.
            added.fleet = random.below(8) == 0 ? state.fleets[(fleet + 1) % 20].id : state.fleets[fleet].id;
        }
        state.fleets[0].members.push_back(VehicleId{9'999});  // gone
        std::size_t present = 0;
        for (Fleet const& fleet : state.fleets) {
            EXPECT_EQ(movement::presentFleetMembers(state, fleet), state.fleetMembers(fleet)) << seed;
            present += state.fleetMembers(fleet).size();
        }
        EXPECT_GT(present, 100U);
        EXPECT_LT(present, 300U);
    }
}

// A step's sets and maps take ids mostly in order, and sometimes not: they
// answer as the standard ordered ones do.
TEST(VehicleTables, StepSetsAndMapsAnswerAsOrderedOnes) {
    for (std::uint64_t const seed : {5U, 6U, 7U}) {
        Random random = Random::fromSeed(seed);
        movement::StepIdSet set;
        movement::StepIdMap<int> map;
        std::set<VehicleId> plainSet;
        std::map<VehicleId, int> plainMap;
        std::int32_t next = 0;
        for (int round = 0; round < 2'000; ++round) {
            if (random.below(50) == 0) {
                set.clear();
                map.clear();
                plainSet.clear();
                plainMap.clear();
            }
            // Mostly the next id up, else any id near by.
            VehicleId const id{random.below(4) == 0 ? static_cast<std::int32_t>(random.below(60))
                                                    : (next += static_cast<std::int32_t>(random.below(3))) % 60};
            EXPECT_EQ(set.contains(id), plainSet.contains(id));
            EXPECT_EQ(map.contains(id), plainMap.contains(id));
            EXPECT_EQ(set.insert(id), plainSet.insert(id).second);
            map[id] += round;
            plainMap[id] += round;
        }
        EXPECT_EQ(std::vector<VehicleId>(set.begin(), set.end()),
                  std::vector<VehicleId>(plainSet.begin(), plainSet.end()));
        EXPECT_EQ((std::vector<std::pair<VehicleId, int>>(map.begin(), map.end())),
                  (std::vector<std::pair<VehicleId, int>>(plainMap.begin(), plainMap.end())));
    }
}

using Candidates = std::map<EmpireId, std::vector<std::pair<std::size_t, VehicleId>>>;

// The companion lists as the ids in slot order give them: every listed
// vehicle that holds orders, by owner, with its place in the state's list
// in bytes.
Candidates plainCandidates(GameState const& state, std::vector<VehicleId> const& bySlot) {
    Candidates lists;
    for (VehicleId const id : bySlot) {
        Vehicle const* const vehicle = state.findVehicle(id);
        if (vehicle == nullptr || vehicle->orders.empty()) continue;
        lists[vehicle->owner].emplace_back(static_cast<std::size_t>(vehicle - state.vehicles.data()) * sizeof(Vehicle),
                                           id);
    }
    return lists;
}

Candidates listed(Candidates lists) {
    std::erase_if(lists, [](auto const& entry) { return entry.second.empty(); });
    return lists;
}

// The lists are found from the vehicles that hold orders, marked in slot
// order; a slot order taken from another state is read id by id.
TEST_F(MovementFixture, CompanionListsAreTheSlotOrdersVehiclesWithOrders) {
    std::size_t companions = 0;
    for (std::uint64_t const seed : {21U, 22U, 23U}) {
        Random random = Random::fromSeed(seed);
        state.vehicles.clear();
        for (int made = 0; made < 300; ++made) {
            Vehicle& vehicle = get(ship(5, static_cast<std::int32_t>(random.below(2))));
            vehicle.slot = static_cast<std::int32_t>(random.below(400));
            if (random.below(3) == 0) vehicle.orders = {order()};
        }
        for (int gone = 0; gone < 4; ++gone) {
            state.vehicles.erase(state.vehicles.begin() +
                                 static_cast<std::ptrdiff_t>(random.below(state.vehicles.size())));
        }
        auto const c = context();
        movement::SlotOrderCache slots;
        slots.refresh(state);
        c->takeVehicleList(slots);
        Candidates const plain = plainCandidates(state, state.vehiclesBySlot());
        EXPECT_EQ(listed(c->companionCandidates), plain) << seed;
        for (auto const& [owner, list] : plain) companions += list.size();

        // Vehicles come, go, change slot and lose or gain orders after the
        // order was taken.
        GameState const taken = state;
        for (Vehicle& vehicle : state.vehicles) {
            if (random.below(10) == 0) vehicle.slot = static_cast<std::int32_t>(random.below(400));
            if (random.below(10) == 0) vehicle.orders = vehicle.orders.empty() ? OrderList{order()} : OrderList{};
        }
        state.vehicles.erase(state.vehicles.begin() + 7);
        get(ship(5, 1)).orders = {order()};
        get(ship(5, 0)).orders = {order()};
        c->takeVehicleList(slots);
        EXPECT_EQ(listed(c->companionCandidates), listed(plainCandidates(state, taken.vehiclesBySlot()))) << seed;
        // The same count of vehicles, but not the ones the order was taken from.
        state.vehicles.erase(state.vehicles.begin() + 3, state.vehicles.begin() + 6);
        get(ship(5, 0)).orders = {order()};
        get(ship(5, 1)).orders = {order()};
        ASSERT_EQ(state.vehicles.size(), taken.vehicles.size());
        c->takeVehicleList(slots);
        EXPECT_EQ(listed(c->companionCandidates), listed(plainCandidates(state, taken.vehiclesBySlot()))) << seed;
    }
    EXPECT_GT(companions, 200U);
}

// An actor's companions, found through lists taken before vehicles were
// removed or added (the list then shorter or longer than it was, and made
// anew), are those a look at the lists' vehicles as they stand now finds.
TEST_F(MovementFixture, CompanionsOfListsTakenEarlierAreThoseOfAPlainLook) {
    std::size_t companions = 0;
    for (std::uint64_t const seed : {51U, 52U, 53U, 54U, 55U, 56U}) {
        Random random = Random::fromSeed(seed);
        state.vehicles.clear();
        Order const orders[2] = {order(0, 1), order(0, 2)};
        for (int made = 0; made < 80; ++made) {
            Location const where{SystemId{static_cast<std::int32_t>(random.below(2))},
                                 Sector{static_cast<std::uint8_t>(random.below(2)), 3}};
            Vehicle& vehicle = get(ship(5, 1, where));
            vehicle.slot = static_cast<std::int32_t>(random.below(400));
            if (random.below(4) != 0) vehicle.orders = {orders[random.below(2)]};
        }
        auto const c = context();
        movement::SlotOrderCache slots;
        slots.refresh(state);
        c->takeVehicleList(slots);
        std::vector<VehicleId> taken;
        for (VehicleId const id : state.vehiclesBySlot()) {
            if (!state.findVehicle(id)->orders.empty()) taken.push_back(id);
        }
        // Removed from anywhere, most often near the end, or new ones after.
        auto const removed = random.below(3) == 0 ? 0U : 1U + random.below(6);
        for (std::uint64_t gone = 0; gone < removed; ++gone) {
            std::size_t const at = random.below(2) == 0 ? state.vehicles.size() - 1 : random.below(state.vehicles.size());
            state.vehicles.erase(state.vehicles.begin() + static_cast<std::ptrdiff_t>(at));
        }
        if (removed == 0) get(ship(5, 1)).orders = {orders[0]};
        state.vehicles = std::vector<Vehicle>(state.vehicles);  // room for no more

        std::vector<VehicleId> found;
        bool first = true;
        c->dispatcher = [&](movement::MovementContext&, movement::Mover& m, Order&) {
            if (first) found = m.members;
            first = false;
            return movement::kOutcomeWaits;
        };
        for (VehicleId const actorId : taken) {
            Vehicle const* const actor = state.findVehicle(actorId);
            if (actor == nullptr) continue;
            std::vector<VehicleId> plain{actorId};
            for (VehicleId const id : taken) {
                Vehicle const* const other = state.findVehicle(id);
                if (id == actorId || other == nullptr || !(other->location == actor->location) ||
                    other->orders.empty() || !(other->orders.front() == actor->orders.front())) {
                    continue;
                }
                plain.push_back(id);
            }
            first = true;
            movement::Mover mover;
            c->actedToday.clear();
            movement::actorStep(*c, movement::ActorRef::ofVehicle(actorId), mover);
            EXPECT_EQ(found, plain) << seed << " " << actorId.value;
            companions += plain.size() - 1;
        }
    }
    EXPECT_GT(companions, 500U);
}

// The kept slot order answers as the state's own sorts, whether its check
// reads the vehicles itself or is handed their keys by a pass over them, and
// whatever changed since it was last brought up to date: its vehicles in
// order always, its table whole once it was sorted again. A change of the
// objects alone leaves the table's objects as they were.
TEST_F(MovementFixture, TheKeptSlotOrderIsTheStatesOwn) {
    int sorts = 0;
    for (std::uint64_t const seed : {31U, 32U, 33U, 34U}) {
        Random random = Random::fromSeed(seed);
        state.vehicles.clear();
        for (int made = 0; made < 200; ++made) {
            get(ship(5, static_cast<std::int32_t>(random.below(3)))).slot = static_cast<std::int32_t>(random.below(300));
        }
        for (int made = 0; made < 12; ++made) {
            Object object;
            object.name = "Rock " + std::to_string(made);
            object.slot = static_cast<std::int32_t>(random.below(300));
            state.addObject(object, SystemId{static_cast<std::int32_t>(random.below(2))});
        }
        movement::SlotOrderCache kept;
        movement::SlotOrderCache handed;
        auto const vehicleEntries = [](std::vector<SlotEntry> const& entries) {
            std::vector<SlotEntry> vehicles;
            for (SlotEntry const& entry : entries) {
                if (entry.vehicle.isSome()) vehicles.push_back(entry);
            }
            return vehicles;
        };
        auto check = [&](char const* what, bool vehiclesChanged) {
            SCOPED_TRACE(what);
            bool const keptSorted = kept.refresh(state);
            movement::SlotOrderCache::VehicleKeys keys = handed.vehicleKeys(state);
            for (Vehicle const& vehicle : state.vehicles) keys.put(vehicle);
            bool const handedSorted = handed.refresh(state, keys);
            EXPECT_EQ(keptSorted, vehiclesChanged) << seed;
            EXPECT_EQ(handedSorted, vehiclesChanged) << seed;
            if (keptSorted) ++sorts;
            std::vector<SlotEntry> const table = state.slotTable();
            std::vector<VehicleId> const bySlot = state.vehiclesBySlot();
            for (movement::SlotOrderCache const* cache : {&kept, &handed}) {
                if (vehiclesChanged) {
                    EXPECT_EQ(cache->table(), table) << seed;
                }
                EXPECT_EQ(vehicleEntries(cache->table()), vehicleEntries(table)) << seed;
                EXPECT_EQ(cache->vehicles(), bySlot) << seed;
                ASSERT_EQ(cache->places().size(), bySlot.size()) << seed;
                for (std::size_t rank = 0; rank < bySlot.size(); ++rank) {
                    std::size_t const place = cache->places()[rank];
                    ASSERT_LT(place, state.vehicles.size());
                    EXPECT_EQ(state.vehicles[place].id, bySlot[rank]) << seed;
                    EXPECT_EQ(cache->ranks()[place], rank) << seed;
                }
            }
        };
        check("first", true);
        check("nothing changed", false);
        for (int round = 0; round < 6; ++round) {
            bool vehiclesChanged = true;
            switch (random.below(5)) {
                case 0: {  // a slot given to another vehicle, often a tie
                    Vehicle& vehicle = state.vehicles[random.below(state.vehicles.size())];
                    std::int32_t const slot = static_cast<std::int32_t>(random.below(300));
                    vehiclesChanged = slot != vehicle.slot;
                    vehicle.slot = slot;
                    break;
                }
                case 1:
                    state.vehicles.erase(state.vehicles.begin() +
                                         static_cast<std::ptrdiff_t>(random.below(state.vehicles.size())));
                    break;
                case 2:
                    get(ship(5)).slot = static_cast<std::int32_t>(random.below(300));
                    break;
                case 3:  // an object moved to another slot
                    state.galaxy.objects.edit()[random.below(state.galaxy.objects.size())].slot =
                        static_cast<std::int32_t>(random.below(300));
                    vehiclesChanged = false;
                    break;
                default: {
                    Object object;
                    object.name = "Late rock";
                    object.slot = static_cast<std::int32_t>(random.below(300));
                    state.addObject(object, SystemId{1});
                    vehiclesChanged = false;
                    break;
                }
            }
            check("changed", vehiclesChanged);
        }
    }
    EXPECT_GT(sorts, 12);
}

TEST(LocationSort, EnteredSectorsSortAndThinAsLocationLessAndUniqueDo) {
    std::vector<std::uint64_t> keys;
    for (std::uint64_t const seed : {41U, 42U, 43U, 44U, 45U}) {
        Random random = Random::fromSeed(seed);
        std::vector<Location> entered;
        auto const count = static_cast<int>(random.below(400));
        for (int made = 0; made < count; ++made) {
            Location at;
            switch (random.below(4)) {
                case 0: at.system = SystemId::none(); break;
                case 1: at.system = SystemId{static_cast<std::int32_t>(random.below(1U << 31))}; break;
                case 2: at.system = SystemId{-2 - static_cast<std::int32_t>(random.below(1000))}; break;
                default: at.system = SystemId{static_cast<std::int32_t>(random.below(4))}; break;
            }
            // Beyond the map's 13 as well: the order holds for any byte.
            at.sector.x = static_cast<std::uint8_t>(random.below(seed % 2 == 0 ? 3 : 256));
            at.sector.y = static_cast<std::uint8_t>(random.below(seed % 2 == 0 ? 3 : 256));
            entered.push_back(at);
        }
        std::vector<Location> plain = entered;
        std::sort(plain.begin(), plain.end(), movement::LocationLess{});
        plain.erase(std::unique(plain.begin(), plain.end()), plain.end());
        movement::sortDistinctLocations(entered, keys);
        EXPECT_EQ(entered, plain) << seed;
    }
}

TEST(SlotOrderKeys, AVehiclesKeyReadInOneLoadIsItsIdAndSlot) {
    Random random = Random::fromSeed(35);
    for (int round = 0; round < 500; ++round) {
        Vehicle vehicle;
        vehicle.id = VehicleId{static_cast<std::int32_t>(random.below(1U << 31)) - (round % 3 == 0 ? 1 << 30 : 0)};
        vehicle.slot = static_cast<std::int32_t>(random.below(1U << 31)) - (round % 5 == 0 ? 1 << 30 : 0);
        if (round == 0) vehicle.id = VehicleId::none();
        if (round == 1) vehicle.slot = -1;
        using Keys = movement::SlotOrderCache;
        EXPECT_EQ(Keys::keyOf(vehicle), Keys::keyOf(vehicle.id.value, vehicle.slot)) << round;
        // Two pairs share a key only when both halves agree.
        EXPECT_NE(Keys::keyOf(vehicle.id.value, vehicle.slot), Keys::keyOf(vehicle.id.value, vehicle.slot ^ 1));
        EXPECT_NE(Keys::keyOf(vehicle.id.value, vehicle.slot), Keys::keyOf(vehicle.id.value ^ 1, vehicle.slot));
    }
}

TEST(LaunchCounts, TheStatesListIsReadLaterCountKeptAndWrittenBackInKeyOrder) {
    GameState state;
    state.player_turn.launches = {Launch{4, -1, 3, 6}, Launch{-1, 8, 3, 5}, Launch{4, -1, 1, 1}, Launch{4, -1, 3, 2}};
    LaunchCounts counts = launchCountsOf(state);
    EXPECT_TRUE(counts.turnBased);
    EXPECT_EQ(counts.counts.size(), 3U);
    // The same holder and ability twice: the later count stands, neither
    // the sum nor the larger one.
    EXPECT_EQ((counts.counts[LaunchKey{VehicleId{4}, ObjectId::none(), 3}]), 2);
    counts.counts[LaunchKey{VehicleId{1}, ObjectId::none(), 1}] = 9;
    storeLaunchCounts(counts, state);
    // Ids compare as unsigned numbers: a colony's launches (vehicle none)
    // come last.
    EXPECT_EQ(state.player_turn.launches,
              (std::vector<Launch>{Launch{1, -1, 1, 9}, Launch{4, -1, 1, 1}, Launch{4, -1, 3, 2}, Launch{-1, 8, 3, 5}}));
    state.options.simultaneous = true;
    EXPECT_FALSE(launchCountsOf(state).turnBased);
}

}  // namespace
}  // namespace vastrel::game::movementtest
