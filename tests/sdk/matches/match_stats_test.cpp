// A match's per-empire records: the battle tally of a turn, the sample
// recorded after each turn, and the counting of computer-player requests.
#include "sdk/matches/match_stats.h"

#include "game/newgame/sample_new_game.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

using game::BattleRecord;
using game::EmpireId;

// As a piece's survivor this marks the piece as destroyed; as a participant it is an entry without
// an empire, which gets no tally.
constexpr EmpireId kNone = EmpireId::none();

// A piece of `kind` (0 vehicle, 3 seeker, 4 obstacle) that `survivor` kept;
// none: it was destroyed.
BattleRecord::Piece piece(std::uint8_t kind, EmpireId owner, EmpireId survivor) {
    BattleRecord::Piece made;
    made.kind = kind;
    made.owner = owner;
    made.survivor = survivor;
    return made;
}

BattleRecord battle(std::int32_t turn, std::vector<EmpireId> participants, std::vector<BattleRecord::Piece> pieces) {
    BattleRecord made;
    made.turn = turn;
    made.participants = std::move(participants);
    made.pieces = std::move(pieces);
    return made;
}

struct BattleCase {
    char const* what;
    BattleRecord battle;
    // The four numbers are the empire, then its battles won, lost and drawn. The list goes by
    // rising empire whatever the order of the participants: {b, a} still gives 0 before 1.
    std::vector<BattleTally> expected;
};

// A side stands when a piece other than a seeker or an obstacle survives under its name. One side
// standing wins and the others lose; none or several standing makes it a draw.
TEST(MatchStats, BattleOutcomes) {
    EmpireId const a{0};
    EmpireId const b{1};
    EmpireId const c{2};
    // In the case with a doubled participant, c fills two entries, so its one surviving vehicle
    // gives {2, 2, 0, 0}, two wins from one battle, while a has one entry and one loss.
    std::vector<BattleCase> const cases = {
        {"a ship against a seeker: the seeker's side does not stand",
         battle(4, {a, b}, {piece(0, a, a), piece(3, b, b)}),
         {{0, 1, 0, 0}, {1, 0, 1, 0}}},
        {"both sides keep a ship", battle(4, {a, b}, {piece(0, a, a), piece(0, b, b)}), {{0, 0, 0, 1}, {1, 0, 0, 1}}},
        {"nothing of anyone is left", battle(4, {a, b}, {piece(0, a, kNone), piece(0, b, kNone)}),
         {{0, 0, 0, 1}, {1, 0, 0, 1}}},
        {"an obstacle stands for no one", battle(4, {b, a}, {piece(4, a, a), piece(1, b, b)}),
         {{0, 0, 1, 0}, {1, 1, 0, 0}}},
        {"a participant listed twice counts twice, -1 entries none",
         battle(4, {c, kNone, a, c}, {piece(0, c, c), piece(0, a, kNone)}),
         {{0, 0, 1, 0}, {2, 2, 0, 0}}},
        {"a piece taken over stands for its new owner", battle(4, {a, b}, {piece(0, a, b), piece(0, b, kNone)}),
         {{0, 0, 1, 0}, {1, 1, 0, 0}}},
        {"another turn's battle", battle(3, {a, b}, {piece(0, a, a)}), {}},
    };
    for (BattleCase const& entry : cases) {
        SCOPED_TRACE(entry.what);
        game::GameState state;
        state.battles.push_back(entry.battle);
        // The turn asked for is 4, so the battle of turn 3 must give an empty list and not tallies
        // of zero.
        EXPECT_EQ(battleOutcomes(state, 4), entry.expected);
    }
}

class RecordedTurns : public ::testing::Test {
protected:
    game::Rules const& rules = game::testing::sampleInstallation();
    // A name before :: is looked up among namespaces and types, so game:: still means the
    // namespace although this member has the same name.
    game::GameState game = game::testing::madeGame(game::testing::fourEmpires());

    // Plays the turn `before` as `change` says.
    void record(std::uint32_t before, std::vector<SeatResult>& seats, std::function<void()> const& change = {}) {
        // Taken before the change: a death in this turn shows only as the difference between these
        // flags and the state afterwards.
        std::vector<std::uint8_t> const wasAlive = aliveFlags(game);
        if (change) change();
        // The state is already one turn further when the sample is made, so recordTurn is told
        // separately which turn was played.
        game.turn = static_cast<std::int32_t>(before) + 1;
        recordTurn(rules, game, before, wasAlive, seats);
    }
    std::uint32_t colonies(std::int32_t empire) const {
        std::uint32_t count = 0;
        // Entries of the list can be null. An owner counts whether or not its empire is alive,
        // which the test of the dying empire relies on.
        for (auto const& colony : game.colonies) count += colony && colony->owner.value == empire ? 1 : 0;
        return count;
    }
};

