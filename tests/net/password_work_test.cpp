/*
 * Tests the settings for Argon2id work and the cache in front of stretchPassword. Most of it rests
 * on the fixture's counting allocator: a run that reaches Argon2id raises runs by one, while a
 * cache hit or a setting refused early leaves it alone. Setting refuse makes the allocation fail,
 * which tests the memory error and also lets the largest setting be tried without its cost. Cache,
 * counters and default work are shared by the whole process, so the fixture resets them around its
 * tests.
 */
#include "net/password_work.h"
#include "net/stretch_password.h"

#include "password_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vastrel::net {
namespace {

using test::PasswordTest;

std::array<std::uint8_t, 8> const kSalt{1, 2, 3, 4, 5, 6, 7, 8};

TEST(PasswordWork, ReadsAsPeopleReadIt) {
    struct Case {
        PasswordWork work;
        char const* text;
    };
    // MiB is used only when the KiB divide evenly by 1024: 131072 gives 128 MiB, while 1536 would
    // be one and a half and stays in KiB. Zero divides evenly and so reads as 0 MiB. Only a count
    // of exactly one says "pass".
    Case const cases[] = {
        {{131072, 3}, "128 MiB, 3 passes"},
        {{1024, 1}, "1 MiB, 1 pass"},
        {{1536, 2}, "1536 KiB, 2 passes"},
        {{1000, 1}, "1000 KiB, 1 pass"},
        {{7, 3}, "7 KiB, 3 passes"},
        {{0, 0}, "0 MiB, 0 passes"},
        {{1048576, 16}, "1024 MiB, 16 passes"},
    };
    for (Case const& c : cases) EXPECT_EQ(describeWork(c.work), c.text);
}

TEST(PasswordWork, BoundsTakeTheirEdgesAndNothingBeyond) {
    EXPECT_TRUE(PasswordWork::inBounds({8, 1}));
    EXPECT_TRUE(PasswordWork::inBounds({1048576, 16}));
    EXPECT_FALSE(PasswordWork::inBounds({7, 1}));
    EXPECT_FALSE(PasswordWork::inBounds({1048577, 1}));
    EXPECT_FALSE(PasswordWork::inBounds({8, 0}));
    EXPECT_FALSE(PasswordWork::inBounds({8, 17}));
}

TEST(PasswordWork, TheDefaultIs128MiBAndThreePassesUntilReplaced) {
    // This test runs without the fixture and sees the default as the process holds it. It can
    // follow fixture tests because their TearDown puts the same 128 MiB and three passes back.
    EXPECT_EQ(defaultPasswordWork(), (PasswordWork{131072, 3}));
    setDefaultPasswordWork({8, 1});
    EXPECT_EQ(defaultPasswordWork(), (PasswordWork{8, 1}));
    // The default outlives the test, so it has to be put back for whatever runs next in this
    // process.
    setDefaultPasswordWork({131072, 3});
}

TEST_F(PasswordTest, WorkOutOfBoundsIsRefusedBeforeAnyRun) {
    struct Case {
        PasswordWork work;
        char const* message;
    };
    Case const cases[] = {
        {{7, 3}, "A password key cannot be made with 7 KiB, 3 passes."},
        {{1048577, 1}, "A password key cannot be made with 1048577 KiB, 1 pass."},
        {{8, 0}, "A password key cannot be made with 8 KiB, 0 passes."},
        {{8, 17}, "A password key cannot be made with 8 KiB, 17 passes."},
    };
    for (Case const& c : cases) {
        try {
            (void)stretchPassword("label", "password", kSalt, c.work);
            // Reached only if the call returned; the message then tells which of the four cases
            // got through.
            ADD_FAILURE() << c.message;
        } catch (PasswordWorkError const& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // No allocation was asked for, so the four refusals came from the bounds check and not from a
    // lack of memory.
    EXPECT_EQ(runs, 0);
}

TEST_F(PasswordTest, TheBoundsThemselvesAreRun) {
    (void)stretchPassword("label", "password", kSalt, {8, 1});
    EXPECT_EQ(runs, 1);
    // The work is given in KiB and allocated in bytes: 8 KiB is 8192.
    EXPECT_EQ(lastBytes, 8u * 1024);
    // The largest work, without spending 16 passes over 1 GiB: the failing
    // allocation shows it was let through to Argon2id.
    refuse = true;
    EXPECT_THROW((void)stretchPassword("label", "password", kSalt, {1048576, 16}), PasswordWorkError);
    // Refused bounds and refused memory throw the same type, so the exception alone proves little.
    // The recorded request of 1,073,741,824 bytes shows that the setting passed the bounds check.
    EXPECT_EQ(lastBytes, std::size_t{1048576} * 1024);
}

TEST_F(PasswordTest, NoMemoryForTheWorkNamesTheWorkAndCachesNothing) {
    refuse = true;
    try {
        (void)stretchPassword("label", "secret words", kSalt, {1536, 2});
        ADD_FAILURE() << "no error";
    } catch (PasswordWorkError const& error) {
        std::string const text = error.what();
        EXPECT_EQ(text,
                  "This computer does not have the memory a password key needs (1536 KiB, 2 passes of Argon2id). "
                  "Close other programs and try again.");
        // The error text may be shown or logged, so it must not carry any of the password.
        EXPECT_EQ(text.find("secret"), std::string::npos);
    }
    refuse = false;
    (void)stretchPassword("label", "secret words", kSalt, {1536, 2});
    // The failed attempt counts as one run and the repeat as the second. Had the failure left an
    // entry in the cache, the count would have stayed at 1.
    EXPECT_EQ(runs, 2);
}

TEST_F(PasswordTest, TheSameInputsRunArgon2idOnceAndAnyChangeMisses) {
    Bytes32 const first = stretchPassword("label", "password", kSalt, {16, 1});
    Bytes32 const again = stretchPassword("label", "password", kSalt, {16, 1});
    EXPECT_EQ(first, again);
    EXPECT_EQ(runs, 1);

    std::array<std::uint8_t, 8> otherSalt = kSalt;
    otherSalt[7] = 9;
    Bytes32 const changed[] = {
        stretchPassword("label2", "password", kSalt, {16, 1}),
        stretchPassword("label", "password2", kSalt, {16, 1}),
        stretchPassword("label", "password", otherSalt, {16, 1}),
        stretchPassword("label", "password", kSalt, {24, 1}),
        stretchPassword("label", "password", kSalt, {16, 2}),
    };
    // The first call ran once and each of the five changed calls once more, so label, password,
    // salt, memory and passes are all part of what the cache compares.
    EXPECT_EQ(runs, 6);
    for (Bytes32 const& key : changed) EXPECT_NE(key, first);

    // The label and salt are separate fields: moving a byte between them is
    // a different key.
    std::array<std::uint8_t, 1> const l{'l'};
    // Joined without a boundary, both sides would be the same bytes: "labe" with the salt "l", and
    // "label" with no salt.
    EXPECT_NE(stretchPassword("labe", "password", l, {16, 1}), stretchPassword("label", "password", {}, {16, 1}));
}

TEST_F(PasswordTest, AnEmptyPasswordIsStretchedLikeAnyOther) {
    Bytes32 const key = stretchPassword("label", "", kSalt, {8, 1});
    EXPECT_NE(key, Bytes32{});
    EXPECT_EQ(runs, 1);
}

TEST_F(PasswordTest, TheSixtyFifthDistinctKeyEmptiesTheCacheFirst) {
    auto derive = [](int i) { return stretchPassword("label", std::to_string(i), kSalt, {8, 1}); };
    for (int i = 0; i < 64; ++i) (void)derive(i);
    // The fixture's SetUp emptied the cache, so all 64 passwords, "0" to "63", miss. The second
    // loop has to leave this count unchanged.
    EXPECT_EQ(runs, 64);
    for (int i = 0; i < 64; ++i) (void)derive(i);
    EXPECT_EQ(runs, 64);  // all 64 still held

    (void)derive(64);
    EXPECT_EQ(runs, 65);
    (void)derive(64);
    EXPECT_EQ(runs, 65);  // the one entry it now holds
    (void)derive(0);
    EXPECT_EQ(runs, 66);  // the earlier ones are gone
}

TEST_F(PasswordTest, ThreadsStretchingAtOnceAllGetTheSameKeys) {
    std::vector<Bytes32> expected;
    // The expected keys are made on one thread first. The cache is then cleared, so that the
    // threads have to derive them again and meet each other at the empty cache.
    for (int i = 0; i < 8; ++i) expected.push_back(stretchPassword("label", std::to_string(i), kSalt, {16, 1}));
    clearPasswordKeyCache();

    // Has its full size before any thread starts, and each thread appends only to its own inner
    // vector. The results therefore need no lock.
    std::vector<std::vector<Bytes32>> got(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < got.size(); ++t) {
        // The index is captured by value because the loop goes on changing t while the threads
        // run.
        threads.emplace_back([&got, t] {
            for (int round = 0; round < 10; ++round) {
                for (int i = 0; i < 8; ++i) {
                    got[t].push_back(stretchPassword("label", std::to_string(i), kSalt, {16, 1}));
                }
                // One thread empties the cache halfway, while the others may be reading or filling
                // it. This may cost extra runs but must not change a key.
                if (t == 0 && round == 5) clearPasswordKeyCache();
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (std::vector<Bytes32> const& keys : got) {
        // Ten rounds of eight passwords make 80 keys per thread, in a fixed order: key 17 belongs
        // to password 17 % 8, which is "1".
        ASSERT_EQ(keys.size(), 80u);
        for (std::size_t k = 0; k < keys.size(); ++k) EXPECT_EQ(keys[k], expected[k % 8]);
    }
}

TEST_F(PasswordTest, ClearingTheCacheMakesTheNextDerivationRun) {
    (void)stretchPassword("label", "password", kSalt, {8, 1});
    clearPasswordKeyCache();
    (void)stretchPassword("label", "password", kSalt, {8, 1});
    EXPECT_EQ(runs, 2);
}

}  // namespace
}  // namespace vastrel::net
