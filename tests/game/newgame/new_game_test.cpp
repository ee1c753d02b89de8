// A new game from its setup: the refusals, the seeding, the galaxy from a map
// or the generator, the rules hooks with their session, the step seams, the
// final settling, and games that come out the same every time.

#include "game/newgame/new_game.h"

#include "game/codec/state_digest.h"
#include "game/galaxy/galaxy_generation.h"
#include "game/newgame/new_game_seams.h"
#include "game/turn/rules_hooks.h"
#include "game/turn/rules_session.h"
#include "game/turn/seams.h"
#include "game/turn/turn_context.h"

#include "../galaxy/generation_fixture.h"
#include "../galaxy/map_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using Calls = std::vector<std::string>;

// A rules engine whose hooks log what happens and may act on the state.
struct FakeEngine {
    // The session and its hooks are gone by the time newGame returns, so the log is kept here,
    // where the test can still read it.
    Calls calls;
    // These pointers are for comparing addresses only. Many tests pass a temporary setup, which no
    // longer exists once the call is over.
    std::vector<GameSetup const*> setupsSeen;  // per hook run
    // May stay empty, in which case the hooks just log.
    std::function<void(TurnContext&, RulesHook)> onHook;
    // When false, the session hands out a null hooks pointer.
    bool withHooks = true;
};

// Says that it handles every hook, so none is skipped for lack of a handler. Each run is logged by
// the hook's number, and the expected lists in the tests therefore depend on the order of the
// RulesHook values: 0 is NewGame, 1 is GenerateGalaxy and 2 is AfterGalaxy.
class FakeHooks : public RulesHooks {
public:
    explicit FakeHooks(FakeEngine& engine) : engine_(engine) {}
    bool handles(RulesHook, RulesHookArgs const&) override { return true; }
    void run(TurnContext& context, RulesHook hook, RulesHookArgs const& args) override {
        engine_.calls.push_back("hook " + std::to_string(static_cast<int>(hook)));
        engine_.setupsSeen.push_back(args.setup);
        // The hooks of a new game concern the game as a whole, so they must not name an empire, a
        // vehicle or a colony. This is checked on each run, in whatever test installs the engine.
        EXPECT_TRUE(args.empire.isNone());
        EXPECT_TRUE(args.vehicle.isNone());
        EXPECT_TRUE(args.colony.isNone());
        // Runs after the logging, so a hook that throws still appears in the calls.
        if (engine_.onHook) engine_.onHook(context, hook);
    }
    void deliverRaisedEvents(TurnContext&) override { engine_.calls.push_back("deliver"); }
    void raiseEvents(TurnContext&, EventSeed const&) override {}

private:
    FakeEngine& engine_;
};

// Logs the life of a session from attach to destruction. It owns the hooks object that it hands
// out, so that pointer is good only while the session lives. The engine must outlive the session,
// because the destructor still writes to the log.
class FakeSession : public RulesSession {
public:
    explicit FakeSession(FakeEngine& engine) : engine_(engine), hooks_(engine) {}
    ~FakeSession() override { engine_.calls.push_back("destroyed"); }
    RulesHooks* hooks() override { return engine_.withHooks ? &hooks_ : nullptr; }
    void attach(TurnContext&) override { engine_.calls.push_back("attach"); }
    void finish(TurnContext&) override { engine_.calls.push_back("finish"); }

private:
    FakeEngine& engine_;
    FakeHooks hooks_;
};

// Counts the knowledge updates and economy summaries, then does them.
class CountingTurnSeams : public TurnSeams {
public:
    void updateKnowledge(Rules const& rules, GameState& state) override {
        log.push_back("knowledge");
        // The qualified call runs the real update. Without it the log would look right, but the
        // empires' knowledge lists would not be sized to the galaxy, which a later test checks.
        TurnSeams::updateKnowledge(rules, state);
    }
    void updateEconomySummaries(Rules const& rules, GameState& state) override {
        log.push_back("economy");
        TurnSeams::updateEconomySummaries(rules, state);
    }
    Calls log;
};

