// The minefield pass: sweeping, strikes one mine at a time with the exact
// draws, the carry between plain hits, losses, reports and the step record;
// and who meets the mines of a sector.

#include "minefield_fixture.h"

#include "game/turn/rules_hooks.h"

#include <fmt/format.h>

namespace vastrel::game::minetest {
namespace {

// A generator whose first draw below n gives `index`.
RandomState firstDrawGives(std::uint64_t n, std::uint64_t index) {
    // Tries seeds from 1 upwards until one fits. Nothing else ends the loop, so index must be
    // below n: with n = 2, an index of 2 could not be drawn and the search would not return.
    for (std::uint64_t seed = 1;; ++seed) {
        RandomState random = RandomState::fromSeed(seed);
        // The trial draw is made on a copy. The generator returned has drawn nothing yet, so its
        // first below(n) gives the same index again.
        RandomState probe = random;
        if (probe.below(n) == index) return random;
    }
}

// Records the vehicle and the text of each destruction. run does not look at which hook it is
// given; it relies on the caller having asked handles first.
class DestroyedHooks : public RulesHooks {
public:
    std::vector<std::pair<VehicleId, std::string>> seen;
    bool handles(RulesHook hook, RulesHookArgs const&) override { return hook == RulesHook::VehicleDestroyed; }
    void run(TurnContext&, RulesHook, RulesHookArgs const& args) override {
        seen.emplace_back(args.vehicle, args.text);
    }
    void deliverRaisedEvents(TurnContext&) override {}
    void raiseEvents(TurnContext&, EventSeed const&) override {}
};

struct MinefieldPass : MineTest {
    // A fixed seed makes every run repeat the same draws. Tests that depend on who is hit first
    // replace it using firstDrawGives.
    RandomState random = RandomState::fromSeed(7);

