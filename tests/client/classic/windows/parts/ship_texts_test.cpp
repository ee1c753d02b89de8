// The ship windows' lookups and one-line texts over a session of a small
// game of the sample data set: where a window starts, what is the player's
// own, and how orders, order lists, cargo holds and subjects read.

#include "client/classic/windows/parts/ship_lookups.h"
#include "client/classic/windows/parts/ship_texts.h"
#include "client/classic/windows/ships_fixture.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "game/model/cargo_kinds.h"
#include "game/model/colony.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Shared set-up for the lookup and text tests. A test first changes the inherited state, then
// calls start(), because the functions under test reach the game through ui. Changes made after
// that go to session->state.
class ShipTexts : public shipstest::ShipsFixture {
protected:
    // The session over the fixture's state as it stands now.
    game::GameState& start() {
        // The old session is destroyed here, so ui has to be pointed at the new one before the
        // next lookup. References into the state of an earlier start() are dead from this line on.
        session = testing::makeSession(state, human);
        ui.session = session.get();
        return session->state;
    }
    // Works on the fixture's state, so a lookup notices it after the next start(). Unit groups go
    // too, since the filter asks for the owner and not for the kind of vehicle.
    void dropHumanVehicles() {
        std::erase_if(state.vehicles, [&](game::Vehicle const& each) { return each.owner == human; });
    }
    [[nodiscard]] std::string homeName() const { return state.findObject(home)->name; }

    std::unique_ptr<ClassicSession> session;
    UiContext ui;
};

// Builds an order with just these two fields set; a test fills in the others it needs. The meaning
// of the amount follows the kind: a waypoint slot counted from 0 for kind 17, a component's place
// in the design for 15, the action for 16, and -1 for everything in a drop or a recovery.
game::Order orderOf(std::uint8_t kind, std::int32_t amount = 0) {
    game::Order order;
    order.kind = kind;
    order.amount = amount;
    return order;
}

TEST_F(ShipTexts, AWindowStartsOnTheFirstShipElseTheFirstGroupElseNothing) {
    // Taken before start() from the same state the session is made of, so the front id is the ship
    // a new window should open on.
    std::vector<game::VehicleId> const ships = testing::vehiclesOf(state, human);
    start();
    EXPECT_EQ(defaultVehicle(ui), ships.front());

    // With the starting ships gone, the human owns nothing but the two groups built below. The
    // first of them, four strong, is the expected answer.
    dropHumanVehicles();
    std::int32_t const wasp = addDesign("Wasp", "Light Fighter", {"Fighter Bay"});
    game::VehicleId const first = build(wasp, 4);
    build(wasp, 2);
    start();
    EXPECT_EQ(defaultVehicle(ui), first);

    // The groups belong to the human as well, so this leaves the empire without vehicles.
    dropHumanVehicles();
    start();
    EXPECT_TRUE(defaultVehicle(ui).isNone());
    // A context without a session must give the none id too, which covers a window asked before a
    // game is there.
    EXPECT_TRUE(defaultVehicle(UiContext{}).isNone());
}

// Two colonies are set against each other: the one in the later slot is the homeworld and must
// win, and once no homeworld is flagged the earlier slot wins.
TEST_F(ShipTexts, AHomeworldInALaterSlotIsTheDefaultColony) {
    game::Object const* other = nullptr;
    for (game::Object const& object : state.galaxy.objects) {
        // The candidate must be a planet other than home, without a colony, in a system that
        // exists. Any such planet serves, because the slots are compared afterwards.
        if (object.kind == game::kObjectPlanet && object.id != home && state.findColony(object.id) == nullptr &&
            state.findSystem(object.system) != nullptr) {
            other = &object;
            break;
        }
    }
    // Stops the test here if no planet matched, as the next lines read through the pointer.
    ASSERT_NE(other, nullptr);
    game::ObjectId const otherId = other->id;
    // The test does not rely on where the found planet lies. If its slot is 2 and home's is 5,
    // otherFirst is true, home is the later one and keeps the homeworld flag; with the slots
    // swapped the found planet gets it.
    bool const otherFirst = other->slot < state.findObject(home)->slot;
    game::Colony added;
    added.planet = otherId;
    added.owner = human;
    // Colonies are stored at the index of their planet's id, which is how findColony() finds this
    // one below.
    state.colonies[static_cast<std::size_t>(otherId.value)] = added;
    // The earlier slot holds a colony that is no homeworld.
    game::ObjectId const later = otherFirst ? home : otherId;
    // Both flags are written, because home may already carry one that has to go when the other
    // planet is the later colony.
    state.findColony(home)->homeworld = otherFirst ? 1 : 0;
    state.findColony(otherId)->homeworld = otherFirst ? 0 : 1;
    start();
    EXPECT_EQ(defaultColony(ui), later);

    // Now neither colony is a homeworld, so the choice falls back to the earlier slot. The change
    // is made in the running session and shows without another start().
    session->state.findColony(later)->homeworld = 0;
    EXPECT_EQ(defaultColony(ui), otherFirst ? otherId : home);
    EXPECT_EQ(ownColony(ui, otherId), session->state.findColony(otherId));
    EXPECT_EQ(ownColony(ui, game::ObjectId::none()), nullptr);
    // The colony still exists but has changed hands, so the lookup has to test the owner and not
    // just the planet's id.
    session->state.findColony(otherId)->owner = computer;
    EXPECT_EQ(ownColony(ui, otherId), nullptr);
}

