// The Scrap window over small games of the sample data set, on a Dear ImGui
// context without a window: where it starts and in which mode, the order of
// its list, which buttons the engine's checks leave enabled, the question
// before an action, the commands given one per vehicle or facility and the
// texts they leave in the status line.

#include "client/classic/windows/colony/scrap_screen.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/ship_lookups.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "client/classic/windows/ships_fixture.h"
#include "client/sample_game.h"
#include "game/actions/action_checks.h"
#include "game/commands/records/vehicle_commands.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Draws the Scrap window frame by frame, clicks its recorded items and then reads the window's own
// fields, the session's turnCommands and the game state behind them. The fixture owns the session
// and lends it to the UI context; useGame swaps in another game and looks up ships and home again.
// A test therefore picks its turn style first, then sets options or adds vehicles, and makes its
// window last. Vehicle orders wait for the vehicle to act in a simultaneous game and take effect
// at once in a turn-based one, so expected texts and states differ between the two.
class Scrap : public testing::ShipUiFrames {
protected:
    Scrap() { useGame(true); }

    // Replaces the whole game, so ids, references and windows from an earlier one must not be used
    // afterwards. It is a void function because the ASSERT macros return without a value, which a
    // constructor does not allow.
    void useGame(bool simultaneous) {
        session = testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, simultaneous),
                                       game::EmpireId{0});
        // The context holds a plain pointer and the assignment above has destroyed the previous
        // session, so this must follow each change of session.
        ui.session = session.get();
        ships = testing::vehiclesOf(state(), human());
        ASSERT_GE(ships.size(), 2U);
        home = testing::firstColonyOf(state(), human());
        ASSERT_TRUE(home.isSome());
        // The tests rely on the first ship standing at the home colony: build puts new vehicles
        // there, and onShips opens the window there.
        ASSERT_EQ(vehicle(ships[0]).location, place());
    }

    [[nodiscard]] game::GameState& state() { return session->state; }
    [[nodiscard]] game::EmpireId human() const { return session->empire; }
    // Dereferences the lookup unchecked, so the id must still exist; a vehicle analyzed in a
    // turn-based game, for example, is gone.
    [[nodiscard]] game::Vehicle& vehicle(game::VehicleId id) { return *state().findVehicle(id); }
    [[nodiscard]] game::Colony& colony() { return *state().findColony(home); }
    [[nodiscard]] game::Location place() { return state().findObject(home)->location(); }

    // Looks the hull and parts up by name in the rules, so the names must exist in the sample data
    // set. The result is the design's index in the state, the form build and Vehicle::design use.
    std::int32_t addDesign(std::string name, std::string_view hull, std::initializer_list<std::string_view> parts) {
        game::Rules const& rules = *session->rules;
        game::Design design;
        design.owner = human();
        design.name = std::move(name);
        design.design_type = "Test";
        design.hull = shipstest::indexOf(rules.vehicleSizes, hull, "hull");
        for (std::string_view const part : parts) {
            design.entries.push_back(game::DesignEntry{shipstest::indexOf(rules.components, part, "component"), -1});
        }
        return state().addDesign(std::move(design));
    }
    // Creates the vehicle through the rules on the bare state, not through a session command, so
    // given() finds no trace of it. It stands at the home colony, beside the ships that have not
    // been sent away.
    game::VehicleId build(std::int32_t design, std::string name, std::int32_t count = 1) {
        game::Vehicle& made = session->rules->createVehicle(state(), human(), design, place(), -1);
        made.count = count;
        made.name = std::move(name);
        return made.id;
    }
    // One vehicle record with a count, not several vehicles: five fighters share a single id, take
    // one row in the list and count as one in the selection.
    game::VehicleId fighters(std::int32_t count) {
        return build(addDesign("Wasp", "Light Fighter", {"Fighter Bay", "Cargo Hold"}), "Wasp", count);
    }
    // A ship somewhere with nobody of ours.
    void sendAway(game::VehicleId id) {
        game::Location& at = vehicle(id).location;
        // Moves one sector sideways within the same system without leaving the range of the
        // unsigned byte: x = 5 becomes 4, while 0 becomes 1 because 0 - 1 would wrap to 255.
        at.sector.x = static_cast<std::uint8_t>(at.sector.x == 0 ? 1 : at.sector.x - 1);
        ASSERT_TRUE(state().planetsAt(at).empty() || ownColoniesAt(ui, at).empty());
    }

    // The function keeps a reference to the window, so the window must outlive it. Once draw
    // reports the window closed, open stays false and later frames draw nothing.
    Body bodyOf(ScrapScreen& window) {
        return [this, &window] {
            if (open) open = window.draw(ui);
        };
    }
    ScrapScreen onShips() {
        ScreenArgs args;
        args.vehicle = ships[0].value;
        return ScrapScreen(args);
    }
    // Drawn until it has found its place, then with these vehicles selected.
    void select(ScrapScreen& window, std::vector<game::VehicleId> chosen) {
        // The selection is written after the first two frames because opening settles the place,
        // and with it the list the vehicles are chosen from. The last frame redraws the buttons,
        // so disabled() and click() see the state that belongs to the new selection.
        Body const body = bodyOf(window);
        frames(2, body);
        window.selectedVehicles = std::move(chosen);
        frames(1, body);
    }
    [[nodiscard]] std::size_t commandsGiven() const { return session->turnCommands.size(); }
    // Picks the commands of one type out of the turn's list, in the order they were given. They
    // are copies, so a result stays valid when a later click adds to turnCommands.
    template <typename T>
    [[nodiscard]] std::vector<T> given() const {
        std::vector<T> found;
        for (game::cmd::Command const& each : session->turnCommands) {
            if (T const* const command = std::get_if<T>(&each)) found.push_back(*command);
        }
        return found;
    }
    // Changes a copy of the empire's options and hands it back through the UI context, so
    // ui.session must be set. The option belongs to the current game and has to be set again after
    // useGame.
    void setConfirm(bool on) {
        game::InterfaceOptions options = state().findEmpire(human())->interface_settings;
        options.confirm_scrap = on ? 1 : 0;
        ASSERT_TRUE(ui.setInterfaceOptions(options));
    }

    std::vector<game::VehicleId> ships;
    game::ObjectId home;
    // Shared by all windows of a test and cleared when one closes; a test that goes on to a fresh
    // window after a close needs it true again.
    bool open = true;
};

