// Simulated battles started from a field and the sample battles, over a
// session playing the simulator engine tests' real game: what the session
// holds, which window opens, the refusals, and that the real game never
// changes.

#include "client/classic/windows/combat/simulated_start.h"

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/tactical_handover.h"
#include "client/classic/windows/combat/combat_sides.h"
#include "client/classic/windows/combat/sample_battles.h"
#include "client/classic/windows/combat/simulator_field.h"
#include "client/classic/windows/parts/simulator_flags.h"

#include "game/battle/tactical_battle.h"
#include "game/codec/state_digest.h"
#include "game/simulator/simulation.h"
#include "game/simulator/simulator_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::combat::SimulatorItem;
using game::combat::SimulatorSetup;

// Starts simulated battles through the same calls as the windows and checks what the session then
// holds, which screens were asked for and which message came back. play() makes a session from the
// fixture's state, records window requests instead of opening them, and takes a digest of the
// game. Tests that change the fixture's state have to call play() again before the session sees
// it. After each test the digest is compared once more, so a simulation that alters the real game
// fails whatever else was checked.
struct SimulatedStart : game::simtest::SimulatorTest {
    std::unique_ptr<ClassicSession> session;
    UiContext ui;
    std::vector<std::pair<ScreenId, ScreenArgs>> opened;
    std::uint64_t digest = 0;

    // Making a new session destroys the old one, so the pointer in `ui` is set again and
    // references into the old session must not be used. The digest is taken anew and covers
    // changes made from here on. `opened` is not cleared.
    void play() {
        session = std::make_unique<ClassicSession>(rulesHeld, state, game::simtest::kRed, SessionMode::Local);
        ui.session = session.get();
        ui.opener = [this](ScreenId id, ScreenArgs args) { opened.emplace_back(id, std::move(args)); };
        digest = game::stateDigest(session->state);
    }
    // No base set-up is called, so rulesHeld and state have to be ready once the fixture is
    // constructed.
    void SetUp() override { play(); }
    // lastStartWasTactical() hands out a flag that outlives the test. It is put back to false so
    // that one test's start cannot affect the next.
    void TearDown() override {
        EXPECT_EQ(game::stateDigest(session->state), digest) << "the real game changed";
        lastStartWasTactical() = false;
    }

    // A design the game knows only from here on: the session is made again.
    std::int32_t design(std::int32_t hull, std::vector<std::int32_t> parts, std::string name,
                        std::string type = {}) {
        // The index stays valid after play(), because designs are added at the fixture's level and
        // the session is then made from that state.
        std::int32_t const made = named(addDesign(hull, std::move(parts), game::simtest::kRed), std::move(name), 0);
        state.designs.edit()[static_cast<std::size_t>(made)].design_type = std::move(type);
        play();
        return made;
    }

    // A ship design of `holds` cargo holds; a troop fills ten of them.
    std::int32_t barge(std::size_t holds, std::string name, std::string type = {}) {
        // Whole troops count: 25 holds carry 2 and leave 5 holds unused, and 10 holds are the
        // least that carry one.
        return design(game::battletest::kShip, std::vector<std::int32_t>(holds, game::battletest::kHold),
                      std::move(name), std::move(type));
    }

    // Call this after a start that succeeded, since it follows the held battle without a check.
    game::combat::TacticalBattle const& held() const { return *session->tacticalBattle->battle; }

    // The troops the first ship of side 1's empire carries, and its design's name.
    std::pair<std::string, std::int32_t> landingShip() const {
        // Vehicles without units aboard are passed over, and the first stack of the first loaded
        // one is reported. An empty name with 0 means that no vehicle carries troops.
        game::GameState const& fought = held().state();
        for (game::Vehicle const& vehicle : fought.vehicles) {
            if (vehicle.cargo.units.empty()) continue;
            return {fought.designs[static_cast<std::size_t>(vehicle.design)].name, vehicle.cargo.units[0].count};
        }
        return {"", 0};
    }
};

