// The Combat Simulator drawn frame by frame without a window over a game of
// the sample data set: what it lists and offers, adding and removing, the
// field kept for "again", the sandbox it opens and drops, and its hiding
// behind a held battle. The real game never changes but by the player's
// own interface option.

#include "client/classic/windows/combat/combat_simulator_screen.h"
#include "client/classic/windows/combat/simulator_field.h"
#include "client/classic/windows/parts/simulator_flags.h"
#include "client/classic/windows/parts/simulator_sandbox.h"

#include "combat_window_frames.h"

#include "client/classic/session/tactical_handover.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vastrel::client::classic::testing {
namespace {

using game::combat::SimulatorItem;

// Draws the simulator window over a live session without a real display and checks its field, its
// messages and the windows it asks to open. A test adds designs to the session's state, draws a
// frame so the window has its field and its items are recorded, then sets the field or clicks
// items by name. Begin leads to a battle held by the session, while the cargo and fleet buttons
// lead to a sandbox with a session of its own. The sandbox, the last tactical field and the last
// start flag are reached through free functions and outlive a window, so the fixture clears them
// when a test ends.
class Simulator : public CombatWindowFrames {
protected:
    // The base fixture defaults to the strategic combat screen, and frame() copies this value to
    // ui.currentScreen before drawing.
    Simulator() { kind = ScreenId::CombatSimulator; }
    // This body runs before the members are destroyed, so the sandbox goes while the window and
    // the session still exist. Anything left here would be seen by the next test in the same
    // process.
    ~Simulator() override {
        dropSimulatorSandbox();
        lastTacticalField().reset();
        lastStartWasTactical() = false;
    }

    // A design of the first hull of the type, armed with the first direct
    // fire weapon when asked.
    std::int32_t design(game::VehicleType type, std::string name, bool armed, game::EmpireId owner) {
        game::Rules const& rules = *session->rules;
        std::int32_t hull = -1;
        // The hull test in the loop condition stops the search at the first match; hull stays -1
        // when the data set has no such type.
        for (std::size_t i = 0; i < rules.vehicleSizes.size() && hull < 0; ++i)
            if (rules.vehicleSizes[i].vehicleType == type) hull = static_cast<std::int32_t>(i);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_GE(hull, 0);
        game::Design made;
        made.owner = owner;
        made.name = std::move(name);
        made.hull = hull;
        // An unarmed design skips the loop entirely, and an armed one leaves it as soon as one
        // entry is in, so a design has at most one weapon.
        for (std::size_t i = 0; i < rules.components.size() && armed && made.entries.empty(); ++i)
            if (rules.components[i].weapon.type == game::WeaponType::DirectFire)
                made.entries.push_back(game::DesignEntry{static_cast<std::int32_t>(i), -1});
        // The returned number is also the design's index in state.designs, which the obsolete test
        // relies on.
        return session->state.addDesign(std::move(made));
    }

    // The count keeps its default. Items put straight into the field stay separate, while addItem
    // joins those of one design and side.
    static SimulatorItem ships(std::int32_t design, std::int32_t side) {
        SimulatorItem item;
        item.design = design;
        item.side = side;
        return item;
    }

