// The effects on empires, colonies and vehicles, called through the effects
// dispatcher inside a rules call, over a new game of the sample data set.
// A fresh game has no designs and no vehicles yet, so the fixture draws a
// few designs from the sample components and builds vehicles of them.

#include "sdk/rules/object_effects.h"

#include "core/format.h"
#include "game/codec/state_digest.h"
#include "game/galaxy/galaxy_queries.h"
#include "game/galaxy/map_reading.h"
#include "game/newgame/sample_new_game.h"
#include "game/queries/vehicle_queries.h"
#include "game/research/research_fixture.h"
#include "game/rules/rules.h"
#include "game/support/proving_ground.h"
#include "game/turn/turn_context.h"
#include "script/interpreter.h"
#include "../scripted_rules_host.h"
#include "sdk/rules/effects.h"
#include "sdk/rules/mod_data.h"
#include "sdk/rules/rules_engine.h"
#include "sdk/codec/shared_records.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdk::detail {
namespace {

using namespace rulestest;

// 2^50 is 1125899906842624, the bound that refusals print for a points or millions argument. The
// same number is the upper limit of a store, so it serves both as the largest legal change and as
// the clamped result.
constexpr std::int64_t k2To50 = std::int64_t{1} << 50;
// The two ends of the 64-bit range are written straight into the state, because an effect refuses
// arguments this large. They put the clamping arithmetic where a plain addition would overflow.
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

// These ids are also the positions in state_.empires, so whole(0) and whole(1) in the arguments
// below mean the same two empires.
constexpr game::EmpireId kUs{0};
constexpr game::EmpireId kThem{1};
// Two areas of the sample data set without requirements, given a maximum
// of 2 and none.
constexpr std::uint32_t kAreaOfMaximum2 = 11;
// A maximumLevel of 0 means unlimited, not closed: a grant of three levels in this area goes
// through in full.
constexpr std::uint32_t kAreaWithoutMaximum = 13;

// The sample rule set is copied and changed here, so the shared sample keeps its own maximum
// levels. Using at() makes a sample with too few areas throw at once.
ruleset::Ruleset effectsRuleset() {
    ruleset::Ruleset ruleset = game::testing::sampleRuleset();
    ruleset.techAreas.at(kAreaOfMaximum2).maximumLevel = 2;
    ruleset.techAreas.at(kAreaWithoutMaximum).maximumLevel = 0;
    return ruleset;
}

// Built on the first call and then shared by the tests of the process. The object is const, so
// tests vary the game state, the mod or the call, and put nothing back here.
game::Rules const& effectsRules() {
    static game::Rules const rules(effectsRuleset(), game::testing::kSampleInstall);
    return rules;
}

Value map(Value::Map entries) { return Value(std::move(entries)); }
// Numbers go through an explicit 64-bit type, since a script value of another kind is treated
// differently: Value(true) in place of a number is a TypeError.
Value whole(std::int64_t number) { return Value(number); }

// Every test gets its own game, mod, engine and call record. The usual path is to set fields of
// state_ directly, call fx() or refused(), and then compare both the answer and the state. Tests
// that need another calling place change call_ before the effect runs.
class ObjectEffectsTest : public ::testing::Test {
protected:
    // context_ and engine_ are given state_ before it holds a game. The new game is then
    // move-assigned into the same object, so what they were given is still the right address.
    ObjectEffectsTest() : rules_(effectsRules()), context_(rules_, state_), engine_(rules_, state_, {&mod_}, true, host_) {
        auto made = game::newGame(rules_, game::testing::fourEmpires());
        EXPECT_TRUE(made.ok());
        if (made.ok()) state_ = std::move(made).value();
        // Colony slots run parallel to the galaxy's objects, and most tests need just one colony
        // of ours. The check on planet_ < 0 keeps the first match, even if the empire owns
        // several.
        for (std::optional<game::Colony> const& colony : state_.colonies) {
            if (colony && colony->owner == kUs && planet_ < 0) planet_ = colony->planet.value;
        }
        // A constructor cannot use the ASSERT macros, which return from the function. With no
        // colony found, the -1 becomes a huge index on the next line and at() throws instead of
        // reading outside the list.
        EXPECT_GE(planet_, 0);
        game::Object const& object = state_.galaxy.objects.at(static_cast<std::size_t>(planet_));
        // Vehicles are placed in the sector of our own colony, which is a location certain to
        // exist in this galaxy.
        here_ = game::Location{object.system, object.sector};
        using game::testing::addProvingDesign;
        // The counts add up to six components (2 + 2 + 1 + 1), and the repair test relies on that:
        // its damage lists have six entries. The cask gives the supply test a storage above 0.
        shipDesign_ = addProvingDesign(state_, rules_, kUs, "Frigate",
                                       {{"Ceramite Plating I", 2}, {"Ion Drive I", 2}, {"Supply Cask", 1},
                                        {"Pulse Lance I", 1}});
        baseDesign_ = addProvingDesign(state_, rules_, kUs, "Outpost Base", {{"Ceramite Plating I", 1}});
        // With a weapon as its sole component, this design has a supply storage of 0, which the
        // supply test asserts and then uses.
        fighterDesign_ = addProvingDesign(state_, rules_, kUs, "Light Fighter", {{"Pulse Lance I", 1}});
        // Owned by the other empire, so that create_vehicle can be asked to build a design that
        // exists but is not the builder's.
        theirDesign_ = addProvingDesign(state_, rules_, kThem, "Frigate", {{"Ceramite Plating I", 1}});
        // The id is kept instead of the reference. Tests look the vehicle up again through
        // vehicle(), so they do not depend on a reference outliving the creation of further
        // vehicles.
        ship_ = rules_.createVehicle(state_, kUs, shipDesign_, here_, -1).id;
        game::Vehicle& fighters = rules_.createVehicle(state_, kUs, fighterDesign_, here_, -1);
        // The group size is set by hand after creation, so this line does not touch the design's
        // built counter. Tests on that counter therefore compare with a value read beforehand.
        fighters.count = 4;
        fighters_ = fighters.id;
    }

    // Effects need an active rules call, which the scope provides for exactly as long as this
    // function runs, also when the effect throws. It has to be a named variable: an unnamed
    // temporary would be gone before applyEffect starts.
    Value fx(std::string_view name, Value::Map arguments) {
        RulesEngine::CallScope const scope(engine_, call_);
        return applyEffect(engine_, name, map(std::move(arguments)));
    }

    // "Type: message" of the refusal, or "applied".
    std::string refused(std::string_view name, Value::Map arguments) {
        // Only a script's own error type is turned into text. Any other exception passes through
        // and fails the test, so a crash inside an effect cannot pass for a refusal.
        try {
            (void)fx(name, std::move(arguments));
        } catch (script::NativeError const& error) {
            // The message already starts with the effect's name and usually the argument, so the
            // result reads like "ValueError: fx.damage: amount: 0 is outside 1 to 1000000000".
            return error.type() + ": " + error.what();
        }
        return "applied";
    }

    struct Refusal {
        Value::Map arguments;
        std::string refusal;  // how the text starts
    };
    // Each call is refused with its text, and none of them changes the game.
    void expectRefusals(std::string_view name, std::vector<Refusal> const& cases) {
        // One digest before and one after cover the whole list of cases. A failure here says that
        // some case changed the game, not which one; the test over all effects compares after each
        // call for that reason.
        std::uint64_t const before = game::stateDigest(state_);
        for (Refusal const& c : cases) {
            std::string const refusal = refused(name, c.arguments);
            // Comparing just the start lets a case leave out the tail of a message. A refusal
            // shorter than the expected text, such as "applied", comes back whole from substr and
            // simply fails to match.
            EXPECT_EQ(refusal.substr(0, c.refusal.size()), c.refusal) << refusal;
        }
        EXPECT_EQ(game::stateDigest(state_), before);
    }

    game::Empire& us() { return state_.empires[0]; }
    // The slot is dereferenced without a check, so this holds only while the planet has a colony.
    // After replace_galaxy the slots are empty and this must not be called.
    game::Colony& colony() { return *state_.colonies[static_cast<std::size_t>(planet_)]; }
    // Destroyed and removed vehicles can still be looked up here: their record stays in the state
    // with a count of 0, and tests read that count.
    game::Vehicle& vehicle(game::VehicleId id) { return *state_.findVehicle(id); }
    Value planet() const { return whole(planet_); }

    // The titles of the empire's log entries that hold the text.
    std::vector<std::string> logTexts(game::Empire const& empire, std::string_view holding) const {
        // Texts are gathered in the order of the log, so a test can compare the result with a list
        // and check the order of the entries as well as their number.
        std::vector<std::string> texts;
        for (game::LogEntry const& entry : empire.turn_log) {
            if (entry.text.find(holding) != std::string::npos) texts.push_back(entry.text);
        }
        return texts;
    }