TEST_F(SimulatedStart, ATacticalStartHandsTheBattleOverAndOpensTheTacticalWindow) {
    // The old text shows that a successful start empties the message and does not merely leave it
    // alone.
    std::string message = "old";
    // The first flag chooses the tactical window over the strategic one. The last one decides
    // whether that window is opened with the text "begin".
    ASSERT_TRUE(startSimulatedBattle(ui, duel(), true, message, true)) << message;
    EXPECT_EQ(message, "");
    ASSERT_TRUE(session->tacticalBattle);
    TacticalBattleHandover const& handover = *session->tacticalBattle;
    EXPECT_EQ(handover.kind, kHandoverSimulator);
    EXPECT_EQ(handover.title, "Combat Simulator");
    ASSERT_EQ(handover.choices.size(), 1u) << "the player's side only";
    EXPECT_EQ(combatSideNumber(held().state(), handover.choices[0]), 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, ScreenId::TacticalCombat);
    EXPECT_EQ(opened[0].second.text, "begin");
    EXPECT_EQ(opened[0].second.index, -1);
    EXPECT_TRUE(simulatedTacticalBattlePending(ui));
}

TEST_F(SimulatedStart, AStrategicStartMakesEverySideTheComputers) {
    std::string message;
    ASSERT_TRUE(startSimulatedBattle(ui, duel(), false, message, false)) << message;
    // No choices means that no side waits for the player's orders. The session does hold a battle,
    // yet it does not count as a pending tactical one.
    EXPECT_TRUE(session->tacticalBattle->choices.empty());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, ScreenId::StrategicCombat);
    EXPECT_EQ(opened[0].second.text, "");
    EXPECT_FALSE(simulatedTacticalBattlePending(ui)) << "the design windows stay";
}

TEST_F(SimulatedStart, TheHeldBattleIsNoLongerPendingOnceDroppedOrReplaced) {
    std::string message;
    ASSERT_TRUE(startSimulatedBattle(ui, duel(), true, message, false));
    // The serial is copied, because the second start replaces the handover it is read from.
    std::uint64_t const first = session->tacticalBattle->serial;
    ASSERT_TRUE(startSimulatedBattle(ui, duel(), true, message, false));
    EXPECT_NE(session->tacticalBattle->serial, first) << "the second replaces the first";
    session->finishTacticalBattle();
    EXPECT_FALSE(session->tacticalBattle) << "a simulated battle is dropped";
    EXPECT_FALSE(simulatedTacticalBattlePending(ui));
}

TEST_F(SimulatedStart, RefusalsLeaveNothingHeldAndOpenNothing) {
    struct Case {
        char const* what;
        SimulatorSetup field;
        std::string message;
    };
    SimulatorSetup empty = duel();
    empty.items.clear();
    // One more than the 100 allowed, so this is the smallest count refused for being too large.
    SimulatorSetup crowded = duel();
    crowded.items[0].count = 101;
    std::vector<Case> const cases = {
        {"nothing on the field", empty, "At least one side needs something on the field."},
        {"too many of an item", crowded, "Between 1 and 100 of each item."},
    };
    for (Case const& c : cases) {
        std::string message;
        EXPECT_FALSE(startSimulatedBattle(ui, c.field, true, message, false)) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
    }
    // Checked after both cases, so neither refusal may have left a battle or asked for a window.
    EXPECT_FALSE(session->tacticalBattle);
    EXPECT_TRUE(opened.empty());
}

