// Mod orders between their declarations and the mods' code: the orders on
// offer for a selection, the command a chosen order becomes, and the check
// of a command against its declaration for the empire that gives it.

#include "sdk/rules/mod_orders.h"

#include "core/format.h"
#include "game/support/sample_states.h"
#include "script/json.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

using game::cmd::ModCommand;
using script::Value;

// Makes an argument with no range and no default. A number declared this way must be given, while
// an id such as a vehicle may be left out and becomes null.
mods::OrderArgDecl arg(std::string name, std::string type) {
    mods::OrderArgDecl decl;
    decl.name = std::move(name);
    decl.type = std::move(type);
    return decl;
}

// An end given as nullopt is open, and a refusal writes it as "any": with no min and a max of 10,
// the value 11 is "outside any to 10".
mods::OrderArgDecl withRange(mods::OrderArgDecl decl, std::optional<std::int64_t> min, std::optional<std::int64_t> max) {
    decl.min = min;
    decl.max = max;
    return decl;
}

// Sets the value and its flag together. With a default of 7, both a missing argument and one given
// as null come out as 7.
mods::OrderArgDecl withDefault(mods::OrderArgDecl decl, Value value) {
    decl.defaultValue = std::move(value);
    decl.hasDefault = true;
    return decl;
}

// The name and the label differ in their first letter, so a test can see which one is used:
// refusals say Probe, while commands carry probe.
mods::OrderDecl order(std::string appliesTo, std::vector<mods::OrderArgDecl> args = {}) {
    mods::OrderDecl decl;
    decl.name = "probe";
    decl.label = "Probe";
    decl.appliesTo = std::move(appliesTo);
    decl.args = std::move(args);
    return decl;
}

// What the sample game holds for the checks: the giving empire's things and
// another empire's, a dead empire and a vehicle whose count is 0.
struct Things {
    // The three empires are fixed. The ids below start unset, and the fixture fills them from the
    // sample game and tests for that with isNone and isSome.
    game::EmpireId me{0};
    game::EmpireId other{1};
    game::EmpireId dead{2};
    game::VehicleId myVehicle;
    game::VehicleId emptyVehicle;
    game::VehicleId otherVehicle;
    game::FleetId myFleet;
    game::FleetId otherFleet;
    game::ObjectId myColony;
    game::ObjectId otherColony;
};

// Holds a sample game and picks out of it the things that the tests aim orders at. No packages are
// written or installed here: tests pass declarations straight to the functions, or a list of
// packages built in memory, so no mod script takes part.
class ModOrdersTest : public ::testing::Test {
protected:
    ModOrdersTest() : state_(game::testing::buildTurnSample(rules_, game::testing::SampleSizes{}, 193)) {
        for (game::Vehicle& vehicle : state_.vehicles) {
            // The first matching vehicle becomes myVehicle, and each later one overwrites
            // emptyVehicle. With matching ids 4, 9 and 12, myVehicle is 4 and emptyVehicle ends as
            // 12, so the two are never the same vehicle.
            if (vehicle.owner == things_.me && vehicle.count > 0) {
                (things_.myVehicle.isNone() ? things_.myVehicle : things_.emptyVehicle) = vehicle.id;
            }
            if (vehicle.owner == things_.other && things_.otherVehicle.isNone()) things_.otherVehicle = vehicle.id;
        }
        for (game::Fleet const& fleet : state_.fleets) {
            if (fleet.owner == things_.me && things_.myFleet.isNone()) things_.myFleet = fleet.id;
            if (fleet.owner == things_.other && things_.otherFleet.isNone()) things_.otherFleet = fleet.id;
        }
        for (std::size_t i = 0; i < state_.colonies.size(); ++i) {
            if (!state_.colonies[i]) continue;
            // A colony is named by its index in the list, including the empty slots, so skipped
            // slots must still count.
            game::ObjectId const id(static_cast<std::int32_t>(i));
            if (state_.colonies[i]->owner == things_.me && things_.myColony.isNone()) things_.myColony = id;
            if (state_.colonies[i]->owner == things_.other && things_.otherColony.isNone()) things_.otherColony = id;
        }
        // The count is cleared after the loop, because the loop accepts vehicles with a count
        // above 0. If no second vehicle was found there is nothing to clear, and SetUp reports it.
        if (things_.emptyVehicle.isSome()) state_.findVehicle(things_.emptyVehicle)->count = 0;
        state_.empires[2].alive = 0;
    }

