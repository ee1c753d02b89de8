// The command entry: command maps and their kind, lists of commands, the
// strictness of a map and the paths of refusals.
#include "game/codec/command_codec.h"
#include "sdk/codec/command_codec.h"
#include "sdk/codec/command_names.h"
#include "sdk/codec/shared_records.h"
#include "sdk/codec/turn_codec.h"

#include "../json_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

namespace cmd = game::cmd;

// One row: input is JSON text, and refusal is the full expected text, with the path in front when
// there is one.
struct CommandCase {
    char const* input;
    char const* refusal;  // "ok" when it decodes
};

// Pins which refusal wins when a map has several faults. The shape is judged first, then the kind,
// then the known fields, and a key the kind does not have is reported only when those fields are
// good.
TEST(CommandEntry, EdgeCasesOfTheCommandMap) {
    // Names match exactly, so a capital letter or a trailing space is refused. For ids, 4294967295
    // is the 32-bit pattern of -1 and is refused just as -1 is; null is the way to give no id. The
    // next lower number, 4294967294, is accepted.
    CommandCase const cases[] = {
        {R"("join_fleet")", "expected a command (a map with a kind)"},
        {R"([])", "expected a command (a map with a kind)"},
        {R"({})", "kind: missing: every command names its kind"},
        {R"({"fleet": 1})", "kind: missing: every command names its kind"},
        {R"({"kind": 5})", "kind: expected a command kind name"},
        {R"({"kind": null})", "kind: expected a command kind name"},
        {R"({"kind": "Join_Fleet"})", "kind: 'Join_Fleet' is not a command kind"},
        {R"({"kind": "join_fleet "})", "kind: 'join_fleet ' is not a command kind"},
        {R"({"kind": "join_fleet"})", "ok"},
        {R"({"fleet": 3, "kind": "join_fleet"})", "ok"},
        {R"({"kind": "join_fleet", "colour": "red"})", "colour: unknown field"},
        {R"({"kind": "join_fleet", "fleet": -1})", "fleet: expected a fleet id (or null)"},
        {R"({"kind": "join_fleet", "fleet": 4294967295})", "fleet: expected a fleet id (or null)"},
        {R"({"kind": "join_fleet", "fleet": true})", "fleet: expected a fleet id (or null)"},
        {R"({"kind": "join_fleet", "fleet": "1"})", "fleet: expected a fleet id (or null)"},
        {R"({"kind": "join_fleet", "fleet": 4294967294})", "ok"},
        {R"({"kind": "join_fleet", "fleet": null})", "ok"},
        // Only the wrong field, not the unknown key before it in the map.
        {R"({"kind": "join_fleet", "zzz": 1, "fleet": -1})", "fleet: expected a fleet id (or null)"},
        // Two wrong fields: the first in the kind's table, not in the map.
        {R"({"kind": "join_fleet", "vehicle": "x", "fleet": "y"})", "fleet: expected a fleet id (or null)"},
        {R"({"kind": "join_fleet", "vehicle": -5})", "vehicle: expected a vehicle id (or null)"},
    };
    for (CommandCase const& c : cases) EXPECT_EQ(refusal(commandFromValue(json(c.input))), c.refusal) << c.input;
}

// Ids above the signed range wrap to negative values: 4294967294 less 2^32 is -2, so the fleet
// becomes FleetId{-2}, while 7 stays 7.
TEST(CommandEntry, AbsentKeysKeepTheDefaultsAndGivenOnesAreRead) {
    auto empty = commandFromValue(json(R"({"kind": "join_fleet"})"));
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty.value(), cmd::Command(cmd::JoinFleet{}));
    auto given = commandFromValue(json(R"({"kind": "join_fleet", "fleet": 4294967294, "vehicle": 7})"));
    ASSERT_TRUE(given.ok());
    EXPECT_EQ(given.value(), cmd::Command(cmd::JoinFleet{game::FleetId{-2}, game::VehicleId{7}}));
}

// The vehicle in this map is good and only the fleet is wrong, so a decoder that wrote fields
// straight into the caller's command would leave it half changed.
TEST(CommandEntry, AFailedDecodingLeavesTheCommandAsItWas) {
    // Starts as another kind with fields filled in, so both a switch of kind and a lost value
    // would be noticed.
    cmd::Command command = cmd::Rename{game::VehicleId{4}, {}, 2, {}, "Old Name"};
    cmd::Command const before = command;
    DecodeContext context;
    EXPECT_FALSE(decodeCommand(json(R"({"kind": "join_fleet", "vehicle": 1, "fleet": -1})"), context, command));
    EXPECT_EQ(command, before);
    ASSERT_TRUE(context.error().has_value());
    // The error keeps its own copy of the path. The context's working path is back to empty by
    // now, so it can't be used to find where the failure was.
    EXPECT_EQ(context.error()->path, "fleet");
    EXPECT_EQ(context.path(), "");
}

