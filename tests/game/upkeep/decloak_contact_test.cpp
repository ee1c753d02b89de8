// A cloak dropped in the supply phase lets empires in its system meet.

#include "../visibility/visibility_fixture.h"

#include "game/turn/turn_context.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

class DecloakContact : public VisibilityFixture {
protected:
    TurnContext context{*rules, state};

    // Kell (0) holds a colony here, Voss (1) one there; warp points link
    // the two systems both ways.
    DecloakContact() {
        colonise(0, 0);
        colonise(2, 1);
        ObjectId const near = addObject(kObjectWarpPoint, kHere, Sector{0, 0});
        ObjectId const far = addObject(kObjectWarpPoint, kThere, Sector{12, 12});
        state.galaxy.objects.edit()[static_cast<std::size_t>(near.value)].destination = far;
        state.galaxy.objects.edit()[static_cast<std::size_t>(far.value)].destination = near;
    }

    bool met(std::size_t from, std::size_t to) const { return state.empires[from].relations[to].contact != 0; }
};

TEST_F(DecloakContact, AShipOutOfSupplyDecloaksAndIsMet) {
    VehicleId const ship = addVehicle(1, kCloaker, kElsewhere, kVehicleCloaked);
    vehicle(ship).name = "Shade";
    vehicle(ship).supply = 0;
    ASSERT_FALSE(detects(0, ship));
    context.checkContacts(kHere, EmpireId::none());
    ASSERT_FALSE(met(0, 1));

    context.supplyPhase(EmpireId{1});

    EXPECT_EQ(vehicle(ship).status, kVehicleNormal);
    EXPECT_TRUE(met(0, 1));
    EXPECT_TRUE(met(1, 0));
    ASSERT_FALSE(state.empires[1].turn_log.empty());
    EXPECT_EQ(state.empires[1].turn_log.front().title, "Shade decloaked");
}

}  // namespace
}  // namespace vastrel::game::testing
