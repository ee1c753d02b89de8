// The command maps of kinds 30 to 58, the cargo and queue type records, the
// demand lists and the arguments of mod orders; and every kind through the
// codec and JSON text.
#include "game/commands/records/fields.h"
#include "script/json.h"
#include "sdk/codec/cargo_codec.h"
#include "sdk/codec/command_codec.h"
#include "sdk/codec/command_names.h"

#include "game/codec/sample_commands.h"
#include "../json_values.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace vastrel::sdk::test {
namespace {

namespace cmd = game::cmd;

// Decodes a map that is expected to be valid. On failure it records the refusal and returns a
// default command, which holds the first command type, so a caller that then asks std::get for
// another type gets an exception and the test still fails. EXPECT is used because the function
// returns a value.
cmd::Command decoded(std::string const& input) {
    auto result = commandFromValue(json(input));
    EXPECT_TRUE(result.ok()) << input << ": " << refusal(result);
    return result.ok() ? result.value() : cmd::Command{};
}

// One row for both edge case tests below: a command map and the exact refusal text. Valid maps are
// checked apart from the tables, so no row here expects "ok".
struct Case {
    char const* input;
    char const* refusal;
};

TEST(SettingsCommands, EdgeCases) {
    // The paths lead through nested records down to the bad value, as in
    // new_design.entries[0].mount. When two fields are wrong, as index and remove are in the
    // set_strategy row, one refusal is given, for index. An id of -1 is refused even though null
    // is accepted for none.
    Case const cases[] = {
        {R"({"kind": "set_design_types", "design_types": "Scout"})", "design_types: expected a list"},
        {R"({"kind": "set_colony_types", "colony_types": ["Mining", 3]})", "colony_types[1]: expected text"},
        {R"({"kind": "set_strategy", "index": "1", "remove": 5})", "index: expected a whole number"},
        {R"({"kind": "set_strategy", "strategy": {"name": 1}})", "strategy.name: expected text"},
        {R"({"kind": "set_empire_options", "password_hash": 5})", "password_hash: expected text"},
        {R"({"kind": "set_empire_options", "ai_minimal_changes": 0})", "ai_minimal_changes: expected true or false"},
        {R"({"kind": "set_ministers", "areas": ["design", "Troops"]})", "areas[1]: 'Troops' is not a minister"},
        {R"({"kind": "set_ministers", "style": false})", "style: expected text"},
        {R"({"kind": "set_encounter_options", "clear_orders_on_encounter": 2})",
         "clear_orders_on_encounter: expected an encounter setting name"},
        {R"({"kind": "set_encounter_options", "clear_orders_on_encounter": "Any"})",
         "clear_orders_on_encounter: 'Any' is not an encounter setting"},
        {R"({"kind": "decide_war", "target": 1, "reason": "anger"})", "reason: unknown field"},
        {R"({"kind": "open_vehicle_report", "vehicle": -1})", "vehicle: expected a vehicle id (or null)"},
        {R"({"kind": "enter_sector", "tagged": [1, "2"]})", "tagged[1]: expected a vehicle id (or null)"},
        {R"({"kind": "edit_design", "new_design": {"entries": [{"mount": "none"}]}})",
         "new_design.entries[0].mount: expected a whole number"},
        {R"({"kind": "queue_replace_facility", "facility": -1})", "facility: -1 is out of range (0 to 4294967295)"},
        {R"({"kind": "set_interface_options", "options": {"log_filter": 256}})",
         "options.log_filter: 256 is out of range (0 to 255)"},
    };
    for (Case const& c : cases) EXPECT_EQ(refusal(commandFromValue(json(c.input))), c.refusal) << c.input;

    // The map gives only the location, so the true at the end of the expected command is the
    // default of the missing field. The same holds for the true in the next comparison.
    EXPECT_EQ(decoded(R"({"kind": "tag_minefield", "location": {"system": 4, "x": 2, "y": 9}})"),
              cmd::Command(cmd::TagMinefield{{game::SystemId{4}, {2, 9}}, true}));
    EXPECT_EQ(decoded(R"({"kind": "enter_sector", "vehicle": 12})"),
              cmd::Command(cmd::EnterSector{game::VehicleId{12}, {}, {}, true, {}}));
    // A map with nothing but its kind must equal a default command, so the decoder and the record
    // have to agree on defaults.
    EXPECT_EQ(decoded(R"({"kind": "set_design_types"})"), cmd::Command(cmd::SetDesignTypes{}));
    cmd::SetStrategy const strategy = std::get<cmd::SetStrategy>(
        decoded(R"({"kind": "set_strategy", "strategy": {"name": "Hold"}})"));
    // A missing index is -1 and not 0, so leaving it out does not select the first entry.
    EXPECT_EQ(strategy.index, -1);
    EXPECT_FALSE(strategy.remove);
    EXPECT_EQ(strategy.strategy.name, "Hold");

    // Null gives no mask, while an empty list gives a mask of 0. The two must stay apart, because
    // one says nothing about the areas and the other names none.
    EXPECT_FALSE(std::get<cmd::SetMinisters>(decoded(R"({"kind": "set_ministers", "areas": null})")).areas);
    EXPECT_EQ(std::get<cmd::SetMinisters>(decoded(R"({"kind": "set_ministers", "areas": []})")).areas,
              std::uint32_t{0});
    // Fields without a value are written as null and not left out, so the written map shows a
    // script which keys exist.
    EXPECT_EQ(jsonText(commandToValue(cmd::SetMinisters{})),
              R"({"kind":"set_ministers","areas":null,"style":null,"use_race_style":null,"new_vehicles":null,)"
              R"("individual":null,"fleets":null,"complete_ai":null})");
    EXPECT_EQ(std::get<cmd::SetEncounterOptions>(
                  decoded(R"({"kind": "set_encounter_options", "clear_orders_on_encounter": "any"})"))
                  .clear_orders_on_encounter,
              std::uint8_t{game::kClearOrdersOnAnyEmpire});
    // The value 3 lies past the named settings. It is written as a number and refused on the way
    // back, so a command holding it does not round trip.
    cmd::SetEncounterOptions beyond;
    beyond.clear_orders_on_encounter = 3;
    EXPECT_EQ(*commandToValue(beyond).find("clear_orders_on_encounter"), Value(3));
    EXPECT_EQ(refusal(commandFromValue(commandToValue(beyond))),
              "clear_orders_on_encounter: expected an encounter setting name");
    EXPECT_TRUE(
        std::get<cmd::OpenVehicleReport>(decoded(R"({"kind": "open_vehicle_report", "vehicle": null})")).vehicle.isNone());
    // Leaving out the options and giving an empty map must both produce the default record.
    for (char const* defaults : {R"({"kind": "set_interface_options"})",
                                 R"({"kind": "set_interface_options", "options": {}})"})
        EXPECT_EQ(decoded(defaults), cmd::Command(cmd::SetInterfaceOptions{})) << defaults;
}

TEST(ActionCommands, EdgeCases) {
    // The amount rows go one past each end of the signed 32-bit range: 2147483648 above and
    // -2147483649 below. The order_tagged row with three faults reports the vehicle id first,
    // ahead of the bad orders value and the unknown key. Arguments of a mod order must be a real
    // map, so even the text "{}" is refused.
    Case const cases[] = {
        {R"({"kind": "use_demand_entry", "list": 1})", "list: expected a demand list name"},
        {R"({"kind": "use_demand_entry", "list": "War"})", "list: 'War' is not a demand list"},
        {R"({"kind": "launch_units_now", "amount": 2147483648})",
         "amount: 2147483648 is out of range (-2147483648 to 2147483647)"},
        {R"({"kind": "recover_units_now", "amount": -2147483649})",
         "amount: -2147483649 is out of range (-2147483648 to 2147483647)"},
        {R"({"kind": "jettison_cargo", "population": [{"race": 1}, {"race": 2, "x": 3}]})",
         "population[1].x: unknown field"},
        {R"({"kind": "jettison_cargo", "units": {"design": 1}})", "units: expected a list"},
        {R"({"kind": "jettison_cargo", "units": [7]})", "units[0]: expected a map"},
        {R"({"kind": "jettison_cargo", "units": [{"count": 2147483648}]})",
         "units[0].count: 2147483648 is out of range (-2147483648 to 2147483647)"},
        {R"({"kind": "analyze", "vehicle": 2, "planet": 3})", "planet: unknown field"},
        {R"({"kind": "order_tagged", "vehicles": [-1], "orders": 5, "zzz": 1})",
         "vehicles[0]: expected a vehicle id (or null)"},
        {R"({"kind": "order_tagged", "orders": [{"kind": "explore"}, {"kind": "Explore"}]})",
         "orders[1].kind: 'Explore' is not an order kind"},
        {R"({"kind": "set_queue_types", "queue_types": [{"name": "A", "items": [{"kind": "ship"}]}]})",
         "queue_types[0].items[0].kind: 'ship' is not a queue item kind"},
        {R"({"kind": "set_queue_types", "queue_types": [3]})", "queue_types[0]: expected a map"},
        {R"({"kind": "mod_command", "args": [1, 2]})", "args: expected a map of the order's arguments"},
        {R"({"kind": "mod_command", "args": "{}"})", "args: expected a map of the order's arguments"},
        {R"({"kind": "mod_command", "args": true})", "args: expected a map of the order's arguments"},
        {R"({"kind": "set_email", "email": null})", "email: expected text"},
    };
    for (Case const& c : cases) EXPECT_EQ(refusal(commandFromValue(json(c.input))), c.refusal) << c.input;

    // A missing demand and a null one both become kNoIndex, so the rest of the program has one
    // value to test for.
    for (char const* demand : {R"({"kind": "carry_out_demand"})", R"({"kind": "carry_out_demand", "demand": null})"})
        EXPECT_EQ(std::get<cmd::CarryOutDemand>(decoded(demand)).demand, cmd::kNoIndex) << demand;
    // Without a list name the war list is used, so a script must name the peace list to reach it.
    EXPECT_EQ(std::get<cmd::UseDemandEntry>(decoded(R"({"kind": "use_demand_entry"})")).list, cmd::kDemandListWar);
    EXPECT_EQ(std::get<cmd::UseDemandEntry>(decoded(R"({"kind": "use_demand_entry", "list": "peace"})")).list,
              cmd::kDemandListPeace);
    // As with encounter settings, a number past the names is written as it is and then refused,
    // because the decoder wants a name.
    cmd::UseDemandEntry beyond;
    beyond.list = 3;
    EXPECT_EQ(*commandToValue(beyond).find("list"), Value(3));
    EXPECT_EQ(refusal(commandFromValue(commandToValue(beyond))), "list: expected a demand list name");

    // Cloaking defaults to true in both commands, so the kind alone cloaks and false has to be
    // written out to do the opposite.
    EXPECT_TRUE(std::get<cmd::CloakColony>(decoded(R"({"kind": "cloak_colony"})")).cloak);
    EXPECT_FALSE(std::get<cmd::CloakColony>(decoded(R"({"kind": "cloak_colony", "cloak": false})")).cloak);
    EXPECT_TRUE(std::get<cmd::CloakVehicles>(decoded(R"({"kind": "cloak_vehicles"})")).cloak);
    EXPECT_FALSE(std::get<cmd::CloakVehicles>(decoded(R"({"kind": "cloak_vehicles", "cloak": false})")).cloak);
    // A missing amount is -1 and not 0, so it can be told apart from a request for none.
    EXPECT_EQ(std::get<cmd::LaunchUnitsNow>(decoded(R"({"kind": "launch_units_now"})")).amount, -1);
    EXPECT_EQ(std::get<cmd::RecoverUnitsNow>(decoded(R"({"kind": "recover_units_now"})")).amount, -1);

    cmd::JettisonCargo const jettison = std::get<cmd::JettisonCargo>(
        decoded(R"({"kind": "jettison_cargo", "population": [{"race": 1}], "units": [{"design": 4}]})"));
    // The population group and the unit stack were given without a count, which reads as 0.
    EXPECT_EQ(jettison.population, (game::PopulationGroups{{game::EmpireId{1}, 0}}));
    EXPECT_EQ(jettison.units, (game::UnitStacks{{4, 0}}));
    cmd::SetQueueTypes const types = std::get<cmd::SetQueueTypes>(
        decoded(R"({"kind": "set_queue_types", "queue_types": [{"name": "Defence"},
                    {"items": [{"kind": "facility"}]}]})"));
    // Stops the test if the size is wrong, since both elements are read by index below.
    ASSERT_EQ(types.queue_types.size(), 2u);
    EXPECT_EQ(types.queue_types[0], (game::QueueType{"Defence", {}}));
    // Only the kind was given, so the rest of the expected item, -1, 0, 1 and an empty last field,
    // are the defaults of a queue item.
    EXPECT_EQ(types.queue_types[1].items, (std::vector<game::QueueItem>{{game::kQueueItemFacility, -1, 0, 1, {}}}));
    EXPECT_TRUE(std::get<cmd::SetQueueTypes>(decoded(R"({"kind": "set_queue_types", "queue_types": []})"))
                    .queue_types.empty());
}

