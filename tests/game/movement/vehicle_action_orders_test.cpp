// The Scrap window's orders carried out in movement: refusals and the
// minister messages that explain them, mothballing's own report outside
// live moves, and a fleet scrapped one member at a time.

#include "game/actions/order_kind.h"
#include "game/movement/actor_step.h"
#include "game/orders/order_expansion.h"

#include "step_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game::steptest {
namespace {

using movement::Mover;

// Starts from the defaults newOrder gives for the kind and then sets the design. It stays -1
// unless the caller names one, as the refusal cases do with design 0.
Order orderOf(OrderKind kind, std::int32_t design = -1) {
    Order made = orders::newOrder(orderKindValue(kind));
    made.design = design;
    return made;
}

// Each test puts its ships in the dock sector, system 0 at (8, 3), and hands an order straight to
// the step context through carryOut. The yard is a separate step, so that a test can leave it out
// and see the refusal.
struct VehicleActionOrders : StepFixture {
    Location const dock = at(0, 8, 3);

    // A base with a space yard in the sector.
    void yardThere() { vehicle(design(kBaseHull, {kYard}), dock).name = "Dock"; }

    // Tests that add a second ship keep the id instead of this reference and look the record up
    // again through get.
    Vehicle& ship(std::string name) {
        Vehicle& made = vehicle(cruiser(), dock);
        made.name = std::move(name);
        return made;
    }