    // The TurnContext lasts for this one call. Tests that need hooks, mood events or movement
    // steps make their own and use the other overload.
    void pass(std::vector<VehicleId> const& ids) {
        TurnContext turn(*rules, state);
        pass(turn, ids);
    }
    void pass(TurnContext& turn, std::vector<VehicleId> const& ids) {
        // An empty list does not mean that nobody is struck: the targets are then chosen from the
        // vehicles in the sector. The generator member itself advances, so its state afterwards
        // shows which draws were made.
        turn.runMinefields(kHere, std::span<VehicleId const>(ids), random);
    }
};

TEST_F(MinefieldPass, SweepersCoveringEveryMineClearThemAndNothingStrikes) {
    VehicleId const sweeper = ship(kUs, {kPlate, kSweeper}, "Broom");
    VehicleId const field = mines(kThem, 5);
    // Copied before the pass, which works on the member. That the two are equal at the end shows
    // that a full sweep draws no random number.
    RandomState const before = random;
    pass({sweeper});
    EXPECT_EQ(at(field).count, 0);
    EXPECT_NE(state.findVehicle(field), nullptr);  // left for removeDestroyedVehicles
    EXPECT_EQ(log(kThem),
              std::vector<std::string>{"Mines swept at Vela (3, 4)|5 of our mines were cleared by enemy sweepers."});
    EXPECT_EQ(log(kUs), std::vector<std::string>{"Mines swept at Vela (3, 4)|Our sweepers cleared 5 enemy mines."});
    EXPECT_TRUE(at(sweeper).component_damage.empty());
    EXPECT_EQ(random, before);
    EXPECT_EQ(state.empires[0].turn_log[0].category, 5);
    EXPECT_EQ(state.empires[0].turn_log[0].subject, "MineExplosion");
    EXPECT_EQ(state.empires[0].turn_log[0].location, kHere);
}

// The capacity of 7 is spent on the groups in the order they were made: 5 on the first and 2 on
// the second, so 3 mines get through.
TEST_F(MinefieldPass, CapacitySweepsTheMineGroupsInOrder) {
    VehicleId const sweeper = ship(kUs, {kPlate, kPlate, kPlate, kPlate, kPlate, kPlate, kSweeper}, "Broom");
    VehicleId const first = mines(kThem, 5, {kPlate});
    VehicleId const second = mines(kOthers, 5, {kPlate});
    pass({sweeper});
    EXPECT_EQ(at(first).count, 0);
    // Three are left and strike without a warhead.
    EXPECT_EQ(at(second).count, 0);
    EXPECT_EQ(log(kThem)[0], "Mines swept at Vela (3, 4)|5 of our mines were cleared by enemy sweepers.");
    // The owner gets the sweep report before the strike report, and the checks below depend on
    // that order.
    ASSERT_EQ(log(kOthers).size(), 2U);
    EXPECT_EQ(log(kOthers)[0], "Mines swept at Vela (3, 4)|2 of our mines were cleared by enemy sweepers.");
    EXPECT_EQ(log(kOthers)[1], "Mines detonated at Vela (3, 4)|3 of our mines struck 1 enemy vehicles.");
    EXPECT_EQ(log(kUs), (std::vector<std::string>{"Mines swept at Vela (3, 4)|Our sweepers cleared 7 enemy mines.",
                                                  "Mines at Vela (3, 4)|Broom was struck by 3 enemy mines."}));
}

// A capacity of 7 would clear both mines, but with the cloaked status it counts for nothing.
TEST_F(MinefieldPass, CloakedSweepersSweepNothing) {
    VehicleId const sweeper = ship(kUs, std::vector<std::int32_t>(14, kPlate), "Shade");
    at(sweeper).status = kVehicleCloaked;
    state.designs.edit()[static_cast<std::size_t>(at(sweeper).design)].entries.push_back(DesignEntry{kSweeper, -1});
    VehicleId const field = mines(kThem, 2, {kPlate});
    pass({sweeper});
    // The count reaches 0 by striking, not by sweeping; the log line below tells the two apart.
    EXPECT_EQ(at(field).count, 0);
    EXPECT_EQ(log(kUs), std::vector<std::string>{"Mines at Vela (3, 4)|Shade was struck by 2 enemy mines."});
}

// Mine owners get a line for each group, while the victim gets one line per vehicle: strikes of 1
// and 2 add up to 3 for Hull.
TEST_F(MinefieldPass, EachMineGroupReportsItsOwnStrikes) {
    VehicleId const target = ship(kUs, std::vector<std::int32_t>(14, kPlate), "Hull");
    mines(kThem, 1, {kPlate});
    mines(kOthers, 2, {kPlate});
    pass({target});
    EXPECT_EQ(log(kThem),
              std::vector<std::string>{"Mines detonated at Vela (3, 4)|1 of our mines struck 1 enemy vehicles."});
    EXPECT_EQ(log(kOthers),
              std::vector<std::string>{"Mines detonated at Vela (3, 4)|2 of our mines struck 1 enemy vehicles."});
    EXPECT_EQ(log(kUs), std::vector<std::string>{"Mines at Vela (3, 4)|Hull was struck by 3 enemy mines."});
}

TEST_F(MinefieldPass, OneCandidateDrawsNothingButTheDamage) {
    VehicleId const target = ship(kUs, std::vector<std::int32_t>(14, kPlate), "Hull");
    mines(kThem, 1);
    // State and generator are both copied before the pass, and the expected result is worked out
    // on the copies with one direct call for 80 damage. Equal generators afterwards mean that
    // picking the sole target took no draw. The 14 plates hold 140, so the ship survives and its
    // damage can be compared.
    GameState expected = state;
    RandomState expectedRandom = random;
    Vehicle& copy = *expected.findVehicle(target);
    EXPECT_EQ(rules->destroyComponents(expected, copy, 80, combat::DamageType::Normal, expectedRandom), 0);
    pass({target});
    EXPECT_EQ(random, expectedRandom);
    EXPECT_EQ(at(target).component_damage, copy.component_damage);
    EXPECT_EQ(at(target).count, 1);
    EXPECT_EQ(log(kUs), std::vector<std::string>{"Mines at Vela (3, 4)|Hull was struck by 1 enemy mines."});
}

TEST_F(MinefieldPass, MinesWithoutAWarheadStillDetonate) {
    VehicleId const a = ship(kUs, {kPlate}, "Alpha");
    VehicleId const b = ship(kUs, {kPlate}, "Beta");
    VehicleId const field = mines(kThem, 3, {kPlate});
    pass({});
    EXPECT_EQ(at(field).count, 0);
    EXPECT_TRUE(at(a).component_damage.empty());
    EXPECT_TRUE(at(b).component_damage.empty());
    ASSERT_EQ(log(kThem).size(), 1U);
    // Whether the three mines hit one ship or both depends on the draws, so only the start of the
    // line is checked.
    EXPECT_TRUE(log(kThem)[0].starts_with("Mines detonated at Vela (3, 4)|3 of our mines struck "));
    std::int32_t strikes = 0;
    for (std::string const& line : log(kUs)) {
        // Adds up the strikes named in the victims' lines. Whatever the split, such as 3 and 0 or
        // 2 and 1, the sum has to be 3.
        for (int n = 1; n <= 3; ++n)
            if (line.ends_with(fmt::format("was struck by {} enemy mines.", n))) strikes += n;
    }
    EXPECT_EQ(strikes, 3);
    // Being struck makes the design of the mine known to the victim, marked with the current turn,
    // 12.
    EXPECT_EQ(state.empires[0].knowledge.designSeenTurn(at(field).design), 12);
}

// The setting takes fighters out of the targets but not out of the sweeping: 7 of the 10 mines go,
// and the other 3 neither strike nor vanish.
TEST_F(MinefieldPass, FightersOutOfReachAreStillSweptFor) {
    useSettings({{"Fighters Can Be Hit By Mines", "False"}});
    VehicleId const group = fighters(kUs, 1, {kPlate, kSweeper});
    VehicleId const field = mines(kThem, 10);
    EXPECT_FALSE(combat::minesWouldStrike(*rules, state, kHere, {}));
    pass({group});
    EXPECT_EQ(at(field).count, 3);
    EXPECT_EQ(at(group).count, 1);
    EXPECT_EQ(log(kThem),
              std::vector<std::string>{"Mines swept at Vela (3, 4)|7 of our mines were cleared by enemy sweepers."});
    EXPECT_EQ(log(kUs), std::vector<std::string>{"Mines swept at Vela (3, 4)|Our sweepers cleared 7 enemy mines."});
}

TEST_F(MinefieldPass, AShipDestroyedIsCountedHookedAndMourned) {
    VehicleId const target = ship(kUs, {kPlate, kPlate}, "Valiant");
    std::int32_t const carried = design(kUs, kFighterHull, {kPlate}, "Fighter");
    // Cargo is lost with the ship: these 4 fighters are counted as lost on their own design, apart
    // from the ship's own loss of 1.
    at(target).cargo.units.push_back(UnitStack{carried, 4});
    VehicleId const field = mines(kThem, 2);
    // Declared before turn, which keeps a plain pointer to it.
    DestroyedHooks hooks;
    TurnContext turn(*rules, state);
    turn.rulesHooks = &hooks;
    std::vector<MovementStep> observed;
    turn.onMovementStep = [&](MovementStep const& step) { observed.push_back(step); };
    // An arbitrary day that has to come back unchanged in the step record.
    turn.movementDay = 9;
    pass(turn, {target});

    EXPECT_EQ(at(target).count, 0);
    EXPECT_EQ(at(field).count, 1);  // the second mine found nothing left to strike
    EXPECT_EQ(hooks.seen, (std::vector<std::pair<VehicleId, std::string>>{{target, "mines"}}));
    EXPECT_EQ(designOf(target).lost, 1);
    EXPECT_EQ(state.designs[static_cast<std::size_t>(carried)].lost, 4);
    // The tonnage of the ship alone: the four fighters aboard, 10 each, do not raise it to 140.
    EXPECT_EQ(designOf(field).enemy_tonnage_destroyed, 100);
    EXPECT_EQ(log(kUs),
              std::vector<std::string>{"Mines at Vela (3, 4)|Valiant was struck by 1 enemy mines and destroyed."});
    EXPECT_EQ(log(kThem), std::vector<std::string>{
                              "Mines detonated at Vela (3, 4)|1 of our mines struck 1 enemy vehicles, destroying 1."});
    // One loss raises two events, one tied to no system and one tied to the system where it
    // happened.
    EXPECT_EQ(turn.happinessEvents,
              (std::vector<HappinessEvent>{{kUs, "Any Ship Lost", SystemId::none(), ObjectId::none(), 1},
                                           {kUs, "Ship Lost in System", kHere.system, ObjectId::none(), 1}}));
    // Stops the test here if no step was reported, since the next line reads the first one.
    ASSERT_EQ(observed.size(), 1U);
    MovementStep const& step = observed[0];
    EXPECT_EQ(step.day, 9);
    EXPECT_EQ(step.empire, kUs);
    EXPECT_EQ(step.members, std::vector<VehicleId>{target});
    EXPECT_EQ(step.vehicle, target);
    EXPECT_TRUE(step.fleet.isNone());
    EXPECT_EQ(step.origin, kHere);
    EXPECT_EQ(step.destination, kHere);
    EXPECT_TRUE(step.minefield);
    EXPECT_EQ(step.destroyedByMines, 1);
    EXPECT_EQ(turn.movementSteps, observed);
}

// The 80 damage exceeds the 50 of structure in five fighters, so the whole group goes. Unlike the
// loss of a ship, this runs no hook and raises no mood event.
TEST_F(MinefieldPass, AUnitGroupWipedOutCountsItsTonnageOnly) {
    VehicleId const group = fighters(kUs, 5);
    VehicleId const field = mines(kThem, 1);
    DestroyedHooks hooks;
    TurnContext turn(*rules, state);
    turn.rulesHooks = &hooks;
    pass(turn, {group});
    EXPECT_EQ(at(group).count, 0);
    EXPECT_EQ(designOf(group).lost, 5);
    EXPECT_EQ(designOf(field).enemy_tonnage_destroyed, 50);
    EXPECT_TRUE(hooks.seen.empty());
    EXPECT_TRUE(turn.happinessEvents.empty());
    EXPECT_EQ(log(kUs),
              std::vector<std::string>{"Mines at Vela (3, 4)|Fighters was struck by 1 enemy mines and destroyed."});
    // The group counts as one vehicle struck, but its units are counted singly as destroyed.
    EXPECT_EQ(log(kThem), std::vector<std::string>{
                              "Mines detonated at Vela (3, 4)|1 of our mines struck 1 enemy vehicles, destroying 5."});
}

TEST_F(MinefieldPass, TheCarryOfAPlainHitReachesTheNextTarget) {
    // 80 destroys the light ship's 20 of armor; the 60 left and the next
    // mine's 80 destroy all 140 of the heavy one.
    VehicleId const light = ship(kUs, {kPlate, kPlate}, "Light");
    VehicleId const heavy = ship(kUs, std::vector<std::int32_t>(14, kPlate), "Heavy");
    mines(kThem, 2);
    // Index 0 of the two candidates is the light ship. Were the heavy one hit first, it would
    // absorb the whole 80 and leave nothing to carry.
    random = firstDrawGives(2, 0);
    pass({});
    EXPECT_EQ(at(light).count, 0);
    EXPECT_EQ(at(heavy).count, 0);
}

TEST_F(MinefieldPass, ANonPlainHitOnAUnitGroupDropsTheCarry) {
    VehicleId const light = ship(kUs, {kPlate, kPlate}, "Light");
    VehicleId const group = fighters(kUs, 20);
    // Three groups of one mine each fix the order of the hits, as groups strike in the order they
    // were made.
    mines(kThem, 1);                // 80: the light ship, 60 carried
    mines(kThem, 1, {kEngineHit});  // 30 that keeps no carry: 3 fighters
    mines(kThem, 1);                // 80 alone: 8 fighters, not 14
    random = firstDrawGives(2, 0);
    pass({});
    EXPECT_EQ(at(light).count, 0);
    // 20 less 3 less 8. Had the carry of 60 survived, the last mine would take 14 and leave 3.
    EXPECT_EQ(at(group).count, 9);
    EXPECT_EQ(designOf(group).lost, 11);
}

TEST_F(MinefieldPass, ANonPlainHitOnAShipKeepsTheCarry) {
    // The plates need exactly 140, so the ship falls only if the 60 carried from the light ship
    // outlasts the engine hit; the last 80 alone would leave six plates.
    std::vector<std::int32_t> heavyParts(14, kPlate);
    heavyParts.push_back(kEngine);
    VehicleId const light = ship(kUs, {kPlate, kPlate}, "Light");
    VehicleId const heavy = ship(kUs, heavyParts, "Heavy");
    mines(kThem, 1);                // 80: the light ship, 60 carried
    mines(kThem, 1, {kEngineHit});  // the engine only; the 60 stay
    mines(kThem, 1);                // 80 + 60: the 14 plates
    random = firstDrawGives(2, 0);
    pass({});
    EXPECT_EQ(at(light).count, 0);
    EXPECT_EQ(at(heavy).count, 0);
}

TEST_F(MinefieldPass, WithoutAListOnlyVehiclesThatMovedThisTurnMeetTheMines) {
    VehicleId const stayed = ship(kUs, {kPlate}, "Stayed");
    // Stayed and Moved share the same previous_location, so the turn of the last step is what
    // separates them.
    at(stayed).step_turn = 11;
    at(stayed).previous_location = kNextDoor;
    VehicleId const moved = ship(kUs, {kPlate}, "Moved");
    at(moved).step_turn = 12;
    at(moved).previous_location = kNextDoor;
    VehicleId const theirs = ship(kOthers, {kPlate}, "Theirs");
    mines(kThem, 1, {kPlate});
    EXPECT_EQ(combat::mineTargetGroups(*rules, state, kHere, {}), std::vector<combat::MineTargetGroup>{{moved}});
    pass({});
    EXPECT_EQ(log(kUs), std::vector<std::string>{"Mines at Vela (3, 4)|Moved was struck by 1 enemy mines."});
    // Nothing moved anywhere: everyone here meets them, by owner.
    at(moved).step_turn = 11;
    // With no step in turn 12 left, the choice falls back to everyone present, in one group per
    // owner. The mine had no warhead, so Moved is still there to be listed.
    EXPECT_EQ(combat::mineTargetGroups(*rules, state, kHere, {}),
              (std::vector<combat::MineTargetGroup>{{stayed, moved}, {theirs}}));
}

TEST_F(MinefieldPass, TargetGroupsOfAListFollowFleets) {
    VehicleId const a = ship(kUs, {kPlate}, "A");
    VehicleId const b = ship(kUs, {kPlate}, "B");
    VehicleId const c = ship(kUs, {kPlate}, "C");
    VehicleId const away = ship(kUs, {kPlate}, "Away", kNextDoor);
    VehicleId const field = mines(kThem, 1);
    at(a).fleet = FleetId{3};
    at(c).fleet = FleetId{3};
    // The result keeps the order of this list, and a fleet takes the place of its first member, so
    // a and c form the second group. The vehicle in the next sector, the mine, the unknown id 99
    // and the repeated b drop out.
    std::vector<VehicleId> const ids = {b, a, away, field, VehicleId{99}, c, b};
    EXPECT_EQ(combat::mineTargetGroups(*rules, state, kHere, ids), (std::vector<combat::MineTargetGroup>{{b}, {a, c}}));
    EXPECT_EQ(combat::hostileMinesFor(*rules, state, kHere, std::vector<VehicleId>{a}), std::vector<VehicleId>{field});
    // A non-aggression treaty is already enough to stop the mines; no closer treaty is needed.
    setTreaty(kUs, kThem, Treaty::NonAggression);
    EXPECT_TRUE(combat::hostileMinesFor(*rules, state, kHere, std::vector<VehicleId>{a}).empty());
    EXPECT_FALSE(combat::minesWouldStrike(*rules, state, kHere, ids));
}

}  // namespace
}  // namespace vastrel::game::minetest
