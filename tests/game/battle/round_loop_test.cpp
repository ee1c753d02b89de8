// The round loop: the round limit, the end of fighting in automatic and
// commanded battles, the pauses of automatic mode and single steps.

#include "field_fixture.h"

#include "game/codec/game_state_codec.h"

#include <algorithm>

namespace vastrel::game::battletest {
namespace {

using combat::BattlePhase;

// Planets cannot move or be moved: sides that never end one another.
struct RoundLoopTest : FieldTest {
    std::vector<std::int32_t> planets;

    void sidesOf(std::vector<EmpireId> empires) {
        std::int32_t x = 5;
        for (EmpireId const side : empires) {
            planets.push_back(put(planetPiece({}, 100, side), x, 30));
            x += 20;
        }
        battle().sides = empires;
        std::sort(battle().sides.begin(), battle().sides.end());
        battle().order = empires;
        for (EmpireId const side : empires) {
            battle().sideRandom.try_emplace({side, false}, Random::fromSeed(1));
            battle().sideRandom.try_emplace({side, true}, Random::fromSeed(2));
        }
    }
};

TEST_F(RoundLoopTest, ALimitOfOneEndsAtOnce) {
    sidesOf({kUs, kThem});
    battle().settings.spaceCombatTurns = 1;
    battle().run(false);
    EXPECT_EQ(battle().phase, BattlePhase::Over);
    EXPECT_EQ(battle().round, 1);
    EXPECT_EQ(battle().actorIndex, 0);
    EXPECT_TRUE(battle().record.events.empty());
}

TEST_F(RoundLoopTest, ThirtyAllowsTwentyNineRounds) {
    sidesOf({kUs, kThem});
    battle().run(false);
    EXPECT_EQ(battle().phase, BattlePhase::Over);
    EXPECT_EQ(battle().round, 29);
    // A round limit of 2 still fights the first round.
    battleHeld.reset();
    planets.clear();
    sidesOf({kUs, kThem});
    battle().settings.spaceCombatTurns = 2;
    battle().run(true);
    EXPECT_EQ(battle().actorIndex, 1);
    battle().run(false);
    EXPECT_EQ(battle().round, 1);
}

TEST_F(RoundLoopTest, OneStepPlaysOneTurn) {
    sidesOf({kUs, kThem});
    battle().run(true);
    EXPECT_EQ(battle().phase, BattlePhase::Running);
    EXPECT_EQ(battle().actorIndex, 1);
    EXPECT_EQ(battle().round, 1);
    EXPECT_EQ(battle().currentActor, kUs);
    EXPECT_EQ(battle().acted[static_cast<std::size_t>(planets[0])], 1);
    EXPECT_EQ(battle().acted[static_cast<std::size_t>(planets[1])], 0);
    EXPECT_TRUE(battle().threatSide.isNone());
}

TEST_F(RoundLoopTest, AnAutomaticBattleFinishesTheRoundACommandedOneStopsAtOnce) {
    for (bool const commanded : {false, true}) {
        battleHeld.reset();
        planets.clear();
        setTreaty(kUs, kOthers, Treaty::MilitaryAlliance);
        sidesOf({kUs, kThem, kOthers});
        if (commanded) {
            battle().setControl({kUs}, std::nullopt);
            battle().autoPlay = 1;
            ASSERT_EQ(battle().noneControlled, 0);
        }
        // Two whole rounds; then the first side's turn of round 3, in which
        // the last enemy falls.
        for (int turn = 0; turn < 6; ++turn) battle().run(true);
        ASSERT_EQ(battle().round, 2);
        if (commanded) battle().destroyPiece(planets[1], -1);  // seen at the end of that turn
        battle().run(true);
        if (!commanded) battle().destroyPiece(planets[1], -1);  // seen at the end of the round
        ASSERT_EQ(battle().round, 3);
        EXPECT_EQ(battle().phase, commanded ? BattlePhase::Over : BattlePhase::Running) << commanded;
        battle().run(false);
        EXPECT_EQ(battle().phase, BattlePhase::Over);
        EXPECT_EQ(battle().round, 3) << commanded;
        // The ally's turn of round 3 was played only in the automatic battle.
        EXPECT_EQ(battle().currentActor, commanded ? kUs : kOthers) << commanded;
    }
}

TEST_F(RoundLoopTest, AutomaticModePausesAfterTheRoundsLastCommandedSide) {
    sidesOf({kUs, kThem});
    battle().setControl({kUs}, std::nullopt);
    battle().autoPlay = 1;
    battle().run(false);
    EXPECT_EQ(battle().phase, BattlePhase::Paused);
    EXPECT_EQ(battle().actorIndex, 1);

    battleHeld.reset();
    planets.clear();
    sidesOf({kUs, kThem});
    battle().setControl({kUs, kThem}, std::vector<EmpireId>{kUs});
    battle().autoPlay = 1;
    battle().run(false);
    EXPECT_EQ(battle().phase, BattlePhase::Paused);
    EXPECT_EQ(battle().actorIndex, 2);
    ASSERT_TRUE(battle().savedControlled.has_value());

    // Without automatic mode a commanded side waits for its orders.
    battleHeld.reset();
    planets.clear();
    sidesOf({kThem, kUs});
    battle().setControl({kUs}, std::nullopt);
    battle().run(false);
    EXPECT_EQ(battle().phase, BattlePhase::AwaitingOrders);
    EXPECT_EQ(battle().currentActor, kUs);
    EXPECT_EQ(battle().actorIndex, 1);
    EXPECT_EQ(battle().threatSide, kUs);
}

TEST_F(RoundLoopTest, AlliesAloneStopAfterTheFirstRoundOrTurn) {
    setTreaty(kUs, kThem, Treaty::MilitaryAlliance);
    sidesOf({kUs, kThem});
    EXPECT_TRUE(battle().hostilitiesOver());
    battle().run(false);
    EXPECT_EQ(battle().phase, BattlePhase::Over);
    EXPECT_EQ(battle().round, 1);
    EXPECT_EQ(battle().currentActor, kThem);  // the whole round was played

    battleHeld.reset();
    planets.clear();
    sidesOf({kUs, kThem});
    battle().setControl({kThem}, std::nullopt);
    battle().autoPlay = 1;
    battle().run(false);
    EXPECT_EQ(battle().phase, BattlePhase::Over);
    EXPECT_EQ(battle().actorIndex, 1);
}

// A sector where two fleets meet, fought from set-up to the end.
struct WholeBattleTest : BattleTest {
    Location const here{SystemId{0}, Sector{3, 4}};

