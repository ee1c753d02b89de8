// The Transfer Cargo and Jettison Cargo windows on a Dear ImGui context
// without a window, over a small simultaneous game of the sample data set
// whose commands the engine applies at once: which holders each list
// shows, what one click asks and what the window says of what arrived, the
// plague notice, refusals, the step kept in the empire's options, and the
// jettison lists and their one command.

#include "cargo_game.h"
#include "client/app/no_boxes.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/cargo_holders.h"
#include "client/classic/windows/colony/cargo_transfer_screen.h"
#include "client/classic/windows/colony/jettison_screen.h"
#include "client/sample_game.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "game/model/fleet.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Draws the two cargo screens headlessly while every item they show is recorded, finds a button or
// cargo line by its text in that record and moves the pointer to its centre. Tests arrange ships
// and stores in the game state first, then start() builds the session, and results are read from
// the session's state, the screen's own fields and the list of commands that went through. A frame
// has to be drawn before an item can be looked up, because the lookups see only what was recorded.
// Some tests skip the screens and call the holder and selection functions directly.
class CargoWindows : public ::testing::Test, protected testing::CargoGame {
protected:
    // The ImGui context is a member and so exists before this body runs, which GetIO() needs. The
    // display size has to be set before the first NewFrame().
    CargoWindows() {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        script::setItemRecording(true);
    }
    // Recording is switched by a free function and not held by the fixture, so it would otherwise
    // stay on after the test.
    ~CargoWindows() override { script::setItemRecording(false); }

    // Commands reach the list through the session's callback, which has to be set before a window
    // is clicked. A second call replaces the session but leaves the list as it is.
    void start() {
        session = testing::makeSession(state, human);
        ui.session = session.get();
        session->onCommand = [this](game::cmd::Command const& command) { given.push_back(command); };
    }
    // Members are added to the fleet that addFleet() returns, the one in the game state, and not
    // to the local it was made from.
    game::Fleet& fleetOf(std::initializer_list<game::VehicleId> members) {
        game::Fleet made;
        made.owner = human;
        made.name = "Haulers";
        made.location = homePlace();
        game::Fleet& fleet = state.addFleet(made);
        for (game::VehicleId const member : members) fleet.add(vehicle(member));
        return fleet;
    }

    // The screen must draw between NewFrame() and Render(). The item frame is turned over last,
    // after which the lookups read what this screen has just recorded.
    bool frame(Screen& screen) {
        ImGui::NewFrame();
        bool const open = screen.draw(ui);
        ImGui::Render();
        script::beginItemFrame();
        return open;
    }
    // Pointer there, then the button down and up, a frame each; whether the
    // window stayed open.
    bool click(Screen& screen, ImVec2 at, int button = ImGuiMouseButton_Left) {
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent(at.x, at.y);
        bool open = frame(screen);
        io.AddMouseButtonEvent(button, true);
        // frame() stands left of the && so that it runs even when the window has already closed;
        // otherwise the release might never be processed and the button would stay down for the
        // next click.
        open = frame(screen) && open;
        io.AddMouseButtonEvent(button, false);
        open = frame(screen) && open;
        // The lists drawn as the click left them.
        return open && frame(screen);
    }
    // The `which`-th item of that name from the left.
    [[nodiscard]] static ImVec2 centreOf(std::string_view text, std::size_t which = 0) {
        std::vector<script::UiItem> found;
        for (script::UiItem const& each : script::recordedItems()) {
            if (script::itemCalled(each, text)) found.push_back(each);
        }
        std::stable_sort(found.begin(), found.end(),
                         [](script::UiItem const& a, script::UiItem const& b) { return a.rect.left < b.rect.left; });
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // noted here and the next line keeps the index within the list.
        EXPECT_LT(which, found.size()) << "no item " << text;
        if (which >= found.size()) return {};
        script::UiItem const& item = found[which];
        return ImVec2((item.rect.left + item.rect.right) / 2, (item.rect.top + item.rect.bottom) / 2);
    }
    [[nodiscard]] static bool shown(std::string_view text) {
        auto const& items = script::recordedItems();
        return std::any_of(items.begin(), items.end(),
                           [&](script::UiItem const& item) { return script::itemCalled(item, text); });
    }
    // Adds up all stacks whatever their design, from the session's state, which is where applied
    // commands show.
    [[nodiscard]] std::int64_t unitsAboard(game::VehicleId id) const {
        std::int64_t count = 0;
        for (game::UnitStack const& stack : session->state.findVehicle(id)->cargo.units) count += stack.count;
        return count;
    }
    [[nodiscard]] std::int64_t unitsStored() const {
        std::int64_t count = 0;
        for (game::UnitStack const& stack : session->state.findColony(home)->cargo.units) count += stack.count;
        return count;
    }
    // Leaves out the other commands a window gives, so that tests can count the moves alone.
    [[nodiscard]] std::vector<game::cmd::TransferCargo> transfers() const {
        std::vector<game::cmd::TransferCargo> found;
        for (game::cmd::Command const& command : given) {
            if (auto const* transfer = std::get_if<game::cmd::TransferCargo>(&command)) found.push_back(*transfer);
        }
        return found;
    }
    // A holder is either a vehicle or a planet, and the id of the other kind is none.
    static CargoHolder ofVehicle(game::VehicleId id) { return CargoHolder{id, game::ObjectId::none()}; }
    [[nodiscard]] CargoHolder ofHome() const { return CargoHolder{game::VehicleId::none(), home}; }
    static ScreenArgs onVehicle(game::VehicleId id) {
        ScreenArgs args;
        args.vehicle = id.value;
        return args;
    }
    [[nodiscard]] ScreenArgs onHome() const {
        ScreenArgs args;
        args.object = home.value;
        return args;
    }

