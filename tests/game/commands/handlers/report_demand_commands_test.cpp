// Foreign vehicle reports, war without a declaration, demands carried out,
// demand list entries and mod orders.

#include "game/commands/handlers/mod_order_runner.h"

#include "vehicle_command_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game::actiontest {
namespace {

// Empire 0 opens reports on vehicles of empire 1. A report needs the vehicle on empire 0's list of
// seen vehicles and a scanner that reaches it; what it leaves behind is a record of the design and
// the turn. The two designs are made by member initialisers, which works because the fixture base
// is built before them.
class VehicleReportTest : public ::testing::Test, protected VehicleCommandFixture {
protected:
    std::int32_t scout = design(kShipHull, {kScanner});
    std::int32_t foreignShip = design(kShipHull, {kArmor}, 1);

    // A turn other than zero, so a recorded turn can be told from a default value.
    VehicleReportTest() { state.turn = 7; }

    // A foreign vehicle empire 0 sees now.
    VehicleId seenForeign(std::int32_t designIndex, Location where) {
        // Adds the vehicle for empire 1 and writes its id into empire 0's list by hand, since no
        // sight update runs here. Without that entry the report is refused even when a scanner is
        // in the same sector.
        VehicleId const id = vehicle(designIndex, where, 1);
        empire(0).knowledge.seen_vehicles.push_back(id.value);
        return id;
    }