class NewGameTest : public ::testing::Test {
protected:
    NewGameTest() : scopedSeams(turnSeams) {}
    // The factory is set through a free function and outlives the fixture unless it is cleared.
    // The installed one captures this fixture, so leaving it in place would give the next test a
    // dangling pointer.
    void TearDown() override { setRulesSessionFactory({}); }

    void installEngine() {
        // Each new game gets a fresh session, but all of them write to the one engine, so calls
        // from several games in a test add up.
        setRulesSessionFactory([this](Rules const&, GameState const&) { return std::make_unique<FakeSession>(engine); });
    }

    // Gives a small quadrant of 12 systems and a fixed seed, so that tests repeat exactly. Zero
    // empires is allowed here, since the refusal tests need such a setup.
    static GameSetup setupWith(std::size_t empires, std::uint64_t seed = 77) {
        GameSetup setup;
        setup.seed = seed;
        setup.options.systems = 12;
        for (std::size_t i = 0; i < empires; ++i) {
            EmpireSetup empire;
            empire.name = "Empire " + std::to_string(i);
            setup.empires.push_back(empire);
        }
        return setup;
    }

    // A map with two systems and three objects. The tests count on those numbers, for example in
    // the three colony slots, and on a quadrant type that differs from the one they put in the
    // options.
    static GalaxyMap twoSystemMap() {
        GalaxyMap map;
        map.name = "Pair";
        map.galaxy.width = 20;
        map.galaxy.height = 10;
        map.galaxy.quadrant_type = "Test Quadrant";
        testing::addSystem(map, "Near", 2, 3);
        testing::addSystem(map, "Far", 15, 7);
        testing::addObject(map, 0, kObjectStar, "Near", 6, 6);
        testing::addObject(map, 1, kObjectPlanet, "Far I", 2, 9);
        testing::addObject(map, 1, kObjectStar, "Far", 6, 6);
        return map;
    }

    // A refusal comes back as the error text of the result. An exception thrown by a hook is not
    // turned into one and reaches the test.
    core::Result<GameState, std::string> make(GameSetup const& setup, NewGameExtras const& extras = {}) {
        return newGame(*rules, setup, extras);
    }

    std::shared_ptr<Rules const> rules = testing::sampleGalaxyRules();
    CountingTurnSeams turnSeams;
    // Declared after turnSeams, so it is built later and destroyed earlier than the object it
    // refers to. Swapping the two would break that.
    ScopedTurnSeams scopedSeams;
    FakeEngine engine;
};

// --- Refusals. ---

TEST_F(NewGameTest, Refusals) {
    // This setup is wrong in two ways. The expected text shows that the empires are counted before
    // the map is looked at.
    GameSetup noEmpiresEmptyMap = setupWith(0);
    noEmpiresEmptyMap.map = GalaxyMap{};
    GameSetup emptyMap = setupWith(1);
    emptyMap.map = GalaxyMap{};
    GameSetup unknownQuadrant = setupWith(1);
    unknownQuadrant.options.quadrant_type = "Nowhere";
    GameSetup tooManySystems = setupWith(1);
    // One more than the generator's limit of 150.
    tooManySystems.options.systems = 151;
    struct Case {
        GameSetup setup;
        std::string refusal;
    };
    Case const cases[] = {
        {setupWith(0), "A game needs at least one empire."},
        {noEmpiresEmptyMap, "A game needs at least one empire."},
        {emptyMap, "The map has no systems."},
        // The generator's own words, unchanged.
        {unknownQuadrant, "Unknown quadrant type 'Nowhere'."},
        {tooManySystems, "The number of systems must be between 1 and 150."},
    };
    for (Case const& c : cases) {
        auto const outcome = make(c.setup);
        ASSERT_FALSE(outcome.ok()) << c.refusal;
        EXPECT_EQ(outcome.error(), c.refusal);
    }
    // None of the five refused setups may get as far as the knowledge update or the economy
    // summaries.
    EXPECT_TRUE(turnSeams.log.empty());
}

