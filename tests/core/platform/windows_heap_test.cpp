// The Windows programs' new and delete: their blocks come from mimalloc,
// malloc's stay the C runtime's, and blocks freed on another thread, or by
// a thread-local object as its thread ends, go back whole.
#include <gtest/gtest.h>
#include <mimalloc.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace vastrel::core::platform {
namespace {

struct alignas(64) Line {
    char bytes[64];
};

TEST(WindowsHeap, NewAndDeleteUseTheProgramsHeapAndMallocTheRuntimes) {
    for (std::size_t const size : {1U, 24U, 500U, 70'000U, 5'000'000U}) {
        SCOPED_TRACE(size);
        auto const block = std::make_unique<char[]>(size);
        EXPECT_TRUE(mi_is_in_heap_region(block.get()));
    }
    auto const line = std::make_unique<Line>();
    EXPECT_TRUE(mi_is_in_heap_region(line.get()));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(line.get()) % 64, 0U);
    std::string const text(100, 'x');
    EXPECT_TRUE(mi_is_in_heap_region(text.data()));

    void* const runtime = std::malloc(40);
    ASSERT_NE(runtime, nullptr);
    EXPECT_FALSE(mi_is_in_heap_region(runtime));
    std::free(runtime);
}

TEST(WindowsHeap, ARequestTooLargeThrowsOrGivesNothing) {
    std::size_t const huge = std::numeric_limits<std::size_t>::max() / 2;
    EXPECT_THROW((void)::operator new(huge), std::bad_alloc);
    EXPECT_EQ(::operator new(huge, std::nothrow), nullptr);
    EXPECT_EQ(::operator new[](huge, std::align_val_t{64}, std::nothrow), nullptr);
}

TEST(WindowsHeap, BlocksGoBackFromOtherThreadsAndFromThreadLocalsAtTheirEnd) {
    for (int round = 0; round < 20; ++round) {
        std::vector<std::unique_ptr<std::string>> made(200);
        std::thread maker([&] {
            for (auto& each : made) each = std::make_unique<std::string>(64, 'm');
            // Ended with the thread, after the heap has let the thread go.
            thread_local std::vector<std::string> kept(50, std::string(80, 'k'));
            kept.front()[0] = 'K';
        });
        maker.join();
        std::thread freer([&] { made.clear(); });
        freer.join();
        EXPECT_TRUE(made.empty());
    }
    // The heap is whole: a fresh block of every size still comes and goes.
    for (std::size_t size = 8; size <= 4096; size *= 2) {
        auto const block = std::make_unique<char[]>(size);
        EXPECT_TRUE(mi_is_in_heap_region(block.get()));
    }
}

}  // namespace
}  // namespace vastrel::core::platform
