/*
 * These tests cover the questions the game state answers about relations: who is whose master, who
 * is in contact, who may see a treaty, and what a reset clears. Each empire keeps its own record
 * of each other one, so a pair has two records that can differ. The fixture writes them directly,
 * one way or both ways, and the tests then query the state. Ids that name no empire must give a
 * plain negative answer.
 */
#include "game/model/game_state.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vastrel::game {
namespace {

// Four empires, every pair without contact and at None.
struct RelationsFixture {
    GameState state;

    RelationsFixture() {
        state.empires.resize(4);
        for (std::size_t i = 0; i < state.empires.size(); ++i) {
            state.empires[i].id = EmpireId{static_cast<std::int32_t>(i)};
            // Each row also has a slot for the empire itself, so ids can be used directly as
            // indices. This works because each id equals its position in the list.
            state.empires[i].relations.resize(4);
        }
    }

    // Returns the record that the first empire keeps about the second. The indices are not
    // checked, so callers must stay within 0 to 3.
    Relation& relation(std::int32_t from, std::int32_t to) {
        return state.empires[static_cast<std::size_t>(from)].relations[static_cast<std::size_t>(to)];
    }

    void treaty(std::int32_t a, std::int32_t b, Treaty treaty) {
        relation(a, b).treaty = static_cast<std::uint8_t>(treaty);
        relation(b, a).treaty = static_cast<std::uint8_t>(treaty);
    }

    // The treaty is written on both sides but the flag only on the master's record, since that is
    // what tells the two apart.
    void bind(std::int32_t weaker, std::int32_t master, Treaty kind) {
        treaty(weaker, master, kind);
        relation(master, weaker).dominant = 1;
    }
};

TEST(Relations, AProtectorateFoundFirstMakesNoSubject) {
    RelationsFixture f;
    f.bind(0, 3, Treaty::Subjugation);
    EXPECT_TRUE(f.state.isSubject(EmpireId{0}));
    EXPECT_EQ(f.state.overlordOf(EmpireId{0}), EmpireId{3});
    // Empire 0 now has two masters, 1 and 3. The search goes by position, so 1 is found first
    // although its bond was made later. Because that bond is a Protectorate, empire 0 no longer
    // counts as a subject, even with the Subjugation by 3 still in place.
    f.bind(0, 1, Treaty::Protectorate);
    EXPECT_FALSE(f.state.isSubject(EmpireId{0}));
    EXPECT_EQ(f.state.overlordOf(EmpireId{0}), EmpireId{1});
    EXPECT_FALSE(f.state.isSubject(EmpireId{3}));
    EXPECT_EQ(f.state.overlordOf(EmpireId{3}), EmpireId::none());
    EXPECT_FALSE(f.state.isSubject(EmpireId::none()));
    // The id 4 is one past the last empire.
    EXPECT_EQ(f.state.overlordOf(EmpireId{4}), EmpireId::none());
}

TEST(Relations, AMasterNeedsItsOwnDominantFlag) {
    RelationsFixture f;
    f.treaty(0, 2, Treaty::Subjugation);  // neither side marked master
    EXPECT_EQ(f.state.overlordOf(EmpireId{0}), EmpireId::none());
    EXPECT_FALSE(f.state.isSubject(EmpireId{0}));
}

TEST(Relations, ContactIsReadOneWay) {
    RelationsFixture f;
    f.relation(0, 1).contact = 1;
    EXPECT_TRUE(f.state.inContact(EmpireId{0}, EmpireId{1}));
    EXPECT_FALSE(f.state.inContact(EmpireId{1}, EmpireId{0}));
    // The flag is set on purpose: an empire is not in contact with itself, whatever its own slot
    // says.
    f.relation(2, 2).contact = 1;
    EXPECT_FALSE(f.state.inContact(EmpireId{2}, EmpireId{2}));
    EXPECT_FALSE(f.state.inContact(EmpireId{0}, EmpireId{9}));
    EXPECT_FALSE(f.state.inContact(EmpireId::none(), EmpireId{1}));
}

TEST(Relations, ATreatyIsSeenByItsMembersAndByThoseWithATreatyInForce) {
    RelationsFixture f;
    EmpireId const v{0}, a{1}, b{2};
    EXPECT_FALSE(f.state.seesTreatyBetween(v, a, b));
    f.treaty(0, 1, Treaty::NonAggression);
    f.treaty(0, 2, Treaty::War);
    EXPECT_TRUE(f.state.seesTreatyBetween(v, a, b));
    EXPECT_TRUE(f.state.seesTreatyBetween(v, b, a));
    f.treaty(0, 1, Treaty::None);
    // Only the war between v and b is left now, and that is not enough to see their treaty.
    EXPECT_FALSE(f.state.seesTreatyBetween(v, a, b));
    // The two members need no treaty with anyone else to see their own.
    EXPECT_TRUE(f.state.seesTreatyBetween(b, a, b));
    EXPECT_TRUE(f.state.seesTreatyBetween(a, a, b));
    EXPECT_FALSE(f.state.seesTreatyBetween(v, a, EmpireId{7}));
    EXPECT_FALSE(f.state.seesTreatyBetween(EmpireId::none(), a, b));
}

TEST(Relations, ProposableTreatiesRunFromNonIntercourseToPartnership) {
    struct Case {
        std::uint8_t treaty;
        bool proposable;
    };
    // The value 2 lies inside the range and is still refused, so a plain check from 1 to 9 would
    // be wrong. 10 is the first value past the end and 255 the largest the type can hold.
    for (Case const c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, true}, Case{9, true},
                         Case{10, false}, Case{255, false}}) {
        EXPECT_EQ(isProposableTreaty(c.treaty), c.proposable) << int{c.treaty};
    }
}

TEST(Relations, ResetForgetsEveryRelationWithTheEmpireButKeepsItsDates) {
    RelationsFixture f;
    for (std::int32_t other : {0, 2, 3}) {
        f.relation(1, other).contact = 1;
        f.relation(other, 1).contact = 1;
        f.relation(other, 1).trade_turns = 7;
        f.relation(1, other).treaty_turn = 12;
        f.relation(other, 1).last_war_turn = 5;
    }
    // This gives the reset a treaty and a master's flag to clear. It comes after the loop, which
    // fills only contact, trade turns and dates.
    f.bind(1, 3, Treaty::Subjugation);
    f.treaty(0, 2, Treaty::Partnership);
    f.relation(0, 2).contact = 1;

    f.state.resetRelationsWith(EmpireId{1});

    for (std::int32_t other : {0, 2, 3}) {
        // Both directions are checked, because clearing one row alone would leave the other
        // empires with old contacts and treaties.
        for (Relation const* r : {&f.relation(1, other), &f.relation(other, 1)}) {
            EXPECT_EQ(r->contact, 0);
            EXPECT_EQ(r->treaty, static_cast<std::uint8_t>(Treaty::None));
            EXPECT_EQ(r->dominant, 0);
            EXPECT_EQ(r->trade_turns, 0);
        }
        EXPECT_EQ(f.relation(1, other).treaty_turn, 12);
        EXPECT_EQ(f.relation(other, 1).last_war_turn, 5);
    }
    // Pairs without the empire keep what they have.
    EXPECT_EQ(f.relation(0, 2).treaty, static_cast<std::uint8_t>(Treaty::Partnership));
    EXPECT_EQ(f.relation(0, 2).contact, 1);
    f.state.resetRelationsWith(EmpireId{8});  // names nothing: no change, no crash
}

}  // namespace
}  // namespace vastrel::game
