// The run's list of computer-player failures: recorded from any thread,
// read as copies, counted and cleared.
#include "client/app/player_failures.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Exercises the process-wide list of failures through its record, read, count and clear functions.
// This helper builds a failure from an empire and a turn alone, so a test can build the same one
// again later and compare the two with same(). Because the list is shared, each test clears it
// before recording. Failures of rules mods are also tallied for the whole run, and clearing the
// list does not reset that tally.
sdk::PlayerFailure failure(std::uint32_t empire, std::int32_t turn) {
    sdk::PlayerFailure made;
    made.empire = empire;
    made.empireName = "Empire " + std::to_string(empire);
    made.player = "raiders:Reaver";
    made.turn = turn;
    made.call = "orders";
    made.error = "ValueError: no fleet";
    made.traceback = "line 3";
    made.restOfTurn = turn % 2 == 0;
    return made;
}

// Compares the eight fields that failure() sets. The rules mod, file and line are not looked at,
// as failure() leaves them at their defaults.
bool same(sdk::PlayerFailure const& a, sdk::PlayerFailure const& b) {
    return a.empire == b.empire && a.empireName == b.empireName && a.player == b.player && a.turn == b.turn &&
           a.call == b.call && a.error == b.error && a.traceback == b.traceback && a.restOfTurn == b.restOfTurn;
}

TEST(PlayerFailures, KeepEveryFailureInOrderUntilCleared) {
    clearPlayerFailures();
    EXPECT_EQ(playerFailureCount(), 0U);
    for (std::int32_t turn = 1; turn <= 3; ++turn) recordPlayerFailure(failure(2, turn));
    std::vector<sdk::PlayerFailure> const kept = playerFailures();
    ASSERT_EQ(kept.size(), 3U);
    EXPECT_EQ(playerFailureCount(), 3U);
    for (std::int32_t turn = 1; turn <= 3; ++turn) EXPECT_TRUE(same(kept[turn - 1], failure(2, turn)));
    clearPlayerFailures();
    EXPECT_EQ(playerFailureCount(), 0U);
    EXPECT_TRUE(playerFailures().empty());
    // The copy handed out earlier is the reader's own.
    EXPECT_EQ(kept.size(), 3U);
}

TEST(PlayerFailures, ARulesModsLoadFailureIsKeptOnceAndTheRunRemembersRulesFailures) {
    clearPlayerFailures();
    // This tally outlives clearPlayerFailures(), so the test can only check how much it grows.
    RunRulesFailures const before = runRulesModFailures();
    sdk::PlayerFailure load;
    load.rulesMod = "bad";
    load.call = "import";
    load.error = "ValueError: x";
    load.file = "scripts/bad.py";
    load.line = 3;
    // Every engine call of the game meets the same scripts.
    for (int call = 0; call < 3; ++call) recordPlayerFailure(load);
    sdk::PlayerFailure hook = load;
    // With another call name it is no longer a load failure, and then repeats count: both records
    // below are kept.
    hook.call = "turn_start";
    recordPlayerFailure(hook);
    recordPlayerFailure(hook);
    recordPlayerFailure(failure(2, 1));
    // One import, two turn_start and one player failure make 4; the 3 that name a rules mod are
    // what rulesModFailures() returns.
    EXPECT_EQ(playerFailureCount(), 4U);
    EXPECT_EQ(rulesModFailures().size(), 3U);
    clearPlayerFailures();
    // A game's end clears the list; the run's end still sees them.
    EXPECT_EQ(runRulesModFailures().count, before.count + 3);
    EXPECT_TRUE(rulesModFailures().empty());
}

TEST(PlayerFailures, AreRecordedFromOtherThreadsWhileTheMainThreadReads) {
    clearPlayerFailures();
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        // The thread number is captured by value, because the loop variable changes and goes away
        // while the thread still runs.
        threads.emplace_back([thread] {
            for (int turn = 0; turn < kEach; ++turn) recordPlayerFailure(failure(static_cast<std::uint32_t>(thread), turn));
        });
    }
    std::size_t seen = 0;
    // Nothing is cleared meanwhile, so the count can only grow, and the loop ends once all 2000
    // are in.
    while (seen < kThreads * kEach) {
        std::size_t const count = playerFailureCount();
        EXPECT_GE(count, seen);
        // The count is read before the copy is taken, so the copy may hold more but never fewer.
        // In the other order a record landing in between would fail the check.
        EXPECT_GE(playerFailures().size(), count);
        seen = count;
    }
    // Joined before the ASSERT below, which leaves the test when it fails: destroying a thread
    // that is still joinable ends the process.
    for (std::thread& thread : threads) thread.join();
    std::vector<sdk::PlayerFailure> const all = playerFailures();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
    // Each thread's failures keep their order.
    std::vector<std::int32_t> next(kThreads, 0);
    // The empire is the thread's number, so next holds the turn expected from each thread. Threads
    // may interleave freely, but each one's turns must run 0, 1, 2 and on.
    for (sdk::PlayerFailure const& one : all) EXPECT_EQ(one.turn, next[one.empire]++);
    clearPlayerFailures();
}

}  // namespace
}  // namespace vastrel::client::classic