TEST_F(ShipTexts, TheOwnThingsOfASectorAreThoseOfTheCurrentEmpire) {
    // Listed while the human still owns the whole list, so it goes on naming the ship given away
    // below. ships[1] is the one used as the player's own.
    std::vector<game::VehicleId> const ships = testing::vehiclesOf(state, human);
    game::Vehicle& stranger = ship(0);
    game::VehicleId const strangerId = stranger.id;
    // Just the owner changes, not the place, so if the ship is missing from the sector's list it
    // is due to the owner.
    stranger.owner = computer;
    start();
    EXPECT_EQ(ownVehicle(ui, ships[1]), session->state.findVehicle(ships[1]));
    EXPECT_EQ(ownVehicle(ui, strangerId), nullptr);
    EXPECT_EQ(ownVehicle(ui, game::VehicleId::none()), nullptr);
    std::vector<game::VehicleId> const here = ownVehiclesAt(ui, homePlace());
    EXPECT_EQ(std::count(here.begin(), here.end(), strangerId), 0);
    EXPECT_EQ(std::count(here.begin(), here.end(), ships[1]), 1);
    // Ids come in rising order, which keeps a window's list steady from one call to the next.
    EXPECT_TRUE(std::is_sorted(here.begin(), here.end()));
    // The id list must equal the model's own answer for the human, while ownColoniesIn() gives
    // pointers to the colonies themselves.
    EXPECT_EQ(ownColoniesAt(ui, homePlace()), session->state.ownColoniesAt(human, homePlace()));
    std::vector<game::Colony const*> const colonies = ownColoniesIn(ui, homePlace());
    ASSERT_EQ(colonies.size(), 1U);
    EXPECT_EQ(colonies[0]->planet, home);
}