    std::vector<std::int32_t> seenDesigns() const { return state.empires[0].knowledge.seenDesigns(); }
};

TEST_F(VehicleReportTest, AScannerWithinRangeShowsTheDesignOnTheCurrentTurn) {
    vehicle(scout, sector(3, 3));
    // From (3, 3) to (5, 1) both coordinates differ by 2. The distance counts as 2, not 4, because
    // diagonal steps count as one; three sectors is already out of reach for this scanner, as the
    // refusals below show.
    VehicleId const target = seenForeign(foreignShip, sector(5, 1));  // two sectors diagonally
    EXPECT_EQ(apply(cmd::OpenVehicleReport{target}), CommandResult::success());
    EXPECT_EQ(empire(0).knowledge.designSeenTurn(foreignShip), 7);
}

TEST_F(VehicleReportTest, AColonyScannerCountsAsWellAsAShips) {
    colony({});
    // The ability goes on the planet object and not on the colony record. The test adds no ship
    // for empire 0, so the report depends on the colony's scanner.
    state.galaxy.objects.edit()[static_cast<std::size_t>(planet.value)].abilities = {ability("Long Range Scanner", "1")};
    VehicleId const target = seenForeign(foreignShip, sector(4, 4));
    EXPECT_EQ(apply(cmd::OpenVehicleReport{target}), CommandResult::success());
    EXPECT_TRUE(empire(0).knowledge.hasSeenDesign(foreignShip));
}

TEST_F(VehicleReportTest, UnitGroupsShowTheirStackDesignsOnlyInTurnBasedGames) {
    vehicle(scout, sector(3, 3));
    // Two designs of empire 1, so the group can hold stacks of different designs and the report
    // has more to show than the group's own design.
    std::int32_t const fighter = design(kFighterHull, {kGun}, 1);
    std::int32_t const otherFighter = design(kFighterHull, {kPebble}, 1);
    VehicleId const group = seenForeign(fighter, sector(3, 4));
    get(group).count = 5;
    get(group).stacks = {UnitStack{fighter, 2}, UnitStack{otherFighter, 3}};

    // This mode comes first, while no design has been recorded yet. The command still succeeds; it
    // just adds nothing to what empire 0 knows.
    state.options.simultaneous = true;
    EXPECT_EQ(apply(cmd::OpenVehicleReport{group}), CommandResult::success());
    EXPECT_TRUE(seenDesigns().empty());

    state.options.simultaneous = false;
    EXPECT_EQ(apply(cmd::OpenVehicleReport{group}), CommandResult::success());
    // Both stacks are recorded, including the design that differs from the group's own.
    EXPECT_EQ(seenDesigns(), (std::vector<std::int32_t>{fighter, otherFighter}));
}

TEST_F(VehicleReportTest, TheEmpiresOwnDesignsInAGroupAreNotRecorded) {
    vehicle(scout, sector(3, 3));
    // Owned by empire 0, although it flies in a group of empire 1.
    std::int32_t const captured = design(kFighterHull, {kGun}, 0);
    std::int32_t const fighter = design(kFighterHull, {kGun}, 1);
    VehicleId const group = seenForeign(fighter, sector(3, 3));
    get(group).count = 2;
    get(group).stacks = {UnitStack{fighter, 1}, UnitStack{captured, 1}};
    EXPECT_EQ(apply(cmd::OpenVehicleReport{group}), CommandResult::success());
    // The captured stack is passed over while the foreign one beside it is recorded, so the owner
    // is checked for each stack and not just for the group.
    EXPECT_EQ(seenDesigns(), (std::vector<std::int32_t>{fighter}));
}

TEST_F(VehicleReportTest, TheWholeSystemScannerReachesShipsButNotUnitGroups) {
    // At (0, 0), twelve sectors from the targets, well beyond the range of the ordinary scanner in
    // the other tests.
    vehicle(design(kShipHull, {kSystemScanner}), sector(0, 0));
    VehicleId const ship = seenForeign(foreignShip, sector(12, 12));
    EXPECT_EQ(apply(cmd::OpenVehicleReport{ship}), CommandResult::success());
    // The same sector and the same scanner as for the ship above, so being a unit group is what
    // makes the difference.
    VehicleId const group = seenForeign(design(kFighterHull, {kGun}, 1), sector(12, 12));
    expectRefused(cmd::OpenVehicleReport{group}, "Our scanners do not reach it");
}

TEST_F(VehicleReportTest, RefusalsChangeNothing) {
    // Also carries the scanner for the cases below, which would otherwise be refused for lack of
    // any scanner.
    VehicleId const own = vehicle(scout, sector(3, 3));
    VehicleId const far = seenForeign(foreignShip, sector(6, 3));           // three sectors away
    // In the scanner's own sector, so distance cannot be the reason for the refusal.
    VehicleId const jammed = seenForeign(design(kShipHull, {kJammer}, 1), sector(3, 3));
    VehicleId const unseen = vehicle(foreignShip, sector(3, 3), 1);          // not in empire 0's view
    VehicleId const elsewhere = seenForeign(foreignShip, sector(3, 3, 1));  // a system the galaxy lacks
    VehicleId const dead = seenForeign(foreignShip, sector(3, 3));
    get(dead).count = 0;
    struct Case {
        VehicleId vehicle;
        char const* text;
    };
    // An own vehicle, an unknown id and no id get the same text. The remaining cases are foreign
    // vehicles that fail on reach, and an unseen one is answered no differently from one too far
    // away.
    Case const cases[] = {
        {own, "Not a foreign vehicle"},
        {VehicleId{999}, "Not a foreign vehicle"},
        {VehicleId::none(), "Not a foreign vehicle"},
        {far, "Our scanners do not reach it"},
        {jammed, "Our scanners do not reach it"},
        {unseen, "Our scanners do not reach it"},
        {elsewhere, "Our scanners do not reach it"},
        {dead, "Our scanners do not reach it"},  // listed, so foreign; but nothing to scan
    };
    for (Case const& entry : cases) {
        SCOPED_TRACE(entry.vehicle.value);
        // expectRefused() also compares the state, so no design may be recorded by a report that
        // was refused.
        expectRefused(cmd::OpenVehicleReport{entry.vehicle}, entry.text);
    }
}

TEST_F(VehicleReportTest, OnlyAHumanPlayerOpensReports) {
    vehicle(scout, sector(3, 3));
    VehicleId const target = seenForeign(foreignShip, sector(3, 3));
    // The target is seen and in range, so the kind of the empire is the one thing left to refuse.
    empire(0).kind = kEmpireComputer;
    expectRefused(cmd::OpenVehicleReport{target}, "Only a human player opens reports");
    VehicleId const own = vehicle(scout, sector(3, 3));
    // For a computer empire and an own vehicle both refusals would apply. This text wins, so the
    // vehicle is checked before the player.
    expectRefused(cmd::OpenVehicleReport{own}, "Not a foreign vehicle");
}

// Demands arrive as messages from empire 1 to empire 0. Carrying one out changes empire 0's AI
// memory, its counters toward a third empire or its intelligence queue, and UseDemandEntry counts
// those counters down again. Tests change the message or the relation directly and then send the
// command as empire 0.
class PoliticsCommandTest : public ::testing::Test, protected VehicleCommandFixture {
protected:
    PoliticsCommandTest() {
        // A third empire to be asked about, and contact all round.
        Empire third;
        third.id = EmpireId{2};
        state.empires.push_back(third);
        for (Empire& each : state.empires) {
            // Three records for each empire, so relation() can be indexed with any of the ids 0 to
            // 2. Contact with itself stays 0.
            each.relations.resize(3);
            for (std::size_t other = 0; other < 3; ++other)
                each.relations[other].contact = other == static_cast<std::size_t>(each.id.value) ? 0 : 1;
        }
        System second;
        second.id = SystemId{1};
        second.name = "Vega";
        state.galaxy.systems.edit().push_back(second);
        Object world;
        world.name = "Vega Prime";
        // Lies in system 1 while the messages name system 0, so a test can tell whether the system
        // or the planet was read.
        remotePlanet = state.addObject(world, SystemId{1});
    }

