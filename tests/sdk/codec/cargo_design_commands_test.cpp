// The command maps of kinds 19 to 29 and the design, research,
// intelligence and waypoint records they carry.
#include "game/commands/dispatch/command_entry.h"
#include "sdk/codec/command_codec.h"
#include "sdk/codec/command_names.h"
#include "sdk/codec/design_codec.h"

#include "game/commands/handlers/orders_fixture.h"
#include "../json_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

namespace cmd = game::cmd;

// A failed decoding is recorded as a test failure with the refusal text, but the test goes on with
// a default Command. That one holds the variant's first alternative, so a caller's std::get for
// another kind then throws instead of reading a wrong record.
cmd::Command decoded(std::string const& input) {
    auto result = commandFromValue(json(input));
    EXPECT_TRUE(result.ok()) << input << ": " << refusal(result);
    return result.ok() ? result.value() : cmd::Command{};
}

// A map holding nothing but its kind must decode to the same record defaultCommand builds for that
// index. The later lines pin some defaults by value, since the loop alone would still pass if both
// sides changed together.
TEST(CargoDesignCommands, OnlyTheKindGivesTheTablesAbsentValues) {
    // The index is used for both the name table and the defaults, so the two must share one order.
    // Both bounds are included, which makes eleven kinds.
    for (std::size_t kind = 19; kind <= 29; ++kind)
        EXPECT_EQ(decoded(R"({"kind": ")" + std::string(commandNames()[kind]) + "\"}"), *cmd::defaultCommand(kind))
            << kind;
    cmd::TransferCargo const transfer = std::get<cmd::TransferCargo>(decoded(R"({"kind": "transfer_cargo"})"));
    EXPECT_TRUE(transfer.from_vehicle.isNone() && transfer.to_planet.isNone() && transfer.population_race.isNone());
    // An absent index becomes kNoIndex, not 0, whereas an absent amount is plainly 0.
    EXPECT_EQ(transfer.unit_design, cmd::kNoIndex);
    EXPECT_EQ(transfer.amount, 0);
    EXPECT_EQ(std::get<cmd::CreateDesign>(decoded(R"({"kind": "create_design"})")).design, game::Design{});
}

