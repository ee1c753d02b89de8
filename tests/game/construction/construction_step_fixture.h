#pragma once
// The construction fixture with a turn context and what completions need:
// a Yard III above the two yards, facilities of chosen costs, a 125 kT
// ship hull, unit hulls of 10 kT and 0 kT, a cargo bay, named planets, and
// rules hooks that remember what they were shown.

#include "../economy/construction_fixture.h"
#include "game/turn/turn_context.h"

#include <memory>
#include <string>
#include <vector>

namespace vastrel::game::testing {

// Remembers every hook it runs with its arguments.
class BuiltVehicleHooks : public RulesHooks {
public:
    std::vector<RulesHookArgs> built;  // the vehicle_built calls

    bool handles(RulesHook, RulesHookArgs const&) override { return true; }
    void run(TurnContext&, RulesHook hook, RulesHookArgs const& args) override {
        if (hook == RulesHook::VehicleBuilt) built.push_back(args);
    }
    void deliverRaisedEvents(TurnContext&) override {}
    void raiseEvents(TurnContext&, EventSeed const&) override {}
};

class ConstructionStepFixture : public ConstructionFixture {
protected:
    // Facilities after the vault: Yard III (family of the yards, level 3),
    // Hangar costs (600, 0, 0), Biolab (0, 50, 50), Bunker (50, 50, 50).
    static constexpr std::int32_t kYardIII = kVault + 1;
    static constexpr std::int32_t kHangar = kVault + 2;
    static constexpr std::int32_t kBiolab = kVault + 3;
    static constexpr std::int32_t kBunker = kVault + 4;
    // Hulls after the barge: a 125 kT ship; fighters of 10 kT and 0 kT.
    static constexpr std::int32_t kBigHull = kBargeHull + 1;
    static constexpr std::int32_t kPodHull = kBargeHull + 2;
    static constexpr std::int32_t kDustHull = kBargeHull + 3;
    // Cargo Storage 30.
    static constexpr std::int32_t kCargoBay = kYardPod + 1;

    ConstructionStepFixture() {
        useRules([](ruleset::Ruleset& ruleset) {
            addConstructionRecords(ruleset);
            ruleset.facilities.push_back(facility("Yard III", 30, 3, {}, {ability("Space Yard", "1", "900")}));
            Facility hangar = facility("Hangar", 40, 1);
            hangar.costMinerals = 600;
            Facility biolab = facility("Biolab", 41, 1);
            biolab.costOrganics = biolab.costRadioactives = 50;
            Facility bunker = facility("Bunker", 42, 1);
            bunker.costMinerals = bunker.costOrganics = bunker.costRadioactives = 50;
            ruleset.facilities.push_back(hangar);
            ruleset.facilities.push_back(biolab);
            ruleset.facilities.push_back(bunker);
            Hull big;
            big.vehicleType = VehicleType::Ship;
            big.tonnage = 125;
            Hull pod;
            pod.vehicleType = VehicleType::Fighter;
            pod.tonnage = 10;
            Hull dust;
            dust.vehicleType = VehicleType::Fighter;
            ruleset.vehicleSizes.push_back(big);
            ruleset.vehicleSizes.push_back(pod);
            ruleset.vehicleSizes.push_back(dust);
            Component bay = component("Cargo Bay", 7, {}, {ability("Cargo Storage", "30")});
            bay.structure = 10;
            ruleset.components.push_back(bay);
        });
        context = std::make_unique<TurnContext>(*rules, state);
    }

    // A named "Medium" planet of ours with a yard and the given queue.
    ObjectId yardColony(std::string name, std::vector<QueueItem> items, Sector sector = Sector{3, 3},
                        std::vector<std::int32_t> facilities = {kYard}) {
        ObjectId const id = medium(kHome, sector);
        object(id).name = std::move(name);
        colony(id, kUs, std::move(facilities)).queue.items = std::move(items);
        return id;
    }

    Empire& us() { return state.empires[0]; }
    Colony& colonyAt(ObjectId planet) { return *state.findColony(planet); }

    std::vector<LogEntry> const& log() { return us().turn_log; }
    std::vector<std::string> titles() {
        std::vector<std::string> found;
        for (LogEntry const& entry : log()) found.push_back(entry.title);
        return found;
    }

    std::unique_ptr<TurnContext> context;
};

}  // namespace vastrel::game::testing
