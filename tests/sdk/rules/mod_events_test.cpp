// The mods' declared events: which are rolled on a turn, the draws they take
// from the turn's event stream and in what order, the target each strikes
// and what its function and the event_fired hook are told.

#include "sdk/rules/rules_engine.h"

#include "game/codec/state_digest.h"
#include "game/events/random_events.h"
#include "game/numbers/random.h"
#include "game/support/sample_states.h"
#include "game/turn/seams.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "../scripted_rules_host.h"
#include "sdk/codec/shared_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::sdk::detail {
namespace {

using namespace rulestest;

// Rolls the events that scripted mods declare and compares three things: the draws taken from the
// random stream, the calls made to the host and the maps passed with them. An eligible event first
// takes a roll for its chance, then, if it happens, a draw for its target where there is a choice,
// and then its function is called. The tests repeat the expected draws on a copy of the stream, so
// an added, missing or misplaced draw shows up as an unequal stream. The last test checks that the
// mods' draws follow the classic events' draws.
mods::EventDecl event(std::string name, std::int32_t chance, std::string target = "none", std::int32_t firstTurn = 0,
                      std::string option = "") {
    mods::EventDecl decl;
    decl.name = name;
    decl.label = "The " + name;
    decl.chance = chance;
    decl.target = std::move(target);
    decl.firstTurn = firstTurn;
    decl.option = std::move(option);
    return decl;
}

// The form in which an event's target is handed to the mods, and in which fireModEvent receives
// it.
Value targetOf(std::string kind, std::int64_t id) { return Value(Value::Map{{"kind", Value(kind)}, {"id", Value(id)}}); }

// Three empires, the last fallen; five systems; four planets, colonies on
// planets 0 (empire 0), 2 (the fallen empire) and 3 (empire 1); vehicles 2
// (empire 0), 5 (none left) and 7 (empire 1).
class ModEvents : public ::testing::Test {
protected:
    // context_ is made before the body fills state_. That works because it refers to the state:
    // later changes, such as a new turn, are seen through it.
    ModEvents() : rules_(ruleset::Ruleset{}, std::filesystem::path{}), context_(rules_, state_) {
        state_.turn = 5;
        for (std::string name : {"Ardent", "Bryl", "Cesk"}) {
            game::Empire empire;
            empire.name = name;
            state_.empires.push_back(empire);
        }
        // The fallen empire stays in the list, so ids still equal positions, but it must not be
        // drawn as a target.
        state_.empires[2].alive = 0;
        for (std::int32_t i = 0; i < 5; ++i) {
            game::System system;
            system.id = game::SystemId(i);
            state_.galaxy.systems.edit().push_back(system);
        }
        for (std::int32_t i = 0; i < 4; ++i) {
            game::Object object;
            object.id = game::ObjectId(i);
            // Planets 0 and 2 lie in system 0, planets 1 and 3 in system 1. With a different
            // sector for each, a location tells its planet apart.
            object.system = game::SystemId(i % 2);
            object.sector = game::Sector{static_cast<std::uint8_t>(i), 3};
            state_.galaxy.objects.edit().push_back(object);
        }
        state_.colonies.resize(4);
        // Slot 1 stays empty, which gives the tests a planet without a colony.
        for (auto [planet, owner] : {std::pair{0, 0}, {2, 2}, {3, 1}}) {
            game::Colony colony;
            colony.planet = game::ObjectId(planet);
            colony.owner = game::EmpireId(owner);
            state_.colonies[static_cast<std::size_t>(planet)] = colony;
        }
        // The vehicles' ids differ from their positions: vehicle 7 is at index 2. A lookup by
        // position instead of id would therefore show.
        for (auto [id, count, owner] : {std::tuple{2, 1, 0}, {5, 0, 0}, {7, 3, 1}}) {
            game::Vehicle vehicle;
            vehicle.id = game::VehicleId(id);
            vehicle.count = count;
            vehicle.owner = game::EmpireId(owner);
            vehicle.location = game::Location{game::SystemId(4), game::Sector{1, 2}};
            state_.vehicles.push_back(vehicle);
        }
        stream_ = game::RandomState::fromSeed(186);
    }