// The table checks exact refusal texts, each led by the path to the offending value. The blocks
// after it decode partly filled maps and check what the omitted keys become.
TEST(CargoDesignCommands, EdgeCases) {
    struct Case {
        char const* input;
        char const* refusal;
    };
    // A negative number is refused in two ways. Fields holding an id ask for an id or null, while
    // hull and project report the range 0 to 4294967295. Paths join keys with dots and list
    // positions in brackets, counted from 0, so a bad second offer is "message.offer[1].kind".
    Case const cases[] = {
        {R"({"kind": "transfer_cargo", "amount": "5"})", "amount: expected a whole number"},
        {R"({"kind": "transfer_cargo", "population_race": -1})", "population_race: expected an empire id (or null)"},
        {R"({"kind": "set_research", "queue": {}})", "queue: expected a list"},
        {R"({"kind": "set_research", "queue": [{"area": -1}]})", "queue[0].area: expected a tech area id (or null)"},
        {R"({"kind": "set_intel", "queue": [{"project": -1}]})", "queue[0].project: -1 is out of range (0 to 4294967295)"},
        {R"({"kind": "set_intel", "queue": [{"target_tech": "x"}]})", "queue[0].target_tech: expected a tech area id (or null)"},
        {R"({"kind": "create_design", "design": {"entries": [{"component": 7, "size": 1}]}})",
         "design.entries[0].size: unknown field"},
        {R"({"kind": "create_design", "design": {"hull": -1}})", "design.hull: -1 is out of range (0 to 4294967295)"},
        {R"({"kind": "create_design", "design": {"obsolete": 0}})", "design.obsolete: expected true or false"},
        {R"({"kind": "create_design", "design": []})", "design: expected a map"},
        {R"({"kind": "send_message", "message": {"offer": [{}, {"kind": "gift"}]}})",
         "message.offer[1].kind: 'gift' is not a package item kind"},
        {R"({"kind": "answer_message", "message": -1})", "message: expected a message id (or null)"},
        {R"({"kind": "answer_message", "message": null})", "ok"},
        {R"({"kind": "set_waypoint", "waypoint": {"location": {"x": 1, "w": 2}}})", "waypoint.location.w: unknown field"},
        {R"({"kind": "set_waypoint", "waypoint": 5})", "waypoint: expected a map"},
        {R"({"kind": "set_system_flags", "avoid": 1})", "avoid: expected true or false"},
        {R"({"kind": "set_system_flags", "avoid": null, "claim": null})", "ok"},
        {R"({"kind": "set_system_note", "system": 2, "colour": 1})", "colour: unknown field"},
    };
    // A successful decoding reads as "ok" here, so accepted and refused inputs share one table.
    for (Case const& c : cases) EXPECT_EQ(refusal(commandFromValue(json(c.input))), c.refusal) << c.input;

    // An absent obsolete means true: naming design 3 alone marks it obsolete. The encoder still
    // writes the key out, so the text is longer than the map that was read.
    cmd::SetDesignObsolete const obsolete =
        std::get<cmd::SetDesignObsolete>(decoded(R"({"kind": "set_design_obsolete", "design": 3})"));
    EXPECT_EQ(obsolete, (cmd::SetDesignObsolete{3, true}));
    EXPECT_EQ(jsonText(commandToValue(obsolete)), R"({"kind":"set_design_obsolete","design":3,"obsolete":true})");

    // The project gives only its area, so its second member falls back to 0, and the command's own
    // flags keep evenly true and repeat false.
    cmd::SetResearch const research =
        std::get<cmd::SetResearch>(decoded(R"({"kind": "set_research", "queue": [{"area": 2}]})"));
    EXPECT_EQ(research.queue, (std::vector<game::ResearchProject>{{2, 0}}));
    EXPECT_TRUE(research.evenly);
    EXPECT_FALSE(research.repeat);

    // Only project and target are given. The next four members stay at -1 and the last at 0, so
    // absent does not mean the same number throughout the record.
    cmd::SetIntel const intel =
        std::get<cmd::SetIntel>(decoded(R"({"kind": "set_intel", "queue": [{"project": 4, "target": 1}]})"));
    EXPECT_EQ(intel.queue, (std::vector<game::IntelProjectOrder>{{4, 1, -1, -1, -1, -1, 0}}));

    // A component given alone leaves the entry's second member at -1, which makes {7, -1}.
    cmd::CreateDesign const design = std::get<cmd::CreateDesign>(
        decoded(R"({"kind": "create_design", "design": {"entries": [{"component": 7}]}})"));
    EXPECT_EQ(design.design.entries, (std::vector<game::DesignEntry>{{7, -1}}));

    // Leaving the waypoint out and giving null must be the same command: slot 3 with an empty
    // optional.
    for (char const* clear : {R"({"kind": "set_waypoint", "slot": 3})",
                              R"({"kind": "set_waypoint", "slot": 3, "waypoint": null})"})
        EXPECT_EQ(decoded(clear), cmd::Command(cmd::SetWaypoint{3, std::nullopt})) << clear;
    // A location that names only its system keeps the default coordinates 6, 6 rather than 0, 0.
    cmd::SetWaypoint const home = std::get<cmd::SetWaypoint>(
        decoded(R"({"kind": "set_waypoint", "waypoint": {"name": "Home", "location": {"system": 5}}})"));
    // Stops the test here, because the next line dereferences the optional.
    ASSERT_TRUE(home.waypoint.has_value());
    EXPECT_EQ(*home.waypoint, (game::Waypoint{"Home", {game::SystemId{5}, {6, 6}}, 0}));

    // Each flag has three states: true, false and not given. The absent claim decodes to nullopt
    // and is written as null, which the table above shows is accepted on reading.
    cmd::SetSystemFlags const flags =
        std::get<cmd::SetSystemFlags>(decoded(R"({"kind": "set_system_flags", "system": 9, "avoid": true})"));
    EXPECT_EQ(flags, (cmd::SetSystemFlags{game::SystemId{9}, true, std::nullopt}));
    EXPECT_EQ(jsonText(commandToValue(flags)), R"({"kind":"set_system_flags","system":9,"avoid":true,"claim":null})");
    EXPECT_EQ(jsonText(commandToValue(cmd::SetWaypoint{})), R"({"kind":"set_waypoint","slot":0,"waypoint":null})");
}

// The comparison is on text, so the order of the keys counts as well as their values. Members at
// their defaults are written too, with an unset id and owner as null and the flags as true or
// false although the record takes 0 and 1.
TEST(CargoDesignCommands, TheDesignRecordWritesItsSeventeenKeys) {
    EXPECT_EQ(jsonText(encodeDesign(game::Design{})),
              R"({"id":null,"owner":null,"name":"","design_type":"","hull":0,"entries":[],"strategy":0,)"
              R"("obsolete":false,"created_turn":0,"template_name":"","retrofitted":false,"ever_built":false,)"
              R"("built":0,"lost":0,"enemy_tonnage_destroyed":0,"scrapped":0,"picture":""})");
}

