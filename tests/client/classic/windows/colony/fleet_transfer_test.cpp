// The Fleet Transfer window over a small simultaneous game of the sample
// data set, on a Dear ImGui context without a window: where it starts, what
// it lists, and the commands its clicks and buttons give through the
// session, with the texts they leave in the status line.

#include "client/classic/windows/colony/fleet_transfer_screen.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "client/sample_game.h"
#include "game/commands/records/orders_commands.h"
#include "game/model/fleet_name.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Tests the fleet window both through drawn frames with clicks and through direct calls such as
// join, addAll and createFleet. A test that calls methods without drawing runs settleLocation
// first, which turns the given ids into the selected ship, fleet and place. Results are read from
// the window's status line, from the fleets in the session's state and from the commands the
// session has recorded. The fixture needs two ships of the human player and throws without them,
// and it takes the first ship's location as the common place. Some tests edit the state directly
// to stage odd memberships.
class FleetTransfer : public testing::ShipUiFrames {
protected:
    FleetTransfer() {
        ships = testing::vehiclesOf(session->state, human());
        if (ships.size() < 2) throw std::runtime_error("the human has no two ships");
        place = vehicle(ships[0]).location;
    }
    [[nodiscard]] game::EmpireId human() const { return session->empire; }
    [[nodiscard]] game::Vehicle& vehicle(game::VehicleId id) { return *session->state.findVehicle(id); }
    // Must be given a fleet that exists. The engine drops a fleet that has been emptied, so tests
    // that are unsure ask the state for the pointer and check it first.
    [[nodiscard]] game::Fleet& fleetOf(game::FleetId id) { return *session->state.fleet(id); }
    // A fleet made through the session, as the engine makes it.
    game::FleetId makeFleet(std::vector<game::VehicleId> members, std::string name = "Guard") {
        // The command's result is not asked for the new id, so the counter is read before the
        // command uses it up. After a refusal the test is marked as failed and the id names no
        // fleet.
        game::FleetId const next{session->state.next_fleet_id};
        EXPECT_TRUE(session->submit(game::cmd::CreateFleet{std::move(name), std::move(members), place}).ok);
        return next;
    }
    // An Outpost Base at the ships' place: the data set keeps bases out of fleets.
    game::VehicleId makeBase() {
        game::Rules const& rules = *session->rules;
        game::Design design;
        design.owner = human();
        design.name = "Picket Base";
        design.design_type = "Test";
        for (std::size_t i = 0; i < rules.vehicleSizes.size(); ++i) {
            if (rules.vehicleSizes[i].name == "Outpost Base") design.hull = static_cast<std::int32_t>(i);
        }
        // The design goes straight into the state, and its index is what the vehicle is created
        // from. No construction queue or turn is involved.
        std::int32_t const index = session->state.addDesign(std::move(design));
        return rules.createVehicle(session->state, human(), index, place, -1).id;
    }
    // Counts over all commands recorded so far, so a test that cares about one step compares with
    // the count before it. A kind that commandName does not know gives 0 instead of a failure.
    [[nodiscard]] std::size_t given(std::string_view kind) const {
        return static_cast<std::size_t>(
            std::count_if(session->turnCommands.begin(), session->turnCommands.end(), [&](auto const& each) {
                return std::visit([](auto const& command) { return commandName(command); }, each) == kind;
            }));
    }
    template <typename T>
    static std::string_view commandName(T const&) {
        // Chosen at compile time for each type the command variant can hold. Types without a line
        // here end up as "other".
        if constexpr (std::is_same_v<T, game::cmd::CreateFleet>) return "CreateFleet";
        if constexpr (std::is_same_v<T, game::cmd::JoinFleet>) return "JoinFleet";
        if constexpr (std::is_same_v<T, game::cmd::LeaveFleet>) return "LeaveFleet";
        if constexpr (std::is_same_v<T, game::cmd::DisbandFleet>) return "DisbandFleet";
        return "other";
    }
    // Holds the window by reference, so the window must live as long as the body. The fixture's
    // open has to be true or nothing is drawn.
    Body bodyOf(FleetTransferScreen& window) {
        // A closed window is drawn no more, as the window stack drops it.
        return [this, &window] {
            if (open) open = window.draw(ui);
        };
    }