    // Mods with those events, each registering every one of its events, and
    // the hooks named.
    void useMods(std::vector<std::vector<mods::EventDecl>> perMod, std::vector<std::string> hooks = {}) {
        packages_.clear();
        std::vector<std::vector<Value>> registered;
        for (std::size_t i = 0; i < perMod.size(); ++i) {
            mods::Package package = rulesPackage("mod" + std::to_string(i));
            std::vector<Value> names;
            // The names must be read here, before the declarations are moved into the package
            // below.
            for (mods::EventDecl const& decl : perMod[i]) names.push_back(registration("event", decl.name));
            for (std::string const& hook : hooks) names.push_back(registration("hook", hook));
            package.manifest.rules.events = std::move(perMod[i]);
            packages_.push_back(std::move(package));
            registered.push_back(std::move(names));
        }
        // Capturing `this` lets a test switch failCalls on and off after the engine is built. A
        // failing call is answered with an error map; the load does not fail.
        host_.answer = [this, registered](Value const& request, std::int64_t) -> Answer {
            if (request.find("call")->asString() == "load") return Answer::success(loadAnswer(registered));
            if (failCalls) return Answer::success(Value(Value::Map{{"error", errorMap("ValueError", "no")}}));
            return Answer::success(callAnswer());
        };
        std::vector<mods::Package const*> list;
        // The pointers are taken once the packages are complete, since adding another could move
        // the earlier ones in memory.
        for (mods::Package const& package : packages_) list.push_back(&package);
        engine_ = std::make_unique<RulesEngine>(rules_, state_, std::move(list), true, host_);
    }

    // The calls made but the load.
    std::vector<Value> calls() const {
        std::vector<Value> made;
        for (Value const& request : host_.requests) {
            if (request.find("call")->asString() != "load") made.push_back(request);
        }
        return made;
    }

