// The mods' orders in the main window: which the selection offers (the
// engine's offer), the menu of them, each kind of argument asked for and
// the command that gives the order through the session, with the notices
// the player reads. The signals test mod declares the orders; a stand-in
// runner takes every order the engine hands on.
#include "client/classic/main_window_orders.h"
#include "client/classic/signals_mod.h"

#include "client/classic/reports/met_empires.h"
#include "script/json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::Sector;
using game::VehicleId;
using ::vastrel::script::Value;
using testing::givenModOrders;
using testing::kHome;
using testing::kOther;
using testing::kThird;
using testing::kViewer;
using Labels = std::vector<std::string>;

// Each test lays out empires, ships, fleets and planets in state, calls start(), sets the window's
// selection fields directly and reads back what is offered. A started order then asks for its
// arguments one after another, by number entry, choice list or map pick, and pendingModOrder holds
// it until it is given or dropped. What reaches the runner is read from givenModOrders(), what the
// player reads from orderMessage. Changes made after start() go through session->state, or start()
// is called again.
constexpr Sector kHere{3, 3};
constexpr Sector kEmpty{6, 6};

// Built on first use and then shared by the tests of this program. The rules are const, so one
// test cannot change them for the next.
std::shared_ptr<game::Rules const> const& signalsRules() {
    static std::shared_ptr<game::Rules const> const rules = testing::rulesWithSignals();
    return rules;
}

class ModOrders : public testing::MainWindowOrders {
protected:
    ModOrders() {
        rulesHeld = signalsRules();
        // Without recorded mods the window offers nothing, however many orders the rules declare;
        // the first test clears this list to show it.
        state.mods = testing::signalsModRefs();
        for (game::Empire& empire : state.empires) {
            // Everyone has met everyone here, so the empire lists below leave one out just where a
            // test makes it dead or unmet.
            for (game::Relation& relation : empire.relations) relation.contact = 1;
        }
    }

    // Joins target kind and order name, so "hail" aimed at an empire reads "empire:hail". The
    // sequence is kept, and comparing with a whole list checks the order of the offers as well as
    // their presence.
    [[nodiscard]] Labels offered() const {
        Labels labels;
        for (ModOrderChoice const& choice : window.modOrderChoices(ui)) {
            labels.push_back(choice.target.kind + ":" + choice.order.name);
        }
        return labels;
    }

    // The order of that name among the selection's, started.
    void startOrder(std::string_view name) {
        // The choices are worked out from the current selection, so a test must set vehicle, fleet
        // or object before it starts an order by name.
        for (ModOrderChoice const& choice : window.modOrderChoices(ui)) {
            if (choice.order.name == name) {
                window.startModOrder(ui, choice);
                return;
            }
        }
        // FAIL leaves this helper and not the test that called it, so the test runs on with no
        // order started.
        FAIL() << "no order " << name;
    }

    // The salvo started and its power typed in, as the entry answers.
    void salvoOfPower(std::int64_t power) {
        startOrder("salvo");
        // Closing the entry by hand and answering directly skips the entry's own handling of the
        // number. That is how a power of 12 can get as far as the order's range check.
        window.modEntry.reset();
        window.answerModArgument(ui, Value(power));
    }

    // What the one given order carried as its arguments.
    [[nodiscard]] static Value givenArguments() {
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. The check for an empty list then keeps front() from being called on nothing.
        EXPECT_EQ(givenModOrders().commands.size(), 1U);
        if (givenModOrders().commands.empty()) return Value();
        auto parsed = ::vastrel::script::parseJson(givenModOrders().commands.front().args, 8);
        // Text that does not parse becomes an empty Value, which makes the caller's comparison
        // fail instead of ending the test run.
        return parsed ? parsed.value() : Value();
    }

    // A member, so it is made and destroyed with each test's fixture. The counts of given orders
    // rely on a test starting with none.
    testing::KeptModOrders kept;
};

TEST_F(ModOrders, AGameWithoutRecordedModsOffersNone) {
    state.mods.clear();
    start();
    EXPECT_TRUE(window.modOrderChoices(ui).empty());
    EXPECT_FALSE(window.hasModOrders(ui));
    // Opening the menu with nothing to offer must not leave an empty list on the screen.
    window.openModOrders(ui);
    EXPECT_FALSE(window.choiceList);
}

