/*
 * Checks the context that a computer player or a human's ministers plan with: what set-up works
 * out, which objects the run may control, and which answers it keeps. Most tests change the
 * fixture's state and then call contextFor, which gives a context with its own copy, so later
 * changes to the fixture do not reach it. Commands go through submitCommand and alter that copy,
 * after which kept lists must match it again. The remaining tests cover the seed, the
 * single-precision rounding and the order constructors that planning rests on.
 */
#include "../ai_fixture.h"

#include "game/ai/planning/ai_economy.h"
#include "game/ai/planning/ai_orders.h"
#include "game/ai/planning/planner_seams.h"
#include "game/economy/empire_income.h"
#include "game/numbers/saturating.h"
#include "game/numbers/extended.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

using ai::MinisterArea;

// Frozen by tools/gen_ai_seed_reference.py.
TEST(AiSeed, MatchesTheReferenceWords) {
    // The arguments are the game's seed, the turn, the salt and the empire. The next line changes
    // the salt alone, from 2 to 3, and gets an unrelated seed.
    EXPECT_EQ(ai::contextSeed(0x0123456789abcdefULL, 7, 2, EmpireId{1}), 0x16401049cc1bbe81ULL);
    EXPECT_EQ(ai::contextSeed(0x0123456789abcdefULL, 7, 3, EmpireId{1}), 0x5263ee14e8df56efULL);
    // The first seed is also spread into the generator's four words, so a change in either step
    // shows here before it alters what computer players draw.
    RandomState const words = RandomState::fromSeed(0x16401049cc1bbe81ULL);
    EXPECT_EQ(words.s0, 0x7942fd9a2c5bbd61ULL);
    EXPECT_EQ(words.s1, 0xf94a710c830d6a1fULL);
    EXPECT_EQ(words.s2, 0x717ee824b8a303fcULL);
    EXPECT_EQ(words.s3, 0x6fa6a7186867d711ULL);
}

class PlanningContext : public AiFixture {};

TEST_F(PlanningContext, DrawsDependOnEmpireTurnAndSaltOnly) {
    state.seed = 0x0123456789abcdefULL;
    state.turn = 7;
    ai::AiContext const first = contextFor(EmpireId{1}, false, 2);
    // The same seed as in the reference test for turn 7, salt 2 and empire 1, which ties the
    // set-up to contextSeed with its arguments in the right places.
    EXPECT_EQ(first.random, RandomState::fromSeed(0x16401049cc1bbe81ULL));
    EXPECT_EQ(contextFor(EmpireId{1}, false, 2).random, first.random);
    EXPECT_NE(contextFor(EmpireId{1}, false, 3).random, first.random);
    EXPECT_NE(contextFor(EmpireId{2}, false, 2).random, first.random);
    // The first context keeps its draws when the fixture's turn moves on, so it can still be
    // compared with one made for turn 8.
    state.turn = 8;
    EXPECT_NE(contextFor(EmpireId{1}, false, 2).random, first.random);
}

TEST_F(PlanningContext, SetUpFillsTheRunFigures) {
    state.turn = 4;
    state.options.simultaneous = true;
    us().ai_state = 12;  // not a state: read as 0
    us().neutral = 1;
    ai::AiContext const context = contextFor(kUs);
    // In simultaneous play the plan is for the turn after the current one, so turn 4 gives 5.
    EXPECT_EQ(context.planTurn, 5U);
    EXPECT_EQ(context.aiState, 0);
    EXPECT_TRUE(context.neutral);
    EXPECT_EQ(context.areas, ai::kAllAreas);
    // One score for each of the three empires and, below, one list of links for each of the two
    // systems, even though no link has been made.
    EXPECT_EQ(context.scores.size(), 3U);
    EXPECT_EQ(context.warpLinks.size(), 2U);
    EXPECT_NE(context.aiData, nullptr);
    // Set-up itself runs the analysis, once, and calls no other planner.
    EXPECT_EQ(planners.calls, std::vector<std::string>{"analyse"});
}

TEST_F(PlanningContext, HomeIsNowhereWithoutColoniesOrVehicles) {
    ai::AiContext const context = contextFor(kUs);
    // With nothing to stand on, home has no system and the sector {6, 6}, the same values an order
    // has when no place was given.
    EXPECT_EQ(context.home, (Location{SystemId{}, Sector{6, 6}}));
}