// Calls the text functions directly, without a window. The last argument selects the turn style:
// true gives the future wording for orders that wait, false the wording for something already
// done. Zero takes the plural, and the verb follows the count, as in "it first acts" against "they
// first act".
TEST(ScrapTexts, CountsAndTheWordsOfEachTurnStyle) {
    EXPECT_EQ(countText(1, "vehicle", "vehicles"), "1 vehicle");
    EXPECT_EQ(countText(0, "vehicle", "vehicles"), "0 vehicles");
    EXPECT_EQ(vehicleActionResult(game::VehicleAction::Analyze, 1, true),
              "1 vehicle will be analyzed when it first acts this turn.");
    EXPECT_EQ(vehicleActionResult(game::VehicleAction::Scrap, 2, true),
              "2 vehicles will be scrapped when they first act this turn.");
    EXPECT_EQ(vehicleActionResult(game::VehicleAction::SelfDestruct, 1, true),
              "1 vehicle will self-destruct when it first acts this turn.");
    EXPECT_EQ(vehicleActionResult(game::VehicleAction::Unmothball, 3, false), "3 vehicles back in service.");
    EXPECT_EQ(vehicleActionResult(game::VehicleAction::FireOn, 1, false), "1 vehicle destroyed.");
}

TEST_F(Scrap, OpenedForFacilitiesOnAForeignPlanetStartsAtTheFirstShipInTheModeItsPlaceAllows) {
    game::ObjectId foreign = testing::firstColonyOf(state(), testing::firstOfKind(state(), testing::kComputer));
    ASSERT_TRUE(foreign.isSome());
    ScreenArgs args;
    args.object = foreign.value;
    args.text = "facilities";

    // The first ship stands at the home colony: its facilities are shown.
    ScrapScreen atHome(args);
    // The constructor takes the mode from the text argument alone; the place is settled by the
    // first draw, which may still change the mode, as the second window shows.
    EXPECT_TRUE(atHome.facilitiesMode);
    frames(1, bodyOf(atHome));
    EXPECT_EQ(atHome.location, place());
    EXPECT_TRUE(atHome.facilitiesMode);
    // The foreign colony passed in is dropped in favour of the one at the ship's location.
    EXPECT_EQ(atHome.object, home);

    // Elsewhere, with no colony of ours: the vehicle mode.
    sendAway(ships[0]);
    ScrapScreen away(args);
    frames(1, bodyOf(away));
    EXPECT_EQ(away.location, vehicle(ships[0]).location);
    EXPECT_FALSE(away.facilitiesMode);
    // The two buttons belong to different modes, so finding one and missing the other shows that
    // the drawn controls changed along with the flag.
    EXPECT_NE(item("Order By Name"), nullptr);
    EXPECT_EQ(item("Scrap Facilities"), nullptr);
}

