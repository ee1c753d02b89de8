// The vehicle a start-up selection text names: a vehicle id with leading
// zeros within 32 bits, "fleet" and "moving".
#include "client/classic/main_window/vehicle_by_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vastrel::client::classic {
namespace {

// Leading zeros don't count towards the length: "000004294967295" has fifteen characters and still
// gives 4294967295. "4294967296" has ten digits but is one past the 32-bit maximum, and
// "10000000000" has eleven. A lone "0" or "0000" is the number zero, while an empty text is none.
TEST(VehicleByText, NumbersHaveAtMostTenDigitsAfterTheZerosAndFitIn32Bits) {
    struct Case {
        char const* text;
        std::optional<std::uint32_t> number;
    };
    Case const cases[] = {
        {"7", 7},
        {"007", 7},
        {"0", 0},
        {"0000", 0},
        {"4294967295", 4294967295u},
        {"000004294967295", 4294967295u},
        {"4294967296", std::nullopt},
        {"10000000000", std::nullopt},
        {"7x", std::nullopt},
        {"x7", std::nullopt},
        {"-7", std::nullopt},
        {" 7", std::nullopt},
        {"", std::nullopt},
    };
    for (Case const& c : cases) EXPECT_EQ(parseVehicleNumber(c.text), c.number) << '"' << c.text << '"';
}

class VehicleChoice : public ::testing::Test {
protected:
    VehicleChoice() {
        state.empires.resize(2);
        // 0: ours, in a fleet with orders; 1: another empire's, moving;
        // 2: ours, building only; 3: ours, moving to a waypoint.
        for (std::int32_t id = 0; id < 4; ++id) {
            game::Vehicle vehicle;
            vehicle.id = game::VehicleId(id);
            vehicle.owner = id == 1 ? other : ours;
            vehicle.count = 1;
            state.vehicles.push_back(vehicle);
        }
        state.vehicles[1].orders.push_back(moveOrder(0));
        state.vehicles[2].orders.push_back(moveOrder(5));
        state.vehicles[3].orders.push_back(moveOrder(5));
        // The move stands behind a building order, so a search that read just the first order of a
        // ship would miss vehicle 3.
        state.vehicles[3].orders.push_back(moveOrder(17));
    }

    static game::Order moveOrder(std::uint8_t kind) {
        game::Order order;
        order.kind = kind;
        return order;
    }

    // Links both ways, the fleet's member list and the vehicle's own fleet id, as the state holds
    // them. The id is fixed at 0, which matches the fleet's index only for the first fleet added,
    // so call it once per test.
    void putInFleet(std::int32_t vehicle) {
        game::Fleet fleet;
        fleet.id = game::FleetId(0);
        fleet.owner = ours;
        fleet.members.push_back(game::VehicleId(vehicle));
        state.fleets.push_back(fleet);
        state.vehicles[static_cast<std::size_t>(vehicle)].fleet = fleet.id;
    }

    game::EmpireId const ours{0};
    game::EmpireId const other{1};
    game::GameState state;
};

TEST_F(VehicleChoice, MovingPassesOverOtherEmpiresFleetsAndShipsWithoutAMove) {
    // Vehicle 0 now has a move too, so its fleet is the one thing that keeps it from being chosen
    // ahead of vehicle 3.
    state.vehicles[0].orders.push_back(moveOrder(0));
    putInFleet(0);
    EXPECT_EQ(vehicleByText(state, ours, "moving"), game::VehicleId(3));
    EXPECT_EQ(vehicleByText(state, other, "moving"), game::VehicleId(1));
    state.vehicles[3].orders.clear();
    EXPECT_EQ(vehicleByText(state, ours, "moving"), std::nullopt);
}

TEST_F(VehicleChoice, FleetGivesTheFirstMemberOfAFleetWithOrders) {
    putInFleet(0);
    EXPECT_EQ(vehicleByText(state, ours, "fleet"), std::nullopt) << "a fleet without orders";
    // The order goes to the member, not to the fleet: a fleet counts as having orders through its
    // ships.
    state.vehicles[0].orders.push_back(moveOrder(0));
    EXPECT_EQ(vehicleByText(state, ours, "fleet"), game::VehicleId(0));
    EXPECT_EQ(vehicleByText(state, other, "fleet"), std::nullopt);
}

TEST_F(VehicleChoice, AnIdNamesAVehicleOfOursOrOneInSight) {
    EXPECT_EQ(vehicleByText(state, ours, "003"), game::VehicleId(3));
    EXPECT_EQ(vehicleByText(state, ours, "1"), std::nullopt) << "another empire's ship out of sight";
    state.empires[0].knowledge.seen_vehicles = {1};
    EXPECT_EQ(vehicleByText(state, ours, "1"), game::VehicleId(1)) << "in sight this turn";
    EXPECT_EQ(vehicleByText(state, ours, "4"), std::nullopt);
    // This text parses, being the largest 32-bit number, yet no vehicle has that id; "4" above is
    // just one past the last vehicle. The keywords are matched by case, so "Fleet" is neither a
    // word nor a number.
    EXPECT_EQ(vehicleByText(state, ours, "4294967295"), std::nullopt);
    EXPECT_EQ(vehicleByText(state, ours, "Fleet"), std::nullopt);
}

}  // namespace
}  // namespace vastrel::client::classic