TEST_F(RecordedTurns, RecordsStartEmptyInTheGamesOrder) {
    std::vector<SeatResult> const seats = seatResults(game);
    ASSERT_EQ(seats.size(), game.empires.size());
    for (std::size_t i = 0; i < seats.size(); ++i) {
        // The index of a record is the index of its empire; the tests below reach an empire's
        // record by that index.
        EXPECT_EQ(seats[i].empire, i);
        EXPECT_EQ(seats[i].name, game.empires[i].name);
        EXPECT_EQ(seats[i].race, game.empires[i].race.name);
        EXPECT_TRUE(seats[i].series.empty());
        EXPECT_FALSE(seats[i].eliminated);
    }
}

TEST_F(RecordedTurns, AnEmpireDyingInTurnFiveKeepsItsColoniesCountedAndZerosElsewhere) {
    std::vector<SeatResult> seats = seatResults(game);
    // The battle of turn 5 is in the state before turn 4 is recorded, so the sample of turn 4 must
    // leave it out by its turn number.
    game.battles.push_back(battle(5, {EmpireId{1}, EmpireId{2}}, {piece(0, EmpireId{2}, EmpireId{2})}));
    record(4, seats);
    EXPECT_GT(seats[1].series[0].score, 0);
    EXPECT_GT(seats[1].series[0].planets, 0U);
    EXPECT_EQ(seats[1].series[0].colonies, colonies(1));
    EXPECT_FALSE(seats[1].eliminated);

    std::uint32_t const kept = colonies(1);
    // With no colonies the later comparison would also pass for a sample that was simply zero.
    ASSERT_GT(kept, 0U);
    // Only the flag changes. The colonies keep their dead owner, so they are still counted while
    // score and planets drop to zero.
    record(5, seats, [&] { game.empires[1].alive = 0; });
    TurnSample const& fallen = seats[1].series[1];
    EXPECT_EQ(seats[1].eliminated, std::optional<std::uint32_t>(5));
    EXPECT_FALSE(fallen.alive);
    EXPECT_EQ(fallen.turn, 5U);
    EXPECT_EQ(fallen.colonies, kept);
    // Comparing with a sample that has just these three fields set requires the default in every
    // other compared field, a later added one included.
    TurnSample zeros;
    zeros.turn = 5;
    zeros.colonies = kept;
    zeros.battlesLost = 1;
    EXPECT_EQ(fallen, zeros);
    EXPECT_EQ(seats[1].battlesLost, 1U);
    EXPECT_EQ(seats[2].battlesWon, 1U);
    EXPECT_EQ(seats[2].series[1].battlesWon, 1U);
    EXPECT_EQ(seats[2].series[0].battlesWon, 0U);

    // The flag was already 0 before this turn, so there is no new death to note, yet the series
    // still grows by one sample.
    record(6, seats);
    EXPECT_EQ(seats[1].eliminated, std::optional<std::uint32_t>(5)) << "dead stays dead without a new turn of death";
    EXPECT_EQ(seats[1].series.size(), 3U);
}

TEST_F(RecordedTurns, AnEmpireDeadBeforeTheFirstTurnIsNeverEliminated) {
    // Cleared before the records are made, so no turn sees this empire go from alive to dead and
    // its turn of death stays empty.
    game.empires[2].alive = 0;
    std::vector<SeatResult> seats = seatResults(game);
    record(0, seats);
    record(1, seats);
    EXPECT_FALSE(seats[2].eliminated);
    EXPECT_FALSE(seats[2].series[1].alive);
    EXPECT_EQ(seats[2].series[1].score, 0);
}

RequestEvent answered(std::uint32_t empire, std::int32_t turn, std::int64_t ms, bool planning = false,
                      std::uint64_t budget = 0) {
    RequestEvent event;
    event.kind = RequestEvent::Kind::Answered;
    event.empire = empire;
    event.turn = turn;
    // Widened to 64 bits before the multiplication: 3 ms become 3'000'000 ns.
    event.nanoseconds = static_cast<std::uint64_t>(ms) * 1'000'000U;
    event.planning = planning;
    event.bytecodes = budget;
    return event;
}

