// The Stellar Manipulation window on a Dear ImGui context without a window,
// over small games of the sample data set with two components of our own
// (Create Storm, Destroy Planet Size): which vehicle it works for, what its
// buttons say and give, how it aims (question, pick list, the Galaxy Map's
// answer) and what a turn-based and a simultaneous game do after the order.

#include "client/classic/windows/ships/stellar_screen.h"

#include "client/classic/kit/screen_id.h"
#include "client/classic/windows/parts/stellar_actions.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "client/classic/windows/ships/ship_windows.h"
#include "game/commands/records/orders_commands.h"
#include "game/model/fleet.h"
#include "stellar_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vastrel::client::classic {
namespace {

bool tagged(std::string_view text) {
    std::vector<script::UiItem> const& tags = script::recordedTags();
    return std::any_of(tags.begin(), tags.end(), [text](script::UiItem const& tag) { return tag.text == text; });
}

// A test calls start() first, then makes its ships, then open(); the presses after that are given
// `body`, which draws the window in each of their frames.
class StellarWindow : public testing::ShipUiFrames {
protected:
    // May be called again within a test. The former game is destroyed then, so ids and references
    // from it no longer apply, and open() is needed for a window over the new one.
    void start(bool simultaneous, bool confirm = false) {
        session = shipstest::stellarSession(simultaneous);
        ui.session = session.get();
        // Requests for other screens are only written down, so a test can look at the arguments
        // and play the other screen's part itself.
        ui.opener = [this](ScreenId id, ScreenArgs args) {
            opened.push_back(id);
            openedArgs.push_back(std::move(args));
        };
        empire().interface_settings.confirm_stellar_manipulation = confirm ? 1 : 0;
        home = testing::firstColonyOf(state(), empire().id);
    }
    game::GameState& state() { return session->state; }
    game::Empire& empire() { return *state().findEmpire(session->empire); }
    game::Vehicle& vehicle(game::VehicleId id) { return *state().findVehicle(id); }

    game::VehicleId shipWith(std::string_view part) { return shipstest::stellarShip(*session, part); }
    void open(game::VehicleId id) {
        ScreenArgs args;
        args.vehicle = id.value;
        window = makeStellarScreen(ScreenId::StellarManipulation, std::move(args));
        // A second view of the screen that `window` owns; it is good only until the next open()
        // replaces that screen.
        stellar = dynamic_cast<StellarScreen*>(window.get());
        // Must be set again, because after a window has closed `body` would draw nothing.
        stillOpen = true;
        frames(2, body);
    }
    // Rests the pointer on a button, so that its hint is drawn and can be found among the tags.
    void hover(std::string_view label) {
        ImVec2 const at = centreOf(label);
        ImGui::GetIO().AddMousePosEvent(at.x, at.y);
        frames(2, body);
    }
    // The question answered, once it stands.
    void yes() {
        frames(2, body);
        EXPECT_NE(item("Yes"), nullptr);
        // Answered with the Y key and not with a click, so the question's shortcut is tested along
        // the way.
        press(ImGuiKey_Y, body);
    }
    // Picks the order commands out of the turn's list, oldest first, and returns copies, so
    // clearing that list later does not disturb them.
    [[nodiscard]] std::vector<game::cmd::SetOrders> ordersGiven() const {
        std::vector<game::cmd::SetOrders> found;
        for (game::cmd::Command const& each : session->turnCommands)
            if (auto const* given = std::get_if<game::cmd::SetOrders>(&each)) found.push_back(*given);
        return found;
    }
    // Destroyed objects leave their system's list, not the galaxy's.
    [[nodiscard]] std::size_t stormsIn(game::SystemId system) {
        std::size_t count = 0;
        // System and object ids are used as indexes into the galaxy's lists, so an id of -1 must
        // not get here.
        for (game::ObjectId const id : state().galaxy.systems[static_cast<std::size_t>(system.value)].objects)
            if (state().galaxy.objects[static_cast<std::size_t>(id.value)].kind == game::kObjectStorm) ++count;
        return count;
    }
    // Counts over the whole galaxy, destroyed storms included, so it can show that a storm was
    // made but not that one has gone; stormsIn() is there for that.
    [[nodiscard]] std::size_t storms() {
        std::size_t count = 0;
        for (game::Object const& each : state().galaxy.objects)
            if (each.kind == game::kObjectStorm) ++count;
        return count;
    }

