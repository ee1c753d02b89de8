#pragma once
// The economy fixture with builders: two generations of a Space Yard
// facility, a yard component for ships, a vault too dear to count, and
// "Medium" planets with room for ten facilities.

#include "economy_fixture.h"
#include "../model/queue_items.h"
#include "game/rules/construction.h"

namespace vastrel::game::testing {

class ConstructionFixture : public EconomyFixture {
protected:
    // Yard: 500 minerals and 300 organics a turn, costs (1,000, 200, 100).
    // Yard II: 800 minerals, same family one level up. Vault: (4e18, 0, 0).
    static constexpr std::int32_t kYard = kRepairDock + 1;
    static constexpr std::int32_t kYardII = kRepairDock + 2;
    static constexpr std::int32_t kVault = kRepairDock + 3;
    // 1,000 minerals and 200 radioactives a turn.
    static constexpr std::int32_t kYardPod = kBeacon + 1;
    static constexpr std::int32_t kPlanetaryYardTrait = kHoarder + 1;

    ConstructionFixture() {
        useRules(addConstructionRecords);
        for (Empire& empire : state.empires) empire.kind = kEmpireHuman;
    }

    // The records above, added to the economy data set; fixtures that add
    // more call it from their own adjustment.
    static void addConstructionRecords(ruleset::Ruleset& ruleset) {
        Facility yard = facility("Yard", 30, 1, {}, {ability("Space Yard", "1", "500"), ability("Space Yard", "2", "300")});
        yard.costMinerals = 1000;
        yard.costOrganics = 200;
        yard.costRadioactives = 100;
        Facility yardII = facility("Yard II", 30, 2, {}, {ability("Space Yard", "1", "800")});
        yardII.costMinerals = 2000;
        Facility vault = facility("Vault", 31, 1);
        vault.costMinerals = 4'000'000'000'000'000'000;
        ruleset.facilities.push_back(yard);
        ruleset.facilities.push_back(yardII);
        ruleset.facilities.push_back(vault);
        Component pod = component("Yard Pod", 6, {}, {ability("Space Yard", "1", "1000"), ability("Space Yard", "3", "200")});
        pod.structure = 10;
        ruleset.components.push_back(pod);
        ruleset.racialTraits.push_back(trait("Shipwrights", "Planetary SY Rate", {"10"}));
        PlanetSize medium;
        medium.name = "Medium";
        medium.physicalType = "Planet";
        medium.maxFacilities = 10;
        medium.maxFacilitiesDomed = 10;
        ruleset.planetSizes = {medium};
    }

    ObjectId medium(SystemId system = kHome, Sector sector = Sector{3, 3}) {
        ObjectId const id = planet(system, sector);
        object(id).size = "Medium";
        return id;
    }

    void setConstruction(EmpireId empire, std::int32_t aptitude) {
        race(empire).characteristics[static_cast<std::size_t>(Characteristic::ConstructionAptitude)] = aptitude;
    }

    static QueueTarget at(ObjectId planet) { return colonyTarget(planet); }
    static QueueTarget on(Vehicle const& vehicle) { return vehicleTarget(vehicle.id); }

    static QueueItem upgradeItem(std::int32_t facility, std::int32_t count) {
        QueueItem item = facilityItem(facility, count);
        item.kind = kQueueItemUpgrade;
        return item;
    }

    // A ship of ours with one yard pod.
    Vehicle& yardShip(Location where = Location{kHome, Sector{3, 3}}) {
        return vehicle(kUs, design(kShipHull, {DesignEntry{kYardPod}}), where);
    }
};

}  // namespace vastrel::game::testing