    // Declared before the session and the UI state, so the context is made before them and
    // destroyed after them.
    script::test::HeadlessImGui imgui;
    std::unique_ptr<ClassicSession> session;
    UiContext ui;
    std::vector<game::cmd::Command> given;
};

TEST_F(CargoWindows, AFleetMemberOpensWithItsMatesThereAndAColonyAlone) {
    fleetOf({barge, tug});
    // Of the tug's design, so it has a hold too, but in no fleet: it must turn up as a destination
    // and not among the fleet mates.
    game::VehicleId const loose = build(state.findVehicle(tug)->design);
    start();
    // The order counts in the comparison: the colony comes before the ship.
    std::vector<CargoHolder> const others{ofHome(), ofVehicle(loose)};

    // Not const, because cargoPlace() may fill in an empty holder, as the end of this test checks.
    CargoHolder source = ofVehicle(tug);
    std::optional<game::Location> const place = cargoPlace(ui, source);
    ASSERT_TRUE(place);
    EXPECT_EQ(*place, homePlace());
    HolderLists const fromShip = cargoHolders(ui, *place, source);
    // Neither the ship without a hold nor the unit group holds cargo; the
    // colony does.
    EXPECT_EQ(fromShip.from, (std::vector<CargoHolder>{ofVehicle(barge), ofVehicle(tug)}));
    EXPECT_EQ(fromShip.to, others);

    // Seen from the colony, the fleet no longer matters: its ships and the loose one are all
    // destinations.
    HolderLists const fromColony = cargoHolders(ui, *place, ofHome());
    EXPECT_EQ(fromColony.from, std::vector<CargoHolder>{ofHome()});
    EXPECT_EQ(fromColony.to, (std::vector<CargoHolder>{ofVehicle(barge), ofVehicle(tug), ofVehicle(loose)}));

    // Without arguments the window starts from the homeworld.
    CargoHolder nothing;
    EXPECT_EQ(cargoPlace(ui, nothing), homePlace());
    EXPECT_EQ(nothing, ofHome());
}

TEST_F(CargoWindows, TheSelectionsStayInTheirListsAndApart) {
    // The tug is in both lists, so that the two selections can collide.
    HolderLists const lists{{ofVehicle(barge), ofVehicle(tug)}, {ofVehicle(tug), ofHome()}};
    CargoHolder source = ofHome();
    CargoHolder destination = ofVehicle(barge);
    // Neither selection is in its own list, so each falls back to the first entry that fits: the
    // barge on the left, the tug on the right.
    keepSelections(lists, source, destination, false);
    EXPECT_EQ(source, ofVehicle(barge));
    EXPECT_EQ(destination, ofVehicle(tug));
    source = ofVehicle(tug);
    destination = ofVehicle(tug);
    // Both are the tug now. The source stays, and the destination gives way to the other entry,
    // the colony.
    keepSelections(lists, source, destination, false);
    EXPECT_EQ(destination, ofHome());
    // With empty lists nothing can be selected, and both holders become none.
    keepSelections(HolderLists{}, source, destination, false);
    EXPECT_TRUE(source.isNone());
    EXPECT_TRUE(destination.isNone());
}

