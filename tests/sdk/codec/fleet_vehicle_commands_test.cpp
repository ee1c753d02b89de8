// The command maps of kinds 0 to 18 and the queue records they carry.
#include "game/model/construction_queue.h"
#include "sdk/codec/command_codec.h"
#include "sdk/codec/command_names.h"
#include "sdk/codec/queue_codec.h"

#include "../json_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

namespace cmd = game::cmd;

// Drives the command codec over command indices 0 to 18: the values that missing keys get, the
// exact refusal texts, the key order of encoded maps, and round trips. The index of a command in
// the variant is also its kind number, and the tables and loops here rely on that. Queue items are
// tested alone through a DecodeContext and again inside a queue_add command. decoded records a
// failure and hands back a default command when the codec refuses, so a std::get for another type
// then throws and fails the test.
cmd::Command decoded(std::string const& input) {
    auto result = commandFromValue(json(input));
    EXPECT_TRUE(result.ok()) << input << ": " << refusal(result);
    return result.ok() ? result.value() : cmd::Command{};
}

// Keeps "kind" in the result, so the expected lists below start with it.
std::vector<std::string> keysOf(Value const& map) {
    std::vector<std::string> keys;
    for (script::Entry const& entry : map.map()) keys.push_back(entry.key);
    return keys;
}

TEST(FleetVehicleCommands, OnlyTheKindGivesTheTablesAbsentValues) {
    for (std::size_t kind = 0; kind <= 18; ++kind) {
        // The optional is dereferenced directly, so each index up to 18 must have a default
        // command.
        cmd::Command expected = *cmd::defaultCommand(kind);
        // A missing facility decodes to 0, while a default-built queue item holds -1, so the
        // expected item is adjusted for this one command.
        if (auto* add = std::get_if<cmd::QueueAdd>(&expected)) add->item.facility = 0;
        // Only the kind is given; for kind 9 the text is {"kind": "mothball"}.
        EXPECT_EQ(decoded(R"({"kind": ")" + std::string(commandNames()[kind]) + "\"}"), expected) << kind;
    }
    // From here on the defaults are spelled out. The comparison above takes its expectation from
    // the engine's defaults, so it would not notice if codec and engine changed together.
    EXPECT_TRUE(std::get<cmd::Mothball>(decoded(R"({"kind": "mothball"})")).mothball);
    EXPECT_TRUE(std::get<cmd::SetMinister>(decoded(R"({"kind": "set_minister"})")).on);
    cmd::QueueAdd const add = std::get<cmd::QueueAdd>(decoded(R"({"kind": "queue_add"})"));
    EXPECT_EQ(add.item.kind, game::kQueueItemVehicle);
    EXPECT_EQ(add.item.design, -1);
    EXPECT_EQ(add.item.facility, 0);
    EXPECT_EQ(add.item.count, 1);
    EXPECT_EQ(add.position, -1);
    EXPECT_EQ(std::get<cmd::Scrap>(decoded(R"({"kind": "scrap"})")).facility_slot, -1);
    EXPECT_EQ(std::get<cmd::QueueFlags>(decoded(R"({"kind": "queue_flags"})")).auto_waypoint, -1);
    EXPECT_EQ(std::get<cmd::QueueSetCount>(decoded(R"({"kind": "queue_set_count"})")).count, 1);
}

