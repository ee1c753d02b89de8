// The action log: captured planets only from empires the player is hostile
// to, destroyed enemy ships of the battles it fought, each battle once, and
// marks that count from a moment.
#include "condition_game.h"

namespace vastrel::learn {
namespace {

using game::BattleRecord;
using game::EmpireId;
using test::ConditionGame;

class ActionLogTest : public ConditionGame {
protected:
    // The record names its participants apart from the owners of its pieces, so a test can leave
    // an empire out of the battle while a piece of that empire still stands in it.
    BattleRecord battle(std::int32_t turn, std::vector<EmpireId> participants) const {
        BattleRecord record;
        record.turn = turn;
        record.location = game::Location{game::SystemId{0}, game::Sector{4, 5}};
        record.participants = std::move(participants);
        auto const piece = [](std::uint8_t kind, EmpireId owner) {
            BattleRecord::Piece p;
            p.kind = kind;
            p.owner = owner;
            return p;
        };
        // Events refer to pieces by their position here: 0 and 3 are vehicles of the other empire,
        // 1 is our own, 2 is theirs but of kind 1, and 4 has no owner.
        record.pieces = {piece(0, kThem), piece(0, kUs), piece(1, kThem), piece(0, kThem), piece(0, EmpireId::none())};
        auto const destroyed = [](std::int32_t index) {
            BattleRecord::Event event;
            event.kind = 4;
            event.piece = index;
            return event;
        };
        BattleRecord::Event hit;
        hit.kind = 2;
        hit.piece = 3;
        // Only pieces 0 and 3 may count, which makes 2 for one battle. Piece 0 is destroyed twice
        // to test that it counts once, 99 and -1 lie outside the piece list, and the hit at index
        // 2 is the event the digest test alters.
        record.events = {destroyed(0), destroyed(0), hit, destroyed(1), destroyed(2), destroyed(4), destroyed(99),
                         destroyed(-1), destroyed(3)};
        return record;
    }