TEST_F(ModOrders, AForeignVehicleOffersItsOwnersOrdersThenTheEmpiresUnderHeadings) {
    VehicleId const foreign = ship(kHere, kOther);
    start();
    window.vehicle = foreign;
    EXPECT_EQ(offered(), (Labels{"empire:hail", "self:salvo", "self:census"}));
    EXPECT_TRUE(window.hasModOrders(ui));
    window.openModOrders(ui);
    ASSERT_TRUE(window.choiceList);
    EXPECT_EQ(window.choiceList->title, "Mod Orders");
    EXPECT_EQ(window.choiceList->prompt, "Orders of the game's mods");
    EXPECT_FALSE(window.choiceList->onCancel);
    // Headings take rows of their own, so the three orders fill five rows: row 1 is the hail, row
    // 3 the salvo and row 4 the census. The indexes used with choices[] and choose() count the
    // headings too.
    EXPECT_EQ(choiceLabels(), (Labels{"Their empire", "Hail (en)", "Your empire", "Fire Salvo", "Census"}));
    // A heading has no action, which is what sets it apart from an order's row.
    EXPECT_FALSE(window.choiceList->choices[0].action);
    EXPECT_EQ(window.choiceList->choices[3].description, "Fires on a fleet with the power chosen.");
    // The target is the ship's owner and not the ship, so the command below names an empire and
    // leaves vehicle, fleet and planet unset although a vehicle is selected.
    EXPECT_EQ(window.modOrderChoices(ui)[0].target, (ModOrderTarget{"empire", kOther.value}));

    // An order without arguments is given as soon as it is chosen.
    choose(1);
    ASSERT_EQ(givenModOrders().commands.size(), 1U);
    game::cmd::ModCommand const& given = givenModOrders().commands.front();
    EXPECT_EQ(given.mod, "signals");
    EXPECT_EQ(given.name, "hail");
    EXPECT_EQ(given.empire, kOther);
    EXPECT_TRUE(given.vehicle.isNone() && given.fleet.isNone() && given.planet.isNone());
    EXPECT_EQ(given.args, "");
    EXPECT_EQ(window.orderMessage, "Hail (en): given");
    EXPECT_FALSE(window.pendingModOrder);
}

TEST_F(ModOrders, OwnVehiclesFleetsColoniesAndTagsEachOfferTheirOwn) {
    VehicleId const member = ship(kHere);
    VehicleId const loner = ship(kHere);
    game::FleetId const group = fleet(kViewer, "Home Guard", {member});
    game::ObjectId const mine = object(game::kObjectPlanet, kEmpty, "Terra", "Small");
    settle(mine, kViewer);
    game::ObjectId const theirs = object(game::kObjectPlanet, Sector{1, 1}, "Vulcan", "Small");
    settle(theirs, kOther);
    start();

    // The ship is selected together with its fleet, and the fleet's order replaces the ship's own.
    // Once the fleet is cleared, the same ship offers scan and refit.
    window.vehicle = member;
    window.fleet = group;
    EXPECT_EQ(offered(), (Labels{"fleet:muster", "self:salvo", "self:census"}));
    window.fleet.reset();
    EXPECT_EQ(offered(), (Labels{"vehicle:scan", "vehicle:refit", "self:salvo", "self:census"}));
    window.vehicle = loner;
    // The same kind of ship offers no vehicle orders once it is tagged, even when it is the one
    // tagged; the empire's own orders remain.
    window.tags = {loner};
    EXPECT_EQ(offered(), (Labels{"self:salvo", "self:census"}));
    window.tags.clear();
    window.vehicle.reset();
    window.object = mine;
    EXPECT_EQ(offered(), (Labels{"colony:survey", "self:salvo", "self:census"}));
    window.object = theirs;
    EXPECT_EQ(offered(), (Labels{"empire:hail", "self:salvo", "self:census"}));
}