TEST_F(CargoWindows, OneClickAsksOneStepOfTheLineAndSaysWhatArrived) {
    start();
    CargoTransferScreen window(onHome());
    frame(window);
    EXPECT_EQ(window.source, ofHome());
    EXPECT_EQ(window.destination, ofVehicle(barge));
    EXPECT_EQ(window.step, kStepTen);  // the options' own default

    click(window, centreOf("Move Hundred"));
    EXPECT_EQ(window.step, kStepHundred);
    // The step is kept in two places, the window and the empire's options, and one click has to
    // change both.
    EXPECT_EQ(session->state.findEmpire(human)->interface_settings.cargo_step, kStepHundred);
    click(window, centreOf("Grunt"));
    ASSERT_EQ(transfers().size(), 1u);
    // The step is a hundred but the line has only 40, so 40 are asked. The barge's twelve holds
    // have room for 60 such troops, so all of them arrive.
    EXPECT_EQ(transfers()[0], transferCommand(ofHome(), ofVehicle(barge), CargoItem{grunt, -1, 40}, 40));
    EXPECT_EQ(unitsAboard(barge), 40);
    EXPECT_EQ(window.status.text, "Moved 40 Grunt.");
    EXPECT_FALSE(window.status.isError);

    // Clicking the cargo in "Cargo To" sends it to the holder selected on
    // the left, one at a time.
    click(window, centreOf("Move One"));
    // The colony's store is empty now, so the one Grunt line left is the barge's, in the right
    // list.
    click(window, centreOf("Grunt"));
    ASSERT_EQ(transfers().size(), 2u);
    // The item carries the whole line of 40, while the last argument is the amount asked, one.
    EXPECT_EQ(transfers()[1], transferCommand(ofVehicle(barge), ofHome(), CargoItem{grunt, -1, 40}, 1));
    EXPECT_EQ(unitsStored(), 1);
    EXPECT_EQ(window.status.text, "Moved 1 Grunt.");
}

TEST_F(CargoWindows, MovedCountsWhatTheDestinationGotNotWhatWasAsked) {
    start();
    CargoTransferScreen window(onHome());
    frame(window);
    click(window, centreOf("Move All"));
    // A click on a holder's name selects it; the barge, being first, was the destination until
    // now.
    click(window, centreOf("Tug 0001"));
    ASSERT_EQ(window.destination, ofVehicle(tug));
    click(window, centreOf("Grunt"));
    ASSERT_EQ(transfers().size(), 1u);
    // The command asks for the whole line and is not refused for being too much: the engine moves
    // what fits, so the message has to be worked out from what the tug gained.
    EXPECT_EQ(transfers()[0].amount, 40);
    // One hold of 50 kT takes five troops of 10 kT.
    EXPECT_EQ(unitsAboard(tug), 5);
    EXPECT_EQ(window.status.text, "Moved 5 Grunt.");
}

TEST_F(CargoWindows, WithNothingOnTheOtherSideAClickSaysSo) {
    // Alone in a sector: the tug far from home.
    state.findVehicle(tug)->location.sector.x = static_cast<std::uint8_t>(homePlace().sector.x == 0 ? 1 : 0);
    // Some cargo has to be aboard, or there would be no line to click.
    state.findVehicle(tug)->cargo.units.push_back(game::UnitStack{grunt, 3});
    start();
    CargoTransferScreen window(onVehicle(tug));
    frame(window);
    EXPECT_TRUE(shown("Nothing here can hold cargo."));
    click(window, centreOf("Grunt"));
    EXPECT_TRUE(window.status.isError);
    EXPECT_EQ(window.status.text, "Select a different destination in the other list first.");
    EXPECT_TRUE(given.empty());
}