// Candidates are added from the weakest to the strongest, and a new context is asked after each
// one. A vehicle serves until there is a colony, and a colony until there is a capital.
TEST_F(PlanningContext, HomeIsTheCapitalElseTheFirstColonyElseTheFirstVehicle) {
    ObjectId const first = planet(kHome, Sector{1, 2});
    ObjectId const capital = planet(kAway, Sector{4, 5});
    vehicle(kUs, design(kShipHull), Location{kAway, Sector{9, 9}});
    EXPECT_EQ(contextFor(kUs).home, (Location{kAway, Sector{9, 9}}));
    colony(first, kUs);
    EXPECT_EQ(contextFor(kUs).home, placeOf(first));
    // The capital is founded second, so only its homeworld mark can put it ahead of the first
    // colony.
    colony(capital, kUs).homeworld = 1;
    EXPECT_EQ(contextFor(kUs).home, placeOf(capital));
}

TEST_F(PlanningContext, ColonyShipsPayNoUpkeepInPlanning) {
    // The share of colony modules the hull asks for is what makes its designs colony ships here.
    // It is set before any design is made.
    useRules([](ruleset::Ruleset& ruleset) { ruleset.vehicleSizes[kBargeHull].pctColonyModules = 50; });
    std::int32_t const freighter = design(kFreighterHull);
    std::int32_t const colonyShip = design(kBargeHull);
    vehicle(kUs, colonyShip, Location{kHome, Sector{}});
    EXPECT_EQ(contextFor(kUs).shipUpkeep, Resources{});
    vehicle(kUs, freighter, Location{kHome, Sector{}});
    Resources const upkeep = contextFor(kUs).shipUpkeep;
    EXPECT_GT(upkeep.minerals, 0);
    // The freighter was added last, so it is the back of the list. The total equals its cost
    // alone, which shows that the colony ship still adds nothing.
    EXPECT_EQ(upkeep, rules->vehicleMaintenance(state, state.vehicles.back()));
}

// Each step keeps the settings of the steps before it, so their order matters. The empire's own
// value is read first when it is valid, then the game's option if the flag is set, and otherwise
// the result is 1.
TEST_F(PlanningContext, DifficultyOfAnUnsetEmpireIsMediumUnlessItIsARandomPlayer) {
    state.options.ai_difficulty = 2;
    EXPECT_EQ(contextFor(kUs).difficulty, 1);
    state.options.option_flags = {1};
    EXPECT_EQ(contextFor(kUs).difficulty, 2);
    // 7 is not a difficulty, so it is treated as unset and the game's option of 2 applies.
    us().ai_difficulty = 7;
    EXPECT_EQ(contextFor(kUs).difficulty, 2);
    us().ai_difficulty = 0;
    EXPECT_EQ(contextFor(kUs).difficulty, 0);
    // The empire's own value is still 0 and the flag is still on, yet a human empire gets 1.
    us().kind = kEmpireHuman;
    EXPECT_EQ(contextFor(kUs).difficulty, 1);
}

// The colony, the ship and the fleet all carry the minister mark, so the test shows that marks
// give no control while the empire's own switches are off.
TEST_F(PlanningContext, AHumanEmpireWithEverySwitchOffControlsNothing) {
    us().kind = kEmpireHuman;
    us().ministers_on = 0;
    us().minister_areas = 0;
    ObjectId const where = planet();
    Colony& ours = colony(where, kUs);
    ours.minister = 1;
    Vehicle& ship = vehicle(kUs, design(kShipHull), placeOf(where));
    ship.minister = 1;
    Fleet fleet;
    fleet.owner = kUs;
    fleet.minister = 1;
    state.addFleet(fleet);
    // The second argument says that the run is for a human's ministers. With false it would be a
    // computer player's own run, which does not look at the marks.
    ai::AiContext const context = contextFor(kUs, true);
    for (int area = 0; area < kMinisterCount; ++area) {
        auto const which = static_cast<MinisterArea>(area);
        EXPECT_FALSE(context.ministerOn(which)) << area;
        EXPECT_FALSE(context.mayControlColony(*context.state.findColony(where), which)) << area;
        EXPECT_FALSE(context.mayControlVehicle(context.state.vehicles.front(), which)) << area;
        EXPECT_FALSE(context.mayControlFleet(context.state.fleets.front(), which)) << area;
        EXPECT_TRUE(context.ministerVehicles(which).empty()) << area;
    }
}

