// The readers of an effect's arguments with their refusals and messages,
// and the dispatcher's order of checks and its charge.

#include "sdk/rules/effect_args.h"

#include "game/rules/rules.h"
#include "game/turn/turn_context.h"
#include "script/interpreter.h"
#include "../scripted_rules_host.h"
#include "sdk/rules/effects.h"
#include "sdk/rules/rules_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::sdk::detail {
namespace {

using namespace rulestest;

// Checks how the arguments of a scripted effect are read and refused, then how a whole effect call
// is checked and charged. The reader tests build a Value map with this helper, wrap it in
// EffectArgs, and compare the text that refusal makes of a raised error with the full expected
// message. The fixture's constructor fills a small game state, and the ids used in the tests
// follow from what it puts there. The last test goes through applyEffect and a RulesEngine
// instead, with a host that records what it is charged.
Value map(Value::Map entries) { return Value(std::move(entries)); }

// "Type: message" of what `read` raised, or "read" when it raised nothing.
std::string refusal(std::function<void()> const& read) {
    try {
        read();
    } catch (script::NativeError const& error) {
        // Only NativeError is turned into text. Any other exception passes through the helper and
        // fails the test, so a wrong kind of error cannot be mistaken for a refusal.
        return error.type() + ": " + error.what();
    }
    return "read";
}

// The second name has two inner spaces on purpose. A later test looks it up as " gas giant " and
// expects index 1, which needs a match that ignores case, outer spaces and the number of inner
// spaces.
ruleset::Ruleset sizedRuleset() {
    ruleset::Ruleset ruleset;
    ruleset.planetSizes.resize(2);
    ruleset.planetSizes[0].name = "Tiny";
    ruleset.planetSizes[1].name = "Gas  Giant";
    return ruleset;
}

class EffectArgsTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, so rules_ and state_ must stay above
    // context_, which receives both. The body then fills the state: empire 0 is alive and empire 1
    // is not.
    EffectArgsTest() : rules_(sizedRuleset(), std::filesystem::path{}), context_(rules_, state_) {
        state_.empires.resize(2);
        state_.empires[0].name = "Orrin League";
        state_.empires[0].alive = 1;
        state_.empires[1].name = "Valka League";
        state_.empires[1].alive = 0;
        // Two systems make 0 and 1 the valid system ids, so 2 is the first id that must be
        // refused.
        state_.galaxy.systems.edit().resize(2);
        // Of the three colony slots only slot 1 is filled. That gives the tests an empty slot
        // inside the list (2) as well as an index just past its end (3).
        state_.colonies.resize(3);
        state_.colonies[1].emplace();
        state_.colonies[1]->owner = game::EmpireId(0);
        // The ids 4 and 7 differ from the positions 0 and 1, so a lookup by position would not
        // pass. Vehicle 7 has count 0 and must be treated as absent although its record is in the
        // list.
        for (std::int32_t const id : {4, 7}) {
            game::Vehicle vehicle;
            vehicle.id = game::VehicleId(id);
            vehicle.count = id == 4 ? 1 : 0;
            state_.vehicles.push_back(vehicle);
        }
    }

    // The fixed effect name is what puts "fx.add_research" at the front of the expected messages.
    // The readers are tested under it even where that effect has no such argument.
    EffectArgs args(Value arguments) const { return EffectArgs("add_research", std::move(arguments)); }

    game::Rules rules_;
    game::GameState state_;
    game::TurnContext context_;
};

TEST_F(EffectArgsTest, ArgumentsMustBeAMapAndEveryKeyOneOfTheEffects) {
    EXPECT_EQ(refusal([&] { (void)args(Value(5)); }), "TypeError: fx.add_research: the arguments should be a map");
    constexpr std::array<std::string_view, 2> names{"empire", "points"};
    // The third key is refused before any value is looked at.
    EffectArgs const extra = args(map({{"empire", Value("nobody")}, {"points", Value(1)}, {"bonus", Value(2)}}));
    EXPECT_EQ(refusal([&] { extra.allowOnly(names); }), "TypeError: fx.add_research: no argument 'bonus'");
    // The map lacks "empire" and still passes: allowOnly limits which keys may appear but does not
    // demand that they are present.
    EXPECT_EQ(refusal([&] { args(map({{"points", Value(1)}})).allowOnly(names); }), "read");
}

