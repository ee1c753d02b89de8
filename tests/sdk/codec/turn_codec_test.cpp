// Turn submissions, tactical orders with their paths, and the digest of
// script values.
#include "game/battle/battle.h"
#include "game/codec/command_codec.h"
#include "game/codec/fnv1a.h"
#include "sdk/codec/command_codec.h"
#include "sdk/codec/turn_codec.h"
#include "sdk/codec/value_digest.h"

#include "../json_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

namespace cmd = game::cmd;
using game::combat::PathSquare;
using game::combat::TacticalOrder;

// Each row pairs one JSON input with the text that refusal() must give for it, where "ok" stands
// for accepted input. A message starts with the way to the failing value, so 40000 as y of the
// second square is reported under path[1].y, counting from 0.
TEST(TacticalOrders, EdgeCases) {
    struct Case {
        char const* input;
        char const* refusal;
    };
    // The whole number fields take -1, as piece shows, but an id does not: for empire and design
    // "none" is written as null. In the row holding both a bad piece and the unknown side, the bad
    // piece is reported, because unknown keys are looked for after the known fields have been
    // read.
    Case const cases[] = {
        {R"({"kind": "End_phase"})", "kind: 'End_phase' is not a tactical order kind"},
        {R"({"kind": 0})", "kind: expected a tactical order kind name"},
        {R"({"piece": -1})", "ok"},
        {R"({"empire": -1})", "empire: expected an empire id (or null)"},
        {R"({"empire": null})", "ok"},
        {R"({"x": 2147483648})", "x: 2147483648 is out of range (-2147483648 to 2147483647)"},
        {R"({"path": [{"x": 1, "y": 2}, {"y": 40000}]})", "path[1].y: 40000 is out of range (-32768 to 32767)"},
        {R"({"path": [[1, 2]]})", "path[0]: expected a map"},
        {R"({"path": [{"x": 1, "z": 2}]})", "path[0].z: unknown field"},
        {R"({"path": {"x": 1}})", "path: expected a list"},
        {R"({"side": 1})", "side: unknown field"},
        {R"({"piece": "a", "side": 1})", "piece: expected a whole number"},
        {R"({"design": -1})", "design: expected a design id (or null)"},
        {R"({"on": 1})", "on: expected true or false"},
        {R"([])", "expected a map"},
    };
    for (Case const& c : cases) EXPECT_EQ(refusal(tacticalOrderFromValue(json(c.input))), c.refusal) << c.input;

    // The kind has to be set by hand here, since a default-constructed TacticalOrder is a move
    // while decoding starts from end_phase. Without this line the comparison with the decoded
    // empty map would fail.
    TacticalOrder endPhase;
    endPhase.kind = TacticalOrder::EndPhase;
    auto empty = tacticalOrderFromValue(json("{}"));
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty.value(), endPhase);
    auto ending = tacticalOrderFromValue(json(R"({"kind": "end_phase", "empire": 2})"));
    ASSERT_TRUE(ending.ok());
    endPhase.empire = game::EmpireId{2};
    EXPECT_EQ(ending.value(), endPhase);
    // A square may leave out a coordinate, which then counts as 0, so {"x": 5} becomes the square
    // (5, 0).
    auto square = tacticalOrderFromValue(json(R"({"kind": "move", "path": [{"x": 5}]})"));
    ASSERT_TRUE(square.ok());
    EXPECT_EQ(square.value().path, (std::vector<PathSquare>{{5, 0}}));
    EXPECT_EQ(square.value().kind, TacticalOrder::Move);
}