TEST_F(PlanningContext, IndividualAreasFollowTheMinisterMarks) {
    us().kind = kEmpireHuman;
    us().ministers_on = 0;
    // The areas are bits of one mask, so two can be on together while the general switch stays
    // off.
    us().minister_areas = ai::areaBit(MinisterArea::Transports) | ai::areaBit(MinisterArea::Research);
    Vehicle& marked = vehicle(kUs, design(kShipHull), Location{kHome, Sector{}});
    marked.minister = 1;
    // The id is copied before more vehicles are added, because growing the list may move the
    // record that the reference points to.
    VehicleId const markedId = marked.id;
    vehicle(kUs, design(kShipHull), Location{kHome, Sector{}});
    vehicle(kEnemy, design(kShipHull), Location{kHome, Sector{}});
    ai::AiContext const context = contextFor(kUs, true);
    EXPECT_TRUE(context.ministerOn(MinisterArea::Research));
    // Of the three ships, the second is ours but unmarked and the third belongs to the enemy, so
    // only the first is left.
    EXPECT_EQ(context.ministerVehicles(MinisterArea::Transports), std::vector<VehicleId>{markedId});
    EXPECT_TRUE(context.mayControlVehicle(context.state.vehicles[0], MinisterArea::Transports));
    EXPECT_FALSE(context.mayControlVehicle(context.state.vehicles[1], MinisterArea::Transports));
    EXPECT_FALSE(context.mayControlVehicle(context.state.vehicles[2], MinisterArea::Transports));
    // A computer player's own run answers yes for its own objects only.
    ai::AiContext const computer = contextFor(kUs, false);
    EXPECT_TRUE(computer.mayControlVehicle(computer.state.vehicles[1], MinisterArea::Fleets));
    EXPECT_FALSE(computer.mayControlVehicle(computer.state.vehicles[2], MinisterArea::Fleets));
    // Both of our ships count here, marked or not, and the Fleets area is not even in the mask.
    EXPECT_EQ(computer.ministerVehicles(MinisterArea::Fleets).size(), 2U);
}

