/*
 * Checks commandPlanets, which takes a list of commands and answers with the planets they name,
 * each once and in the order of first mention. One test settles order and repeats on three
 * commands, and a second does so at a size where a slow search would show. A table then pairs
 * single commands with the exact list expected from each, including commands that must yield
 * nothing. No game state or rules are built, so the ids are bare numbers that need not belong to
 * any object.
 */
#include "game/commands/dispatch/apply_command.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::game {
namespace {

ObjectId planet(std::int32_t id) { return ObjectId{id}; }

// The vehicle half keeps its default, so the target means a colony's queue and its planet counts.
QueueTarget colonyQueue(std::int32_t id) { return QueueTarget{planet(id), VehicleId{}}; }

TEST(CommandPlanets, EachPlanetOnceInTheOrderFirstNamed) {
    cmd::SetOrders orders;
    orders.planet = planet(4);
    cmd::TransferCargo transfer;
    transfer.from_planet = planet(7);
    transfer.to_planet = planet(2);
    std::vector<cmd::Command> const commands{orders, orders, transfer};
    // The repeated order adds 4 only once, and the transfer gives its source 7 before its
    // destination 2. A result sorted by id, {2, 4, 7}, would fail.
    EXPECT_EQ(commandPlanets(commands), (std::vector<ObjectId>{planet(4), planet(7), planet(2)}));
}

// Orders files hold millions of commands: collecting their planets must not
// search the list collected so far. Every planet is named twice here, the
// second time in another order.
TEST(CommandPlanets, ManyCommandsKeepTheFirstNamingOfEach) {
    constexpr std::int32_t kPlanets = 100000;
    std::vector<cmd::Command> commands;
    std::vector<ObjectId> expected;
    // The ids jump about instead of counting up: i = 12 gives 95028, and i = 13 gives 102947 %
    // 100000 = 2947.
    for (std::int32_t i = 0; i < 2 * kPlanets; ++i) {
        // 7919 is prime to the count: each pass names every planet once.
        ObjectId const named = planet(static_cast<std::int32_t>(std::int64_t{i} * 7919 % kPlanets));
        cmd::QueueFlags flags;
        flags.target = QueueTarget{named, VehicleId{}};
        commands.emplace_back(flags);
        // From i = 100000 on, every id has been named before (that i gives 0 again, as i = 0 did),
        // so only the first pass is expected.
        if (i < kPlanets) {
            expected.push_back(named);
        }
    }
    commands.emplace_back(cmd::QueueFlags{});  // names none
    EXPECT_EQ(commandPlanets(commands), expected);
}

struct Case {
    std::string label;
    cmd::Command command;
    std::vector<ObjectId> planets;
};

std::vector<Case> cases() {
    std::vector<Case> table;
    auto add = [&](std::string label, cmd::Command command, std::vector<ObjectId> planets) {
        table.push_back(Case{std::move(label), std::move(command), std::move(planets)});
    };
    cmd::Rename rename;
    rename.planet = planet(1);
    add("Rename", rename, {planet(1)});
    cmd::SetMinister minister;
    minister.planet = planet(2);
    add("SetMinister", minister, {planet(2)});
    add("SetColonyType", cmd::SetColonyType{planet(3), "Mining"}, {planet(3)});
    add("AbandonPlanet", cmd::AbandonPlanet{planet(4), true}, {planet(4)});
    cmd::JettisonCargo jettison;
    jettison.planet = planet(5);
    add("JettisonCargo", jettison, {planet(5)});
    add("CloakColony", cmd::CloakColony{planet(6), true}, {planet(6)});
    cmd::ModCommand mod;
    mod.planet = planet(7);
    add("ModCommand", mod, {planet(7)});
    cmd::LaunchUnitsNow launch;
    launch.planet = planet(8);
    add("LaunchUnitsNow", launch, {planet(8)});
    cmd::RecoverUnitsNow recover;
    recover.planet = planet(9);
    add("RecoverUnitsNow", recover, {planet(9)});
    cmd::Scrap scrap;
    scrap.facility_planet = planet(10);
    add("Scrap", scrap, {planet(10)});
    add("QueueAdd", cmd::QueueAdd{colonyQueue(11), {}, -1}, {planet(11)});
    add("QueueRemove", cmd::QueueRemove{colonyQueue(12), 0}, {planet(12)});
    add("QueueMove", cmd::QueueMove{colonyQueue(13), 0, 1}, {planet(13)});
    add("QueueSetCount", cmd::QueueSetCount{colonyQueue(14), 0, 2}, {planet(14)});
    cmd::QueueFlags flags;
    flags.target = colonyQueue(15);
    add("QueueFlags", flags, {planet(15)});
    add("QueueReplaceFacility", cmd::QueueReplaceFacility{colonyQueue(16), 0, 3}, {planet(16)});
    // Only the destination is a colony here; the untouched source planet must not show up as an
    // entry.
    cmd::TransferCargo fromVehicle;
    fromVehicle.from_vehicle = VehicleId{3};
    fromVehicle.to_planet = planet(17);
    add("TransferCargo into a colony", fromVehicle, {planet(17)});
    cmd::TransferCargo same;
    same.from_planet = planet(18);
    same.to_planet = planet(18);
    add("TransferCargo within one colony", same, {planet(18)});
    // Targets that are not colonies, or no planet at all.
    cmd::Rename vehicleOnly;
    vehicleOnly.vehicle = VehicleId{1};
    add("Rename of a vehicle", vehicleOnly, {});
    add("DecideWar", cmd::DecideWar{EmpireId{3}}, {});
    add("SetSystemNote", cmd::SetSystemNote{SystemId{2}, "note"}, {});
    add("SetOrders without a planet", cmd::SetOrders{}, {});
    return table;
}

TEST(CommandPlanets, NamesTheColoniesOfTheListedAlternativesOnly) {
    for (Case const& c : cases()) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(commandPlanets({c.command}), c.planets);
    }
}

TEST(CommandPlanets, NoCommandsNameNoPlanets) { EXPECT_TRUE(commandPlanets({}).empty()); }

}  // namespace
}  // namespace vastrel::game
