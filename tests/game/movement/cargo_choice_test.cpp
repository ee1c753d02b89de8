// The choices of cargo orders and the launching abilities of unit types.

#include "game/movement/cargo_choice.h"

#include "step_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game::movement {
namespace {

// Byte 0 takes the design from the order, bytes 2 to 7 choose by kind, and 1, 8 and 255 all give
// design -1 with byType false, the choice for people. A byte past the listed kinds thus falls back
// to people instead of failing.
TEST(CargoChoice, TheCargoByteNamesPeopleADesignOrAKind) {
    struct Case {
        std::uint8_t cargo;
        std::int32_t design;
        VehicleType type;
        bool byType;
    };
    Case const cases[] = {
        {0, 7, VehicleType::Ship, false},    {1, -1, VehicleType::Ship, false},
        {2, -1, VehicleType::Troop, true},   {3, -1, VehicleType::Fighter, true},
        {4, -1, VehicleType::Mine, true},    {5, -1, VehicleType::Satellite, true},
        {6, -1, VehicleType::Drone, true},   {7, -1, VehicleType::WeaponPlatform, true},
        {8, -1, VehicleType::Ship, false},   {255, -1, VehicleType::Ship, false},
    };
    for (Case const& c : cases) {
        Order order;
        order.cargo = c.cargo;
        // Every order carries design 7, so a result of -1 shows that the order's design is ignored
        // unless the byte is 0.
        order.design = 7;
        UnitChoice const choice = orderUnitChoice(order);
        EXPECT_EQ(choice.design, c.design) << int{c.cargo};
        EXPECT_EQ(choice.byType, c.byType) << int{c.cargo};
        // The type counts only in a choice by kind; the Ship in the other rows is a filler and is
        // not compared.
        if (c.byType) {
            EXPECT_EQ(choice.type, c.type) << int{c.cargo};
        }
    }
}

TEST(CargoChoice, OnlyLaunchedKindsHaveALaunchAbility) {
    EXPECT_EQ(launchAbilityOf(VehicleType::Fighter), AbilityType::LaunchRecoverFighters);
    EXPECT_EQ(launchAbilityOf(VehicleType::Satellite), AbilityType::LaunchRecoverSatellites);
    EXPECT_EQ(launchAbilityOf(VehicleType::Mine), AbilityType::LayMines);
    EXPECT_EQ(launchAbilityOf(VehicleType::Drone), AbilityType::LaunchDrones);
    // Troops and weapon platforms can be chosen as cargo by kind (bytes 2 and 7), yet neither has
    // a launch ability.
    for (VehicleType const other : {VehicleType::Troop, VehicleType::Ship, VehicleType::Base,
                                    VehicleType::WeaponPlatform})
        EXPECT_EQ(launchAbilityOf(other), AbilityType::Unknown);
}

}  // namespace
}  // namespace vastrel::game::movement

namespace vastrel::game::steptest {
namespace {

struct CargoDesigns : StepFixture {};

TEST_F(CargoDesigns, StacksMatchByDesignOrByKindOnceEach) {
    std::int32_t const fighters = design(kFighterHull, {kEngine});
    std::int32_t const drones = design(kDroneHull, {kEngine});
    std::int32_t const moreFighters = design(kFighterHull, {kEngine, kPlate});
    Cargo cargo;
    // Fighters lie in two stacks and still give one entry in the result, which follows the order
    // aboard. Design 99 is none of the designs made here.
    cargo.units = {UnitStack{drones, 2}, UnitStack{fighters, 3}, UnitStack{moreFighters, 0},
                   UnitStack{fighters, 1}, UnitStack{moreFighters, 4}, UnitStack{99, 5}};
    UnitChoice const byKind{-1, VehicleType::Fighter, true};
    EXPECT_EQ(matchingDesigns(stepRules(), state, cargo, byKind), (std::vector<std::int32_t>{fighters, moreFighters}));
    UnitChoice const oneDesign{drones, VehicleType::Ship, false};
    EXPECT_EQ(matchingDesigns(stepRules(), state, cargo, oneDesign), std::vector<std::int32_t>{drones});
    EXPECT_TRUE(matchingDesigns(stepRules(), state, cargo, UnitChoice{}).empty());
    // Equal ids are not enough: a design the state does not hold fails to match even when the
    // choice names it. The inner parentheses keep the macro from splitting the braces at their
    // commas.
    EXPECT_FALSE((UnitChoice{99, VehicleType::Ship, false}.matches(stepRules(), state, 99)));
}

TEST(MergeOutcome, CountsAddAndReasonsJoinOnce) {
    std::int64_t total = 5;
    std::vector<std::string> reasons{"a"};
    // The counts give 5 + 3 + 0 = 8. A reason already listed is skipped, new ones go to the end,
    // and an outcome with count 0 still adds its reasons.
    movement::mergeOutcome(total, reasons, TransferOutcome{3, {"b", "a"}});
    movement::mergeOutcome(total, reasons, TransferOutcome{0, {"b", "c"}});
    EXPECT_EQ(total, 8);
    EXPECT_EQ(reasons, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace vastrel::game::steptest