TEST_F(EffectArgsTest, WholeNumbersAndTexts) {
    EffectArgs const given = args(map({{"yes", Value(true)},
                                       {"none", Value()},
                                       {"big", Value(13)},
                                       {"word", Value("abcdef")},
                                       {"n", Value(-4)}}));
    // The read is stored as a function so that it runs inside refusal and not while the table is
    // built. The lambdas capture by reference, so the arguments they read must outlive the table.
    struct Case {
        char const* label;
        std::function<void()> read;
        char const* refused;
    };
    // The first case passes a default of 1 and is refused all the same: a default stands in for a
    // missing or null value, not for one of the wrong type.
    std::vector<Case> const cases{
        {"True is no whole number", [&] { (void)given.whole("yes", 1, 0, 9); },
         "TypeError: fx.add_research: yes: expected a whole number"},
        {"None without default", [&] { (void)given.whole("none", std::nullopt, 0, 9); },
         "ValueError: fx.add_research: none: missing"},
        {"missing", [&] { (void)given.whole("other", std::nullopt, 0, 9); },
         "ValueError: fx.add_research: other: missing"},
        {"above", [&] { (void)given.whole("big", std::nullopt, 0, 12); },
         "ValueError: fx.add_research: big: 13 is outside 0 to 12"},
        {"below", [&] { (void)given.whole("n", std::nullopt, -3, 3); },
         "ValueError: fx.add_research: n: -4 is outside -3 to 3"},
        {"text of a number", [&] { (void)given.text("big", std::nullopt, 10); },
         "TypeError: fx.add_research: big: expected text"},
        {"text too long", [&] { (void)given.text("word", std::nullopt, 5); },
         "ValueError: fx.add_research: word: longer than 5 bytes"},
        {"text missing", [&] { (void)given.text("none", std::nullopt, 5); },
         "ValueError: fx.add_research: none: missing"},
    };
    for (Case const& c : cases) EXPECT_EQ(refusal(c.read), c.refused) << c.label;
    // A null value counts as missing, so the default 3 is the answer.
    EXPECT_EQ(given.whole("none", 3, 0, 9), 3);
    // Both ends of the range belong to it: 13 passes in 13 to 13, while the table above has it
    // refused in 0 to 12.
    EXPECT_EQ(given.whole("big", std::nullopt, 13, 13), 13);
    // The limit is inclusive too: the six bytes of "abcdef" pass with 6 and are refused with 5.
    EXPECT_EQ(given.text("word", std::nullopt, 6), "abcdef");
    // The default has eight bytes and comes back whole under a limit of 6, so the limit applies to
    // the given text and not to the default.
    EXPECT_EQ(given.text("none", "Damaged.", 6), "Damaged.");
    EXPECT_TRUE(given.has("yes"));
    EXPECT_FALSE(given.has("none"));
    EXPECT_TRUE(given.get("none").isNull());
}