    ObjectId remotePlanet;

    // Relations run one way: relation(0, 1) is what empire 0 holds about empire 1, and relation(1,
    // 0) is a separate record.
    Relation& relation(std::int32_t from, std::int32_t toward) {
        return empire(from).relations[static_cast<std::size_t>(toward)];
    }

    // A delivered message from empire 1 to empire 0.
    Message& message(std::uint8_t type, std::int32_t id = 40) {
        // The fields that differ between demands, such as system, planet and third_empire, are
        // filled in through the returned reference. A second message in one test needs its own id,
        // because the first with a matching id is used.
        Message made;
        made.id = id;
        made.from_empire = EmpireId{1};
        made.to_empire = EmpireId{0};
        made.type = type;
        // Without this mark the command answers that there is no such message.
        made.delivered = 1;
        state.messages.push_back(made);
        return state.messages.back();
    }

    AiMemory& memory() { return empire(0).ai_memory; }
};

TEST_F(PoliticsCommandTest, DecidingOnWarOnlyMakesTheEmpireAngry) {
    relation(0, 1).anger = 30;
    // The expected state is a copy with one number changed, anger from 30 to 100. Comparing whole
    // states proves that no treaty, message or record on the other side changes.
    GameState expected = state;
    expected.empires[0].relations[1].anger = 100;
    EXPECT_EQ(apply(cmd::DecideWar{EmpireId{1}}), CommandResult::success());
    EXPECT_TRUE(state == expected);
}

TEST_F(PoliticsCommandTest, DecideWarRefusals) {
    state.empires[2].alive = 0;
    relation(0, 2).contact = 0;  // a gone empire is refused before contact is looked at
    expectRefused(cmd::DecideWar{EmpireId::none()}, "Invalid empire");
    // The empires are 0 to 2, so 3 is the first id past the end.
    expectRefused(cmd::DecideWar{EmpireId{3}}, "Invalid empire");
    expectRefused(cmd::DecideWar{EmpireId{0}}, "Invalid empire");
    expectRefused(cmd::DecideWar{EmpireId{2}}, "That empire is gone");
    relation(0, 1).contact = 0;
    expectRefused(cmd::DecideWar{EmpireId{1}}, "No contact with that empire");
    empire(0).relations.resize(1);  // a record the state lacks is no contact
    // The one record left does show contact. A lookup that fell back on it for empire 1 would
    // accept the command, so the refusal proves the missing record is noticed.
    relation(0, 0).contact = 1;
    expectRefused(cmd::DecideWar{EmpireId{1}}, "No contact with that empire");
}

TEST_F(PoliticsCommandTest, EachDemandLandsInItsList) {
    // What one message type should leave behind: systems listed to leave or attack, and four
    // counters toward the third empire. Values not given in a row are expected to be 0.
    struct Case {
        std::uint8_t type;
        std::vector<std::int32_t> leave;
        std::vector<std::int32_t> attack;
        std::int32_t stop = 0;
        std::int32_t war = 0;
        std::int32_t breaks = 0;
        std::int32_t peace = 0;
    };
    // The message names system 0 and the planet in system 1, about empire 2.
    Case const cases[] = {
        {20, {0}, {}},       {21, {0}, {}},       {22, {0}, {}},          {23, {}, {}, 1},
        {24, {}, {}, 0, 0, 1}, {25, {}, {}, 0, 1}, {26, {}, {}, 0, 0, 0, 1}, {27, {}, {}, 0, 1},
        {28, {}, {0}},       {29, {}, {0}},       {32, {}, {}},
    };
    // Types 20 to 22 list a system to leave, and 28 and 29 one to attack. Type 23 counts under
    // stop, 24 under breaks, 26 under peace, and 25 and 27 both under war. Type 32 is accepted
    // without touching any of them. Where a system is listed it is 0, so the message's system wins
    // over its planet's.
    for (Case const& entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.type));
        GameState const before = state;
        Message& sent = message(entry.type);
        sent.system = 0;
        sent.planet = remotePlanet.value;
        sent.third_empire = EmpireId{2};
        // Copied before the command runs, to show afterwards that the demand stays in the message
        // list unchanged.
        Message const kept = sent;
        EXPECT_EQ(apply(cmd::CarryOutDemand{40}), CommandResult::success());
        EXPECT_EQ(memory().systems_to_leave, entry.leave);
        EXPECT_EQ(memory().systems_to_attack, entry.attack);
        EXPECT_EQ(relation(0, 2).stop_hostilities_count, entry.stop);
        EXPECT_EQ(relation(0, 2).war_list, entry.war);
        EXPECT_EQ(relation(0, 2).break_list, entry.breaks);
        EXPECT_EQ(relation(0, 2).peace_list, entry.peace);
        EXPECT_EQ(state.messages.back(), kept);
        // Puts back the state from before the message. Otherwise the next case would find the old
        // message under id 40 first, and the counters would add up.
        state = before;
    }
}

