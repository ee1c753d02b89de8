/*
 * Sets up warships and fleets in two linked systems and hands planners a context with the test's
 * own race data. The constructor first extends the rules with hulls and formations and then
 * creates the designs that use them. Tests place ships with warship, join them with fleetOf, plan
 * with the context from planning, and look at the result in that context's state.
 */
#pragma once
// What the tests of the fleet planner and of the single combat vehicles
// share: two linked systems, crewed warships whose strengths the seams
// answer, fleets made by hand, and race data of the test's own.

#include "vehicle_orders_fixture.h"

#include "game/ai/data/race_ai_data.h"

#include <vector>

namespace vastrel::game::testing {

class FleetFixture : public VehicleOrdersFixture {
protected:
    static constexpr std::int32_t kAttackRole = 1;
    static constexpr std::int32_t kDefenseRole = 2;
    static constexpr std::int32_t kTroopRole = 7;
    static constexpr std::int32_t kCarrierRole = 8;
    static constexpr std::int32_t kDroneCarrierRole = 9;

    FleetFixture() {
        // The ship parts of the vehicle-order rules, with unit hulls and
        // formations besides.
        ruleset::Ruleset more = *rules;
        // Works on a copy, which then replaces the rules. The size of 9 makes indices 7 and 8
        // valid for the two unit hulls set next.
        more.vehicleSizes.resize(kDroneHull + 1);
        more.vehicleSizes[kTroopHull].vehicleType = VehicleType::Troop;
        more.vehicleSizes[kDroneHull].vehicleType = VehicleType::Drone;
        // Two formations share the name "Wedge", so a choice by name meets a duplicate.
        more.formations.resize(3);
        more.formations[0].name = "Loose";
        more.formations[1].name = "Wedge";
        more.formations[2].name = "Wedge";
        rules = makeRules(std::move(more));
        link(kHome, kAway);
        attacker = typed({kSlowDrive, kGun}, "Attack Ship", kAttackRole);
        defender = typed({kSlowDrive, kGun}, "Defense Ship", kDefenseRole);
        troopUnit = design(kTroopHull);
        fighterUnit = design(kFighterHull);
        droneUnit = design(kDroneHull);
        data.fleets.dontUseForTurns = 0;
        data.fleets.divisions = {{1000, 0, 4}};
    }

    // A design of -1 stands for the attacker, because a default argument cannot name a non-static
    // member.
    Vehicle& warship(Location where, std::int32_t designId = -1, std::int64_t strength = 40) {
        Vehicle& made = ship(designId < 0 ? attacker : designId, where);
        // The strength is not worked out from the design; the seams answer it by vehicle id, so
        // each ship can have its own.
        seams.strengths[made.id.value] = strength;
        return made;
    }

    // Needs at least one member, as the fleet takes its location from the first. The others are
    // not moved or checked, so they should be in the same place.
    FleetId fleetOf(std::vector<VehicleId> const& members) {
        Fleet fleet;
        fleet.owner = kUs;
        fleet.members = members;
        fleet.location = state.findVehicle(members.front())->location;
        FleetId const id = state.addFleet(fleet).id;
        // The link is kept on both sides: the fleet lists its members and each vehicle names its
        // fleet.
        for (VehicleId const member : members) state.findVehicle(member)->fleet = id;
        return id;
    }

    // A fleet of one new warship there.
    FleetId fleetAt(Location where, std::int32_t designId = -1) { return fleetOf({warship(where, designId).id}); }

    ai::AiContext planning(std::uint8_t aiState = 1) {
        ai::AiContext made = context();
        made.aiData = &data;
        made.aiState = aiState;
        return made;
    }

    // Looks in the context's state, where the planner's changes show, not in the fixture's.
    static bool standing(ai::AiContext const& c, FleetId id) { return c.state.fleet(id) != nullptr; }
    // The fleet must still exist, since the pointer is used unchecked; ask standing first if the
    // planner may have disbanded it.
    static OrderList fleetOrders(ai::AiContext const& c, FleetId id) {
        return c.state.fleetOrders(*c.state.fleet(id));
    }

    static constexpr std::int32_t kTroopHull = 7;
    static constexpr std::int32_t kDroneHull = 8;
    // Initialised before the constructor body runs, like the other members here, although they are
    // declared after it.
    Location const home{kHome, Sector{6, 6}};
    Location const away{kAway, Sector{6, 6}};
    std::int32_t attacker = 0;
    std::int32_t defender = 0;
    std::int32_t troopUnit = 0;
    std::int32_t fighterUnit = 0;
    std::int32_t droneUnit = 0;
    ai::RaceAiData data;
};

}  // namespace vastrel::game::testing
