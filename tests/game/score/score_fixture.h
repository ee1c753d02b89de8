#pragma once
// The economy fixture's three empires with hulls of known sizes (ship 100
// kT, base 250 kT, fighter 10 kT) and two tech areas: Physics (maximum 3),
// open to everyone, and Psionics (maximum 2), a unique area nobody holds.

#include "../economy/economy_fixture.h"
#include "game/score/score.h"

namespace vastrel::game::testing {

class ScoreFixture : public EconomyFixture {
protected:
    enum Areas : std::uint32_t { kPhysics, kPsionics };

    ScoreFixture() {
        useRules([](ruleset::Ruleset& ruleset) {
            ruleset.vehicleSizes[kShipHull].tonnage = 100;
            ruleset.vehicleSizes[kBaseHull].tonnage = 250;
            ruleset.vehicleSizes[kFighterHull].tonnage = 10;
            ruleset.techAreas = {techArea("Physics"), techArea("Psionics")};
            ruleset.techAreas[kPhysics].maximumLevel = 3;
            ruleset.techAreas[kPsionics].maximumLevel = 2;
            ruleset.techAreas[kPsionics].uniqueArea = 1;
        });
        shipDesign = design(kShipHull);
        baseDesign = design(kBaseHull);
        fighterDesign = design(kFighterHull);
    }

    Empire& empire(EmpireId id) { return state.empires[static_cast<std::size_t>(id.value)]; }

    Vehicle& ship(EmpireId owner, std::int32_t designId, std::uint8_t status = kVehicleNormal,
                  std::int32_t count = 1) {
        Vehicle& made = vehicle(owner, designId, Location{kHome, Sector{1, 1}});
        made.status = status;
        made.count = count;
        return made;
    }

    std::int32_t shipDesign = -1;
    std::int32_t baseDesign = -1;
    std::int32_t fighterDesign = -1;
};

}  // namespace vastrel::game::testing