TEST_F(Scrap, FacilitiesAreScrappedFromTheHighestSlotAndCounted) {
    ASSERT_GE(colony().facilities.size(), 5U);
    std::vector<std::int32_t> expected = colony().facilities;
    // Slot 4 is erased before slot 1 because erasing shifts everything behind it: from a, b, c, d,
    // e this leaves a, c, d. The other way round, the old slot 4 would sit at 3 by the time it was
    // wanted. The window has to keep the same order when it sends its commands.
    expected.erase(expected.begin() + 4);
    expected.erase(expected.begin() + 1);
    ScreenArgs args;
    args.object = home.value;
    args.text = "facilities";
    ScrapScreen window(args);
    Body const body = bodyOf(window);
    frames(2, body);
    // Given in ascending order, so the descending commands checked below come from the window and
    // not from the input.
    window.selectedSlots = {1, 4};
    frames(1, body);
    click("Scrap Facilities", body);

    std::vector<game::cmd::Scrap> const scraps = given<game::cmd::Scrap>();
    ASSERT_EQ(scraps.size(), 2U);
    EXPECT_EQ(scraps[0].facility_slot, 4);
    EXPECT_EQ(scraps[1].facility_slot, 1);
    for (game::cmd::Scrap const& each : scraps) {
        // A facility command names a planet and a slot and leaves the vehicle empty; type_wide
        // false limits it to that one slot.
        EXPECT_TRUE(each.vehicle.isNone());
        EXPECT_EQ(each.facility_planet, home);
        EXPECT_FALSE(each.type_wide);
    }
    // Facilities go at once even in this simultaneous game, unlike vehicles, which is why the text
    // says "scrapped" and not "will be scrapped".
    EXPECT_EQ(colony().facilities, expected);
    EXPECT_EQ(window.status.text, "2 facilities scrapped.");
    EXPECT_FALSE(window.status.isError);
    EXPECT_TRUE(window.selectedSlots.empty());

    // A slot that is gone by the time it is scrapped is refused; the one
    // before it still goes.
    window.selectedSlots = {0, static_cast<std::int64_t>(colony().facilities.size())};
    window.scrapFacilities(ui);
    EXPECT_EQ(window.status.text, "1 facility scrapped.");
}