    game::Rules rules_;
    game::GameState state_;
    game::TurnContext context_;
    std::vector<mods::Package> packages_;
    ScriptedHost host_;
    std::unique_ptr<RulesEngine> engine_;
    game::RandomState stream_;
    bool failCalls = false;
};

// The event may first happen on turn 3: turns 0 to 2 leave the stream alone, turns 3 to 5 take one
// draw each. A chance of 100 cannot fail, but the roll is drawn all the same.
TEST_F(ModEvents, AnEventIsRolledFromItsFirstTurnOnAndAlwaysDrawsItsRoll) {
    useMods({{event("storm", 100, "none", 3)}});
    for (std::int32_t turn = 0; turn <= 5; ++turn) {
        SCOPED_TRACE(turn);
        state_.turn = turn;
        host_.requests.clear();
        // The copy is taken anew on each turn, since stream_ goes on from where the turn before
        // left it.
        game::RandomState expected = stream_;
        if (turn >= 3) (void)expected.below(100);
        engine_->rollDeclaredEvents(context_, stream_);
        EXPECT_EQ(stream_, expected);
        std::vector<Value> const made = calls();
        ASSERT_EQ(made.size(), turn >= 3 ? 1U : 0U);
        if (made.empty()) continue;
        EXPECT_EQ(made[0].find("call")->asString(), "event");
        EXPECT_EQ(made[0].find("name")->asString(), "storm");
        Value const& fired = *made[0].find("args")->find("event");
        // An event with target "none" still has the keys "target", "empire" and "location", with
        // null in them.
        Value const expectedMap{Value::Map{{"name", Value("storm")},
                                           {"mod", Value("mod0")},
                                           {"label", Value("The storm")},
                                           {"target", Value()},
                                           {"empire", Value()},
                                           {"location", Value()},
                                           {"turn", Value(turn)}}};
        EXPECT_EQ(fired, expectedMap);
    }
}

// Of the five events just "rare" takes a draw. "switched" depends on an option whose default of 0
// means off, and "stray" names an option the mod does not declare.
TEST_F(ModEvents, EventsPassedOverDrawNothingAndAChanceIsARollBelowIt) {
    // Chance 0 and below, an unregistered event and a switch that is off
    // draw nothing; a chance of 1 happens only on a roll of 0.
    mods::OptionDecl pace;
    pace.name = "pace";
    pace.min = 0;
    pace.max = 1;
    pace.defaultValue = 0;
    useMods({{event("never", 0), event("below", -3), event("switched", 100, "none", 0, "pace"),
              event("stray", 100, "none", 0, "missing"), event("rare", 1)}});
    // Set after useMods, because that builds the packages. The engine reads the manifest through
    // its pointer, so it sees the option.
    packages_[0].manifest.rules.options = {pace};
    game::RandomState expected = stream_;
    // below(100) gives 0 to 99, so a chance of 1 needs a 0. The test works out from the same
    // stream whether that happens, instead of assuming it.
    bool const happens = expected.below(100) < 1;
    engine_->rollDeclaredEvents(context_, stream_);
    EXPECT_EQ(stream_, expected);
    EXPECT_EQ(calls().size(), happens ? 1U : 0U);
}

// The stored 5 lies above the declared maximum of 1 and is read as 1. The event therefore counts
// as switched on, although the option's default is 0.
TEST_F(ModEvents, ASwitchStoredOutsideItsRangeIsHeldToIt) {
    mods::OptionDecl pace;
    pace.name = "pace";
    pace.min = 0;
    pace.max = 1;
    pace.defaultValue = 0;
    useMods({{event("switched", 100, "none", 0, "pace")}});
    packages_[0].manifest.rules.options = {pace};
    state_.options.mod_options = {{"mod0", "pace", 5}};
    EXPECT_EQ(engine_->optionValue(state_, 0, "pace"), 1);
    EXPECT_TRUE(engine_->optionOn(state_, 0, "pace"));
    engine_->rollDeclaredEvents(context_, stream_);
    EXPECT_EQ(calls().size(), 1U);
}

// The fallen empire, its colony and the vehicle with count 0 are left out before the draw, so they
// also do not widen its range: three empires give a draw below 2.
TEST_F(ModEvents, TargetsAreDrawnAmongTheLivingThingsOfTheirKind) {
    struct Case {
        char const* kind;
        std::vector<std::int64_t> candidates;
    };
    std::vector<Case> const cases = {
        {"empire", {0, 1}},               // the fallen empire is no target
        {"colony", {0, 3}},               // nor its colony
        {"vehicle", {2, 7}},              // nor a vehicle with none left
        {"system", {0, 1, 2, 3, 4}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.kind);
        host_.requests.clear();
        useMods({{event("strike", 100, c.kind)}});
        game::RandomState expected = stream_;
        (void)expected.below(100);
        // The draw picks a position among the candidates in ascending order of id, not the id
        // itself. For vehicles a draw of 1 means vehicle 7.
        std::int64_t const id = c.candidates[expected.below(c.candidates.size())];
        engine_->rollDeclaredEvents(context_, stream_);
        EXPECT_EQ(stream_, expected);
        std::vector<Value> const made = calls();
        ASSERT_EQ(made.size(), 1U);
        EXPECT_EQ(*made[0].find("args")->find("event")->find("target"), targetOf(c.kind, id));
    }
}

// With empire 1 gone too, empire 0 is the one candidate left and is taken without a draw. "lost"
// finds no vehicle and "odd" names a kind that cannot be drawn; both have used up their chance
// roll by then, but call nothing.
TEST_F(ModEvents, OneCandidateIsTakenWithoutADrawAndNoneStopsTheEvent) {
    state_.empires[1].alive = 0;
    for (game::Vehicle& vehicle : state_.vehicles) vehicle.count = 0;
    useMods({{event("lone", 100, "empire"), event("lost", 100, "vehicle"), event("odd", 100, "fleet")}});
    game::RandomState expected = stream_;
    for (int i = 0; i < 3; ++i) (void)expected.below(100);  // the three rolls and nothing else
    engine_->rollDeclaredEvents(context_, stream_);
    EXPECT_EQ(stream_, expected);
    std::vector<Value> const made = calls();
    ASSERT_EQ(made.size(), 1U);
    EXPECT_EQ(made[0].find("name")->asString(), "lone");
    EXPECT_EQ(*made[0].find("args")->find("event")->find("target"), targetOf("empire", 0));
}

// The draws are interleaved: a1's roll, a1's target, a2's roll, and so on through the second mod,
// eight in all. Rolling all chances first would give other targets from the same stream.
TEST_F(ModEvents, ModsAndEventsRollInOrderEachWithItsTargetDrawAndCall) {
    useMods({{event("a1", 100, "system"), event("a2", 100, "system")},
             {event("b1", 100, "system"), event("b2", 100, "system")}});
    game::RandomState expected = stream_;
    std::vector<std::pair<std::string, std::int64_t>> order;
    for (std::string name : {"a1", "a2", "b1", "b2"}) {
        (void)expected.below(100);
        // There are five systems with ids 0 to 4, so the position drawn equals the id.
        order.emplace_back(name, static_cast<std::int64_t>(expected.below(5)));
    }
    engine_->rollDeclaredEvents(context_, stream_);
    EXPECT_EQ(stream_, expected);
    std::vector<Value> const made = calls();
    ASSERT_EQ(made.size(), 4U);
    for (std::size_t i = 0; i < made.size(); ++i) {
        // The first two calls belong to mod0 and the last two to mod1: a mod's events are finished
        // before the next mod's begin.
        EXPECT_EQ(made[i].find("mod")->asString(), i < 2 ? "mod0" : "mod1");
        EXPECT_EQ(made[i].find("name")->asString(), order[i].first);
        EXPECT_EQ(*made[i].find("args")->find("event")->find("target"), targetOf("system", order[i].second));
    }
}

// Fires the event with given targets, past the roll and the draw, to see what is derived from
// them. A colony or vehicle also gives its owner and its location; an empire gives just itself,
// and a system nothing more.
TEST_F(ModEvents, AFiredEventWorksOutWhatItsTargetStandsFor) {
    // The location of planet 3, where empire 1 has its colony.
    Value const planet = encodeLocation(state_.galaxy.objects[3].location());
    // Index 2 holds vehicle 7.
    Value const ship = encodeLocation(state_.vehicles[2].location);
    struct Case {
        char const* what;
        Value target;
        Value empire, colony, vehicle, location;
    };
    // A fallen empire is still resolved when named outright, although it would not be drawn. Ids
    // that match nothing and targets of the wrong form give nulls and not a failure.
    std::vector<Case> const cases = {
        {"no target", Value(), Value(), Value(), Value(), Value()},
        {"an empire", targetOf("empire", 1), Value(1), Value(), Value(), Value()},
        {"a fallen empire", targetOf("empire", 2), Value(2), Value(), Value(), Value()},
        {"an empire out of range", targetOf("empire", 3), Value(), Value(), Value(), Value()},
        {"a system", targetOf("system", 4), Value(), Value(), Value(), Value()},
        {"a colony", targetOf("colony", 3), Value(1), Value(3), Value(), planet},
        {"a planet without a colony", targetOf("colony", 1), Value(), Value(), Value(), Value()},
        {"a colony out of range", targetOf("colony", 9), Value(), Value(), Value(), Value()},
        {"a vehicle", targetOf("vehicle", 7), Value(1), Value(), Value(7), ship},
        {"a vehicle that is not there", targetOf("vehicle", 6), Value(), Value(), Value(), Value()},
        {"a kind without an id", Value(Value::Map{{"kind", Value("empire")}}), Value(), Value(), Value(), Value()},
        {"not a map", Value("empire"), Value(), Value(), Value(), Value()},
    };
    // The hook is registered as well, so that each firing leads to two calls.
    useMods({{event("strike", 100)}}, {"event_fired"});
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        host_.requests.clear();
        // The 0 is the mod's position in the engine's list.
        engine_->fireModEvent(context_, FiredEvent{0, "strike", c.target});
        // fireModEvent runs the event's function and queues event_fired; the hook is called when
        // the queue is delivered here.
        engine_->deliverRaisedEvents(context_);
        std::vector<Value> const made = calls();
        ASSERT_EQ(made.size(), 2U);
        Value const& fired = *made[0].find("args")->find("event");
        // The target reaches the function unchanged, even one that stands for nothing.
        EXPECT_EQ(*fired.find("target"), c.target);
        EXPECT_EQ(*fired.find("empire"), c.empire);
        EXPECT_EQ(*fired.find("location"), c.location);
        EXPECT_EQ(made[1].find("call")->asString(), "hook");
        EXPECT_EQ(made[1].find("name")->asString(), "event_fired");
        // The hook's map has no "target" but names what the target stood for. The colony's planet
        // appears twice, as "colony" and as "object".
        Value const expected{Value::Map{{"name", Value("strike")},
                                        {"mod", Value("mod0")},
                                        {"empire", c.empire},
                                        {"colony", c.colony},
                                        {"object", c.colony},
                                        {"vehicle", c.vehicle},
                                        {"location", c.location}}};
        EXPECT_EQ(*made[1].find("args"), expected);
    }
}