    // The order is a fresh local for each call, so calling twice gives the same untouched order
    // both times. The mover belongs to the caller and carries over from one call to the next.
    int carryOut(Mover& mover, OrderKind kind, std::int32_t design = -1) {
        Order order = orderOf(kind, design);
        return context->carryOutOrder(mover, order);
    }
};

TEST_F(VehicleActionOrders, RefusalsOfMothballUnmothballAndRetrofitAreExplained) {
    yardThere();
    struct Case {
        OrderKind kind;
        bool cargo;
        std::string title;
        std::string text;  // empty: refused without a message
        std::uint8_t category;
    };
    std::string const place = "in the System 0 system, sector (8, 3)";
    std::vector<Case> const cases = {
        {OrderKind::Mothball, true, "Cannot Mothball",
         "The Mothball Minister reports that Laden " + place + " could not be mothballed: unload the cargo first.", 6},
        {OrderKind::Unmothball, false, "Cannot Unmothball",
         "The Mothball Minister reports that Laden " + place + " could not be unmothballed: not mothballed.", 6},
        {OrderKind::Retrofit, false, "Retrofit Problem",
         "The Retrofit Minister reports that Laden " + place + " could not be retrofitted: not your design.", 0},
        // No space yard there; no armed ship of ours there.
        {OrderKind::DeconstructAnalyze, false, "", "", 0},
        {OrderKind::FireOnAndDestroy, false, "", "", 0},
    };
    for (Case const& c : cases) {
        // The silent cases have no title to trace by, so they are named by their order kind.
        SCOPED_TRACE(c.title.empty() ? std::string(orderKindName(orderKindValue(c.kind))) : c.title);
        // The state lives through all the cases; without clearing, the count of one message below
        // would include those of earlier cases.
        state.empires[0].turn_log.clear();
        Vehicle& laden = ship("Laden");
        // Moved to (1, 1), away from the yard at (8, 3), so that this case lacks one although
        // yardThere has run.
        if (c.kind == OrderKind::DeconstructAnalyze) laden.location = at(0, 1, 1);
        // Five people aboard are what the mothball refusal complains of. The other cases stay
        // empty, so cargo cannot be their reason.
        if (c.cargo) laden.cargo.population.push_back(PopulationGroup{EmpireId{0}, 5});
        VehicleId const id = laden.id;
        Mover mover = moverOf({id});
        // A refusal still ends the order as done, with or without a message; the ship must stay
        // alive and in normal status.
        EXPECT_EQ(carryOut(mover, c.kind, 0), movement::kOutcomeDone);
        EXPECT_TRUE(get(id).isAlive());
        EXPECT_EQ(get(id).status, kVehicleNormal);
        if (c.text.empty()) {
            EXPECT_TRUE(log(0).empty());
            continue;
        }
        // Asserted, not just expected, because the lines below read the first entry.
        ASSERT_EQ(log(0).size(), 1U);
        EXPECT_EQ(log(0)[0].title, c.title);
        EXPECT_EQ(log(0)[0].text, c.text);
        EXPECT_EQ(log(0)[0].category, c.category);
        EXPECT_EQ(log(0)[0].location, std::optional<Location>{dock});
    }
}

TEST_F(VehicleActionOrders, MothballingIsReportedOutsideLiveMoves) {
    yardThere();
    for (bool const liveMove : {false, true}) {
        SCOPED_TRACE(liveMove);
        state.empires[0].turn_log.clear();
        // The context is shared by both passes, so each starts with no live selection and depends
        // on liveMove alone.
        context->live.reset();
        if (liveMove) context->live = movement::LiveSelection{EmpireId{0}, true, {}};
        // A new ship for each pass, since the one before is already mothballed.
        VehicleId const id = ship("Sleeper").id;
        Mover mover = moverOf({id});
        EXPECT_EQ(carryOut(mover, OrderKind::Mothball), movement::kOutcomeCarriedOut);
        EXPECT_EQ(get(id).status, kVehicleMothballed);
        // The status changes in both passes; the live move withholds just the message.
        if (liveMove) {
            EXPECT_TRUE(log(0).empty());
            continue;
        }
        ASSERT_EQ(log(0).size(), 1U);
        EXPECT_EQ(log(0)[0].title, "Ship Mothballed");
        EXPECT_EQ(log(0)[0].text,
                  "The Mothball Minister reports that Sleeper in the System 0 system, sector (8, 3) has been "
                  "mothballed.");
        EXPECT_EQ(log(0)[0].category, 6);
    }
}

TEST_F(VehicleActionOrders, AFleetIsScrappedOneMemberAtATimeFromItsLowestSlot) {
    yardThere();
    VehicleId const actor = ship("Flagship").id;
    VehicleId const low = ship("Escort").id;
    get(actor).slot = 50;
    get(low).slot = 20;
    // The actor comes first in the list but has slot 50 against 20, so list order and slot order
    // disagree and the test shows that the slot decides.
    Mover mover = moverOf({actor, low}, fleet({actor, low}));
    // Not the actor: the order is finished and comes round again.
    EXPECT_EQ(carryOut(mover, OrderKind::ScrapAnalyzeMothball), movement::kOutcomeDone);
    EXPECT_FALSE(get(low).isAlive());
    EXPECT_TRUE(get(actor).isAlive());
    // The actor itself: whatever is left loses its orders.
    EXPECT_EQ(carryOut(mover, OrderKind::ScrapAnalyzeMothball), movement::kOutcomeCleared);
    EXPECT_FALSE(get(actor).isAlive());
    // One entry for each of the two ships scrapped.
    EXPECT_EQ(log(0).size(), 2U);
}

TEST_F(VehicleActionOrders, ScrappingTheActorCancelsTheOrdersOfTheRest) {
    yardThere();
    VehicleId const actor = ship("Flagship").id;
    VehicleId const other = ship("Escort").id;
    get(actor).slot = 10;
    get(other).slot = 20;
    fleet({actor, other});
    // The second order matters: if just the scrap order were taken off, MoveTo would remain and
    // the check for an empty list would fail.
    OrderList const orders = {orderOf(OrderKind::ScrapAnalyzeMothball), orderOf(OrderKind::MoveTo)};
    get(actor).orders = orders;
    get(other).orders = orders;
    context->takeVehicleList();
    Mover out;
    // Goes through actorStep, so the order comes from the vehicle's own list and is not handed in
    // as carryOut does.
    movement::StepOutcome const step = movement::actorStep(*context, movement::ActorRef::ofVehicle(actor), out);
    EXPECT_EQ(step.outcome, movement::kOutcomeCleared);
    EXPECT_FALSE(get(actor).isAlive());
    EXPECT_TRUE(get(other).orders.empty());
}

TEST_F(VehicleActionOrders, AScrapThatIsRefusedOrHasNoActorChangesNothing) {
    VehicleId const id = ship("Lonely").id;
    Mover mover = moverOf({id});
    // No space yard in the sector.
    EXPECT_EQ(carryOut(mover, OrderKind::ScrapAnalyzeMothball), movement::kOutcomeDone);
    EXPECT_TRUE(get(id).isAlive());
    EXPECT_TRUE(log(0).empty());

    get(id).count = 0;
    // With its count at 0 the vehicle is no longer alive, and the outcome is gone, not the done of
    // a refusal.
    for (OrderKind const kind : {OrderKind::ScrapAnalyzeMothball, OrderKind::Mothball}) {
        Mover gone = moverOf({id});
        EXPECT_EQ(carryOut(gone, kind), movement::kOutcomeGone);
    }
}

}  // namespace
}  // namespace vastrel::game::steptest