TEST_F(PoliticsCommandTest, APlanetStandsInForAMissingSystem) {
    for (std::uint8_t const type : {std::uint8_t{22}, std::uint8_t{29}}) {
        state.messages.clear();
        // The lists would otherwise still hold the system from the pass before.
        memory().clearTurnLists();
        Message& sent = message(type);
        sent.planet = remotePlanet.value;
        EXPECT_EQ(apply(cmd::CarryOutDemand{40}), CommandResult::success());
        std::vector<std::int32_t> const& list = type == 22 ? memory().systems_to_leave : memory().systems_to_attack;
        // The message names no system, so the planet is looked up and its system, 1, is listed.
        EXPECT_EQ(list, (std::vector<std::int32_t>{1}));
    }
    // Only those two read the planet.
    state.messages.clear();
    memory().clearTurnLists();
    // Type 20 also lists a system to leave, but without a system in the message it lists nothing,
    // and the command still succeeds.
    message(20).planet = remotePlanet.value;
    EXPECT_EQ(apply(cmd::CarryOutDemand{40}), CommandResult::success());
    EXPECT_TRUE(memory().systems_to_leave.empty());
}

TEST_F(PoliticsCommandTest, SystemsTheGalaxyLacksAreNotListed) {
    Message& sent = message(20);
    // A system that does not exist is skipped, not refused: the command succeeds and the list
    // stays empty.
    sent.system = 55;
    EXPECT_EQ(apply(cmd::CarryOutDemand{40}), CommandResult::success());
    Message& leave = message(22, 41);
    // Type 22 falls back on the planet, and a planet that does not exist gives no system either.
    leave.planet = 999;
    EXPECT_EQ(apply(cmd::CarryOutDemand{41}), CommandResult::success());
    EXPECT_TRUE(memory().systems_to_leave.empty());
}

TEST_F(PoliticsCommandTest, TheSameDemandTwiceListsTheSystemOnce) {
    message(20).system = 1;
    EXPECT_EQ(apply(cmd::CarryOutDemand{40}), CommandResult::success());
    // The message stays after the first use, so the same demand can be carried out again. The
    // second time finds system 1 already listed and adds nothing.
    EXPECT_EQ(apply(cmd::CarryOutDemand{40}), CommandResult::success());
    EXPECT_EQ(memory().systems_to_leave, (std::vector<std::int32_t>{1}));
}

TEST_F(PoliticsCommandTest, ARequestAboutTheEmpireItselfChangesNothing) {
    // The empire itself, no empire, and an id beyond the records. For a valid third empire type 25
    // would raise the war counter; here the command succeeds without touching anything, and no
    // record is looked up out of range.
    for (EmpireId const third : {EmpireId{0}, EmpireId::none(), EmpireId{9}}) {
        state.messages.clear();
        message(25).third_empire = third;
        GameState const before = state;
        EXPECT_EQ(apply(cmd::CarryOutDemand{40}), CommandResult::success());
        EXPECT_TRUE(state == before);
    }
}