// event_fired needs two things: a mod that registered the hook and an event function that ran
// without error.
TEST_F(ModEvents, EventFiredFollowsOnlyARunEventThatSomeModWants) {
    // Nobody registered event_fired: nothing is queued.
    useMods({{event("strike", 100)}});
    engine_->fireModEvent(context_, FiredEvent{0, "strike", Value()});
    engine_->deliverRaisedEvents(context_);
    EXPECT_EQ(calls().size(), 1U);

    // A failed event function: no event_fired.
    useMods({{event("strike", 100)}}, {"event_fired"});
    failCalls = true;
    host_.requests.clear();
    engine_->fireModEvent(context_, FiredEvent{0, "strike", Value()});
    // Switched off before the delivery, so the failure concerns the event's function alone. The
    // one call counted below is that function; nothing was queued after it.
    failCalls = false;
    engine_->deliverRaisedEvents(context_);
    EXPECT_EQ(calls().size(), 1U);

    // An undeclared name and a mod out of range run nothing.
    host_.requests.clear();
    engine_->fireModEvent(context_, FiredEvent{0, "unknown", Value()});
    // One mod is loaded, so its position is 0 and 4 lies outside the list.
    engine_->fireModEvent(context_, FiredEvent{4, "strike", Value()});
    EXPECT_TRUE(calls().empty());
}