// The run keeps the vehicles' list it answered; every command the copy
// applies that may change it must have it worked out again, so each answer
// is that of a run set up afresh on the copy as it now stands.
TEST_F(PlanningContext, KeptVehicleListsFollowTheCommandsApplied) {
    us().kind = kEmpireHuman;
    us().ministers_on = 0;
    us().minister_areas = ai::areaBit(MinisterArea::Transports) | ai::areaBit(MinisterArea::Fleets);
    std::int32_t const ship = design(kShipHull);
    Vehicle& marked = vehicle(kUs, ship, Location{kHome, Sector{}});
    marked.minister = 1;
    VehicleId const first = marked.id;
    VehicleId const second = vehicle(kUs, ship, Location{kHome, Sector{}}).id;
    VehicleId const third = vehicle(kUs, ship, Location{kHome, Sector{}}).id;
    us().new_vehicles_under_minister = 1;
    // In a computer player's run all three ships are listed from the start, so most of the exact
    // counts are checked for ministers only.
    for (bool const forMinisters : {true, false}) {
        ai::AiContext context = contextFor(kUs, forMinisters);
        // Sets up a second context over the run's own copy, not over the fixture's state, because
        // the commands were applied only to that copy.
        auto const fresh = [&] {
            ai::AiContext again;
            ai::setUpContext(again, *rules, context.state, kUs, forMinisters, 2, std::nullopt);
            return again.ministerVehicles(MinisterArea::Transports);
        };
        // Asking also fills the kept lists, so the next command always has an old answer to
        // replace. Transports and Fleets are both switched on, so both are held to the same list.
        auto const expectFresh = [&](char const* after) {
            EXPECT_EQ(context.ministerVehicles(MinisterArea::Transports), fresh()) << after << " " << forMinisters;
            EXPECT_EQ(context.ministerVehicles(MinisterArea::Fleets), fresh()) << after << " " << forMinisters;
        };
        expectFresh("set-up");
        if (forMinisters) {
            EXPECT_EQ(context.ministerVehicles(MinisterArea::Transports), std::vector<VehicleId>{first});
        }
        cmd::SetMinister mark;
        mark.vehicle = second;
        ASSERT_TRUE(context.submitCommand(mark));
        expectFresh("a vehicle's mark");
        if (forMinisters) {
            EXPECT_EQ(context.ministerVehicles(MinisterArea::Transports).size(), 2U);
        }
        cmd::CreateFleet together;
        together.members = {first, second};
        together.location = Location{SystemId::none(), Sector{}};
        ASSERT_TRUE(context.submitCommand(together));
        expectFresh("a new fleet");
        // The fleet is under the minister, and with it the ship that joins.
        ASSERT_TRUE(context.submitCommand(cmd::JoinFleet{context.state.fleets.back().id, third}));
        expectFresh("a ship joining");
        if (forMinisters) {
            // The third ship was never marked by itself. It counts because it joined a fleet that
            // is under the minister.
            EXPECT_EQ(context.ministerVehicles(MinisterArea::Transports).size(), 3U);
        }
        // Taking the mark off the fleet must reach its members too: all three ships are in it, so
        // the list goes from three to none.
        cmd::SetMinister unmark;
        unmark.fleet = context.state.fleets.back().id;
        unmark.on = false;
        ASSERT_TRUE(context.submitCommand(unmark));
        expectFresh("a fleet's mark");
        if (forMinisters) {
            EXPECT_TRUE(context.ministerVehicles(MinisterArea::Transports).empty());
        }
        cmd::SetMinister everything;
        // The empire-wide mark needs no vehicle or fleet named and brings all three ships back.
        everything.empire_wide = true;
        ASSERT_TRUE(context.submitCommand(everything));
        expectFresh("the empire's mark");
        EXPECT_EQ(context.ministerVehicles(MinisterArea::Transports).size(), 3U);
        cmd::SetOrders orders;
        orders.vehicle = first;
        ASSERT_TRUE(context.submitCommand(orders));
        expectFresh("new orders");
    }
}