TEST_F(Scrap, AQuestionComesFirstWhenAskedForAndMothballNeverAsks) {
    setConfirm(true);
    ScrapScreen window = onShips();
    Body const body = bodyOf(window);
    select(window, {ships[0]});
    // Counted after the setup, so that the comparisons below see nothing but what the clicks add.
    std::size_t const before = commandsGiven();
    click("Scrap", body);
    EXPECT_EQ(commandsGiven(), before);
    EXPECT_NE(item("Yes"), nullptr);
    // Declining leaves the selection and the empty status line as they were, so the same action
    // can be started again without choosing anew.
    click("No", body);
    EXPECT_EQ(commandsGiven(), before);
    EXPECT_EQ(window.selectedVehicles, std::vector<game::VehicleId>{ships[0]});
    EXPECT_TRUE(window.status.text.empty());

    click("Scrap", body);
    click("Yes", body);
    ASSERT_EQ(given<game::cmd::Scrap>().size(), 1U);
    EXPECT_EQ(given<game::cmd::Scrap>()[0].vehicle, ships[0]);
    EXPECT_EQ(window.status.text, "1 vehicle will be scrapped when it first acts this turn.");

    // Uses the second ship because the first already has a scrap order waiting.
    window.selectedVehicles = {ships[1]};
    frames(1, body);
    // The question is still switched on, yet the command is there right after this one click, with
    // no Yes in between.
    click("Mothball", body);
    ASSERT_EQ(given<game::cmd::Mothball>().size(), 1U);
    EXPECT_EQ(given<game::cmd::Mothball>()[0], (game::cmd::Mothball{ships[1], true}));
    EXPECT_EQ(window.status.text, "1 vehicle will be mothballed when it first acts this turn.");
}

TEST_F(Scrap, InATurnBasedGameAShipIsMothballedAndBroughtBackAtOnceWithoutAQuestion) {
    // Comes before setConfirm and onShips: both work on the current session, and a later swap
    // would discard the option and leave the window with an id of the old game.
    useGame(false);
    setConfirm(true);
    ScrapScreen window = onShips();
    Body const body = bodyOf(window);
    select(window, {ships[0]});
    click("Mothball", body);
    EXPECT_EQ(window.status.text, "1 vehicle mothballed.");
    EXPECT_EQ(vehicle(ships[0]).status, game::kVehicleMothballed);
    // Another frame draws the buttons from the vehicle's changed status. The ship is still
    // selected, so Unmothball can be clicked without choosing it again.
    frames(1, body);
    EXPECT_TRUE(disabled("Mothball"));
    click("Unmothball", body);
    EXPECT_EQ(window.status.text, "1 vehicle back in service.");
    EXPECT_EQ(vehicle(ships[0]).status, game::kVehicleNormal);
}

TEST_F(Scrap, WithoutTheQuestionAnAnalysisIsGivenAtOnceInTheWordsOfTheTurnStyle) {
    for (bool const simultaneous : {true, false}) {
        SCOPED_TRACE(simultaneous ? "simultaneous" : "turn-based");
        // Each pass gets a new game, so the count of Analyze commands starts from zero and the
        // ship analyzed in the other pass does not matter.
        useGame(simultaneous);
        setConfirm(false);
        open = true;
        ScrapScreen window = onShips();
        Body const body = bodyOf(window);
        select(window, {ships[0]});
        click("Analyze", body);
        EXPECT_EQ(given<game::cmd::Analyze>().size(), 1U);
        EXPECT_EQ(window.status.text, simultaneous ? "1 vehicle will be analyzed when it first acts this turn."
                                                   : "1 vehicle analyzed.");
        // Taken apart at once in a turn-based game: gone from the list and the selection.
        frames(1, body);
        // In the simultaneous game the ship exists until it acts and stays selected, so the
        // selection is empty exactly when the game is turn-based.
        EXPECT_EQ(window.selectedVehicles.empty(), !simultaneous);
    }
}