RequestEvent ofKind(std::uint8_t kind, std::uint32_t empire, std::int32_t turn = 1, std::string_view error = {}) {
    RequestEvent event;
    // By the cases below, 1 is a replay, 2 a fallback, 3 a failure that is also a fallback, and 4
    // is not counted.
    event.kind = static_cast<RequestEvent::Kind>(kind);
    event.empire = empire;
    event.turn = turn;
    event.error = error;
    return event;
}

struct CountCase {
    char const* what;
    std::vector<RequestEvent> events;
    SeatResult expected;  // of empire 1
    std::size_t heard;    // events that reached the wrapped callback
};

SeatResult seat(std::function<void(SeatResult&)> const& fill) {
    SeatResult made;
    // The records are compared whole, so the expected one needs the empire's number as well.
    made.empire = 1;
    fill(made);
    return made;
}

TEST(MatchStats, CountedRequests) {
    std::vector<RequestEvent> elevenFailures;
    // Turns 0 to 10 give eleven failures. The ten texts below end with turn 9, so it is the last
    // text that is dropped, not the first.
    for (std::int32_t i = 0; i < 11; ++i) elevenFailures.push_back(ofKind(3, 1, i, "no answer"));
    std::vector<std::string> tenTexts;
    for (std::int32_t i = 0; i < 10; ++i) tenTexts.push_back("turn " + std::to_string(i) + ": no answer");

    std::vector<CountCase> const cases = {
        {"3 and 4 ms in turn 7, then 5 ms in turn 8",
         {answered(1, 7, 3), answered(1, 7, 4), answered(1, 8, 5)},
         seat([](SeatResult& s) {
             // The sum is 3 + 4 + 5 = 12 ms. The longest turn is turn 7 with 3 + 4 = 7 ms, more
             // than the 5 ms of turn 8.
             s.requests = 3;
             s.playerTime = 12'000'000;
             s.turnTimeMax = 7'000'000;
         }),
         3},
        {"planning and call budgets are kept apart",
         {answered(1, 2, 0, true, 900), answered(1, 2, 0, false, 1200), answered(1, 2, 0, true, 400)},
         seat([](SeatResult& s) {
             s.requests = 3;
             s.planningBudgetMax = 900;
             s.callBudgetMax = 1200;
         }),
         3},
        {"replays, skips and failures",
         {ofKind(1, 1), ofKind(2, 1), ofKind(3, 1, 6, "bad answer")},
         seat([](SeatResult& s) {
             // The skip and the failure each add a fallback, which makes two; the replay adds
             // none.
             s.replayed = 1;
             s.fallbacks = 2;
             s.failures = 1;
             s.errors = {"turn 6: bad answer"};
         }),
         3},
        {"the eleventh failure counts but keeps no text", elevenFailures,
         seat([&](SeatResult& s) {
             s.failures = 11;
             s.fallbacks = 11;
             s.errors = tenTexts;
         }),
         11},
        {"no empire, an empire beyond the records and kind 4 are only handed on",
         {ofKind(3, 0xFFFFFFFFU), ofKind(3, 4), ofKind(4, 1), answered(0xFFFFFFFFU, 1, 9)},
         seat([](SeatResult&) {}),
         4},
    };
    for (CountCase const& entry : cases) {
        SCOPED_TRACE(entry.what);
        // Four records make empire 4 the first number past the end, as one of the cases needs.
        std::vector<SeatResult> seats(4);
        for (std::uint32_t i = 0; i < seats.size(); ++i) seats[i].empire = i;
        std::size_t heard = 0;
        RequestCallback const counting = countRequests(&seats, [&](RequestEvent const&) { ++heard; });
        // A std::function may copy its target: every copy adds to one sum.
        RequestCallback const copy = counting;
        // The events alternate between the two objects. If each summed a turn by itself, the 3 ms
        // and 4 ms of turn 7 would stay apart and the longest turn would come out as 5 ms.
        for (std::size_t i = 0; i < entry.events.size(); ++i) (i % 2 == 0 ? counting : copy)(entry.events[i]);
        EXPECT_EQ(seats[1], entry.expected);
        EXPECT_EQ(heard, entry.heard);
        for (std::size_t other : {0U, 2U, 3U}) EXPECT_EQ(seats[other].requests + seats[other].failures, 0);
    }
}

TEST(MatchStats, CountingWithoutAWrappedCallback) {
    std::vector<SeatResult> seats(2);
    // Calling an empty std::function throws, so the counter has to check for one before it hands
    // an event on.
    RequestCallback const counting = countRequests(&seats, {});
    counting(answered(1, 3, 2));
    EXPECT_EQ(seats[1].requests, 1);
}

}  // namespace
}  // namespace vastrel::sdk