TEST_F(NewGameTest, AGenerateGalaxyHookThatEmptiesTheQuadrantRefusesTheGame) {
    installEngine();
    engine.onHook = [](TurnContext& context, RulesHook hook) {
        // A default Galaxy has no systems. The check for that has to come after the hook, and the
        // expected calls show that the hook's events are still delivered before the game is
        // refused, while hook 2 never runs.
        if (hook == RulesHook::GenerateGalaxy) context.state->galaxy = Galaxy{};
    };
    auto const outcome = make(setupWith(2));
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error(), "A mod's generate_galaxy hook left the quadrant without systems.");
    // Detached and destroyed, never finished.
    EXPECT_EQ(engine.calls, (Calls{"attach", "hook 0", "deliver", "hook 1", "deliver", "destroyed"}));
}

// --- Seeding and the galaxy. ---

// Notes the galaxy, its colony slots and the random state as the galaxy step
// left them (the homeworlds may add planets later), then builds the empires.
struct WatchesTheGalaxyStep : NewGameSeams {
    std::optional<std::string> buildEmpires(NewGameWork& work) override {
        // The copies are taken before the real step runs, because that step goes on to change the
        // same state. Each new game overwrites them, so a test that compares two games must save
        // the first result itself.
        galaxy = work.state.galaxy;
        colonySlots = work.state.colonies.size();
        random = work.state.random_state;
        return NewGameSeams::buildEmpires(work);
    }
    Galaxy galaxy;
    std::size_t colonySlots = 0;
    RandomState random;
};

// The objects the galaxy step made keep their ids and records: homeworlds
// are added after them or converted in place, never reordered.
void expectObjectsKept(Galaxy const& final, Galaxy const& stepped) {
    // The size check guards the indexing below. A failed ASSERT leaves only this helper, not the
    // test that called it. Just id and name are compared, since converting a planet into a
    // homeworld may change its other fields.
    ASSERT_GE(final.objects.size(), stepped.objects.size());
    ASSERT_EQ(final.systems.size(), stepped.systems.size());
    for (std::size_t i = 0; i < stepped.objects.size(); ++i) {
        EXPECT_EQ(final.objects[i].id, stepped.objects[i].id);
        EXPECT_EQ(final.objects[i].name, stepped.objects[i].name);
    }
}

TEST_F(NewGameTest, OneRawDrawSeedsTheGalaxyWithOrWithoutAMap) {
    GameSetup generatedSetup = setupWith(2, 12345);
    GameSetup mapSetup = generatedSetup;
    mapSetup.map = twoSystemMap();

    // Repeats the seeding by hand. The single next() gives the seed for the galaxy's own random
    // stream and also moves the main stream on by one step. After the galaxy step the game's
    // random state must equal this one, however many numbers the generator drew from its own
    // stream.
    RandomState expected = RandomState::fromSeed(12345);
    RandomState galaxyRandom = RandomState::fromSeed(expected.next());
    GeneratedGalaxy const wanted = testing::generated(*rules, galaxySettings(generatedSetup.options), galaxyRandom);

    WatchesTheGalaxyStep watched;
    ScopedNewGameSeams scoped(watched);
    auto const fromGenerator = make(generatedSetup);
    ASSERT_TRUE(fromGenerator.ok()) << fromGenerator.error();
    EXPECT_EQ(watched.random, expected);
    EXPECT_EQ(watched.galaxy, wanted.galaxy);
    expectObjectsKept(fromGenerator.value().galaxy, wanted.galaxy);
    EXPECT_EQ(fromGenerator.value().seed, 12345U);

    auto const fromMap = make(mapSetup);
    ASSERT_TRUE(fromMap.ok()) << fromMap.error();
    // A map needs no generator, yet the one draw is still made. Supplying a map therefore does not
    // shift the random numbers that later steps receive.
    EXPECT_EQ(watched.random, expected);
}