// The colony and vehicle lists are kept for the run like the vehicles' ids:
// every command but new orders must have them made again from the copy as
// it now stands. Few commands add, remove or hand over a record at once, so
// the copy is changed here as such a command would change it.
TEST_F(PlanningContext, KeptRecordListsFollowTheCommandsApplied) {
    std::int32_t const ship = design(kShipHull);
    ObjectId const home = planet(kHome, Sector{1, 1});
    ObjectId const theirs = planet(kHome, Sector{2, 2});
    ObjectId const away = planet(kAway, Sector{3, 3});
    colony(home, kUs);
    colony(theirs, kEnemy);
    VehicleId const named = vehicle(kUs, ship, Location{kHome, Sector{}}).id;
    vehicle(kEnemy, ship, Location{kHome, Sector{}});
    vehicle(kUs, ship, Location{kAway, Sector{}});
    ai::AiContext context = contextFor(kUs);
    // A reference into the context, so the edits below skip submitCommand and by themselves do not
    // tell the run that its lists are out of date.
    GameState& copy = context.state;
    auto const vehicleIds = [](ai::VehicleList const& list) {
        std::vector<VehicleId> ids;
        for (Vehicle const& vehicle : list) ids.push_back(vehicle.id);
        return ids;
    };
    auto const planetIds = [](ai::ColonyList const& list) {
        std::vector<ObjectId> ids;
        for (Colony const& colony : list) ids.push_back(colony.planet);
        return ids;
    };
    // Works out the expected lists by walking the copy directly, in stored order, so the order of
    // the kept lists is checked as well as their contents.
    auto const expectFresh = [&](char const* after) {
        std::vector<ObjectId> every;
        std::vector<ObjectId> ours;
        for (std::optional<Colony> const& colony : copy.colonies) {
            // Colonies sit in slots numbered by planet, and a slot without a colony is empty and
            // must be skipped.
            if (!colony) continue;
            every.push_back(colony->planet);
            if (colony->owner == kUs) ours.push_back(colony->planet);
        }
        std::vector<VehicleId> vehicles;
        for (Vehicle const& vehicle : copy.vehicles) {
            if (vehicle.owner == kUs) vehicles.push_back(vehicle.id);
        }
        EXPECT_EQ(planetIds(context.colonies()), every) << after;
        EXPECT_EQ(planetIds(context.ourColonies()), ours) << after;
        EXPECT_EQ(vehicleIds(context.ourVehicles()), vehicles) << after;
        EXPECT_EQ(context.colonyCount(), static_cast<std::int32_t>(ours.size())) << after;
    };
    // A new name changes no list by itself. It is sent only because a command of this kind must
    // make the run build its lists again after the edit before it.
    auto const rename = [&] {
        cmd::Rename command;
        command.vehicle = named;
        command.name = "Renamed";
        ASSERT_TRUE(context.submitCommand(command));
    };
    expectFresh("set-up");
    ASSERT_EQ(context.ourVehicles().size(), 2U);
    ASSERT_EQ(context.ourColonies().size(), 1U);

    copy.colonies[static_cast<std::size_t>(theirs.value)]->owner = kUs;
    rename();
    expectFresh("a colony handed over");
    copy.colonies[static_cast<std::size_t>(home.value)].reset();
    rename();
    expectFresh("a colony gone");
    // The helper founds the colony in the fixture's state, which the context no longer follows, so
    // the record is then copied into the same slot of the copy.
    colony(away, kNeighbour);
    copy.colonies[static_cast<std::size_t>(away.value)] = state.colonies[static_cast<std::size_t>(away.value)];
    ASSERT_TRUE(copy.colonies[static_cast<std::size_t>(away.value)].has_value());
    rename();
    expectFresh("a colony founded");
    // The vehicle at index 1 is the enemy's, made second at the start of the test.
    copy.vehicles[1].owner = kUs;
    rename();
    expectFresh("a vehicle handed over");
    Vehicle added;
    added.owner = kUs;
    added.design = ship;
    copy.addVehicle(std::move(added));
    rename();
    expectFresh("a vehicle built");

    // New orders leave the lists as they were kept.
    std::uint32_t const* const kept = &*context.ourColonySlots().begin();
    cmd::SetOrders orders;
    orders.vehicle = named;
    ASSERT_TRUE(context.submitCommand(orders));
    EXPECT_EQ(&*context.ourColonySlots().begin(), kept);
    expectFresh("new orders");
}

TEST_F(PlanningContext, JumpsRunOverTheWarpLinks) {
    System third;
    third.id = SystemId{2};
    state.galaxy.systems.edit().push_back(third);
    warpLink(kHome, kAway);
    ai::AiContext const context = contextFor(kUs);
    // The third system has no link, so its distance is 999, the value for a system that cannot be
    // reached.
    EXPECT_EQ(context.jumpDistances(kHome), (std::vector<std::uint32_t>{0, 1, 999}));
    // An origin that is unset, or numbered past the last system as 3 is here, reaches nothing. The
    // answer still has one entry for each system.
    EXPECT_EQ(context.jumpDistances(SystemId{}), (std::vector<std::uint32_t>{999, 999, 999}));
    EXPECT_EQ(context.jumpDistances(SystemId{3}), (std::vector<std::uint32_t>{999, 999, 999}));
    // Asked again, the run's own answer; a set-up over changed links asks
    // them afresh.
    EXPECT_EQ(&context.jumpDistances(kHome), &context.jumpDistances(kHome));
    // The link's two ends are the last two objects added, and both lose their destination so that
    // neither direction stays open.
    state.galaxy.objects.edit().back().destination = ObjectId{};
    state.galaxy.objects.edit()[state.galaxy.objects.size() - 2].destination = ObjectId{};
    ai::AiContext again = contextFor(kUs);
    EXPECT_EQ(again.jumpDistances(kHome), (std::vector<std::uint32_t>{0, 999, 999}));
    warpLink(kHome, SystemId{2});
    // Set-up runs again on a context that has already answered for kHome. Had the old distances
    // survived, the last entry would still be 999 and not 1.
    ai::setUpContext(again, *rules, state, kUs, false, 2, std::nullopt);
    EXPECT_EQ(again.jumpDistances(kHome), (std::vector<std::uint32_t>{0, 999, 1}));
}