    // An unset id would be refused like a foreign one, so a case could pass for the wrong reason.
    // These assertions end the test before that can happen.
    void SetUp() override {
        ASSERT_TRUE(things_.myVehicle.isSome() && things_.emptyVehicle.isSome() && things_.otherVehicle.isSome());
        ASSERT_TRUE(things_.myFleet.isSome() && things_.otherFleet.isSome());
        ASSERT_TRUE(things_.myColony.isSome() && things_.otherColony.isSome());
        // Empire 1 has to be alive so that empire 2 is refused for being dead, and empire 1
        // accepted as a living target.
        ASSERT_TRUE(state_.empires[0].isAlive() && state_.empires[1].isAlive());
    }

    // Must stay above state_, whose initializer reads it.
    game::Rules const& rules_ = *game::testing::sampleStateRules();
    game::GameState state_;
    Things things_;
};

// The base of the helpers below: no target is set, which is what an order to the empire itself
// needs. Empty args count as no arguments, the same as an empty map.
ModCommand command(std::string args = {}) {
    ModCommand made;
    made.mod = "walls";
    made.name = "probe";
    made.args = std::move(args);
    return made;
}

ModCommand toVehicle(game::VehicleId id, std::string args = {}) {
    ModCommand made = command(std::move(args));
    made.vehicle = id;
    return made;
}

ModCommand toFleet(game::FleetId id) {
    ModCommand made = command();
    made.fleet = id;
    return made;
}

// A command keeps its colony target in the planet field.
ModCommand toColony(game::ObjectId id) {
    ModCommand made = command();
    made.planet = id;
    return made;
}

ModCommand toEmpire(game::EmpireId id) {
    ModCommand made = command();
    made.empire = id;
    return made;
}

// Lets a case write its entries in braces. An empty pair of braces gives an empty map, not a null
// value.
Value map(Value::Map entries) { return Value(std::move(entries)); }

// Maps inside maps, the innermost at `depth` (the whole text is at 0).
std::string nested(int depth) {
    // Both loops run depth + 1 times, so nested(1) is {"n":{"n":1}}: the outer map at 0 and the
    // inner at 1. The cases use it on both sides of the limit. At 100 the text is still read and
    // fails later, since n holds a map and not a whole number; at 101 it is not accepted as a map
    // at all.
    std::string text;
    for (int i = 0; i <= depth; ++i) text += "{\"n\":";
    text += "1";
    for (int i = 0; i <= depth; ++i) text += "}";
    return text;
}

// One row of the table below. The command and the result are functions because the ids they use
// are known only once the fixture has searched the sample game. A passing row that names no result
// expects an empty map.
struct CheckCase {
    std::string what;
    mods::OrderDecl decl;
    std::function<ModCommand(Things const&)> command;
    std::string refusal;    // empty: the order passes with `result`
    std::function<Value(Things const&)> result = [](Things const&) { return map({}); };
};