TEST(FleetVehicleCommands, EdgeCases) {
    struct Case {
        char const* input;
        char const* refusal;
    };
    // An id of -1 or 4294967295 is refused, as null is the way to write no id, but 4294967295 is a
    // valid formation, which is a plain unsigned number. In the case with both a bad on_hold and
    // an unknown colour, on_hold is reported although colour comes first in the map: known fields
    // are read before unknown ones are looked for.
    Case const cases[] = {
        {R"({"kind": "create_fleet", "members": {}})", "members: expected a list"},
        {R"({"kind": "create_fleet", "members": [1, -1]})", "members[1]: expected a vehicle id (or null)"},
        {R"({"kind": "queue_remove", "index": -1})", "index: -1 is out of range (0 to 4294967295)"},
        {R"({"kind": "queue_add", "target": {"planet": 1, "vehicle": null, "colony": 2}})",
         "target.colony: unknown field"},
        {R"({"kind": "queue_add", "target": 3})", "target: expected a map"},
        {R"({"kind": "queue_add", "item": []})", "item: expected a map"},
        {R"({"kind": "queue_add", "item": {"kind": "Facility"}})", "item.kind: 'Facility' is not a queue item kind"},
        {R"({"kind": "queue_add", "item": {"kind": 1}})", "item.kind: expected a queue item kind name"},
        {R"({"kind": "queue_add", "item": {"spent": {"minerals": 1, "ore": 2}}})", "item.spent.ore: unknown field"},
        {R"({"kind": "queue_add", "item": {"facility": -1}})", "item.facility: -1 is out of range (0 to 4294967295)"},
        {R"({"kind": "queue_add", "item": {"amount": 1}})", "item.amount: unknown field"},
        {R"({"kind": "queue_flags", "colour": 1, "on_hold": "yes"})", "on_hold: expected true or false"},
        {R"({"kind": "queue_flags", "colour": 1})", "colour: unknown field"},
        {R"({"kind": "set_fleet_options", "formation": 4294967295})", "ok"},
        {R"({"kind": "set_fleet_options", "formation": 4294967296})",
         "formation: 4294967296 is out of range (0 to 4294967295)"},
        {R"({"kind": "set_fleet_options", "fleet": 4294967295})", "fleet: expected a fleet id (or null)"},
        {R"({"kind": "set_vehicle_strategy", "design": -1})", "design: expected a design id (or null)"},
        {R"({"kind": "scrap", "move_first": {"system": 2, "x": 3, "y": 4, "z": 0}})", "move_first.z: unknown field"},
        {R"({"kind": "set_colony_type", "colony_type": ""})", "ok"},
        {R"({"kind": "set_colony_type", "colony_type": 3})", "colony_type: expected text"},
        {R"({"kind": "abandon_planet", "planet": 3, "scrap_facilities": null})",
         "scrap_facilities: expected true or false"},
    };
    // The whole text is compared, so a change in wording or in the path to the field fails here;
    // "ok" stands for an accepted map.
    for (Case const& c : cases) EXPECT_EQ(refusal(commandFromValue(json(c.input))), c.refusal) << c.input;

    // 4294967294 is the largest id accepted and lands in the signed id as 4294967294 - 4294967296
    // = -2. A null member stays in the list as an empty id.
    cmd::CreateFleet const fleet =
        std::get<cmd::CreateFleet>(decoded(R"({"kind": "create_fleet", "members": [3, null, 4294967294]})"));
    EXPECT_EQ(fleet.members, (std::vector<game::VehicleId>{game::VehicleId{3}, game::VehicleId{}, game::VehicleId{-2}}));
    // The keys left out of the item give design -1, count 1 and nothing spent.
    cmd::QueueAdd const facility =
        std::get<cmd::QueueAdd>(decoded(R"({"kind": "queue_add", "item": {"kind": "facility", "facility": 5}})"));
    EXPECT_EQ(facility.item, (game::QueueItem{game::kQueueItemFacility, -1, 5, 1, {}}));
    // The position is signed, so -1 is accepted here, unlike the index of queue_remove.
    EXPECT_EQ(std::get<cmd::QueueAdd>(decoded(R"({"kind": "queue_add", "position": -1})")).position, -1);
}

TEST(FleetVehicleCommands, EncodingWritesEveryKeyOfTheTable) {
    struct Keys {
        std::size_t kind;
        std::vector<std::string> keys;
    };
    // Vectors are compared, so these lists fix the order of the keys as well as their names. A key
    // added to an encoder has to be added here at the same place.
    Keys const tables[] = {
        {0, {"kind", "vehicle", "fleet", "planet", "orders", "repeat", "own_list", "hold"}},
        {1, {"kind", "name", "members", "location"}},
        {2, {"kind", "fleet", "vehicle"}},
        {3, {"kind", "vehicle"}},
        {4, {"kind", "fleet"}},
        {5, {"kind", "fleet", "formation", "strategy"}},
        {6, {"kind", "design", "strategy"}},
        {7, {"kind", "vehicle", "fleet", "design", "planet", "name"}},
        {8, {"kind", "vehicle", "facility_planet", "facility_slot", "move_first", "type_wide"}},
        {9, {"kind", "vehicle", "mothball"}},
        {10, {"kind", "vehicle", "planet", "empire_wide", "on", "fleet"}},
        {11, {"kind", "target", "item", "position"}},
        {12, {"kind", "target", "index"}},
        {13, {"kind", "target", "from_index", "to_index"}},
        {14, {"kind", "target", "index", "count"}},
        {15, {"kind", "target", "on_hold", "repeat", "emergency", "auto_waypoint"}},
        {16, {"kind", "vehicle", "design", "move_first"}},
        {17, {"kind", "planet", "colony_type"}},
        {18, {"kind", "planet", "scrap_facilities"}},
    };
    for (Keys const& table : tables)
        EXPECT_EQ(keysOf(commandToValue(*cmd::defaultCommand(table.kind))), table.keys) << table.kind;
    EXPECT_EQ(jsonText(commandToValue(cmd::Rename{{}, game::FleetId{3}, 2, {}, "Home Fleet"})),
              R"({"kind":"rename","vehicle":null,"fleet":3,"design":2,"planet":null,"name":"Home Fleet"})");
    // The design -1 is written as null, but the facility -1 is written as an unsigned number: -1 +
    // 4294967296 = 4294967295.
    EXPECT_EQ(jsonText(encodeQueueItem(game::QueueItem{})),
              R"({"kind":"vehicle","design":null,"facility":4294967295,"count":1,)"
              R"("spent":{"minerals":0,"organics":0,"radioactives":0}})");
}

