/*
 * Checks the marks an empire's knowledge is made of: systems explored, warp links known and the
 * turns on which designs were last seen. The tests set marks through the state and read them back
 * through its queries, among them the name a warp point shows. Much of the work is at the edges:
 * ids out of range, lists shorter than the galaxy, links without a far end and empires that do not
 * exist must change nothing and give a plain answer.
 */
#include "visibility_fixture.h"

#include "game/turn/seams.h"

namespace vastrel::game {
namespace {

using testing::VisibilityFixture;

// Warp points 4 (system 0) and 5 (system 1) lead to each other; 6 leads
// nowhere.
class KnowledgeMarks : public VisibilityFixture {
protected:
    // The three points follow objects 0 to 3 of the base fixture and so get ids 4, 5 and 6. The
    // fixed indices below rest on that order.
    KnowledgeMarks() {
        addObject(kObjectWarpPoint, kHere, Sector{0, 0});
        addObject(kObjectWarpPoint, kThere, Sector{0, 0});
        addObject(kObjectWarpPoint, kThere, Sector{12, 12});
        state.galaxy.objects.edit()[4].destination = ObjectId{5};
        state.galaxy.objects.edit()[5].destination = ObjectId{4};
    }
};

TEST_F(KnowledgeMarks, SeeingASystemGrowsTheFlagsAndIgnoresBadIds) {
    state.markSystemSeen(EmpireId{0}, kThere);
    EXPECT_EQ(knowledge(0).systems_explored, (std::vector<std::uint8_t>{0, 1}));
    // With two systems, id 2 is the first past the end. Neither it nor a negative id may lengthen
    // the list, and unknown empires must be passed over.
    state.markSystemSeen(EmpireId{0}, SystemId{2});
    state.markSystemSeen(EmpireId{0}, SystemId{-1});
    state.markSystemSeen(EmpireId{5}, kHere);
    state.markSystemSeen(EmpireId{-1}, kHere);
    EXPECT_EQ(knowledge(0).systems_explored, (std::vector<std::uint8_t>{0, 1}));
    EXPECT_TRUE(knowledge(0).hasExplored(kThere));
    EXPECT_FALSE(knowledge(0).hasExplored(SystemId{7}));
}

TEST_F(KnowledgeMarks, AJumpLearnsBothEndsOfTheLink) {
    state.empires[0].knowledge.objects_known.clear();  // as a short list from a peer
    EXPECT_FALSE(state.knowsWarpLink(EmpireId{0}, ObjectId{4}));
    state.markWarpLinkKnown(EmpireId{0}, ObjectId{4});
    EXPECT_TRUE(state.knowsWarpLink(EmpireId{0}, ObjectId{4}));
    EXPECT_TRUE(state.knowsWarpLink(EmpireId{0}, ObjectId{5}));
    EXPECT_FALSE(state.knowsWarpLink(EmpireId{0}, ObjectId{6}));
    // With the list emptied above, marking has to grow it to all 7 objects before it can set the
    // flags of both ends.
    EXPECT_EQ(knowledge(0).objects_known.size(), state.galaxy.objects.size());
    EXPECT_FALSE(state.knowsWarpLink(EmpireId{1}, ObjectId{4}));
    state.markWarpLinkKnown(EmpireId{1}, ObjectId{6});  // no far end
    EXPECT_TRUE(state.knowsWarpLink(EmpireId{1}, ObjectId{6}));
    state.markWarpLinkKnown(EmpireId{1}, ObjectId{60});
    state.markWarpLinkKnown(EmpireId{9}, ObjectId{4});
    EXPECT_FALSE(state.knowsWarpLink(EmpireId{1}, ObjectId{60}));
}

TEST_F(KnowledgeMarks, NoEmpireAndOmnipresenceKnowEveryLink) {
    EXPECT_TRUE(state.knowsWarpLink(EmpireId::none(), ObjectId{4}));
    // An empire the state lacks knows no link, unlike none(), which stands for a view without
    // limits.
    EXPECT_FALSE(state.knowsWarpLink(EmpireId{3}, ObjectId{4}));
    state.options.omnipresent = true;
    EXPECT_TRUE(state.knowsWarpLink(EmpireId{0}, ObjectId{4}));
}

TEST_F(KnowledgeMarks, AWarpPointIsNamedByTheExploredSystemItLeadsTo) {
    EXPECT_EQ(state.warpPointName(EmpireId{0}, ObjectId{4}), "Warp Point");
    EXPECT_EQ(state.warpPointName(EmpireId::none(), ObjectId{4}), "Warp Point There");
    state.markSystemSeen(EmpireId{0}, kThere);
    EXPECT_EQ(state.warpPointName(EmpireId{0}, ObjectId{4}), "Warp Point There");
    // Point 5 leads back to kHere, which this empire has not explored; where the point itself lies
    // does not matter.
    EXPECT_EQ(state.warpPointName(EmpireId{0}, ObjectId{5}), "Warp Point");
    state.options.omnipresent = true;
    EXPECT_EQ(state.warpPointName(EmpireId{0}, ObjectId{5}), "Warp Point Here");
    EXPECT_EQ(state.warpPointName(EmpireId{0}, ObjectId{6}), "Warp Point");
    EXPECT_EQ(state.warpPointName(EmpireId{0}, ObjectId{70}), "Warp Point");
    // A far end in no system, and an empire the state lacks.
    state.options.omnipresent = false;
    // Point 5 leads to object 4, which now claims a system the galaxy does not have, so there is
    // no name to add even for none().
    state.galaxy.objects.edit()[4].system = SystemId{9};
    EXPECT_EQ(state.warpPointName(EmpireId::none(), ObjectId{5}), "Warp Point");
    EXPECT_EQ(state.warpPointName(EmpireId{8}, ObjectId{4}), "Warp Point");
}

// The limit is strict: a design seen on turn 100 is kept on 150, at an age of 50, and dropped on
// 151. The call returns how many it dropped, and 0 for an unknown empire.
TEST_F(KnowledgeMarks, DesignsAreForgottenAfterFiftyTurnsUnseen) {
    EmpireKnowledge& ours = state.empires[0].knowledge;
    ours.markDesignSeen(3, 100);
    ours.markDesignSeen(5, 120);
    ours.markDesignSeen(7, 400);  // a turn ahead of the game's: kept
    state.turn = 150;
    EXPECT_EQ(state.forgetOldDesigns(EmpireId{0}), 0);
    state.turn = 151;
    EXPECT_EQ(state.forgetOldDesigns(EmpireId{0}), 1);
    EXPECT_EQ(ours.seenDesigns(), (std::vector<std::int32_t>{5, 7}));
    EXPECT_EQ(state.forgetOldDesigns(EmpireId{4}), 0);
    // The end of turn forgets them through its seam.
    state.turn = 171;
    // Design 5 was seen on 120 and is 51 turns old by now. Design 7 is dated ahead, so its age is
    // negative and it stays.
    turnSeams().pruneDatedRecords(state, EmpireId{0});
    EXPECT_EQ(ours.seenDesigns(), (std::vector<std::int32_t>{7}));
}

}  // namespace
}  // namespace vastrel::game
