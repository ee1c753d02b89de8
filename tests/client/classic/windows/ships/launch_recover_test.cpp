// The Launch \ Recover Units window on a Dear ImGui context without a
// window, over a small turn-based game of the sample data set: its texts,
// and the launches and recoveries it gives through the session's commands.

#include "client/classic/windows/parts/launch_panel.h"
#include "client/classic/windows/ships/launch_recover_screen.h"

#include "client/classic/kit/screen_id.h"
#include "client/classic/windows/parts/vehicle_lists.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "game/commands/records/vehicle_commands.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/movement/unit_transfer.h"
#include "game/queries/unit_stacks.h"
#include "game/rules/rules.h"
#include "launch_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Looks for a tag with exactly this text; a part of a longer one doesn't count.
bool tagged(std::string_view text) {
    std::vector<script::UiItem> const& tags = script::recordedTags();
    return std::any_of(tags.begin(), tags.end(), [text](script::UiItem const& tag) { return tag.text == text; });
}

// The designs are mentioned from two upward, and a single unit takes the singular.
TEST(UnitGroupSubtitle, CountsUnitsAndDesigns) {
    EXPECT_EQ(unitGroupSubtitle(1, 1), "1 unit");
    EXPECT_EQ(unitGroupSubtitle(3, 1), "3 units");
    EXPECT_EQ(unitGroupSubtitle(7, 2), "7 units of 2 designs");
}

// An empty paragraph is kept and not dropped: "one", "" and "three" are joined by two separators
// of two line breaks, which makes four in a row.
TEST(JoinParagraphs, AnEmptyLineBetweenEachTwo) {
    EXPECT_EQ(joinParagraphs(std::vector<std::string>{}), "");
    EXPECT_EQ(joinParagraphs(std::vector<std::string>{"one"}), "one");
    EXPECT_EQ(joinParagraphs(std::vector<std::string>{"one", "", "three"}), "one\n\n\n\nthree");
}

// The launch game on the frames' context.
class LaunchWindow : public testing::ShipUiFrames {
protected:
    // The ui gets a plain pointer, while the fixture owns the session. The waiting step is cleared
    // here and in the destructor, so that no test's window takes up a step another test left
    // behind.
    LaunchWindow() {
        session = shipstest::launchSession();
        shipstest::LaunchGame const made = shipstest::addCarrier(*session);
        fighter = made.fighter;
        carrier = made.carrier;
        ui.session = session.get();
        pendingUnitsStep() = {};
    }
    ~LaunchWindow() override { pendingUnitsStep() = {}; }

    game::GameState& state() { return session->state; }
    game::Rules const& rules() { return *session->rules; }
    std::int32_t addDesign(std::string name, std::string_view hull, std::initializer_list<std::string_view> parts) {
        return shipstest::addOwnDesign(*session, std::move(name), hull, parts);
    }
    game::Location place() { return shipstest::homePlace(*session); }
    game::VehicleId build(std::int32_t design, std::int32_t count = 1) {
        return shipstest::buildAtHome(*session, design, count);
    }
    game::Vehicle& vehicle(game::VehicleId id) { return *state().findVehicle(id); }
    // A group in space beside the carrier, not in its hold. The name is what the tests click on.
    game::VehicleId group(std::int32_t count, std::string name) {
        game::VehicleId const made = build(fighter, count);
        vehicle(made).name = std::move(name);
        return made;
    }
    // The first stack alone, so this counts fighters as long as nothing else lies before them in
    // the hold.
    std::int32_t aboard() {
        game::Vehicle const& hive = vehicle(carrier);
        return hive.cargo.units.empty() ? 0 : hive.cargo.units[0].count;
    }
    // The pointers lead into the state's own vehicles, so ask again after each click and don't
    // keep them. Entries with a count of 0 are taken as gone.
    std::vector<game::Vehicle const*> groupsHere() {
        std::vector<game::Vehicle const*> found;
        for (game::Vehicle const& each : state().vehicles) {
            if (each.owner == session->empire && each.count > 0 && each.design == fighter && each.location == place())
                found.push_back(&each);
        }
        return found;
    }
    // Two frames are drawn at once, so that the rows and buttons exist before a test looks for
    // them or clicks. Opening again replaces the window before.
    void open(ScreenArgs args) {
        window = makeLaunchRecoverScreen(ScreenId::LaunchRecover, std::move(args));
        frames(2, body);
    }
    void openOnCarrier() {
        ScreenArgs args;
        args.vehicle = carrier.value;
        open(std::move(args));
    }
    void step(std::string_view name) { click(name, body); }
    // Clickable rows and buttons are found as items, other texts as tags. Error messages are among
    // the tags, with "error:" in front.
    [[nodiscard]] bool shows(std::string_view text) { return item(text) != nullptr || tagged(text); }

