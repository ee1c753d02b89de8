// The sight of one system answers as the state-wide detection tests do, for
// every empire, vehicle and space object of plausible games.

#include "game/visibility/system_sight.h"

#include "plausible_states.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game {
namespace {

// SystemSight is built once per system and then asked about vehicles by position, while the rules
// look each one up by id in the whole state. Both must agree on every question.
TEST(SystemSight, AnswersAsTheDetectionTestsOfTheWholeState) {
    std::shared_ptr<Rules const> const rules = sight::makeSightRules();
    std::int64_t detected = 0;
    std::int64_t hidden = 0;
    for (bool const omnipresent : {false, true}) {
        for (std::uint64_t const seed : {11u, 12u, 13u}) {
            sight::PlausibleSizes sizes;
            sizes.systems = 8;
            sizes.empires = 5;
            sizes.vehicles = 400;
            sizes.partnershipPercent = 30;
            sizes.omnipresent = omnipresent;
            GameState const state = sight::PlausibleStateBuilder(seed).build(*rules, sizes);
            // The missing empire and an id just past the five in the game are asked too, so
            // refusals must match as well.
            std::vector<EmpireId> asked{EmpireId::none(), EmpireId{5}};
            for (Empire const& empire : state.empires) asked.push_back(empire.id);
            for (System const& system : state.galaxy.systems) {
                SystemSight sight(*rules, state, system);
                // Collected in state order, because a position in this list is what the sight is
                // asked about below.
                std::vector<Vehicle const*> living;
                for (Vehicle const& vehicle : state.vehicles)
                    if (vehicle.location.system == system.id && vehicle.isAlive()) living.push_back(&vehicle);
                // An ASSERT is needed here: with a different list or order, every later comparison
                // would pair the wrong vehicles.
                ASSERT_EQ(std::vector<Vehicle const*>(sight.vehicles().begin(), sight.vehicles().end()), living);
                for (std::size_t i = 0; i < living.size(); ++i) {
                    for (EmpireId const empire : asked) {
                        bool const seen = rules->detectsVehicle(state, empire, living[i]->id);
                        ASSERT_EQ(sight.detectsVehicleAt(empire, i), seen)
                            << "seed " << seed << ", empire " << empire.value << ", vehicle " << living[i]->id.value;
                        ++(seen ? detected : hidden);
                    }
                }
                // One position past the end answers false instead of reading beyond the list.
                EXPECT_FALSE(sight.detectsVehicleAt(EmpireId{0}, living.size()));
                for (ObjectId const id : system.objects)
                    for (EmpireId const empire : asked)
                        ASSERT_EQ(sight.detects(empire, *state.findObject(id)),
                                  rules->detectsPlanet(state, empire, id))
                            << "seed " << seed << ", empire " << empire.value << ", object " << id.value;
            }
        }
    }
    // The states are varied enough to test both answers often.
    EXPECT_GT(detected, 1000);
    // Both totals run over all six states; without them, states where nearly everything is seen or
    // hidden could let a constant answer pass.
    EXPECT_GT(hidden, 1000);
}

}  // namespace
}  // namespace vastrel::game