TEST_F(NewGameTest, TheGalaxyDoesNotDependOnTheEmpires) {
    GameSetup two = setupWith(2, 99);
    GameSetup five = setupWith(5, 99);
    five.empires[0].kind = kEmpireComputer;
    WatchesTheGalaxyStep watched;
    ScopedNewGameSeams scoped(watched);
    auto const a = make(two);
    // A copy, because the second game replaces what the watcher holds.
    Galaxy const ofTwo = watched.galaxy;
    auto const b = make(five);
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(ofTwo, watched.galaxy);
    EXPECT_EQ(a.value().galaxy.systems.size(), 12U);
}

TEST_F(NewGameTest, AMapGivesItsGalaxyUnchangedAndItsQuadrantType) {
    GameSetup setup = setupWith(1);
    // The options and the map name different types, and the map's wins. Further down the map's
    // type is cleared, and then the one from the options stays.
    setup.options.quadrant_type = "Standard Quadrant";
    setup.map = twoSystemMap();
    WatchesTheGalaxyStep watched;
    ScopedNewGameSeams scoped(watched);
    auto const outcome = make(setup);
    ASSERT_TRUE(outcome.ok()) << outcome.error();
    GameState const& state = outcome.value();
    EXPECT_EQ(watched.galaxy, setup.map->galaxy);
    // One slot for each object of the map, stars included: 1 + 2 = 3.
    EXPECT_EQ(watched.colonySlots, 3U);
    expectObjectsKept(state.galaxy, setup.map->galaxy);
    EXPECT_EQ(state.options.quadrant_type, "Test Quadrant");

    setup.map->galaxy.quadrant_type.clear();
    auto const untyped = make(setup);
    ASSERT_TRUE(untyped.ok());
    EXPECT_EQ(untyped.value().options.quadrant_type, "Standard Quadrant");
}

TEST_F(NewGameTest, AGeneratedGalaxyRecordsItsQuadrantTypeInTheGalaxyOnly) {
    auto const outcome = make(setupWith(1));
    ASSERT_TRUE(outcome.ok());
    // No type was asked for, so the rules' first quadrant type is used. It is noted in the galaxy,
    // while the options keep what the player chose.
    EXPECT_EQ(outcome.value().options.quadrant_type, "");
    EXPECT_EQ(outcome.value().galaxy.quadrant_type, rules->quadrantTypes.front().name);
    // Holds for the finished game too, so a step that adds an object must also add its colony
    // slot.
    EXPECT_EQ(outcome.value().colonies.size(), outcome.value().galaxy.objects.size());
}

// --- The rules hooks. ---

TEST_F(NewGameTest, WithoutAFactoryNoHookRunsAndKnowledgeIsUpdatedOnce) {
    auto const outcome = make(setupWith(1));
    ASSERT_TRUE(outcome.ok());
    // The plain case for comparison: one knowledge update, then the economy summaries. A game with
    // hooks updates knowledge twice.
    EXPECT_EQ(turnSeams.log, (Calls{"knowledge", "economy"}));
}

TEST_F(NewGameTest, ASessionWithoutHooksRunsNothing) {
    engine.withHooks = false;
    installEngine();
    auto const outcome = make(setupWith(1));
    ASSERT_TRUE(outcome.ok());
    // The session is attached before its hooks are asked for. With none to run it is dropped
    // without "finish", and the game goes on as it does without a factory.
    EXPECT_EQ(engine.calls, (Calls{"attach", "destroyed"}));
    EXPECT_EQ(turnSeams.log, (Calls{"knowledge", "economy"}));
}

