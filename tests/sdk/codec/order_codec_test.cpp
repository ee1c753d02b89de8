// Orders as script values: the order map, its names, its defaults, the
// bounded order list and the set_orders command.
#include "game/actions/order_kind.h"
#include "game/commands/checks/order_checks.h"
#include "game/model/cargo_kinds.h"
#include "sdk/codec/command_codec.h"
#include "sdk/codec/order_codec.h"

#include "../json_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

namespace cmd = game::cmd;

// Pastes raw JSON text in as the value of "orders", so a case can pass something that is not a
// list as easily as a list. setOrders("[{}]") gives {"kind": "set_orders", "vehicle": 4, "orders":
// [{}]}. The text is not checked here; json() parses the joined result.
std::string setOrders(std::string const& orders) {
    return R"({"kind": "set_orders", "vehicle": 4, "orders": )" + orders + "}";
}

// Rows compare the exact refusal text, path included, so a reworded message or a changed path
// fails here. "ok" stands for a map that decodes.
TEST(OrderCodec, EdgeCasesInASetOrdersMap) {
    struct Case {
        std::string input;
        char const* refusal;
    };
    // Resources may be given by name or by a number from 0 to 255, while order kinds and cargo
    // kinds are accepted by name alone. Names are matched with their case. Where a map has both a
    // bad kind and an unknown key, the bad kind is the one reported.
    Case const cases[] = {
        {setOrders("[{}]"), "ok"},
        {setOrders(R"([{"kind": "Move_To"}])"), "orders[0].kind: 'Move_To' is not an order kind"},
        {setOrders(R"([{"kind": 0}])"), "orders[0].kind: expected an order kind name"},
        {setOrders(R"([{"kind": 0, "bogus": 1}])"), "orders[0].kind: expected an order kind name"},
        {setOrders(R"([{"bogus": 1}])"), "orders[0].bogus: unknown field"},
        {setOrders(R"([{"from_resource": -1}])"), "orders[0].from_resource: -1 is out of range (0 to 255)"},
        {setOrders(R"([{"to_resource": 256}])"), "orders[0].to_resource: 256 is out of range (0 to 255)"},
        {setOrders(R"([{"to_resource": "Minerals"}])"), "orders[0].to_resource: 'Minerals' is not a resource"},
        {setOrders(R"([{"to_resource": true}])"), "orders[0].to_resource: expected a resource name"},
        {setOrders(R"([{"cargo": "Weapon_platforms"}])"), "orders[0].cargo: 'Weapon_platforms' is not a cargo kind"},
        {setOrders(R"([{"cargo": 7}])"), "orders[0].cargo: expected a cargo kind name"},
        {setOrders(R"([{"planet_size": 256}])"), "orders[0].planet_size: 256 is out of range (0 to 255)"},
        {setOrders(R"([{"planet_size": "1"}])"), "orders[0].planet_size: expected a whole number"},
        {setOrders(R"([{"amount": 2147483648}])"),
         "orders[0].amount: 2147483648 is out of range (-2147483648 to 2147483647)"},
        {setOrders(R"([{"location": {"system": 1, "x": 200}}])"),
         "orders[0].location.x: 200 is out of range (-128 to 127)"},
        {setOrders(R"([{}, 3])"), "orders[1]: expected a map"},
        {setOrders(R"({})"), "orders: expected a list"},
        {R"({"kind": "set_orders", "fleet": 4294967295})", "fleet: expected a fleet id (or null)"},
        {R"({"kind": "set_orders", "fleet": null})", "ok"},
        {R"({"kind": "set_orders", "repeat": 1})", "repeat: expected true or false"},
        {R"({"kind": "set_orders", "orders": [], "list": []})", "list: unknown field"},
    };
    for (Case const& c : cases) EXPECT_EQ(refusal(commandFromValue(json(c.input))), c.refusal) << c.input;
}