    // Built before SetUp starts the session, so the field is not to be relied on until the first
    // frame. As a member of the derived class it is destroyed before the base's ui and session.
    std::unique_ptr<CombatSimulatorScreen> window = std::make_unique<CombatSimulatorScreen>(ScreenArgs{});
};

TEST_F(Simulator, AnEmptyFieldOpensNoSandboxAndTheHundredAndFirstUnitIsRefused) {
    std::int32_t const fighter = design(game::VehicleType::Fighter, "Gnat", true, human);
    ASSERT_TRUE(frame(*window));
    EXPECT_EQ(window->field.sides.size(), 10u) << "the default field";
    // click() tells whether the window stays open, so true here means the refusal leaves it
    // usable.
    EXPECT_TRUE(click(*window, "Change Cargo"));
    EXPECT_EQ(window->message, "Add some items first.");
    EXPECT_TRUE(click(*window, "Fleets For Plr"));
    EXPECT_EQ(window->message, "Add some items first.");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(simulatorSandbox(), nullptr);

    // A hundred adds of one design on one side make a single item with count 100. They also clear
    // the earlier refusal from the message; the next add is refused and leaves the count at 100.
    for (int i = 0; i < 100; ++i) window->addItem(ui, ships(fighter, 0));
    EXPECT_EQ(window->message, "");
    ASSERT_EQ(window->field.items.size(), 1u);
    EXPECT_EQ(window->field.items[0].count, 100);
    window->addItem(ui, ships(fighter, 0));
    EXPECT_EQ(window->message, "No more of that can be added.");
    EXPECT_EQ(window->field.items[0].count, 100);
}

TEST_F(Simulator, AgainRestoresTheFieldOfTheTacticalBeginOnceAndDemoShowsTheSample) {
    std::int32_t const lancer = design(game::VehicleType::Ship, "Lancer", true, human);
    ASSERT_TRUE(frame(*window));
    // Something on sides 0 and 1 lets the battle start. The copy below is taken before Begin
    // because the window is destroyed before the comparison.
    window->field.items = {ships(lancer, 0), ships(lancer, 1)};
    game::combat::SimulatorSetup const begun = window->field;
    EXPECT_FALSE(click(*window, "Begin")) << "a tactical start closes the window";
    ASSERT_TRUE(session->tacticalBattle);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().first, ScreenId::TacticalCombat);
    EXPECT_TRUE(lastStartWasTactical());
    window.reset();
    // The battle has to end before a new window is drawn, since the simulator hides while the
    // session holds one.
    session->finishTacticalBattle();

    ScreenArgs again;
    again.text = "again";
    window = std::make_unique<CombatSimulatorScreen>(again);
    // Checked before any frame is drawn: the constructor itself takes the kept field and resets
    // the flag, and the first frame then shows that field.
    EXPECT_FALSE(lastStartWasTactical()) << "cleared by every new window";
    EXPECT_FALSE(lastTacticalField());
    ASSERT_TRUE(frame(*window));
    EXPECT_EQ(window->field, begun);

    window = std::make_unique<CombatSimulatorScreen>(again);
    ASSERT_TRUE(frame(*window));
    EXPECT_EQ(window->field, defaultSimulatorField(human)) << "kept for one window only";

    ScreenArgs demo;
    demo.text = "demo";
    window = std::make_unique<CombatSimulatorScreen>(demo);
    ASSERT_TRUE(frame(*window));
    EXPECT_EQ(window->field, sampleSimulatorField(*session->rules, session->state, human));
    EXPECT_FALSE(window->field.items.empty()) << "the player's warships on either side";
}

TEST_F(Simulator, AFailedBeginKeepsTheFieldAndForgetsIt) {
    ASSERT_TRUE(frame(*window));
    // The default field has sides but no items, so Begin is refused, the window stays open and
    // nothing is kept for a later "again".
    EXPECT_TRUE(click(*window, "Begin"));
    EXPECT_EQ(window->message, "At least one side needs something on the field.");
    EXPECT_FALSE(lastTacticalField());
    EXPECT_FALSE(session->tacticalBattle);
}

TEST_F(Simulator, NoObsoleteHidesOnlyThePlayersOwnObsoleteDesigns) {
    // Picks an empire other than the human: 1 when the human is 0, otherwise 0.
    game::EmpireId const other = game::EmpireId{human.value == 0 ? 1 : 0};
    std::int32_t const old = design(game::VehicleType::Ship, "Old Hull", false, human);
    std::int32_t const theirs = design(game::VehicleType::Ship, "Their Hull", false, other);
    session->state.designs.edit()[static_cast<std::size_t>(old)].obsolete = 1;
    session->state.designs.edit()[static_cast<std::size_t>(theirs)].obsolete = 1;
    session->state.empires[static_cast<std::size_t>(human.value)].knowledge.markDesignSeen(theirs, 0);
    // Builds the choices afresh at each call, so it sees changes to the state; an empty string
    // means the design is not listed.
    auto const listed = [&](std::int32_t id) {
        for (SimulatorChoice const& choice : simulatorChoices(*session->rules, session->state, human))
            if (choice.design == id) return choice.name;
        return std::string();
    };
    EXPECT_EQ(listed(old), "Old Hull");
    std::string const otherName = session->state.empires[static_cast<std::size_t>(other.value)].name;
    EXPECT_EQ(listed(theirs), "Their Hull (" + otherName + ")");

    ASSERT_TRUE(frame(*window));
    EXPECT_TRUE(click(*window, "No Obsolete"));
    // The option lives in the empire's settings, and simulatorChoices reads it from the state it
    // is given, without knowing the window.
    EXPECT_EQ(session->state.empires[static_cast<std::size_t>(human.value)].interface_settings.simulator_no_obsolete, 1);
    EXPECT_EQ(listed(old), "") << "the player's own obsolete design";
    EXPECT_EQ(listed(theirs), "Their Hull (" + otherName + ")") << "another's stays";
}