    std::int32_t fighter = -1;
    game::VehicleId carrier;
    std::unique_ptr<Screen> window;
    bool stillOpen = true;
    // Looks up the window when it runs, not when it is made, so the same body goes on working
    // after open replaces the window.
    Body body = [this] { stillOpen = window->draw(ui); };
};

TEST_F(LaunchWindow, MoveFiveLaunchesFiveAndMoveAllTheRest) {
    openOnCarrier();
    ASSERT_TRUE(shows("Hive One")) << "the carrier is listed";
    EXPECT_TRUE(shows("  12 / 12 Fighters"));
    EXPECT_TRUE(shows("No units of yours in space here."));
    step("Move Five");
    EXPECT_EQ(state().empires[0].interface_settings.units_step, 1);
    // The click launches at once: 12 less 5 leaves 7 aboard, and the five form one group and not
    // five vehicles.
    click("Wasp", body);
    EXPECT_EQ(aboard(), 7);
    ASSERT_EQ(groupsHere().size(), 1U);
    EXPECT_EQ(groupsHere()[0]->count, 5);
    EXPECT_TRUE(std::holds_alternative<game::cmd::LaunchUnitsNow>(session->turnCommands.back()));
    // One more frame, so that the row's text is drawn anew from the changed hold.
    frames(1, body);
    EXPECT_TRUE(shows("  7 / 12 Fighters"));

    step("Move All");
    click("Wasp", body);
    EXPECT_EQ(aboard(), 0);
    // The groups are summed, so it doesn't matter whether the last seven join the first five or
    // form a group of their own: 5 and 7 make 12.
    std::int64_t inSpace = 0;
    for (game::Vehicle const* each : groupsHere()) inSpace += each->count;
    EXPECT_EQ(inSpace, 12);
}

TEST_F(LaunchWindow, OpenedFromAGroupItsPlaceAndTheFirstCarrierTakeItAboard) {
    // Makes room for the three and leaves no older fighters in the carrier that could pass for
    // them.
    vehicle(carrier).cargo.units.clear();
    game::VehicleId const swarm = group(3, "Swarm");
    ScreenArgs args;
    args.vehicle = swarm.value;
    open(std::move(args));
    ASSERT_TRUE(shows("Swarm"));
    // Taken before the click, because the first holder in this list is the one expected to take
    // the group aboard.
    std::vector<LaunchHolder> const here = launchHolders(rules(), state(), session->empire, place());
    ASSERT_FALSE(here.empty());
    // A step larger than the group takes what there is: ten asked, three moved.
    step("Move Ten");
    click("Swarm", body);
    // A holder without a vehicle is a colony, so the hold to check is found in one of two places.
    game::Cargo const& first = here[0].vehicle.isNone() ? state().findColony(here[0].planet)->cargo
                                                        : vehicle(here[0].vehicle).cargo;
    ASSERT_FALSE(first.units.empty());
    EXPECT_EQ(first.units.back().design, fighter);
    EXPECT_EQ(first.units.back().count, 3);
    // An emptied group may be removed or stay behind with a count of 0; either will do.
    EXPECT_TRUE(state().findVehicle(swarm) == nullptr || state().findVehicle(swarm)->count == 0);
    EXPECT_TRUE(std::holds_alternative<game::cmd::RecoverUnitsNow>(session->turnCommands.back()));
}

TEST_F(LaunchWindow, SomeUnitsMoveAndOthersNotOneNoticeAndTheCommandStillGoes) {
    // The sample data set allows 60 of an empire's mines in a sector: with
    // 58 there, two of the colony's five may go.
    std::int32_t const mine = addDesign("Sower", "Pocket Mine", {});
    build(mine, 58);
    // With a count of 0 the carrier no longer takes part, which leaves the colony to launch from.
    vehicle(carrier).count = 0;
    game::ObjectId const home = testing::firstColonyOf(state(), session->empire);
    state().findColony(home)->cargo.units.push_back(game::UnitStack{mine, 5});
    // Without a vehicle the colony is the launcher. The preview already gives both halves: 60 less
    // 58 lets two go, and the reasons explain the three that stay.
    game::TransferOutcome const preview = game::previewLaunch(rules(), state(), game::VehicleId::none(), home, mine, 5);
    ASSERT_EQ(preview.count, 2);
    ASSERT_FALSE(preview.reasons.empty());

    ScreenArgs args;
    args.object = home.value;
    open(std::move(args));
    step("Move Five");
    click("Sower", body);
    frames(2, body);
    EXPECT_NE(item("OK"), nullptr) << "the Launch Warning notice is open";
    EXPECT_TRUE(std::holds_alternative<game::cmd::LaunchUnitsNow>(session->turnCommands.back()));
    game::UnitStacks const& left = state().findColony(home)->cargo.units;
    // The stack is found by its design, since the colony may hold others. Five less the two
    // launched leaves three.
    auto const stack = std::find_if(left.begin(), left.end(), [mine](game::UnitStack const& s) { return s.design == mine; });
    ASSERT_NE(stack, left.end());
    EXPECT_EQ(stack->count, 3);
}