TEST_F(PlanningContext, WarStandsOnlyTowardOtherListedEmpires) {
    setTreaty(kUs, kEnemy, Treaty::War);
    ai::AiContext const context = contextFor(kUs);
    EXPECT_TRUE(context.atWarWith(kEnemy));
    EXPECT_FALSE(context.atWarWith(kNeighbour));
    EXPECT_FALSE(context.atWarWith(kUs));
    // An unset empire and, on the next line, number 3, one past the three listed, are answered
    // with false and not looked up in the relations.
    EXPECT_FALSE(context.atWarWith(EmpireId{}));
    EXPECT_FALSE(context.atWarWith(EmpireId{3}));
}

TEST_F(PlanningContext, MaintenanceIsOverTheLimitByTheSinglePrecisionShare) {
    ai::RaceAiData data;
    data.settings.maxMaintenancePercent = 80;
    ai::AiContext context = contextFor(kUs);
    // The context only points at this data, so the local object has to live as long as the context
    // is asked.
    context.aiData = &data;
    context.income = Resources{100, 100, 100};
    context.shipUpkeep = Resources{0, 0, 81};
    // The argument is added to the limit of 80 percent. With 0 an upkeep of 81 against an income
    // of 100 is over, and with 1 the limit itself becomes 81 percent.
    EXPECT_TRUE(context.maintenanceOverLimit(0));
    // 81 percent of 100 in single precision lies just above 81.
    EXPECT_FALSE(context.maintenanceOverLimit(1));
    // Each resource is judged by itself. With no income of the second one, any share of it is 0,
    // so an upkeep of 1 is over the limit even with 50 points added.
    context.income = Resources{100, 0, 100};
    context.shipUpkeep = Resources{0, 1, 0};
    EXPECT_TRUE(context.maintenanceOverLimit(50));
}

TEST_F(PlanningContext, DesignFactsAreWorkedOutOncePerRun) {
    std::int32_t const id = design(kShipHull);
    state.designs.edit()[static_cast<std::size_t>(id)].owner = kUs;
    ai::AiContext context = contextFor(kUs);
    // Taken as a copy, so that it can be compared after the design has been changed.
    ai::DesignInfo const first = context.designInfo(id);
    EXPECT_TRUE(first.filled);
    EXPECT_EQ(first.stats.vehicleType, VehicleType::Ship);
    EXPECT_EQ(context.designInfos.size(), 1U);
    // A change in the same run keeps the facts first worked out.
    context.state.designs.edit()[0].hull = kBaseHull;
    EXPECT_EQ(context.designInfo(id).stats, first.stats);
    // The numbers 5 and -1 name no design. The run answers with facts that are not filled in, so
    // callers must look at that flag before they use the rest.
    EXPECT_FALSE(context.designInfo(5).filled);
    EXPECT_FALSE(context.designInfo(-1).filled);
}

TEST_F(PlanningContext, DesignFactsGiveTheTypeAndRoleTheSeamsGive) {
    std::vector<std::int32_t> const ids{design(kShipHull), design(kBaseHull)};
    ai::PlannerSeams plain;
    {
        // The plain seams, which the run asks nothing: it works both out itself.
        ai::ScopedPlannerSeams const installed(plain);
        ai::AiContext context = contextFor(kUs);
        for (std::int32_t const id : ids) {
            ai::DesignInfo const& info = context.designInfo(id);
            EXPECT_EQ(info.typeName, plain.designTypeOf(*rules, context.state, id)) << id;
            EXPECT_EQ(info.role, plain.designRole(*rules, context.state, id)) << id;
        }
    }
    // Seams of their own answer both questions their own way.
    struct OwnAnswers : ai::PlannerSeams {
        std::string designTypeOf(Rules const&, GameState const&, std::int32_t) override { return "Mine Layer"; }
        std::int32_t designRole(Rules const&, GameState const&, std::int32_t) override { return 3; }
    } own;
    ai::ScopedPlannerSeams const installed(own);
    // A new context is needed, since a run keeps the design facts it worked out first and would
    // not ask the new seams about them.
    ai::AiContext context = contextFor(kUs);
    for (std::int32_t const id : ids) {
        EXPECT_EQ(context.designInfo(id).typeName, "Mine Layer");
        EXPECT_EQ(context.designInfo(id).role, 3);
    }
}

