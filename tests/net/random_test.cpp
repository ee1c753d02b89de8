/*
 * Tests random bytes both from a fake source and from the system. The `RandomSource` fixture swaps
 * the system call through `replaceSystemRandomCall` for `FakeSource::call`, whose static counters
 * each test sets before drawing and reads afterwards. `SetUp` resets them and `TearDown` puts the
 * earlier call back, so the plain `RandomBytes` tests meet the real source. A failing source ends
 * the process, so that case runs in child processes and is judged by exit status and output.
 */
#include "net/random.h"

#include "net/platform/random_source.h"

#include "core/process.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace vastrel::net {
namespace {

// A source that counts its calls, is interrupted a given number of times,
// hands out at most `chunk` bytes a call, and writes 0, 1, 2, ...
struct FakeSource {
    // `call` is installed without an object, so its state has to be static; it outlives a test,
    // hence the reset in `SetUp`.
    static inline int calls = 0;
    static inline int interruptions = 0;
    static inline std::size_t chunk = 1;
    static inline std::uint8_t next = 0;

    static long call(void* buffer, std::size_t length, unsigned flags) {
        ++calls;
        EXPECT_EQ(flags, 0u) << "the source must wait for the kernel's pool, never take weak bytes";
        // An interrupted call leaves `next` and the buffer alone, so a caller that asks again
        // still sees an unbroken count.
        if (interruptions > 0) {
            --interruptions;
            errno = EINTR;
            return -1;
        }
        std::size_t const n = std::min(length, chunk);
        auto* bytes = static_cast<std::uint8_t*>(buffer);
        for (std::size_t i = 0; i < n; ++i) bytes[i] = next++;
        return static_cast<long>(n);
    }
};

class RandomSource : public ::testing::Test {
protected:
    void SetUp() override {
        Bytes32 start;
        randomBytes(start);  // libsodium starts with the real source
        FakeSource::calls = 0;
        FakeSource::interruptions = 0;
        FakeSource::chunk = 1;
        FakeSource::next = 0;
        // Installed last, so that the draw above neither raises `calls` nor uses up values of
        // `next`.
        previous_ = detail::replaceSystemRandomCall(&FakeSource::call);
    }
    void TearDown() override { detail::replaceSystemRandomCall(previous_); }

    // What an unbroken run from `FakeSource` looks like; both wrap from 255 to 0.
    static std::vector<std::uint8_t> counting(std::size_t n) {
        std::vector<std::uint8_t> bytes(n);
        for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i);
        return bytes;
    }

private:
    detail::SystemRandomCall previous_ = nullptr;
};

TEST_F(RandomSource, AsksAgainAfterShortReadsAndInterruptions) {
    FakeSource::chunk = 7;
    FakeSource::interruptions = 2;
    std::vector<std::uint8_t> bytes(100);
    randomBytes(bytes);
    EXPECT_EQ(bytes, counting(100));
    // 14 calls of 7 bytes give 98, a 15th gives the last 2, and the 2 interrupted calls come on
    // top.
    EXPECT_EQ(FakeSource::calls, 2 + 15);
}

TEST_F(RandomSource, AnEmptySpanAsksNothing) {
    randomBytes({});
    EXPECT_EQ(FakeSource::calls, 0);
}

TEST_F(RandomSource, LibsodiumDrawsFromTheSameSource) {
    FakeSource::chunk = 64;
    std::array<std::uint8_t, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), counting(16).begin()));
    // The first draw took 0x00 to 0x0F, so these four bytes are 0x10 to 0x13, read with the lowest
    // byte first.
    EXPECT_EQ(randombytes_random(), 0x13121110u);
    EXPECT_EQ(FakeSource::calls, 2);
}

// A draw of eight zero bytes is no game id: the next draw is taken.
TEST_F(RandomSource, AFreshGameIdIsNeverZero) {
    // Static because a lambda without captures is needed for the function pointer; set to 0 again
    // for repeated runs in one process.
    static int draws = 0;
    draws = 0;
    (void)detail::replaceSystemRandomCall([](void* buffer, std::size_t length, unsigned) -> long {
        std::memset(buffer, draws++ == 0 ? 0 : 1, length);
        return static_cast<long>(length);
    });
    EXPECT_EQ(freshGameId(), 0x0101'0101'0101'0101u);
    EXPECT_EQ(draws, 2);
}

TEST(RandomBytes, DrawsFromTheSystem) {
    Bytes32 first{};
    Bytes32 second{};
    randomBytes(first);
    randomBytes(second);
    EXPECT_NE(first, Bytes32{});
    EXPECT_NE(first, second);
    std::vector<std::uint8_t> large(1 << 20);
    randomBytes(large);
    EXPECT_GT(std::count(large.begin(), large.end(), std::uint8_t{0}), 0);
    // 1,048,576 even bytes hold about 4,096 zeros, so twice that is far out of reach by chance,
    // while a buffer left partly unfilled would exceed it.
    EXPECT_LT(std::count(large.begin(), large.end(), std::uint8_t{0}), 8192);
}

// A failing source ends the process with one line on standard error.
TEST(RandomBytes, AFailingSourceStopsTheProgram) {
    std::string const expected = std::string("Vastrel: the system's random number source failed (") +
                                 platform::systemRandomName() + "); stopping rather than making weak keys." +
                                 test::standardErrorLineEnd();
    for (char const* mode : {"ours", "sodium", "box-key", "nothing"}) {
        test::TempFolder folder;
        core::ChildOptions options;
        options.arguments = {VASTREL_RANDOM_HELPER, mode};
        options.outputFile = folder.path() / "output.txt";
        auto started = core::ChildProcess::start(options);
        ASSERT_TRUE(std::holds_alternative<core::ChildProcess>(started)) << std::get<std::string>(started);
        auto& child = std::get<core::ChildProcess>(started);
        EXPECT_EQ(child.wait(120'000), test::abortStatus()) << mode;
        // The whole output is compared, so a second line or other stray text fails too.
        EXPECT_EQ(test::readFile(options.outputFile), expected) << mode;
    }
}

}  // namespace
}  // namespace vastrel::net