// "Nothing on the field can fight." answers a battle the engine does not set
// up, which happens only when no owned ship, group or colony stands in the
// battle's sector. A field the check accepts always puts one there: every
// ship or unit item it lets through becomes an owned vehicle, and a planet
// without a colony does not count as something on the field. So an unarmed
// field still starts (the engine lets any owner take part), and the one
// field without an owner is refused by the check first.
TEST_F(SimulatedStart, AFieldWithNothingArmedStillStartsAndOneWithNoOwnerIsRefusedByTheCheck) {
    struct Case {
        char const* what;
        std::vector<SimulatorItem> items;
        bool starts;
        std::string message;
    };
    // The first two fields have an owner in the sector and start, which also clears the old
    // message. The moon has no colony and so leaves both sides empty.
    std::vector<Case> const cases = {
        {"an unarmed hauler on each side", {ships(redHauler, 0), ships(redHauler, 1)}, true, ""},
        {"the homeworld alone, no defences", {samplePlanet(terra, 1)}, true, ""},
        {"only the moon without a colony", {samplePlanet(luna, 0)}, false,
         "At least one side needs something on the field."},
    };
    for (Case const& c : cases) {
        SimulatorSetup field = duel();
        field.items = c.items;
        std::string message = "old";
        EXPECT_EQ(startSimulatedBattle(ui, field, false, message, false), c.starts) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
        EXPECT_NE(message, "Nothing on the field can fight.") << c.what;
        EXPECT_EQ(session->tacticalBattle != nullptr, c.starts) << c.what;
        // Dropped so that a battle from this case cannot pass for one started by the next.
        session->tacticalBattle.reset();
    }
}

TEST(SimulatedStartWithoutGame, NothingStartsWithoutASession) {
    // A context without a session is enough here, so the fixture is not used. The battle starts
    // report a refusal by returning false, the ground combat by returning its message.
    UiContext ui;
    std::string message;
    EXPECT_FALSE(startSimulatedBattle(ui, defaultSimulatorField(game::EmpireId{0}), true, message, false));
    EXPECT_EQ(message, "No empire to simulate for.");
    EXPECT_FALSE(startSampleBattle(ui, true));
    EXPECT_EQ(startSampleGroundCombat(ui), kNoSampleGroundCombat);
}

TEST_F(SimulatedStart, TheSampleTacticalBattleOpensTwoAutoPhasesIn) {
    ASSERT_TRUE(startSampleBattle(ui, true));
    ASSERT_TRUE(session->tacticalBattle);
    game::combat::TacticalBattle const& battle = held();
    // The journal holds the orders given so far, so counting the AutoPhase ones tells how far the
    // battle was played before the window opened. One or two are accepted.
    std::size_t autoPhases = 0;
    for (game::combat::TacticalOrder const& order : battle.journal())
        autoPhases += order.kind == game::combat::TacticalOrder::AutoPhase ? 1 : 0;
    EXPECT_GE(autoPhases, 1u);
    EXPECT_LE(autoPhases, 2u);
    // All events of the current step are counted as carried over.
    EXPECT_EQ(session->tacticalBattle->carried, battle.currentStep().events.size());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, ScreenId::TacticalCombat);
    EXPECT_EQ(opened[0].second.text, "");

    // `opened` still holds the first request, so the last entry is the one to look at.
    ASSERT_TRUE(startSampleBattle(ui, false));
    EXPECT_EQ(opened.back().first, ScreenId::StrategicCombat);
}

TEST_F(SimulatedStart, NoSampleBattleWithoutAnArmedWarship) {
    // With this design obsolete no armed warship is left to choose. play() has to follow, because
    // the session was made before the change.
    state.designs.edit()[static_cast<std::size_t>(redShip)].obsolete = 1;
    play();
    EXPECT_FALSE(startSampleBattle(ui, true));
    EXPECT_FALSE(session->tacticalBattle);
}

TEST_F(SimulatedStart, TheSampleGroundCombatLandsOnTheHomeworld) {
    (void)barge(25, "Hauler Mk2");
    // An empty string means the ground combat was started, while a refusal returns its text.
    EXPECT_EQ(startSampleGroundCombat(ui), "");
    ASSERT_TRUE(session->tacticalBattle);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, ScreenId::StrategicCombat);
    EXPECT_EQ(opened[0].second.text, "begin");
    // 25 holds at ten per troop give 2 troops.
    EXPECT_EQ(landingShip(), std::make_pair(std::string("Hauler Mk2"), 2));
}

