#include "game/movement/vehicle_places.h"

#include "game/numbers/random.h"
#include "route_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vastrel::game {
namespace {

using routetest::at;

constexpr std::int32_t kSystems = 6;

Location anyPlace(Random& random) {
    // Now and then a place outside the galaxy, which the places do not list.
    std::int32_t const system = random.below(20) == 0 ? kSystems + 2 : static_cast<std::int32_t>(random.below(kSystems));
    return at(system, static_cast<std::uint8_t>(random.below(4)), static_cast<std::uint8_t>(random.below(4)));
}

void addShip(GameState& state, Random& random) {
    Vehicle vehicle;
    vehicle.owner = EmpireId{static_cast<std::int32_t>(random.below(2))};
    vehicle.location = anyPlace(random);
    state.addVehicle(vehicle);
}

// What sectorUnsafe asks of a vehicle at the place, with an answer that
// holds for about one vehicle in four.
struct OwnedBy {
    EmpireId owner;
    bool operator()(Vehicle const& vehicle) const { return vehicle.isAlive() && vehicle.owner == owner; }
};

bool plainAnyAt(GameState const& state, Location const& place, OwnedBy const& test) {
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.location == place && test(vehicle)) return true;
    }
    return false;
}

// A test of the whole system's vehicles that holds for about one in 64, so
// that a system has such a vehicle about as often as not.
struct IdEnding {
    std::int32_t ending;
    bool operator()(Vehicle const& vehicle) const { return vehicle.isAlive() && vehicle.id.value % 64 == ending; }
};

bool plainAnyIn(GameState const& state, SystemId system, IdEnding const& test) {
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.location.system == system && test(vehicle)) return true;
    }
    return false;
}

// The places kept through moves inside and between systems (told), new and
// destroyed vehicles and their removal answer as a look at every vehicle,
// of a sector and of a whole system.
TEST(VehiclePlaces, KeptThroughMovesAndLossesAnswerAsTheWholeList) {
    for (std::uint64_t const seed : {5U, 6U, 7U}) {
        GameState state = routetest::galaxyOf(kSystems);
        Random random = Random::fromSeed(seed);
        for (int i = 0; i < 200; ++i) addShip(state, random);
        movement::VehiclePlaces places;
        std::int32_t found = 0;
        std::int32_t asked = 0;
        std::int32_t foundInSystem = 0;
        for (int step = 0; step < 600; ++step) {
            std::uint64_t const what = random.below(20);
            if (!state.vehicles.empty() && what < 12) {
                Vehicle& vehicle = state.vehicles[random.below(state.vehicles.size())];
                Location const to = anyPlace(random);
                bool const jumps = to.system != vehicle.location.system;
                vehicle.location = to;
                if (jumps) places.moved(vehicle.id, to.system);
            } else if (what < 15) {
                addShip(state, random);
            } else if (!state.vehicles.empty() && what < 18) {
                state.vehicles[random.below(state.vehicles.size())].count = 0;
            } else if (what == 18) {
                state.removeDestroyedVehicles();
            } else {
                places.forget();
            }
            for (int q = 0; q < 8; ++q) {
                Location const place = anyPlace(random);
                OwnedBy const test{EmpireId{static_cast<std::int32_t>(random.below(2))}};
                bool const expected = plainAnyAt(state, place, test);
                ASSERT_EQ(places.anyAt(state, place, test), expected) << seed << ' ' << step;
                found += expected ? 1 : 0;
                ++asked;
                // Of a whole system, now and then one the places do not list.
                SystemId const system = anyPlace(random).system;
                IdEnding const ending{static_cast<std::int32_t>(random.below(64))};
                bool const inSystem = plainAnyIn(state, system, ending);
                ASSERT_EQ(places.anyIn(state, system, ending), inSystem) << seed << ' ' << step;
                foundInSystem += inSystem ? 1 : 0;
            }
        }
        // Both answers come up often enough to mean something.
        EXPECT_GT(found, asked / 20) << seed;
        EXPECT_LT(found, asked - asked / 20) << seed;
        EXPECT_GT(foundInSystem, asked / 20) << seed;
        EXPECT_LT(foundInSystem, asked - asked / 20) << seed;
    }
}

}  // namespace
}  // namespace vastrel::game