// One bad entry refuses the whole list, and its position leads the path: the second entry gives
// "[1].kind" when its name is wrong, and plain "[1]" when it is no map at all.
TEST(CommandEntry, ListsOfCommands) {
    EXPECT_EQ(refusal(commandsFromValue(json(R"({"kind": "join_fleet"})"))), "expected a list");
    EXPECT_EQ(refusal(commandsFromValue(json(R"([{"kind": "join_fleet"}, {"kind": "nope"}])"))),
              "[1].kind: 'nope' is not a command kind");
    EXPECT_EQ(refusal(commandsFromValue(json(R"([{"kind": "join_fleet"}, 3])"))),
              "[1]: expected a command (a map with a kind)");
    // An empty list is a valid result, not a refusal.
    auto empty = commandsFromValue(json("[]"));
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty.value().empty());
    auto two = commandsFromValue(json(R"([{"kind": "join_fleet", "fleet": 1}, {"kind": "join_fleet"}])"));
    ASSERT_TRUE(two.ok());
    ASSERT_EQ(two.value().size(), 2u);
    EXPECT_EQ(std::get<cmd::JoinFleet>(two.value()[0]).fleet, game::FleetId{1});
}

// Uses the default command of each kind, so a newly added kind is covered without changing the
// test.
TEST(CommandEntry, EncodingWritesTheKindFirst) {
    EXPECT_EQ(commandsToValue({}), Value(Value::List{}));
    std::vector<cmd::Command> commands;
    for (std::size_t i = 0; i < cmd::kCommandCount; ++i) commands.push_back(*cmd::defaultCommand(i));
    Value const list = commandsToValue(commands);
    ASSERT_EQ(list.list().size(), cmd::kCommandCount);
    // The assertions on the list's size, the map type and emptiness come before the indexing and
    // front() calls that depend on them. Checking front() also relies on the map keeping its keys
    // in the order they were written.
    for (std::size_t i = 0; i < cmd::kCommandCount; ++i) {
        Value const& map = list.list()[i];
        ASSERT_TRUE(map.isMap());
        ASSERT_FALSE(map.map().empty());
        EXPECT_EQ(map.map().front().key, "kind");
        EXPECT_EQ(map.map().front().value, Value(commandNames()[i]));
    }
    // An id that is not set is written as null rather than left out.
    EXPECT_EQ(jsonText(commandToValue(cmd::JoinFleet{game::FleetId{2}, {}})),
              R"({"kind":"join_fleet","fleet":2,"vehicle":null})");
}

// The name table, the command model's names and the lookups in both directions must agree at each
// index, since other tests use an index from one to read another.
TEST(CommandEntry, KindNamesAreTheCommandModelsOwn) {
    ASSERT_EQ(commandNames().size(), cmd::kCommandCount);
    EXPECT_EQ(commandNames().front(), "set_orders");
    EXPECT_EQ(commandNames().back(), "set_queue_types");
    for (std::size_t i = 0; i < cmd::kCommandCount; ++i) {
        EXPECT_EQ(commandNames()[i], cmd::commandKindAt(i));
        // The lookup is the inverse of the table: looking up the name at i has to give i back.
        EXPECT_EQ(commandKindFromName(commandNames()[i]), i);
        EXPECT_EQ(commandName(*cmd::defaultCommand(i)), commandNames()[i]);
    }
    EXPECT_FALSE(commandKindFromName("Set_Orders"));
    EXPECT_FALSE(commandKindFromName("set_orders "));
    EXPECT_FALSE(commandKindFromName(""));
    // The explicit length keeps the trailing zero byte: ten letters and the zero make 11. A
    // comparison that stopped at the zero would take this for a valid name.
    EXPECT_FALSE(commandKindFromName(std::string("set_orders\0", 11)));
}

// Whether decodeCommands entered any entry of the list. The path is filled
// to its capacity before the call, so entering "[0]" must grow it, and a
// path cut back keeps the capacity it grew to.
bool entersAnEntry(Value const& list, std::vector<cmd::Command>& commands) {
    // A fresh context for each call, so capacity left over from an earlier probe can't hide
    // growth.
    DecodeContext context;
    // As long as the empty path's capacity, so that once entered it leaves no room for even one
    // more character.
    std::string const filler(context.path().capacity(), 'k');
    // The returned guard keeps the key on the path and must outlive the decodeCommands call; the
    // path is cut back when it is destroyed.
    auto outer = context.enterKey(filler);
    // Read again after the key is entered, so growth caused by the filler itself is not counted.
    // The check below confirms that the path is exactly full.
    std::size_t const capacity = context.path().capacity();
    EXPECT_EQ(context.path().size(), capacity);
    // Fails for each list used here, either for its length or for an entry without a kind, so the
    // result alone can't tell the cases apart and the capacity has to.
    EXPECT_FALSE(decodeCommands(list, context, commands));
    return context.path().capacity() != capacity;
}