TEST_F(ShipTexts, OrderLinesReadAsTheShipListsShowThem) {
    std::int32_t const wasp = addDesign("Wasp", "Light Fighter", {"Fighter Bay"});
    // The order of the parts matters to the component rows below: Command Deck is entry 0 and
    // Fighter Bay is entry 1, so an amount of 1 names the bay and 2 lies past the end.
    std::int32_t const carrier = addDesign("Hive", "Frigate", {"Command Deck", "Fighter Bay"});
    game::Empire& empire = *state.findEmpire(human);
    // Slot 0 is set and slot 3 cleared, so the table can show both readings: a named waypoint with
    // its place, and a bare number one above the slot.
    empire.waypoints[0] = game::Waypoint{"Rally", homePlace(), 1};
    empire.waypoints[3] = game::Waypoint{};
    // Marks the home system as explored, so that the warp point row may print its name. Systems
    // not explored must stay unnamed in the text.
    empire.knowledge.markExplored(homePlace().system, state.galaxy.systems.size());
    game::SystemId unexplored = game::SystemId::none();
    for (game::System const& system : state.galaxy.systems) {
        // There is no break, so the last unexplored system is kept. The assertion below makes sure
        // there is one, as the row for a hidden destination needs it.
        if (!empire.knowledge.hasExplored(system.id)) unexplored = system.id;
    }
    ASSERT_TRUE(unexplored.isSome());
    std::string const homeSystem = state.findSystem(homePlace().system)->name;
    start();

    // One row of the table. A design of -1 means that the line is asked for without a carrying
    // design, so a component order then has no list to look its part up in.
    struct Case {
        char const* what;
        game::Order order;
        std::int32_t design;
        std::string expected;
    };
    // Takes the order by value, changes the copy and returns it, so a row can set further fields
    // within a single expression.
    auto with = [](game::Order order, auto change) {
        change(order);
        return order;
    };
    // Rows for good values stand beside rows for values out of range, which must still give a
    // readable line. Amount 12 on a waypoint order is past the ten slots and reads as number 13;
    // manipulation 40 reads as Construct; planet size 9 names the Shell World, while 200 matches
    // no size and the name is left out.
    std::vector<Case> const cases{
        {"an attack on a vanished target", with(orderOf(2), [](game::Order& o) { o.vehicle = 99999; }), -1,
         "Attack"},
        {"an attack on a planet", with(orderOf(2), [&](game::Order& o) { o.object = home.value; }), -1,
         "Attack " + homeName()},
        {"an unset waypoint", orderOf(17, 3), -1, "Move To Waypoint 4"},
        {"a set waypoint", orderOf(17, 0), -1, "Move To Waypoint Rally (" + homeName() + ")"},
        {"a waypoint beyond the ten", orderOf(17, 12), -1, "Move To Waypoint 13"},
        {"a manipulation numbered above the table", orderOf(16, 40), -1, "Stellar Manipulation: Construct"},
        {"a constructed world", with(orderOf(16, 12), [](game::Order& o) { o.planet_size = 9; }), -1,
         "Stellar Manipulation: Construct Shell World"},
        {"a constructed world the data set lacks", with(orderOf(16, 12), [](game::Order& o) { o.planet_size = 200; }),
         -1, "Stellar Manipulation: Construct"},
        {"a manipulation aimed at an object",
         with(orderOf(16, 3), [&](game::Order& o) { o.object = home.value; }), -1,
         "Stellar Manipulation: Destroy Star (" + homeName() + ")"},
        {"a warp point to an explored system",
         with(orderOf(16, 4), [&](game::Order& o) { o.location = {homePlace().system, {6, 6}}; }), -1,
         "Stellar Manipulation: Open Warp Point to " + homeSystem},
        {"a warp point to an unexplored system",
         with(orderOf(16, 4), [&](game::Order& o) { o.location = {unexplored, {6, 6}}; }), -1,
         "Stellar Manipulation: Open Warp Point to an unexplored system"},
        {"a drop of all troops at a planet",
         with(orderOf(9, -1), [&](game::Order& o) {
             // The cargo kind gives the word Troops and the location gives the part after "at".
             // The load order in the next row sets neither, so it reads as population and ends
             // without a place.
             o.cargo = game::kCargoTroops;
             o.location = homePlace();
         }),
         -1, "Drop Cargo: all Troops at " + homeName()},
        {"a load of people nowhere", orderOf(8, 20), -1, "Load Cargo: 20 population"},
        {"a launch of three units of a design",
         with(orderOf(10, 3), [&](game::Order& o) { o.design = wasp; }), -1, "Launch Units: 3 Wasp"},
        {"a recovery of every unit", orderOf(11, -1), -1, "Recover Units: all units"},
        {"a component of the carrying design", orderOf(15, 1), carrier, "Use Component: Fighter Bay"},
        {"a component beyond the design", orderOf(15, 2), carrier, "Use Component"},
        {"a component without a design", orderOf(15, 0), -1, "Use Component"},
    };
    for (Case const& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(orderLine(ui, each.order, each.design), each.expected);
    }
    // Every other kind is the main window's text.
    game::Order moving = orderOf(0);
    // Kind 0 has no wording of its own here. The expected text is taken from orderText() for the
    // human, so both windows must agree whatever the wording is.
    moving.location = homePlace();
    EXPECT_EQ(orderLine(ui, moving, -1), orderText(session->state, moving, human));
}