TEST_F(NewGameTest, HooksRunInOrderAndTheSessionIsFinished) {
    installEngine();
    // Kept in a variable because its address is compared after the call. The hook must receive the
    // caller's own setup, not a copy.
    GameSetup const setup = setupWith(1);
    auto const outcome = make(setup);
    ASSERT_TRUE(outcome.ok()) << outcome.error();
    // The events raised by one hook are delivered before the next hook starts, so a later hook can
    // rely on their effects. The session is finished after the last delivery and destroyed after
    // that.
    EXPECT_EQ(engine.calls, (Calls{"attach", "hook 0", "deliver", "hook 1", "deliver", "hook 2", "deliver", "finish",
                                   "destroyed"}));
    // Only "new_game" refers to the setup.
    EXPECT_EQ(engine.setupsSeen, (std::vector<GameSetup const*>{&setup, nullptr, nullptr}));
    EXPECT_EQ(turnSeams.log, (Calls{"knowledge", "knowledge", "economy"}));
}

TEST_F(NewGameTest, AnExceptionFromAHookPassesOnAndDestroysTheSession) {
    installEngine();
    engine.onHook = [](TurnContext&, RulesHook hook) {
        // This is the last of the three hooks, so the session has already done most of its work
        // when the exception comes. Unwinding must still destroy it, and must not finish it.
        if (hook == RulesHook::AfterGalaxy) throw std::runtime_error("the mod failed");
    };
    EXPECT_THROW((void)make(setupWith(1)), std::runtime_error);
    EXPECT_EQ(engine.calls.back(), "destroyed");
    EXPECT_EQ(std::count(engine.calls.begin(), engine.calls.end(), "finish"), 0);
}

TEST_F(NewGameTest, LaterStepsReadTheOptionsTheNewGameHookSet) {
    installEngine();
    engine.onHook = [](TurnContext& context, RulesHook hook) {
        // The hook writes to the state's options, not to the setup. Steps after it have to read
        // the state: one that read the setup would build 12 systems instead of 7. The caller's
        // setup stays as it was.
        if (hook == RulesHook::NewGame) context.state->options.systems = 7;
    };
    GameSetup const setup = setupWith(1);
    auto const outcome = make(setup);
    ASSERT_TRUE(outcome.ok()) << outcome.error();
    EXPECT_EQ(outcome.value().galaxy.systems.size(), 7U);
    EXPECT_EQ(outcome.value().options.systems, 7);
    EXPECT_EQ(setup.options.systems, 12);
}

TEST_F(NewGameTest, AReplacedQuadrantGetsItsColonySlots) {
    installEngine();
    GalaxyMap const replacement = twoSystemMap();
    engine.onHook = [&replacement](TurnContext& context, RulesHook hook) {
        // The new quadrant has three objects. Colony slots must be made after this hook, or their
        // number would still follow the generated galaxy.
        if (hook == RulesHook::GenerateGalaxy) context.state->galaxy = replacement.galaxy;
    };
    WatchesTheGalaxyStep watched;
    ScopedNewGameSeams scoped(watched);
    auto const outcome = make(setupWith(1));
    ASSERT_TRUE(outcome.ok()) << outcome.error();
    EXPECT_EQ(watched.galaxy, replacement.galaxy);
    EXPECT_EQ(watched.colonySlots, 3U);
    expectObjectsKept(outcome.value().galaxy, replacement.galaxy);
    EXPECT_EQ(outcome.value().colonies.size(), outcome.value().galaxy.objects.size());
}

TEST_F(NewGameTest, VehiclesWithoutUnitsGoAfterTheLastHookOnly) {
    // A vehicle with no units is left alone without hooks...
    struct AddsVehicles : NewGameSeams {
        // Replaces the real step without calling it, so these two are the vehicles to be counted:
        // one without units and one with a single unit.
        void addStartingDesigns(NewGameWork& work) override {
            Vehicle empty;
            empty.count = 0;
            work.state.addVehicle(empty);
            Vehicle ship;
            ship.count = 1;
            work.state.addVehicle(ship);
        }
    } steps;
    ScopedNewGameSeams scoped(steps);
    // Has to run before the engine is installed, since it stands for the game without hooks, which
    // keeps both vehicles.
    auto const plain = make(setupWith(1));
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain.value().vehicles.size(), 2U);
    // ...and removed once the mods have had their say.
    installEngine();
    auto const hooked = make(setupWith(1));
    ASSERT_TRUE(hooked.ok());
    // Must be an ASSERT, because the next line reads the first element.
    ASSERT_EQ(hooked.value().vehicles.size(), 1U);
    EXPECT_EQ(hooked.value().vehicles[0].count, 1);
}