TEST(OrderCodec, AbsentKeysAndNames) {
    // Uses EXPECT and a default order on failure because the ASSERT macros return without a value
    // and cannot be used in a function that returns one. The input is printed, since the calls
    // below share this one check.
    auto order = [](char const* input) {
        auto decoded = orderFromValue(json(input));
        EXPECT_TRUE(decoded.ok()) << input << ": " << refusal(decoded);
        return decoded.ok() ? decoded.value() : game::Order{};
    };
    game::Order const empty = order("{}");
    EXPECT_EQ(empty, game::Order{});
    EXPECT_EQ(empty.kind, game::orderKindValue(game::OrderKind::MoveTo));
    EXPECT_TRUE(empty.location.system.isNone());
    // An order without a location still has a sector, (6, 6), though its system is none. The
    // encoder writes the same pair for a default order.
    EXPECT_EQ(empty.location.sector, (game::Sector{6, 6}));
    EXPECT_EQ(order(R"({"from_resource": 2})").from_resource, 2);
    EXPECT_EQ(order(R"({"from_resource": "radioactives"})").from_resource, 2);
    EXPECT_EQ(order(R"({"to_resource": 7})").to_resource, 7);
    EXPECT_EQ(order(R"({"cargo": "weapon_platforms"})").cargo, game::kCargoWeaponPlatforms);
    // 4294967294 is 2^32 - 2, so the same 32 bits read as a signed number are -2. The unsigned
    // spelling of a negative object is therefore accepted.
    EXPECT_EQ(order(R"({"kind": "warp", "object": 4294967294})").object, -2);
    EXPECT_EQ(order(R"({"kind": "abandon_planet"})").kind, game::orderKindValue(game::OrderKind::AbandonPlanet));
    // A resource number without a name writes back as the number.
    game::Order odd;
    odd.from_resource = 7;
    EXPECT_EQ(*orderToValue(odd).find("from_resource"), Value(7));
}

TEST(OrderCodec, EncodingWritesAllTenKeys) {
    game::Order sentry;
    sentry.kind = game::orderKindValue(game::OrderKind::Sentry);
    // Comparing text rather than values pins the order of the keys too. Fields left at their
    // defaults are still written: an id of none becomes null, and the resource and cargo fields
    // become names.
    EXPECT_EQ(jsonText(orderToValue(sentry)),
              R"({"kind":"sentry","location":{"system":null,"x":6,"y":6},"object":null,"vehicle":null,)"
              R"("design":null,"amount":0,"from_resource":"minerals","to_resource":"minerals","planet_size":0,)"
              R"("cargo":"none"})");
    EXPECT_EQ(jsonText(commandToValue(cmd::SetOrders{})),
              R"({"kind":"set_orders","vehicle":null,"fleet":null,"planet":null,"orders":[],"repeat":false,)"
              R"("own_list":false,"hold":false})");
}

// The other fields are computed from the three loop counters, so their values change from one
// order to the next and a mixed-up field shows in the comparison.
TEST(OrderCodec, EveryOrderTheEngineHoldsRoundTrips) {
    for (int kind = 0; kind < game::kOrderKindCount; ++kind) {
        for (int resource = 0; resource < game::kResourceCount; ++resource) {
            for (int cargo = 0; cargo <= game::kCargoWeaponPlatforms; ++cargo) {
                game::Order order;
                order.kind = static_cast<std::uint8_t>(kind);
                order.location = game::Location{game::SystemId{kind}, game::Sector{static_cast<std::uint8_t>(cargo), 12}};
                // Gives -1 for the first kind, so the round trip also covers a negative object.
                order.object = kind - 1;
                order.vehicle = resource - 1;
                order.design = cargo * 3;
                order.amount = -kind * 1000;
                order.from_resource = static_cast<std::uint8_t>(resource);
                // Stays within 0 to 2 while there are three resources. A fourth would make this 2
                // - 3, which wraps to 255 in a byte.
                order.to_resource = static_cast<std::uint8_t>(2 - resource);
                // With 30 kinds the largest value is 29 * 8 = 232, which fits the byte. From kind
                // 32 on the product would wrap.
                order.planet_size = static_cast<std::uint8_t>(kind * 8);
                order.cargo = static_cast<std::uint8_t>(cargo);
                auto back = orderFromValue(orderToValue(order));
                ASSERT_TRUE(back.ok()) << kind << " " << refusal(back);
                EXPECT_EQ(back.value(), order);
            }
        }
    }
    game::Order beyond;
    // The count is the first number past the named kinds. The encoder writes it as a plain 30,
    // which the decoder refuses because it wants a name.
    beyond.kind = game::kOrderKindCount;
    EXPECT_EQ(*orderToValue(beyond).find("kind"), Value(30));
    EXPECT_EQ(refusal(orderFromValue(orderToValue(beyond))), "kind: expected an order kind name");
    // The kind has to be valid again, or its refusal would be reported in place of the one for
    // cargo.
    beyond.kind = 0;
    beyond.cargo = 8;
    EXPECT_EQ(refusal(orderFromValue(orderToValue(beyond))), "cargo: expected a cargo kind name");
}

