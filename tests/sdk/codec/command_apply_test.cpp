// A command decoded from a script's map and admitted as a script's does to
// the state exactly what the same record given in C++ does.
#include "game/commands/dispatch/command_entry.h"
#include "sdk/codec/command_codec.h"

#include "game/commands/handlers/orders_fixture.h"
#include "../json_values.h"

#include <gtest/gtest.h>

namespace vastrel::sdk::test {
namespace {

namespace cmd = game::cmd;

class DecodedCommands : public ::testing::Test, protected game::ordertest::OrdersFixture {
protected:
    // Applies `record` to a copy of the state and the decoded `map` to
    // another, both from outside as a script's, and expects the same result
    // and the same state.
    void expectSameEffect(cmd::Command const& record, Value const& map) {
        auto decoded = commandFromValue(map);
        ASSERT_TRUE(decoded.ok()) << decoded.error().text();
        EXPECT_EQ(decoded.value(), record);
        game::GameState byRecord = state;
        game::GameState byMap = state;
        game::CommandResult const fromRecord =
            game::applyFromOutside(rules, byRecord, game::EmpireId{0}, record, game::CommandSource::Script);
        game::CommandResult const fromMap =
            game::applyFromOutside(rules, byMap, game::EmpireId{0}, decoded.value(), game::CommandSource::Script);
        EXPECT_EQ(fromMap, fromRecord);
        EXPECT_TRUE(byMap == byRecord);
        // The round trip through the encoder gives the same map back.
        EXPECT_EQ(commandToValue(decoded.value()), commandToValue(record));
    }
};

TEST_F(DecodedCommands, JoinFleet) {
    game::VehicleId const leader = ship();
    game::VehicleId const joiner = ship();
    game::FleetId const group = fleet({leader});
    expectSameEffect(cmd::JoinFleet{group, joiner},
                     json(R"({"kind": "join_fleet", "fleet": )" + std::to_string(group.value) +
                          R"(, "vehicle": )" + std::to_string(joiner.value) + "}"));
    game::GameState changed = state;
    auto decoded = commandFromValue(commandToValue(cmd::JoinFleet{group, joiner}));
    ASSERT_TRUE(decoded.ok());
    EXPECT_TRUE(game::applyFromOutside(rules, changed, game::EmpireId{0}, decoded.value(),
                                       game::CommandSource::Script)
                    .ok);
    EXPECT_EQ(changed.findVehicle(joiner)->fleet, group);
    // A refusal comes back the same way.
    expectSameEffect(cmd::JoinFleet{game::FleetId{99}, joiner},
                     json(R"({"kind": "join_fleet", "fleet": 99, "vehicle": )" + std::to_string(joiner.value) + "}"));
}

TEST_F(DecodedCommands, SetOrdersGivesTheVehicleTheSameOrders) {
    game::VehicleId const scout = ship();
    game::Order const there = game::ordertest::moveTo(game::ordertest::kAway);
    game::Order sentry;
    sentry.kind = 7;
    cmd::SetOrders record;
    record.vehicle = scout;
    record.orders = {there, sentry};
    record.repeat = true;
    expectSameEffect(record, json(R"({"kind": "set_orders", "vehicle": )" + std::to_string(scout.value) +
                                  R"(, "orders": [{"kind": "move_to", "location": {"system": 1, "x": 5, "y": 5}},
                                     {"kind": "sentry"}], "repeat": true})"));
    game::GameState changed = state;
    auto decoded = commandFromValue(commandToValue(record));
    ASSERT_TRUE(decoded.ok());
    ASSERT_TRUE(game::applyFromOutside(rules, changed, game::EmpireId{0}, decoded.value(),
                                       game::CommandSource::Script)
                    .ok);
    EXPECT_EQ(changed.findVehicle(scout)->orders, (game::OrderList{there, sentry}));
}

}  // namespace
}  // namespace vastrel::sdk::test
