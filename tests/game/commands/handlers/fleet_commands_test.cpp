// Forming, joining, leaving and disbanding fleets, their options and leader,
// and the strategy of a design.

#include "orders_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::game::ordertest {
namespace {

// Empire 0 forms and changes fleets, while ships, fleets and designs of empire 1 serve for the
// refusals. Most tests check both sides of the link, the fleet's member list and the vehicle's own
// fleet field, because the commands have to keep the two in step.
class FleetCommandsTest : public ::testing::Test, protected OrdersFixture {
protected:
    // The place is left at its default. Members bring their own place, so it matters only for a
    // fleet without members, and those tests build the command themselves.
    cmd::CreateFleet create(std::vector<VehicleId> members, std::string name = "") {
        return cmd::CreateFleet{std::move(name), std::move(members), Location{}};
    }
    // Looks up the end of the list at each call, so after another successful create it gives the
    // newer fleet.
    Fleet const& last() const { return state.fleets.back(); }
    std::int32_t fleetsCreated() const { return state.empires[0].fleets_created; }
};

TEST_F(FleetCommandsTest, AFleetOfMembersInLeadingOrder) {
    VehicleId const first = ship();
    VehicleId const second = ship();
    get(first).orders = {moveTo(kAway)};
    get(second).repeat_orders = 1;
    // The ships are given in the reverse of the order they were made in, which shows that the
    // fleet keeps the order of the command and that the first one listed leads.
    EXPECT_EQ(apply(create({second, first})), CommandResult::success());
    Fleet const& fleet = last();
    EXPECT_EQ(fleet.name, "Alpha Fleet");
    EXPECT_EQ(fleet.owner, EmpireId{0});
    EXPECT_EQ(fleet.members, (std::vector<VehicleId>{second, first}));
    EXPECT_EQ(fleet.chosen_leader, second);
    // The command named no place, so this one comes from the members.
    EXPECT_EQ(fleet.location, kHome);
    EXPECT_EQ(fleet.minister, 0);
    EXPECT_EQ(fleetsCreated(), 1);
    for (VehicleId const member : {first, second}) {
        EXPECT_EQ(get(member).fleet, fleet.id);
        // Joining a fleet drops a ship's own orders and its repeat switch. One ship had the orders
        // and the other the switch, so each is seen to go.
        EXPECT_TRUE(get(member).orders.empty());
        EXPECT_EQ(get(member).repeat_orders, 0);
    }
}

TEST_F(FleetCommandsTest, DefaultNamesCountOnAndGivenNamesStay) {
    EXPECT_EQ(apply(create({ship()})), CommandResult::success());
    EXPECT_EQ(apply(create({ship()}, "Home Guard")), CommandResult::success());
    EXPECT_EQ(last().name, "Home Guard");
    // The default name follows the count of fleets created, and a fleet with a given name counts
    // too. The third one is therefore Gamma and Beta is skipped.
    EXPECT_EQ(apply(create({ship()})), CommandResult::success());
    EXPECT_EQ(last().name, "Gamma Fleet");
    EXPECT_EQ(fleetsCreated(), 3);
}

TEST_F(FleetCommandsTest, NewFleetsFollowTheMinisterSwitch) {
    state.empires[0].new_vehicles_under_minister = 1;
    EXPECT_EQ(apply(create({ship()})), CommandResult::success());
    EXPECT_EQ(last().minister, 1);
}

TEST_F(FleetCommandsTest, AnEmptyFleetNeedsOneOfOurVehiclesThere) {
    // A ship of empire 1 at the place does not count as one of ours.
    ship(kAway, 1);
    cmd::CreateFleet empty{"", {}, kAway};
    expectRefused(empty, "None of your vehicles is there");
    // A refused command must not use up a number, or the next default name would skip one.
    EXPECT_EQ(fleetsCreated(), 0);
    // System 2 and sector 13 lie outside the galaxy, and a default Location is no place either. An
    // empty fleet has no members to take a place from.
    expectRefused(cmd::CreateFleet{"", {}, place(2, 1, 1)}, "Invalid location");
    expectRefused(cmd::CreateFleet{"", {}, place(0, 13, 1)}, "Invalid location");
    expectRefused(cmd::CreateFleet{"", {}, Location{}}, "Invalid location");
    ship(kAway);
    EXPECT_EQ(apply(empty), CommandResult::success());
    EXPECT_TRUE(last().members.empty());
    EXPECT_EQ(last().location, kAway);
    // Without members there is nobody to lead, so the leader stays none.
    EXPECT_TRUE(last().chosen_leader.isNone());
}

TEST_F(FleetCommandsTest, MembersThatCannotFormAFleet) {
    VehicleId const ours = ship();
    VehicleId const theirs = ship(kHome, 1);
    VehicleId const away = ship(kAway);
    // Its count is set to 0 below. Such a vehicle is treated like one that does not exist and gets
    // the same text.
    VehicleId const dead = ship();
    get(dead).count = 0;
    VehicleId const sailing = ship();
    fleet({sailing});
    get(sailing).name = "Wanderer";
    VehicleId const base = ship(kHome, 0, design(sampleHull(VehicleType::Base)));
    VehicleId const satellites = ship(kHome, 0, design(sampleHull(VehicleType::Satellite)));
    get(satellites).name = "Watchers";

    // The foreign ship is refused whether it stands first or second, so every member is checked
    // and not just the leader.
    expectRefused(create({theirs, ours}), "Not your vehicle");
    expectRefused(create({ours, theirs}), "Not your vehicle");
    expectRefused(create({dead}), "Not your vehicle");
    expectRefused(create({VehicleId{500}}), "Not your vehicle");
    expectRefused(create({ours, away}), "Fleet members must share a sector");
    expectRefused(create({ours, sailing}), "Wanderer is already in a fleet");
    // Bases have a text of their own because a setting of the data set can allow them. Satellites
    // are refused by name instead.
    expectRefused(create({ours, base}), "Bases cannot join fleets");
    expectRefused(create({satellites}), "Watchers cannot join a fleet");
    get(ours).name = "Twin";
    expectRefused(create({ours, ours}), "Twin is listed twice");
    expectRefused(create({ours}, std::string(65, 'x')), "Invalid name");
    EXPECT_EQ(fleetsCreated(), 0);
    // 64 characters is the longest name allowed. The ship was part of many refused commands above
    // and can still form a fleet, so none of them left a mark on it.
    EXPECT_EQ(apply(create({ours}, std::string(64, 'x'))), CommandResult::success());
}

TEST_F(FleetCommandsTest, JoiningAFleet) {
    VehicleId const leader = ship();
    FleetId const fleet = this->fleet({leader});
    VehicleId const joiner = ship();
    get(joiner).orders = {moveTo(kAway)};
    EXPECT_EQ(apply(cmd::JoinFleet{fleet, joiner}), CommandResult::success());
    // The joiner goes to the end, so the order of the members already there does not change.
    EXPECT_EQ(state.fleet(fleet)->members, (std::vector<VehicleId>{leader, joiner}));
    EXPECT_EQ(get(joiner).fleet, fleet);
    EXPECT_TRUE(get(joiner).orders.empty());

    FleetId const theirFleet = this->fleet({ship(kHome, 1)}, 1);
    VehicleId const theirs = ship(kHome, 1);
    VehicleId const away = ship(kAway);
    VehicleId const base = ship(kHome, 0, design(sampleHull(VehicleType::Base)));
    // Fleet and vehicle must both be ours. A foreign fleet, a foreign vehicle and an unknown fleet
    // id all get the same text.
    expectRefused(cmd::JoinFleet{theirFleet, ship()}, "Not yours");
    expectRefused(cmd::JoinFleet{fleet, theirs}, "Not yours");
    expectRefused(cmd::JoinFleet{FleetId{99}, ship()}, "Not yours");
    expectRefused(cmd::JoinFleet{fleet, joiner}, "Already in a fleet");
    expectRefused(cmd::JoinFleet{fleet, away}, "Must be in the fleet's sector");
    expectRefused(cmd::JoinFleet{fleet, base}, "Bases cannot join fleets");
}

TEST_F(FleetCommandsTest, BasesJoinWhereTheDataSetAllowsIt) {
    // The setting is changed on a copy, so the sample rules used by the other tests keep refusing
    // bases.
    ruleset::Ruleset set = sampleRules();
    set.settings.set("Bases Can Join Fleets", "True");
    Rules const permissive(std::move(set), std::filesystem::path{});
    VehicleId const base = ship(kHome, 0, design(sampleHull(VehicleType::Base)));
    // Goes to applyCommand directly in order to pass the changed rules; the fixture's apply takes
    // no rules.
    EXPECT_EQ(applyCommand(permissive, state, EmpireId{0}, create({base})), CommandResult::success());
}

TEST_F(FleetCommandsTest, TheLeaderAndTheOrdersWhenMembersLeave) {
    VehicleId const first = ship();
    VehicleId const second = ship();
    VehicleId const third = ship();
    FleetId const fleet = this->fleet({first, second, third});
    // The second ship is made leader so that the leader, and not just any member, is the first to
    // leave below.
    EXPECT_EQ(apply(cmd::SetFleetLeader{fleet, second}), CommandResult::success());
    EXPECT_EQ(apply(cmd::SetOrders{VehicleId::none(), fleet, {moveTo(kAway)}, false, ObjectId::none(), false, false}),
              CommandResult::success());

    EXPECT_EQ(apply(cmd::LeaveFleet{second}), CommandResult::success());
    // This refers to the fleet inside the state and may be read only while the fleet exists. It is
    // gone once the last members leave below.
    Fleet const& stays = *state.fleet(fleet);
    EXPECT_EQ(stays.members, (std::vector<VehicleId>{first, third}));
    // When the chosen leader leaves, the choice is cleared and does not pass to the next member.
    EXPECT_TRUE(stays.chosen_leader.isNone());
    EXPECT_EQ(get(second).fleet, FleetId::none());
    EXPECT_TRUE(get(second).orders.empty());
    // The leaver lost its orders, but the ships that stay keep theirs, so the fleet's course does
    // not depend on who led it.
    EXPECT_EQ(state.fleetOrders(stays), (OrderList{moveTo(kAway)}));

    EXPECT_EQ(apply(cmd::LeaveFleet{first}), CommandResult::success());
    EXPECT_EQ(apply(cmd::LeaveFleet{third}), CommandResult::success());
    EXPECT_EQ(state.fleet(fleet), nullptr);  // nobody left at its place

    expectRefused(cmd::LeaveFleet{third}, "Not in a fleet");
    VehicleId const theirs = ship(kHome, 1);
    this->fleet({theirs}, 1);
    // This ship is in a fleet, but not in one of ours, and gets the same text as a ship in none.
    expectRefused(cmd::LeaveFleet{theirs}, "Not in a fleet");
    expectRefused(cmd::LeaveFleet{VehicleId{999}}, "Not in a fleet");
}

// Disbanding removes the fleet itself and leaves the ships in the state, each without a fleet and
// without orders.
TEST_F(FleetCommandsTest, DisbandingSendsEveryMemberOnItsOwn) {
    VehicleId const first = ship();
    VehicleId const second = ship();
    FleetId const fleet = this->fleet({first, second});
    get(first).orders = {moveTo(kAway)};
    get(second).orders = {moveTo(kAway)};
    FleetId const theirs = this->fleet({ship(kHome, 1)}, 1);
    expectRefused(cmd::DisbandFleet{theirs}, "Not your fleet");
    expectRefused(cmd::DisbandFleet{FleetId::none()}, "Not your fleet");
    EXPECT_EQ(apply(cmd::DisbandFleet{fleet}), CommandResult::success());
    EXPECT_EQ(state.fleet(fleet), nullptr);
    for (VehicleId const member : {first, second}) {
        EXPECT_EQ(get(member).fleet, FleetId::none());
        EXPECT_TRUE(get(member).orders.empty());
    }
}

TEST_F(FleetCommandsTest, FormationAndStrategy) {
    FleetId const fleet = this->fleet({ship()});
    auto const formations = static_cast<std::uint32_t>(rules.formations.size());
    ASSERT_GT(formations, 0U);
    // The last formation is accepted, and the refusals below use the count itself, the first index
    // past the end. Strategy 1 passes and 2 does not, so the valid ones are 0 and 1.
    EXPECT_EQ(apply(cmd::SetFleetOptions{fleet, formations - 1, 1}), CommandResult::success());
    EXPECT_EQ(state.fleet(fleet)->formation, static_cast<std::int32_t>(formations - 1));
    EXPECT_EQ(state.fleet(fleet)->strategy, 1);
    FleetId const theirs = this->fleet({ship(kHome, 1)}, 1);
    expectRefused(cmd::SetFleetOptions{theirs, 0, 0}, "Not your fleet");
    expectRefused(cmd::SetFleetOptions{fleet, formations, 0}, "Unknown formation");
    // kNoIndex is refused like any index out of range; it does not mean that the option stays as
    // it is.
    expectRefused(cmd::SetFleetOptions{fleet, cmd::kNoIndex, 0}, "Unknown formation");
    expectRefused(cmd::SetFleetOptions{fleet, 0, 2}, "Unknown strategy");
    expectRefused(cmd::SetFleetOptions{fleet, 0, cmd::kNoIndex}, "Unknown strategy");
}

TEST_F(FleetCommandsTest, DesignStrategy) {
    auto const ours = static_cast<std::uint32_t>(shipDesign);
    auto const theirs = static_cast<std::uint32_t>(design(sampleHull(VehicleType::Ship), 1));
    EXPECT_EQ(apply(cmd::SetVehicleStrategy{ours, 1}), CommandResult::success());
    EXPECT_EQ(state.designs[ours].strategy, 1);
    expectRefused(cmd::SetVehicleStrategy{theirs, 0}, "Not your design");
    expectRefused(cmd::SetVehicleStrategy{cmd::kNoIndex, 0}, "Not your design");
    // The size of the design list is the first index past its end, so it must be refused before
    // the list is read.
    expectRefused(cmd::SetVehicleStrategy{static_cast<std::uint32_t>(state.designs.size()), 0}, "Not your design");
    expectRefused(cmd::SetVehicleStrategy{ours, 2}, "Unknown strategy");
}

TEST_F(FleetCommandsTest, ChoosingALeader) {
    VehicleId const first = ship();
    VehicleId const behind = ship();
    VehicleId const outsider = ship();
    FleetId const fleet = this->fleet({first, behind});
    get(behind).location = kAway;
    EXPECT_EQ(apply(cmd::SetFleetLeader{fleet, first}), CommandResult::success());
    EXPECT_EQ(state.fleet(fleet)->chosen_leader, first);
    // This member was moved to another sector. Being in the fleet is not enough to lead it; the
    // ship must also be where the fleet is.
    expectRefused(cmd::SetFleetLeader{fleet, behind}, "Not a ship of the fleet");
    expectRefused(cmd::SetFleetLeader{fleet, outsider}, "Not a ship of the fleet");
    expectRefused(cmd::SetFleetLeader{fleet, VehicleId{999}}, "Not a ship of the fleet");
    FleetId const theirs = this->fleet({ship(kHome, 1)}, 1);
    // The ship is no member of that fleet either, so the text shows that ownership of the fleet is
    // checked before membership.
    expectRefused(cmd::SetFleetLeader{theirs, first}, "Not your fleet");
}

}  // namespace
}  // namespace vastrel::game::ordertest