// The public entry, the building block and a list over it all start a new
// order at end_phase: an empty order ends the phase, it never moves a piece.
TEST(TacticalOrders, EveryEntryStartsANewOrderAtEndPhase) {
    TacticalOrder expected;
    expected.kind = TacticalOrder::EndPhase;
    EXPECT_EQ(newTacticalOrder(), expected);

    // The target already holds a piece and an x when it is decoded into. Comparing it with a plain
    // end_phase order shows that decoding replaces the order as a whole and does not merge into
    // what was there.
    TacticalOrder order;
    order.piece = 4;
    order.x = 3;
    DecodeContext context;
    ASSERT_TRUE(decodeTacticalOrder(json("{}"), context, order));
    EXPECT_EQ(order, expected);

    // A refused decode must leave its target as it was. The input names a kind as well as the bad
    // piece, so a decoder writing straight into the target could leave half an order behind, which
    // the comparison with the copy would reveal.
    TacticalOrder kept;
    kept.piece = 4;
    TacticalOrder const before = kept;
    DecodeContext failing;
    EXPECT_FALSE(decodeTacticalOrder(json(R"({"kind": "fire", "piece": "a"})"), failing, kept));
    EXPECT_EQ(kept, before);

    // Gives decodeTacticalOrder the shape that listOf expects of an element form. It has no
    // encode, since the list is merely decoded here.
    struct OrderForm {
        bool decode(Value const& value, DecodeContext& context, TacticalOrder& into) const {
            return decodeTacticalOrder(value, context, into);
        }
    };
    // The element for {} must come out as end_phase even though a default-constructed element
    // would be a move, so the starting kind has to come from the decoder and not from the vector.
    std::vector<TacticalOrder> orders;
    DecodeContext listed;
    ASSERT_TRUE(listOf(OrderForm{}).decode(json(R"([{}, {"kind": "move"}])"), listed, orders));
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0], expected);
    EXPECT_EQ(orders[1].kind, TacticalOrder::Move);
}

TEST(TacticalOrders, EncodingAndRoundTrips) {
    // Encoding leaves nothing out: fields at their defaults are written too, in this fixed order,
    // with null for a missing id and -1 for the unset numbers. The kind is "move" because that is
    // the struct's own default.
    EXPECT_EQ(jsonText(tacticalOrderToValue(TacticalOrder{})),
              R"({"kind":"move","empire":null,"piece":-1,"target":-1,"weapon":-1,"instance":-1,"x":-1,"y":-1,)"
              R"("path":[],"design":null,"count":0,"group":0,"formation":-1,"on":true,"alone":false})");
    // The fields from weapon to alone get values other than their defaults, so one that the
    // encoder or decoder forgot would come back as its default and break the comparison. A kind
    // added below kKindCount is covered without a change here.
    for (std::uint8_t kind = 0; kind < TacticalOrder::kKindCount; ++kind) {
        TacticalOrder order;
        order.kind = kind;
        order.empire = game::EmpireId{kind % 3};
        order.piece = kind;
        order.target = -kind;
        order.weapon = 2;
        order.instance = 1;
        order.x = 40;
        order.y = -3;
        // The first square holds both ends of the 16-bit coordinate range, so a narrower type on
        // the way would show.
        order.path = {{-32768, 32767}, {1, 2}};
        order.design = 6;
        order.count = 30;
        order.group = 9;
        order.formation = 2;
        order.on = false;
        order.alone = true;
        // The trip goes through JSON text and not just through a Value, so the written text must
        // parse back to the same order as well.
        auto back = tacticalOrderFromValue(json(jsonText(tacticalOrderToValue(order))));
        ASSERT_TRUE(back.ok()) << refusal(back);
        EXPECT_EQ(back.value(), order);
        EXPECT_EQ(tacticalOrderKindFromName(TacticalOrder::scriptName(kind)), kind);
    }
    // A kind without a name is written as its bare number instead of failing. The decoder takes
    // names alone, so such an order can be written out but not read back in.
    TacticalOrder beyond;
    beyond.kind = 17;
    EXPECT_EQ(*tacticalOrderToValue(beyond).find("kind"), Value(17));
    EXPECT_EQ(refusal(tacticalOrderFromValue(tacticalOrderToValue(beyond))), "kind: expected a tactical order kind name");
    // Kind names are matched by exact case: "move" is a kind, "Move" is not.
    EXPECT_FALSE(tacticalOrderKindFromName("Move"));
}

