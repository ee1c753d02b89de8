// The Colonize order: colonists taken on once, the move to the planet, the
// refusals and the member that founds the colony.

#include "game/actions/order_kind.h"
#include "game/movement/colonize_order.h"
#include "game/orders/order_expansion.h"

#include "step_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game::steptest {
namespace {

using movement::Mover;

// The size test has to come first: with a tail longer than the text the unsigned subtraction would
// wrap and compare would throw. An empty tail matches every text.
bool endsWith(std::string const& text, std::string const& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Each test starts with full knowledge for the empires and the omnipresent option on, so a refusal
// comes from the order's own rules and not from an unexplored map.
struct ColonizeOrder : StepFixture {
    ColonizeOrder() {
        routetest::knowEverything(state);
        state.options.omnipresent = true;
    }

    // The object's id is also its index in the galaxy's object list and in the colony list, so the
    // colony list is grown to the same length. It is never shrunk here. The surface name matters
    // as well: the refusal for an unfit ship prints it.
    ObjectId rock(Location where, std::uint8_t kind = kObjectPlanet) {
        ObjectId const id = planet(where);
        Object& made = state.galaxy.objects.edit()[static_cast<std::size_t>(id.value)];
        made.kind = kind;
        made.surface = "Rock";
        if (state.colonies.size() < state.galaxy.objects.size()) state.colonies.resize(state.galaxy.objects.size());
        return id;
    }

    // With fits false only the colonizing part is left out. The store and hold stay, so such a
    // ship can still take colonists aboard, which the test without a fitting member relies on. The
    // movement points are written directly and do not come from the design.
    VehicleId colonyShip(Location where, bool fits = true) {
        std::vector<std::int32_t> parts{kEngine, kEngine, kStore, kHold};
        if (fits) parts.push_back(kColonizer);
        Vehicle& made = vehicle(design(kShipHull, parts), where);
        made.movement = 5;
        return made.id;
    }

    // The amount is left as newOrder sets it, because colonize uses that field to remember that
    // the loading has been done.
    Order colonizeOrder(ObjectId target) {
        Order made = orders::newOrder(orderKindValue(OrderKind::Colonize));
        made.object = target.value;
        return made;
    }

    std::int64_t people(VehicleId id) {
        std::int64_t total = 0;
        for (PopulationGroup const& group : get(id).cargo.population) total += group.amount;
        return total;
    }

    // An empty log gives an empty string, so a missing report fails the text comparison instead of
    // calling back() on an empty log.
    std::string lastText(std::int32_t empire) { return log(empire).empty() ? "" : log(empire).back().text; }
};

TEST_F(ColonizeOrder, ColonistsAreLoadedOnceEvenForAPlanetElsewhere) {
    ObjectId const home = rock(at(0, 5, 5));
    colony(home, 0).population = {PopulationGroup{EmpireId{0}, 10}};
    ObjectId const far = rock(at(1, 4, 4));
    VehicleId const ship = colonyShip(at(0, 5, 5));
    Order order = colonizeOrder(far);
    Mover mover = moverOf({ship});
    // The outcome is dropped because the target lies in another system and only the loading
    // matters here. The order is passed on by reference, so the mark written into it is still
    // there for the second call.
    static_cast<void>(context->colonize(mover, order));
    // 12 kT of room at a mass of 5 takes 2 million; the colony keeps 8.
    EXPECT_EQ(order.amount, 1);
    EXPECT_EQ(people(ship), 2);
    EXPECT_EQ(state.findColony(home)->population.front().amount, 8);

    get(ship).cargo.population.clear();
    get(ship).location = at(0, 5, 5);
    // The hold is empty again, the ship is back beside its colony and 8 million still live there.
    // Another load would be possible, so zero people aboard shows that the order's amount of 1
    // prevents it.
    Mover again = moverOf({ship});
    static_cast<void>(context->colonize(again, order));
    EXPECT_EQ(people(ship), 0);
}

// Calls the loader directly, without an order. The last unit of population must stay behind: of 1
// nothing is taken, the result is 0 and the colony is not emptied by its own ship.
TEST_F(ColonizeOrder, AColonyOfOneGivesNobody) {
    ObjectId const home = rock(at(0, 5, 5));
    colony(home, 0).population = {PopulationGroup{EmpireId{0}, 1}};
    VehicleId const ship = colonyShip(at(0, 5, 5));
    EXPECT_EQ(movement::loadColonists(stepRules(), state, ship), 0);
    EXPECT_EQ(state.findColony(home)->population.front().amount, 1);
}

// No object has the id 9999. Loading comes before the target is looked up, so the ship holds 2
// million although the order ends as cleared. Swapping those two steps in colonize would break
// this test.
TEST_F(ColonizeOrder, AMissingPlanetStillLoadsThenCancels) {
    ObjectId const home = rock(at(0, 5, 5));
    colony(home, 0).population = {PopulationGroup{EmpireId{0}, 10}};
    VehicleId const ship = colonyShip(at(0, 5, 5));
    Order order = colonizeOrder(ObjectId{9999});
    Mover mover = moverOf({ship});
    EXPECT_EQ(context->colonize(mover, order), movement::kOutcomeCleared);
    EXPECT_EQ(people(ship), 2);
    EXPECT_TRUE(endsWith(lastText(0), "There is no planet here to colonize.")) << lastText(0);
}

// Three refusals in a row, each in its own sector with a new ship, order and mover, so none
// depends on the one before. Since lastText reads only the newest entry, each check must directly
// follow its own call.
TEST_F(ColonizeOrder, RefusalsCancelTheOrders) {
    ObjectId const field = rock(at(0, 7, 7), kObjectAsteroidField);
    VehicleId const ship = colonyShip(at(0, 7, 7));
    Order order = colonizeOrder(field);
    Mover mover = moverOf({ship});
    EXPECT_EQ(context->colonize(mover, order), movement::kOutcomeCleared);
    std::string const name = state.findObject(field)->name;
    EXPECT_TRUE(endsWith(lastText(0), name + " cannot be colonized.")) << lastText(0);

    // The planet belongs to empire 1 while the ship is empire 0's.
    ObjectId const taken = rock(at(0, 8, 8));
    colony(taken, 1);
    VehicleId const other = colonyShip(at(0, 8, 8));
    Order onTaken = colonizeOrder(taken);
    Mover second = moverOf({other});
    EXPECT_EQ(context->colonize(second, onTaken), movement::kOutcomeCleared);
    EXPECT_TRUE(endsWith(lastText(0), state.findObject(taken)->name + " is already a colony.")) << lastText(0);

    // Nothing is wrong with this planet; the ship lacks the colonizing part. The report therefore
    // names the surface type and not the planet, and no colony may appear.
    ObjectId const bare = rock(at(0, 9, 9));
    VehicleId const unfit = colonyShip(at(0, 9, 9), false);
    Order onBare = colonizeOrder(bare);
    Mover third = moverOf({unfit});
    EXPECT_EQ(context->colonize(third, onBare), movement::kOutcomeCleared);
    EXPECT_TRUE(endsWith(lastText(0), "Unable to colonize Rock planets.")) << lastText(0);
    EXPECT_EQ(state.findColony(bare), nullptr);
}

TEST_F(ColonizeOrder, APlanetHiddenFromSensorsIsRefusedWhereTheShipStands) {
    ObjectId const hidden = rock(at(0, 3, 9));
    state.galaxy.objects.edit()[static_cast<std::size_t>(hidden.value)].abilities = {
        ability("Sector - Sight Obscuration", "9")};
    VehicleId const ship = colonyShip(at(0, 3, 9));
    // Confirms the premise: even with full knowledge and omnipresence the ability hides the planet
    // from empire 0. Without this check the refusal below could have another cause.
    ASSERT_FALSE(stepRules().detectsPlanet(state, EmpireId{0}, hidden));
    Order order = colonizeOrder(hidden);
    Mover mover = moverOf({ship});
    EXPECT_EQ(context->colonize(mover, order), movement::kOutcomeCleared);
    // The same words as for an id that does not exist, so the report does not tell the player that
    // something is hidden in the sector.
    EXPECT_TRUE(endsWith(lastText(0), "There is no planet here to colonize.")) << lastText(0);
    EXPECT_EQ(state.findColony(hidden), nullptr);
}

// Neither ship has the colonizing part, so no member is picked as founder and the loading falls to
// the last one listed: 0 people in the first ship, 2 million in the last.
TEST_F(ColonizeOrder, WithNoFittingMemberTheLastOneStillTakesColonists) {
    ObjectId const home = rock(at(0, 5, 5));
    colony(home, 0).population = {PopulationGroup{EmpireId{0}, 10}};
    ObjectId const bare = rock(at(0, 5, 6));
    VehicleId const first = colonyShip(at(0, 5, 5), false);
    VehicleId const last = colonyShip(at(0, 5, 5), false);
    Order order = colonizeOrder(bare);
    Mover mover = moverOf({first, last});
    static_cast<void>(context->colonize(mover, order));
    EXPECT_EQ(people(first), 0);
    EXPECT_EQ(people(last), 2);
}

// The first round has only the first ship fit, so it founds although it is not last. In the second
// round both fit and the later one founds. The rounds use sectors (4, 4) and (4, 5), which keeps
// the first colony and the surviving ship out of the second.
TEST_F(ColonizeOrder, TheLastFittingMemberFounds) {
    for (bool const bothFit : {false, true}) {
        ObjectId const target = rock(at(0, 4, 4 + (bothFit ? 1 : 0)));
        VehicleId const first = colonyShip(at(0, 4, 4 + (bothFit ? 1 : 0)));
        VehicleId const second = colonyShip(at(0, 4, 4 + (bothFit ? 1 : 0)), bothFit);
        Order order = colonizeOrder(target);
        Mover mover = moverOf({first, second});
        EXPECT_EQ(context->colonize(mover, order), movement::kOutcomeDone);
        ASSERT_NE(state.findColony(target), nullptr);
        VehicleId const founder = bothFit ? second : first;
        VehicleId const kept = bothFit ? first : second;
        Vehicle const* const used = state.findVehicle(founder);
        // The founder is used up. It may be gone from the state or still listed but no longer
        // alive, and both count.
        EXPECT_TRUE(used == nullptr || !used->isAlive()) << bothFit;
        ASSERT_NE(state.findVehicle(kept), nullptr);
        EXPECT_TRUE(state.findVehicle(kept)->isAlive()) << bothFit;
    }
}

// In turn processing a single call covers the move of one sector and the founding. In a live move
// the first call only moves and reports kOutcomeMovedOn; the second, made from the planet's
// sector, founds the colony.
TEST_F(ColonizeOrder, FoundedOnArrivalInATurnAndOnTheNextStepLive) {
    ObjectId const target = rock(at(0, 6, 6));
    VehicleId const ship = colonyShip(at(0, 5, 5));
    Order order = colonizeOrder(target);
    Mover mover = moverOf({ship});
    EXPECT_EQ(context->colonize(mover, order), movement::kOutcomeDone);
    EXPECT_NE(state.findColony(target), nullptr);

    ObjectId const later = rock(at(0, 8, 6));
    VehicleId const liveShip = colonyShip(at(0, 7, 6));
    movement::LiveSelection selection;
    selection.empire = EmpireId{0};
    // A value in context->live is what switches the context to live play, so it must be set after
    // the turn-style half of the test.
    context->live = selection;
    Order liveOrder = colonizeOrder(later);
    Mover liveMover = moverOf({liveShip});
    EXPECT_EQ(context->colonize(liveMover, liveOrder), movement::kOutcomeMovedOn);
    EXPECT_EQ(state.findColony(later), nullptr);
    Mover next = moverOf({liveShip});
    EXPECT_EQ(context->colonize(next, liveOrder), movement::kOutcomeDone);
    EXPECT_NE(state.findColony(later), nullptr);
}

}  // namespace
}  // namespace vastrel::game::steptest