// --- The steps built apart. ---

struct RecordingSteps : NewGameSeams {
    // None of these steps calls the real one, so a test sees just what is recorded or added here.
    // An empty refusal lets the game go on, and any text ends it.
    std::optional<std::string> buildEmpires(NewGameWork& work) override {
        calls.push_back("empires");
        hooksActive = work.hooksActive;
        // Addresses are kept so that a test can tell the caller's own objects from copies.
        setup = &work.setup;
        for (EmpireSetup const& wanted : work.setup.empires) {
            Empire empire;
            // The id is the empire's place in the list, taken from the size before the empire is
            // added.
            empire.id = EmpireId{static_cast<std::int32_t>(work.state.empires.size())};
            empire.name = wanted.name;
            work.state.empires.push_back(empire);
            work.homeRequests.push_back(HomeRequest{wanted.name, "Rock", "Oxygen"});
        }
        return empireRefusal;
    }
    std::optional<std::string> placeHomeworlds(NewGameWork& work) override {
        calls.push_back("homeworlds");
        // Counts what the empires step queued, which shows that both steps work on the same
        // NewGameWork.
        requests = work.homeRequests.size();
        return homeRefusal;
    }
    void settleStartingPlanets(NewGameWork&) override { calls.push_back("planets"); }
    // This step and the one before it return nothing, so they have no way to refuse a game.
    void addStartingDesigns(NewGameWork& work) override {
        calls.push_back("designs");
        extras = &work.extras;
    }

    Calls calls;
    bool hooksActive = false;
    GameSetup const* setup = nullptr;
    NewGameExtras const* extras = nullptr;
    std::size_t requests = 0;
    std::optional<std::string> empireRefusal;
    std::optional<std::string> homeRefusal;
};

TEST_F(NewGameTest, TheStepsRunInOrderAndTheirRefusalsEndTheGame) {
    RecordingSteps steps;
    ScopedNewGameSeams scoped(steps);
    GameSetup const setup = setupWith(3);
    NewGameExtras extras;
    // The contents play no part with these steps. The test checks that the same object reaches the
    // last one.
    extras.designEmpires = {0};
    auto const outcome = make(setup, extras);
    ASSERT_TRUE(outcome.ok()) << outcome.error();
    EXPECT_EQ(steps.calls, (Calls{"empires", "homeworlds", "planets", "designs"}));
    EXPECT_EQ(steps.setup, &setup);
    EXPECT_EQ(steps.extras, &extras);
    EXPECT_EQ(steps.requests, 3U);
    EXPECT_FALSE(steps.hooksActive);
    EXPECT_EQ(outcome.value().empires.size(), 3U);

    // The same steps object serves all three games here, so its log is emptied before each further
    // game.
    steps.calls.clear();
    // The wording is free, as newGame must pass it on unchanged. After this refusal the other
    // three steps must not run.
    steps.empireRefusal = "Empire 0 spends 2001 racial points; the limit is 2000.";
    auto const tooDear = make(setup);
    ASSERT_FALSE(tooDear.ok());
    EXPECT_EQ(tooDear.error(), *steps.empireRefusal);
    EXPECT_EQ(steps.calls, (Calls{"empires"}));

    steps.calls.clear();
    // Without this the first step would refuse again and the homeworld step would never be
    // reached.
    steps.empireRefusal.reset();
    steps.homeRefusal = "The quadrant has no systems.";
    auto const homeless = make(setup);
    ASSERT_FALSE(homeless.ok());
    EXPECT_EQ(homeless.error(), "The quadrant has no systems.");
    EXPECT_EQ(steps.calls, (Calls{"empires", "homeworlds"}));
}