// The classic events of a sample-data game's turn and then the mods' on the
// same seed: the mods' draws go on where the classic events stopped.
TEST(ModEventStream, ModEventsContinueTheClassicEventsStream) {
    std::shared_ptr<game::Rules const> const rules = game::testing::sampleStateRules();
    game::GameState start = game::testing::SampleStateBuilder(186).build(*rules, game::testing::SampleSizes{});
    start.options.event_frequency = 3;
    start.turn = game::kFirstEventTurn + 5;
    game::EventSeed const seed{0x186, 0x2a, 0x77, 0x1234};
    game::TurnSeams seams;

    // The classic events alone.
    game::GameState classic = start;
    game::TurnContext plain(*rules, classic);
    seams.fireScheduledEvents(plain, seed);
    seams.drawRandomEvents(plain, classic.turn, seed);
    game::RandomState const afterClassic = game::eventRandom(plain, seed);
    game::RandomState fromSeed;
    fromSeed.s0 = seed[0];
    fromSeed.s1 = seed[1];
    fromSeed.s2 = seed[2];
    fromSeed.s3 = seed[3];
    // Had the classic events drawn nothing, a mod event starting again from the seed would look
    // the same as one that goes on, and the test would prove nothing.
    ASSERT_NE(afterClassic, fromSeed);  // the classic events drew

    std::size_t living = 0;
    for (game::Empire const& empire : start.empires) living += empire.isAlive() ? 1 : 0;
    // From there the mods' single event takes two draws: its roll for the chance and its target
    // among the living empires.
    game::RandomState expected = afterClassic;
    (void)expected.below(100);
    // The position drawn is used as the empire's id, which holds as long as the living empires are
    // numbered from 0 without a gap.
    std::int64_t const target = static_cast<std::int64_t>(expected.below(living));

    // Plays the turn with the mod on a copy of the start, collects its calls in the caller's list
    // and returns the digest of the resulting state. State, host and engine are new each time, so
    // nothing carries over between the runs.
    auto withMods = [&](std::vector<Value>& calls) {
        game::GameState state = start;
        game::TurnContext context(*rules, state);
        mods::Package package = rulesPackage("tides");
        package.manifest.rules.events = {event("tide", 100, "empire")};
        ScriptedHost host;
        host.answer = [&](Value const& request, std::int64_t) -> Answer {
            if (request.find("call")->asString() == "load") {
                return Answer::success(loadAnswer({{registration("event", "tide")}}));
            }
            calls.push_back(request);
            return Answer::success(callAnswer());
        };
        // Declared after the state, the package and the host, the engine is destroyed before them.
        RulesEngine engine(*rules, state, {&package}, true, host);
        context.rulesHooks = &engine;
        seams.fireScheduledEvents(context, seed);
        seams.drawRandomEvents(context, state.turn, seed);
        // Has to follow the two classic steps, since the mods' draws start where theirs ended.
        context.rulesHooks->raiseEvents(context, seed);
        // The mod must not disturb the classic events: they and the empires' logs have to match
        // the run without mods.
        EXPECT_EQ(state.events, classic.events);
        for (std::size_t i = 0; i < state.empires.size(); ++i) {
            EXPECT_EQ(state.empires[i].turn_log, classic.empires[i].turn_log);
        }
        // The stream stands exactly two draws further than after the classic events.
        EXPECT_EQ(game::eventRandom(context, seed), expected);
        return game::stateDigest(state);
    };
    std::vector<Value> first;
    std::vector<Value> second;
    std::uint64_t const once = withMods(first);
    // A second run with the same seed must give the same digest, and further down the same calls,
    // so the outcome depends on nothing but state and seed.
    EXPECT_EQ(withMods(second), once);
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(*first[0].find("args")->find("event")->find("target"), targetOf("empire", target));
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace vastrel::sdk::detail