TEST_F(Scrap, TheOrderIgnoresCaseFollowsClassOnEqualNamesAndAChangeEmptiesTheSelection) {
    // Clears the home sector of the sample ships, so the lists compared below hold nothing but the
    // four vehicles built here.
    for (game::VehicleId const each : ships) sendAway(each);
    // Zulu is added before Able, and its twin is built first, so an order by design index or by
    // age would put twinZ ahead of twinA. Only comparing class names gives the expected result.
    std::int32_t const zulu = addDesign("Zulu", "Frigate", {"Command Deck"});
    std::int32_t const alpha = addDesign("Able", "Frigate", {"Command Deck"});
    game::VehicleId const beta = build(zulu, "Beta");
    // The lower-case name tests the case rule: compared by character codes, "alpha" would follow
    // "Beta", since a is 97 and B is 66.
    game::VehicleId const small = build(alpha, "alpha");
    game::VehicleId const twinZ = build(zulu, "Twin");
    game::VehicleId const twinA = build(alpha, "Twin");
    ScreenArgs args;
    args.vehicle = beta.value;
    ScrapScreen window(args);
    Body const body = bodyOf(window);
    frames(2, body);
    EXPECT_EQ(window.listedVehicles(ui), (std::vector<game::VehicleId>{small, beta, twinA, twinZ}));

    window.selectedVehicles = {beta, small};
    click("Order By Name", body);  // the order it has already
    EXPECT_EQ(window.selectedVehicles.size(), 2U);
    click("Order By Class", body);
    EXPECT_TRUE(window.sortByClass);
    EXPECT_TRUE(window.selectedVehicles.empty());
    // Able comes before Zulu, and names decide within a class: alpha and Twin of the Able class,
    // then Beta and Twin of the Zulu class.
    EXPECT_EQ(window.listedVehicles(ui), (std::vector<game::VehicleId>{small, twinA, beta, twinZ}));
}

TEST_F(Scrap, AGroupOfFiveFightersIsListedCountedAndScrappableButNeverMothballed) {
    game::VehicleId const wasps = fighters(5);
    ScrapScreen window = onShips();
    Body const body = bodyOf(window);
    frames(2, body);
    ASSERT_NE(item("Wasp (x5)"), nullptr);
    click("Wasp (x5)", body);
    EXPECT_EQ(window.selectedVehicles, std::vector<game::VehicleId>{wasps});
    // The check returns a value, the reason, when it refuses, so has_value() being true means the
    // engine will not mothball the group.
    ASSERT_TRUE(game::checkVehicleAction(*session->rules, state(), human(), vehicle(wasps),
                                         game::VehicleAction::Mothball, -1, false)
                    .has_value());
    // This click adds the ship to the selection and leaves the group in it, so the buttons now
    // have to suit both. Scrap fits each of them, while the group alone is enough to disable
    // Mothball.
    click(vehicle(ships[0]).name, body);
    frames(1, body);
    EXPECT_FALSE(disabled("Scrap"));
    EXPECT_TRUE(disabled("Mothball"));
    EXPECT_FALSE(disabled("Select None"));
}

TEST_F(Scrap, FireOnIsDisabledWhenTheEngineRefusesItForOneOfTheSelection) {
    // Leaves ships[0] without the other ship that could fire on it, while the unarmed picket built
    // next still has ships[0] beside it.
    sendAway(ships[1]);
    game::VehicleId const picket = build(addDesign("Picket", "Frigate", {"Command Deck"}), "Picket");
    ScrapScreen window = onShips();
    Body const body = bodyOf(window);
    frames(2, body);
    // The picket has an armed ship beside it; the armed ship has no other.
    window.selectedVehicles = {picket};
    frames(1, body);
    EXPECT_FALSE(disabled("Fire On"));
    ASSERT_TRUE(game::checkVehicleAction(*session->rules, state(), human(), vehicle(ships[0]),
                                         game::VehicleAction::FireOn, -1, false)
                    .has_value());
    // The picket alone enabled the button, so adding the armed ship is what disables it: one
    // refusal in the selection is enough.
    window.selectedVehicles = {picket, ships[0]};
    frames(1, body);
    EXPECT_TRUE(disabled("Fire On"));
}