// Runs single commands against single declarations and compares either the exact refusal or the
// arguments that come out, with defaults and nulls filled in.
TEST_F(ModOrdersTest, ChecksOfTargetsOwnershipAndArguments) {
    // The count is that of the text itself, without the JSON around it, so 4096 and 4097 fall on
    // the two sides of the length limit. Rows capture this lambda by reference, which works
    // because they run before this function returns.
    auto const text = [](std::size_t bytes) { return "{\"note\":\"" + std::string(bytes, 'x') + "\"}"; };
    auto const texts = order("self", {arg("note", "text")});
    // Has a max but no min and no default, so it serves the range rows, the wrong type row and the
    // row for a needed number left out.
    auto const small = order("self", {withRange(arg("n", "int"), std::nullopt, 10)});
    // An id argument has looser rules than a target. It may be null or missing, and it may name
    // another empire's vehicle, but it must be a number that names a vehicle in the game.
    auto const scan = order("self", {arg("v", "vehicle")});
    auto const fallback = order("self", {withDefault(arg("n", "int"), Value(7))});
    // Several rows fix which refusal comes first. The number of targets is looked at before their
    // kind: none or two give "is given to one vehicle", while a single target of the wrong kind
    // gives "needs one of your fleets". An unknown key is refused before a bad value, so zz is
    // named even though n holds text. Ranges include their ends: with a max of 10, 10 passes and
    // 11 fails. Arguments come out in the declaration's order, so b and a given in that order
    // return as a, b and then c as null.
    std::vector<CheckCase> const cases{
        {"a self order with a fleet target", order("self"), [](Things const& t) { return toFleet(t.myFleet); },
         "The order Probe is given to the empire itself, not to a vehicle, fleet, colony or empire."},
        {"a vehicle order with a vehicle and a fleet", order("vehicle"),
         [](Things const& t) {
             ModCommand made = toVehicle(t.myVehicle);
             made.fleet = t.myFleet;
             return made;
         },
         "The order Probe is given to one vehicle."},
        {"a vehicle order without a target", order("vehicle"), [](Things const&) { return command(); },
         "The order Probe is given to one vehicle."},
        {"a fleet order whose one target is a vehicle", order("fleet"),
         [](Things const& t) { return toVehicle(t.myVehicle); }, "The order Probe needs one of your fleets."},
        {"another empire's fleet", order("fleet"), [](Things const& t) { return toFleet(t.otherFleet); },
         "The order Probe needs one of your fleets."},
        {"one's own fleet", order("fleet"), [](Things const& t) { return toFleet(t.myFleet); }, ""},
        {"another empire's vehicle", order("vehicle"), [](Things const& t) { return toVehicle(t.otherVehicle); },
         "The order Probe needs one of your vehicles."},
        {"a vehicle of count 0", order("vehicle"), [](Things const& t) { return toVehicle(t.emptyVehicle); },
         "The order Probe needs one of your vehicles."},
        {"a vehicle id from 2^31", order("vehicle"),
         [](Things const&) { return toVehicle(game::VehicleId(std::numeric_limits<std::int32_t>::min())); },
         "The order Probe needs one of your vehicles."},
        {"one's own vehicle", order("vehicle"), [](Things const& t) { return toVehicle(t.myVehicle); }, ""},
        {"a colony of another empire", order("colony"), [](Things const& t) { return toColony(t.otherColony); },
         "The order Probe needs one of your colonies."},
        {"one's own colony", order("colony"), [](Things const& t) { return toColony(t.myColony); }, ""},
        {"an empire order aimed at oneself", order("empire"), [](Things const& t) { return toEmpire(t.me); },
         "The order Probe needs another empire."},
        {"an empire order aimed at a dead empire", order("empire"), [](Things const& t) { return toEmpire(t.dead); },
         "The order Probe needs another empire."},
        {"an empire order aimed at a living one", order("empire"), [](Things const& t) { return toEmpire(t.other); },
         ""},
        {"any key for an order without arguments", order("self"), [](Things const&) { return command("{\"x\":1}"); },
         "The order Probe has no argument 'x'."},
        {"an unknown key before a bad value", small,
         [](Things const&) { return command("{\"n\":\"many\",\"zz\":1}"); }, "The order Probe has no argument 'zz'."},
        {"max 10 given 11", small, [](Things const&) { return command("{\"n\":11}"); },
         "Probe: 'n' is 11, outside any to 10."},
        {"max 10 given 10", small, [](Things const&) { return command("{\"n\":10}"); }, "",
         [](Things const&) { return map({{"n", Value(10)}}); }},
        {"min 3 given -4", order("self", {withRange(arg("n", "int"), 3, std::nullopt)}),
         [](Things const&) { return command("{\"n\":-4}"); }, "Probe: 'n' is -4, outside 3 to any."},
        {"a whole number given as text", small, [](Things const&) { return command("{\"n\":\"5\"}"); },
         "Probe: 'n' should be a whole number."},
        {"a needed number left out", small, [](Things const&) { return command(); },
         "The order Probe needs its argument 'n'."},
        {"a bool given as 1", order("self", {arg("on", "bool")}), [](Things const&) { return command("{\"on\":1}"); },
         "Probe: 'on' should be true or false."},
        {"a text given as a number", texts, [](Things const&) { return command("{\"note\":5}"); },
         "Probe: 'note' should be text."},
        {"a text of 4096 bytes", texts, [&](Things const&) { return command(text(4096)); }, "",
         [](Things const&) { return map({{"note", Value(std::string(4096, 'x'))}}); }},
        {"a text of 4097 bytes", texts, [&](Things const&) { return command(text(4097)); },
         "Probe: 'note' is too long."},
        {"a vehicle argument null", scan, [](Things const&) { return command("{\"v\":null}"); }, "",
         [](Things const&) { return map({{"v", Value()}}); }},
        {"a vehicle argument missing", scan, [](Things const&) { return command(); }, "",
         [](Things const&) { return map({{"v", Value()}}); }},
        {"a vehicle argument -1", scan, [](Things const&) { return command("{\"v\":-1}"); },
         "Probe: 'v' names no vehicle of the game."},
        {"a vehicle argument as text", scan, [](Things const&) { return command("{\"v\":\"7\"}"); },
         "Probe: 'v' names no vehicle of the game."},
        {"a vehicle argument of another empire", scan,
         [](Things const& t) { return command(core::format("{{\"v\":{}}}", t.otherVehicle.value)); }, "",
         [](Things const& t) { return map({{"v", Value(t.otherVehicle.value)}}); }},
        {"a dead empire as an argument", order("self", {arg("e", "empire")}),
         [](Things const& t) { return command(core::format("{{\"e\":{}}}", t.dead.value)); }, "",
         [](Things const& t) { return map({{"e", Value(t.dead.value)}}); }},
        {"an empire past the last", order("self", {arg("e", "empire")}),
         [](Things const&) { return command("{\"e\":4}"); }, "Probe: 'e' names no empire of the game."},
        {"a design past the last", order("self", {arg("d", "design")}),
         [](Things const&) { return command("{\"d\":4294967295}"); }, "Probe: 'd' names no design of the game."},
        {"a default for a missing argument", fallback, [](Things const&) { return command(); }, "",
         [](Things const&) { return map({{"n", Value(7)}}); }},
        {"a default for a null argument", fallback, [](Things const&) { return command("{\"n\":null}"); }, "",
         [](Things const&) { return map({{"n", Value(7)}}); }},
        {"the declaration's order kept", order("self", {arg("a", "int"), arg("b", "bool"), arg("c", "colony")}),
         [](Things const&) { return command("{\"b\":true,\"a\":1}"); }, "",
         [](Things const&) { return map({{"a", Value(1)}, {"b", Value(true)}, {"c", Value()}}); }},
        {"arguments 100 deep", order("self", {arg("n", "int")}), [](Things const&) { return command(nested(100)); },
         "Probe: 'n' should be a whole number."},
        {"arguments 101 deep", order("self", {arg("n", "int")}), [](Things const&) { return command(nested(101)); },
         "The order Probe's arguments are not a map."},
        {"arguments that are a list", order("self"), [](Things const&) { return command("[]"); },
         "The order Probe's arguments are not a map."},
        {"arguments that are no JSON", order("self"), [](Things const&) { return command("{\"n\":"); },
         "The order Probe's arguments are not a map."},
        {"an empty map", order("self"), [](Things const&) { return command("{}"); }, ""},
    };
    for (CheckCase const& c : cases) {
        // Adds the row's description to any failure, since all rows share the same few assertions.
        SCOPED_TRACE(c.what);
        auto const checked = checkModOrder(rules_, state_, things_.me, c.decl, c.command(things_));
        if (c.refusal.empty()) {
            // The value may be read only after a success and the error only after a refusal, so a
            // wrong outcome has to be fatal. It ends the whole test, and the rows after it do not
            // run.
            ASSERT_TRUE(checked) << checked.error();
            EXPECT_EQ(checked.value(), c.result(things_));
        } else {
            ASSERT_FALSE(checked);
            EXPECT_EQ(checked.error(), c.refusal);
        }
    }
}