TEST(OrderCodec, TheFailingElementOfALongListIsNamedAndTheCommandIsLeftAlone) {
    Value::List orders(100, json(R"({"kind": "sentry"})"));
    orders[49] = json(R"({"kind": "sentry", "amount": "x"})");
    Value map = json(R"({"kind": "set_orders", "vehicle": 1})");
    map.set("orders", Value(orders));
    // Starts with values that differ from the map, such as vehicle 7 against 1, so a decoder that
    // wrote fields before reaching the bad order would be caught by the comparison with the copy.
    cmd::Command command = cmd::SetOrders{game::VehicleId{7}, {}, {game::Order{}}, true, {}, false, false};
    cmd::Command const before = command;
    DecodeContext context;
    EXPECT_FALSE(decodeCommand(map, context, command));
    EXPECT_EQ(context.takeError().text(), "orders[49].amount: expected a whole number");
    EXPECT_EQ(command, before);
}

// The engine's own bound and text: a longer list is refused before its
// first element (which would fail) is looked at.
TEST(OrderCodec, OrderListsAreBoundedLikeTheEngines) {
    // The elements are numbers, so looking at one would give a refusal about a map instead of the
    // length message.
    Value::List tooMany(game::kMaxOrderListLength + 1, Value(5));
    DecodeContext context;
    game::OrderList orders;
    EXPECT_FALSE(decodeOrderList(Value(tooMany), context, orders));
    EXPECT_EQ(context.takeError().text(), *game::checkOrderListLength(game::kMaxOrderListLength + 1));
    // The literal count and text pin the bound itself; the line above would still pass if the
    // constant changed.
    EXPECT_EQ(*game::checkOrderListLength(65536), "An order list holds at most 65,535 orders, not 65536");
    Value::List most(game::kMaxOrderListLength, json(R"({"kind": "sentry"})"));
    // A fresh context keeps the earlier refusal out of this decode, which is exactly at the bound
    // and must pass.
    DecodeContext fits;
    EXPECT_TRUE(decodeOrderList(Value(most), fits, orders));
    EXPECT_EQ(orders.size(), game::kMaxOrderListLength);
}

TEST(OrderCodec, PathsInsideAListOfCommands) {
    // The first two commands decode with their fields missing, so the refusal must carry index 2.
    Value const list = json(R"([{"kind": "join_fleet"}, {"kind": "set_orders"},
        {"kind": "set_orders", "orders": [{"location": {"system": 3, "x": 1000}}]}])");
    EXPECT_EQ(refusal(commandsFromValue(list)), "[2].orders[0].location.x: 1000 is out of range (-128 to 127)");
    DecodeContext context;
    std::vector<cmd::Command> commands;
    {
        // The returned guard keeps "commands" on the path until the scope closes. The failed
        // decode has to remove its own deeper steps, which is why the path is back to "commands"
        // straight after it.
        auto key = context.enterKey("commands");
        EXPECT_FALSE(decodeCommands(list, context, commands));
        EXPECT_EQ(context.path(), "commands");
    }
    EXPECT_EQ(context.path(), "");
    // The path is fixed in the error when it is raised, so it is still complete after the guard is
    // gone.
    EXPECT_EQ(context.takeError().text(), "commands[2].orders[0].location.x: 1000 is out of range (-128 to 127)");
}

}  // namespace
}  // namespace vastrel::sdk::test