TEST(ModCommandArguments, StoredAsCompactJsonAndWrittenBackAsTheMap) {
    cmd::ModCommand const stored = std::get<cmd::ModCommand>(
        decoded(R"({"kind": "mod_command", "mod": "terra", "args": {"speed": 2, "name": "Eden", "fast": true}})"));
    // The record holds the arguments as text, without spaces and with the keys in the order the
    // script gave them. Writing the command parses that text again, so the script gets a map and
    // not a string.
    EXPECT_EQ(stored.args, R"({"speed":2,"name":"Eden","fast":true})");
    EXPECT_EQ(jsonText(*commandToValue(stored).find("args")), R"({"speed":2,"name":"Eden","fast":true})");
    // Three ways of giving no arguments are stored as the same empty text and written as an empty
    // map. A script cannot tell afterwards which one was used.
    for (char const* empty : {R"({"kind": "mod_command"})", R"({"kind": "mod_command", "args": null})",
                              R"({"kind": "mod_command", "args": {}})"}) {
        cmd::ModCommand const command = std::get<cmd::ModCommand>(decoded(empty));
        EXPECT_EQ(command.args, "") << empty;
        EXPECT_EQ(*commandToValue(command).find("args"), Value(Value::Map{})) << empty;
    }
    // These texts are put straight into the record, past the decoder's checks. Writing must still
    // give a map: text that does not parse, and valid JSON that is not a map, such as 7 or [1, 2],
    // both become an empty one.
    for (char const* unreadable : {"not json", "[1, 2]", "{\"a\":", "7"}) {
        cmd::ModCommand command;
        command.args = unreadable;
        EXPECT_EQ(*commandToValue(command).find("args"), Value(Value::Map{})) << unreadable;
    }
    // A text that is not UTF-8 could not be stored and read back.
    Value bad = json(R"({"kind": "mod_command"})");
    // The bytes FF and FE do not occur in UTF-8. The value is built directly so that the text
    // reaches the command decoder without going through JSON first.
    bad.set("args", Value(Value::Map{script::Entry{"name", Value(std::string("\xff\xfe"))}}));
    EXPECT_EQ(refusal(commandFromValue(bad)),
              "args: expected plain values: whole numbers, text, true, false, None, lists and maps");
}

