// A program of its own: the built-in record is made once per process, so
// its first making must happen here, under an allocator that fails.
#include "game/ai/data/builtin_plans.h"
#include "game/ai/data/builtin_race_ai.h"
#include "game/ai/data/builtin_speech.h"
#include "game/ai/data/builtin_templates.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// 0: every allocation succeeds; n > 0: the n-th allocation from now fails.
std::atomic<long> failAfter{0};

void* allocate(std::size_t size) {
    if (failAfter.load(std::memory_order_relaxed) > 0 && failAfter.fetch_sub(1) == 1) throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace vastrel::game::ai {
namespace {

TEST(AiBuiltInRecordRetry, EveryFailedMakingIsTriedAgainFromTheStart) {
    // Fail the first allocation, then the second, and so on, until the
    // making gets through: each attempt meets exactly one failure.
    long failures = 0;
    RaceAiData const* made = nullptr;
    for (long n = 1; made == nullptr && n < 1'000'000; ++n) {
        failAfter = n;
        try {
            made = &builtInRaceAiData();
        } catch (std::bad_alloc const&) {
            ++failures;
        }
        failAfter = 0;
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
    failAfter = 1;
    EXPECT_EQ(&builtInRaceAiData(), made);
    failAfter = 0;
}

}  // namespace
}  // namespace vastrel::game::ai