    WholeBattleTest() {
        System system;
        system.id = SystemId{0};
        system.name = "Arena";
        state.galaxy.systems.edit().push_back(std::move(system));
        for (Empire& empire : state.empires) {
            empire.relations.resize(state.empires.size());
            empire.kind = kEmpireComputer;
        }
        for (EmpireId const side : {kUs, kThem}) {
            for (int i = 0; i < 4; ++i) add(side, kShip, {kPlate, kPlate, kEngine, kAimedGun, kLauncher, kScreen});
            add(side, kBase, {kPlate, kPlate, kPlate, kAimedGun, kAimedGun});
        }
    }

    void add(EmpireId owner, std::int32_t hullIndex, std::vector<std::int32_t> parts) {
        Vehicle made;
        made.owner = owner;
        made.name = "Vehicle";
        made.supply = 500;
        made.location = here;
        made.design = addDesign(hullIndex, std::move(parts), owner);
        state.addVehicle(std::move(made));
    }

    // The encoded record of the battle fought on a copy of the state.
    std::vector<std::uint8_t> fight(GameState copy) {
        TurnContext context(rules, copy);
        Random dice = Random::fromSeed(77);
        combat::Battle fought(context, here, dice);
        EXPECT_TRUE(fought.setUp());
        fought.run(false);
        EXPECT_EQ(fought.phase, BattlePhase::Over);
        EXPECT_GT(fought.record.events.size(), 100U);  // shots, seekers, moves: a real fight
        GameState holder;
        holder.battles = {fought.record};
        auto bytes = encodeGameState(holder);
        EXPECT_TRUE(bytes.ok());
        return bytes.ok() ? bytes.value() : std::vector<std::uint8_t>{};
    }
};

TEST_F(WholeBattleTest, TheSameBattleTwiceGivesTheSameRecord) {
    std::vector<std::uint8_t> const first = fight(state);
    std::vector<std::uint8_t> const second = fight(state);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace vastrel::game::battletest
