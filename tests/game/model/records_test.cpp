// Defaults of the game-state records (part of the saved-game format: an older
// format leaves a field at its default) and their small operations.

#include "game/model/battle_record.h"
#include "game/model/colony.h"
#include "game/model/construction_queue.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/model/experience.h"
#include "game/model/galaxy.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/message.h"
#include "game/model/vehicle.h"

#include <gtest/gtest.h>

#include <concepts>
#include <type_traits>
#include <unordered_set>

namespace vastrel::game {
namespace {

// None holds -1, yet it must compare greater than 2, so ids cannot be ordered by a plain signed
// comparison of their values.
TEST(Id, NoneAndNumbers) {
    EXPECT_TRUE(EmpireId{}.isNone());
    EXPECT_EQ(EmpireId{}.value, -1);
    EXPECT_EQ(EmpireId::none(), EmpireId{-1});
    EXPECT_TRUE(EmpireId{0}.isSome());
    EXPECT_LT(VehicleId{2}, VehicleId{10});
    // As the formats store ids: none sorts after every real id.
    EXPECT_LT(VehicleId{2}, VehicleId::none());
    // The repeated FleetId{1} collapses into one entry, which needs a hash and an equality that
    // agree on the id's value.
    std::unordered_set<FleetId> const ids = {FleetId{1}, FleetId{1}, FleetId{2}};
    EXPECT_EQ(ids.size(), 2U);
}

// These are compile-time checks: a conversion or comparison that lets id kinds mix, or lets bare
// integers pass as ids, stops the build instead of failing at run time.
TEST(Id, KindsDoNotMix) {
    static_assert(!std::equality_comparable_with<EmpireId, SystemId>);
    static_assert(!std::is_assignable_v<VehicleId&, FleetId>);
    static_assert(!std::is_convertible_v<std::int32_t, ObjectId>);
    static_assert(!std::is_convertible_v<ObjectId, std::int32_t>);
}

TEST(Location, DefaultIsNowhereAtTheCentre) {
    Location const nowhere;
    EXPECT_TRUE(nowhere.isNowhere());
    EXPECT_EQ(nowhere.sector.x, 6);
    EXPECT_EQ(nowhere.sector.y, 6);
    // Equality covers both the system and the sector. System 0 is a real id, so it differs from
    // nowhere even at the same centre sector.
    EXPECT_EQ(nowhere, (Location{SystemId::none(), Sector{6, 6}}));
    EXPECT_NE(nowhere, (Location{SystemId::none(), Sector{6, 7}}));
    EXPECT_NE(nowhere, (Location{SystemId{0}, Sector{6, 6}}));
}

TEST(ConstructionQueue, DefaultsAndClear) {
    ConstructionQueue queue;
    EXPECT_TRUE(queue.items.empty());
    EXPECT_EQ(queue.on_hold, 0);
    EXPECT_EQ(queue.repeat, 0);
    EXPECT_EQ(queue.emergency, 0);
    EXPECT_EQ(queue.auto_waypoint, -1);

    // Each field gets a value other than its default, so a field that clear() resets can be told
    // from one it leaves alone.
    queue.items.push_back(QueueItem{});
    queue.on_hold = 1;
    queue.repeat = 1;
    queue.emergency = 1;
    queue.emergency_turns = 3;
    queue.slow_turns = 2;
    queue.auto_waypoint = 4;
    queue.clear();
    EXPECT_TRUE(queue.items.empty());
    EXPECT_EQ(queue.on_hold, 0);
    EXPECT_EQ(queue.repeat, 0);
    EXPECT_EQ(queue.auto_waypoint, -1);
    // The emergency and its turn counts stay with the builder.
    EXPECT_EQ(queue.emergency, 1);
    EXPECT_EQ(queue.emergency_turns, 3);
    EXPECT_EQ(queue.slow_turns, 2);
}

TEST(Empire, DefaultsOfTheFormat) {
    Empire const empire;
    EXPECT_TRUE(empire.id.isNone());
    EXPECT_EQ(empire.color, 0xFFFFFFU);
    EXPECT_EQ(empire.kind, kEmpireHuman);
    EXPECT_TRUE(empire.isAlive());
    EXPECT_EQ(empire.race.characteristic(Characteristic::MaintenanceAptitude), 100);
    EXPECT_EQ(empire.race.native_surface, "Rock");
    EXPECT_EQ(empire.race.atmosphere, "Oxygen");
    EXPECT_EQ(empire.research.spend_evenly, 1);
    EXPECT_EQ(empire.intelligence.spend_evenly, 1);
    EXPECT_TRUE(empire.home_system.isNone());
    EXPECT_EQ(empire.home_sector, Sector{});
    for (Waypoint const& waypoint : empire.waypoints) {
        EXPECT_TRUE(waypoint.name.empty());
        EXPECT_EQ(waypoint.location, Location{});
        EXPECT_EQ(waypoint.set, 0);
    }
    EXPECT_TRUE(empire.ai_memory.staging_system.isNone());
    EXPECT_TRUE(empire.ai_memory.secured_system.isNone());
    EXPECT_EQ(empire.ai_difficulty, -1);
    // Bits 11 to 24 are set: 2^25 - 2^11 = 0x02000000 - 0x00000800 = 0x01FFF800.
    EXPECT_EQ(empire.minister_areas, 0x01FFF800U);
    EXPECT_EQ(empire.clear_orders_on_encounter, kClearOrdersOnEnemy);
    EXPECT_EQ(empire.avoid_tagged_minefields, 1);
    EXPECT_EQ(empire.avoid_restricted_systems, 1);
    EXPECT_EQ(empire.choose_colony_type, 1);
    EXPECT_EQ(empire.interface_settings.scenario_page, 1);
    EXPECT_EQ(empire.interface_settings.cargo_step, 2);
    EXPECT_EQ(empire.interface_settings.queues_shown, 15);
    EXPECT_EQ(empire.computer_player, ComputerPlayer{});
}

// Either the kind or the flag is enough. The flag is cleared again before the last check, so that
// the kind alone has to give the answer.
TEST(Empire, NeutralKindOrFlag) {
    Empire empire;
    empire.kind = kEmpireComputer;
    EXPECT_FALSE(empire.isNeutral());
    empire.neutral = 1;
    EXPECT_TRUE(empire.isNeutral());
    empire.kind = kEmpireNeutral;
    empire.neutral = 0;
    EXPECT_TRUE(empire.isNeutral());
}

TEST(Empire, MinisterAreasByBit) {
    Empire empire;
    // A Minister's value is the number of its bit in the mask: 24 for Troops, 0 for Design. With a
    // single bit set, a lookup that is off by one would miss it.
    empire.minister_areas = 1U << 24;
    EXPECT_TRUE(empire.ministerAreaOn(Minister::Troops));
    EXPECT_FALSE(empire.ministerAreaOn(Minister::Design));
    empire.minister_areas = 1U;
    EXPECT_TRUE(empire.ministerAreaOn(Minister::Design));
    // The default: Facility Construction (11) to Troops (24) on.
    Empire const fresh;
    EXPECT_FALSE(fresh.ministerAreaOn(Minister::Retrofit));
    EXPECT_TRUE(fresh.ministerAreaOn(Minister::FacilityConstruction));
}

TEST(Relation, DefaultsAndTurnCounters) {
    Relation relation;
    EXPECT_EQ(relation.treaty, static_cast<std::uint8_t>(Treaty::None));
    EXPECT_EQ(relation.last_war_turn, -1);
    EXPECT_EQ(relation.anger, 50);
    EXPECT_EQ(relation.turns_since_war, 999);
    // All five get values other than 0, so the checks after the call show which ones it touches:
    // four go to 0, and memory_counter keeps its 5 although it is a counter too.
    relation.stop_hostilities_count = 1;
    relation.war_list = 2;
    relation.break_list = 3;
    relation.peace_list = 4;
    relation.memory_counter = 5;
    relation.clearTurnCounters();
    EXPECT_EQ(relation.stop_hostilities_count, 0);
    EXPECT_EQ(relation.war_list, 0);
    EXPECT_EQ(relation.break_list, 0);
    EXPECT_EQ(relation.peace_list, 0);
    EXPECT_EQ(relation.memory_counter, 5);
}

TEST(Records, GalaxyColonyVehicleAndOtherDefaults) {
    Object const object;
    // Unset references are none rather than 0, since 0 is the id of a real record; a field left
    // out when loading must not point at the first one.
    EXPECT_TRUE(object.id.isNone());
    EXPECT_EQ(object.kind, kObjectPlanet);
    EXPECT_EQ(object.conditions, 0.5);
    EXPECT_TRUE(object.destination.isNone());
    EXPECT_EQ(object.location(), Location{});
    EXPECT_EQ(System{}.type, -1);

    Colony const colony;
    EXPECT_EQ(colony.anger, 25);
    EXPECT_EQ(colony.militia, -1);
    EXPECT_TRUE(colony.invader.isNone());
    // The two level lists start differently: cloaking is 1 in all five entries, sensors only in
    // the first. Swapping or sharing their defaults would change what a new colony can see or
    // hide.
    EXPECT_EQ(colony.cloak_levels, (SensorLevels{1, 1, 1, 1, 1}));
    EXPECT_EQ(colony.sensor_levels, (SensorLevels{1, 0, 0, 0, 0}));
    EXPECT_EQ(colony.queue.auto_waypoint, -1);

    Vehicle const vehicle;
    EXPECT_TRUE(vehicle.id.isNone());
    EXPECT_TRUE(vehicle.owner.isNone());
    EXPECT_EQ(vehicle.design, -1);
    EXPECT_EQ(vehicle.count, 1);
    EXPECT_TRUE(vehicle.fleet.isNone());
    EXPECT_EQ(vehicle.previous_location, Location{});

    EXPECT_EQ(DesignEntry{}.mount, -1);
    EXPECT_EQ(Message{}.tone, 1);
    EXPECT_EQ(Message{}.treaty, static_cast<std::uint8_t>(Treaty::None));
    EXPECT_EQ(BattleRecord{}.turn_empire, -1);
    EXPECT_EQ(BattlePiece{}.damage, -1);
    // A default event counts as free, so a newly made slot can be told from one that is in use.
    EXPECT_TRUE(PendingEvent{}.isFree());
    EXPECT_EQ(StartingPoint{}.player, -1);
    EXPECT_TRUE(PlayerTurn{}.empire.isNone());
}

TEST(Records, WarpPointLeadsNowhereUntilGivenADestination) {
    Object warp;
    warp.kind = kObjectWarpPoint;
    EXPECT_TRUE(warp.destination.isNone());
    warp.destination = ObjectId{3};
    // A copy equals its source until one ability is added, so equality has to look into the
    // ability list and not just at the plain fields.
    Object copy = warp;
    EXPECT_EQ(copy, warp);
    copy.abilities.push_back(Ability{"Warp Point - Turbulence", "", "1", ""});
    EXPECT_NE(copy, warp);
}

TEST(Experience, TenthsCarryIntoWholePoints) {
    struct Case {
        std::int32_t experience, tenths;
        // The added amount is 64 bits wide while the stored pair is 32 bits each, so the sum has
        // to be formed in the wider type before it is cut to range.
        std::int64_t added;
        std::int32_t experienceAfter, tenthsAfter;
    };
    Case const cases[] = {
        {3, 7, 5, 4, 2},       // 3.7 + 0.5 = 4.2
        {0, 0, 9, 0, 9},
        {2, 0, -5, 1, 5},      // 2.0 - 0.5 = 1.5
        {0, 3, -5, -1, 8},     // -0.2 keeps tenths within 0 to 9
        {2147483647, 9, 10, 2147483647, 9},  // saturates, does not wrap
    };
    for (Case const& c : cases) {
        std::int32_t experience = c.experience;
        std::int32_t tenths = c.tenths;
        // The pair stands for one number, experience * 10 + tenths, changed in place. The result
        // is split rounding down: 3 - 5 = -2 tenths becomes -1 whole and 8 tenths, since -10 + 8 =
        // -2. Division that truncates would give 0 and -2, leaving tenths out of range.
        addExperienceTenths(experience, tenths, c.added);
        EXPECT_EQ(experience, c.experienceAfter);
        EXPECT_EQ(tenths, c.tenthsAfter);
    }
}

TEST(GameStateCopy, CopiesAreIndependent) {
    GameState original;
    original.empires.emplace_back();
    original.empires[0].name = "Alpha";
    original.vehicles.emplace_back();
    original.vehicles[0].orders.push_back(Order{});
    original.colonies.emplace_back(Colony{});

    // Some lists are shared between copies until written, so independence has to be shown by
    // writing: the copy changes a name, an order list, a colony and the random state, and the
    // original is read afterwards.
    GameState copy = original;
    EXPECT_EQ(copy.empires[0].name, "Alpha");
    copy.empires[0].name = "Beta";
    copy.vehicles[0].orders.clear();
    copy.colonies[0]->anger = 90;
    // Drawing a number advances the copy's generator only. The original must still equal a fresh
    // RandomState, or work on a copy would change the numbers the real game draws next.
    copy.random_state.next();

    EXPECT_EQ(original.empires[0].name, "Alpha");
    EXPECT_EQ(original.vehicles[0].orders.size(), 1U);
    EXPECT_EQ(original.colonies[0]->anger, 25);
    EXPECT_EQ(original.random_state, RandomState{});
}

// Ten turns make a year, counted from 2400, and the division drops the remainder: turn 9 gives
// 2400 + 0, turn 10 gives 2400 + 1.
TEST(GameState, YearOfTurn) {
    EXPECT_EQ(yearOfTurn(0), 2400);
    EXPECT_EQ(yearOfTurn(9), 2400);
    EXPECT_EQ(yearOfTurn(10), 2401);
}

TEST(GameState, PhaseTurnIsTheComingTurnOnlyInSimultaneousGames) {
    struct Case {
        bool simultaneous;
        // The date is 24000 plus the phase turn, a count in tenths of a year: turn 39 gives 24040
        // in a simultaneous game and 24039 otherwise.
        std::int32_t turn, phaseTurn, phaseDate;
    };
    for (Case const& c : {
             Case{true, 0, 1, 24001},
             Case{false, 0, 0, 24000},
             Case{true, 39, 40, 24040},
             Case{false, 39, 39, 24039},
             Case{true, 2147483647, 2147483647, 2147483647},  // held, never wrapped
         }) {
        GameState state;
        state.options.simultaneous = c.simultaneous;
        state.turn = c.turn;
        // At the largest turn, both turn + 1 and the added 24000 would overflow a 32-bit integer,
        // so each result has to be limited on its own.
        EXPECT_EQ(state.phaseTurn(), c.phaseTurn) << c.simultaneous << " " << c.turn;
        EXPECT_EQ(state.phaseDate(), c.phaseDate) << c.simultaneous << " " << c.turn;
    }
}

TEST(Empire, RaceExperienceGrowsToItsCap) {
    struct Case {
        std::int32_t before;
        std::int64_t added;
        std::int32_t after;
    };
    for (Case const& c : {
             Case{100, 50, 150},
             Case{499'999'990, 100, 500'000'000},
             Case{400, -100, 400},  // nothing is taken away
             Case{400, 0, 400},
             Case{10, INT64_MAX, 500'000'000},
         }) {
        Empire empire;
        empire.experience = c.before;
        // The cap is 500,000,000: 499,999,990 + 100 stops there. Adding INT64_MAX to 10 would
        // overflow even in 64 bits, so the amount has to be limited before the sum is formed. Zero
        // and negative amounts leave the experience unchanged.
        empire.addExperience(c.added);
        EXPECT_EQ(empire.experience, c.after) << c.before << " + " << c.added;
    }
}

}  // namespace
}  // namespace vastrel::game