// The binary reader's bound: no list of more commands is decoded at all,
// so the first entry (which would fail) is never looked at.
TEST(CommandEntry, ListsAreBoundedBeforeAnyEntryIsDecoded) {
    // One more than the limit, 65,537 entries, each an empty map that would be refused for its
    // missing kind. Getting the length message instead shows that the length is checked first.
    Value::List tooMany(game::kMaxCommandsPerList + 1, Value(Value::Map{}));
    EXPECT_EQ(refusal(commandsFromValue(Value(tooMany))), "more than 65,536 commands");
    // Holds one command, so clearing the output or appending to it before the refusal would be
    // seen.
    std::vector<cmd::Command> const sentinel{cmd::JoinFleet{game::FleetId{5}, {}}};
    std::vector<cmd::Command> untouched = sentinel;
    std::size_t const capacity = untouched.capacity();
    EXPECT_FALSE(entersAnEntry(Value(tooMany), untouched));
    EXPECT_EQ(untouched, sentinel);
    EXPECT_EQ(untouched.capacity(), capacity);  // nothing reserved for the list
    // The probe does see an entry that is decoded.
    Value::List bounded(game::kMaxCommandsPerList, Value(Value::Map{}));
    // Exactly 65,536 entries pass the length check, so decoding goes on to entry 0 and fails
    // there.
    std::vector<cmd::Command> entered;
    EXPECT_TRUE(entersAnEntry(Value(bounded), entered));
    Value const joinFleet = json(R"({"kind": "join_fleet", "fleet": 9})");
    // The limit itself is allowed: a full list of good commands decodes completely.
    Value::List most(game::kMaxCommandsPerList, joinFleet);
    auto decoded = commandsFromValue(Value(most));
    ASSERT_TRUE(decoded.ok()) << decoded.error().text();
    EXPECT_EQ(decoded.value().size(), game::kMaxCommandsPerList);
}

TEST(CommandEntry, PathsGrowAndAreCutBackAroundAFailureDeepInAList) {
    // The fault sits in the third command, four levels down. Its x of 128 is one above the largest
    // signed 8-bit value, 127.
    Value const submission = json(R"({"commands": [{"kind": "join_fleet"}, {"kind": "join_fleet", "fleet": 1},
        {"kind": "set_orders", "orders": [{"location": {"system": 1, "x": 128}}]}]})");
    EXPECT_EQ(refusal(empireOrdersFromValue(submission)),
              "commands[2].orders[0].location.x: 128 is out of range (-128 to 127)");
    // Decodes again with a context of its own, because empireOrdersFromValue returns only the
    // error and not the state of the path afterwards.
    DecodeContext decoding;
    game::EmpireOrders orders;
    EXPECT_FALSE(decodeEmpireOrders(submission, decoding, orders));
    EXPECT_EQ(decoding.path(), "");
    EXPECT_EQ(decoding.error()->path, "commands[2].orders[0].location.x");

    DecodeContext context;
    {
        // Builds the same path by hand. Each guard adds one step and removes it when destroyed, so
        // they need names to live until the block ends, where they are undone in reverse order.
        auto commands = context.enterKey("commands");
        auto third = context.enterIndex(2);
        auto orders = context.enterKey("orders");
        auto first = context.enterIndex(0);
        EXPECT_EQ(context.path(), "commands[2].orders[0]");
        game::Location location;
        auto at = context.enterKey("location");
        // decodeLocation adds its own "x" step and removes it even on failure, so the path is back
        // at "location" on return while the error still names x.
        EXPECT_FALSE(decodeLocation(json(R"({"system": 1, "x": 128})"), context, location));
        EXPECT_EQ(context.path(), "commands[2].orders[0].location");
    }
    // With the guards gone the path is empty, yet the error still carries the full path from the
    // moment of failure.
    EXPECT_EQ(context.path(), "");
    ASSERT_TRUE(context.error().has_value());
    EXPECT_EQ(context.error()->text(), "commands[2].orders[0].location.x: 128 is out of range (-128 to 127)");
    // The first error stays.
    EXPECT_FALSE(context.fail("later"));
    EXPECT_EQ(context.error()->message, "128 is out of range (-128 to 127)");
}

TEST(CommandEntry, ErrorTexts) {
    EXPECT_EQ((CodecError{"", "expected a map"}.text()), "expected a map");
    // A path is followed by a colon and a space; with an empty path, as above, the message stands
    // alone.
    EXPECT_EQ((CodecError{"a[1].b", "unknown field"}.text()), "a[1].b: unknown field");
    // Taking an error from a context where nothing failed gives a general message without a path,
    // so callers still get a usable text.
    DecodeContext context;
    EXPECT_EQ(context.takeError().text(), "invalid value");
}

}  // namespace
}  // namespace vastrel::sdk::test