// The deepest arguments the JSON reader gives back, found with the reader
// itself: stored and read back whole; one level more is refused rather than
// stored as text that would come back as no arguments.
TEST(ModCommandArguments, TheDeepestMapTheReaderTakesIsTheDeepestStored) {
    // Writes one map inside another without spaces: nested(2) is {"a":{"a":1}}. The form has to
    // match the compact stored text exactly, because the two are compared below.
    auto nested = [](std::size_t depth) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) text += R"({"a":)";
        text += "1";
        for (std::size_t i = 0; i < depth; ++i) text += "}";
        return text;
    };
    // Goes one level deeper until the reader refuses, so the test follows the reader's limit and
    // needs no number of its own. If the reader had no limit, the loop would not end.
    std::size_t deepest = 1;
    while (script::parseJson(nested(deepest + 1)).ok()) ++deepest;
    // Shows that the reader took several levels, so the depths tested below are a real limit and
    // not a failure of the first maps.
    ASSERT_GT(deepest, 2u);
    for (std::size_t const depth : {deepest, deepest + 1}) {
        std::string text = nested(depth);
        // Built as values, as a script hands them over, not through the reader.
        Value args(std::int64_t{1});
        // Builds from the inside out: the number 1 is wrapped in a map once per level, which gives
        // the same shape as nested(depth).
        for (std::size_t i = 0; i < depth; ++i) args = Value(Value::Map{script::Entry{"a", args}});
        Value map = json(R"({"kind": "mod_command", "mod": "m"})");
        map.set("args", args);
        auto result = commandFromValue(map);
        if (depth == deepest) {
            ASSERT_TRUE(result.ok()) << refusal(result);
            std::string const& storedText = std::get<cmd::ModCommand>(result.value()).args;
            EXPECT_EQ(storedText, text);
            // Comparing the values as well as the text shows that nothing is lost when the deepest
            // map is read back.
            EXPECT_EQ(*commandToValue(result.value()).find("args"), args);
        } else {
            // Too many levels get the same message as a value of a type that cannot be stored.
            EXPECT_EQ(refusal(result),
                      "args: expected plain values: whole numbers, text, true, false, None, lists and maps");
        }
    }
}

