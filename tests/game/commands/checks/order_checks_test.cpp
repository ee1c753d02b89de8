// The check of each order kind's fields, the cut at the last use order and
// the rule by which a list is extended or replaced.

#include "game/actions/order_kind.h"
#include "game/commands/checks/order_checks.h"

#include "../handlers/orders_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace vastrel::game::ordertest {
namespace {

// One row of the validation table: how to build an order, the game mode it is checked in and the
// answer expected.
struct OrderCase {
    char const* name;
    // A function and not a ready Order, because the ids of the warp point, the planet and any
    // fleet are known only once the row's own fixture exists.
    std::function<Order(OrdersFixture&)> order;
    // Copied into the state's options before the check. It decides the answer for an attack on a
    // bare place: "No target" when true, accepted when false.
    bool simultaneous;
    // No value means the order is accepted; otherwise the refusal must match this text exactly.
    std::optional<std::string> expected;
};

// Builds a row's order in two steps: a fresh order of the given kind, then the row's change on
// top, so a row states only the fields that differ. It is a template because each lambda passed as
// the change has its own type.
template <typename Change>
std::function<Order(OrdersFixture&)> make(OrderKind kind, Change change) {
    // Captures by value: the returned function lives on in a static table long after kind and
    // change have gone out of scope, so references would dangle.
    return [=](OrdersFixture& f) {
        Order order = orderOf(orderKindValue(kind));
        change(f, order);
        return order;
    };
}

// For rows that test the fields as orderOf leaves them. Such an order passes for Attack,
// UseComponent and AbandonPlanet but fails for MoveTo, WarpThrough, Colonize and Seek, which need
// a target.
auto const noChange = [](OrdersFixture&, Order&) {};

// The table has two layers. Most rows test what one kind reads from its own fields; the later
// rows, from the sentry in an unknown system on, test references that are checked even when the
// kind has no use for them. The text tells which layer answered: object 99 is "Not a warp point"
// for WarpThrough, but "Invalid order" for Attack.
std::vector<OrderCase> const& orderCases() {
    using K = OrderKind;
    // Limits are tested on both sides where they matter: waypoint 9 passes and 10 fails, 65000
    // converts and 65001 does not, cargo kind 7 passes and 8 fails. Sectors count only for some
    // kinds: MoveTo takes 12 and refuses 13, while DropCargo takes 99 as long as the system
    // exists.
    static std::vector<OrderCase> const cases = {
        {"kind 30", [](OrdersFixture&) { return orderOf(30); }, false, "Unknown order"},
        {"kind 255", [](OrdersFixture&) { return orderOf(255); }, false, "Unknown order"},

        {"move to a sector", make(K::MoveTo, [](OrdersFixture&, Order& o) { o.location = place(1, 12, 12); }), false,
         std::nullopt},
        {"move to nowhere", make(K::MoveTo, noChange), false, "Invalid destination"},
        {"move to an unknown system", make(K::MoveTo, [](OrdersFixture&, Order& o) { o.location = place(2, 3, 3); }),
         false, "Invalid destination"},
        {"move beyond the sectors", make(K::MoveTo, [](OrdersFixture&, Order& o) { o.location = place(0, 13, 3); }),
         false, "Invalid destination"},
        {"move to a negative sector",
         make(K::MoveTo, [](OrdersFixture&, Order& o) { o.location = place(0, 3, 0xFF); }), false,
         "Invalid destination"},

        {"warp through a warp point",
         make(K::WarpThrough, [](OrdersFixture& f, Order& o) { o.object = f.warpPoint.value; }), false, std::nullopt},
        {"warp through a planet", make(K::WarpThrough, [](OrdersFixture& f, Order& o) { o.object = f.planet.value; }),
         false, "Not a warp point"},
        {"warp through nothing", make(K::WarpThrough, noChange), false, "Not a warp point"},
        {"warp through an unknown object", make(K::WarpThrough, [](OrdersFixture&, Order& o) { o.object = 99; }), false,
         "Not a warp point"},

        {"attack a place, simultaneous", make(K::Attack, [](OrdersFixture&, Order& o) { o.location = kHome; }), true,
         "No target"},
        {"attack a place, turn-based", make(K::Attack, [](OrdersFixture&, Order& o) { o.location = kHome; }), false,
         std::nullopt},
        {"attack a vehicle", make(K::Attack, [](OrdersFixture&, Order& o) { o.location = kHome; o.vehicle = 4; }), true,
         std::nullopt},
        {"attack a planet", make(K::Attack, [](OrdersFixture&, Order& o) { o.location = kHome; o.object = 0; }), true,
         std::nullopt},
        {"attack where it stands", make(K::Attack, noChange), true, std::nullopt},

        {"colonize a planet", make(K::Colonize, [](OrdersFixture& f, Order& o) { o.object = f.planet.value; }), false,
         std::nullopt},
        {"colonize nothing", make(K::Colonize, noChange), false, "Invalid planet"},
        {"colonize an unknown object", make(K::Colonize, [](OrdersFixture&, Order& o) { o.object = 2; }), false,
         "Invalid planet"},

        {"load here", make(K::LoadCargo, [](OrdersFixture&, Order& o) { o.cargo = 7; }), false, std::nullopt},
        {"load in an unknown system", make(K::LoadCargo, [](OrdersFixture&, Order& o) { o.location = place(5, 1, 1); }),
         false, "Invalid location"},
        {"drop at any sector of a system",
         make(K::DropCargo, [](OrdersFixture&, Order& o) { o.location = place(1, 99, 99); }), false, std::nullopt},
        {"launch an unknown design", make(K::LaunchUnits, [](OrdersFixture&, Order& o) { o.design = 1; }), false,
         "Invalid unit design"},
        {"launch a negative design", make(K::LaunchUnits, [](OrdersFixture&, Order& o) { o.design = -2; }), false,
         "Invalid unit design"},
        {"recover a known design", make(K::RecoverUnits, [](OrdersFixture&, Order& o) { o.design = 0; }), false,
         std::nullopt},
        {"recover an unknown cargo kind", make(K::RecoverUnits, [](OrdersFixture&, Order& o) { o.cargo = 8; }), false,
         "Unknown cargo kind"},

        {"use component 0", make(K::UseComponent, noChange), false, std::nullopt},
        {"use component -1", make(K::UseComponent, [](OrdersFixture&, Order& o) { o.amount = -1; }), false,
         "No such position"},
        {"use facility -1", make(K::UseFacility, [](OrdersFixture&, Order& o) { o.amount = -1; }), false,
         "No such position"},

        {"waypoint 9", make(K::MoveToWaypoint, [](OrdersFixture&, Order& o) { o.amount = 9; }), false, std::nullopt},
        {"waypoint 10", make(K::MoveToWaypoint, [](OrdersFixture&, Order& o) { o.amount = 10; }), false,
         "Invalid waypoint"},
        {"waypoint -1", make(K::MoveToWaypoint, [](OrdersFixture&, Order& o) { o.amount = -1; }), false,
         "Invalid waypoint"},

        {"convert 65000", make(K::ConvertResources, [](OrdersFixture&, Order& o) { o.amount = 65000; }), false,
         std::nullopt},
        {"convert 65001", make(K::ConvertResources, [](OrdersFixture&, Order& o) { o.amount = 65001; }), false,
         "At most 65,000 per conversion order"},
        {"convert -1", make(K::ConvertResources, [](OrdersFixture&, Order& o) { o.amount = -1; }), false,
         "At most 65,000 per conversion order"},
        {"convert radioactives to minerals",
         make(K::ConvertResources, [](OrdersFixture&, Order& o) { o.from_resource = 2; o.to_resource = 0; }), false,
         std::nullopt},
        {"convert from an unknown resource",
         make(K::ConvertResources, [](OrdersFixture&, Order& o) { o.from_resource = 3; }), false, "Unknown resource"},
        {"convert to an unknown resource",
         make(K::ConvertResources, [](OrdersFixture&, Order& o) { o.to_resource = 200; }), false, "Unknown resource"},

        {"seek a vehicle", make(K::Seek, [](OrdersFixture&, Order& o) { o.vehicle = 8; }), false, std::nullopt},
        {"seek an object", make(K::Seek, [](OrdersFixture& f, Order& o) { o.object = f.planet.value; }), false,
         std::nullopt},
        {"seek a sector", make(K::Seek, [](OrdersFixture&, Order& o) { o.location = kAway; }), false, std::nullopt},
        {"seek nothing", make(K::Seek, noChange), false, "Invalid destination"},

        {"join our fleet", make(K::JoinFleet, [](OrdersFixture& f, Order& o) { o.amount = f.fleet({f.ship()}).value; }),
         false, std::nullopt},
        {"join their fleet",
         make(K::JoinFleet, [](OrdersFixture& f, Order& o) { o.amount = f.fleet({f.ship(kHome, 1)}, 1).value; }), false,
         "Not your fleet"},
        {"join no fleet", make(K::JoinFleet, [](OrdersFixture&, Order& o) { o.amount = -1; }), false, "Not your fleet"},
        {"join a fleet that is gone", make(K::JoinFleet, [](OrdersFixture&, Order& o) { o.amount = 3; }), false,
         "Not your fleet"},

        {"sentry with any amount and sector",
         make(K::Sentry, [](OrdersFixture&, Order& o) { o.location = place(1, 40, 40); o.amount = -7; }), false,
         std::nullopt},

        // Whatever its kind reads, a stored order names nothing that is not
        // there: the saved game would not load again.
        {"sentry in an unknown system", make(K::Sentry, [](OrdersFixture&, Order& o) { o.location = place(9, 1, 1); }),
         false, "Invalid location"},
        {"sentry with cargo kind 200", make(K::Sentry, [](OrdersFixture&, Order& o) { o.cargo = 200; }), false,
         "Unknown cargo kind"},
        {"move with an unknown design",
         make(K::MoveTo, [](OrdersFixture&, Order& o) { o.location = place(1, 5, 5); o.design = 999; }), false,
         "Invalid order"},
        {"attack an unknown object", make(K::Attack, [](OrdersFixture&, Order& o) { o.object = 99; }), true,
         "Invalid order"},
        {"load from an unknown object", make(K::LoadCargo, [](OrdersFixture&, Order& o) { o.object = -5; }), false,
         "Invalid order"},
        {"use component with a design of -2",
         make(K::UseComponent, [](OrdersFixture&, Order& o) { o.design = -2; }), false, "Invalid order"},
        {"abandon planet", make(K::AbandonPlanet, noChange), false, std::nullopt},
    };
    return cases;
}

// Each row gets a new fixture, since building an order may add ships and fleets to the state;
// shared, they would change the ids and lookups of later rows.
TEST(ValidateOrderTest, EachKindAgainstFieldsThatPassAndFail) {
    for (OrderCase const& entry : orderCases()) {
        SCOPED_TRACE(entry.name);
        OrdersFixture f;
        f.state.options.simultaneous = entry.simultaneous;
        // Must run before validateOrder: the fleet rows create the fleet here and put its id into
        // the order's amount.
        Order const order = entry.order(f);
        // The check is made for empire 0, which is why a fleet made for empire 1 answers "Not your
        // fleet".
        EXPECT_EQ(validateOrder(f.state, EmpireId{0}, order), entry.expected);
    }
}

// 65535 is the last length that passes, and also the largest value a 16-bit list position can
// hold. The refusal repeats the length it was given, here 65536.
TEST(OrderListLengthTest, AtMostSixtyFiveThousandFiveHundredThirtyFive) {
    EXPECT_EQ(checkOrderListLength(65535), std::nullopt);
    EXPECT_EQ(checkOrderListLength(65536), "An order list holds at most 65,535 orders, not 65536");
}

// --- The cut at the last use order. ---

OrderList kinds(std::initializer_list<int> values) {
    // The orders differ in nothing but their kind, so comparing two such lists compares the
    // sequence of kinds.
    OrderList list;
    // The cast is needed because the values arrive as int; one above 255 would wrap around to
    // another kind.
    for (int const kind : values) list.push_back(orderOf(static_cast<std::uint8_t>(kind)));
    return list;
}

// Kinds 15 and 19 act as use orders in these rows. The search looks only at index from and later,
// takes the last match and drops everything in front of it: in 15 0 19 7 the last match is at
// index 2, so 19 7 remains.
TEST(CutAtLastUseOrderTest, TurnBasedGamesStartAtTheLastUseOrder) {
    struct Case {
        char const* name;
        OrderList list;
        std::size_t from;
        // Tells whether a use order was found, not whether the list got shorter: 19 0 answers true
        // and stays as it is.
        bool cut;
        OrderList after;
    };
    // The rows for from show that its own index is included: with from 1, the 15 in 0 15 0 is
    // found, but the one in 15 0 0 lies before it and is ignored. A from past the end finds
    // nothing and leaves the list alone.
    Case const cases[] = {
        {"one use order", kinds({0, 15, 0}), 0, true, kinds({15, 0})},
        {"the last of two", kinds({15, 0, 19, 7}), 0, true, kinds({19, 7})},
        {"at the start", kinds({19, 0}), 0, true, kinds({19, 0})},
        {"only before from", kinds({15, 0, 0}), 1, false, kinds({15, 0, 0})},
        {"at from", kinds({0, 15, 0}), 1, true, kinds({15, 0})},
        {"none", kinds({0, 1, 7}), 0, false, kinds({0, 1, 7})},
        {"from beyond the end", kinds({15}), 3, false, kinds({15})},
    };
    for (Case const& entry : cases) {
        SCOPED_TRACE(entry.name);
        // A copy, because the cut works on the list in place and the row is needed again below.
        OrderList list = entry.list;
        EXPECT_EQ(cutAtLastUseOrder(true, list, entry.from), entry.cut);
        EXPECT_EQ(list, entry.after);
        // The same row with the flag false must report no cut and keep every order, whatever the
        // list holds.
        OrderList untouched = entry.list;
        EXPECT_FALSE(cutAtLastUseOrder(false, untouched, entry.from));
        EXPECT_EQ(untouched, entry.list);
    }
}

// --- Extending and replacing a list. ---

struct ListHolder {
    // The orders as they stand now, which for a repeating list may be turned away from the order
    // in which they were given.
    OrderList orders;
    // 1 for a list that repeats, 0 for one that runs once.
    std::uint8_t repeat = 0;
    // How many orders have moved from the front to the back since the list was given. Turning the
    // list back by this many restores the given sequence.
    std::uint16_t position = 0;
    // The holder refers to these fields rather than copying them, so changes made through it show
    // up here; it must not outlive this object.
    OrderHolder holder() { return OrderHolder{orders, repeat, position}; }
};

// The given list ends position places before the back, so the insertion index is the size less the
// position: 3 - 1 = 2, between C and A. Added at the very back, the new order would run after A,
// as if it had been given between A and B.
TEST(OrderListRuleTest, AnAdditionToARepeatingListGoesWhereTheGivenListEnds) {
    // Given A B C, turned once: B C A at position 1.
    ListHolder list{kinds({1, 2, 0}), 1, 1};
    OrderList const added = kinds({3});
    appendOrders(list.holder(), added, true);
    EXPECT_EQ(list.orders, kinds({1, 2, 3, 0}));
    EXPECT_EQ(list.repeat, 1);
    EXPECT_EQ(list.position, 1);
}

// Changing the repeat switch first undoes the turning: 1 2 0 at position 1 becomes 0 1 2 again,
// then 3 goes to the end. The position has to return to 0 with it, or it would describe a turn
// that no longer exists.
TEST(OrderListRuleTest, AnAdditionThatChangesTheSwitchStartsTheGivenListOver) {
    ListHolder list{kinds({1, 2, 0}), 1, 1};
    OrderList const added = kinds({3});
    appendOrders(list.holder(), added, false);
    EXPECT_EQ(list.orders, kinds({0, 1, 2, 3}));
    EXPECT_EQ(list.repeat, 0);
    EXPECT_EQ(list.position, 0);
}

// With position 0 nothing is turned, so the end of the given list is the end of the stored one.
// Several additions keep their own sequence.
TEST(OrderListRuleTest, AnAdditionToAPlainListGoesToItsEnd) {
    ListHolder list{kinds({1, 2}), 0, 0};
    OrderList const added = kinds({3, 4});
    appendOrders(list.holder(), added, false);
    EXPECT_EQ(list.orders, kinds({1, 2, 3, 4}));
}

// The old position 2 belongs to the old list and would be out of range for the new one, which has
// a single order. The repeat switch is taken from the argument.
TEST(OrderListRuleTest, AReplacedListStartsFromItsFirstOrder) {
    ListHolder list{kinds({1, 2, 0}), 1, 2};
    replaceOrderList(list.holder(), kinds({7}), true);
    EXPECT_EQ(list.orders, kinds({7}));
    EXPECT_EQ(list.repeat, 1);
    EXPECT_EQ(list.position, 0);
}

// Orders are equal only if all fields agree, not just the kind: the second orders of a and b are
// both moves but to different places.
TEST(OrderListRuleTest, CommonPrefixAndOccurrencesCompareEveryField) {
    OrderList const a = {moveTo(kHome), moveTo(kAway), orderOf(21)};
    OrderList const b = {moveTo(kHome), moveTo(place(1, 5, 6)), orderOf(21)};
    // Counting stops at the first difference, although the third orders match again.
    EXPECT_EQ(commonPrefix(a, b), 1U);
    EXPECT_EQ(commonPrefix(a, a), 3U);
    EXPECT_EQ(commonPrefix(a, OrderList{}), 0U);
    EXPECT_EQ(occurrences(a, orderOf(21)), 1U);
    // The same kind with one other field changed does not count as an occurrence.
    EXPECT_EQ(occurrences(a, orderOf(21, 1)), 0U);
}

}  // namespace
}  // namespace vastrel::game::ordertest