    std::vector<game::VehicleId> ships;
    game::Location place;
    bool open = true;
};

// Covers both directions of settling: a fleet alone leads to a ship, and a ship alone leads to its
// fleet. The first window finds no chosen leader and takes the first member, ships[0].
TEST_F(FleetTransfer, AFleetGivenAloneStartsFromItsLeaderElseItsFirstMemberAndAMemberSelectsItsFleet) {
    game::FleetId const guard = makeFleet({ships[0], ships[1]});
    ScreenArgs byFleet;
    byFleet.fleet = guard.value;
    FleetTransferScreen first(byFleet);
    first.settleLocation(ui);
    EXPECT_EQ(first.vehicle, ships[0]);
    EXPECT_EQ(first.fleet, guard);
    EXPECT_EQ(first.location, place);

    // The same fleet and arguments, but a new window, now has to start from the second ship
    // because it is the chosen leader.
    fleetOf(guard).chosen_leader = ships[1];
    FleetTransferScreen led(byFleet);
    led.settleLocation(ui);
    EXPECT_EQ(led.vehicle, ships[1]);

    ScreenArgs byMember;
    byMember.vehicle = ships[1].value;
    FleetTransferScreen member(byMember);
    member.settleLocation(ui);
    EXPECT_EQ(member.fleet, guard);
}

// Fleets are listed by their own location and not by where their members stand. A member is shown
// only if the ship itself also says that it belongs to the fleet.
TEST_F(FleetTransfer, AFleetPlacedElsewhereIsNotListedAndAListedOneShowsOnlyItsMembersThere) {
    game::FleetId const here = makeFleet({ships[0]}, "Here");
    // A chosen leader is listed with a suffix after its name, which would keep the plain name
    // looked for below from being found.
    fleetOf(here).chosen_leader = game::VehicleId::none();
    game::FleetId const away = makeFleet({ships[1]}, "Away");
    game::Location elsewhere = place;
    // Steps one sector to the side. Going down from any x but 0 stays on the map without knowing
    // its width, and from 0 the step goes up to 1.
    elsewhere.sector.x = static_cast<std::uint8_t>(elsewhere.sector.x == 0 ? 1 : elsewhere.sector.x - 1);
    fleetOf(away).location = elsewhere;  // its member still stands here
    // Now the list of one fleet names the ship while the ship's own record names the other. The
    // window must not trust the list alone.
    fleetOf(here).members.push_back(ships[1]);  // listed by the fleet, but in another

    ScreenArgs args;
    args.vehicle = ships[0].value;
    FleetTransferScreen window(args);
    frames(2, bodyOf(window));
    EXPECT_NE(item("Here"), nullptr);
    EXPECT_EQ(item("Away"), nullptr);
    EXPECT_NE(item(vehicle(ships[0]).name), nullptr);
    // The ship is not loose, since it belongs to a fleet, and that fleet is not listed here, so
    // its name appears nowhere.
    EXPECT_EQ(itemsCalled(vehicle(ships[1]).name).size(), 0U);
}