TEST_F(SimulatedStart, TheSampleGroundCombatPrefersATroopTransport) {
    (void)barge(400, "Barge");
    (void)barge(100, "Ferry", "Troop Transport");
    (void)barge(200, "Ferry II", "Troop Transport");
    (void)barge(600, "Big Barge");
    EXPECT_EQ(startSampleGroundCombat(ui), "");
    // The type is weighed before the size: the barges of 400 and 600 holds lose to the transports,
    // and of those 200 holds beat 100. 200 / 10 gives the 20 troops.
    EXPECT_EQ(landingShip(), std::make_pair(std::string("Ferry II"), 20)) << "of the transports the larger";
}

TEST_F(SimulatedStart, ASampleCarrierTakesAThousandTroopsAtMost) {
    (void)barge(50000, "Ark");
    EXPECT_EQ(startSampleGroundCombat(ui), "");
    // By its holds the ship could take 50000 / 10 = 5000 troops, so the limit of 1000 is what
    // decides.
    EXPECT_EQ(landingShip(), std::make_pair(std::string("Ark"), 1000));
}

TEST_F(SimulatedStart, TheLaterOfTwoHomeworldsIsTheLandingPlace) {
    (void)barge(10, "Ferry");
    // The copy keeps everything that makes the first colony a homeworld and changes its planet.
    // Colonies are stored at the index of their planet's id, so it goes into the moon's slot.
    game::Colony second = *state.findColony(terra);
    second.planet = luna;
    state.colonies[static_cast<std::size_t>(luna.value)] = second;
    play();
    EXPECT_EQ(startSampleGroundCombat(ui), "");
    game::GameState const& fought = held().state();
    std::vector<std::string> landed;  // the colonies of the battle's own system
    // The battle's state can hold colonies of other systems too, so they are filtered by the
    // simulator system's name. Empty slots and failed lookups are passed over, and exactly one
    // colony may remain.
    for (std::optional<game::Colony> const& colony : fought.colonies) {
        game::Object const* const planet = colony ? fought.findObject(colony->planet) : nullptr;
        game::System const* const system = planet ? fought.findSystem(planet->system) : nullptr;
        if (system != nullptr && system->name == game::combat::kSimulatorSystemName) landed.push_back(planet->name);
    }
    EXPECT_EQ(landed, std::vector<std::string>{"Luna"});
}

TEST_F(SimulatedStart, TheSampleGroundCombatsRefusals) {
    struct Case {
        char const* what;
        // A plain function pointer is enough because the lambdas capture nothing and get the
        // fixture as their argument.
        void (*spoil)(SimulatedStart&);
        char const* message;
    };
    // The first and last cases add a ship with room for one troop, so that the lack of a carrier
    // is not what gets refused. The middle case changes nothing: the fixture's own ships cannot
    // hold even one troop.
    std::vector<Case> const cases = {
        {"no troops",
         [](SimulatedStart& t) {
             (void)t.barge(10, "Ferry");
             t.state.designs.edit()[static_cast<std::size_t>(t.redTroop)].obsolete = 1;
         },
         "No troop design to land with."},
        {"no hold for one troop", [](SimulatedStart&) {}, "No ship design that can carry troops."},
        {"no colony",
         [](SimulatedStart& t) {
             (void)t.barge(10, "Ferry");
             t.state.colonies[static_cast<std::size_t>(t.terra.value)].reset();
         },
         "No colony in the home system to land on."},
    };
    game::GameState const original = state;
    for (Case const& c : cases) {
        // Each case starts from the untouched state, so what an earlier one spoiled or added is
        // gone. play() comes after spoil because barge() makes its session before the later edits.
        state = original;
        c.spoil(*this);
        play();
        EXPECT_EQ(startSampleGroundCombat(ui), c.message) << c.what;
        EXPECT_FALSE(session->tacticalBattle) << c.what;
        // Compared in each round because the next play() replaces both session and digest, and
        // TearDown would see the last case alone.
        EXPECT_EQ(game::stateDigest(session->state), digest) << c.what;
    }
}

}  // namespace
}  // namespace vastrel::client::classic
