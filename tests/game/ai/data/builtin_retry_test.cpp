// A program of its own: the built-in record is made once per process, so
// its first making must happen here, under an allocator that fails
// (tests/support/counting_allocator.cpp).
#include "game/ai/data/builtin_plans.h"
#include "game/ai/data/builtin_race_ai.h"
#include "game/ai/data/builtin_speech.h"
#include "game/ai/data/builtin_templates.h"

#include "support/counting_allocator.h"

#include <gtest/gtest.h>

namespace vastrel::game::ai {
namespace {

TEST(AiBuiltInRecordRetry, EveryFailedMakingIsTriedAgainFromTheStart) {
    // Fail the first allocation, then the second, and so on, until the
    // making gets through: each attempt meets exactly one failure.
    long failures = 0;
    RaceAiData const* made = nullptr;
    for (long n = 1; made == nullptr && n < 1'000'000; ++n) {
        vastrel::test::failAllocationAfter(n);
        try {
            made = &builtInRaceAiData();
        } catch (std::bad_alloc const&) {
            ++failures;
        }
        vastrel::test::failAllocationAfter(0);
    }
    ASSERT_NE(made, nullptr);
    EXPECT_GT(failures, 100);

    // Nothing of the failed attempts remains in the record.
    EXPECT_EQ(&builtInRaceAiData(), made);
    RaceAiData expected;
    expected.planetTypes = builtInPlanetTypes();
    expected.facilityPlans = builtInFacilityPlans();
    expected.vehiclePlans = builtInVehiclePlans();
    expected.designTemplates = builtInDesignTemplates();
    expected.speechTexts = builtInSpeechTexts();
    EXPECT_EQ(*made, expected);
    EXPECT_EQ(made->designTemplates.size(), 19u);
    EXPECT_EQ(made->speechTexts.size(), 120u);

    // Once made, it is never made again, failing allocator or not.
    vastrel::test::failAllocationAfter(1);
    EXPECT_EQ(&builtInRaceAiData(), made);
    vastrel::test::failAllocationAfter(0);
}

}  // namespace
}  // namespace vastrel::game::ai