TEST_F(PoliticsCommandTest, StoppingEspionageDropsTheProjectsAgainstTheSender) {
    // The number tells the projects apart in the result, and the target is the empire a project is
    // aimed at, with -1 for none.
    auto const project = [](std::int32_t number, std::int32_t target) {
        IntelItem item;
        item.project = number;
        item.target_empire = target;
        return item;
    };
    for (std::uint8_t const type : {std::uint8_t{30}, std::uint8_t{31}}) {
        state.messages.clear();
        // Projects 1 and 4 aim at the sender, empire 1. They go, and 2, 3 and 5 stay in their
        // order.
        empire(0).intelligence.queue = {project(1, 1), project(2, 2), project(3, -1), project(4, 1), project(5, 2)};
        message(type);
        EXPECT_EQ(apply(cmd::CarryOutDemand{40}), CommandResult::success());
        EXPECT_EQ(empire(0).intelligence.queue, (std::vector<IntelItem>{project(2, 2), project(3, -1), project(5, 2)}));
    }
    // A message without a sender leaves the defensive projects alone.
    state.messages.clear();
    message(30).from_empire = EmpireId::none();
    EXPECT_EQ(apply(cmd::CarryOutDemand{40}), CommandResult::success());
    // The three projects are those left by the last pass of the loop. Project 3 has no target and
    // the message has no sender, and these two must not count as a match.
    EXPECT_EQ(empire(0).intelligence.queue.size(), 3U);
}

TEST_F(PoliticsCommandTest, CarryOutDemandRefusals) {
    // An undelivered message and one addressed to another empire are reported as missing, so the
    // answer does not reveal that they exist.
    message(20, 40).delivered = 0;
    message(20, 41).to_empire = EmpireId{2};
    // Types 0, 19, 33 and 34 lie outside the demands and requests, which run from 20 to 32.
    message(0, 42);
    message(33, 43);
    message(19, 44);
    message(34, 45);
    expectRefused(cmd::CarryOutDemand{40}, "No such message");
    expectRefused(cmd::CarryOutDemand{41}, "No such message");
    expectRefused(cmd::CarryOutDemand{99}, "No such message");
    expectRefused(cmd::CarryOutDemand{cmd::kNoIndex}, "No such message");
    // Commands carry the id unsigned while messages store it signed. This value does not fit a
    // signed 32-bit number and must match no message.
    expectRefused(cmd::CarryOutDemand{0x80000000U}, "No such message");
    for (std::uint32_t const id : {42U, 43U, 44U, 45U}) {
        expectRefused(cmd::CarryOutDemand{id}, "Not a demand or request");
    }
}

TEST_F(PoliticsCommandTest, TheFirstMessageWithTheIdDecides) {
    message(20, 40).system = 0;
    // A second message with the same id that is no demand. Had the last match been used, the
    // command would be refused.
    message(0, 40);
    EXPECT_EQ(apply(cmd::CarryOutDemand{40}), CommandResult::success());
    EXPECT_EQ(memory().systems_to_leave, (std::vector<std::int32_t>{0}));
}

TEST_F(PoliticsCommandTest, UsingADemandEntryCountsItsListDown) {
    // The counters start at 1, 2 and 2. War and break are used once and peace twice, which leaves
    // 0, 1 and 0.
    relation(0, 1).war_list = 1;
    relation(0, 1).break_list = 2;
    relation(0, 1).peace_list = 2;
    EXPECT_EQ(apply(cmd::UseDemandEntry{cmd::kDemandListWar, EmpireId{1}}), CommandResult::success());
    EXPECT_EQ(apply(cmd::UseDemandEntry{cmd::kDemandListBreak, EmpireId{1}}), CommandResult::success());
    EXPECT_EQ(apply(cmd::UseDemandEntry{cmd::kDemandListPeace, EmpireId{1}}), CommandResult::success());
    EXPECT_EQ(apply(cmd::UseDemandEntry{200, EmpireId{1}}), CommandResult::success());  // any other list: peace
    EXPECT_EQ(relation(0, 1).war_list, 0);
    EXPECT_EQ(relation(0, 1).break_list, 1);
    EXPECT_EQ(relation(0, 1).peace_list, 0);
    // A counter at zero is refused, so it never drops below zero.
    expectRefused(cmd::UseDemandEntry{cmd::kDemandListWar, EmpireId{1}}, "No such entry");
    // The number 7 reads the peace list as 200 does. That list is empty by now, while break still
    // has an entry that could have been used.
    expectRefused(cmd::UseDemandEntry{7, EmpireId{1}}, "No such entry");
}