TEST_F(ShipTexts, AListSummaryMarksTheCurrentOrderOfARepeatingList) {
    // Slot 3 reads as Move To Waypoint 4 and the attack has no target, so the expected lines need
    // no names from the game.
    game::Order const first = orderOf(17, 3);
    game::Order const second = orderOf(2);
    game::VehicleId const repeatingId = ship(0).id;
    game::VehicleId const idleId = ship(1).id;
    // Set on the session's state: its start keeps only the orders the
    // engine accepts.
    game::GameState& played = start();
    game::Vehicle& repeating = *played.findVehicle(repeatingId);
    // Turned once: the second order given is the one being carried out.
    repeating.orders = {second, first};
    // In a repeating list the current order stands at the front and finished ones move to the
    // back. The stored {second, first} with position 1 therefore stands for the given list {first,
    // second}, with index 1 being carried out.
    repeating.repeat_orders = 1;
    repeating.repeat_position = 1;
    // A subject holds a vehicle, a fleet and a planet as bare numbers, with -1 for those it does
    // not name.
    OrderSubject const subject{repeatingId.value, -1, -1};
    game::Vehicle& idle = *played.findVehicle(idleId);
    // An empty list that repeats must still show the repeat mark, without an entry in brackets.
    idle.orders.clear();
    idle.repeat_orders = 1;
    OrderSubject const idleSubject{idleId.value, -1, -1};

    // Turns the stored list back by the repeat position, so a player reads the orders in the
    // sequence they were given while the current one moves along.
    OrdersInTurn const inTurn = subjectOrdersInTurn(session->state, subject);
    EXPECT_EQ(inTurn.orders, (game::OrderList{first, second}));
    EXPECT_EQ(inTurn.current, 1U);
    EXPECT_EQ(orderLines(ui, subject, -1), (std::vector<std::string>{"Move To Waypoint 4", "Attack"}));
    EXPECT_EQ(ordersSummary(ui, subject, -1), "Move To Waypoint 4, [Attack], REPEAT ORDERS");
    // The overload that takes typed ids must give the same lines as the one that takes a subject.
    EXPECT_EQ(orderTexts(ui, repeatingId, game::FleetId::none(), game::ObjectId::none()),
              (std::vector<std::string>{"Move To Waypoint 4", "Attack"}));

    EXPECT_EQ(ordersSummary(ui, idleSubject, -1), "REPEAT ORDERS");
    idle.repeat_orders = 0;
    EXPECT_EQ(ordersSummary(ui, idleSubject, -1), "None");
    // Without repeat the list reads as stored and has no brackets.
    idle.orders = {first, second};
    EXPECT_EQ(ordersSummary(ui, idleSubject, -1), "Move To Waypoint 4, Attack");
    // A subject that names nothing reads like a vehicle without orders.
    EXPECT_EQ(ordersSummary(ui, OrderSubject{}, -1), "None");
}

TEST_F(ShipTexts, CargoAndSubjectsReadOnOneLine) {
    std::int32_t const wasp = addDesign("Wasp", "Light Fighter", {"Fighter Bay"});
    game::Vehicle& named = ship(0);
    named.name = "Lantern";
    // The id is copied out because the checks below ask the session, not the fixture's state.
    game::VehicleId const namedId = named.id;
    start();
    std::string const race = session->state.findEmpire(human)->race.name;

    game::Cargo cargo;
    EXPECT_EQ(cargoSummary(ui, cargo), "Empty");
    // A population group without an empire has no race to name, so it reads as Unknown but keeps
    // its amount.
    cargo.population.push_back(game::PopulationGroup{game::EmpireId::none(), 5});
    EXPECT_EQ(cargoSummary(ui, cargo), "Unknown 5M");
    cargo.population.push_back(game::PopulationGroup{human, 12});
    cargo.units.push_back(game::UnitStack{wasp, 3});
    // No design has this id. The stack must still be listed with its count, so that a hold with
    // cargo in it does not look emptier than it is.
    cargo.units.push_back(game::UnitStack{99999, 1});
    // Population comes before units, and within both the order of the lists is kept.
    EXPECT_EQ(cargoSummary(ui, cargo), "Unknown 5M, " + race + " 12M, 3 x Wasp, 1 x Unknown");

    EXPECT_EQ(subjectName(ui, OrderSubject{}), "-");
    EXPECT_EQ(subjectName(ui, OrderSubject{namedId.value, -1, -1}), "Lantern");
    // Vehicle and planet are both given here, and the planet's name wins.
    EXPECT_EQ(subjectName(ui, OrderSubject{namedId.value, -1, home.value}), homeName());
    // An id that finds no fleet reads the same as no subject at all.
    EXPECT_EQ(subjectName(ui, OrderSubject{-1, 99999, -1}), "-");
}

}  // namespace
}  // namespace vastrel::client::classic
