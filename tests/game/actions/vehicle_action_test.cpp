// The Scrap window's actions and the order kinds that carry them out.

#include "game/actions/vehicle_action.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace vastrel::game {
namespace {

// The kind is a plain number and not an OrderKind, so the test pins the numeric value that an
// order stores.
struct ActionKind {
    VehicleAction action;
    std::uint8_t kind;
};

// Self-destruction has 18, apart from the run 21 to 26 of the other six.
constexpr ActionKind kActionKinds[] = {
    {VehicleAction::Scrap, 21},     {VehicleAction::Analyze, 22},      {VehicleAction::Mothball, 23},
    {VehicleAction::Unmothball, 24}, {VehicleAction::Retrofit, 25},    {VehicleAction::SelfDestruct, 18},
    {VehicleAction::FireOn, 26},
};

// Checks both directions with one table, so the two mappings cannot drift apart unnoticed.
TEST(VehicleActionTest, EachActionHasItsOrderKindAndBack) {
    for (ActionKind const& entry : kActionKinds) {
        SCOPED_TRACE(static_cast<int>(entry.action));
        EXPECT_EQ(orderKindValue(vehicleActionOrderKind(entry.action)), entry.kind);
        EXPECT_EQ(orderVehicleAction(entry.kind), std::optional<VehicleAction>(entry.action));
    }
}

// The values 7 and 255 are cast in because no named action has them. The function must still
// return a kind for them.
TEST(VehicleActionTest, AnActionOutsideTheSevenIsCarriedOutAsAScrapOrder) {
    EXPECT_EQ(vehicleActionOrderKind(static_cast<VehicleAction>(7)), OrderKind::ScrapAnalyzeMothball);
    EXPECT_EQ(vehicleActionOrderKind(static_cast<VehicleAction>(255)), OrderKind::ScrapAnalyzeMothball);
}

// The list includes the neighbours of the valid kinds: 17 and 19 around 18, 20 and 27 around 21 to
// 26.
TEST(VehicleActionTest, OtherOrderKindsCarryOutNoAction) {
    for (int kind : {0, 15, 17, 19, 20, 27, 29, 30, 255}) {
        EXPECT_EQ(orderVehicleAction(static_cast<std::uint8_t>(kind)), std::nullopt) << kind;
    }
}

// Kind 18 carries out an action but is not a Scrap window order. The counter is an int, since an
// 8-bit one would wrap from 255 to 0 and the loop would not end.
TEST(VehicleActionTest, OnlyTheScrapWindowKindsAreScrapWindowOrders) {
    for (int kind = 0; kind < 256; ++kind) {
        EXPECT_EQ(isScrapWindowOrder(static_cast<std::uint8_t>(kind)), kind >= 21 && kind <= 26) << kind;
    }
}

// Four is the top step: 40 gives the same word as 4.
TEST(VehicleActionTest, AnalysisGainWords) {
    EXPECT_EQ(analysisGainText(0), "None");
    EXPECT_EQ(analysisGainText(1), "Minor");
    EXPECT_EQ(analysisGainText(2), "Moderate");
    EXPECT_EQ(analysisGainText(3), "Sizable");
    EXPECT_EQ(analysisGainText(4), "Major");
    EXPECT_EQ(analysisGainText(40), "Major");
}

// Each copy differs from the accepted vehicle in one field, so a wrong answer points at one
// condition. Being mothballed does not take a vehicle off the list, since it can be reactivated
// there.
TEST(VehicleActionTest, ScrapWindowListsOnlyLivingUncloakedVehiclesOutsideFleets) {
    Vehicle vehicle;
    vehicle.owner = EmpireId{0};
    EXPECT_TRUE(isScrapWindowVehicle(vehicle, EmpireId{0}));
    EXPECT_FALSE(isScrapWindowVehicle(vehicle, EmpireId{1}));
    Vehicle mothballed = vehicle;
    mothballed.status = kVehicleMothballed;
    EXPECT_TRUE(isScrapWindowVehicle(mothballed, EmpireId{0}));
    Vehicle cloaked = vehicle;
    cloaked.status = kVehicleCloaked;
    EXPECT_FALSE(isScrapWindowVehicle(cloaked, EmpireId{0}));
    Vehicle inFleet = vehicle;
    inFleet.fleet = FleetId{3};
    EXPECT_FALSE(isScrapWindowVehicle(inFleet, EmpireId{0}));
    Vehicle dead = vehicle;
    dead.count = 0;
    EXPECT_FALSE(isScrapWindowVehicle(dead, EmpireId{0}));
}

}  // namespace
}  // namespace vastrel::game
