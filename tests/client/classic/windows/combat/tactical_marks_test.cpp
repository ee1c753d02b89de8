// The figures of the tactical piece card and the facing arrow: the shield
// and structure pips, a planet's hit points, the size line of ships, unit
// groups and pieces without a design, the group marker and the arrow's
// direction.

#include "client/classic/windows/combat/tactical_marks.h"
#include "game/model/battle_record.h"
#include "game/model/game_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::combat::PieceView;
using PieceKind = game::BattleRecord::PieceKind;

// These tests hold the figures of a tactical piece's card to worked numbers: shield and structure
// pips, a planet's hit points, the size line and the group marker, and then the geometry of the
// facing arrow. Each calls a free function with plain values or a piece filled in by hand, so no
// battle, window or data set is needed. The size line also reads a small game state, from which it
// takes the names of designs.
TEST(TacticalMarks, BarsHaveFiftyPips) {
    struct Case {
        std::int32_t shields;
        std::int32_t maximum;
        int pips;
    };
    // Shields scale to 50 pips and round up: 1 of 30 is 1.67 and shows 2, 29 of 30 is 48.3 and
    // shows 49. Shields above the maximum stop at 50, and a maximum of 0 or negative shields show
    // none.
    for (Case const& c : {Case{1, 30, 2}, Case{0, 30, 0}, Case{30, 30, 50}, Case{29, 30, 49}, Case{40, 30, 50},
                          Case{5, 0, 0}, Case{-3, 30, 0}}) {
        SCOPED_TRACE(c.shields);
        EXPECT_EQ(shieldPips(c.shields, c.maximum), c.pips);
    }
    struct Damage {
        std::int32_t percent;
        int pips;
    };
    // The percentage is damage, so the pips count what remains, rounded up: at 99 the remaining
    // half pip still shows as 1, and only 100 or more empties the bar.
    for (Damage const& c : {Damage{0, 50}, Damage{99, 1}, Damage{100, 0}, Damage{50, 25}, Damage{98, 1},
                            Damage{120, 0}}) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(structurePips(c.percent), c.pips);
    }
}

TEST(TacticalMarks, APlanetsHitPointsAreCountedInThousandsFromOneThousand) {
    EXPECT_EQ(planetHitPoints(12345), "12k");
    EXPECT_EQ(planetHitPoints(999), "999");
    EXPECT_EQ(planetHitPoints(1000), "1k");
    EXPECT_EQ(planetHitPoints(-20), "0");
}

TEST(TacticalMarks, TheSizeLineNamesTheStacksOfAUnitGroup) {
    game::GameState state;
    game::Design wasp;
    wasp.name = "Wasp";
    game::Design hornet;
    hornet.name = "Hornet";
    state.designs = {wasp, hornet};

    PieceView group;
    group.kind = PieceKind::UnitGroup;
    group.design = 0;
    group.count = 12;
    group.stacks.push_back(game::UnitStack{0, 4});
    group.stacks.push_back(game::UnitStack{7, 8});  // a design the state lacks
    EXPECT_EQ(tacticalSizeText(nullptr, state, group), "Wasp x4, ? x8");

    // A group with one stack shows the piece's own count, 12, and not the 3 its stack holds.
    PieceView single = group;
    single.stacks.clear();
    single.stacks.push_back(game::UnitStack{1, 3});
    single.design = 1;
    EXPECT_EQ(tacticalSizeText(nullptr, state, single), "Hornet x12") << "the group's count";

    struct Case {
        std::uint8_t kind;
        std::int32_t design;
        char const* size;
    };
    // Obstacles and seekers have fixed words and need no design. The other rows must give an empty
    // line and not fail on the missing rules, even where design 0 exists.
    for (Case const& c : {Case{PieceKind::Obstacle, -1, "Obstacle"}, Case{PieceKind::Seeker, -1, "Seeker"},
                          Case{PieceKind::Vehicle, -1, ""}, Case{PieceKind::Planet, 0, ""},
                          Case{PieceKind::Vehicle, 0, ""}}) {
        PieceView piece;
        piece.kind = c.kind;
        piece.design = c.design;
        EXPECT_EQ(tacticalSizeText(nullptr, state, piece), c.size) << int{c.kind};
    }
}

TEST(TacticalMarks, TheGroupMarkerIsBlueForALeaderAndRedForTheOthersInAGroup) {
    PieceView piece;
    EXPECT_FALSE(groupMarkerColour(piece));
    piece.group = 2;
    EXPECT_EQ(groupMarkerColour(piece), IM_COL32(255, 0, 0, 255));
    piece.is_leader = true;
    EXPECT_EQ(groupMarkerColour(piece), IM_COL32(0, 0, 255, 255));
    // An index in leader is enough for the red marker, without any group number.
    piece = PieceView{};
    piece.leader = 4;
    EXPECT_EQ(groupMarkerColour(piece), IM_COL32(255, 0, 0, 255));
}

TEST(TacticalMarks, TheArrowPointsAlongTheFacing) {
    float const l = 11;
    // The diagonal facings keep the arrow's length: 11 times the root of one half is about 7.78 on
    // both axes, which puts the tip 11 from the centre again.
    float const d = l * std::sqrt(0.5F);
    struct Case {
        int facing;
        float x;
        float y;
    };
    for (Case const& c : {Case{0, 0, -l}, Case{1, l, 0}, Case{2, 0, l}, Case{3, -l, 0}, Case{4, d, -d},
                          Case{5, -d, -d}, Case{6, d, d}, Case{7, -d, d}}) {
        SCOPED_TRACE(c.facing);
        FacingArrow const arrow = facingArrow(1, ImVec2(100, 100), c.facing);
        EXPECT_NEAR(arrow.tip.x, 100 + c.x, 1e-3);
        EXPECT_NEAR(arrow.tip.y, 100 + c.y, 1e-3);
        // The shaft runs back from the centre, away from the tip.
        ImVec2 const tail((arrow.shaft[2].x + arrow.shaft[3].x) / 2, (arrow.shaft[2].y + arrow.shaft[3].y) / 2);
        EXPECT_NEAR(tail.x, 100 - 0.8F * c.x, 1e-3);
        EXPECT_NEAR(tail.y, 100 - 0.8F * c.y, 1e-3);
    }
    // The scale multiplies the whole arrow: at 2 its length is 22, and its two barbs lie 15.4 to
    // either side.
    FacingArrow const scaled = facingArrow(2, ImVec2(0, 0), 0);
    EXPECT_NEAR(scaled.tip.y, -22, 1e-3);
    EXPECT_NEAR(scaled.left.x, -0.7 * 22, 1e-3);
    EXPECT_NEAR(scaled.right.x, 0.7 * 22, 1e-3);
}

}  // namespace
}  // namespace vastrel::client::classic