// One command of every kind, away from its defaults: through the codec and
// JSON text and back. Enumeration values past their name tables (which
// travel as numbers and are refused back) are moved into the tables first.
TEST(EveryKind, DefaultsAndChangedCommandsRoundTripThroughJsonText) {
    std::vector<cmd::Command> commands = game::test::sampleCommands();
    // The loop below indexes the samples by kind, so a missing sample must stop the test here. A
    // new command needs a sample too.
    ASSERT_EQ(commands.size(), cmd::kCommandCount);
    for (cmd::Command& command : commands) {
        // Takes the command by reference, so the changes are made in the list itself. The checks
        // have to be if constexpr: the lambda is compiled for each command type, and an ordinary
        // if would not compile for a type without the named field.
        std::visit(
            [](auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, cmd::QueueAdd>) c.item.kind = game::kQueueItemUpgrade;
                if constexpr (std::is_same_v<T, cmd::SetQueueTypes>)
                    for (game::QueueType& type : c.queue_types)
                        for (game::QueueItem& item : type.items) item.kind = game::kQueueItemUpgrade;
                if constexpr (std::is_same_v<T, cmd::SendMessage>) {
                    for (game::PackageItem& item : c.message.offer) item.kind = 7;
                    for (game::PackageItem& item : c.message.request) item.kind = 7;
                }
                if constexpr (std::is_same_v<T, cmd::SetEncounterOptions>) c.clear_orders_on_encounter = 2;
                if constexpr (std::is_same_v<T, cmd::UseDemandEntry>) c.list = cmd::kDemandListPeace;
            },
            command);
    }
    for (std::size_t kind = 0; kind < cmd::kCommandCount; ++kind) {
        // The position in the list, the index in the variant and the position in the name table
        // must be the same number, because the loop uses it for all three. A sample out of place
        // would be compared with the wrong name.
        ASSERT_EQ(commands[kind].index(), kind);
        // Runs twice per kind, with the default command and with the sample. The defaults cover
        // empty and none values, and the sample shows that changed fields are carried across.
        for (cmd::Command const& command : {*cmd::defaultCommand(kind), commands[kind]}) {
            Value const written = commandToValue(command);
            // The kind must be the first key of the written map, not merely present in it.
            EXPECT_EQ(written.map().front().value, Value(commandNames()[kind]));
            auto text = script::toJson(written, false);
            ASSERT_TRUE(text.ok()) << kind;
            // Goes through text and the parser instead of handing the value straight back, so a
            // value that JSON would change or lose shows up as a difference.
            auto back = commandFromValue(json(text.value()));
            // Stops the test on a refusal, since the next line reads the decoded value. The kind's
            // name and the refusal are printed, because a loop over many kinds would not show
            // which one failed.
            ASSERT_TRUE(back.ok()) << commandNames()[kind] << ": " << refusal(back);
            EXPECT_EQ(back.value(), command) << commandNames()[kind];
        }
    }
}

}  // namespace
}  // namespace vastrel::sdk::test