TEST_F(PlanningContext, IncomeCountsTheComputerBonusOnce) {
    state.options.ai_bonus = 3;
    colony(planet(), kUs, {kMine});
    EmpireIncome const raw = rules->empireIncome(state, kUs);
    // With a bonus of 0 it would make no difference whether it was counted once, twice or not at
    // all.
    ASSERT_GT(raw.computer_bonus.minerals, 0);
    Resources expected;
    // Each part is named once, and the sum saturates, so a very large income stops at the limit
    // instead of wrapping round.
    for (Resources const& part :
         {raw.production.delivered, raw.floor, raw.generated, raw.computer_bonus, raw.remote_mining})
        expected = saturatingAdd(expected, part);
    EXPECT_EQ(ai::empireIncome(*rules, state, kUs), expected);
    EXPECT_EQ(contextFor(kUs).income, expected);
}

// 2^24 + 1 is not a single-precision number: the product rounds to 2^24.
TEST(ExceedsPercentOf, RoundsLikeSinglePrecision) {
    struct Case {
        std::int64_t value, base, percent;
        bool exceeds;
    };
    // Only the product is rounded, not the value: 16777217 exceeds a limit rounded to 16777216,
    // but 16777216 does not. The comparison is strict, so 80 does not exceed 80 percent of 100.
    // With a negative base the limit is negative too: -79 lies above -80 and -81 below it.
    for (Case const c : {Case{16777217, 16777217, 100, true}, Case{16777216, 16777217, 100, false},
                         Case{16777216, 16777216, 100, false}, Case{81, 100, 80, true}, Case{80, 100, 80, false},
                         Case{1, 0, 50, true}, Case{0, 0, 50, false}, Case{-1, 0, 50, false},
                         Case{-79, -100, 80, true}, Case{-81, -100, 80, false}}) {
        EXPECT_EQ(ai::exceedsPercentOf(c.value, c.base, c.percent), c.exceeds)
            << c.value << " " << c.base << " " << c.percent;
    }
}

TEST(RoundToSingle, KeepsTwentyFourBitsTiesToEven) {
    auto const rounded = [](std::int64_t value) {
        return Extended::truncate(roundToSingle(Extended::fromInteger(value)));
    };
    // 2^24 - 1 fills exactly 24 bits and is kept as it is. Above 2^24 single-precision numbers lie
    // 2 apart, so each odd number there falls halfway between two of them.
    EXPECT_EQ(rounded(16777215), 16777215);
    EXPECT_EQ(rounded(16777217), 16777216);  // tie: down to even
    EXPECT_EQ(rounded(16777219), 16777220);  // tie: up to even
    EXPECT_EQ(rounded(33554431), 33554432);  // carries into a new bit
    EXPECT_EQ(rounded(0), 0);
    // The sign plays no part in the rounding, so a negative number mirrors its positive one.
    EXPECT_EQ(rounded(-16777217), -16777216);
}

TEST(OrderConstructors, FillOnlyTheirFields) {
    // Fields that an order does not use keep their defaults: no system, sector {6, 6}, object -1
    // and amount 0.
    Order const plain = ai::attackOrder();
    EXPECT_EQ(plain.kind, 2);
    EXPECT_EQ(plain.location, (Location{SystemId{}, Sector{6, 6}}));
    EXPECT_EQ(plain.object, -1);
    EXPECT_EQ(plain.amount, 0);
    // The fleet's number travels in the amount field, as the order has no use for an amount.
    EXPECT_EQ(ai::joinFleetOrder(FleetId{4}).amount, 4);
    EXPECT_EQ(ai::joinFleetOrder(FleetId{4}).kind, 28);
    Vehicle target;
    target.id = VehicleId{9};
    target.location = Location{SystemId{1}, Sector{2, 3}};
    // The order carries the target's id and also the place where it stood when the order was made.
    Order const seek = ai::seekVehicleOrder(target);
    EXPECT_EQ(seek.kind, 27);
    EXPECT_EQ(seek.vehicle, 9);
    EXPECT_EQ(seek.location, target.location);
    EXPECT_EQ(ai::moveToOrder(target.location).location, target.location);
}

}  // namespace
}  // namespace vastrel::game::testing
