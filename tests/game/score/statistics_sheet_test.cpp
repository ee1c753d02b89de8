// The statistics of several empires, which count each design's type and
// hull size once, equal the rules' statistics of each empire alone on sample
// states whose vehicles name designs the state lacks, no design at all, or
// designs of every hull, and are mothballed, empty or carry units, and whose
// planets may name systems outside the galaxy's list.

#include "../support/sample_states.h"
#include "game/rules/rules.h"
#include "game/score/statistics_sheet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vastrel::game::testing {
namespace {

// Vehicles moved onto other designs, including ones out of the list.
void mixDesigns(GameState& state, std::uint64_t seed) {
    RandomState random = RandomState::fromSeed(seed ^ 0xD35160ULL);
    auto const below = [&random](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random.below(n)); };
    auto const designs = static_cast<std::int32_t>(state.designs.size());
    for (Vehicle& vehicle : state.vehicles) {
        switch (below(10)) {
        case 0: vehicle.design = -1; break;
        case 1: vehicle.design = designs + static_cast<std::int32_t>(below(3)); break;
        case 2: vehicle.design = static_cast<std::int32_t>(below(state.designs.size())); break;
        case 3: vehicle.status = kVehicleMothballed; break;
        case 4: vehicle.count = 0; break;
        default: break;
        }
    }
}

// Planets moved onto system ids the galaxy's list lacks, some the same.
void strayPlanets(GameState& state, std::uint64_t seed) {
    RandomState random = RandomState::fromSeed(seed ^ 0x5157EULL);
    auto const systems = static_cast<std::int32_t>(state.galaxy.systems.size());
    for (Object& object : state.galaxy.objects.edit()) {
        switch (random.below(8)) {
        case 0: object.system = SystemId{-1 - static_cast<std::int32_t>(random.below(2))}; break;
        case 1: object.system = SystemId{systems + static_cast<std::int32_t>(random.below(3))}; break;
        default: break;
        }
    }
}

TEST(StatisticsSheet, EqualsEachEmpireAloneOverSampleStates) {
    Rules const& rules = *sampleStateRules();
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        SampleSizes sizes;
        sizes.empires = 3 + static_cast<std::int32_t>(seed % 4);
        sizes.vehicles = 60 + static_cast<std::int32_t>(seed * 17 % 200);
        GameState state = buildTurnSample(rules, sizes, seed);
        if (seed % 2 == 0) mixDesigns(state, seed);
        if (seed % 3 == 0) strayPlanets(state, seed);
        std::vector<EmpireId> ids;
        for (std::size_t i = state.empires.size(); i-- > 0;) ids.push_back(EmpireId{static_cast<std::int32_t>(i)});
        ids.push_back(EmpireId{static_cast<std::int32_t>(state.empires.size()) + 2});
        std::vector<EmpireStats> const sheet = statisticsOfEmpires(rules, state, ids);
        ASSERT_EQ(sheet.size(), ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "empire " << ids[i].value);
            EXPECT_EQ(sheet[i], rules.empireStatistics(state, ids[i]));
        }
        // One empire alone: the designs are looked up for its vehicles only.
        for (EmpireId const id : ids) {
            EmpireId const one[] = {id};
            EXPECT_EQ(statisticsOfEmpires(rules, state, one).front(), rules.empireStatistics(state, id));
        }
    }
}

}  // namespace
}  // namespace vastrel::game::testing