TEST_F(EffectArgsTest, ReferencesNameExistingRecords) {
    // The value of "huge" is 2 to the power of 32. Cut to 32 bits it would become 0 and name the
    // living empire, so the range has to be checked before the value is narrowed. The value of
    // "top" is one less: it passes the range and is refused because no vehicle has that id.
    EffectArgs const given = args(map({{"alive", Value(0)},
                                       {"dead", Value(1)},
                                       {"beyond", Value(2)},
                                       {"huge", Value(std::int64_t{4294967296})},
                                       {"colony", Value(1)},
                                       {"bare", Value(2)},
                                       {"far", Value(3)},
                                       {"ship", Value(4)},
                                       {"wreck", Value(7)},
                                       {"gap", Value(5)},
                                       {"top", Value(std::int64_t{4294967295})},
                                       {"system", Value(1)}}));
    struct Case {
        char const* label;
        std::function<void()> read;
        char const* refused;
    };
    std::vector<Case> const cases{
        {"a dead empire", [&] { (void)given.empire(state_, "dead", true); },
         "ValueError: fx.add_research: dead: the Valka League is no more"},
        {"no such empire", [&] { (void)given.empire(state_, "beyond", false); },
         "ValueError: fx.add_research: beyond: no empire 2"},
        {"beyond 32 bits", [&] { (void)given.empire(state_, "huge", false); },
         "ValueError: fx.add_research: huge: 4294967296 is outside 0 to 4294967295"},
        {"an empty slot", [&] { (void)given.colony(state_, "bare"); },
         "ValueError: fx.add_research: bare: no colony on planet 2"},
        {"beyond the slots", [&] { (void)given.colony(state_, "far"); },
         "ValueError: fx.add_research: far: no colony on planet 3"},
        {"a vehicle of count 0", [&] { (void)given.vehicle(state_, "wreck"); },
         "ValueError: fx.add_research: wreck: no vehicle 7"},
        {"no vehicle of that id", [&] { (void)given.vehicle(state_, "gap"); },
         "ValueError: fx.add_research: gap: no vehicle 5"},
        {"an id no vehicle can have", [&] { (void)given.vehicle(state_, "top"); },
         "ValueError: fx.add_research: top: no vehicle 4294967295"},
        {"no such system", [&] { (void)given.system(state_, "beyond"); },
         "ValueError: fx.add_research: beyond: no system 2"},
    };
    for (Case const& c : cases) EXPECT_EQ(refusal(c.read), c.refused) << c.label;
    EXPECT_EQ(given.empire(state_, "alive", true), game::EmpireId(0));
    // With false as the last argument a dead empire is accepted; the same key is refused in the
    // table, where the argument is true.
    EXPECT_EQ(given.empire(state_, "dead", false), game::EmpireId(1));
    // Comparing addresses shows that the reader hands out the record inside the state and not a
    // copy, so an effect can change the colony through it.
    EXPECT_EQ(&given.colony(state_, "colony"), &*state_.colonies[1]);
    EXPECT_EQ(given.vehicle(state_, "ship").id, game::VehicleId(4));
    EXPECT_EQ(given.system(state_, "system"), game::SystemId(1));
}