// No longer path than the battle map has squares, refused before the first
// element (which would fail) is looked at.
TEST(TacticalOrders, PathsAreBoundedByTheMap) {
    Value order = json(R"({"kind": "move"})");
    // The literal 4536 and 4537 in the expected message tie this test to the present kMapCells, so
    // a change of the map size must be followed in the text.
    order.set("path", Value(Value::List(static_cast<std::size_t>(game::combat::kMapCells) + 1, Value(7))));
    EXPECT_EQ(refusal(tacticalOrderFromValue(order)), "path: a path holds at most 4536 squares, not 4537");
    // Exactly kMapCells squares are accepted. They are all the same square (1, 0), so repeats in a
    // path are no reason to refuse it.
    order.set("path", Value(Value::List(static_cast<std::size_t>(game::combat::kMapCells), json(R"({"x": 1})"))));
    auto longest = tacticalOrderFromValue(order);
    ASSERT_TRUE(longest.ok()) << refusal(longest);
    EXPECT_EQ(longest.value().path.size(), static_cast<std::size_t>(game::combat::kMapCells));
}

TEST(TurnSubmissions, EdgeCases) {
    // The first two commands carry nothing but their kind and still pass, so the refusal falls on
    // index 2, the empty map. A command may omit its other fields here, but not its kind.
    EXPECT_EQ(refusal(empireOrdersFromValue(
                  json(R"({"empire": 1, "turn": 5, "commands": [{"kind": "leave_fleet"}, {"kind": "join_fleet"}, {}]})"))),
              "commands[2].kind: missing: every command names its kind");
    EXPECT_EQ(refusal(empireOrdersFromValue(json(R"({"turn": -1})"))), "turn: -1 is out of range (0 to 4294967295)");
    EXPECT_EQ(refusal(empireOrdersFromValue(json(R"({"commands": {}})"))), "commands: expected a list");
    EXPECT_EQ(refusal(empireOrdersFromValue(json(R"({"empire": -1})"))), "empire: expected an empire id (or null)");
    EXPECT_EQ(refusal(empireOrdersFromValue(json(R"({"orders": []})"))), "orders: unknown field");
    // An explicit null empire and the absent turn and commands give the same value as a
    // default-constructed EmpireOrders.
    auto nobody = empireOrdersFromValue(json(R"({"empire": null})"));
    ASSERT_TRUE(nobody.ok());
    EXPECT_EQ(nobody.value(), game::EmpireOrders{});

    // The turn is the largest 32-bit unsigned number, and the list mixes three command types, one
    // of them left at its defaults. The comparison after the round trip covers their order too.
    game::EmpireOrders const orders{game::EmpireId{2}, 4294967295u,
                                    {cmd::LeaveFleet{game::VehicleId{3}}, cmd::SetEmail{"x@y.z"}, cmd::SetOrders{}}};
    Value const written = empireOrdersToValue(orders);
    // The first 60 characters end in the middle of "leave_fleet". That is enough to fix the order
    // empire, turn, commands and to show that kind leads the first command.
    EXPECT_EQ(jsonText(written).substr(0, 60), R"({"empire":2,"turn":4294967295,"commands":[{"kind":"leave_fle)");
    auto back = empireOrdersFromValue(json(jsonText(written)));
    ASSERT_TRUE(back.ok()) << refusal(back);
    EXPECT_EQ(back.value(), orders);

    Value tooMany = json(R"({"empire": 0})");
    // The elements are empty maps, which would each be refused for lacking a kind. Getting the
    // message about the count instead shows that the limit is checked before the commands are
    // decoded.
    tooMany.set("commands", Value(Value::List(game::kMaxCommandsPerList + 1, Value(Value::Map{}))));
    EXPECT_EQ(refusal(empireOrdersFromValue(tooMany)), "commands: more than 65,536 commands");
}

// The bytes the digest folds, fed to the FNV-1a 64 hasher directly.
std::uint64_t fnvOf(std::vector<std::uint8_t> const& bytes) { return game::fnv1a64(bytes); }