// The values differ from the defaults wherever that helps: a field lost by the encoder or decoder
// would come back as its default and break the equality.
TEST(CargoDesignCommands, CommandsAwayFromTheirDefaultsRoundTrip) {
    game::Design design;
    design.id = 4;
    design.owner = game::EmpireId{1};
    design.name = "Lancer";
    design.design_type = "Attack";
    design.hull = 3;
    // The entries cover an absent second member, a given one and a negative component.
    design.entries = {{5, -1}, {6, 2}, {-2, 7}};
    design.strategy = 2;
    design.obsolete = 1;
    design.created_turn = 40;
    design.template_name = "Warship";
    design.retrofitted = 1;
    design.ever_built = 1;
    design.built = 7;
    design.lost = -3;
    // Two to the power 40 does not fit in 32 bits, so narrowing on the way would show up as a
    // different number.
    design.enemy_tonnage_destroyed = 1LL << 40;
    design.scrapped = 2;
    design.picture = "lancer";
    game::Message message;
    message.to_empire = game::EmpireId{2};
    message.type = 7;
    message.text = "Trade?";
    message.offer.push_back(game::PackageItem{0, {1, 2, 3}, -1, -1, -1, -1, 2, -1});
    // The order must follow the variant's, one command for each kind from 19 up. The intel project
    // -2 cannot travel as -2, since a negative project is refused on reading, so the encoder has
    // to write it within the accepted range. The false flag in SetSystemFlags checks that false is
    // kept apart from not given.
    std::vector<cmd::Command> const commands = {
        cmd::TransferCargo{game::VehicleId{1}, game::ObjectId{2}, game::VehicleId{3}, game::ObjectId{4}, 5,
                           game::EmpireId{6}, -(1LL << 50)},
        cmd::CreateDesign{design},
        cmd::SetDesignObsolete{3, false},
        cmd::DeleteDesign{9},
        cmd::SetResearch{{{1, 100}, {2, -5}}, false, true},
        cmd::SetIntel{{{3, 1, 2, 3, 4, 5, 6}, {-2, -1, -1, -1, -1, -1, 0}}, false, true},
        cmd::SendMessage{message, true},
        cmd::AnswerMessage{5, true, "Agreed", true},
        cmd::SetWaypoint{-4, game::Waypoint{"Rally", {game::SystemId{2}, {12, 0}}, 1}},
        cmd::SetSystemFlags{game::SystemId{3}, false, true},
        cmd::SetSystemNote{game::SystemId{3}, "Pirates"},
    };
    // The position is tied to the kind: entry 4, SetResearch, must have index 23. Inserting a kind
    // earlier in the variant fails here before the round trip is tried.
    for (std::size_t i = 0; i < commands.size(); ++i) {
        ASSERT_EQ(commands[i].index(), 19 + i);
        // Goes through JSON text and back, not just through a Value, so the writing and parsing of
        // large and negative numbers is covered too.
        auto back = commandFromValue(json(jsonText(commandToValue(commands[i]))));
        ASSERT_TRUE(back.ok()) << i << ": " << refusal(back);
        EXPECT_EQ(back.value(), commands[i]) << i;
    }
}

// A script's send_message, admitted as a script's, reaches the recipient
// through the landed handler.
class ScriptMessages : public ::testing::Test, protected game::ordertest::OrdersFixture {};

TEST_F(ScriptMessages, ASendMessageMapIsDelivered) {
    // Sets contact in each empire's own relation records, so both directions agree before empire 0
    // writes to empire 1.
    for (game::Empire& empire : state.empires) {
        for (game::Relation& relation : empire.relations) relation.contact = 1;
    }
    // The map claims minister as true on purpose, to see what admission as a script makes of it.
    auto decoded = commandFromValue(json(R"({"kind": "send_message", "minister": true,
        "message": {"to_empire": 1, "type": "general", "text": "Greetings"}})"));
    ASSERT_TRUE(decoded.ok()) << decoded.error().text();
    // A copy, because admitCommand changes the command it is given: minister is cleared in it,
    // while decoded keeps the value from the map.
    cmd::Command command = decoded.value();
    ASSERT_TRUE(game::admitCommand(command, game::CommandSource::Script).ok);
    EXPECT_FALSE(std::get<cmd::SendMessage>(command).minister);
    // Takes the command as decoded, with minister still true, not the admitted copy.
    game::CommandResult const sent =
        game::applyFromOutside(rules, state, game::EmpireId{0}, decoded.value(), game::CommandSource::Script);
    ASSERT_TRUE(sent.ok) << sent.text;
    // Must hold before back() is called on the list.
    ASSERT_FALSE(state.messages.empty());
    game::Message const& stored = state.messages.back();
    // The map names no sender; the stored one matches the empire passed to applyFromOutside.
    EXPECT_EQ(stored.from_empire, game::EmpireId{0});
    EXPECT_EQ(stored.to_empire, game::EmpireId{1});
    EXPECT_EQ(stored.text, "Greetings");
}

}  // namespace
}  // namespace vastrel::sdk::test