TEST_F(Scrap, ARefusedRetrofitIsListedWithItsReasonAndChoosingItShowsTheRefusal) {
    setConfirm(false);
    // A copy of the ship's own design less its last part, which gives a retrofit target close to
    // the present design. Clearing the obsolete mark keeps the copy from inheriting it.
    game::Design lighter = state().designs[static_cast<std::size_t>(vehicle(ships[0]).design)];
    ASSERT_GE(lighter.entries.size(), 2U);
    lighter.name = "Lighter";
    lighter.obsolete = 0;
    lighter.entries.pop_back();
    std::int32_t const design = state().addDesign(std::move(lighter));
    // With nothing in store the retrofit cannot be paid for, which produces the refusal expected
    // below.
    state().findEmpire(human())->stored = game::Resources{};

    ScrapScreen window = onShips();
    Body const body = bodyOf(window);
    select(window, {ships[0]});
    click("Retrofit", body);
    frames(1, body);
    RetrofitChoice const* offered = nullptr;
    for (RetrofitChoice const& choice : window.retrofitChoices) {
        // Matched by design index, not by name. The pointer refers into the window's own list, so
        // it is used before another frame can rebuild that list.
        if (choice.design == design) offered = &choice;
    }
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->refusal, "Not enough resources for the retrofit");
    EXPECT_FALSE(offered->size.empty());
    // Its reason is the row's tooltip.
    ImVec2 const row = centreOf("Lighter");
    // Dear ImGui takes queued pointer events at the start of a frame, so the hover and its tooltip
    // need frames after this. The window name looked up next is the one the library gives its
    // first tooltip.
    ImGui::GetIO().AddMousePosEvent(row.x, row.y);
    frames(2, body);
    ImGuiWindow const* const tooltip = ImGui::FindWindowByName("##Tooltip_00");
    ASSERT_NE(tooltip, nullptr);
    EXPECT_TRUE(tooltip->Active || tooltip->WasActive);
    std::size_t const before = commandsGiven();
    // The refused row can still be clicked; the click gives no command and puts the reason from
    // the row into the status line.
    click("Lighter", body);
    EXPECT_EQ(commandsGiven(), before);
    EXPECT_TRUE(window.status.isError);
    EXPECT_EQ(window.status.text, "Not enough resources for the retrofit");
    frames(1, body);
    EXPECT_EQ(item("Lighter"), nullptr);  // the picker closed
}

TEST_F(Scrap, ARefusalForOneVehicleDoesNotStopTheOthers) {
    game::VehicleId const wasps = fighters(3);
    ScrapScreen window = onShips();
    frames(2, bodyOf(window));
    // The group that is refused stands between two ships that are not, so a loop ending at the
    // first refusal would give one command instead of two. The action is called directly because
    // the button is disabled for such a selection.
    window.selectedVehicles = {ships[0], wasps, ships[1]};
    window.actOnVehicles(ui, game::VehicleAction::Mothball, -1);
    std::vector<game::cmd::Mothball> const mothballs = given<game::cmd::Mothball>();
    ASSERT_EQ(mothballs.size(), 2U);
    // One success is enough for a normal status, and the refused group is left out of the count.
    // When everything is refused, as below, the engine's reason is shown as an error.
    EXPECT_FALSE(window.status.isError);
    EXPECT_EQ(window.status.text, "2 vehicles will be mothballed when they first act this turn.");

    window.selectedVehicles = {wasps};
    window.actOnVehicles(ui, game::VehicleAction::Mothball, -1);
    EXPECT_TRUE(window.status.isError);
    EXPECT_EQ(window.status.text, "Units cannot be mothballed");
}

}  // namespace
}  // namespace vastrel::client::classic