TEST(FleetVehicleCommands, EveryQueueItemTheEngineHoldsRoundTrips) {
    for (std::uint8_t kind : {game::kQueueItemVehicle, game::kQueueItemFacility, game::kQueueItemUpgrade}) {
        // The negative values are written as large unsigned numbers and must come back signed: -2
        // travels as 4294967294.
        for (std::int32_t facility : {-1, 0, -2, 17}) {
            // Items other than vehicles carry design -1, so the null design is covered too.
            game::QueueItem const item{kind, kind == game::kQueueItemVehicle ? 3 : -1, facility, 4, {10, -20, 30}};
            game::QueueItem back;
            // A count that no item here has: if the decoder left the field alone, the comparison
            // would show 99 instead of 4.
            back.count = 99;
            DecodeContext context;
            ASSERT_TRUE(decodeQueueItem(encodeQueueItem(item), context, back)) << context.takeError().text();
            EXPECT_EQ(back, item);
            // The same item again as part of a command, to cover the path where the command codec
            // calls the item codec.
            cmd::Command const command = cmd::QueueAdd{{game::ObjectId{2}, {}}, item, 3};
            auto again = commandFromValue(commandToValue(command));
            ASSERT_TRUE(again.ok()) << refusal(again);
            EXPECT_EQ(again.value(), command);
        }
    }
    game::QueueItem beyond;
    // One past the last named kind. The encoder falls back to writing the number, which the
    // decoder refuses because it wants a name, so such an item can be shown but not read back.
    beyond.kind = 3;
    Value const written = encodeQueueItem(beyond);
    EXPECT_EQ(*written.find("kind"), Value(3));
    game::QueueItem back;
    DecodeContext context;
    EXPECT_FALSE(decodeQueueItem(written, context, back));
    EXPECT_EQ(context.takeError().text(), "kind: expected a queue item kind name");
}

TEST(FleetVehicleCommands, CommandsAwayFromTheirDefaultsRoundTrip) {
    game::Order order;
    order.kind = 1;
    order.object = 9;
    // The position in this list must equal the variant index, which the loop asserts. Most values
    // differ from the defaults, since a field lost on the way would decode to its default and go
    // unseen if that were the value here; mothball is therefore false, its default being true.
    std::vector<cmd::Command> const commands = {
        cmd::SetOrders{game::VehicleId{1}, game::FleetId{2}, {order, order}, true, game::ObjectId{3}, true, true},
        cmd::CreateFleet{"Strike", {game::VehicleId{1}, game::VehicleId{}}, {game::SystemId{2}, {1, 2}}},
        cmd::JoinFleet{game::FleetId{1}, game::VehicleId{2}},
        cmd::LeaveFleet{game::VehicleId{5}},
        cmd::DisbandFleet{game::FleetId{6}},
        cmd::SetFleetOptions{game::FleetId{1}, 4294967295u, 7},
        cmd::SetVehicleStrategy{4, 2},
        cmd::Rename{game::VehicleId{1}, game::FleetId{2}, 3, game::ObjectId{4}, "Name"},
        cmd::Scrap{game::VehicleId{1}, game::ObjectId{2}, 3, {game::SystemId{1}, {0, 12}}, true},
        cmd::Mothball{game::VehicleId{1}, false},
        cmd::SetMinister{game::VehicleId{1}, game::ObjectId{2}, true, false, game::FleetId{3}},
        cmd::QueueAdd{{game::ObjectId{1}, game::VehicleId{2}}, {2, 5, 6, 7, {1, 2, 3}}, -7},
        cmd::QueueRemove{{{}, game::VehicleId{2}}, 4294967295u},
        cmd::QueueMove{{game::ObjectId{1}, {}}, 1, 2},
        cmd::QueueSetCount{{game::ObjectId{1}, {}}, 3, -4},
        cmd::QueueFlags{{game::ObjectId{1}, {}}, true, true, true, 9},
        cmd::Retrofit{game::VehicleId{1}, 2, {game::SystemId{3}, {4, 5}}},
        cmd::SetColonyType{game::ObjectId{1}, "Mining"},
        cmd::AbandonPlanet{game::ObjectId{1}, true},
    };
    ASSERT_EQ(commands.size(), 19u);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // Together with the size check this proves that each of the 19 commands is present exactly
        // once.
        ASSERT_EQ(commands[i].index(), i);
        Value const written = commandToValue(commands[i]);
        // Goes through JSON text rather than the Value itself, so large numbers such as 4294967295
        // must also survive printing and parsing.
        auto back = commandFromValue(json(jsonText(written)));
        ASSERT_TRUE(back.ok()) << i << ": " << refusal(back);
        EXPECT_EQ(back.value(), commands[i]) << i;
    }
}

}  // namespace
}  // namespace vastrel::sdk::test