TEST_F(LaunchWindow, NoCarrierAtThePlace) {
    game::VehicleId const swarm = group(2, "Swarm");
    game::Location elsewhere = place();
    // Column 0 becomes 1 and any other becomes 0, so the group ends up in another sector wherever
    // the home lies.
    elsewhere.sector.x = elsewhere.sector.x == 0 ? 1 : 0;
    vehicle(swarm).location = elsewhere;
    ScreenArgs args;
    args.vehicle = swarm.value;
    open(std::move(args));
    EXPECT_TRUE(shows("Nothing of yours here carries or launches units."));
    std::size_t const given = session->turnCommands.size();
    click("Swarm", body);
    frames(1, body);
    EXPECT_TRUE(shows("error:Select a ship, base or colony on the left first."));
    // The number of commands is unchanged, so the click gave an error and no command.
    EXPECT_EQ(session->turnCommands.size(), given);
}

TEST_F(LaunchWindow, AFullHoldHasNoRoomAboard) {
    // Full: twelve of 250 kT leave 10 kT, less than one more fighter.
    vehicle(carrier).cargo.units[0].count = 12;
    game::Vehicle const& hive = vehicle(carrier);
    std::int64_t const room = rules().cargoCapacity(state(), hive);
    // The division rounds down, so what is left over is less than the 20 kT of one fighter
    // whatever the capacity is.
    vehicle(carrier).cargo.units[0].count = static_cast<std::int32_t>(room / 20);
    group(2, "Swarm");
    openOnCarrier();
    std::size_t const given = session->turnCommands.size();
    click("Swarm", body);
    frames(1, body);
    EXPECT_EQ(session->turnCommands.size(), given);
    // The refusal may come as an error line or as a notice; the test accepts either, as long as no
    // command was given.
    bool const noted = shows("error:There is no room aboard.") || item("OK") != nullptr;
    EXPECT_TRUE(noted);
}

// The rows can still be clicked in such a game. The refusal comes as an error, and all twelve
// fighters stay aboard.
TEST_F(LaunchWindow, ASimultaneousGameShowsTheNoteAndTheRefusal) {
    state().options.simultaneous = true;
    openOnCarrier();
    EXPECT_TRUE(shows("Units are launched and recovered here only in turn-based games."));
    click("Wasp", body);
    frames(1, body);
    EXPECT_TRUE(shows("error:Units are launched and recovered at once only in turn-based games"));
    EXPECT_EQ(aboard(), 12);
}

TEST_F(LaunchWindow, ARefusedStepWaitsForTheNextWindow) {
    // With the turn over the session doesn't take the new step, so it is kept as waiting instead.
    session->turnOver = true;
    openOnCarrier();
    step("Move One");
    EXPECT_TRUE(pendingUnitsStep().pending);
    EXPECT_EQ(pendingUnitsStep().step, 0);
    // The stored step isn't 0 yet, so the 0 found later can come from nothing but the waiting
    // step.
    EXPECT_NE(state().empires[0].interface_settings.units_step, 0);

    session->turnOver = false;
    // The next window applies the waiting step and clears it. The click then moves one fighter, 12
    // to 11.
    openOnCarrier();
    EXPECT_FALSE(pendingUnitsStep().pending);
    EXPECT_EQ(state().empires[0].interface_settings.units_step, 0);
    click("Wasp", body);
    EXPECT_EQ(aboard(), 11);
}

TEST_F(LaunchWindow, AStackOfAMixedGroupIsTakenAboardAlone) {
    game::VehicleId const mixed = group(4, "Mixed");
    // Same hull and part as the fighter, but a design of its own, and so a second stack in the
    // group.
    std::int32_t const other = addDesign("Gnat", "Light Fighter", {"Dart Cannon"});
    std::vector<game::UnitStack> const stacks{{fighter, 4}, {other, 3}};
    state().setUnitStacks(vehicle(mixed), stacks);
    vehicle(carrier).cargo.units.clear();
    openOnCarrier();
    ASSERT_EQ(game::unitStacks(vehicle(mixed)).size(), 2U);
    step("Move All");
    // The stack rows are no UI items: the second sits under the group's row.
    script::UiItem const row = *item("Mixed");
    // The point lies 84 units below the top of the group's row, scaled with the ui. If the heights
    // of the rows change, this sum must follow.
    click(ImVec2(row.rect.left + 60, row.rect.top + (36 + 32 + 16) * ui.uiScale()), body);
    ASSERT_FALSE(vehicle(carrier).cargo.units.empty());
    EXPECT_EQ(vehicle(carrier).cargo.units[0].design, other);
    EXPECT_EQ(vehicle(carrier).cargo.units[0].count, 3);
    // Just the stack that was clicked goes aboard: of the seven units the three of the other
    // design leave, and the four fighters stay, even with "Move All".
    EXPECT_EQ(vehicle(mixed).count, 4);
}

}  // namespace
}  // namespace vastrel::client::classic
