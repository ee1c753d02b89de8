#include "core/platform/thread_exit.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

namespace vastrel::core::platform {
namespace {

std::atomic<int> gEnded{0};
std::atomic<int> gOwnStorageAtTheEnd{0};

// Tells in its destructor whether its storage is still its own: blocks of
// about its size are taken from the heap, and none may lie over it. (A
// block the heap has taken back is the first it gives again.)
struct Witness {
    std::array<std::uint64_t, 8> words{};
    ~Witness() {
        auto const* self = reinterpret_cast<std::byte const*>(this);
        bool overlapped = false;
        std::vector<void*> taken;
        taken.reserve(20);
        for (std::size_t extra = 0; extra <= 32; extra += 8) {
            std::size_t const size = sizeof(Witness) + extra;
            for (int i = 0; i < 4; ++i) {
                auto* block = static_cast<std::byte*>(std::malloc(size));
                taken.push_back(block);
                if (block != nullptr && block < self + sizeof(Witness) && self < block + size) overlapped = true;
            }
        }
        for (void* block : taken) std::free(block);
        gOwnStorageAtTheEnd.fetch_add(overlapped ? 0 : 1);
        gEnded.fetch_add(1);
    }
};

TEST(ThreadExit, ThreadLocalObjectsEndBeforeTheirStorageIsFreed) {
    EXPECT_TRUE(threadLocalsEndBeforeTheirStorage());
    gEnded = 0;
    gOwnStorageAtTheEnd = 0;
    // Thread-local storage is in use before the first thread-local object
    // with a destructor is made, as in the programs.
    thread_local int touched = 0;
    ++touched;
    for (int round = 0; round < 8; ++round) {
        std::thread worker([] {
            thread_local Witness witness;
            witness.words[0] = 1;
        });
        worker.join();
    }
    EXPECT_EQ(gEnded.load(), 8);
    EXPECT_EQ(gOwnStorageAtTheEnd.load(), 8);
}

}  // namespace
}  // namespace vastrel::core::platform