    bool counted(std::string_view text) const { return holds(text); }
};

TEST_F(ActionLogTest, BattlesAtTheStartCountIntoTheMark) {
    state.battles = {battle(11, {kUs, kThem})};
    log.update(state, kUs);
    EXPECT_EQ(log.enemyShipsDestroyed, 2u) << "pieces 0 and 3: vehicles of another empire, each once";
    // The mark stores the 2 losses counted so far, so the condition measures 2 - 2 = 0 and a
    // target of 1 fails.
    mark = takeMark(*rules, state, kUs, log, 0, 0);
    EXPECT_FALSE(holds("enemy_ships_destroyed = 1"));
    log.update(state, kUs);
    EXPECT_EQ(log.enemyShipsDestroyed, 2u) << "the same battle on a later frame";
    // The new turn gives this battle a digest of its own, so its two losses are added: 4 in all,
    // and 4 - 2 = 2 since the mark.
    state.battles.push_back(battle(12, {kThem, kUs}));
    log.update(state, kUs);
    EXPECT_EQ(log.enemyShipsDestroyed, 4u);
    EXPECT_TRUE(holds("enemy_ships_destroyed = 2"));
    EXPECT_FALSE(holds("enemy_ships_destroyed = 3"));
    EXPECT_EQ(log.battleDigests.size(), 2u);
    EXPECT_TRUE(std::is_sorted(log.battleDigests.begin(), log.battleDigests.end()));
}

// Participation is decided by the participants list: piece 1 is ours, yet the battle adds nothing
// to the count and leaves no digest.
TEST_F(ActionLogTest, BattlesOfOthersAreNeverCounted) {
    state.battles = {battle(12, {kThem})};
    log.update(state, kUs);
    log.update(state, kUs);
    EXPECT_EQ(log.enemyShipsDestroyed, 0u);
    EXPECT_TRUE(log.battleDigests.empty());
}

TEST_F(ActionLogTest, DigestsTellBattlesApart) {
    BattleRecord const a = battle(12, {kUs});
    BattleRecord b = a;
    EXPECT_EQ(battleDigest(a), battleDigest(b));
    b.summary.push_back("not part of the digest");
    EXPECT_EQ(battleDigest(a), battleDigest(b));
    for (auto const change : std::initializer_list<void (*)(BattleRecord&)>{
             [](BattleRecord& r) { r.turn += 1; },
             [](BattleRecord& r) { r.location.system = game::SystemId{1}; },
             [](BattleRecord& r) { r.location.sector.y = 0; },
             [](BattleRecord& r) { r.pieces.pop_back(); },
             [](BattleRecord& r) { r.events.pop_back(); },
             [](BattleRecord& r) { r.events[2].combat_turn = 3; },
             [](BattleRecord& r) { r.events[2].target = 1; },
         }) {
        // Each change starts from a fresh copy, so a difference in the digest comes from that one
        // field alone.
        BattleRecord changed = a;
        change(changed);
        EXPECT_NE(battleDigest(changed), battleDigest(a));
    }
}

TEST_F(ActionLogTest, CapturesOnlyFromHostileEmpires) {
    log.update(state, kUs);
    EXPECT_TRUE(log.initialized);
    EXPECT_EQ(log.colonyOwners.size(), state.colonies.size());
    EXPECT_EQ(log.planetsCaptured, 0u);

    state.colonies[3]->owner = kUs;  // from a Non-Aggression partner
    // This owner goes from nobody to us, which is a new colony and no capture.
    colony(5, kUs, 10);              // on an object without a colony
    log.update(state, kUs);
    EXPECT_EQ(log.planetsCaptured, 0u);

    setTreaty(game::Treaty::War);
    state.colonies[3]->owner = kThem;
    // The log compares owners with those of its previous update, so it has to see the planet in
    // their hands before it can see it taken.
    log.update(state, kUs);
    state.colonies[3]->owner = kUs;
    log.update(state, kUs);
    EXPECT_EQ(log.planetsCaptured, 1u);
    EXPECT_TRUE(holds("planets_captured = 1"));
    mark = takeMark(*rules, state, kUs, log, 0, 0);
    EXPECT_FALSE(holds("planets_captured = 1"));
}

// Planet 3 changed hands in wartime before the log had any owners to compare with, so it is stored
// as ours and not counted. An object without a colony is stored as -1.
TEST_F(ActionLogTest, TheFirstUpdateOnlyRecords) {
    setTreaty(game::Treaty::War);
    state.colonies[3]->owner = kUs;
    log.update(state, kUs);
    EXPECT_EQ(log.planetsCaptured, 0u);
    EXPECT_EQ(log.colonyOwners[3], 0);
    EXPECT_EQ(log.colonyOwners[6], -1);
}

TEST_F(ActionLogTest, Marks) {
    log.commands.resize(3);
    log.enemyShipsDestroyed = 4;
    log.planetsCaptured = 2;
    // The command count is the length of the log's list, while 17 and 5 are passed in by the
    // caller and stored as they are.
    Mark const taken = takeMark(*rules, state, kUs, log, 17, 5);
    EXPECT_EQ(taken.turn, 12u);
    EXPECT_EQ(taken.commands, 3u);
    EXPECT_EQ(taken.techLevels, rules->totalTechLevels(us()));
    EXPECT_GT(taken.techLevels, 0);
    EXPECT_EQ(taken.enemyShipsDestroyed, 4u);
    EXPECT_EQ(taken.planetsCaptured, 2u);
    EXPECT_EQ(taken.selectionSerial, 17u);
    EXPECT_EQ(taken.battleOrders, 5u);
    // Neither no empire nor an id past the two in the state has research to add up, so both give 0
    // levels.
    EXPECT_EQ(takeMark(*rules, state, EmpireId::none(), log, 0, 0).techLevels, 0);
    EXPECT_EQ(takeMark(*rules, state, EmpireId{7}, log, 0, 0).techLevels, 0);
}

}  // namespace
}  // namespace vastrel::learn