TEST_F(Simulator, ALeftClickOnAGroupRowRemovesTheGroupAndARightClickOnAnItemOnlyReports) {
    // The names are chosen to sort to the front of the item list, so that the first row is the
    // wasp.
    std::int32_t const wasp = design(game::VehicleType::Fighter, "Aaa Wasp", true, human);
    std::int32_t const hornet = design(game::VehicleType::Fighter, "Aab Hornet", true, human);
    ASSERT_TRUE(frame(*window));
    window->addItem(ui, ships(wasp, 0));
    window->addItem(ui, ships(wasp, 0));
    window->addItem(ui, ships(hornet, 0));
    ASSERT_EQ(window->field.items.size(), 2u);
    // Another frame records tags for the list as it stands after the adds; the rectangles below
    // come from it.
    ASSERT_TRUE(frame(*window));
    auto const tagRect = [](std::string_view text) {
        for (script::UiItem const& each : script::recordedTags())
            if (each.text == text) return each.rect;
        ADD_FAILURE() << text;
        return script::Rect{};
    };
    ImGuiIO& io = ImGui::GetIO();
    // Move, button down and button up get a frame each, as in click(), but at a bare point and
    // with either button. The pointer is then moved away so it hovers over nothing in later
    // frames.
    auto const press = [&](ImVec2 point, ImGuiMouseButton button) {
        io.AddMousePosEvent(point.x, point.y);
        EXPECT_TRUE(frame(*window));
        io.AddMouseButtonEvent(button, true);
        EXPECT_TRUE(frame(*window));
        io.AddMouseButtonEvent(button, false);
        EXPECT_TRUE(frame(*window));
        io.AddMousePosEvent(-1000, -1000);
    };
    script::Rect const list = tagRect("combat-simulator:vehicles");
    // Ten pixels below the top lands in the first row. Wasps and hornets are both fighters and
    // share that row, so one click removes two items.
    press(ImVec2((list.left + list.right) / 2, list.top + 10), ImGuiMouseButton_Left);
    EXPECT_TRUE(window->field.items.empty()) << "both designs' items of the fighters' row";

    // Many rows carry this tag, and tagRect returns the first match, which is the first item in
    // the list.
    script::Rect const first = tagRect("combat-simulator:items:other");
    press(ImVec2((first.left + first.right) / 2, (first.top + first.bottom) / 2), ImGuiMouseButton_Right);
    EXPECT_TRUE(window->field.items.empty()) << "a right click never adds";
    EXPECT_EQ(window->designReport.design, wasp) << "the first item by name";
}