TEST_F(ModOrdersTest, TheGivingEmpireIsTheOneAskedForNeverOneTheCommandNames) {
    // The same fleet order passes for its owner and fails for anyone else.
    ModCommand const order_ = toFleet(things_.otherFleet);
    // Ownership is judged by the empire passed in. Fleet, declaration and command are the same in
    // all three calls, so the giver alone decides the outcome.
    EXPECT_TRUE(checkModOrder(rules_, state_, things_.other, order("fleet"), order_));
    EXPECT_FALSE(checkModOrder(rules_, state_, things_.me, order("fleet"), order_));
    // Having no empire as the giver is refused as well, and must not pass for an owner.
    EXPECT_FALSE(checkModOrder(rules_, state_, game::EmpireId::none(), order("fleet"), order_));
}

// Covers the step from a chosen order to a command: which field the target goes into, which ids
// are dropped, and when the arguments become text.
TEST_F(ModOrdersTest, MakingACommand) {
    ModOrderEntry const entry{"walls", order("vehicle")};
    // An empty map gives empty args and not "{}", so an order without arguments has one form
    // however it was made.
    ModCommand made = makeModCommand(entry, ThingRef{"vehicle", 12}, Value(Value::Map{}));
    EXPECT_EQ(made.mod, "walls");
    EXPECT_EQ(made.name, "probe");
    EXPECT_EQ(made.vehicle, game::VehicleId(12));
    EXPECT_TRUE(made.fleet.isNone() && made.planet.isNone() && made.empire.isNone());
    EXPECT_EQ(made.args, "");

    // These ids must leave the target unset. 4294967295 has all 32 bits set, the same pattern as
    // -1. 4294967296 needs a 33rd bit, and cutting it to 32 bits would give 0, which would aim the
    // order at a different vehicle.
    for (std::int64_t const id : {std::int64_t{4294967295}, std::int64_t{4294967296}, std::int64_t{-1}}) {
        SCOPED_TRACE(id);
        made = makeModCommand(entry, ThingRef{"vehicle", id}, Value());
        EXPECT_TRUE(made.vehicle.isNone());
    }
    // From 2^31 the id keeps its bit pattern, which names nothing.
    made = makeModCommand(entry, ThingRef{"fleet", 2147483648}, Value());
    // 2147483648 is 2^31, one more than a signed 32-bit number can hold, so the stored value is
    // negative. Turning it back to unsigned gives the same number. The id is kept here, and it is
    // checkModOrder that refuses such an id, as the table above shows for a vehicle.
    EXPECT_EQ(static_cast<std::uint32_t>(made.fleet.value), 2147483648u);
    // The entry's declaration is for a vehicle, yet the fields follow the kind of the thing passed
    // in: a colony goes to planet and an empire to empire.
    EXPECT_EQ(makeModCommand(entry, ThingRef{"colony", 3}, Value()).planet, game::ObjectId(3));
    EXPECT_EQ(makeModCommand(entry, ThingRef{"empire", 1}, Value()).empire, game::EmpireId(1));
    // The id 5 is ignored, since the empire itself needs no target.
    ModCommand const self = makeModCommand(entry, ThingRef{"self", 5}, Value());
    EXPECT_TRUE(self.vehicle.isNone() && self.fleet.isNone() && self.planet.isNone() && self.empire.isNone());

    // The text is compact JSON, with the entries in the order of the map.
    EXPECT_EQ(makeModCommand(entry, ThingRef{"self", -1}, map({{"n", Value(3)}, {"t", Value("a b")}})).args,
              "{\"n\":3,\"t\":\"a b\"}");
    // Arguments are a map by name, so a list is dropped and not written out.
    EXPECT_EQ(makeModCommand(entry, ThingRef{"self", -1}, Value(Value::List{Value(1)})).args, "");
    // The byte 0xff can't occur in UTF-8, so this map can't be written as JSON. The result is
    // empty args, not a part of the text.
    EXPECT_EQ(makeModCommand(entry, ThingRef{"self", -1}, map({{"t", Value(std::string("\xff"))}})).args, "");
}