TEST_F(PoliticsCommandTest, UseDemandEntryRefusesEmpiresBeyondTheRecords) {
    // An entry is waiting in the empire's record about itself, so the refusal below comes from the
    // target and not from an empty list.
    relation(0, 0).war_list = 1;
    expectRefused(cmd::UseDemandEntry{cmd::kDemandListWar, EmpireId::none()}, "Invalid empire");
    expectRefused(cmd::UseDemandEntry{cmd::kDemandListWar, EmpireId{0}}, "Invalid empire");
    expectRefused(cmd::UseDemandEntry{cmd::kDemandListWar, EmpireId{3}}, "Invalid empire");
    relation(0, 2).war_list = 1;
    // Cuts off the record that was just given an entry. Empire 2 still exists, but without a
    // record it counts as invalid.
    empire(0).relations.resize(2);
    expectRefused(cmd::UseDemandEntry{cmd::kDemandListWar, EmpireId{2}}, "Invalid empire");
}

// A runner that answers from what the command carries, so a test can see
// that the whole command reached it.
CommandResult echoRunner(Rules const&, GameState& state, EmpireId empire, cmd::ModCommand const& command) {
    // Any arguments other than "{}" come back in the refusal together with the mod and the order
    // name. With "{}" the order succeeds and adds one mineral, so a test can see from the state
    // that the runner was called.
    if (command.args != "{}") return CommandResult::refused(command.mod + "/" + command.name + ": " + command.args);
    state.empires[static_cast<std::size_t>(empire.value)].stored.minerals += 1;
    return CommandResult::success();
}

// The installed runner is shared by the whole program and does not belong to the GameState. Each
// test starts with none installed and puts back the earlier one at the end, so what it installs
// does not reach other tests.
class ModOrderTest : public ::testing::Test, protected VehicleCommandFixture {
protected:
    ~ModOrderTest() override { installModOrderRunner(previous); }

    // Installing returns the runner that was there before, so this one line both removes it and
    // remembers it for the destructor.
    ModOrderRunner previous = installModOrderRunner(nullptr);

    // The four targets keep their defaults, which name nothing and pass the target checks.
    static cmd::ModCommand order(std::string args) {
        cmd::ModCommand command;
        command.mod = "harvest";
        command.name = "reap";
        command.args = std::move(args);
        return command;
    }
};

TEST_F(ModOrderTest, WithoutARunnerEveryModOrderIsRefused) {
    // Arguments of "{}" would satisfy echoRunner, so it is the missing runner that refuses. The
    // text names both the order and its mod.
    expectRefused(order("{}"),
                  "The order reap of the mod harvest needs the modding SDK, which this program does not have.");
}

TEST_F(ModOrderTest, TargetsThatNameNothingNeverReachTheRunner) {
    installModOrderRunner(&echoRunner);
    struct Case {
        cmd::ModCommand command;
        char const* text;
    };
    // Four copies of an order the runner would accept, each then given one bad target. A refusal
    // can therefore only come from the check before the runner.
    std::vector<Case> cases(4, Case{order("{}"), ""});
    cases[0].command.vehicle = VehicleId{500};
    cases[0].text = "No such vehicle";
    cases[1].command.fleet = FleetId{500};
    cases[1].text = "No such fleet";
    cases[2].command.planet = ObjectId{500};
    cases[2].text = "No such planet";
    // This fixture has the empires 0 and 1, so 2 is the first id that names none.
    cases[3].command.empire = EmpireId{2};
    cases[3].text = "No such empire";
    for (Case const& entry : cases) expectRefused(entry.command, entry.text);

    cmd::ModCommand targeted = order("{}");
    // The vehicle belongs to empire 1 while the order comes from empire 0. The targets have to
    // exist, but they need not belong to the sender.
    targeted.vehicle = vehicle(design(kShipHull, {kArmor}), kPlanetSector, 1);
    targeted.planet = planet;
    targeted.empire = EmpireId{1};
    EXPECT_EQ(apply(targeted), CommandResult::success());
}

TEST_F(ModOrderTest, TheInstalledRunnerDecides) {
    installModOrderRunner(&echoRunner);
    EXPECT_EQ(apply(order("{}")), CommandResult::success());
    // The stock was 1000 before, and the runner added one.
    EXPECT_EQ(stored().minerals, 1001);
    // The refusal text is the runner's own, passed on unchanged, and nothing was added to the
    // stock this time.
    expectRefused(order("{\"x\": 1}"), "harvest/reap: {\"x\": 1}");
    // Removing a runner hands it back, which is what the fixture relies on to restore the earlier
    // one.
    EXPECT_EQ(installModOrderRunner(nullptr), &echoRunner);
}

}  // namespace
}  // namespace vastrel::game::actiontest
