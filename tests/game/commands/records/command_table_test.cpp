/*
 * Pins each command type's number and its two names, and many of the values that command fields
 * start with. rows() is a table written out by hand, and the first test holds it against the
 * variant's own index, the lookups by command and by number, and the command built from a number.
 * The tests after it cover numbers past the end, the defaults a reader relies on, and how commands
 * copy and compare. Adding a type means a new row at the end and new figures in the test of the
 * numbers past it.
 */
#include "game/commands/records/command.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace vastrel::game {
namespace {

// The index is written out beside the command and not taken from it; otherwise a type moved within
// the variant would change both sides of the check alike.
struct Row {
    cmd::Command command;
    std::size_t index;
    std::string_view name;
    std::string_view kind;
};

// The alternatives' numbers are written into every order list, so each type
// must stay at its number with its name.
std::vector<Row> const& rows() {
    static std::vector<Row> const table{
        {cmd::SetOrders{}, 0, "SetOrders", "set_orders"},
        {cmd::CreateFleet{}, 1, "CreateFleet", "create_fleet"},
        {cmd::JoinFleet{}, 2, "JoinFleet", "join_fleet"},
        {cmd::LeaveFleet{}, 3, "LeaveFleet", "leave_fleet"},
        {cmd::DisbandFleet{}, 4, "DisbandFleet", "disband_fleet"},
        {cmd::SetFleetOptions{}, 5, "SetFleetOptions", "set_fleet_options"},
        {cmd::SetVehicleStrategy{}, 6, "SetVehicleStrategy", "set_vehicle_strategy"},
        {cmd::Rename{}, 7, "Rename", "rename"},
        {cmd::Scrap{}, 8, "Scrap", "scrap"},
        {cmd::Mothball{}, 9, "Mothball", "mothball"},
        {cmd::SetMinister{}, 10, "SetMinister", "set_minister"},
        {cmd::QueueAdd{}, 11, "QueueAdd", "queue_add"},
        {cmd::QueueRemove{}, 12, "QueueRemove", "queue_remove"},
        {cmd::QueueMove{}, 13, "QueueMove", "queue_move"},
        {cmd::QueueSetCount{}, 14, "QueueSetCount", "queue_set_count"},
        {cmd::QueueFlags{}, 15, "QueueFlags", "queue_flags"},
        {cmd::Retrofit{}, 16, "Retrofit", "retrofit"},
        {cmd::SetColonyType{}, 17, "SetColonyType", "set_colony_type"},
        {cmd::AbandonPlanet{}, 18, "AbandonPlanet", "abandon_planet"},
        {cmd::TransferCargo{}, 19, "TransferCargo", "transfer_cargo"},
        {cmd::CreateDesign{}, 20, "CreateDesign", "create_design"},
        {cmd::SetDesignObsolete{}, 21, "SetDesignObsolete", "set_design_obsolete"},
        {cmd::DeleteDesign{}, 22, "DeleteDesign", "delete_design"},
        {cmd::SetResearch{}, 23, "SetResearch", "set_research"},
        {cmd::SetIntel{}, 24, "SetIntel", "set_intel"},
        {cmd::SendMessage{}, 25, "SendMessage", "send_message"},
        {cmd::AnswerMessage{}, 26, "AnswerMessage", "answer_message"},
        {cmd::SetWaypoint{}, 27, "SetWaypoint", "set_waypoint"},
        {cmd::SetSystemFlags{}, 28, "SetSystemFlags", "set_system_flags"},
        {cmd::SetSystemNote{}, 29, "SetSystemNote", "set_system_note"},
        {cmd::TagMinefield{}, 30, "TagMinefield", "tag_minefield"},
        {cmd::SetStrategy{}, 31, "SetStrategy", "set_strategy"},
        {cmd::SetRepairPriorities{}, 32, "SetRepairPriorities", "set_repair_priorities"},
        {cmd::SetDesignTypes{}, 33, "SetDesignTypes", "set_design_types"},
        {cmd::SetColonyTypes{}, 34, "SetColonyTypes", "set_colony_types"},
        {cmd::SetEmpireOptions{}, 35, "SetEmpireOptions", "set_empire_options"},
        {cmd::SetMinisters{}, 36, "SetMinisters", "set_ministers"},
        {cmd::SetEncounterOptions{}, 37, "SetEncounterOptions", "set_encounter_options"},
        {cmd::EnterSector{}, 38, "EnterSector", "enter_sector"},
        {cmd::EditDesign{}, 39, "EditDesign", "edit_design"},
        {cmd::OpenVehicleReport{}, 40, "OpenVehicleReport", "open_vehicle_report"},
        {cmd::QueueReplaceFacility{}, 41, "QueueReplaceFacility", "queue_replace_facility"},
        {cmd::DecideWar{}, 42, "DecideWar", "decide_war"},
        {cmd::SetInterfaceOptions{}, 43, "SetInterfaceOptions", "set_interface_options"},
        {cmd::CarryOutDemand{}, 44, "CarryOutDemand", "carry_out_demand"},
        {cmd::UseDemandEntry{}, 45, "UseDemandEntry", "use_demand_entry"},
        {cmd::JettisonCargo{}, 46, "JettisonCargo", "jettison_cargo"},
        {cmd::CloakColony{}, 47, "CloakColony", "cloak_colony"},
        {cmd::Analyze{}, 48, "Analyze", "analyze"},
        {cmd::SelfDestruct{}, 49, "SelfDestruct", "self_destruct"},
        {cmd::FireOn{}, 50, "FireOn", "fire_on"},
        {cmd::SetEmail{}, 51, "SetEmail", "set_email"},
        {cmd::OrderTagged{}, 52, "OrderTagged", "order_tagged"},
        {cmd::SetFleetLeader{}, 53, "SetFleetLeader", "set_fleet_leader"},
        {cmd::ModCommand{}, 54, "ModCommand", "mod_command"},
        {cmd::CloakVehicles{}, 55, "CloakVehicles", "cloak_vehicles"},
        {cmd::LaunchUnitsNow{}, 56, "LaunchUnitsNow", "launch_units_now"},
        {cmd::RecoverUnitsNow{}, 57, "RecoverUnitsNow", "recover_units_now"},
        {cmd::SetQueueTypes{}, 58, "SetQueueTypes", "set_queue_types"},
    };
    return table;
}

TEST(CommandTable, EveryAlternativeHasItsNumberAndNames) {
    // Stops the test at once: the loop runs over the rows, so a type added without a row would
    // otherwise pass unnoticed.
    ASSERT_EQ(rows().size(), cmd::kCommandCount);
    for (std::size_t i = 0; i < rows().size(); ++i) {
        Row const& row = rows()[i];
        SCOPED_TRACE(row.name);
        // Checks the table itself: a row out of place or listed twice fails here, whatever the
        // lookups return.
        EXPECT_EQ(row.index, i);
        // Moving an alternative within the variant breaks this line, as index() is its place in
        // the list of types.
        EXPECT_EQ(row.command.index(), row.index);
        EXPECT_EQ(commandName(row.command), row.name);
        EXPECT_EQ(commandKind(row.command), row.kind);
        EXPECT_EQ(cmd::commandNameAt(row.index), row.name);
        EXPECT_EQ(cmd::commandKindAt(row.index), row.kind);
        std::optional<cmd::Command> const made = cmd::defaultCommand(row.index);
        // Has to end the test, since reading an empty optional on the next line is undefined.
        ASSERT_TRUE(made.has_value());
        // Equality covers the type and its fields, so a command built from its number must start
        // with the same defaults as one written in code.
        EXPECT_EQ(*made, row.command);
    }
}

TEST(CommandTable, NumbersBeyondTheLastNameNothing) {
    // 59 is the first number after the last type, 255 the largest a byte can hold, and
    // variant_npos what index() gives for a variant without a value.
    for (std::size_t const index : {std::size_t{59}, std::size_t{255}, std::variant_npos}) {
        EXPECT_FALSE(cmd::defaultCommand(index).has_value());
        EXPECT_EQ(cmd::commandNameAt(index), "");
        EXPECT_EQ(cmd::commandKindAt(index), "");
    }
    // Ties the 59 above to the type list: a type added behind this one makes 59 a valid number,
    // and the list above has to move on.
    EXPECT_EQ(cmd::kCommandIndex<cmd::SetQueueTypes>, 58U);
}

// The values a reader of the binary formats starts each command from; fields
// that older formats lack keep them.
TEST(CommandDefaults, DifferFromZeroWhereTheFormatsSaySo) {
    // A default location counts as nowhere although its sector is {6, 6} and not {0, 0}.
    Location const nowhere;
    EXPECT_TRUE(nowhere.isNowhere());
    EXPECT_EQ(nowhere.sector, (Sector{6, 6}));

    // Where 0 could be a real position, slot or amount, the default is -1; design and message
    // numbers use kNoIndex instead.
    EXPECT_EQ(cmd::Scrap{}.facility_slot, -1);
    EXPECT_EQ(cmd::Scrap{}.move_first, nowhere);
    EXPECT_EQ(cmd::Retrofit{}.move_first, nowhere);
    EXPECT_EQ(cmd::Retrofit{}.design, cmd::kNoIndex);
    // These switches start as true, so a record that lacks the field reads as the action and not
    // as its undoing.
    EXPECT_TRUE(cmd::Mothball{}.mothball);
    EXPECT_TRUE(cmd::SetMinister{}.on);
    EXPECT_TRUE(cmd::SetMinister{}.fleet.isNone());
    EXPECT_EQ(cmd::QueueAdd{}.position, -1);
    EXPECT_EQ(cmd::QueueAdd{}.item.count, 1);
    EXPECT_EQ(cmd::QueueSetCount{}.count, 1);
    EXPECT_EQ(cmd::QueueFlags{}.auto_waypoint, -1);
    EXPECT_TRUE(cmd::SetDesignObsolete{}.obsolete);
    EXPECT_TRUE(cmd::SetResearch{}.evenly);
    EXPECT_TRUE(cmd::SetIntel{}.evenly);
    EXPECT_EQ(cmd::SendMessage{}.message.tone, 1);
    EXPECT_EQ(cmd::SendMessage{}.message.treaty, static_cast<std::uint8_t>(Treaty::None));
    EXPECT_EQ(cmd::AnswerMessage{}.message, cmd::kNoIndex);
    EXPECT_TRUE(cmd::TagMinefield{}.tagged);
    EXPECT_EQ(cmd::SetStrategy{}.index, -1);
    EXPECT_TRUE(cmd::EnterSector{}.enter);
    EXPECT_EQ(cmd::UseDemandEntry{}.list, cmd::kDemandListWar);
    EXPECT_TRUE(cmd::CloakColony{}.cloak);
    EXPECT_TRUE(cmd::CloakVehicles{}.cloak);
    EXPECT_EQ(cmd::LaunchUnitsNow{}.amount, -1);
    EXPECT_EQ(cmd::RecoverUnitsNow{}.amount, -1);
    EXPECT_EQ(cmd::RecoverUnitsNow{}.design, cmd::kNoIndex);
    EXPECT_EQ(cmd::TransferCargo{}.unit_design, cmd::kNoIndex);
    EXPECT_EQ(cmd::SetVehicleStrategy{}.design, cmd::kNoIndex);
    EXPECT_EQ(cmd::SetVehicleStrategy{}.strategy, 0U);
    EXPECT_EQ(cmd::SetFleetOptions{}.formation, 0U);
    EXPECT_EQ(cmd::SetFleetOptions{}.strategy, 0U);
    EXPECT_EQ(cmd::SetInterfaceOptions{}.options, InterfaceOptions{});
    // Comparing with InterfaceOptions{} cannot show what the defaults are, so two of them are
    // named with their values.
    EXPECT_EQ(cmd::SetInterfaceOptions{}.options.scenario_page, 1);
    EXPECT_EQ(cmd::SetInterfaceOptions{}.options.cargo_step, 2);
}

TEST(CommandValues, CopyAndCompareFieldByField) {
    cmd::SetOrders orders;
    orders.vehicle = VehicleId{4};
    orders.orders.resize(2);
    cmd::Command const original{orders};
    cmd::Command copy = original;
    EXPECT_EQ(copy, original);

    // The change sits inside a list element of the copy: the original must keep its own list, and
    // the comparison must reach down to that element. std::get would throw if the copy held
    // another type.
    std::get<cmd::SetOrders>(copy).orders[1].amount = 7;
    EXPECT_NE(copy, original);

    // Same field values in different alternatives are different commands.
    EXPECT_NE(cmd::Command{cmd::Analyze{VehicleId{1}}}, cmd::Command{cmd::SelfDestruct{VehicleId{1}}});
}

TEST(CommandValues, EmptyListsAndAbsentSettingsAreValidCommands) {
    cmd::Command const commands[] = {cmd::SetOrders{}, cmd::CreateFleet{}, cmd::EnterSector{},
                                     cmd::SetResearch{}, cmd::SetWaypoint{}, cmd::SetSystemFlags{}};
    for (cmd::Command const& command : commands) {
        // A variant loses its value when a change of type throws; a command built empty still
        // holds its alternative.
        EXPECT_FALSE(command.valueless_by_exception());
    }
    // Absent is a state of its own, apart from a setting that is present and false or empty.
    EXPECT_FALSE(cmd::SetWaypoint{}.waypoint.has_value());
    EXPECT_FALSE(cmd::SetSystemFlags{}.avoid.has_value());
    EXPECT_FALSE(cmd::SetSystemFlags{}.claim.has_value());
}

}  // namespace
}  // namespace vastrel::game
