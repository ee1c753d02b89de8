/*
 * Checks how a battle record's pieces and events turn into an outcome for one empire, and when
 * that empire counts as having lost. The tests build their records from the same five pieces
 * through skirmish, or from none, and vary the events, the participants and the empire whose turn
 * it was. Events name pieces by index, so the order of the list in skirmish gives the numbers in
 * the cases their meaning.
 */
#include "game/model/battle_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game {
namespace {

constexpr EmpireId kA{0};
constexpr EmpireId kB{1};
constexpr std::uint8_t kRemoved = 4;
constexpr std::uint8_t kCaptured = 5;
constexpr std::uint8_t kHit = 2;

BattleRecord::Piece piece(EmpireId owner, std::uint8_t kind = 0) {
    BattleRecord::Piece made;
    made.kind = kind;
    made.owner = owner;
    return made;
}

BattleRecord::Event event(std::uint8_t kind, std::int32_t actor, std::int32_t target = 0) {
    BattleRecord::Event made;
    made.kind = kind;
    made.piece = actor;
    made.target = target;
    return made;
}

// Pieces 0 and 1 are A's ships, 2 B's ship, 3 B's seeker, 4 an obstacle.
BattleRecord skirmish(std::vector<BattleRecord::Event> events) {
    BattleRecord battle;
    battle.participants = {kA, kB};
    // The seeker, kind 3, and the obstacle, kind 4, do not keep a side standing; a piece of kind 0
    // does until it is removed or captured.
    battle.pieces = {piece(kA), piece(kA), piece(kB), piece(kB, 3), piece(EmpireId::none(), 4)};
    battle.events = std::move(events);
    return battle;
}

TEST(BattleOutcome, EachSideReadsTheSameLog) {
    struct Case {
        std::string name;
        std::vector<BattleRecord::Event> events;
        std::int32_t forA;
        std::int32_t forB;
    };
    // In a capture the first number is the piece taken and the second the one that took it. One of
    // A captured: piece 0 is gone, piece 1 still stands for A and piece 2 for B, so it is a
    // stalemate.
    Case const cases[] = {
        {"nobody fell", {event(kHit, 0, 2)}, kBattleStalemate, kBattleStalemate},
        // B's seeker and the obstacle survive without spoiling A's victory.
        {"B destroyed", {event(kRemoved, 2)}, kBattleVictory, kBattleDefeat},
        {"A destroyed", {event(kRemoved, 0), event(kRemoved, 1)}, kBattleDefeat, kBattleVictory},
        {"both sides destroyed", {event(kRemoved, 0), event(kRemoved, 1), event(kRemoved, 2)}, kBattleStalemate,
         kBattleStalemate},
        {"all of A captured", {event(kCaptured, 0, 2), event(kCaptured, 1, 2)}, kBattleDefeat, kBattleVictory},
        {"one of A captured", {event(kCaptured, 0, 2)}, kBattleStalemate, kBattleStalemate},
        {"B's ship captured, one of A's lost", {event(kCaptured, 2, 0), event(kRemoved, 1)}, kBattleVictory,
         kBattleDefeat},
        {"a capture by no one", {event(kCaptured, 2, 2)}, kBattleVictory, kBattleDefeat},
        {"events naming no piece are ignored", {event(kRemoved, 7), event(kRemoved, -1), event(kCaptured, 9, 0)},
         kBattleStalemate, kBattleStalemate},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        BattleRecord const battle = skirmish(c.events);
        EXPECT_EQ(battle.outcomeFor(kA), c.forA);
        EXPECT_EQ(battle.outcomeFor(kB), c.forB);
        // An empire that owns no piece gets a stalemate, not a defeat, whatever the events.
        EXPECT_EQ(battle.outcomeFor(EmpireId{5}), kBattleStalemate);  // never there
    }
}

TEST(BattleOutcome, NoPiecesIsAStalemate) {
    BattleRecord battle;
    battle.participants = {kA, kB};
    EXPECT_EQ(battle.outcomeFor(kA), kBattleStalemate);
    EXPECT_FALSE(battle.lostBy(kA));
}

TEST(BattleOutcome, LostByNeedsAParticipantWhoseTurnItWasNot) {
    BattleRecord battle = skirmish({event(kRemoved, 0), event(kRemoved, 1)});
    battle.turn_empire = 1;
    EXPECT_TRUE(battle.lostBy(kA));
    EXPECT_FALSE(battle.lostBy(kB));  // it won
    battle.turn_empire = 0;
    EXPECT_FALSE(battle.lostBy(kA));  // the empire whose turn it was
    // Back to B's turn, so that the missing entry in participants is the one thing left that can
    // turn the answer.
    battle.turn_empire = 1;
    battle.participants = {kB};
    EXPECT_FALSE(battle.lostBy(kA));  // not listed as a side
}

}  // namespace
}  // namespace vastrel::game