    // Members are constructed in the order of declaration, whatever the constructor's list says.
    // context_ and engine_ are built from rules_, state_, mod_ and host_, so those have to stay
    // above them.
    game::Rules const& rules_;
    game::GameState state_;
    game::TurnContext context_;
    // The engine receives a pointer to this package, so a test may declare options or events in
    // its manifest after the engine has been built. Its name, "effects", appears in refusals and
    // as the owner of stored mod data.
    mods::Package mod_ = rulesPackage("effects");
    ScriptedHost host_;
    RulesEngine engine_;
    // Effects that are bound to certain calls look at the kind and name held here. As it stands, a
    // turn_start hook, set_option, victory and replace_galaxy are refused; tests overwrite name or
    // kind to let them run.
    RulesCall call_{&context_, 0, "hook", "turn_start"};
    // -1 marks that no planet has been found yet, which the constructor's search and its check
    // both rely on.
    std::int32_t planet_ = -1;
    game::Location here_;
    std::int32_t shipDesign_ = -1;
    std::int32_t baseDesign_ = -1;
    std::int32_t fighterDesign_ = -1;
    std::int32_t theirDesign_ = -1;
    game::VehicleId ship_;
    game::VehicleId fighters_;
};

// add_resources answers the change that really took place, not the one asked for, while
// add_research and add_intelligence answer the new total. All three clamp the store silently but
// refuse an argument beyond 2^50 either way.
TEST_F(ObjectEffectsTest, ResourcesAndPointsAreHeldBetween0And2To50WithoutOverflow) {
    struct Case {
        char const* label;
        // store is the value before the call and left the one after it. answer is left minus store
        // wherever that fits: for 200 and -500 the store ends at 0 and the answer is -200.
        std::int64_t store;
        std::int64_t change;
        std::int64_t left;
        std::int64_t answer;
    };
    // A store already above the limit is pulled down to it even by a gain, so the third answer is
    // negative. In the fourth, 0 minus -2^63 is one more than the largest 64-bit number, which is
    // why the expected answer stops there.
    std::vector<Case> const cases{
        {"a loss larger than the store", 200, -500, 0, -200},
        {"a gain up to the limit", 10, k2To50, k2To50, k2To50 - 10},
        {"a store far above the limit", kMax64, k2To50, k2To50, k2To50 - kMax64},
        // The true difference, 2^63, does not fit: the answer saturates.
        {"a store at the 64-bit minimum", kMin64, -1, 0, kMax64},
        {"nothing", 7, 0, 7, 0},
    };
    for (Case const& c : cases) {
        // The third resource is 5 and its argument is None. It must come out as 5 with an answer
        // of 0, which shows that None counts as no change.
        us().stored = game::Resources{c.store, c.store, 5};
        Value const answer = fx("add_resources", {{"empire", whole(0)}, {"minerals", whole(c.change)},
                                                  {"organics", whole(c.change)}, {"radioactives", Value()}});
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of macro arguments. The same form recurs throughout these tests.
        EXPECT_EQ(us().stored, (game::Resources{c.left, c.left, 5})) << c.label;
        EXPECT_EQ(answer, encodeResources(game::Resources{c.answer, c.answer, 0})) << c.label;
    }
    us().research.points = 1;
    EXPECT_EQ(fx("add_research", {{"empire", whole(0)}, {"points", whole(-1)}}), whole(0));
    EXPECT_EQ(us().research.points, 0);
    // The largest number plus 2^50 would wrap to a negative total if it were added plainly, and
    // the clamp would then give 0 instead of 2^50. The intelligence case two lines on is the
    // mirror image at the lower end.
    us().research.points = kMax64;
    EXPECT_EQ(fx("add_research", {{"empire", whole(0)}, {"points", whole(k2To50)}}), whole(k2To50));
    us().intelligence.points = kMin64;
    EXPECT_EQ(fx("add_intelligence", {{"empire", whole(0)}, {"points", whole(-k2To50)}}), whole(0));
    us().intelligence.points = 40;
    EXPECT_EQ(fx("add_intelligence", {{"empire", whole(0)}, {"points", whole(2)}}), whole(42));
    EXPECT_EQ(us().intelligence.points, 42);
    // One more than the limit as an argument is an error, not something to clamp. Scripts thus
    // learn of a wrong number, while a store that merely runs full is no error.
    EXPECT_EQ(refused("add_research", {{"empire", whole(0)}, {"points", whole(k2To50 + 1)}}),
              "ValueError: fx.add_research: points: 1125899906842625 is outside -1125899906842624 to "
              "1125899906842624");
}

// The answer is the level reached, not the number of levels gained. Each level gained brings its
// own log entry and its own hook call: one in the area with a maximum and three in the other,
// hence the total of four.
TEST_F(ObjectEffectsTest, GrantTechRaisesOneLevelAtATimeUpToAnAreasMaximum) {
    game::testing::CapturingHooks hooks;
    // The context points at a local object from here on, so no rules may run through it after the
    // test body has returned.
    context_.rulesHooks = &hooks;
    // The list is made long enough for every area first, because the next line writes to it by
    // index.
    us().research.tech_levels.resize(rules_.techAreas.size(), 0);
    us().research.tech_levels[kAreaOfMaximum2] = 1;
    us().turn_log.clear();
    // From level 1 with a maximum of 2, only one of the three levels asked for fits. The other two
    // are dropped without an error and without log entries.
    EXPECT_EQ(fx("grant_tech", {{"empire", whole(0)}, {"area", whole(kAreaOfMaximum2)}, {"levels", whole(3)}}),
              whole(2));
    EXPECT_EQ(us().research.level(kAreaOfMaximum2), 2);
    EXPECT_EQ(logTexts(us(), "is now at level"), (std::vector<std::string>{"Cargo Logistics is now at level 2 (a "
                                                                           "mod's rules)."}));

    us().turn_log.clear();
    // The starting level comes from the new game and is read instead of assumed, so the
    // expectations below are relative to it.
    std::int32_t const start = us().research.level(kAreaWithoutMaximum);
    EXPECT_EQ(fx("grant_tech", {{"empire", whole(0)}, {"area", whole(kAreaWithoutMaximum)}, {"levels", whole(3)}}),
              whole(start + 3));
    std::vector<std::string> expected;
    // The expected entries are listed in rising order. A single entry for the final level, or the
    // three in another order, would fail the comparison.
    for (std::int32_t level = start + 1; level <= start + 3; ++level) {
        expected.push_back("Alien Ecology is now at level " + std::to_string(level) + " (a mod's rules).");
    }
    EXPECT_EQ(logTexts(us(), "is now at level"), expected);
    // tech_researched ran once a level.
    EXPECT_EQ(std::count_if(hooks.calls.begin(), hooks.calls.end(),
                            [](auto const& c) { return c.hook == game::RulesHook::TechResearched; }),
              4);

    // The default is one level; an empire's list that does not reach the
    // area counts as level 0.
    state_.empires[1].research.tech_levels.clear();
    EXPECT_EQ(fx("grant_tech", {{"empire", whole(1)}, {"area", whole(kAreaOfMaximum2)}}), whole(1));
    // A closed area stays as it is.
    state_.options.tech_areas_allowed.assign(rules_.techAreas.size(), 1);
    // All areas are opened before this one is closed, so the list has an entry for each area and
    // nothing but this 0 can stop the grant.
    state_.options.tech_areas_allowed[kAreaWithoutMaximum] = 0;
    // A closed area is not an error: the answer is the present level, start + 3 from the grant
    // above, although one more level was asked for.
    EXPECT_EQ(fx("grant_tech", {{"empire", whole(0)}, {"area", whole(kAreaWithoutMaximum)}}), whole(start + 3));
}

// The answer is the change that took place, in millions. Without a race the change is to the
// owner's own people. Losses are limited by what that race has, gains by the room left in the
// colony, and a loss that would leave nobody is refused outright.
TEST_F(ObjectEffectsTest, PopulationChangesKeepSomebodyAndStayWithinTheLimit) {
    auto groups = [&] { return colony().population; };
    colony().population = {{kUs, 5}};
    // Taking 5 of 5 would empty the colony, so the call is refused and the group stays at 5. The
    // same loss goes through further down, where another race stays behind.
    EXPECT_EQ(refused("change_population", {{"colony", planet()}, {"millions", whole(-5)}}),
              "ValueError: fx.change_population: millions: the colony would have nobody left");
    EXPECT_EQ(groups(), (game::PopulationGroups{{kUs, 5}}));

    colony().population = {{kUs, 5}, {kThem, 3}};
    EXPECT_EQ(fx("change_population", {{"colony", planet()}, {"millions", whole(-5)}}), whole(-5));
    // A group that falls to 0 leaves the list instead of staying as an empty entry, so later code
    // sees only races that are present.
    EXPECT_EQ(groups(), (game::PopulationGroups{{kThem, 3}}));
    // Only the race's own people go: the owner has none left to take.
    EXPECT_EQ(fx("change_population", {{"colony", planet()}, {"millions", whole(-2)}}), whole(0));
    // With the race named, 2 of the other empire's 3 go and 1 stays. The call before it asked for
    // the same loss without a race and changed nothing.
    EXPECT_EQ(fx("change_population", {{"colony", planet()}, {"millions", whole(-2)}, {"race", whole(1)}}),
              whole(-2));
    EXPECT_EQ(groups(), (game::PopulationGroups{{kThem, 1}}));

    // The owner's people alone: the limit is the owner's race's.
    colony().population = {{kUs, 100}};
    // The limit is worked out for the colony as it stands, so it is measured with only the owner's
    // people present. The assertion after the population is set again checks that the number of
    // people does not move it.
    std::int64_t const limit = rules_.maxPopulation(state_, colony());
    // Keeps limit - 10 a clearly positive population, so that the cases below have both people and
    // exactly 10 of room.
    ASSERT_GT(limit, 20);
    colony().population = {{kUs, limit - 10}};
    ASSERT_EQ(rules_.maxPopulation(state_, colony()), limit);
    // A race new to the colony comes last, as much as there is room for.
    EXPECT_EQ(fx("change_population", {{"colony", planet()}, {"millions", whole(25)}, {"race", whole(2)}}),
              whole(10));
    // Of the 25 asked for, only the 10 up to the limit arrive. The new race is appended after the
    // owner's group, and the order matters here because the lists are compared entry by entry.
    EXPECT_EQ(groups(), (game::PopulationGroups{{kUs, limit - 10}, {game::EmpireId{2}, 10}}));
    // The colony is now exactly full, so a gain is accepted but adds 0. Running out of room is no
    // error, unlike emptying the colony.
    EXPECT_EQ(fx("change_population", {{"colony", planet()}, {"millions", whole(10)}}), whole(0));
    EXPECT_EQ(groups(), (game::PopulationGroups{{kUs, limit - 10}, {game::EmpireId{2}, 10}}));

    // A colony that is empty already refuses a loss with the same text, while a gain starts a new
    // group for the owner.
    colony().population.clear();
    EXPECT_EQ(refused("change_population", {{"colony", planet()}, {"millions", whole(-1)}}),
              "ValueError: fx.change_population: millions: the colony would have nobody left");
    EXPECT_EQ(fx("change_population", {{"colony", planet()}, {"millions", whole(7)}}), whole(7));
    EXPECT_EQ(groups(), (game::PopulationGroups{{kUs, 7}}));
    // The game has four empires, so race 9 does not exist. The refusal names the argument race,
    // although the number is checked against the empires.
    EXPECT_EQ(refused("change_population", {{"colony", planet()}, {"millions", whole(1)}, {"race", whole(9)}}),
              "ValueError: fx.change_population: race: no empire 9");
}

// change_happiness works on the stored anger with the sign turned round: a gain in happiness
// lowers anger. Its answer is the new anger, held between 0 and an upper end that depends on
// whether the colony is a homeworld.
TEST_F(ObjectEffectsTest, HappinessTypePlagueAndTheirRefusals) {
    // The expected 80 on the next line holds for a homeworld only. With the flag cleared further
    // down, the same change of -1000 reaches 100.
    ASSERT_EQ(colony().homeworld, 1);
    EXPECT_EQ(fx("change_happiness", {{"colony", planet()}, {"change", whole(-1000)}}), whole(80));
    EXPECT_EQ(fx("change_happiness", {{"colony", planet()}, {"change", whole(1000)}}), whole(0));
    colony().homeworld = 0;
    EXPECT_EQ(fx("change_happiness", {{"colony", planet()}, {"change", whole(-1000)}}), whole(100));
    // From an anger of 100, a gain of 30 in happiness leaves 70.
    EXPECT_EQ(fx("change_happiness", {{"colony", planet()}, {"change", whole(30)}}), whole(70));
    EXPECT_EQ(colony().anger, 70);

    ASSERT_FALSE(us().colony_types.empty());
    std::string const type = us().colony_types.back();
    EXPECT_EQ(fx("set_colony_type", {{"colony", planet()}, {"type", Value(type)}}), Value());
    EXPECT_EQ(colony().colony_type, type);
    // Two leading spaces are enough for a refusal: the type has to match an entry of the owner's
    // list exactly. set_planet is more lenient about a size written this way.
    std::string const shouted = "  " + type;
    EXPECT_EQ(refused("set_colony_type", {{"colony", planet()}, {"type", Value(shouted)}}),
              "ValueError: fx.set_colony_type: type: '" + shouted + "' is not one of the owner's colony types");

    // Planet 0 has no colony either, yet the missing level is what gets reported, so arguments are
    // checked for presence before the colony is looked up. The next case supplies the level and
    // gets the refusal about the colony.
    EXPECT_EQ(refused("set_plague", {{"colony", whole(0)}}), "ValueError: fx.set_plague: level: missing");
    EXPECT_EQ(refused("set_plague", {{"colony", whole(0)}, {"level", whole(3)}}),
              "ValueError: fx.set_plague: colony: no colony on planet 0");
    EXPECT_EQ(fx("set_plague", {{"colony", planet()}, {"level", whole(3)}}), Value());
    EXPECT_EQ(colony().plague_level, 3);
}

// add_facility answers the position of the new facility in the colony's list, and remove_facility
// answers the facility number that stood at the given position.
TEST_F(ObjectEffectsTest, FacilitiesAreAddedIntoFreeSlotsAndRemovedByPosition) {
    colony().facilities.clear();
    // The expected colony is built by hand: the facility is appended and the detection values are
    // worked out anew. Comparing the whole colony then shows that the effect does the same two
    // things and changes no other field.
    game::Colony expected = colony();
    expected.facilities.push_back(5);
    (void)rules_.updateColonyDetection(expected);
    EXPECT_EQ(fx("add_facility", {{"colony", planet()}, {"facility", whole(5)}}), whole(0));
    EXPECT_EQ(colony(), expected);
    EXPECT_EQ(fx("add_facility", {{"colony", planet()}, {"facility", whole(7)}}), whole(1));
    EXPECT_EQ(fx("add_facility", {{"colony", planet()}, {"facility", whole(9)}}), whole(2));

    // Removing position 1 of {5, 7, 9} answers 7 and closes the gap, so 9 moves from position 2 to
    // 1. A script that removes several has to allow for positions shifting.
    EXPECT_EQ(fx("remove_facility", {{"colony", planet()}, {"index", whole(1)}}), whole(7));
    EXPECT_EQ(colony().facilities, (std::vector<std::int32_t>{5, 9}));
    // Position 2 was valid before the removal above and is now one past the end.
    EXPECT_EQ(refused("remove_facility", {{"colony", planet()}, {"index", whole(2)}}),
              "ValueError: fx.remove_facility: index: the colony has 2 facilities");
    // Facility numbers are positions in the data set, so the size of the list is the smallest
    // number that does not exist.
    std::string const beyond = std::to_string(rules_.facilities.size());
    EXPECT_EQ(refused("add_facility", {{"colony", planet()}, {"facility", whole(static_cast<std::int64_t>(rules_.facilities.size()))}}),
              "ValueError: fx.add_facility: facility: no facility " + beyond);

    // Every slot is filled with facility 0, up to the number the rules allow this colony. Facility
    // 1 is a valid number, so the lack of a slot is the only thing left to refuse.
    colony().facilities.assign(static_cast<std::size_t>(rules_.maxFacilities(state_, colony())), 0);
    EXPECT_EQ(refused("add_facility", {{"colony", planet()}, {"facility", whole(1)}}),
              "ValueError: fx.add_facility: the colony has no free facility slot");
}

// The answer is true when the blow destroyed the vehicle and false when something is left. A group
// counts as one vehicle: destroying all four fighters calls the hook once.
TEST_F(ObjectEffectsTest, DamageThatDestroysRunsTheHookOnceAndAnswersTrue) {
    game::testing::CapturingHooks hooks;
    context_.rulesHooks = &hooks;
    // The hooks are counted afresh at each use, so the expected numbers are running totals: 1
    // after the ship and 2 after the fighters.
    auto destroyedHooks = [&] {
        return std::count_if(hooks.calls.begin(), hooks.calls.end(),
                             [](auto const& c) { return c.hook == game::RulesHook::VehicleDestroyed; });
    };
    EXPECT_EQ(fx("damage", {{"vehicle", whole(ship_.value)}, {"amount", whole(1'000'000)}}), Value(true));
    EXPECT_EQ(destroyedHooks(), 1);
    // The record stays, with a count of 0. The next call shows that effects treat such a record as
    // no vehicle at all, so a script cannot destroy it twice.
    EXPECT_EQ(vehicle(ship_).count, 0);
    EXPECT_EQ(refused("damage", {{"vehicle", whole(ship_.value)}, {"amount", whole(1)}}),
              "ValueError: fx.damage: vehicle: no vehicle " + std::to_string(ship_.value));

    EXPECT_EQ(fx("damage", {{"vehicle", whole(fighters_.value)}, {"amount", whole(1'000'000'000)},
                            {"cause", Value("Swallowed by a rift.")}}),
              Value(true));
    EXPECT_EQ(destroyedHooks(), 2);
    // The cause ends up in the owner's log, in exactly one entry for the whole group.
    EXPECT_EQ(logTexts(us(), "Swallowed by a rift.").size(), 1U);
    // An amount of 0 is out of range as well, but the refusal is about the vehicle, which is
    // looked up first. The same amount on a vehicle that exists gives the range error below.
    EXPECT_EQ(refused("damage", {{"vehicle", whole(fighters_.value)}, {"amount", whole(0)}}),
              "ValueError: fx.damage: vehicle: no vehicle " + std::to_string(fighters_.value));

    // The earlier vehicles are both gone, so a fresh ship is needed to reach the checks on amount
    // and cause, and to show a hit that does not destroy.
    game::VehicleId const sturdy = rules_.createVehicle(state_, kUs, shipDesign_, here_, -1).id;
    EXPECT_EQ(refused("damage", {{"vehicle", whole(sturdy.value)}, {"amount", whole(0)}}),
              "ValueError: fx.damage: amount: 0 is outside 1 to 1000000000");
    EXPECT_EQ(refused("damage", {{"vehicle", whole(sturdy.value)}, {"amount", whole(1)},
                                 {"cause", Value(std::string(201, 'x'))}}),
              "ValueError: fx.damage: cause: longer than 200 bytes");
    EXPECT_EQ(fx("damage", {{"vehicle", whole(sturdy.value)}, {"amount", whole(1)}}), Value(false));
    // The two refused calls and the hit that was survived leave the total at 2.
    EXPECT_EQ(destroyedHooks(), 2);
}

// The allowance counts components, not points of damage, and a chosen component is repaired
// completely. The answer is the number of components repaired.
TEST_F(ObjectEffectsTest, RepairWalksTheDamageInOrderWithinItsAllowance) {
    auto damage = [&] { return vehicle(ship_).component_damage; };
    // One entry for each of the design's six components, with 0 for an undamaged one.
    vehicle(ship_).component_damage = {0, 4, 0, 2, 9, 0};
    EXPECT_EQ(fx("repair", {{"vehicle", whole(ship_.value)}, {"components", whole(0)}}), whole(0));
    EXPECT_EQ(damage(), (game::ComponentDamage{0, 4, 0, 2, 9, 0}));
    // An allowance of 2 goes to positions 1 and 3, the first two that are damaged, and clears 4
    // and 2 points. The zeros between them use up nothing, and the 9 at position 4 is left.
    EXPECT_EQ(fx("repair", {{"vehicle", whole(ship_.value)}, {"components", whole(2)}}), whole(2));
    EXPECT_EQ(damage(), (game::ComponentDamage{0, 0, 0, 0, 9, 0}));
    vehicle(ship_).component_damage = {3, 0, 1, 1, 0, 0};
    // Without an allowance everything is repaired. The answer is 3 components, although the damage
    // adds up to 5 points.
    EXPECT_EQ(fx("repair", {{"vehicle", whole(ship_.value)}}), whole(3));
    // Round brackets give six entries of 0. Braces would give a list holding the two numbers 6 and
    // 0.
    EXPECT_EQ(damage(), (game::ComponentDamage(6, 0)));
    // -1 is the lowest number the argument takes, so -2 is the first to be refused at that end.
    EXPECT_EQ(refused("repair", {{"vehicle", whole(ship_.value)}, {"components", whole(-2)}}),
              "ValueError: fx.repair: components: -2 is outside -1 to 1000000");
}

// The answer is the supply after the change. From 10, a loss of 25 stops at 0, and a gain of 7
// then gives 7.
TEST_F(ObjectEffectsTest, SupplyIsHeldBetween0AndTheStorage) {
    std::int64_t const storage = rules_.supplyStorage(state_, vehicle(ship_));
    ASSERT_GT(storage, 0);
    vehicle(ship_).supply = 10;
    EXPECT_EQ(fx("change_supply", {{"vehicle", whole(ship_.value)}, {"amount", whole(-25)}}), whole(0));
    EXPECT_EQ(fx("change_supply", {{"vehicle", whole(ship_.value)}, {"amount", whole(7)}}), whole(7));
    // The supply is set far above the storage, and adding 2^50 to it plainly would overflow. The
    // result must be the storage itself.
    vehicle(ship_).supply = kMax64;
    EXPECT_EQ(fx("change_supply", {{"vehicle", whole(ship_.value)}, {"amount", whole(k2To50)}}), whole(storage));
    EXPECT_EQ(vehicle(ship_).supply, storage);

    // A vehicle without storage has both ends of the range at 0, so gains and losses alike are
    // accepted and leave it at 0.
    ASSERT_EQ(rules_.supplyStorage(state_, vehicle(fighters_)), 0);
    for (std::int64_t const amount : {std::int64_t{5}, k2To50, -k2To50}) {
        EXPECT_EQ(fx("change_supply", {{"vehicle", whole(fighters_.value)}, {"amount", whole(amount)}}), whole(0));
        EXPECT_EQ(vehicle(fighters_).supply, 0);
    }
}

// The answer is the id of the new vehicle. Units are built as one group with a count, while a ship
// design makes a single ship at a time and its count argument takes nothing but 1.
TEST_F(ObjectEffectsTest, CreateVehicleBuildsOneShipOrAGroupOfUnits) {
    Value const location = map({{"system", whole(here_.system.value)}, {"x", whole(here_.sector.x)},
                                {"y", whole(here_.sector.y)}});
    EXPECT_EQ(refused("create_vehicle",
                      {{"empire", whole(0)}, {"design", whole(shipDesign_)}, {"location", location}, {"count", whole(2)}}),
              "ValueError: fx.create_vehicle: count: 2 is outside 1 to 1");
    // Read beforehand, since only the increase matters: a group of five adds 5 to the design's
    // counter, not 1 for the group.
    std::int32_t const builtBefore = state_.designs[static_cast<std::size_t>(fighterDesign_)].built;
    Value const group =
        fx("create_vehicle", {{"empire", whole(0)}, {"design", whole(fighterDesign_)}, {"location", location},
                              {"count", whole(5)}});
    game::Vehicle const* const made = state_.findVehicle(game::VehicleId{static_cast<std::int32_t>(group.asInt())});
    // An assertion, because the checks below go through this pointer.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->count, 5);
    EXPECT_EQ(made->owner, kUs);
    EXPECT_EQ(made->location, here_);
    EXPECT_EQ(state_.designs[static_cast<std::size_t>(fighterDesign_)].built, builtBefore + 5);

    // Without a count, one vehicle is built.
    Value const base = fx("create_vehicle", {{"empire", whole(0)}, {"design", whole(baseDesign_)}, {"location", location}});
    EXPECT_EQ(state_.findVehicle(game::VehicleId{static_cast<std::int32_t>(base.asInt())})->count, 1);

    // The limit counts ships and bases, not units.
    state_.options.max_ships_per_player = rules_.shipAndBaseCount(state_, kUs);
    EXPECT_EQ(refused("create_vehicle", {{"empire", whole(0)}, {"design", whole(shipDesign_)}, {"location", location}}),
              "ValueError: fx.create_vehicle: the empire has reached its limit on ships");
    // The call may succeed or be refused for some other reason. The test claims only that the
    // limit on ships is not what stops a group of units.
    EXPECT_NE(refused("create_vehicle",
                      {{"empire", whole(0)}, {"design", whole(fighterDesign_)}, {"location", location}}),
              "ValueError: fx.create_vehicle: the empire has reached its limit on ships");
    // A limit of 0 really means no ships, not an unlimited number: the other empire, for which the
    // fixture builds nothing, is refused its first.
    state_.options.max_ships_per_player = 0;
    EXPECT_EQ(refused("create_vehicle", {{"empire", whole(1)}, {"design", whole(theirDesign_)}, {"location", location}}),
              "ValueError: fx.create_vehicle: the empire has reached its limit on ships");

    // The limit is still 0 here, yet the refusal is about the design, so the design and its owner
    // are checked before the limit. The hull check below comes before it as well.
    EXPECT_EQ(refused("create_vehicle", {{"empire", whole(0)}, {"design", whole(theirDesign_)}, {"location", location}}),
              "ValueError: fx.create_vehicle: design: no design " + std::to_string(theirDesign_) + " of the " +
                  us().name);
    // Hull numbers are positions in the data set's vehicle sizes, so the size of that list is one
    // past the last valid hull. The design itself is still ours.
    state_.designs.edit()[static_cast<std::size_t>(shipDesign_)].hull = static_cast<std::int32_t>(rules_.vehicleSizes.size());
    EXPECT_EQ(refused("create_vehicle", {{"empire", whole(0)}, {"design", whole(shipDesign_)}, {"location", location}}),
              "ValueError: fx.create_vehicle: design: its hull is not in the data set");
}

// Removal differs from destruction by damage: the vehicle vanishes without a hook and without
// counting as a loss of its design.
TEST_F(ObjectEffectsTest, RemovedVehiclesAreGoneWithoutAHook) {
    game::testing::CapturingHooks hooks;
    context_.rulesHooks = &hooks;
    std::int32_t const lostBefore = state_.designs[static_cast<std::size_t>(fighterDesign_)].lost;
    EXPECT_EQ(fx("remove_vehicle", {{"vehicle", whole(fighters_.value)}}), Value());
    EXPECT_EQ(vehicle(fighters_).count, 0);
    // The group's stacks are cleared along with its count, so nothing of the units is left in the
    // record.
    EXPECT_TRUE(vehicle(fighters_).stacks.empty());
    // No hook of any kind may have run, which is stricter than looking for the one about destroyed
    // vehicles.
    EXPECT_TRUE(hooks.calls.empty());
    EXPECT_EQ(state_.designs[static_cast<std::size_t>(fighterDesign_)].lost, lostBefore);
    EXPECT_EQ(refused("remove_vehicle", {{"vehicle", whole(fighters_.value)}}),
              "ValueError: fx.remove_vehicle: vehicle: no vehicle " + std::to_string(fighters_.value));
}

TEST_F(ObjectEffectsTest, EveryRefusalLeavesTheGameAsItWas) {
    // Arguments that are otherwise sound.
    Value const location = map({{"system", whole(here_.system.value)}, {"x", whole(here_.sector.x)},
                                {"y", whole(here_.sector.y)}});
    Value const ship = whole(ship_.value);
    struct Case {
        char const* effect;
        Value::Map arguments;
        char const* refusal;
    };
    // One case for each effect, with arguments that are sound except for a single fault, so the
    // text shows which check caught it. The number of facilities in the remove_facility case comes
    // from the sample game's homeworld.
    std::vector<Case> const cases{
        {"add_resources", {{"empire", whole(0)}, {"minerals", whole(1)}, {"organics", Value(true)}},
         "TypeError: fx.add_resources: organics: expected a whole number"},
        {"add_research", {{"empire", whole(4)}, {"points", whole(1)}}, "ValueError: fx.add_research: empire: no empire 4"},
        {"add_intelligence", {{"empire", whole(0)}}, "ValueError: fx.add_intelligence: points: missing"},
        {"grant_tech", {{"empire", whole(0)}, {"area", whole(22)}, {"levels", whole(1)}},
         "ValueError: fx.grant_tech: area: no tech area 22"},
        {"change_population", {{"colony", planet()}, {"millions", whole(-k2To50 - 1)}},
         "ValueError: fx.change_population: millions: -1125899906842625 is outside -1125899906842624 to "
         "1125899906842624"},
        {"change_happiness", {{"colony", planet()}, {"change", whole(1001)}},
         "ValueError: fx.change_happiness: change: 1001 is outside -1000 to 1000"},
        {"set_colony_type", {{"colony", planet()}, {"type", Value(std::string(4097, 'a'))}},
         "ValueError: fx.set_colony_type: type: longer than 4096 bytes"},
        {"set_plague", {{"colony", planet()}, {"level", whole(1001)}},
         "ValueError: fx.set_plague: level: 1001 is outside 0 to 1000"},
        {"add_facility", {{"colony", planet()}, {"facility", whole(999)}},
         "ValueError: fx.add_facility: facility: no facility 999"},
        {"remove_facility", {{"colony", planet()}, {"index", whole(99)}},
         "ValueError: fx.remove_facility: index: the colony has 12 facilities"},
        {"damage", {{"vehicle", ship}, {"amount", whole(1)}, {"cause", whole(5)}},
         "TypeError: fx.damage: cause: expected text"},
        {"repair", {{"vehicle", whole(987)}}, "ValueError: fx.repair: vehicle: no vehicle 987"},
        {"change_supply", {{"vehicle", ship}}, "ValueError: fx.change_supply: amount: missing"},
        {"create_vehicle", {{"empire", whole(0)}, {"design", whole(fighterDesign_)}, {"location", Value()}},
         "TypeError: fx.create_vehicle: location: expected a location {system, x, y}"},
        {"remove_vehicle", {{"vehicle", Value("ship")}}, "TypeError: fx.remove_vehicle: vehicle: expected a whole number"},
        {"set_mod_data", {{"target", Value("game")}, {"value", whole(1)}},
         "ValueError: fx.set_mod_data: target: expected {kind, id} or None (the game)"},
        {"log", {{"empire", whole(0)}, {"text", Value("x")}, {"colour", whole(1)}}, "TypeError: fx.log: no argument 'colour'"},
        {"rename", {{"kind", Value("system")}, {"id", whole(0)}}, "ValueError: fx.rename: name: missing"},
        {"set_option", {{"name", Value("no_ruins")}, {"value", Value(true)}},
         "RuntimeError: fx.set_option works only in new_game"},
        {"victory", {{"empire", whole(0)}},
         "RuntimeError: fx.victory works only in check_victory, turn_end, a victory condition or an objective's "
         "action"},
        {"fire_event", {{"name", Value("none declared")}},
         "ValueError: fx.fire_event: name: the mod effects declares no event 'none declared'"},
        {"set_treaty", {{"empire", whole(0)}, {"other", whole(3)}, {"treaty", Value("war")}},
         "ValueError: fx.set_treaty: other: the Drifter Flotilla is no more"},
        {"set_planet", {{"planet", whole(-1)}, {"minerals", whole(5)}},
         "ValueError: fx.set_planet: planet: -1 is outside 0 to 4294967295"},
        {"link_systems", {{"a", whole(0)}, {"b", whole(0)}},
         "ValueError: fx.link_systems: b: a system is not linked to itself"},
        {"replace_galaxy", {{"map", Value("")}}, "RuntimeError: fx.replace_galaxy works only in generate_galaxy"},
    };
    // A new effect in the table fails here until it gets a case of its own. The test compares
    // numbers only, so a case given twice would hide one that is absent.
    ASSERT_EQ(cases.size(), effectTable().size());
    // The fourth empire is made dead before the digest is taken. The set_treaty case and the last
    // check of this test depend on it.
    state_.empires[3].alive = 0;
    std::uint64_t const before = game::stateDigest(state_);
    for (Case const& c : cases) {
        EXPECT_EQ(refused(c.effect, c.arguments), c.refusal) << c.effect;
        // Comparing after every call names the effect that changed the game. The same digest
        // serves for the whole loop, since no call may leave a trace.
        EXPECT_EQ(game::stateDigest(state_), before) << c.effect;
        // An unknown argument is refused before anything is read, though
        // only after the check of where the effect may run.
        Value::Map extra = c.arguments;
        // The unknown argument is put in front. The log case already has an unknown 'colour', and
        // the first one in order is reported, so behind it 'bogus' would not appear in the text.
        extra.insert(extra.begin(), script::Entry{"bogus", whole(1)});
        // An effect called from the wrong place keeps its RuntimeError whatever its arguments are.
        // For the other effects this stays empty and the message about the unknown argument is
        // expected.
        std::string const where = std::string_view(c.refusal).starts_with("RuntimeError") ? c.refusal : "";
        EXPECT_EQ(refused(c.effect, extra),
                  where.empty() ? std::string("TypeError: fx.") + c.effect + ": no argument 'bogus'" : where);
        EXPECT_EQ(game::stateDigest(state_), before) << c.effect;
    }
    EXPECT_EQ(refused("add_resources", {{"empire", whole(3)}}), "ValueError: fx.add_resources: empire: the " +
                                                                    state_.empires[3].name + " is no more");
    EXPECT_EQ(game::stateDigest(state_), before);
}


// Data is kept per mod and per target. A call without a target writes the game's own value, which
// is read back here under the kind "game" with the id -1.
TEST_F(ObjectEffectsTest, SetModDataKeepsOnTheGameWithoutATargetAndAnEmptyMapRemovesIt) {
    (void)fx("set_mod_data", {{"value", map({{"round", whole(3)}})}});
    EXPECT_EQ(readModData(state_, "effects", "game", -1), map({{"round", whole(3)}}));
    (void)fx("set_mod_data", {{"target", map({{"kind", Value("empire")}, {"id", whole(1)}})},
                              {"value", Value("theirs")}});
    EXPECT_EQ(readModData(state_, "effects", "empire", 1), Value("theirs"));
    (void)fx("set_mod_data", {{"value", map({})}});
    // The game's value now reads as an empty map, while the empire's value is untouched.
    EXPECT_EQ(readModData(state_, "effects", "game", -1), map({}));
    EXPECT_EQ(readModData(state_, "effects", "empire", 1), Value("theirs"));

    // A target has to be a map with a kind that is not empty. This case, with an empty kind and no
    // id, and the plain number after it get the same text, since neither says what the data
    // belongs to.
    EXPECT_EQ(refused("set_mod_data", {{"target", map({{"kind", Value("")}})}, {"value", whole(1)}}),
              "ValueError: fx.set_mod_data: target: expected {kind, id} or None (the game)");
    EXPECT_EQ(refused("set_mod_data", {{"target", whole(4)}, {"value", whole(1)}}),
              "ValueError: fx.set_mod_data: target: expected {kind, id} or None (the game)");
    // The target is well formed here, but there is no such empire, so the refusal comes from the
    // lookup and names the id.
    EXPECT_EQ(refused("set_mod_data", {{"target", map({{"kind", Value("empire")}, {"id", whole(99)}})},
                                       {"value", whole(1)}}),
              "ValueError: fx.set_mod_data: no empire 99 to keep mod data on");
    // An id that is no whole number is -1, which no empire has.
    EXPECT_EQ(refused("set_mod_data", {{"target", map({{"kind", Value("empire")}, {"id", Value("1")}})},
                                       {"value", whole(1)}}),
              "ValueError: fx.set_mod_data: no empire -1 to keep mod data on");
}

TEST_F(ObjectEffectsTest, LogPostsNewsForAnEmptyTitleAndTakesTheScriptsCategoryNames) {
    us().turn_log.clear();
    (void)fx("log", {{"empire", whole(0)}, {"text", Value("A comet passes.")}});
    (void)fx("log", {{"empire", whole(0)}, {"text", Value("Found it.")}, {"title", Value("Survey")},
                     {"category", Value("research")}});
    // An assertion, since the checks that follow read both entries by index.
    ASSERT_EQ(us().turn_log.size(), 2U);
    // Title and category were left out: the title becomes "News", the category Miscellaneous, and
    // there is no location.
    EXPECT_EQ(us().turn_log[0].title, "News");
    EXPECT_EQ(us().turn_log[0].text, "A comet passes.");
    EXPECT_EQ(us().turn_log[0].category, static_cast<std::uint8_t>(game::LogCategory::Miscellaneous));
    EXPECT_FALSE(us().turn_log[0].location.has_value());
    EXPECT_EQ(us().turn_log[1].title, "Survey");
    EXPECT_EQ(us().turn_log[1].category, static_cast<std::uint8_t>(game::LogCategory::Research));

    struct Case {
        Value::Map arguments;
        std::string_view refusal;
    };
    // "Misc" is refused although a category Miscellaneous exists: the effect goes by the names
    // meant for scripts, such as "research" above. Only the start of each text is compared, up to
    // the argument at fault.
    std::vector<Case> const cases{
        {{{"empire", whole(0)}, {"text", Value("x")}, {"category", Value("Misc")}},
         "ValueError: fx.log: category: "},
        {{{"empire", whole(0)}, {"text", Value(std::string(4097, 'a'))}}, "ValueError: fx.log: text: "},
        {{{"empire", whole(0)}, {"text", Value("x")}, {"title", Value(std::string(201, 'a'))}},
         "ValueError: fx.log: title: "},
        {{{"empire", whole(0)}}, "ValueError: fx.log: text: "},
    };
    for (Case const& c : cases) {
        std::string const refusal = refused("log", c.arguments);
        EXPECT_EQ(refusal.substr(0, c.refusal.size()), c.refusal) << refusal;
    }
    // The refused calls have posted nothing. The call after this one uses 4096 bytes, the longest
    // text accepted, one less than the refused case.
    EXPECT_EQ(us().turn_log.size(), 2U);
    (void)fx("log", {{"empire", whole(0)}, {"text", Value(std::string(4096, 'a'))}});
    EXPECT_EQ(us().turn_log.size(), 3U);
}

// A hook that logs in a loop must not grow the saved game without end: the
// entries of one turn stop at a bound, with one entry saying so, and the
// next turn starts afresh.
TEST_F(ObjectEffectsTest, LogEntriesOfOneTurnStopAtTheirBoundWithOneEntrySayingSo) {
    // The same number stands in the text of the closing entry, so a change of the bound has to be
    // made in both places.
    constexpr std::size_t kBound = 200;
    auto logMany = [&](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) (void)fx("log", {{"empire", whole(0)}, {"text", Value("Tick.")}});
    };
    us().turn_log.clear();
    logMany(kBound + 50);
    // 250 calls leave 201 entries: 200 of the script's and one that tells of the rest. The
    // remaining 50 calls are accepted without an error, as refused calls would throw out of
    // logMany.
    ASSERT_EQ(us().turn_log.size(), kBound + 1);
    EXPECT_EQ(logTexts(us(), "Tick.").size(), kBound);
    EXPECT_EQ(us().turn_log.back().text,
              "The rules mod effects posted more than 200 entries this turn; the rest of them were dropped.");

    // The turn number is raised by hand, since no turn is processed here. It marks the new turn,
    // in which the mod may post again.
    state_.turn += 1;
    us().turn_log.clear();
    logMany(3);
    EXPECT_EQ(logTexts(us(), "Tick.").size(), 3U);
}

TEST_F(ObjectEffectsTest, RenameNamesSystemsObjectsVehiclesAndFleetsOnly) {
    // The reference is read again after the rename of the planet, to see the new name in the
    // object itself.
    game::Object const& object = state_.galaxy.objects.at(static_cast<std::size_t>(planet_));
    (void)fx("rename", {{"kind", Value("system")}, {"id", whole(object.system.value)}, {"name", Value("Home")}});
    EXPECT_EQ(state_.galaxy.systems.at(static_cast<std::size_t>(object.system.value)).name, "Home");
    (void)fx("rename", {{"kind", Value("object")}, {"id", planet()}, {"name", Value(std::string(64, 'p'))}});
    // 64 bytes is the longest name accepted; the last case below uses 65.
    EXPECT_EQ(object.name, std::string(64, 'p'));
    (void)fx("rename", {{"kind", Value("vehicle")}, {"id", whole(ship_.value)}, {"name", Value("Dawn")}});
    EXPECT_EQ(vehicle(ship_).name, "Dawn");
    // The fleet is made by hand and has no vehicles. Only its id, given out by addFleet, is needed
    // for the rename.
    game::Fleet made;
    made.owner = kUs;
    made.location = here_;
    game::FleetId const fleet = state_.addFleet(std::move(made)).id;
    (void)fx("rename", {{"kind", Value("fleet")}, {"id", whole(fleet.value)}, {"name", Value("First")}});
    EXPECT_EQ(state_.fleet(fleet)->name, "First");

    // Object ids are positions in the list, so its size is the first id without an object.
    auto const objects = static_cast<std::int64_t>(state_.galaxy.objects.size());
    // Colonies and designs are real things of the game but cannot be renamed, and the refusal
    // lists the kinds that can. An empty name is refused rather than taken as a wish to clear it.
    std::vector<Refusal> const cases{
        {{{"kind", Value("colony")}, {"id", planet()}, {"name", Value("x")}},
         "ValueError: fx.rename: kind: a system, object, vehicle or fleet"},
        {{{"kind", Value("design")}, {"id", whole(0)}, {"name", Value("x")}},
         "ValueError: fx.rename: kind: a system, object, vehicle or fleet"},
        {{{"kind", Value("object")}, {"id", whole(0)}, {"name", Value("")}}, "ValueError: fx.rename: name: empty"},
        {{{"kind", Value("object")}, {"id", whole(objects)}, {"name", Value("x")}},
         core::format("ValueError: fx.rename: id: no object {}", objects)},
        {{{"kind", Value("fleet")}, {"id", whole(kLargestId)}, {"name", Value("x")}},
         "ValueError: fx.rename: id: no such fleet"},
        {{{"kind", Value("object")}, {"id", whole(0)}, {"name", Value(std::string(65, 'p'))}},
         "ValueError: fx.rename: name: "},
    };
    expectRefusals("rename", cases);
}


// Each empire keeps its own record of the other, so a treaty has to be written on both sides, and
// the test reads both directions each time.
TEST_F(ObjectEffectsTest, SetTreatyNeedsContactFirstAndASubjectEndsItsOtherTreaties) {
    // Sets contact and treaty for both directions at once, since a one-sided record would not be a
    // state the effect can leave behind.
    auto const meet = [&](std::size_t a, std::size_t b, game::Treaty treaty) {
        for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
            state_.empires[from].relations.at(to).contact = 1;
            state_.empires[from].relations.at(to).treaty = static_cast<std::uint8_t>(treaty);
        }
    };
    // Contact is cleared on both sides, so that the refusals below do not depend on who has met
    // whom in the sample game.
    for (std::size_t other = 1; other < state_.empires.size(); ++other) {
        state_.empires[0].relations.at(other).contact = 0;
        state_.empires[other].relations.at(0).contact = 0;
    }
    std::uint64_t const before = game::stateDigest(state_);
    EXPECT_EQ(refused("set_treaty", {{"empire", whole(0)}, {"other", whole(1)}, {"treaty", Value("peace")}}),
              "ValueError: fx.set_treaty: the two empires have not met");
    EXPECT_EQ(refused("set_treaty", {{"empire", whole(0)}, {"other", whole(0)}, {"treaty", Value("war")}}),
              "ValueError: fx.set_treaty: other: an empire has no treaty with itself");
    EXPECT_EQ(game::stateDigest(state_), before);

    // Empires 0 and 1 meet without a treaty, while 0 and 2 have one that the subjugation must end.
    meet(0, 1, game::Treaty::None);
    meet(0, 2, game::Treaty::TradeAlliance);
    // The same "peace" was refused for lack of contact above and is now refused as a treaty, so
    // contact is checked first. 34 is the length of the expected start, up to the colon after
    // treaty.
    EXPECT_EQ(refused("set_treaty", {{"empire", whole(0)}, {"other", whole(1)}, {"treaty", Value("peace")}})
                  .substr(0, 34),
              "ValueError: fx.set_treaty: treaty:");
    // Older entries would disturb the counts by title at the end of the test.
    for (game::Empire& empire : state_.empires) empire.turn_log.clear();
    EXPECT_EQ(fx("set_treaty", {{"empire", whole(0)}, {"other", whole(1)}, {"treaty", Value("subjugation")}}),
              Value());
    auto const treaty = [&](std::size_t a, std::size_t b) {
        return static_cast<game::Treaty>(state_.empires[a].relations.at(b).treaty);
    };
    EXPECT_EQ(treaty(0, 1), game::Treaty::Subjugation);
    EXPECT_EQ(treaty(1, 0), game::Treaty::Subjugation);
    // The alliance between 0 and 2 is gone on both sides, although the call named only 0 and 1.
    EXPECT_EQ(treaty(0, 2), game::Treaty::None);
    EXPECT_EQ(treaty(2, 0), game::Treaty::None);
    auto const titled = [](game::Empire const& empire, std::string_view title) {
        return std::count_if(empire.turn_log.begin(), empire.turn_log.end(),
                             [&](game::LogEntry const& entry) { return entry.title == title; });
    };
    EXPECT_GE(titled(state_.empires[0], "New Treaty"), 1);
    EXPECT_GE(titled(state_.empires[1], "New Treaty"), 1);
    // The third empire took no part in the call but is told, exactly once, that its treaty has
    // ended.
    EXPECT_EQ(titled(state_.empires[2], "Treaty Broken"), 1);
}


TEST_F(ObjectEffectsTest, SetOptionWorksInNewGameAndTakesTheModsOptionBeforeAClassicOne) {
    EXPECT_EQ(refused("set_option", {{"name", Value("no_ruins")}, {"value", Value(true)}}),
              "RuntimeError: fx.set_option works only in new_game");
    // The place check goes by the call's name, so this alone opens the effect for the rest of the
    // test.
    call_.name = "new_game";
    mods::OptionDecl pace;
    // The mod's option deliberately bears the name of a classic one. Its range, -5 to 9, then
    // decides which values are accepted.
    pace.name = "tech_cost";
    pace.min = -5;
    pace.max = 9;
    mod_.manifest.rules.options = {pace};
    game::GameOptions& options = state_.options;
    options.no_ruins = false;
    // A known value in the classic option, to show later that setting the mod's option of the same
    // name leaves it alone.
    options.tech_cost = 1;
    (void)fx("set_option", {{"name", Value("no_ruins")}, {"value", Value(true)}});
    EXPECT_TRUE(options.no_ruins);
    (void)fx("set_option", {{"name", Value("system_count")}, {"value", whole(1000)}});
    // The name a script uses need not be that of the field: system_count is stored as systems.
    EXPECT_EQ(options.systems, 1000);
    (void)fx("set_option", {{"name", Value("tech_cost")}, {"value", whole(-5)}});
    EXPECT_EQ(options.tech_cost, 1);
    (void)fx("set_option", {{"name", Value("tech_cost")}, {"value", whole(7)}});
    // There is one entry, not two: the 7 has replaced the -5 set just before. The entry carries
    // the mod's name, so options of different mods can share a name.
    EXPECT_EQ(options.mod_options, (std::vector<game::ModOption>{{"effects", "tech_cost", 7}}));

    struct Case {
        char const* name;
        Value value;
        char const* refusal;
    };
    // A yes or no option takes no number in place of True or False. Names are matched with their
    // capitals, so Tech_Cost finds neither the mod's option nor the classic one.
    std::vector<Case> const cases{
        {"no_ruins", whole(2), "ValueError: fx.set_option: value: no_ruins is True or False"},
        {"quadrant_size", whole(3), "ValueError: fx.set_option: value: quadrant_size takes 0 to 2"},
        {"event_frequency", whole(-1), "ValueError: fx.set_option: value: event_frequency takes 0 to 3"},
        {"tech_cost", whole(10), "ValueError: fx.set_option: value: the option tech_cost takes -5 to 9"},
        {"Tech_Cost", whole(1),
         "ValueError: fx.set_option: name: 'Tech_Cost' is neither one of the mod's options nor a classic option a "
         "mod may set"},
    };
    std::uint64_t const before = game::stateDigest(state_);
    for (Case const& c : cases) {
        EXPECT_EQ(refused("set_option", {{"name", Value(c.name)}, {"value", c.value}}), c.refusal) << c.name;
    }
    EXPECT_EQ(game::stateDigest(state_), before);
}


// The first call that ends the game decides it: a second victory in the same turn is accepted
// without an error but changes neither winner nor reason.
TEST_F(ObjectEffectsTest, VictoryEndsTheGameOnceInTheCallsWhereItMayRun) {
    EXPECT_EQ(refused("victory", {{"empire", whole(0)}}),
              "RuntimeError: fx.victory works only in check_victory, turn_end, a victory condition or an "
              "objective's action");
    EXPECT_EQ(state_.game_over, 0);
    // turn_end is one of the calls in which the effect may run. The logs are then cleared, so that
    // only the entries about the end are counted.
    call_.name = "turn_end";
    for (game::Empire& empire : state_.empires) empire.turn_log.clear();
    (void)fx("victory", {{"empire", whole(1)}, {"reason", Value("The relay is theirs.")}});
    (void)fx("victory", {{"empire", whole(0)}});
    EXPECT_EQ(state_.game_over, 1);
    // The later call named empire 0, so this would be 0 if the last call counted.
    EXPECT_EQ(state_.winner, kThem);
    EXPECT_EQ(state_.end_reason, "The relay is theirs.");
    std::size_t told = 0;
    for (game::LogEntry const& entry : us().turn_log) {
        if (entry.title != "The game is over") continue;
        ++told;
        // The entry joins the given reason with a sentence that names the winner, and it goes to
        // our log although the other empire won.
        EXPECT_EQ(entry.text, "The relay is theirs. The " + state_.empires[1].name + " won.");
    }
    EXPECT_EQ(told, 1U);
    // For these two the kind of the call is enough, whatever its name. The game is over already,
    // so this shows only that the place check lets them through and that the answer is None.
    for (char const* kind : {"victory", "objective"}) {
        call_.kind = kind;
        call_.name = "x";
        EXPECT_EQ(fx("victory", {}), Value()) << kind;
    }
}


// Firing only queues the event: the test reads it from the engine's list, in the order of the
// calls, without any handler having run.
TEST_F(ObjectEffectsTest, FireEventQueuesADeclaredEventWithItsTargetAsGiven) {
    mods::EventDecl flare;
    flare.name = "flare";
    // Only events declared in the manifest can be fired. The engine sees the change because it
    // works with a pointer to this package.
    mod_.manifest.rules.events = {flare};
    // A map with a kind but no id. It is queued exactly as given, so whether the target exists is
    // not settled at this point.
    Value const target = map({{"kind", Value("vehicle")}});
    (void)fx("fire_event", {{"name", Value("flare")}, {"target", target}});
    (void)fx("fire_event", {{"name", Value("flare")}});
    ASSERT_EQ(engine_.raisedEvents().size(), 2U);
    RaisedEvent const& first = engine_.raisedEvents().front();
    EXPECT_EQ(first.hook, game::RulesHook::EventFired);
    EXPECT_TRUE(first.args.isNull());
    ASSERT_TRUE(first.declaredEvent.has_value());
    // The event belongs to the mod at position 0, the only package the engine was given.
    EXPECT_EQ(first.declaredEvent->mod, 0U);
    EXPECT_EQ(first.declaredEvent->name, "flare");
    EXPECT_EQ(first.declaredEvent->target, target);
    // Without a target the event still carries the field, as a null value.
    EXPECT_TRUE(engine_.raisedEvents().back().declaredEvent->target.isNull());

    EXPECT_EQ(refused("fire_event", {{"name", Value("flare")}, {"target", whole(5)}}),
              "ValueError: fx.fire_event: target: expected {kind, id} or None");
    EXPECT_EQ(refused("fire_event", {{"name", Value("flare")}, {"target", map({{"kind", Value("")}})}}),
              "ValueError: fx.fire_event: target: expected {kind, id} or None");
    EXPECT_EQ(refused("fire_event", {{"name", Value("Flare")}}),
              "ValueError: fx.fire_event: name: the mod effects declares no event 'Flare'");
    // The three refused calls have queued nothing.
    EXPECT_EQ(engine_.raisedEvents().size(), 2U);
}

// Fields are written as they are checked, so a refusal part of the way leaves the earlier ones
// changed. This differs from the other effects here, whose refusals leave the game as it was.
TEST_F(ObjectEffectsTest, SetPlanetSetsItsFieldsOneByOneAndKeepsThoseBeforeARefusal) {
    game::Object& object = state_.galaxy.objects.edit().at(static_cast<std::size_t>(planet_));
    // 64 bytes is the longest text accepted; one more character is refused below.
    std::string const surface(64, '~');
    (void)fx("set_planet", {{"planet", planet()},
                            {"minerals", whole(1'000'000'000)},
                            {"organics", whole(0)},
                            {"radioactives", whole(7)},
                            {"conditions", whole(150)},
                            {"size", Value("  tiny ")},
                            {"surface", Value(surface)},
                            {"atmosphere", Value("no such air")}});
    EXPECT_EQ(object.minerals, 1'000'000'000);
    EXPECT_EQ(object.organics, 0);
    EXPECT_EQ(object.radioactives, 7);
    // Conditions are given to the effect in hundredths and stored as a fraction: 150 becomes 1.5,
    // the upper end of the range.
    EXPECT_EQ(object.conditions, 1.5);
    EXPECT_EQ(object.size, "  tiny ");  // as written, though matched as the data set matches names
    EXPECT_EQ(object.surface, surface);
    // The atmosphere is free text, while the size has to be one the data set knows.
    EXPECT_EQ(object.atmosphere, "no such air");
    // None leaves a field as it is.
    (void)fx("set_planet", {{"planet", planet()}, {"minerals", Value()}, {"conditions", whole(0)}});
    EXPECT_EQ(object.minerals, 1'000'000'000);
    // 0 is a value like any other and is stored. Only None, as for the minerals in the same call,
    // means to leave the field.
    EXPECT_EQ(object.conditions, 0.0);

    EXPECT_EQ(refused("set_planet", {{"planet", planet()}, {"minerals", whole(100)}, {"size", Value("Titanic")}}),
              "ValueError: fx.set_planet: size: 'Titanic' is not one the data set knows");
    // The minerals come before the size that was refused, so they have changed from 1000000000 to
    // 100, while the size keeps its old text.
    EXPECT_EQ(object.minerals, 100);
    EXPECT_EQ(object.size, "  tiny ");
    EXPECT_EQ(refused("set_planet", {{"planet", planet()}, {"organics", whole(3)}, {"surface", Value(surface + "~")}}),
              "ValueError: fx.set_planet: surface: longer than 64 bytes");
    EXPECT_EQ(object.organics, 3);
    EXPECT_EQ(object.surface, surface);

    // A star is a real object with a valid id, so it gets past the lookup and is refused for its
    // kind.
    auto const star = std::find_if(state_.galaxy.objects.begin(), state_.galaxy.objects.end(),
                                   [](game::Object const& o) { return o.kind == game::kObjectStar; });
    ASSERT_NE(star, state_.galaxy.objects.end());
    auto const objects = static_cast<std::int64_t>(state_.galaxy.objects.size());
    // Each case fails on its planet or on the only field it sets, so nothing is written before the
    // refusal and the digest can be expected to stay the same.
    std::vector<Refusal> const cases{
        {{{"planet", whole(star->id.value)}, {"minerals", whole(1)}},
         "ValueError: fx.set_planet: planet: not a planet or an asteroid field"},
        {{{"planet", whole(objects)}}, core::format("ValueError: fx.set_planet: planet: no object {}", objects)},
        {{{"planet", planet()}, {"radioactives", whole(1'000'000'001)}},
         "ValueError: fx.set_planet: radioactives: 1000000001 is outside 0 to 1000000000"},
        {{{"planet", planet()}, {"conditions", whole(151)}},
         "ValueError: fx.set_planet: conditions: 151 is outside 0 to 150"},
        {{{"planet", planet()}, {"atmosphere", whole(1)}}, "TypeError: fx.set_planet: atmosphere: expected text"},
        {{{"minerals", whole(1)}}, "ValueError: fx.set_planet: planet: missing"},
    };
    expectRefusals("set_planet", cases);
}

// Two systems of their own, appended to the galaxy: every sector of theirs is
// free until a test fills it.
class LinkSystemsTest : public ObjectEffectsTest {
protected:
    LinkSystemsTest() {
        for (char const* name : {"Alpha", "Beta"}) {
            game::System system;
            // A system's id is its position in the list, so the size before it is appended is the
            // right number.
            system.id = game::SystemId{static_cast<std::int32_t>(state_.galaxy.systems.size())};
            system.name = name;
            state_.galaxy.systems.edit().push_back(std::move(system));
        }
        // The ids are read once both systems are in the list, Alpha being the last but one and
        // Beta the last.
        a_ = state_.galaxy.systems[state_.galaxy.systems.size() - 2].id;
        b_ = state_.galaxy.systems.back().id;
    }

    // Storms on the system's edge until `free` edge sectors are left.
    void fillEdge(game::SystemId system, std::size_t free) {
        // The list is fetched once and shortened along with each storm. Sectors are filled from
        // its end, so those that stay free are the first ones in its order. If no more than the
        // wanted number are free already, nothing is added.
        std::vector<game::Sector> edge = game::freeSectors(state_.galaxy, system, true);
        while (edge.size() > free) {
            game::Object storm;
            storm.kind = game::kObjectStorm;
            storm.sector = edge.back();
            edge.pop_back();
            (void)state_.addObject(std::move(storm), system);
        }
    }

    // Alpha is always the first system named and Beta the second, which matters for the order of
    // the draws.
    std::string link() {
        return refused("link_systems", {{"a", whole(a_.value)}, {"b", whole(b_.value)}});
    }

    game::SystemId a_;
    game::SystemId b_;
};

TEST_F(LinkSystemsTest, TwoNewWarpPointsOnTheEdgesLeadToEachOther) {
    // A fixed seed makes the two picks repeatable, so exact sectors can be expected below.
    game::RandomState const fixed = game::RandomState::fromSeed(189);
    state_.random_state = fixed;
    auto const first = static_cast<std::int32_t>(state_.galaxy.objects.size());
    Value const answer = fx("link_systems", {{"a", whole(a_.value)}, {"b", whole(b_.value)}});
    // The answer lists the ids of the new warp points in the order of the arguments: the one in a
    // first, then the one in b.
    EXPECT_EQ(answer, Value(Value::List{whole(first), whole(first + 1)}));
    ASSERT_EQ(state_.galaxy.objects.size(), static_cast<std::size_t>(first + 2));
    game::Object const& inA = state_.galaxy.objects[static_cast<std::size_t>(first)];
    game::Object const& inB = state_.galaxy.objects[static_cast<std::size_t>(first + 1)];
    // The sectors this generator state picks among 48 free edge sectors each
    // (the 6th and the 3rd in row order), worked out apart from the engine.
    EXPECT_EQ(inA.sector, (game::Sector{5, 0}));
    EXPECT_EQ(inB.sector, (game::Sector{2, 0}));
    // 48 is far from a power of two's rejection zone: one output per draw.
    game::RandomState twice = fixed;
    (void)twice.next();
    (void)twice.next();
    // Exactly two draws were made, one for each sector. The look of the warp points and their
    // names therefore cost no random number.
    EXPECT_EQ(state_.random_state, twice);
    std::vector<std::uint32_t> const looks = rules_.sectTypesFor(game::kObjectWarpPoint, 0, "", "");
    ASSERT_FALSE(looks.empty());
    for (game::Object const* point : {&inA, &inB}) {
        EXPECT_EQ(point->kind, game::kObjectWarpPoint);
        EXPECT_EQ(point->name, "Warp Point");
        EXPECT_EQ(point->sector_type, static_cast<std::int32_t>(looks.front()));
    }
    EXPECT_EQ(inA.system, a_);
    EXPECT_EQ(inB.system, b_);
    // The two points refer to each other by object id, so travel works in both directions.
    EXPECT_EQ(inA.destination, inB.id);
    EXPECT_EQ(inB.destination, inA.id);
    EXPECT_EQ(state_.galaxy.systems[static_cast<std::size_t>(a_.value)].objects, std::vector<game::ObjectId>{inA.id});
    // Colony slots run parallel to the objects, so each new object needs a slot as well, even
    // though a warp point has no colony.
    EXPECT_EQ(state_.colonies.size(), state_.galaxy.objects.size());
    EXPECT_EQ(state_.galaxy.linkedSystems(a_), std::vector<game::SystemId>{b_});

    // Either way round the systems are linked now.
    EXPECT_EQ(link(), "ValueError: fx.link_systems: the two systems are linked already");
    EXPECT_EQ(refused("link_systems", {{"a", whole(b_.value)}, {"b", whole(a_.value)}}),
              "ValueError: fx.link_systems: the two systems are linked already");
    // The refused links have added no further objects.
    EXPECT_EQ(state_.galaxy.objects.size(), static_cast<std::size_t>(first + 2));
}

TEST_F(LinkSystemsTest, AFullEdgeRefusesTheLinkAfterTheDrawsMadeForTheFirstSystem) {
    fillEdge(b_, 0);
    struct Case {
        std::size_t freeInA;
        bool draws;
    };
    // The numbers have to fall, because fillEdge only ever adds storms and cannot free a sector
    // again.
    for (Case const c : {Case{5, true}, Case{1, false}, Case{0, false}}) {
        SCOPED_TRACE(c.freeInA);
        fillEdge(a_, c.freeInA);
        game::RandomState const before = state_.random_state;
        std::size_t const objects = state_.galaxy.objects.size();
        EXPECT_EQ(link(), "ValueError: fx.link_systems: no empty sector on a system's edge for the warp point");
        // With 5 free sectors a draw picks one in the first system before the full edge of the
        // second is found, and the generator stays advanced despite the refusal. With 1 there is
        // nothing to choose and with 0 nothing to pick, so no draw is made.
        EXPECT_EQ(state_.random_state != before, c.draws);
        // Both sectors are settled before anything is created, so a refusal leaves no single warp
        // point without a partner.
        EXPECT_EQ(state_.galaxy.objects.size(), objects);
    }
}

TEST_F(LinkSystemsTest, TheOnlyFreeEdgeSectorIsTakenWithoutADraw) {
    fillEdge(a_, 1);
    fillEdge(b_, 1);
    // Read before the link is made, since afterwards the sector is taken. at() throws if fillEdge
    // has left none.
    game::Sector const onlyA = game::freeSectors(state_.galaxy, a_, true).at(0);
    game::Sector const onlyB = game::freeSectors(state_.galaxy, b_, true).at(0);
    game::RandomState const before = state_.random_state;
    Value const answer = fx("link_systems", {{"a", whole(a_.value)}, {"b", whole(b_.value)}});
    // The generator is untouched, although two sectors were assigned. A replayed game thus depends
    // on draws being skipped when there is one choice.
    EXPECT_EQ(state_.random_state, before);
    ASSERT_TRUE(answer.isList());
    ASSERT_EQ(answer.list().size(), 2U);
    EXPECT_EQ(state_.galaxy.objects.at(static_cast<std::size_t>(answer.list()[0].asInt())).sector, onlyA);
    EXPECT_EQ(state_.galaxy.objects.at(static_cast<std::size_t>(answer.list()[1].asInt())).sector, onlyB);
}

TEST_F(ObjectEffectsTest, ReplaceGalaxyTakesTheMapsGalaxyWithEmptyColonySlotsOnlyInGenerateGalaxy) {
    std::string const mapText =
        test::readFile(std::filesystem::path(VASTREL_TEST_DATA) / "maps" / "small_quadrant.toml");
    std::string const turnStart = refused("replace_galaxy", {{"map", Value(mapText)}});
    EXPECT_EQ(turnStart, "RuntimeError: fx.replace_galaxy works only in generate_galaxy");
    call_.name = "generate_galaxy";
    // The header is complete but there are no systems, so the text can be read as a map file and
    // is still refused for what it holds.
    std::string const noSystems = "format = \"vastrel-map\"\nversion = 1\nwidth = 9\nheight = 9\n";
    // The reader is asked directly for its error. The effect has to pass the same words on behind
    // its own prefix.
    game::MapReadResult const empty = game::parseMapFile(rules_, noSystems);
    ASSERT_FALSE(empty.ok());
    // 64 shifted left by 20 is 67108864, the longest map text in bytes, so the last case is too
    // long by one. A broken file is reported with the line at fault.
    std::vector<Refusal> const cases{
        {{}, "ValueError: fx.replace_galaxy: map: missing"},
        {{{"map", whole(1)}}, "TypeError: fx.replace_galaxy: map: expected text"},
        {{{"map", Value(noSystems)}}, "ValueError: fx.replace_galaxy: map: " + empty.error()},
        {{{"map", Value("width = [")}}, "ValueError: fx.replace_galaxy: map: Not a valid map file (line 1)"},
        {{{"map", Value(std::string((std::size_t{64} << 20) + 1, ' '))}},
         "ValueError: fx.replace_galaxy: map: longer than 67108864 bytes"},
    };
    expectRefusals("replace_galaxy", cases);

    // The same text read directly gives the expected galaxy and warnings, so the test does not
    // repeat the map's contents.
    game::MapReadResult const expected = game::parseMapFile(rules_, mapText);
    ASSERT_TRUE(expected.ok()) << expected.error();
    std::string const quadrantType = state_.options.quadrant_type;
    // Copied before the call, to show that the empires come through unchanged even though their
    // old planets are gone.
    std::vector<game::Empire> const empires = state_.empires;
    Value const answer = fx("replace_galaxy", {{"map", Value(mapText)}});
    Value::List warnings;
    for (std::string const& warning : expected.value().warnings) warnings.emplace_back(warning);
    // The reader's warnings are handed to the script as a list of texts, which is empty when there
    // are none.
    EXPECT_EQ(answer, Value(warnings));
    EXPECT_EQ(state_.galaxy, expected.value().map.galaxy);
    // One slot for each object of the new galaxy, and all of them empty: the old colonies are
    // dropped with their planets. From here on the fixture's planet_ and colony() no longer refer
    // to anything of ours.
    EXPECT_EQ(state_.colonies, std::vector<std::optional<game::Colony>>(state_.galaxy.objects.size()));
    EXPECT_EQ(state_.options.quadrant_type, quadrantType);
    EXPECT_EQ(state_.empires, empires);
}

}  // namespace
}  // namespace vastrel::sdk::detail