TEST_F(EffectArgsTest, ALocationIsAMapOfSystemAndSector) {
    // The unknown key "note" does not stop the read, and x is 12, the highest value the range
    // allows.
    Value const place = map({{"system", Value(1)}, {"x", Value(12)}, {"y", Value(0)}, {"note", Value("kept out")}});
    game::Location const read = args(map({{"at", place}})).location(state_, "at");
    EXPECT_EQ(read, (game::Location{game::SystemId(1), game::Sector{12, 0}}));
    struct Case {
        char const* label;
        Value arguments;
        char const* refused;
    };
    char const* const notALocation = "TypeError: fx.add_research: at: expected a location {system, x, y}";
    // A null, an absent key and a bare number share one message about the whole location. Once the
    // value is a map, the message names the inner key at fault, such as x or y, and no longer
    // "at".
    std::vector<Case> const cases{
        {"None", map({{"at", Value()}}), notALocation},
        {"left out", map({}), notALocation},
        {"a system id", map({{"at", Value(1)}}), notALocation},
        {"x 13", map({{"at", map({{"system", Value(1)}, {"x", Value(13)}, {"y", Value(0)}})}}),
         "ValueError: fx.add_research: x: 13 is outside 0 to 12"},
        {"no y", map({{"at", map({{"system", Value(1)}, {"x", Value(3)}})}}),
         "ValueError: fx.add_research: y: missing"},
        {"a system that is none", map({{"at", map({{"system", Value(9)}, {"x", Value(1)}, {"y", Value(1)}})}}),
         "ValueError: fx.add_research: system: no system 9"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(refusal([&] { (void)args(c.arguments).location(state_, "at"); }), c.refused) << c.label;
    }
}

TEST_F(EffectArgsTest, NamesOfTreatiesLogCategoriesAndPlanetSizes) {
    EffectArgs const given = args(map({{"war", Value("war")},
                                       {"War", Value("War")},
                                       {"partner", Value("partnership")},
                                       {"number", Value(0)},
                                       {"misc", Value("misc")},
                                       {"Misc", Value("Misc")},
                                       {"gas", Value(" gas giant ")},
                                       {"moon", Value("Moon")}}));
    // The names become numbers: "war" is 0 and "partnership" is 9. Treaty and category names must
    // match in case, unlike planet sizes.
    EXPECT_EQ(given.treaty("war", std::nullopt), 0);
    EXPECT_EQ(given.treaty("partner", std::nullopt), 9);
    EXPECT_EQ(given.treaty("left out", 2), 2);
    EXPECT_EQ(given.logCategory("misc", 0), 6);
    EXPECT_EQ(given.logCategory("left out", 3), 3);
    EXPECT_EQ(given.knownPlanetSize(rules_, "gas"), std::optional<std::size_t>(1));
    // Without a default parameter, an absent size is reported as an empty optional and not as an
    // error.
    EXPECT_EQ(given.knownPlanetSize(rules_, "left out"), std::nullopt);
    struct Case {
        char const* label;
        std::function<void()> read;
        char const* refused;
    };
    // A number is refused as a treaty even though 0 is what "war" reads as, so scripts cannot pass
    // the internal value. The defaults given here do not rescue a value that is present but wrong.
    std::vector<Case> const cases{
        {"War", [&] { (void)given.treaty("War", 0); }, "ValueError: fx.add_research: War: expected a treaty name"},
        {"a number", [&] { (void)given.treaty("number", 0); },
         "ValueError: fx.add_research: number: expected a treaty name"},
        {"no treaty, no default", [&] { (void)given.treaty("left out", std::nullopt); },
         "ValueError: fx.add_research: left out: expected a treaty name"},
        // The windows' name "Miscellaneous" and capitals are not the scripts'.
        {"Misc", [&] { (void)given.logCategory("Misc", 6); },
         "ValueError: fx.add_research: Misc: expected a log category name"},
        {"Moon", [&] { (void)given.knownPlanetSize(rules_, "moon"); },
         "ValueError: fx.add_research: moon: 'Moon' is not one the data set knows"},
        {"a size of a number", [&] { (void)given.knownPlanetSize(rules_, "number"); },
         "TypeError: fx.add_research: number: expected text"},
    };
    for (Case const& c : cases) EXPECT_EQ(refusal(c.read), c.refused) << c.label;
}

TEST_F(EffectArgsTest, SomeEffectsWorkOnlyInNamedHooks) {
    constexpr std::array<std::string_view, 1> hooks{"new_game"};
    EffectArgs const given("set_option", map({}));
    RulesCall const inNewGame{&context_, 0, "hook", "new_game"};
    RulesCall const inTurnStart{&context_, 0, "hook", "turn_start"};
    // This call bears the permitted name but is an order, not a hook. It must be refused, which
    // shows that the kind is compared along with the name.
    RulesCall const anOrder{&context_, 0, "order", "new_game"};
    EXPECT_EQ(refusal([&] { given.requireHook(inNewGame, hooks, "new_game"); }), "read");
    for (RulesCall const* call : {&inTurnStart, &anOrder}) {
        EXPECT_EQ(refusal([&] { given.requireHook(*call, hooks, "the hook new_game"); }),
                  "RuntimeError: fx.set_option works only in the hook new_game");
    }
}

// Keeps every charge.
class ChargedHost : public ScriptedHost {
public:
    std::vector<std::int64_t> charges;
    // The charge is stored and not passed on to the base class, so the list holds exactly what the
    // engine asked for, in order.
    void addBudget(std::int64_t units) override { charges.push_back(units); }
};

TEST_F(EffectArgsTest, TheDispatcherChargesEveryCallInARulesCallAndNoneOutside) {
    // The host and the package are declared before the engine, which is given both, so they are
    // destroyed after it.
    ChargedHost host;
    mods::Package const package = rulesPackage("fx");
    RulesEngine engine(rules_, state_, {&package}, true, host);
    EXPECT_EQ(refusal([&] { (void)applyEffect(engine, "add_research", map({})); }),
              "RuntimeError: effects apply only while the engine runs a rules function");
    // A call refused for being outside a rules function must cost nothing.
    EXPECT_TRUE(host.charges.empty());

    RulesCall const call{&context_, 0, "order", "raid"};
    // The engine counts as running a rules function while this object lives, here until the end of
    // the test. The calls below depend on it.
    RulesEngine::CallScope const scope(engine, call);
    EXPECT_EQ(refusal([&] { (void)applyEffect(engine, "teleport", map({{"to", Value(1)}})); }),
              "ValueError: fx has no effect 'teleport'");
    // Arguments that are no map are refused before the name is looked up.
    EXPECT_EQ(refusal([&] { (void)applyEffect(engine, "teleport", Value(1)); }),
              "TypeError: fx.teleport: the arguments should be a map");
    // Both calls were refused, one for its name and one for its arguments, yet each cost 1000
    // units. The charge therefore comes before either check.
    EXPECT_EQ(host.charges, (std::vector<std::int64_t>{1'000, 1'000}));
}

}  // namespace
}  // namespace vastrel::sdk::detail