TEST_F(ModOrders, ANumberThenAFleetPickedOnTheMapGivesTheOrder) {
    VehicleId const first = ship(kHere);
    VehicleId const second = ship(kHere);
    game::FleetId const group = fleet(kViewer, "Strike", {first, second});
    start();
    startOrder("salvo");
    ASSERT_TRUE(window.pendingModOrder);
    ASSERT_TRUE(window.modEntry);
    EXPECT_EQ(window.modEntry->title, "Fire Salvo");
    EXPECT_EQ(window.modEntry->prompt, "Power (1 to 9)");
    EXPECT_TRUE(window.modEntry->number);
    EXPECT_EQ(window.modEntry->value, 1);
    window.modEntry.reset();
    // Answering the number moves straight on to the next argument, which here is a pick on the
    // map.
    window.answerModArgument(ui, Value(3));

    // The translation of the argument's key wins over the style's label.
    EXPECT_EQ(window.pick, MainWindow::Pick::Location);
    EXPECT_EQ(window.pickPrompt, "Fire Salvo: pick Fleet to fire on on the map");
    // Two vehicles of one fleet: the fleet once, answered without a list.
    window.completePick(ui, game::Location{kHome, kHere});
    EXPECT_FALSE(window.choiceList);
    EXPECT_FALSE(window.pendingModOrder);
    EXPECT_EQ(window.orderMessage, "Fire Salvo: given") << window.orderMessage;
    // The picked fleet travels as the argument "target". The command's own fleet field stays
    // unset, since the order is aimed at the player's empire and not at a fleet.
    EXPECT_EQ(givenArguments(), Value(Value::Map{{"power", Value(3)}, {"target", Value(group.value)}}));
    EXPECT_TRUE(givenModOrders().commands.front().fleet.isNone());
}

TEST_F(ModOrders, AnOutOfRangeNumberARefusalAndAnEmptySectorAreTold) {
    start();
    salvoOfPower(12);
    // The empty sector ends the order at the pick, so the player hears about the missing fleet and
    // not about the power of 12, which is checked later.
    window.completePick(ui, game::Location{kHome, kEmpty});
    EXPECT_EQ(window.orderMessage, "Fire Salvo: no fleet there");
    EXPECT_FALSE(window.pendingModOrder);

    VehicleId const alone = ship(kHere);
    game::FleetId const group = fleet(kViewer, "Lone", {alone});
    // Started again so that the window sees the fleet just added to state.
    start();
    salvoOfPower(12);
    window.pickModArgument(ui, game::Location{kHome, kHere});
    // The range is checked when the last argument is in: 12 lies outside 1 to 9, and the order
    // never reaches the runner.
    EXPECT_EQ(window.orderMessage, "Fire Salvo: 'power' should be 1 to 9");
    EXPECT_TRUE(givenModOrders().commands.empty());

    givenModOrders().refusal = "The signals are jammed";
    salvoOfPower(2);
    window.pickModArgument(ui, game::Location{kHome, kHere});
    EXPECT_EQ(window.orderMessage, "The signals are jammed");
    // A refused order has still been handed on, so it is recorded, and the runner's own words take
    // the place of "given". The count of one also shows that the order with power 12 was not
    // passed along.
    ASSERT_EQ(givenModOrders().commands.size(), 1U);
    // Compared as raw text, which fixes the sequence of the keys and the lack of blanks as well as
    // the values.
    EXPECT_EQ(givenModOrders().commands.front().args,
              "{\"power\":2,\"target\":" + std::to_string(group.value) + "}");
}

TEST_F(ModOrders, AnotherOrderTakesThePlaceOfOneWaitingForAPick) {
    start();
    salvoOfPower(5);
    ASSERT_EQ(window.pick, MainWindow::Pick::Location);
    startOrder("census");
    // Both the pick and its action must go, or the next click on the map would answer the salvo
    // that was replaced.
    EXPECT_EQ(window.pick, MainWindow::Pick::None);
    EXPECT_FALSE(window.pickAction);
    ASSERT_TRUE(window.pendingModOrder);
    EXPECT_EQ(window.pendingModOrder->choice.order.name, "census");
    EXPECT_TRUE(window.choiceList);
}