TEST_F(Simulator, TheSandboxsResultsComeBackAndItGoesWithTheWindow) {
    std::int32_t const lancer = design(game::VehicleType::Ship, "Lancer", true, human);
    ASSERT_TRUE(frame(*window));
    window->field.items = {ships(lancer, 0), ships(lancer, 1)};
    // Side 1 is chosen before the click, and the sandbox is opened for that side.
    window->owner = 1;
    EXPECT_TRUE(click(*window, "Fleets For Plr"));
    ASSERT_NE(simulatorSandbox(), nullptr);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().first, ScreenId::FleetTransfer);
    EXPECT_EQ(simulatorSandbox()->state.side, 1);
    // This reference is good only while the sandbox exists, so it must not be used after the frame
    // that drops it.
    ClassicSession& inside = *simulatorSandbox()->session;
    game::cmd::CreateFleet fleet;
    fleet.name = "Pack";
    // Takes the first vehicle built from item 1, the lancer on side 1. That is why items[1] later
    // points to fleet 0, the one fleet brought back.
    fleet.members = {simulatorSandbox()->state.simulation.itemVehicles.at(1).at(0)};
    fleet.location = simulatorSandbox()->state.simulation.location;
    ASSERT_TRUE(inside.submit(fleet).ok);

    // Results are not taken while the sandbox is open. Closing it leaves it in place until the
    // window's next frame copies the results and drops it.
    EXPECT_TRUE(frame(*window));
    EXPECT_NE(simulatorSandbox(), nullptr) << "its window is still open";
    closeSimulatorSandbox();
    EXPECT_TRUE(frame(*window));
    EXPECT_EQ(simulatorSandbox(), nullptr) << "results taken, sandbox dropped";
    ASSERT_EQ(window->field.fleets.size(), 1u);
    EXPECT_EQ(window->field.fleets[0].name, "Pack");
    EXPECT_EQ(window->field.items[1].fleet, 0);

    EXPECT_TRUE(click(*window, "Change Cargo"));
    ASSERT_NE(simulatorSandbox(), nullptr);
    window.reset();  // the close box
    EXPECT_EQ(simulatorSandbox(), nullptr) << "nobody left to take its results";
    window = std::make_unique<CombatSimulatorScreen>(ScreenArgs{});
    ASSERT_TRUE(frame(*window));
    EXPECT_EQ(simulatorSandbox(), nullptr);
    window->field.items = {ships(lancer, 0)};
    EXPECT_TRUE(click(*window, "Change Cargo"));
    ASSERT_NE(simulatorSandbox(), nullptr);
    // The window object still exists after Cancel, so the sandbox is dropped by the cancelling
    // itself and not by the destructor.
    EXPECT_FALSE(click(*window, "Cancel"));
    EXPECT_EQ(simulatorSandbox(), nullptr);
}

TEST_F(Simulator, ItShowsWhatItHoldsAndHidesBehindAHeldBattle) {
    std::int32_t const lancer = design(game::VehicleType::Ship, "Lancer", true, human);
    ASSERT_TRUE(frame(*window));
    // Three items on sides 0, 2 and 2 give two owners and three items. The tag counts sides from
    // one, so owner 2 reads as race-3.
    window->field.items = {ships(lancer, 0), ships(lancer, 2), ships(lancer, 2)};
    window->owner = 2;
    ASSERT_TRUE(frame(*window));
    EXPECT_TRUE(ui.simulator.shown);
    EXPECT_EQ(ui.simulator.owners, 2u);
    EXPECT_EQ(ui.simulator.items, 3u);
    EXPECT_EQ(ui.simulator.owner, "race-3");
    EXPECT_TRUE(tagged("combat-simulator:owners:race-3"));
    EXPECT_TRUE(tagged("combat-simulator:begin"));

    EXPECT_TRUE(click(*window, "Strategic"));
    EXPECT_FALSE(window->tactical);
    EXPECT_TRUE(click(*window, "Begin")) << "a strategic start keeps the window";
    ASSERT_TRUE(session->tacticalBattle);
    EXPECT_EQ(opened.back().first, ScreenId::StrategicCombat);
    EXPECT_FALSE(lastTacticalField()) << "kept for tactical starts only";
    // While the battle is held, draw still reports the window as open but shows nothing; the field
    // is kept, and the first frame after the battle ends shows it again.
    EXPECT_TRUE(frame(*window));
    EXPECT_FALSE(ui.simulator.shown) << "hidden behind the battle";
    EXPECT_FALSE(drawn("Begin"));
    EXPECT_EQ(window->field.items.size(), 3u);
    session->finishTacticalBattle();
    EXPECT_TRUE(frame(*window));
    EXPECT_TRUE(ui.simulator.shown);
}

}  // namespace
}  // namespace vastrel::client::classic::testing