// An order is offered when its package holds rules, the game records the mod as changing it, and
// the selected thing is a fitting target for a living empire. The cases below take these
// conditions away one at a time.
TEST_F(ModOrdersTest, OrdersOnOfferForASelection) {
    // What the package holds is passed separately from its orders, so a package can declare orders
    // and still not count as holding rules.
    auto const package = [](std::string id, std::vector<mods::OrderDecl> orders, std::uint32_t holds) {
        mods::Package made;
        made.manifest.id = std::move(id);
        made.manifest.rules.orders = std::move(orders);
        made.holds = holds;
        return made;
    };
    // Gives orders different names so that the lists below show which were offered and in what
    // order. The label stays Probe.
    auto const named = [](std::string name, std::string appliesTo) {
        mods::OrderDecl decl = order(std::move(appliesTo));
        decl.name = std::move(name);
        return decl;
    };
    // The packages stand in another order than the game's list below, second before first, so a
    // result that followed this list would show up. The package plain declares an order for
    // vehicles but holds data alone, so its idle must not appear.
    std::vector<mods::Package> const extra{
        package("second", {named("tow", "vehicle"), named("cheer", "self")}, mods::kHoldsRules),
        package("first", {named("ram", "vehicle"), named("salvo", "fleet"), named("boost", "vehicle")},
                mods::kHoldsRules),
        package("plain", {named("idle", "vehicle")}, mods::kHoldsData),
    };
    state_.mods = {{"first", "1", "", true}, {"plain", "1", "", true}, {"second", "1", "", true}};
    // Writes each offer as mod.order so that one comparison checks both the choice and the order.
    // It captures the state by reference, so the last check sees the changed mod list.
    auto const offered = [&](game::EmpireId empire, ThingRef const& thing) {
        std::vector<std::string> names;
        for (ModOrderEntry const& entry : modOrdersFor(rules_, state_, empire, thing, extra)) {
            names.push_back(entry.modId + "." + entry.decl.name);
        }
        return names;
    };
    using Names = std::vector<std::string>;
    // The mods follow the game's list, and within a mod the declaration's order holds: ram and
    // boost from first, then tow from second. Salvo is left out because it is for fleets.
    EXPECT_EQ(offered(things_.me, {"vehicle", things_.myVehicle.value}),
              (Names{"first.ram", "first.boost", "second.tow"}));
    EXPECT_EQ(offered(things_.me, {"fleet", things_.myFleet.value}), (Names{"first.salvo"}));
    EXPECT_EQ(offered(things_.me, {"self", -1}), (Names{"second.cheer"}));
    // First and second both have vehicle orders, so the empty lists here come from the vehicle:
    // another empire's, one of count 0, and ids that name nothing.
    EXPECT_TRUE(offered(things_.me, {"vehicle", things_.otherVehicle.value}).empty());
    EXPECT_TRUE(offered(things_.me, {"vehicle", things_.emptyVehicle.value}).empty());
    EXPECT_TRUE(offered(things_.me, {"vehicle", -1}).empty());
    // 2^32 cut to 32 bits would be 0 and could name a real vehicle, so the id has to be judged at
    // its full width.
    EXPECT_TRUE(offered(things_.me, {"vehicle", std::int64_t{1} << 32}).empty());
    EXPECT_TRUE(offered(things_.me, {"fleet", things_.otherFleet.value}).empty());
    EXPECT_TRUE(offered(things_.me, {"colony", things_.otherColony.value}).empty());
    EXPECT_TRUE(offered(things_.me, {"empire", things_.me.value}).empty());
    EXPECT_TRUE(offered(things_.me, {"empire", things_.dead.value}).empty());
    EXPECT_TRUE(offered(things_.me, {"planet", things_.myColony.value}).empty());
    // The same selection offers cheer to the living empire above, so here it is the giver that is
    // refused.
    EXPECT_TRUE(offered(things_.dead, {"self", -1}).empty());
    // No empire has the id 9. It must lead to an empty list and not to a read past the end of the
    // empires.
    EXPECT_TRUE(offered(game::EmpireId(9), {"self", -1}).empty());

    // A mod the game does not record as changing it offers nothing.
    state_.mods = {{"first", "1", "", false}, {"second", "1", "", true}};
    // Ram and boost are gone though their package is still passed in, because the flag of first is
    // now false.
    EXPECT_EQ(offered(things_.me, {"vehicle", things_.myVehicle.value}), (Names{"second.tow"}));
}

}  // namespace
}  // namespace vastrel::sdk