TEST_F(ModOrders, YesNoAndChoiceListsMarkTheirDefaults) {
    VehicleId const scout = ship(kHere);
    start();
    window.vehicle = scout;
    startOrder("scan");
    ASSERT_TRUE(window.choiceList);
    EXPECT_EQ(window.choiceList->title, "Scan");
    EXPECT_EQ(window.choiceList->prompt, "loud");
    EXPECT_EQ(choiceLabels(), (Labels{"Yes", "No"}));
    // The marked row is the default: "No" for the yes-or-no question. Choosing row 0 therefore
    // gives true, a value other than the default, and the result shows that the answer was used.
    EXPECT_EQ(currentChoices(), (std::vector<bool>{false, true}));
    choose(0);
    ASSERT_TRUE(window.choiceList);
    EXPECT_EQ(window.choiceList->prompt, "Note");
    EXPECT_EQ(choiceLabels(), (Labels{"hello", "bye"}));
    EXPECT_EQ(currentChoices(), (std::vector<bool>{true, false}));
    choose(1);
    EXPECT_EQ(window.orderMessage, "Scan: given");
    EXPECT_EQ(givenModOrders().commands.front().vehicle, scout);
    EXPECT_EQ(givenArguments(), Value(Value::Map{{"loud", Value(true)}, {"note", Value("bye")}}));
}

TEST_F(ModOrders, EmpiresOfferedAreOwnThenMetLivingOnesAndAColonyPickNeedsAColony) {
    state.empires[static_cast<std::size_t>(kThird.value)].alive = 0;
    // A planet that is never settled, so the later pick finds a planet in the sector but no
    // colony.
    object(game::kObjectPlanet, kEmpty, "Bare", "Small");
    start();
    startOrder("census");
    ASSERT_TRUE(window.choiceList);
    EXPECT_EQ(window.choiceList->title, "Census");
    // The third empire is missing because it is dead, though it has been met. With "(none)" in row
    // 0, choose(2) picks Empire 1.
    EXPECT_EQ(choiceLabels(), (Labels{"(none)", "Empire 0", "Empire 1"}));
    choose(2);
    EXPECT_EQ(window.pick, MainWindow::Pick::Location);
    window.completePick(ui, game::Location{kHome, kEmpty});
    EXPECT_EQ(window.orderMessage, "Census: no colony there");
    EXPECT_FALSE(window.pendingModOrder);
    EXPECT_TRUE(givenModOrders().commands.empty());
}

TEST_F(ModOrders, ADesignStepWithoutDesignsHasNothingToChoose) {
    VehicleId const scout = ship(kHere);
    // With every design obsolete the list would be empty, so the order is dropped with a message
    // instead of waiting for an answer that cannot be given.
    for (game::Design& design : state.designs.edit()) design.obsolete = 1;
    start();
    window.vehicle = scout;
    startOrder("refit");
    EXPECT_FALSE(window.choiceList);
    EXPECT_EQ(window.orderMessage, "Refit: nothing to choose for plan");
    EXPECT_FALSE(window.pendingModOrder);

    // With designs in use, none may still be chosen.
    session->state.designs.edit()[0].obsolete = 0;
    startOrder("refit");
    ASSERT_TRUE(window.choiceList);
    // At least two rows: "(none)" and the design just put back in use.
    ASSERT_GE(choiceLabels().size(), 2U);
    EXPECT_EQ(choiceLabels()[0], "(none)");
    choose(0);
    // Choosing none still sends the key, with an empty value, rather than leaving "plan" out.
    EXPECT_EQ(givenArguments(), Value(Value::Map{{"plan", Value()}}));
}

TEST_F(ModOrders, MetEmpiresLeaveOutDeadAndUnmetOnes) {
    start();
    EXPECT_EQ(metEmpires(ui), (std::vector<game::EmpireId>{kOther, kThird}));
    session->state.empires[static_cast<std::size_t>(kThird.value)].alive = 0;
    EXPECT_EQ(metEmpires(ui), (std::vector<game::EmpireId>{kOther}));
    // Contact is read from the viewer's side of the relation; the other empire's own record is
    // left as it was.
    session->state.empires[static_cast<std::size_t>(kViewer.value)].relations[static_cast<std::size_t>(kOther.value)]
        .contact = 0;
    EXPECT_TRUE(metEmpires(ui).empty());
    // A context without a session has no empires to look at and must give an empty list.
    UiContext none;
    EXPECT_TRUE(metEmpires(none).empty());
}

}  // namespace
}  // namespace vastrel::client::classic