// A value is folded as a tag byte followed by its content: 0 for null, 1 for a flag, 2 for a whole
// number, 3 for text, 5 for a map. Numbers and lengths take eight bytes, lowest first. {"a": null}
// thus gives 5, the entry count 1, the key length 1, the byte 'a' without a tag of its own, and 0
// for the null.
TEST(ValueDigest, TheBytesFolded) {
    EXPECT_EQ(hashValue(Value()), fnvOf({0}));
    EXPECT_EQ(hashValue(Value(1)), fnvOf({2, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(hashValue(Value("")), fnvOf({3, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(hashValue(Value(true)), fnvOf({1, 1}));
    EXPECT_EQ(hashValue(json(R"({"a": null})")), fnvOf({5, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 'a', 0}));
    // Entries are folded in the order the map holds them, so the same pairs in another order give
    // another digest.
    EXPECT_NE(hashValue(json(R"({"a": 1, "b": 2})")), hashValue(json(R"({"b": 2, "a": 1})")));
    // The tag keeps 0 and false apart, which would otherwise differ just in how many zero bytes
    // they add.
    EXPECT_NE(hashValue(Value(0)), hashValue(Value(false)));
    // A running state goes on from where it was.
    game::Fnv1a64 running;
    std::uint8_t const name[] = {'x'};
    running.update(name, 1);
    // This overload adds to the given hasher without resetting it, so the result equals one pass
    // over 'x' and the null tag together.
    hashValue(running, Value());
    EXPECT_EQ(running.value(), fnvOf({'x', 0}));
}

// Frozen from tools/gen_value_digests.py, an independent reading of the rule.
TEST(ValueDigest, ReferenceVectors) {
    struct Vector {
        char const* json;
        std::uint64_t digest;
    };
    // The rows reach both ends of the 64-bit range, both key orders of one map, and nesting. The
    // accented letters are resolved in the C++ literal, so the parser receives the characters
    // themselves and not a JSON escape.
    Vector const vectors[] = {
        {"null", 0xaf63bd4c8601b7dfULL},
        {"true", 0x082f2307b4e88e77ULL},
        {"false", 0x082f2207b4e88cc4ULL},
        {"0", 0x0cd92cf54dc615e5ULL},
        {"1", 0xedde65ec42d6cbc4ULL},
        {"-1", 0xaf94b0dfc57cce5dULL},
        {"9223372036854775807", 0xaf9430dfc57bf4ddULL},
        {"-9223372036854775808", 0x0cd9acf54dc6ef65ULL},
        {"\"\"", 0x796ed797b92b1fd2ULL},
        {"\"request\"", 0x986a1a379f979dc2ULL},
        {"\"\u00e9t\u00e9\"", 0x572634cd18c2b6bdULL},
        {"[]", 0x985b2cc3d2245173ULL},
        {"[null, 1, [2, [3]]]", 0xfbbf8a447eeda91fULL},
        {"{}", 0x04f0d7663d895b60ULL},
        {"{\"a\": 1, \"b\": 2}", 0xec824de87a33351aULL},
        {"{\"b\": 2, \"a\": 1}", 0xe6be76fa3c462422ULL},
        {"{\"kind\": \"orders\", \"view\": {\"api\": 1, \"empire\": 3, \"vehicles\": [{\"id\": 7, \"x\": -1}]}, "
         "\"flag\": false}",
         0x44eae372dbcc02e8ULL},
    };
    for (Vector const& vector : vectors) EXPECT_EQ(hashValue(json(vector.json)), vector.digest) << vector.json;
}

// Equal values built apart give equal digests, however deep.
TEST(ValueDigest, EqualValuesEqualDigests) {
    Value one(1);
    Value two(1);
    // Each round wraps the previous value in a new two-element list, giving 1000 levels. The two
    // values are grown side by side from separate starts, so equal digests must come from equal
    // content.
    for (int i = 0; i < 1000; ++i) {
        one = Value(Value::List{one, Value("x")});
        two = Value(Value::List{two, Value("x")});
    }
    EXPECT_EQ(hashValue(one), hashValue(two));
    // One more list around the same content adds bytes of its own, so the digest must change.
    EXPECT_NE(hashValue(one), hashValue(Value(Value::List{one})));
}

}  // namespace
}  // namespace vastrel::sdk::test