TEST_F(CargoWindows, AStepAboveAllOpensOnAll) {
    // The stored number is not taken over as it is: the window opens on a step it has a button
    // for.
    state.findEmpire(human)->interface_settings.cargo_step = 7;
    start();
    CargoTransferScreen window(onHome());
    frame(window);
    EXPECT_EQ(window.step, kStepAll);
}

TEST_F(CargoWindows, APlaguedColonyGivesNothing) {
    colony().plague_level = 2;
    for (bool const boxes : {true, false}) {
        setNoBoxes(!boxes);
        start();
        CargoTransferScreen window(onHome());
        frame(window);
        click(window, centreOf("Grunt"));
        // Set back right after the click and before the checks, since the switch is not part of
        // the fixture and would carry over into other tests.
        setNoBoxes(false);
        EXPECT_EQ(window.notice.title, "Transfer Cargo");
        EXPECT_NE(window.notice.text.find("the planet is quarantined by plague."), std::string::npos);
        // Without boxes the notice is only logged.
        EXPECT_EQ(ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId), boxes) << boxes;
        EXPECT_TRUE(given.empty());
        EXPECT_EQ(unitsStored(), 40);
        given.clear();
    }
}

TEST_F(CargoWindows, ARefusedCommandLeavesTheWindowAsItWas) {
    start();
    CargoTransferScreen window(onHome());
    frame(window);
    // Set only after the first frame, so the window has opened normally with its selections and
    // step before commands begin to be refused.
    session->turnOver = true;
    click(window, centreOf("Move Five"));
    // Changing the step is refused along with the rest, and the window must then stay on ten and
    // not show a step the options do not hold.
    EXPECT_EQ(window.step, kStepTen);
    EXPECT_TRUE(window.status.isError);
    click(window, centreOf("Grunt"));
    EXPECT_TRUE(window.status.isError);
    EXPECT_FALSE(window.status.text.empty());
    EXPECT_EQ(window.source, ofHome());
    EXPECT_EQ(window.destination, ofVehicle(barge));
    // Refused commands do not reach the session's callback.
    EXPECT_TRUE(given.empty());
    EXPECT_EQ(unitsStored(), 40);
}

// The lists, the steps and the window's own buttons carry tags for input
// scripts and lessons; the current step is among the frame's selected tags.
TEST_F(CargoWindows, BothWindowsTagTheirListsAndButtons) {
    start();
    CargoTransferScreen transfer(onHome());
    JettisonScreen jettison(onVehicle(barge));
    struct Case {
        Screen* window;
        ScreenId id;
        std::vector<std::string> expected;
        std::string selected;
    };
    // The selected steps differ because the defaults do: the transfer window opens on ten, the
    // jettison window on all.
    for (Case const& c : {Case{&transfer, ScreenId::CargoTransfer,
                               {"window:cargo-transfer", "cargo-transfer:from", "cargo-transfer:to",
                                "cargo-transfer:move-one", "cargo-transfer:move-five", "cargo-transfer:move-ten",
                                "cargo-transfer:move-hundred", "cargo-transfer:move-all", "cargo-transfer:close"},
                               "cargo-transfer:move-ten"},
                          Case{&jettison, ScreenId::JettisonCargo,
                               {"window:jettison-cargo", "jettison-cargo:present", "jettison-cargo:chosen",
                                "jettison-cargo:move-one", "jettison-cargo:move-five", "jettison-cargo:move-ten",
                                "jettison-cargo:move-all", "jettison-cargo:ok", "jettison-cargo:close"},
                               "jettison-cargo:move-all"}}) {
        // The screens are drawn directly here, so the test sets the tagging state itself. It is
        // reset for each window, or the first one's tags would be counted for the second.
        ui.currentScreen = c.id;
        ui.tagging = true;
        ui.windowTagged = false;
        ui.tags.clear();
        ui.selectedTags.clear();
        frame(*c.window);
        ui.tagging = false;
        std::vector<std::string> texts;
        for (TagRecord const& tag : ui.tags) {
            // A tag may be recorded more than once in a frame; each text is kept once.
            if (std::find(texts.begin(), texts.end(), tag.text) == texts.end()) texts.push_back(tag.text);
        }
        // Only the presence of these tags is checked, so further ones do no harm. The selected
        // tags, in contrast, must be exactly the one step.
        for (std::string const& expected : c.expected) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
        }
        EXPECT_EQ(ui.selectedTags, std::vector<std::string>{c.selected});
    }
}

