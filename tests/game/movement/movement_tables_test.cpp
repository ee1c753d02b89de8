// The tables a movement run keeps: speeds that follow every change of what
// they depend on, per-vehicle maps and sets for any id, and the launch
// counts as the state lists them.

#include "game/movement/launch_counts.h"
#include "game/movement/speed_cache.h"
#include "game/movement/vehicle_tables.h"

#include "movement_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vastrel::game::movementtest {
namespace {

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
    }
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
