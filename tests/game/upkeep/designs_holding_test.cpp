/*
 * Compares the quick answer of DesignsHolding with the full ability total on random vehicles from
 * 24 seeds. The check goes one way: "may not hold" must mean a total of 0, while "may hold" is
 * allowed to come out as 0 as well. The cases include design numbers outside the list, on vehicles
 * and in their stacks. Counters at the end make sure both answers came up often enough for the
 * check to mean something.
 */
#include "game/upkeep/designs_holding.h"

#include "game/numbers/random.h"
#include "upkeep_fixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game::upkeeptest {
namespace {

// Random parts run from 0 up to and including kSolarPanel, so a part numbered after it would not
// be drawn.
constexpr std::int32_t kParts = kSolarPanel + 1;

// Designs of every hull with a few parts each, and a design index now and
// then that the state lacks.
std::int32_t randomDesign(RandomState& random, std::int32_t designs) {
    // With 10 designs, one draw in twelve gives 10, 11 or 12, just past the end of the list. One
    // in 24 of the rest gives -1, and the others are valid.
    if (random.below(12) == 0) return designs + static_cast<std::int32_t>(random.below(3));
    if (random.below(24) == 0) return -1;
    return static_cast<std::int32_t>(random.below(static_cast<std::uint64_t>(designs)));
}

struct DesignsHoldingCases : UpkeepFixture {
    void fill(RandomState& random) {
        // At least four designs, so the list is never empty when an index is drawn from it.
        std::size_t const designs = 4 + random.below(30);
        for (std::size_t i = 0; i < designs; ++i) {
            std::vector<std::int32_t> parts;
            std::size_t const count = random.below(6);
            for (std::size_t p = 0; p < count; ++p) parts.push_back(static_cast<std::int32_t>(random.below(kParts)));
            design(static_cast<HullKind>(random.below(5)), parts);
        }
        auto const listed = static_cast<std::int32_t>(state.designs.size());
        for (int v = 0; v < 60; ++v) {
            Vehicle& vehicle = add(static_cast<std::int32_t>(random.below(static_cast<std::uint64_t>(listed))), at(3, 3));
            // The vehicle is added with a listed design and only then given one that may be
            // missing.
            vehicle.design = randomDesign(random, listed);
            vehicle.status = static_cast<std::uint8_t>(random.below(3));
            vehicle.count = 1 + static_cast<std::int32_t>(random.below(4));
            for (std::int32_t& damage : vehicle.component_damage) damage = random.below(3) == 0 ? 20 : 0;
            if (random.below(3) == 0) {
                // One to three stacks, whose second figure runs from 0 to 3, so zero is covered
                // too.
                std::size_t const stacks = 1 + random.below(3);
                for (std::size_t s = 0; s < stacks; ++s)
                    vehicle.stacks.push_back(
                        UnitStack{randomDesign(random, listed), static_cast<std::int32_t>(random.below(4))});
            }
        }
    }
};

// Where the memo says no design of a vehicle holds the kind, the vehicle's
// total of it is 0, as Rules::vehicleAbilityTotal works it out.
TEST_F(DesignsHoldingCases, NoneHeldMeansATotalOfZero) {
    AbilityType const kinds[] = {AbilityType::SolarSupplyGeneration, AbilityType::SupplyStorage,
                                 AbilityType::QuantumReactor, AbilityType::ShipTraining,
                                 AbilityType::ComponentRepair};
    std::size_t held = 0;
    std::size_t skipped = 0;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        // Vehicles and designs are both cleared, so no vehicle of one seed points into the designs
        // of the next.
        state.vehicles.clear();
        state.designs.edit().clear();
        RandomState random = RandomState::fromSeed(seed);
        fill(random);
        for (AbilityType const kind : kinds) {
            // A new memo for each kind, made once the state is filled; the state then stays
            // unchanged while the memo is in use.
            DesignsHolding memo(rules, state, kind);
            for (Vehicle const& vehicle : state.vehicles) {
                // Asked twice: the second answer comes from what the first learned.
                bool const first = memo.mayHold(vehicle);
                ASSERT_EQ(memo.mayHold(vehicle), first);
                for (int which = 0; which < 2; ++which) {
                    std::int64_t const total = rules.vehicleAbilityTotal(state, vehicle, kind, which);
                    if (!first) {
                        ASSERT_EQ(total, 0) << vehicle.id.value;
                    }
                    // Counts non-zero totals, so one vehicle can add two for a kind, one for each
                    // value of `which`; `skipped` goes up once at most.
                    held += first && total != 0 ? 1 : 0;
                }
                skipped += first ? 0 : 1;
            }
        }
    }
    // Without these limits a memo that always gave the same answer could pass: always "may hold"
    // leaves `skipped` at 0.
    EXPECT_GT(held, 100u);
    EXPECT_GT(skipped, 100u);
}

}  // namespace
}  // namespace vastrel::game::upkeeptest
