/*
 * Turns an alternative's number into its names or a default command, and a command into its names.
 * Two tables indexed by that number do the work: one of names written by hand, one of factories
 * generated from the variant. The public lookups check the number against kCommandCount before
 * they index a table, and the functions taking a command pass its variant index through the same
 * lookups.
 */
#include "game/commands/records/command.h"

#include <array>
#include <utility>

namespace vastrel::game::cmd {
namespace {

// One row of the table below, found by position alone, so a row out of place would give two
// commands each other's names. The array's size is fixed by kCommandCount: a surplus row does not
// compile, but a lacking one does, and leaves empty names at the end.
struct Names {
    std::string_view name;
    std::string_view kind;
};

// In alternative order; the names are written into refusals, logs and the
// scripts' command maps, so they never change.
constexpr std::array<Names, kCommandCount> kNames{{
    {"SetOrders", "set_orders"},
    {"CreateFleet", "create_fleet"},
    {"JoinFleet", "join_fleet"},
    {"LeaveFleet", "leave_fleet"},
    {"DisbandFleet", "disband_fleet"},
    {"SetFleetOptions", "set_fleet_options"},
    {"SetVehicleStrategy", "set_vehicle_strategy"},
    {"Rename", "rename"},
    {"Scrap", "scrap"},
    {"Mothball", "mothball"},
    {"SetMinister", "set_minister"},
    {"QueueAdd", "queue_add"},
    {"QueueRemove", "queue_remove"},
    {"QueueMove", "queue_move"},
    {"QueueSetCount", "queue_set_count"},
    {"QueueFlags", "queue_flags"},
    {"Retrofit", "retrofit"},
    {"SetColonyType", "set_colony_type"},
    {"AbandonPlanet", "abandon_planet"},
    {"TransferCargo", "transfer_cargo"},
    {"CreateDesign", "create_design"},
    {"SetDesignObsolete", "set_design_obsolete"},
    {"DeleteDesign", "delete_design"},
    {"SetResearch", "set_research"},
    {"SetIntel", "set_intel"},
    {"SendMessage", "send_message"},
    {"AnswerMessage", "answer_message"},
    {"SetWaypoint", "set_waypoint"},
    {"SetSystemFlags", "set_system_flags"},
    {"SetSystemNote", "set_system_note"},
    {"TagMinefield", "tag_minefield"},
    {"SetStrategy", "set_strategy"},
    {"SetRepairPriorities", "set_repair_priorities"},
    {"SetDesignTypes", "set_design_types"},
    {"SetColonyTypes", "set_colony_types"},
    {"SetEmpireOptions", "set_empire_options"},
    {"SetMinisters", "set_ministers"},
    {"SetEncounterOptions", "set_encounter_options"},
    {"EnterSector", "enter_sector"},
    {"EditDesign", "edit_design"},
    {"OpenVehicleReport", "open_vehicle_report"},
    {"QueueReplaceFacility", "queue_replace_facility"},
    {"DecideWar", "decide_war"},
    {"SetInterfaceOptions", "set_interface_options"},
    {"CarryOutDemand", "carry_out_demand"},
    {"UseDemandEntry", "use_demand_entry"},
    {"JettisonCargo", "jettison_cargo"},
    {"CloakColony", "cloak_colony"},
    {"Analyze", "analyze"},
    {"SelfDestruct", "self_destruct"},
    {"FireOn", "fire_on"},
    {"SetEmail", "set_email"},
    {"OrderTagged", "order_tagged"},
    {"SetFleetLeader", "set_fleet_leader"},
    {"ModCommand", "mod_command"},
    {"CloakVehicles", "cloak_vehicles"},
    {"LaunchUnitsNow", "launch_units_now"},
    {"RecoverUnitsNow", "recover_units_now"},
    {"SetQueueTypes", "set_queue_types"},
}};

// Expands the index pack into one factory for each alternative, in variant order, so a newly
// appended command gets its entry without an edit here.
template <std::size_t... Indexes>
constexpr auto makeDefaults(std::index_sequence<Indexes...>) {
    using Factory = Command (*)();
    // The unary plus converts each captureless lambda to a plain function pointer, which gives the
    // different closure types one element type. Building by index with no arguments requires that
    // every alternative can be default constructed.
    return std::array<Factory, sizeof...(Indexes)>{
        +[]() -> Command { return Command{std::in_place_index<Indexes>}; }...};
}

// Built at compile time and holds only function pointers; a command is made when its entry is
// called.
constexpr auto kDefaults = makeDefaults(std::make_index_sequence<kCommandCount>{});

}  // namespace

std::optional<Command> defaultCommand(std::size_t index) {
    if (index >= kCommandCount) {
        return std::nullopt;
    }
    // Each call makes a fresh command: index 19, for example, yields a TransferCargo with amount 0
    // and kNoIndex as its unit design.
    return kDefaults[index]();
}

// The views point at string literals, so they stay valid for the whole run of the program.
std::string_view commandKindAt(std::size_t index) noexcept {
    return index < kCommandCount ? kNames[index].kind : std::string_view{};
}

std::string_view commandNameAt(std::size_t index) noexcept {
    return index < kCommandCount ? kNames[index].name : std::string_view{};
}

}  // namespace vastrel::game::cmd

namespace vastrel::game {

// A valueless variant reports variant_npos, the largest size_t, which fails the range check and so
// yields the empty name.
std::string_view commandName(cmd::Command const& command) noexcept {
    return cmd::commandNameAt(command.index());
}

std::string_view commandKind(cmd::Command const& command) noexcept {
    return cmd::commandKindAt(command.index());
}

}  // namespace vastrel::game