TEST_F(FleetTransfer, AShipClickedJoinsOnlyASelectedFleetAndShowsAmongItsMembersNextFrame) {
    ScreenArgs args;
    args.vehicle = ships[0].value;
    FleetTransferScreen window(args);
    Body const body = bodyOf(window);
    frames(2, body);
    std::string const name = vehicle(ships[0]).name;
    // No fleet exists yet, so there is nothing to join and the window answers with a hint.
    click(name, body);
    EXPECT_EQ(window.status.text, "Create a fleet first, or select one on the right.");
    EXPECT_TRUE(window.status.isError);

    // Made through the session behind the window's back. The next frame has to notice it and
    // select it, since the window had no fleet selected.
    game::FleetId const guard = makeFleet({}, "Guard");
    frames(1, body);
    EXPECT_EQ(window.fleet, guard);
    EXPECT_NE(item("Guard is empty: click ships on the left to put them in it."), nullptr);
    click(name, body);
    EXPECT_EQ(window.status.text, name + " joined the fleet.");
    ASSERT_NE(session->state.fleet(guard), nullptr);
    EXPECT_EQ(session->state.fleetMembers(fleetOf(guard)), std::vector<game::VehicleId>{ships[0]});
    frames(1, body);
    // One item and not two: a ship shown both as loose and as a member would be counted twice.
    EXPECT_EQ(itemsCalled(name).size(), 1U);  // a member now, no longer loose

    // Choosing a leader changes the item's label, so the click that takes the ship out has to use
    // the longer name.
    fleetOf(guard).chosen_leader = ships[0];
    frames(1, body);
    EXPECT_NE(item(name + "  (leader)"), nullptr);
    click(name + "  (leader)", body);
    EXPECT_EQ(window.status.text, name + " left the fleet.");
    EXPECT_TRUE(vehicle(ships[0]).fleet.isNone());
}

TEST_F(FleetTransfer, AShipTheRulesKeepOutShowsTheirTextAndNothingIsGiven) {
    game::VehicleId const base = makeBase();
    game::FleetId const guard = makeFleet({ships[0]});
    ScreenArgs args;
    args.fleet = guard.value;
    FleetTransferScreen window(args);
    window.settleLocation(ui);
    std::size_t const before = session->turnCommands.size();
    // The rules are asked before a command is made. A refusal therefore shows up as text, while
    // the number of commands stays the same.
    window.join(ui, base);
    // The expected text is taken from the rules themselves, so a change of wording there does not
    // break the test.
    std::optional<std::string> const refusal = session->rules->canJoinFleet(session->state, vehicle(base));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(window.status.text, *refusal);
    EXPECT_TRUE(window.status.isError);
    EXPECT_EQ(session->turnCommands.size(), before);
}

TEST_F(FleetTransfer, AddAllCountsTheShipsThatJoinedAndRemoveAllThoseThatLeft) {
    game::VehicleId const base = makeBase();
    game::FleetId const guard = makeFleet({}, "Guard");
    ScreenArgs args;
    args.fleet = guard.value;
    args.vehicle = ships[0].value;
    FleetTransferScreen window(args);
    window.settleLocation(ui);
    // The base stands between the two ships, so the refusal in the middle must neither end the run
    // nor be counted: two of the three join.
    std::vector<game::VehicleId> const three{ships[0], base, ships[1]};
    window.addAll(ui, three);
    EXPECT_EQ(window.status.text, "2 vehicles joined the fleet.");
    EXPECT_FALSE(window.status.isError);

    window.removeAll(ui);
    EXPECT_EQ(window.status.text, "2 vehicles left the fleet.");
    EXPECT_EQ(session->state.fleet(guard), nullptr);  // the engine tidies an emptied fleet away
    // The window's fleet went away with its last member, so it needs a new one before anything can
    // join again.
    window.fleet = makeFleet({}, "Watch");
    std::vector<game::VehicleId> const one{base, ships[1]};
    window.addAll(ui, one);
    EXPECT_EQ(window.status.text, "1 vehicle joined the fleet.");
    std::vector<game::VehicleId> const none{base};
    // When none of the ships can join, the status is an error and not a count of zero.
    window.addAll(ui, none);
    EXPECT_TRUE(window.status.isError);
}

