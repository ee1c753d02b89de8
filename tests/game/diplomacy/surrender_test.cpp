/*
 * These tests make one empire surrender to another and check what passes to the winner: stores,
 * technology, colonies, vehicles and known designs. They also check who hears of it and that
 * invalid calls change nothing. The fixture switches the option on and adds a fourth empire that
 * has met only the winner, while Tarn has met neither side. This lets the tests tell news passed
 * on by contact from news sent to everyone.
 */
#include "diplomacy_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace vastrel::game {
namespace {

// Voss surrenders to Kell; a fourth empire, Orun, knows only Kell.
class Surrender : public testing::DiplomacyFixture {
protected:
    // The value must match the position in the list of empires, because relations and empires are
    // looked up by it.
    static constexpr EmpireId kOrun{3};

    Surrender() {
        state.options.allow_surrender = 1;
        Empire orun;
        orun.id = kOrun;
        orun.name = "Orun";
        orun.research.tech_levels = {0, 0};
        state.empires.push_back(orun);
        // Adding an empire makes each row one slot short. The rows must grow before the relation
        // calls below touch the new slot.
        for (Empire& e : state.empires) e.relations.resize(4);
        relation(kOrun, kKell).contact = 1;
        relation(kTarn, kVoss).contact = 0;
        relation(kTarn, kKell).contact = 0;
    }
};

TEST_F(Surrender, StoresPassWithoutDebtsAndBothEndEmpty) {
    // Only positive amounts pass: minerals become 7 + 500 = 507, while organics stay at 7 instead
    // of dropping by 20. The loser's debt is wiped out too, so its store ends at zero throughout.
    empire(kVoss).stored = Resources{500, -20, 0};
    empire(kKell).stored = Resources{7, 7, 7};
    context->surrender(kVoss, kKell);
    EXPECT_EQ(empire(kKell).stored, (Resources{507, 7, 7}));
    EXPECT_EQ(empire(kVoss).stored, (Resources{0, 0, 0}));
    EXPECT_TRUE(empire(kVoss).isAlive());
}

TEST_F(Surrender, OneLevelPerAreaWhereTheWinnerIsBehind) {
    setLevel(kKell, kPhysics, 1);
    setLevel(kVoss, kPhysics, 6);
    setLevel(kVoss, kBiology, 8);
    context->surrender(kVoss, kKell);
    EXPECT_EQ(level(kKell, kPhysics), 2);
    EXPECT_EQ(level(kKell, kBiology), 1);  // however far behind
}

TEST_F(Surrender, AnAreaClosedToTheWinnerGivesNothing) {
    setLevel(kVoss, kBiology, 8);
    state.options.tech_areas_allowed = {1, 0};
    context->surrender(kVoss, kKell);
    EXPECT_EQ(level(kKell, kBiology), 0);
}

TEST_F(Surrender, ColoniesVehiclesAndDesignsChangeHands) {
    ObjectId const world = planet(kAway);
    colony(world, kVoss);
    std::int32_t const own = ownDesign(kVoss);
    std::int32_t const tarns = ownDesign(kTarn);
    // The added component is what sets this design apart from the plain one above. Voss has seen
    // both, but the winner learns only the plain one.
    std::int32_t const tarnsArmed = ownDesign(kTarn, {DesignEntry{kLance, -1}});
    empire(kVoss).knowledge.markDesignSeen(tarns, 2);
    empire(kVoss).knowledge.markDesignSeen(tarnsArmed, 2);
    Vehicle& ship = vehicle(kVoss, own, Location{kAway, Sector{}});
    ship.orders.push_back(Order{});
    Fleet group;
    group.owner = kVoss;
    group.members = {ship.id};
    FleetId const fleet = state.addFleet(group).id;
    // Fleet and vehicle refer to each other, so both links are set. The surrender must clear the
    // ship's link and its orders, or the winner would own a ship still tied to the loser's fleet.
    state.findVehicle(ship.id)->fleet = fleet;
    VehicleId const shipId = ship.id;

    context->surrender(kVoss, kKell);
    EXPECT_EQ(state.findColony(world)->owner, kKell);
    Vehicle const& taken = *state.findVehicle(shipId);
    EXPECT_EQ(taken.owner, kKell);
    EXPECT_TRUE(taken.fleet.isNone());
    EXPECT_TRUE(taken.orders.empty());
    EXPECT_EQ(empire(kKell).knowledge.designSeenTurn(own), 20);
    // The winner's record shows the turn of the surrender, not turn 2, when Voss first saw the
    // design.
    EXPECT_EQ(empire(kKell).knowledge.designSeenTurn(tarns), 20);
    // Tarn itself cannot build this one yet.
    EXPECT_FALSE(empire(kKell).knowledge.hasSeenDesign(tarnsArmed));
}

TEST_F(Surrender, EveryoneWhoKnowsEitherSideIsToldAndRecordsIt) {
    // Tarn is made alive explicitly, so its empty log can only come from having no contact with
    // either side.
    empire(kTarn).alive = 1;
    context->surrender(kVoss, kKell);
    for (EmpireId const told : {kKell, kVoss, kOrun}) {
        SCOPED_TRACE(told.value);
        ASSERT_EQ(log(told).size(), 1u);
        EXPECT_EQ(log(told)[0].title, "Surrender");
        EXPECT_EQ(log(told)[0].text, "The Voss Union has surrendered to the Kell Dominion.");
        EXPECT_EQ(log(told)[0].go_to, kGoToEmpires);
        ASSERT_EQ(empire(told).history.size(), 1u);
        EXPECT_EQ(empire(told).history[0].text, "The Voss Union surrendered to the Kell Dominion");
    }
    EXPECT_EQ(log(kVoss)[0].subject, "race:0");
    // Outsiders are pointed to the empire that surrendered, while the loser's own entry points to
    // the winner. The history entries follow the same pattern.
    EXPECT_EQ(log(kOrun)[0].subject, "race:1");
    EXPECT_EQ(empire(kVoss).history[0].other_empire, kKell);
    EXPECT_EQ(empire(kOrun).history[0].other_empire, kVoss);
    EXPECT_TRUE(log(kTarn).empty());
}

TEST_F(Surrender, ADeadEmpireThatOnceMetThemHearsNothing) {
    empire(kOrun).alive = 0;
    context->surrender(kVoss, kKell);
    EXPECT_TRUE(log(kOrun).empty());
    EXPECT_TRUE(empire(kOrun).history.empty());
}

TEST_F(Surrender, NothingHappensWithoutTheOptionOrBetweenInvalidParties) {
    empire(kVoss).stored.minerals = 100;
    context->surrender(kVoss, kVoss);
    context->surrender(kVoss, EmpireId{9});
    empire(kTarn).alive = 0;
    context->surrender(kVoss, kTarn);
    // The option is switched off last. Done earlier, it would be enough to refuse the other three
    // calls and hide whether an empire paired with itself, an unknown id and a dead winner are
    // refused in their own right.
    state.options.allow_surrender = 0;
    context->surrender(kVoss, kKell);
    EXPECT_EQ(empire(kVoss).stored.minerals, 100);
    EXPECT_TRUE(log(kKell).empty());
}

// Hand-overs can bring new neighbours: Kell takes a world beside Tarn's and
// meets Tarn there.
TEST_F(Surrender, EndsByCheckingContactsInEverySystem) {
    // The two colonies share a system but not a sector, so contact has to be judged by system. The
    // check must also come after the hand-over, since Kell has no colony there before it.
    colony(planet(kAway), kVoss);
    colony(planet(kAway, Sector{5, 5}), kTarn);
    context->surrender(kVoss, kKell);
    EXPECT_EQ(relation(kKell, kTarn).contact, 1);
    EXPECT_EQ(relation(kTarn, kKell).contact, 1);
}

}  // namespace
}  // namespace vastrel::game