TEST_F(CargoWindows, TheSimulatorsWindowClosesAtOnceWithoutASandbox) {
    start();
    ScreenArgs args = onHome();
    // This text puts the window into its sandbox mode. The session has no sandbox, so the first
    // draw already reports the window closed.
    args.text = "simulator";
    CargoTransferScreen window(args);
    EXPECT_TRUE(window.sandbox);
    EXPECT_FALSE(frame(window));
    EXPECT_TRUE(given.empty());
}

TEST_F(CargoWindows, JettisonMovesStepsBetweenTheListsAndGivesThemInOneCommand) {
    vehicle(barge).cargo.units.push_back(game::UnitStack{grunt, 12});
    start();
    JettisonScreen window(onVehicle(barge));
    frame(window);
    EXPECT_EQ(window.step, kStepAll);
    EXPECT_EQ(window.lists.present, std::vector<CargoItem>{(CargoItem{grunt, -1, 12})});
    EXPECT_TRUE(shown("Nothing chosen."));
    // Nothing chosen: OK does nothing.
    EXPECT_TRUE(click(window, centreOf("OK")));
    EXPECT_TRUE(given.empty());

    click(window, centreOf("Move Five"));
    // Five go with each click: 12 leaves 7, then 2.
    for (std::int64_t const left : {7, 2}) {
        click(window, centreOf("Grunt"));
        EXPECT_EQ(window.lists.present, std::vector<CargoItem>{(CargoItem{grunt, -1, left})});
    }
    // Only two are left, fewer than the step, so the click takes those. The three moves of 5, 5
    // and 2 add up in a single chosen line of 12.
    click(window, centreOf("Grunt"));
    EXPECT_TRUE(window.lists.present.empty());
    EXPECT_EQ(window.lists.chosen, std::vector<CargoItem>{(CargoItem{grunt, -1, 12})});
    // A chosen line clicked goes back by the step.
    click(window, centreOf("Grunt"));
    EXPECT_EQ(window.lists.present, std::vector<CargoItem>{(CargoItem{grunt, -1, 5})});
    EXPECT_EQ(window.lists.chosen, std::vector<CargoItem>{(CargoItem{grunt, -1, 7})});
    EXPECT_TRUE(given.empty());

    EXPECT_FALSE(click(window, centreOf("OK")));
    ASSERT_EQ(given.size(), 1u);
    // The lists keep their contents after the window has closed, so the expected command can be
    // built from them. jettisonCommand() is dereferenced, which needs something to have been
    // chosen.
    EXPECT_EQ(given[0], game::cmd::Command(*jettisonCommand(window.lists.chosen, barge, game::ObjectId::none())));
    // 12 aboard less the 7 chosen.
    EXPECT_EQ(unitsAboard(barge), 5);
}

TEST_F(CargoWindows, JettisonWithoutArgumentsShowsTheHomeworldsStoreButNeverItsPeople) {
    start();
    // The braces matter: with parentheses after ScreenArgs this line would declare a function and
    // not a window.
    JettisonScreen window(ScreenArgs{});
    frame(window);
    EXPECT_EQ(window.planet, home);
    EXPECT_EQ(window.lists.present, std::vector<CargoItem>{(CargoItem{grunt, -1, 40})});
    EXPECT_FALSE(shown(raceName(session->state, human.value) + " Population"));
}

TEST_F(CargoWindows, JettisonCountsAMothballedShipAndAGroupAsNoHolder) {
    // The tug has a hold, so it is its status alone that shuts it out.
    vehicle(tug).status = game::kVehicleMothballed;
    start();
    // The fighters have a hold in their design as well, but they are a unit group and so cannot be
    // chosen from either.
    for (game::VehicleId const id : {tug, wasps}) {
        JettisonScreen window(onVehicle(id));
        frame(window);
        EXPECT_TRUE(shown("Select one of your ships, bases or colonies first.")) << id.value;
        EXPECT_FALSE(window.loaded);
        // With nothing loaded OK gives no command, and the window stays open.
        EXPECT_TRUE(click(window, centreOf("OK")));
    }
    EXPECT_TRUE(given.empty());
}

}  // namespace
}  // namespace vastrel::client::classic