TEST_F(NewGameTest, TheStepsKnowWhenHooksAreActive) {
    RecordingSteps steps;
    ScopedNewGameSeams scoped(steps);
    installEngine();
    ASSERT_TRUE(make(setupWith(1)).ok());
    // The counterpart of the earlier test, where no factory was set and the steps saw false.
    EXPECT_TRUE(steps.hooksActive);
}

TEST_F(NewGameTest, EmpiresGetTheirStartingStoresAndEconomyFigures) {
    RecordingSteps steps;
    ScopedNewGameSeams scoped(steps);
    GameSetup setup = setupWith(2);
    // The negative amount counts as zero before the first income is added: 1000 + 100 = 1100, 0 +
    // 80 = 80 and 3000 + 60 = 3060. Had -5 been kept, the second figure would be 75.
    setup.options.starting_resources = Resources{1000, -5, 3000};
    auto const outcome = make(setup);
    ASSERT_TRUE(outcome.ok()) << outcome.error();
    for (Empire const& empire : outcome.value().empires) {
        // Nothing produced yet: the sample's minimum generation, 100, 80 and 60.
        EXPECT_EQ(empire.stored, (Resources{1100, 80, 3060})) << empire.name;
        EXPECT_EQ(empire.research.points, 1000) << empire.name;
        // The knowledge update has sized the empires' lists to the galaxy.
        EXPECT_EQ(empire.knowledge.systems_explored.size(), outcome.value().galaxy.systems.size());
    }
}

// --- The state that comes out. ---

TEST_F(NewGameTest, TheSameSetupTwiceGivesTheSameGame) {
    RecordingSteps steps;
    ScopedNewGameSeams scoped(steps);
    GameSetup setup = setupWith(4, 2024);
    setup.options.systems = 30;
    auto const first = make(setup);
    auto const second = make(setup);
    // Both results must hold a game before value() is read from them.
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_EQ(stateDigest(first.value()), stateDigest(second.value()));
    // Compares the states themselves, since equal digests alone would not prove that they are
    // equal.
    EXPECT_TRUE(first.value() == second.value());

    setup.seed = 2025;
    auto const other = make(setup);
    ASSERT_TRUE(other.ok());
    EXPECT_NE(stateDigest(first.value()), stateDigest(other.value()));
}

TEST_F(NewGameTest, TheGameStartsAtTurnZeroWithTheScenarioButNoObjectives) {
    GameSetup setup = setupWith(2);
    setup.options.simultaneous = true;
    setup.scenario.mod = "campaigns";
    setup.scenario.name = "first_contact";
    // Shows that objectives met in the setup are not carried into the new game, while the
    // scenario's mod and name are.
    setup.scenario.objectivesMet = {"survive"};
    auto const outcome = make(setup);
    ASSERT_TRUE(outcome.ok());
    GameState const& state = outcome.value();
    EXPECT_EQ(state.turn, 0);
    EXPECT_EQ(state.game_over, 0);
    EXPECT_TRUE(state.winner.isNone());
    EXPECT_EQ(state.player_turn, PlayerTurn{});
    EXPECT_EQ(state.scenario_mod, "campaigns");
    EXPECT_EQ(state.scenario, "first_contact");
    EXPECT_TRUE(state.reached_objectives.empty());
    // The options come through unchanged because no hook runs here and there is no map whose
    // quadrant type could replace theirs.
    EXPECT_EQ(state.options, setup.options);
    EXPECT_EQ(state.mods, rules->mods);
    // The game is made with default extras, and it comes out with no design and no vehicle id used
    // up.
    EXPECT_EQ(state.next_vehicle_id, 0);
    EXPECT_TRUE(state.designs.empty());
}

}  // namespace
}  // namespace vastrel::game