// Close gives up the fleet just created and Escape leaves it, so the two ways out are run through
// the same steps and differ in the result alone.
TEST_F(FleetTransfer, CreateThenCloseDisbandsTheNewFleetAndEscapeKeepsIt) {
    for (bool const byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "Close");
        ScreenArgs args;
        args.vehicle = ships[0].value;
        FleetTransferScreen window(args);
        Body const body = bodyOf(window);
        // The first round ends with the window closed, and the body draws nothing until this is
        // set again.
        open = true;
        frames(2, body);
        // Asked before the fleet is created, because the default depends on the state and may
        // differ once that name is in use.
        std::string const expected = game::fleetName(session->state, human());
        click("Create Fleet", body);
        frames(2, body);
        EXPECT_EQ(window.newFleetPrompt.shown(), expected);
        click("OK", body);
        game::Fleet const* const made = session->state.fleet(window.fleet);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->name, expected);
        EXPECT_EQ(window.status.text, expected + " created.");
        // The id is copied because the fleet may be gone after closing, and the pointer must not
        // be used from then on.
        game::FleetId const id = window.fleet;
        // Close runs first and leaves one disband behind, so the Escape round has to compare with
        // this count and not with 0.
        std::size_t const disbands = given("DisbandFleet");
        if (byKey) {
            frames(1, body);
            click(expected, body);  // the window has the focus the keys go to
            press(ImGuiKey_Escape, body);
        } else {
            click("Close", body);
        }
        EXPECT_FALSE(open);
        EXPECT_EQ(session->state.fleet(id) != nullptr, byKey);
        EXPECT_EQ(given("DisbandFleet"), disbands + (byKey ? 0 : 1));
    }
    EXPECT_EQ(given("CreateFleet"), 2U);
}

TEST_F(FleetTransfer, ANewFleetsNameIsCleanedAndABlankOneTakesTheDefault) {
    ScreenArgs args;
    args.vehicle = ships[0].value;
    FleetTransferScreen window(args);
    window.settleLocation(ui);
    // Control characters are dropped, not turned into spaces, so the tab leaves the two words
    // joined.
    window.createFleet(ui, "Home\tGuard\x01");
    ASSERT_NE(session->state.fleet(window.fleet), nullptr);
    EXPECT_EQ(fleetOf(window.fleet).name, "HomeGuard");

    // Taken after the first fleet exists, since that one may change which default name comes next.
    std::string const expected = game::fleetName(session->state, human());
    window.createFleet(ui, "   ");
    EXPECT_EQ(fleetOf(window.fleet).name, expected);

    // Renaming cleans the name in the same way. The hex escape ends before the W, which is no hex
    // digit, so the character dropped is 0x7F.
    window.rename(ui, "Far\x7fWatch");
    EXPECT_EQ(fleetOf(window.fleet).name, "FarWatch");
}

TEST_F(FleetTransfer, WithoutAShipTheWindowSaysSoAndCannotCreate) {
    game::EmpireId const other = testing::firstOfKind(session->state, testing::kComputer);
    // The ships are handed to a computer player and not deleted, so the state still holds vehicles
    // and the window has to go by their owner.
    for (game::Vehicle& each : session->state.vehicles) {
        if (each.owner == human()) each.owner = other;
    }
    FleetTransferScreen window(ScreenArgs{});
    Body const body = bodyOf(window);
    frames(2, body);
    EXPECT_NE(item("You have no ships."), nullptr);
    EXPECT_TRUE(disabled("Create Fleet"));
}

TEST_F(FleetTransfer, TheSimulatorsFormClosesAtOnceWhileTheSimulatorHasNoSandbox) {
    ScreenArgs args;
    args.vehicle = ships[0].value;
    args.text = "simulator";
    FleetTransferScreen window(args);
    // The text argument is what makes the window the simulator's form. This is checked first, so
    // that the closing below is not put down to something else.
    ASSERT_TRUE(window.sandbox);
    // One frame is enough: the first draw already returns false, and no title is recorded.
    frames(1, bodyOf(window));
    EXPECT_FALSE(open);
    EXPECT_EQ(item("Fleet Transfer"), nullptr);
}

}  // namespace
}  // namespace vastrel::client::classic
