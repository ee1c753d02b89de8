// The orders driver runs the mine, resupply, repair, scrap and retrofit
// steps through the planner seams' defaults, each only in its area.

#include "../unit_planners_fixture.h"

#include "game/ai/planning/ai_orders.h"
#include "game/ai/planning/plan_drivers.h"
#include "game/actions/order_kind.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

// Gives each step exactly one thing to act on: a mine field to sweep, a ship low on supply, a
// damaged ship, an outdated ship and a facility to scrap. Leaving out one area must then change
// the outcome for its own subject.
class VehicleSteps : public UnitPlannersFixture {
protected:
    // The first colony has the yard and the depot and is the destination of both resupply and
    // repair. The second has nothing but a terraformer, which the scrap step removes.
    VehicleSteps() {
        yardWorld = world(kHome, Sector{3, 3});
        colony(yardWorld, kUs, {kYardDock, kDepot});
        terraformed = world(kHome, Sector{9, 9});
        colony(terraformed, kUs, {kTerraformer});
        seeEverything();
        state.turn = 40;
        Vehicle& field = units(mine, 5, away, kEnemy);
        // The planners take hostile mines from the situation, so the field has to be listed there
        // by its id as well as placed in the state.
        seams.situation.hostileMines.push_back(
            ai::Presence{1, 1, static_cast<std::uint32_t>(field.id.value), 0xFFFFFFFFU});
        sweeping = ship(typed({kSlowDrive}, "Mine Sweeper", 12), home).id;
        Vehicle& dry = ship(typed({kFuelDrive}, "Cargo Transport", 6), away);
        dry.supply = 10;
        thirsty = dry.id;
        Vehicle& hurt = ship(typed({kSlowDrive, kGun}, "Mine Layer", 10), away);
        breakEntries(hurt, 2, {1});
        damaged = hurt.id;
        // The two designs it makes differ only in the turn they were created. Type and role are
        // also entered in the seams under the new id, so both designs are known for the same use.
        auto const ownDesign = [&](std::int32_t created) {
            Design made;
            made.owner = kUs;
            made.hull = kShipHull;
            made.entries = {DesignEntry{kSlowDrive, -1}};
            made.design_type = "Cargo Transport";
            made.created_turn = created;
            std::int32_t const id = state.addDesign(std::move(made));
            seams.types[id] = "Cargo Transport";
            seams.roles[id] = 6;
            return id;
        };
        aged = ship(ownDesign(1), away).id;
        // No ship uses this design. It is the newer one, of turn 30, that the ship built to the
        // design of turn 1 can be refitted to.
        ownDesign(30);
    }

    // Runs the whole orders driver on a fresh context limited to the given areas. A log entry
    // fails the test at once, so each caller also checks that planning went through without
    // complaint.
    ai::AiContext driven(std::uint32_t areas) {
        ai::AiContext c = planning();
        c.areas = areas;
        c.planTurn = 40;
        ai::planDriver(c, false, true);
        EXPECT_TRUE(c.log.empty()) << c.log.front();
        return c;
    }

    ObjectId yardWorld;
    ObjectId terraformed;
    VehicleId sweeping;
    VehicleId thirsty;
    VehicleId damaged;
    VehicleId aged;
};

TEST_F(VehicleSteps, EachStepRunsInItsArea) {
    using A = ai::MinisterArea;
    OrderList const sweep{ai::moveToOrder(away), ai::plainOrder(orderKindValue(OrderKind::SweepMines))};
    OrderList const withdraw{ai::moveToOrder(placeOf(yardWorld))};
    // Same destination as the withdrawal, but reached with a seek order instead of a move, so the
    // two steps can be told apart.
    OrderList const repair{ai::seekOrder(placeOf(yardWorld))};

    ai::AiContext all = driven(ai::kAllAreas);
    EXPECT_EQ(ordersOf(all, sweeping), sweep);
    EXPECT_EQ(ordersOf(all, thirsty), withdraw);
    EXPECT_EQ(ordersOf(all, damaged), repair);
    EXPECT_FALSE(ordersOf(all, aged).empty());  // to the yard to be refitted
    EXPECT_TRUE(all.state.findColony(terraformed)->facilities.empty());

    struct Case {
        A area;
        VehicleId vehicle;
    };
    for (Case const& k : std::vector<Case>{{A::MinesSatellitesDrones, sweeping},
                                           {A::Resupply, thirsty},
                                           {A::Repair, damaged},
                                           {A::Retrofit, aged}}) {
        // Takes a single area out of the full mask. The vehicle must then end up with no orders at
        // all, which also shows that none of the remaining steps picks it up in place of its own.
        ai::AiContext without = driven(ai::kAllAreas & ~ai::areaBit(k.area));
        EXPECT_TRUE(ordersOf(without, k.vehicle).empty()) << static_cast<int>(k.area);
    }
    ai::AiContext noScrap = driven(ai::kAllAreas & ~ai::areaBit(A::Scrap));
    // The terraformer is still there although the first run scrapped it: planning changes the
    // context's state and leaves the fixture's alone, so each run starts from the same position.
    EXPECT_EQ(noScrap.state.findColony(terraformed)->facilities, std::vector<std::int32_t>{kTerraformer});
}

}  // namespace
}  // namespace vastrel::game::testing