    game::ObjectId home;
    std::vector<ScreenId> opened;
    std::vector<ScreenArgs> openedArgs;
    std::unique_ptr<Screen> window;
    StellarScreen* stellar = nullptr;
    bool stillOpen = true;
    // Stops drawing once the window has asked to close, so `stillOpen` stays false through later
    // frames and can be checked after any number of them.
    Body body = [this] {
        if (stillOpen) stillOpen = window->draw(ui);
    };
};

TEST_F(StellarWindow, WhichVehicleItWorksForAndWhatItsButtonsSay) {
    start(true);
    // One of the empire's starting ships, which carries none of the components, so every button
    // must be disabled.
    game::VehicleId const plain = testing::firstVehicleOf(state(), empire().id);
    open(plain);
    EXPECT_EQ(stellar->vehicle(), plain);
    for (std::int32_t n = 0; n < kStellarActionCount; ++n) EXPECT_TRUE(disabled(stellarAction(n).name)) << n;
    hover("Create Storm");
    EXPECT_TRUE(tagged("This vehicle has no working component with Create Storm."));

    game::VehicleId const weaver = shipWith("Storm Weaver");
    // Neither id names a vehicle. The window then passes over the starting ships and settles on
    // the one ship with a usable component.
    for (std::int32_t const id : {-1, 9999}) {
        open(game::VehicleId{id});
        EXPECT_EQ(stellar->vehicle(), weaver) << id;
        EXPECT_FALSE(disabled("Create Storm"));
    }

    // With the empire's vehicles all removed there is nothing to fall back on, so the window has
    // to open with a message and no working button.
    std::erase_if(state().vehicles, [this](game::Vehicle const& each) { return each.owner == empire().id; });
    open(game::VehicleId{-1});
    EXPECT_TRUE(tagged("You have no ships."));
    for (std::int32_t n = 0; n < kStellarActionCount; ++n) EXPECT_TRUE(disabled(stellarAction(n).name)) << n;
}

TEST_F(StellarWindow, ASimultaneousGameKeepsTheOwnListOrderAndCloses) {
    // Confirmation is off, so the click below orders at once, without a question.
    start(true);
    game::VehicleId const weaver = shipWith("Storm Weaver");
    game::Fleet made;
    made.owner = empire().id;
    made.name = "Pair";
    made.location = vehicle(weaver).location;
    game::Fleet& fleet = state().addFleet(made);
    fleet.add(vehicle(weaver));
    // The second member has no such component; it is there to show that the order does not spread
    // to the rest of the fleet.
    fleet.add(vehicle(testing::firstVehicleOf(state(), empire().id)));
    open(weaver);
    EXPECT_TRUE(tagged("In fleet Pair: the order goes to this vehicle's own list only."));
    click("Create Storm", body);
    EXPECT_FALSE(stillOpen);
    std::vector<game::cmd::SetOrders> const given = ordersGiven();
    ASSERT_EQ(given.size(), 1U);
    EXPECT_TRUE(given[0].own_list);
    EXPECT_EQ(given[0].vehicle, weaver);
    EXPECT_EQ(given[0].orders.size(), 1U);
    // The order waits for the turn to be played, so nothing has happened yet that would call for a
    // sound.
    EXPECT_TRUE(stellar->soundsPlayed().empty());
}

TEST_F(StellarWindow, ATurnBasedGameCarriesItOutAndTheWindowStaysWithTheAnimationAndOneSound) {
    start(false, true);
    game::VehicleId const weaver = shipWith("Storm Weaver");
    vehicle(weaver).movement = 3;  // built this turn, it has not moved yet
    std::size_t const before = storms();
    open(weaver);
    click("Create Storm", body);
    // With confirmation on, the click only brings up the question; nothing is ordered until it is
    // answered.
    EXPECT_TRUE(ordersGiven().empty());
    // Checks the wording function directly; 6 is the number of Create Storm, the same that
    // lastAction() gives below.
    EXPECT_EQ(stellarQuestion(6, ""), "Do you want to create a storm in this sector?");
    yes();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(stellar->status().text, "Create Storm: ordered.");
    EXPECT_FALSE(stellar->status().isError);
    // A turn-based game carries the order out during the call, so the storm is already there
    // without a turn being played.
    EXPECT_EQ(storms(), before + 1);
    EXPECT_EQ(stellar->lastAction(), 6);
    EXPECT_EQ(stellar->soundsPlayed(), std::vector<std::string>{"crtestrm"});
}

TEST_F(StellarWindow, ATurnBasedGameRefusesAShipWithNoMovementLeftRatherThanOrderInVain) {
    start(false);
    game::VehicleId const weaver = shipWith("Storm Weaver");
    vehicle(weaver).movement = 0;
    std::size_t const before = storms();
    open(weaver);
    hover("Create Storm");
    EXPECT_TRUE(tagged("It has no movement left for stellar manipulation."));
    // The press still gets through and puts the hint's text on the status line as an error, while
    // the game stays as it was.
    click("Create Storm", body);
    EXPECT_TRUE(stellar->status().isError);
    EXPECT_EQ(stellar->status().text, "It has no movement left for stellar manipulation.");
    EXPECT_EQ(storms(), before);
    EXPECT_TRUE(stellar->soundsPlayed().empty());

    // A new simultaneous game in the same test: the same lack of movement must not hold the order
    // back here.
    start(true);
    game::VehicleId const planned = shipWith("Storm Weaver");
    vehicle(planned).movement = 0;
    open(planned);
    hover("Create Storm");
    EXPECT_TRUE(tagged("A storm forms in this sector.")) << "a simultaneous order waits for the next turn's movement";
}

TEST_F(StellarWindow, DestroyingTheStormPlaysItsOwnSound) {
    start(false);
    game::VehicleId const weaver = shipWith("Storm Weaver");
    // Both ships are made at the home planet, so the storm that the first creates lies in the
    // second one's sector.
    game::VehicleId const breaker = shipWith("Storm Breaker");
    vehicle(weaver).movement = 3;
    vehicle(breaker).movement = 3;
    game::SystemId const here = vehicle(weaver).location.system;
    std::size_t const before = stormsIn(here);
    open(weaver);
    click("Create Storm", body);
    // The rest is meaningless without a storm to destroy, so the test stops here if there is none.
    ASSERT_EQ(stormsIn(here), before + 1);

    // The new window starts with an empty list of sounds, which is why only the destruction's
    // sound is expected below and not the creation's as well.
    open(breaker);
    EXPECT_FALSE(disabled("Destroy Storm"));
    click("Destroy Storm", body);
    // Counted in the system's own list, because the destroyed storm stays in the galaxy's.
    EXPECT_EQ(stormsIn(vehicle(breaker).location.system), before) << stellar->status().text;
    EXPECT_EQ(stellar->lastAction(), 7);
    EXPECT_EQ(stellar->soundsPlayed(), std::vector<std::string>{"deststrm"});
}

TEST_F(StellarWindow, ConstructWithoutAFittingWorldOrdersNothing) {
    start(false);
    game::VehicleId const smith = shipWith("World Smith");
    vehicle(smith).movement = 3;
    open(smith);
    // No planet size carries the device's value: a press gives the notice.
    EXPECT_FALSE(disabled("Construct"));
    click("Construct", body);
    frames(2, body);
    // The press is answered by a notice with an OK button, not by a question, even though the
    // button itself was enabled.
    EXPECT_NE(item("OK"), nullptr) << "the Cannot Perform Action notice is open";
    EXPECT_TRUE(ordersGiven().empty());
    EXPECT_FALSE(stellar->lastAction().has_value());
    EXPECT_TRUE(stillOpen);
}

TEST_F(StellarWindow, ARefusalStaysOnTheStatusLineWithTheWindowOpen) {
    start(true);
    game::VehicleId const weaver = shipWith("Storm Weaver");
    // Makes the session turn the command down, so the refusal comes from there and not from the
    // window's own checks of the ship.
    session->turnOver = true;
    open(weaver);
    click("Create Storm", body);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(stellar->status().isError);
    // Only some text is required, so the session may word its refusal as it likes.
    EXPECT_FALSE(stellar->status().text.empty());
    EXPECT_FALSE(stellar->lastAction().has_value());
    EXPECT_TRUE(stellar->soundsPlayed().empty());
}

TEST_F(StellarWindow, DestroyPlanetOrdersTheOnePlanetAtOnceAndListsTwo) {
    start(true, true);
    game::VehicleId const breaker = shipWith("World Breaker");
    open(breaker);
    click("Destroy Planet", body);
    yes();
    ASSERT_EQ(ordersGiven().size(), 1U);
    // The home planet is the only one in the sector, so it becomes the target without a list being
    // shown.
    EXPECT_EQ(ordersGiven()[0].orders.back().object, home.value);
    EXPECT_FALSE(stillOpen);

    // A second planet moved into the sector.
    session->turnCommands.clear();
    // Looks for another planet of the same system and moves it into the ship's sector; stopping at
    // the first makes exactly two to choose from.
    for (game::Object& each : state().galaxy.objects.edit()) {
        if (each.kind == game::kObjectPlanet && each.id != home && each.system == vehicle(breaker).location.system) {
            each.sector = vehicle(breaker).location.sector;
            break;
        }
    }
    open(breaker);
    click("Destroy Planet", body);
    yes();
    frames(2, body);
    // The confirmation alone orders nothing here; the target still has to be picked from the list.
    EXPECT_TRUE(ordersGiven().empty());
    EXPECT_EQ(itemsCalled("##row").size(), 2U);
    EXPECT_TRUE(stillOpen);
    click("##row", body);
    ASSERT_EQ(ordersGiven().size(), 1U);
    // Both rows carry the same label, so the test does not say which was clicked and asks only for
    // a real target in place of -1.
    EXPECT_NE(ordersGiven()[0].orders.back().object, -1);
    EXPECT_FALSE(stillOpen);
}

TEST_F(StellarWindow, OpenWarpPointAsksTheGalaxyMapAndOrdersTheSystemPicked) {
    start(true, true);
    game::VehicleId const cleaver = shipWith("Warp Cleaver");
    open(cleaver);
    click("Open Warp Point", body);
    // The question comes first, and the map is asked for only after the answer.
    EXPECT_TRUE(opened.empty());
    yes();
    ASSERT_EQ(opened, std::vector<ScreenId>{ScreenId::GalaxyMap});
    // A reference into the recorded list, good only while no further screen is opened, since a
    // growing vector may move its elements.
    ScreenArgs const& args = openedArgs.back();
    EXPECT_EQ(args.vehicle, cleaver.value);
    EXPECT_EQ(args.location, vehicle(cleaver).location);
    ASSERT_TRUE(static_cast<bool>(args.callback));
    frames(2, body);
    EXPECT_TRUE(ordersGiven().empty());  // the map closed without a click gives nothing

    // Any system but the ship's own: a ship in system 0 gets 1, and a ship in system 4 gets 0.
    game::SystemId const far{vehicle(cleaver).location.system.value == 0 ? 1 : 0};
    // Calls what the window handed to the map, as a click there would, with a sector of the test's
    // choice that the order must carry on unchanged.
    args.callback(game::Location{far, game::Sector{6, 6}});
    frames(1, body);
    ASSERT_EQ(ordersGiven().size(), 1U);
    game::Order const order = ordersGiven()[0].orders.back();
    EXPECT_EQ(order.location.system, far);
    EXPECT_EQ(order.location.sector, (game::Sector{6, 6}));
}

TEST_F(StellarWindow, ADestinationWithNothingPendingIsDropped) {
    start(true);
    game::VehicleId const cleaver = shipWith("Warp Cleaver");
    open(cleaver);
    *stellar->destination() = game::SystemId{0};
    // No action is waiting for a destination, so the next frame must clear the value rather than
    // make an order of it or keep it for a later action.
    frames(1, body);
    EXPECT_FALSE(stellar->destination()->has_value());
    EXPECT_TRUE(ordersGiven().empty());
    EXPECT_TRUE(stillOpen);
}

TEST_F(StellarWindow, AVehicleGoneIsReplacedAndAnAnswerMadeMeanwhileIsIgnored) {
    start(true, true);
    game::VehicleId const weaver = shipWith("Storm Weaver");
    game::VehicleId const second = shipWith("Storm Weaver");
    open(weaver);
    // Takes the vehicle away under the open window; the next frame has to notice and move on to
    // the other ship that can do the work.
    std::erase_if(state().vehicles, [weaver](game::Vehicle const& each) { return each.id == weaver; });
    frames(1, body);
    EXPECT_EQ(stellar->vehicle(), second);

    click("Create Storm", body);
    // The question is standing at this point, so the answer below arrives for a ship that no
    // longer exists and must be dropped without closing the window.
    std::erase_if(state().vehicles, [this](game::Vehicle const& each) { return each.owner == empire().id; });
    yes();
    EXPECT_TRUE(ordersGiven().empty());
    EXPECT_TRUE(tagged("You have no ships."));
    EXPECT_TRUE(stillOpen);
}

TEST(StellarAnimation, TwelveFramesASecondTheLastHeldASecondThenAgain) {
    struct Case {
        std::int32_t frames;
        double seconds;
        std::int32_t shown;
    };
    // The step is the whole part of seconds times 12, and a round lasts the frame count plus 12
    // steps. With 20 frames, 0.09 s is step 1, 2.5 s is step 30 and holds frame 19, and 32/12 s is
    // step 32, where the round begins again at 0. With 16 frames a round has 28 steps, so 28.5/12
    // s gives 0. A negative time or an empty picture list gives 0.
    Case const cases[] = {
        {20, 0.0, 0},   {20, 0.09, 1},  {20, 1.0, 12}, {20, 19.0 / 12, 19}, {20, 2.5, 19},
        {20, 32.0 / 12, 0}, {16, 1.4, 15}, {16, 28.5 / 12, 0}, {20, -1.0, 0}, {0, 3.0, 0},
    };
    for (Case const& each : cases) {
        EXPECT_EQ(stellarAnimationFrame(each.frames, each.seconds), each.shown) << each.frames << " " << each.seconds;
    }
    // The name passed in becomes part of the question for action 12, while 13 gets the general
    // wording.
    EXPECT_EQ(stellarQuestion(12, "Ring World"), "Do you want to construct a Ring World around this star?");
    EXPECT_EQ(stellarQuestion(13, ""), "Do you want to give this order?");
}

}  // namespace
}  // namespace vastrel::client::classic
